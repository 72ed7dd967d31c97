// The Nervous Text (243), Clock (248) and Swirl (247) component dialogs,
// core halves: each turns its fields into one APPLET with its PARAMs, and
// reads an existing applet of its kind back into its fields.
#pragma once

#include <string>
#include <vector>

#include "commands/ComponentDlg.h"

enum TextComponentControl : int {
    // Nervous Text
    IDC_NT_TEXT = 1424,
    IDC_NT_FOREGROUND = 1055,
    IDC_NT_BACKGROUND_ON = 1255,
    IDC_NT_BACKGROUND = 1056,
    IDC_NT_HYPERLINK = 1875,
    IDC_NT_LINK = 1874,
    IDC_NT_BROWSE = 1942,
    IDC_NT_WIDTH = 1023,
    IDC_NT_HEIGHT = 1024,
    IDC_NT_ALIGN = 2032,
    IDC_NT_SIZE = 1545, // the first of seven: XXL ... XXS
    IDC_NT_FONT = 1059, // the first of 1059, 1060, 1074, 1850
    IDC_NT_ITALIC = 1553,
    IDC_NT_BOLD = 1554,
    // Clock
    IDC_CK_FOREGROUND = 1436,
    IDC_CK_BACKGROUND = 1437,
    IDC_CK_HEIGHT = 1555,
    IDC_CK_WIDTH = 1556,
    IDC_CK_ALIGN = 2033,
    IDC_CK_SECONDS = 1500,
    IDC_CK_HYPERLINK = 1878,
    IDC_CK_LINK = 1879,
    IDC_CK_BROWSE = 1946,
    IDC_CK_ITALIC = 1107,
    IDC_CK_BOLD = 1106,
    IDC_CK_FONT = 1007, // the first of 1007, 1005, 1006, 1490
    IDC_CK_SIZE = 1493, // the first of 1493 ... 1499, 1531
    // Swirl
    IDC_SW_TEXT = 1527,
    IDC_SW_BACKGROUND = 1503,
    IDC_SW_STARTING = 1504,
    IDC_SW_WIDTH = 1506,
    IDC_SW_HEIGHT = 1505,
    IDC_SW_ALIGN = 2030,
    IDC_SW_BOLD = 1520,
    IDC_SW_ITALIC = 1519,
    IDC_SW_FONT = 1008,  // the first of 1008, 1009, 1010, 1510
    IDC_SW_STYLE = 1502, // the first of 1502, 1521, 1522, 1523, 1011, 1525
    IDC_SW_STYLE_RED = 1521,
    IDC_SW_STYLE_BLUE = 1522,
    IDC_SW_STYLE_GREEN = 1523,
    IDC_SW_STYLE_GRAY = 1011,
    IDC_SW_STYLE_USER = 1525,
    IDC_SW_SIZE = 1532, // the first of 1532 ... 1538, 1539
    IDC_SW_HYPERLINK = 1876,
    IDC_SW_LINK = 1877,
    IDC_SW_BROWSE = 1944,
};

// A colour button's caption and the colour it is drawn in.
struct ColorButtonCaption {
    int id = 0;
    std::string caption;
    COLORREF color = 0;
};
// The system colours a list item is drawn in.
struct ListItemColors {
    COLORREF window = RGB(255, 255, 255);
    COLORREF windowText = RGB(0, 0, 0);
    COLORREF highlight = RGB(0, 120, 215);
    COLORREF highlightText = RGB(255, 255, 255);
};

// Two colour buttons whose captions are drawn each in the other's colour,
// as the controls show the colours now (a colour just chosen included).
std::vector<ColorButtonCaption> CrossedColorCaptions(const DialogControls& controls, int foreId,
                                                     const std::string& foreCaption, COLORREF fore,
                                                     int backId, const std::string& backCaption,
                                                     COLORREF back);
// The number after prefix in a numbered PARAM name ("image3" gives 3 for
// "image"), or -1 when name is not prefix followed by decimal digits.
int ComponentParamIndex(const std::string& name, const std::string& prefix);
// The keyword of a choice; the first keyword for a choice outside the list
// (-1 for a start that was not given, say).
const std::string& ComponentKeyword(const std::vector<std::string>& keywords, int index);

class CNervousTextDlg : public CComponentDlg {
public:
    static constexpr int IDD = 243;
    CNervousTextDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The text enables OK while it is not empty; the background switch
    // greys or ungreys the background button.
    int OnCommand(int id) override;

    std::string m_strText;
    int m_bBackground = 1;
    int m_bItalic = 0;
    int m_bBold = 0;
    int m_nSize = 3; // M
    int m_nFont = 0; // TimesRoman

protected:
    void ReadParam(const std::string& name, const std::string& value) override;
    bool AddParams() override;
};

class CClockDlg : public CComponentDlg {
public:
    static constexpr int IDD = 248;
    CClockDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing);
    int GetTemplateId() const override { return IDD; }
    void DoDataExchange(CDataExchange& dx) override;
    // Each colour button's caption is drawn in the other button's colour.
    std::vector<ColorButtonCaption> ColorCaptions() const;

    int m_bBold = 0;
    int m_bItalic = 0;
    int m_bSeconds = 0;
    int m_nFont = 0; // TimesRoman
    int m_nSize = 7; // size to area

protected:
    void ReadParam(const std::string& name, const std::string& value) override;
    bool AddParams() override;
};

class CSwirlDlg : public CComponentDlg {
public:
    static constexpr int IDD = 247;
    // The style buttons in their order and the keyword each writes.
    static const std::vector<std::string>& SwirlKeywords();

    CSwirlDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The text enables OK while it is not empty; a style button shows the
    // starting colour button for User Color Rotation only.
    int OnCommand(int id) override;
    // Whether the "Starting Color" button is shown.
    bool IsStartingColorShown() const { return m_bUserRotation != 0; }

    std::string m_strText;
    int m_nStyle = 0; // Hue Rotation
    int m_nSize = 0;  // XXL
    int m_bBold = 0;
    int m_bItalic = 0;
    int m_nFont = 0;
    int m_bUserRotation = 0;

protected:
    void ReadParam(const std::string& name, const std::string& value) override;
    bool AddParams() override;
    // An empty text builds nothing.
    bool BuildsResult() const override { return !m_strText.empty(); }
};
