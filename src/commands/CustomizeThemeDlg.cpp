// The Customize Theme dialog, core half: the theme's rules, the preview
// files in the run's temporary folder, Modify through the style editor,
// OK into the run's theme-style table and Save into the user's Theme
// folder.
#include "commands/CustomizeThemeDlg.h"

#include <algorithm>
#include <filesystem>

#include "commands/StyleEditorSheet.h"
#include "document/RazoruDocPaths.h"
#include "platform/PreviewBrowser.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "text/StyleRecord.h"
#include "text/ThemeFile.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"
#include "util/Utf8.h"

namespace {

// A path of the string table ("Custom\themedesign.rud") on this system.
std::string SystemPath(std::string path)
{
    // The table's text uses backslashes, so "Custom\themedesign.rud" becomes
    // "Custom/themedesign.rud" before it is joined to a folder.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string TempFile(const std::string& name)
{
    const CAppHoldings* holdings = AppHoldings();
    // An empty result stands for "no preview file", and the callers test for it. The check also
    // keeps back() below from running on an empty string.
    if (!holdings || holdings->m_strTempFolder.empty())
        return {};
    std::string folder = holdings->m_strTempFolder;
    if (folder.back() != '/')
        folder += '/';
    return folder + name;
}

// The design page as the preview shows it: scripts forbidden first thing
// in its HEAD (or before everything when it has none).
std::string WithoutScripts(const std::string& page)
{
    // The lowered copy serves only the search; the page itself is cut with its letter case intact.
    // For "<html><head><title>" the tag starts at 6 and its ">" is at 11, so the meta goes in at
    // 12. A missing or unclosed tag gives 0.
    const std::string lower = AsciiLower(page);
    size_t at = lower.find("<head");
    if (at != std::string::npos)
        at = lower.find('>', at);
    const size_t insert = at == std::string::npos ? 0 : at + 1;
    return page.substr(0, insert) + kPreviewNoScriptMeta + page.substr(insert);
}

// The index of the last rule whose selector is name exactly, or -1.
int LastRuleNamed(const StyleRuleList& rules, const std::string& name)
{
    // The index is tested before it is lowered, so the unsigned counter stops cleanly at 0 and an
    // empty list falls through to -1. Searching from the end finds the rule that wins in CSS when
    // the same selector appears twice.
    for (size_t i = rules.size(); i-- > 0;)
        if (rules[i].hasBlock && rules[i].selector == name)
            return static_cast<int>(i);
    return -1;
}

// Says why a theme's style was not saved.
void ReportNotSaved(const ThemeSaveResult& saved)
{
    std::string text;
    switch (saved.outcome) {
    case ThemeSaveResult::NoFreeStyleName:
        text = LoadString(IDS_NO_FREE_STYLE_NAME);
        break;
    case ThemeSaveResult::ThemeFileUnreadable:
        text = docfile::FormatText(LoadString(IDS_THEME_FILE_UNREADABLE), saved.failedPath);
        break;
    default:
        text = docfile::FormatText(LoadStringOr(IDS_CANNOT_SAVE_FILE, "Cannot save to the file '%s'."),
                                   saved.failedPath);
        break;
    }
    GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Error);
}

} // namespace

CCustomizeThemeDlg::CCustomizeThemeDlg(const std::string& themeName) : m_strThemeName(themeName) {}

const std::vector<std::string>& CCustomizeThemeDlg::FixedItems()
{
    static const std::vector<std::string> items = {"body", "h1", "h2", "h3", "h4", "h5", "h6", "a"};
    return items;
}

bool CCustomizeThemeDlg::IsProtectedName(const std::string& name)
{
    static const char* const kNames[] = {"Default Theme",   "Vivadov Theme 1", "Vivadov Theme 2",
                                         "Vivadov Theme 3", "Vivadov Theme 4", "Vivadov Theme 5",
                                         "Vivadov Theme 6", "Vivadov Theme 7"};
    // The whole name is compared, so "default theme" is protected while "Default Theme 2" is not.
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [&](const char* known) { return ascii::EqualsNoCase(name, known); });
}

