// The Line Properties (150) and Text Marquee (191) dialogs, core halves:
// a horizontal rule's width, height, alignment and shading, and a
// marquee's text, colour, motion and box, edited in place or inserted.
#pragma once

#include <string>

#include "platform/DialogCore.h"
#include "util/ColorRef.h"

class CElement;
class CHorizontalRuleElement;
class CMarqueeElement;
class CInputView;
class CRazoruDoc;

enum LineMarqueeControl : int {
    IDC_LM_WIDTH = 1023,
    IDC_LM_HEIGHT = 1024,
    IDC_LINE_SHADE = 1070,
    IDC_LINE_WIDTH_ARROWS = 1077,
    IDC_LINE_HEIGHT_ARROWS = 1078,
    IDC_LINE_PERCENT = 1095,
    IDC_LINE_PIXELS = 1096,
    IDC_LINE_LEFT = 1097,
    IDC_LINE_CENTER = 1098,
    IDC_LINE_RIGHT = 1099,
    IDC_MARQUEE_TEXT = 1234,
    IDC_MARQUEE_BACKGROUND = 1301,
    IDC_MARQUEE_HSPACE = 1303,
    IDC_MARQUEE_VSPACE = 1304,
    IDC_MARQUEE_BEHAVIOR = 1306,
    IDC_MARQUEE_DIRECTION = 1307,
    IDC_MARQUEE_ALIGN = 1308,
    IDC_MARQUEE_AMOUNT = 1309,
    IDC_MARQUEE_DELAY = 1310,
    IDC_MARQUEE_PERCENT = 1312,
};

class CLinePropertiesDlg : public CDialogCore {
public:
    static constexpr int IDD = 150;
    CLinePropertiesDlg(CElement* rule, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    // The line arrows of the width (1077) and height (1078) boxes.
    void OnSizeArrow(int arrowsId, bool up);

    CRazoruDoc* m_pDocument = nullptr;
    CInputView* m_pView = nullptr;
    CHorizontalRuleElement* m_pRule = nullptr;
    // Checked: the rule is drawn shaded (no NOSHADE).
    int m_bShade = 0;
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_nAlignCode = -1;  // 1 left, 2 right, 3 center
    int m_nUnit = -1;       // 0 percent of the window, 1 pixels
    int m_nAlignChoice = -1; // 0 left, 1 center, 2 right

private:
    void OnOK();
};

class CTextMarqueeDlg : public CDialogCore {
public:
    static constexpr int IDD = 191;
    // marquee null: OK inserts a new MARQUEE at the caret.
    CTextMarqueeDlg(CElement* marquee, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The six number boxes send their id when they lose the focus;
    // IDC_MARQUEE_PERCENT its click.
    int OnCommand(int id) override;

    CMarqueeElement* m_pMarquee = nullptr;
    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    int m_bStartPercent = 0;
    int m_bClosing = 0;
    int m_bLastPercent = 0;
    int m_nHeight = 30;
    int m_nHSpace = 0;
    std::string m_strText;
    COLORREF m_crBackground = 0x02FFFFFF;
    int m_nVSpace = 0;
    int m_nWidth = 30;
    int m_nAlign = 1;     // TOP, MIDDLE, BOTTOM
    int m_nBehavior = 0;  // SCROLL, SLIDE, ALTERNATE
    int m_nDirection = 0; // LEFT, RIGHT
    int m_nScrollAmount = 5;
    int m_nScrollDelay = 100;
    int m_bUsePercent = 1;

private:
    // The height shown at the start: a percentage HEIGHT stays as it is
    // unless the height is changed.
    int m_nStartHeight = 0;
    void ClampNumbers();
    void OnUsePercent();
    int OnOK();
    // Edit mode: changes what differs; false when nothing did.
    bool ApplyToMarquee();
    void InsertMarquee();
};
