// The Scroller Text component dialog (254), core half: messages composed
// one at a time, each with its text, font, colours, duration and way of
// moving, collected in a list and written as one APPLET with PARAMs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/TextComponentDlgs.h"

class CDeviceContext;
class CPictureSource;
struct CRect;

enum ScrollerControl : int {
    IDC_SC_LINK = 1873,
    IDC_SC_HYPERLINK = 1872,
    IDC_SC_BROWSE = 1943,
    IDC_SC_LIST = 1574,
    IDC_SC_INSERT = 1575,
    IDC_SC_REMOVE = 1576,
    IDC_SC_REPLACE = 1606,
    IDC_SC_BACKGROUND = 1577,
    IDC_SC_FOREGROUND = 1578,
    IDC_SC_STYLE_NONE = 1579,
    IDC_SC_STYLE_VERTICAL = 1580,
    IDC_SC_STYLE_HORIZONTAL = 1581,
    IDC_SC_STYLE_DIAGONAL = 1582,
    IDC_SC_X_LEFT = 1583,
    IDC_SC_X_RIGHT = 1584,
    IDC_SC_Y_TOP = 1585,
    IDC_SC_Y_BOTTOM = 1586,
    IDC_SC_FONT = 1587, // the first of 1587, 1588, 1589
    IDC_SC_BOLD = 1590,
    IDC_SC_ITALIC = 1591,
    IDC_SC_TEXT = 1592,
    IDC_SC_X_LABEL = 1593,
    IDC_SC_Y_LABEL = 1594,
    IDC_SC_DURATION = 1618,
    IDC_SC_WIDTH = 1620,
    IDC_SC_HEIGHT = 1621,
    IDC_SC_ALIGN = 2031,
};

// The longest message text, in characters.
inline constexpr size_t kScrollerTextLimit = 259;

// One message of the list. Starts, -1 when not given, are written as
// their first keyword ("left", "top").
struct ScrollerMessage {
    std::string m_strText;
    int m_nFont = 0;       // 0 TimesRoman, 1 Helvetica, 2 Courier, 3 DialogInput
    int m_nStyle = 0;      // 0 none, 1 vertical, 2 horizontal, 3 diagonal
    int m_nHoriStart = -1; // 0 left, 1 right
    int m_nVertStart = -1; // 0 top, 1 bottom
    int m_bBold = 0;
    int m_bItalic = 0;
    COLORREF m_crBack = 0x02FFFFFF;
    COLORREF m_crFore = 0x02000000;
    int m_nDuration = 1000;
};

// The arrow picture of a message's movement (257 to 267).
int ScrollerArrowId(const ScrollerMessage& message);
// text cut to kScrollerTextLimit characters.
std::string CutScrollerText(const std::string& text);

class CScrollerDlg : public CComponentDlg {
public:
    static constexpr int IDD = 254;
    static constexpr int kItemHeight = 26;
    static const std::vector<std::string>& StyleKeywords();
    static const std::vector<std::string>& VertStartKeywords();
    static const std::vector<std::string>& HoriStartKeywords();

    CScrollerDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    // Each colour button's caption is drawn in the other button's colour.
    std::vector<ColorButtonCaption> ColorCaptions() const;

    // The list: a new message goes before the selected one (which stays
    // selected), or at the end.
    void InsertItem(std::unique_ptr<ScrollerMessage> message);
    // The selected message gives way to message at its place; nothing is
    // selected afterwards.
    void ReplaceSelectedItem(std::unique_ptr<ScrollerMessage> message);
    void DeleteSelectedItem();
    const std::vector<std::unique_ptr<ScrollerMessage>>& Messages() const { return m_messages; }

    // Draws message index into item: its arrow (when given) at the top
    // left, its text in its own font and colours centred, its duration at
    // the right.
    void DrawItem(CDeviceContext& dc, const CRect& item, int index, bool selected,
                  const ListItemColors& colors, const CPictureSource* arrow) const;

    std::string m_strText;
    int m_nFont = 0;
    int m_nStyle = 0;
    int m_nHoriStart = 0;
    int m_bBold = 0;
    int m_bItalic = 0;
    int m_nVertStart = 0;
    int m_nDuration = 1000;
    int m_nSelected = -1;

protected:
    void ReadParam(const std::string& name, const std::string& value) override;
    bool AddParams() override;

private:
    std::unique_ptr<ScrollerMessage> MessageFromFields() const;
    void OnSelectMessage();
    void EnableStarts();
    void EnableXStart(bool enable);
    void EnableYStart(bool enable);

    std::vector<std::unique_ptr<ScrollerMessage>> m_messages;
    // Messages a read-back made, filled by their PARAMs.
    std::vector<std::unique_ptr<ScrollerMessage>> m_readBack;
};
