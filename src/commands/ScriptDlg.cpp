/*
 * Edits one script's language and text, offering a ready skeleton for the two known languages.
 * Callers fill the fields, run the dialog and read the fields back. Choosing a language radio
 * swaps the skeleton through SwapSkeleton, which first reads the controls so that typed text is
 * not lost.
 */
#include "commands/ScriptDlg.h"

#include "platform/StringTable.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"

namespace {

// The text with every "\r\n" read as "\n": a text box may hand back the
// skeleton with the other line ends.
std::string WithPlainLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

} // namespace

std::string CScriptDlg::Skeleton(int language)
{
    switch (language) {
    case LANGUAGE_JAVASCRIPT:
        return LoadString(IDS_JAVASCRIPT_SKELETON);
    case LANGUAGE_VBSCRIPT:
        return LoadString(IDS_VBSCRIPT_SKELETON);
    default:
        return {};
    }
}

std::string CScriptDlg::LanguageName(int language, const std::string& other)
{
    switch (language) {
    case LANGUAGE_VBSCRIPT:
        return "VBScript";
    case LANGUAGE_JAVASCRIPT:
        return "JavaScript";
    default:
        return other;
    }
}

int CScriptDlg::LanguageOf(const std::string& value, std::string& other)
{
    const std::string language = StripQuotes(value);
    if (ascii::EqualsNoCase(language, "JavaScript"))
        return LANGUAGE_JAVASCRIPT;
    if (ascii::EqualsNoCase(language, "VBScript"))
        return LANGUAGE_VBSCRIPT;
    // Written only for an unknown language: "JScript" in quotes gives JScript here, while
    // "vbscript" leaves other as it was.
    other = language;
    return LANGUAGE_OTHER;
}

void CScriptDlg::OnInitDialog()
{
    // An existing script is never replaced on opening; with Other chosen, an empty one stays
    // empty.
    if (m_strScript.empty())
        m_strScript = Skeleton(m_nLanguage);
    UpdateData(false);
    EnableControl(IDC_SC_OTHER_TEXT, m_nLanguage == LANGUAGE_OTHER);
}

void CScriptDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_SC_OTHER_TEXT, m_strOther);
    dx.Text(IDC_SC_TEXT, m_strScript);
    // The group is named by its first button, and the enumerators 0 to 2 follow the order of the
    // buttons.
    dx.Radio(IDC_SC_VBSCRIPT, m_nLanguage);
}

void CScriptDlg::SwapSkeleton(int from, int to)
{
    EnableControl(IDC_SC_OTHER_TEXT, false);
    UpdateData(true);
    // Only the untouched skeleton is swapped: a typed script stays.
    if (WithPlainLineEnds(m_strScript) == WithPlainLineEnds(Skeleton(from)))
        m_strScript = Skeleton(to);
    UpdateData(false);
}

int CScriptDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        // Enter closes nothing: it makes a new line in the script.
        return 0;
    case IDC_SC_OK:
        return UpdateData(true) ? IDOK : 0;
    case IDC_SC_JAVASCRIPT:
        // The origin is taken to be the other known language. If JavaScript's own skeleton is
        // already there, it does not match VBScript's and stays.
        SwapSkeleton(LANGUAGE_VBSCRIPT, LANGUAGE_JAVASCRIPT);
        return 0;
    case IDC_SC_VBSCRIPT:
        SwapSkeleton(LANGUAGE_JAVASCRIPT, LANGUAGE_VBSCRIPT);
        return 0;
    case IDC_SC_OTHER:
        // The script is left alone, so a skeleton can still be swapped when a known language is
        // chosen next.
        EnableControl(IDC_SC_OTHER_TEXT, true);
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}
