/*
 * Asks the overwrite question, looks up help texts for controls, and offers the current time
 * written in a locale's formats. The overwrite dialog stores its answer in a member, which the
 * question object reads after the modal run and returns to its caller. The date dialog takes its
 * formats from a locale or from its caller, turns them into a list of distinct texts when it is
 * initialised, and then exchanges the chosen row with the list control. It owns its locale object
 * and keeps it until destruction, since the formatting needs it.
 */
#include "commands/SharedDialogs.h"

#include <langinfo.h>

#include <algorithm>
#include <utility>

#include "platform/StringTable.h"
#include "util/Clock.h"
#include "util/StringIds.h"
#include "util/TextSearch.h"
#include "util/Utf8.h"

// --- Overwrite Existing File -----------------------------------------------

void COverwriteFileDlg::OnInitDialog()
{
    CDialogCore::OnInitDialog();
    m_controls.text[IDC_FILE_TEXT] = FileExistsText(m_strFileName);
    m_controls.text[IDC_QUESTION] = m_strQuestion.empty() ? std::string("Overwrite?") : m_strQuestion;
    m_controls.focus = IDC_NO;
}

int COverwriteFileDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_YES:
        m_nResult = OVERWRITE_YES;
        return IDOK;
    case IDC_NO:
        m_nResult = OVERWRITE_NO;
        return IDOK;
    case IDC_YES_ALL:
        m_nResult = OVERWRITE_YES_TO_ALL;
        return IDOK;
    case IDC_CANCEL_ALL:
        m_nResult = OVERWRITE_CANCEL;
        return IDOK;
    default:
        return CDialogCore::OnCommand(id);
    }
}

std::string FileExistsText(const std::string& name)
{
    return "File " + name + " exists.";
}

namespace {

class COverwriteDialogQuestion : public IOverwriteQuestion {
public:
    OverwriteAnswer AskOverwrite(const std::string& destination) override
    {
        // A new dialog for each question starts at No. The result of DoModal is not needed:
        // closing the dialog without a button leaves that No in place.
        COverwriteFileDlg dlg;
        dlg.m_strFileName = destination;
        dlg.DoModal();
        // Only the listed answers are cast; any other value counts as No, so the existing file is
        // kept.
        switch (dlg.m_nResult) {
        case OVERWRITE_YES:
        case OVERWRITE_YES_TO_ALL:
        case OVERWRITE_CANCEL:
            return static_cast<OverwriteAnswer>(dlg.m_nResult);
        default:
            return OVERWRITE_NO;
        }
    }
};

} // namespace

IOverwriteQuestion& OverwriteDialogQuestion()
{
    // One object serves the whole program. It holds no state between questions, and the returned
    // reference stays valid for later calls.
    static COverwriteDialogQuestion question;
    return question;
}

// --- Context help ----------------------------------------------------------

namespace {

// Help contexts and the strings that explain them.
struct HelpText {
    unsigned helpId;
    unsigned stringId;
};
// A help context without a row here yields an empty help text.
constexpr HelpText kHelpTexts[] = {
    {CDateTimeDlg::HELP_DATE_TIME, IDS_HELP_DATE_TIME},
};

} // namespace

std::string CContextHelpDlg::GetHelpText(int controlId) const
{
    // The first pair naming the control decides: if its context has no text, later pairs are not
    // tried.
    for (const HelpIdPair& pair : GetHelpIds()) {
        if (pair.controlId != controlId)
            continue;
        for (const HelpText& text : kHelpTexts)
            if (text.helpId == pair.helpId)
                return LoadString(text.stringId);
        return {};
    }
    return {};
}

// --- Date and Time ---------------------------------------------------------

namespace {

// Equal texts when case is ignored, beyond ASCII too ("MÄRZ" and "märz").
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The two positions advance separately, because matching characters may take different numbers
    // of bytes in UTF-8.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        size_t la = 0, lb = 0;
        const char32_t ca = DecodeUtf8(a, i, &la);
        const char32_t cb = DecodeUtf8(b, j, &lb);
        // When either side fails to decode, the raw bytes are compared, so two different broken
        // sequences do not count as equal.
        if (ca == kInvalidUtf8 || cb == kInvalidUtf8 ? a.substr(i, la) != b.substr(j, lb)
                                                     : FoldCase(ca) != FoldCase(cb))
            return false;
        i += la;
        j += lb;
    }
    // Both texts must be used up, so "May" does not match "May 5".
    return i == a.size() && j == b.size();
}

