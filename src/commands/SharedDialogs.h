// Small dialogs many commands share: the "Overwrite Existing File..."
// question (template 361), the base of dialogs with context help, and the
// "Date and Time" chooser (template 5123).
#pragma once

#include <ctime>
#include <locale.h>
#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "platform/OverwritePrompt.h"
#include "util/ControlIds.h"
#include "util/StringIds.h"

// Asks whether an existing file may be replaced. Each of the four buttons
// sets the answer and ends the dialog with IDOK; Escape or the close box
// end it with IDCANCEL and leave the answer at No (0). No has the focus,
// so that Enter keeps the file that is there.
class COverwriteFileDlg : public CDialogCore {
public:
    enum {
        IDD = 361,
        IDC_YES_ALL = 1885,
        IDC_YES = 1886,
        IDC_NO = 1888,
        IDC_QUESTION = 1900,
        IDC_CANCEL_ALL = 2220,
        IDC_FILE_TEXT = 2221,
    };

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    int OnCommand(int id) override;

    // The file name as the caller gives it, shown unquoted.
    std::string m_strFileName;
    // The question under it: what the answers do; empty: "Overwrite?".
    std::string m_strQuestion;
    // 0 No, 1 Yes, 2 Yes to all, 3 Cancel (OverwriteAnswer).
    int m_nResult = OVERWRITE_NO;
};

// "File " + name + " exists.", the dialog's line about the file.
std::string FileExistsText(const std::string& name);

// The program's overwrite question: the dialog above, run through the
// current dialog runner.
IOverwriteQuestion& OverwriteDialogQuestion();

// A control and the help context that explains it.
struct HelpIdPair {
    int controlId;
    unsigned helpId;
};

// A dialog whose controls explain themselves: the window offers a "?"
// button and a right click on a control, both showing the control's text.
class CContextHelpDlg : public CDialogCore {
public:
    // The dialog's controls with their help contexts.
    virtual std::vector<HelpIdPair> GetHelpIds() const { return {}; }
    // The help text of control id (from the string table through its help
    // context); empty when the control has none.
    std::string GetHelpText(int controlId) const;
};

// The formats a date and time can be written in, as strftime formats.
struct DateTimeFormats {
    std::vector<std::string> shortDates;
    std::vector<std::string> longDates;
    std::vector<std::string> times;
};

// The user's locale's formats: its date (D_FMT), a long date in the same
// order of day and month, its date and time (D_T_FMT) and its times (T_FMT,
// T_FMT_AMPM).
DateTimeFormats LocaleDateTimeFormats(locale_t locale);

// time written in each format, short dates first, then long dates, then
// times; a text equal to an earlier one, case aside, is left out.
// locale: month and day names (0: the "C" locale).
std::vector<std::string> DateTimeEntries(const std::tm& time, const DateTimeFormats& formats,
                                         locale_t locale = nullptr);

// "Date and Time": the current date and time in every format of the user's
// locale; OK (or a double click) gives the chosen text in m_strDateTime.
class CDateTimeDlg : public CContextHelpDlg {
public:
    enum { IDD = 5123, IDC_FORMATS = IDC_DATE_TIME_FORMATS, IDC_FORMATS_LABEL = IDC_DATE_TIME_FORMATS_LABEL };
    static constexpr unsigned HELP_DATE_TIME = IDS_HELP_DATE_TIME;

    // Now, in the user's locale.
    CDateTimeDlg();
    // A fixed time and formats, written in the "C" locale.
    CDateTimeDlg(const std::tm& time, DateTimeFormats formats);
    ~CDateTimeDlg() override;
    CDateTimeDlg(const CDateTimeDlg&) = delete;
    CDateTimeDlg& operator=(const CDateTimeDlg&) = delete;

    int GetTemplateId() const override { return IDD; }
    std::vector<HelpIdPair> GetHelpIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    std::string m_strDateTime;
    // The list's entries, filled by the initialisation.
    std::vector<std::string> m_entries;

private:
    std::tm m_time{};
    DateTimeFormats m_formats;
    locale_t m_locale = nullptr;
};
