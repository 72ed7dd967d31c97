// Tip of the Day (template 5122): one tip of the tips file, shown in turn
// across runs. This is the dialog's logic without a window: loading and
// cleaning the tips file, choosing a tip, Next Tip, and what closing
// stores. The settings "Tips"/"NumTipDay" (the next tip) and
// "Tips"/"ShowTipDay" are given by reference and changed in place.
//
// The file's text is cleaned before use: line ends become "\n", trailing
// blanks of lines go, runs of empty lines collapse (an empty line never
// counts as a tip), leading blank lines go, and a first line starting
// with "#" is a comment. Tip n is line n; only lines ending in a line
// break are shown.
#pragma once

#include <string>

#include "util/ControlIds.h"
#include "util/Geometry.h"

// The cleaned text of a tips file.
std::string CleanTipsText(std::string text);

class CTipOfDayDlg {
public:
    enum { IDD = 5122, IDC_TIP = IDC_TIP_OF_DAY_TEXT, IDC_NEXT_TIP = IDC_TIP_OF_DAY_NEXT, IDC_SHOW_AT_STARTUP = IDC_TIP_OF_DAY_SHOW_AT_STARTUP };

    CTipOfDayDlg(int& numTipDay, int& showTipDay);
    // Adds one to "NumTipDay", so the next showing starts one tip further.
    ~CTipOfDayDlg();
    CTipOfDayDlg(const CTipOfDayDlg&) = delete;
    CTipOfDayDlg& operator=(const CTipOfDayDlg&) = delete;

    // The tips file in the data folder (folder ends in "/" or is empty).
    static std::string TipsFilePath(const std::string& dataFolder);
    // Reads the file and selects tip "NumTipDay". False, after telling the
    // user (path + " Not Found." or "Corruppted Tips File"), when the
    // dialog is to close at once.
    bool Load(const std::string& path);
    // Uses text as the file's text (cleaned here); as Load after reading.
    bool LoadText(std::string text);
    // Puts line n (negative: 0) in m_strTip. Past the last shown line
    // "NumTipDay" becomes 0 and tip 0 is taken; false, after the
    // corruption message, when the text has no line break at all.
    bool SelectTip(int n);
    // Next Tip: "NumTipDay" + 1 and that tip.
    bool OnNextTip();
    // The dialog closes: the check box goes to "ShowTipDay".
    void OnClose();

    std::string m_strTip;
    int m_bShowAtStartup = 1;
    std::string m_text;

private:
    int& m_nNumTipDay;
    int& m_bShowTipDay;
};

// Where the dialog's parts go, from its client rectangle and the Close
// button's: the area above the button inset by the button's margin to the
// right edge; the grey strip (its left sixth) and the heading line (a
// fifth down); the tip's edit control inside the white rest.
struct TipOfDayLayout {
    CRect area;
    int strip = 0;   // width of the left strip
    int heading = 0; // height of the heading band
    CRect tip;       // the tip's edit control
};
TipOfDayLayout LayOutTipOfDay(const CRect& client, const CRect& closeButton);