void CCustomizeThemeDlg::OnInitDialog()
{
    const ThemeFolders folders = RunThemeFolders();
    m_strPreviewPage = TempFile("themedesign.rud");
    m_strPreviewStyle = TempFile(LoadString(IDS_THEME_PREVIEW_STYLE));

    // The preview page: the theme folder's design page, else the built-in one.
    std::string page;
    // ReadWholeFile returns true on failure, so the built-in page is taken both when there is no
    // data folder and when the file can't be read.
    if (folders.data.empty() || ReadWholeFile(ThemeFilePath(folders, SystemPath(LoadString(IDS_THEME_DESIGN_PAGE))), page))
        page = LoadString(IDS_THEME_DESIGN_BUILTIN);
    // A true result means the write failed. Clearing the path then makes ShowPreview do nothing
    // instead of opening a page that was not written.
    if (!m_strPreviewPage.empty() && WriteFileAtomically(m_strPreviewPage, WithoutScripts(page)))
        m_strPreviewPage.clear();

    // The theme's style text, from the run's table or its files.
    std::string text;
    if (CAppHoldings* holdings = AppHoldings()) {
        // The files are read only when the run's table has no entry, so a style kept by an earlier
        // OK takes precedence over what is on disk.
        if (!holdings->HasThemeStyle(m_strThemeName))
            LoadThemeStyle(*holdings, folders, m_strThemeName);
        text = holdings->GetThemeStyleText(m_strThemeName);
    }
    m_rules.clear();
    // The file name is the same for each theme, so a style left by an earlier dialog must go: a
    // theme without text writes none of its own. With the error code, a file that isn't there
    // raises no exception.
    if (!m_strPreviewStyle.empty()) {
        std::error_code error;
        std::filesystem::remove(m_strPreviewStyle, error);
    }
    if (!text.empty()) {
        WritePreviewStyle(text);
        ParseStyleSheet(text, m_rules);
    }

    // The items: the fixed ones, then the theme's other selectors.
    m_items = FixedItems();
    for (const StyleRule& rule : m_rules) {
        const std::string name = AsciiLower(ascii::Trim(rule.selector));
        if (!rule.hasBlock || name.empty())
            continue;
        const bool listed = std::any_of(m_items.begin(), m_items.end(), [&](const std::string& item) {
            return ascii::StartsWithNoCase(item, name);
        });
        if (!listed)
            m_items.push_back(name);
    }
    m_nSelected = 0;
    UpdateData(false);
    ShowPreview();
}

void CCustomizeThemeDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_CT_NAME, m_strThemeName);
    // The list is filled only on the way to the controls, and before its index is set, so that the
    // index refers to the new entries.
    if (!dx.m_bSaveAndValidate)
        dx.Items(IDC_CT_ITEMS, m_items);
    dx.ListIndex(IDC_CT_ITEMS, m_nSelected);
}

