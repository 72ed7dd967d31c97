// The Text Properties dialog (153), core half: the character format of
// the text run at the caret, of the selected runs or of the typing format,
// and the application's default text colour, font and size.
#pragma once

#include <string>

#include "platform/DialogCore.h"
#include "util/ColorRef.h"

class CElement;
class CInputView;
class CRazoruDoc;
struct TextFormatChange;

enum TextPropertiesControl : int {
    IDC_TP_FOREGROUND = 1055,
    IDC_TP_SIZE = 1082,
    IDC_TP_DEFAULT_SIZE = 1083,
    IDC_TP_FONT = 1086,
    IDC_TP_DEFAULT_COLOR = 1103,
    IDC_TP_DOCUMENT_COLOR = 1104,
    IDC_TP_CURRENT_COLOR = 1105,
    IDC_TP_BOLD = 1106,
    IDC_TP_ITALIC = 1107,
    IDC_TP_UNDERLINE = 1108,
    IDC_TP_STRIKE = 1109,
    IDC_TP_SUPERSCRIPT = 1110,
    IDC_TP_SUBSCRIPT = 1111,
    IDC_TP_BLINK = 1112,
    IDC_TP_FIXED_WIDTH = 1113,
    IDC_TP_CLEAR_STYLE = 1114,
    IDC_TP_DEFAULT_FONT = 1115,
    IDC_TP_DEFAULT_SIZE_ARROWS = 1140,
    IDC_TP_SIZE_ARROWS = 1199,
    IDC_TP_USE_DEFAULT_FACE = 1341,
    IDC_TP_RESET_FONT = 1342,
    IDC_TP_HYPERLINK = 1392,
    IDC_TP_USE_DEFAULT_BACK = 2218,
    IDC_TP_BACKGROUND = 2219,
    IDC_TP_USE_DEFAULT_TEXT = 2250,
    IDC_TP_RESET_COLOR = 2251,
    // The labels beside "&Font" and the default font button that show the
    // face names those buttons stand for.
    IDC_TP_FACE_SHOWN = 3086,
    IDC_TP_DEFAULT_FACE_SHOWN = 3115,
};

class CTextPropertiesDlg : public CDialogCore {
public:
    static constexpr int IDD = 153;
    // element: a text run or LISTING (anything else, or null, works on
    // the typing format; null also takes a selected current element).
    CTextPropertiesDlg(CElement* element, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // The line arrows of the two size boxes (1199, 1140): up raises the
    // size by one up to 7, down lowers it down to 1.
    void OnSizeArrow(int arrowsId, bool up);

    CElement* m_pElement = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    CInputView* m_pView = nullptr;
    int m_bDefaultFontChanged = 0;
    int m_bInLink = 0;
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
    COLORREF m_crDefault = 0; // the default text colour button
    int m_nSize = 3;
    std::string m_strFace;
    std::string m_strDefaultFont;
    int m_nDefaultSize = 3;
    int m_bHyperlink = 0;
    int m_bBlink = 0;
    // The three-state boxes: 0 cleared, 1 checked, 2 mixed.
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nUnderline = 0;
    int m_nStrike = 0;
    int m_nSuperscript = 0;
    int m_nSubscript = 0;
    int m_nUseDefaultText = 0;
    int m_nUseDefaultBack = 0;
    int m_nUseDefaultFace = 0;

private:
    void InitFromElement();
    void InitFromCurrentFormat();
    // "&Font" and the default font button: the font dialog, and what its
    // OK gives back.
    void OnFont();
    void OnDefaultFont();
    void OnUseDefaultFace();
    void OnResetFont();
    void ShowFaces();
    // OK on a run or LISTING, and on the typing format; both answer
    // whether an application default changed.
    bool ApplyToElement();
    bool ApplyToCurrentFormat();
    // The default colour and size given to the application; true when
    // either changed.
    bool ApplyDefaults();
    // Fills the change's fields from the controls; false when none is set.
    bool BuildChange(TextFormatChange& change) const;
    // The size change of a single run: its own FONT with the new SIZE.
    void GiveRunItsSize(CElement* run, int size);
    int DefaultSizeOfApp() const;
};