std::string FormatTime(const std::tm& time, const std::string& format, locale_t locale)
{
    if (format.empty())
        return {};
    char buffer[256];
    // strftime_l returns 0 when the text does not fit in the buffer, and the buffer's contents are
    // then unspecified. Building the string from the length gives an empty text in that case.
    const size_t length = strftime_l(buffer, sizeof buffer, format.c_str(), &time, locale);
    return std::string(buffer, length);
}

// A long date whose day and month stand in the short form's order.
std::string LongDateFormat(const std::string& shortFormat)
{
    // The first month and day letters show the order. "%m/%d/%y" has the month at 1 and the day at
    // 4, so the month leads; "%d.%m.%Y" puts the day first, as does a format without a month
    // letter.
    const size_t month = shortFormat.find_first_of("mbB");
    const size_t day = shortFormat.find_first_of("de");
    if (month != std::string::npos && (day == std::string::npos || month < day))
        return "%A, %B %d, %Y";
    return "%A %d %B %Y";
}

// The "C" locale for the time texts, made once.
locale_t CLocale()
{
    // This locale is shared and never freed, so callers must not pass it to freelocale.
    static const locale_t locale = newlocale(LC_TIME_MASK, "C", nullptr);
    return locale;
}

} // namespace

DateTimeFormats LocaleDateTimeFormats(locale_t locale)
{
    if (!locale)
        locale = CLocale();
    // The text is copied into a string, as nl_langinfo_l's result may not outlive a later call or
    // the locale.
    const std::string date = nl_langinfo_l(D_FMT, locale);
    DateTimeFormats formats;
    formats.shortDates = {date};
    formats.longDates = {LongDateFormat(date), nl_langinfo_l(D_T_FMT, locale)};
    // A locale without a 12-hour clock may have an empty T_FMT_AMPM; DateTimeEntries drops the
    // empty text.
    formats.times = {nl_langinfo_l(T_FMT, locale), nl_langinfo_l(T_FMT_AMPM, locale)};
    return formats;
}

std::vector<std::string> DateTimeEntries(const std::tm& time, const DateTimeFormats& formats, locale_t locale)
{
    if (!locale)
        locale = CLocale();
    std::vector<std::string> entries;
    for (const std::vector<std::string>* group : {&formats.shortDates, &formats.longDates, &formats.times})
        for (const std::string& format : *group) {
            std::string text = FormatTime(time, format, locale);
            if (text.empty())
                continue;
            const bool seen = std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
                return EqualsIgnoringCase(entry, text);
            });
            if (!seen)
                entries.push_back(std::move(text));
        }
    return entries;
}

CDateTimeDlg::CDateTimeDlg()
{
    m_time = CurrentLocalTime();
    // newlocale returns null on failure. The formats and entries then fall back to the "C" locale,
    // and the destructor has nothing to free.
    m_locale = newlocale(LC_TIME_MASK, "", nullptr);
    m_formats = LocaleDateTimeFormats(m_locale);
}

// The locale stays null here, which makes DateTimeEntries use "C".
CDateTimeDlg::CDateTimeDlg(const std::tm& time, DateTimeFormats formats)
    : m_time(time), m_formats(std::move(formats))
{
}

CDateTimeDlg::~CDateTimeDlg()
{
    if (m_locale)
        freelocale(m_locale);
}

std::vector<HelpIdPair> CDateTimeDlg::GetHelpIds() const
{
    return {{IDC_FORMATS, HELP_DATE_TIME},
            {IDC_FORMATS_LABEL, HELP_DATE_TIME},
            {IDOK, HELP_DATE_TIME},
            {IDCANCEL, HELP_DATE_TIME}};
}

void CDateTimeDlg::OnInitDialog()
{
    // The entries and the first choice are in place before the base class initialises, so an
    // exchange from there on finds them.
    m_entries = DateTimeEntries(m_time, m_formats, m_locale);
    m_strDateTime = m_entries.empty() ? std::string() : m_entries.front();
    CContextHelpDlg::OnInitDialog();
}

void CDateTimeDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_FORMATS, m_entries);
    // The choice is kept as text and found again by value; the entries are distinct, so it matches
    // one row at most.
    const auto found = std::find(m_entries.begin(), m_entries.end(), m_strDateTime);
    int index = found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
    dx.ListIndex(IDC_FORMATS, index);
    // With no row selected the index is -1 and the chosen text becomes empty.
    if (dx.m_bSaveAndValidate)
        m_strDateTime =
            index >= 0 && static_cast<size_t>(index) < m_entries.size() ? m_entries[index] : std::string();
}