int CCustomizeThemeDlg::OnCommand(int id)
{
    // Modify, Save and OK each call UpdateData(true) first, because their handlers read the theme
    // name and the selected index from the members.
    switch (id) {
    case IDC_CT_MODIFY:
        UpdateData(true);
        OnModify();
        return 0;
    case IDC_CT_SAVE:
        UpdateData(true);
        OnSave();
        return 0;
    case IDOK:
        UpdateData(true);
        OnOK();
        return IDOK;
    case IDC_CT_ITEMS:
        // A new choice in the list changes nothing.
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CCustomizeThemeDlg::OnModify()
{
    // The index is -1 until OnInitDialog sets it, and it comes back from the list control, so it
    // is checked before use.
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_items.size()))
        return;
    std::string name = m_items[m_nSelected];
    StyleRecord record;
    if (const int rule = LastRuleNamed(m_rules, name); rule >= 0)
        LoadStyleRecord(m_rules[rule].declarations, record);
    // The editor works on a separate record, so leaving it without OK, or with an empty name,
    // keeps m_rules as they were.
    if (!RunStyleEditor(record, name, false, nullptr) || name.empty())
        return;

    // The rule is looked up again because the name may have changed in the editor. Starting at
    // "h1" and coming back with "h2" changes or adds the rule for "h2" and leaves "h1" alone.
    if (const int rule = LastRuleNamed(m_rules, name); rule >= 0) {
        StoreStyleRecord(record, m_rules[rule].declarations);
    } else {
        StyleRule added;
        added.selector = name;
        StoreStyleRecord(record, added.declarations);
        m_rules.push_back(std::move(added));
    }
    auto item = std::find_if(m_items.begin(), m_items.end(),
                             [&](const std::string& listed) { return ascii::EqualsNoCase(listed, name); });
    if (item == m_items.end()) {
        m_items.push_back(name);
        // push_back may move the vector's storage, so the iterator is taken anew before the index
        // is computed from it.
        item = m_items.end() - 1;
    }
    m_nSelected = static_cast<int>(item - m_items.begin());
    m_bModified = 1;
    UpdateData(false);
    // The preview file receives the whole sheet, not just the changed rule, and must be written
    // before the browser loads the page again.
    WritePreviewStyle(FormatStyleSheet(m_rules));
    ShowPreview();
}

void CCustomizeThemeDlg::OnOK()
{
    CAppHoldings* holdings = AppHoldings();
    // Without a change the run's table keeps its text exactly, rather than a reformatted copy.
    // Only the text is replaced here; the theme's style file name is passed back as it was, and
    // nothing is written to the Theme folder.
    if (m_bModified && holdings)
        holdings->SetThemeStyle(m_strThemeName, holdings->GetThemeStyleFile(m_strThemeName),
                                FormatStyleSheet(m_rules));
}

void CCustomizeThemeDlg::OnSave()
{
    // Only Save refuses these names; OK still keeps changes to such a theme in the run's table.
    if (IsProtectedName(m_strThemeName)) {
        GetPromptService().MessageBox(LoadString(IDS_THEME_PROTECTED), PromptButtons::OK);
        m_controls.focus = IDC_CT_NAME;
        return;
    }
    CAppHoldings* holdings = AppHoldings();
    if (!holdings)
        return;
    const ThemeFolders folders = RunThemeFolders();
    // Loading fills the table entry from which the style file name is taken below. The text to be
    // saved still comes from m_rules.
    if (!holdings->HasThemeStyle(m_strThemeName))
        LoadThemeStyle(*holdings, folders, m_strThemeName);
    const std::string text = FormatStyleSheet(m_rules);
    const ThemeSaveResult saved =
        SaveThemeStyle(folders, m_strThemeName, holdings->GetThemeStyleFile(m_strThemeName), text);
    if (saved.outcome != ThemeSaveResult::Saved) {
        ReportNotSaved(saved);
        return;
    }
    // The table is updated only after the files are written, so a failed save leaves it alone. It
    // records the style file the save reports, which a later Save then passes on.
    holdings->SetThemeStyle(m_strThemeName, saved.styleFile, text);
}

void CCustomizeThemeDlg::WritePreviewStyle(const std::string& text)
{
    // The escaping is for the preview file only; the table and the saved theme get the plain text.
    // A failed write is ignored, since it affects nothing but the preview.
    if (!m_strPreviewStyle.empty())
        static_cast<void>(WriteFileAtomically(m_strPreviewStyle, EscapeStyleEnd(text)));
}

void CCustomizeThemeDlg::ShowPreview()
{
    if (m_pBrowser && !m_strPreviewPage.empty())
        m_pBrowser->Navigate(m_strPreviewPage);
}

bool RunCustomizeThemeDlg(std::string& themeName)
{
    CCustomizeThemeDlg dialog(themeName);
    // Cancel leaves the caller's name untouched, but it does not take back a Save already made in
    // the dialog.
    if (dialog.DoModal() != IDOK)
        return false;
    themeName = dialog.m_strThemeName;
    return true;
}
