// The Text Properties dialog: what it shows and what its buttons do. OK
// is in TextPropertiesApply.cpp.
#include "commands/TextPropertiesDlg.h"

#include <algorithm>
#include <cstdlib>

#include "commands/ColorPalette.h"
#include "commands/PropertyOpeners.h"
#include "commands/RudFontDialog.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TextFormat.h"
#include "model/TreeNode.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// The style boxes a click may bring into the mixed state, and the three
// "Use default" boxes that behave the same way.
constexpr int kStyleBoxes[] = {IDC_TP_BOLD,       IDC_TP_ITALIC,    IDC_TP_UNDERLINE, IDC_TP_STRIKE,
                               IDC_TP_SUPERSCRIPT, IDC_TP_SUBSCRIPT, IDC_TP_BLINK};
constexpr int kUseDefaultBoxes[] = {IDC_TP_USE_DEFAULT_TEXT, IDC_TP_USE_DEFAULT_BACK, IDC_TP_USE_DEFAULT_FACE};

// The face "&Reset" restores (the application's standard font).
constexpr const char* kStandardFontName = "Times New Roman";

bool IsOneOf(int id, std::span<const int> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A three-state box: "0", "1" or "2" (mixed).
void ExchangeThreeState(CDataExchange& dx, int id, int& value)
{
    // After one control has failed, later exchanges touch neither members nor controls.
    if (dx.Failed())
        return;
    dx.Note(id);
    if (dx.m_bSaveAndValidate) {
        const std::string& text = dx.m_controls.text[id];
        // Text other than "1" or "2", including empty text, reads as cleared.
        value = text == "2" ? 2 : text == "1" ? 1 : 0;
    } else {
        // Values outside the three states are pulled to the nearest one: 5 shows as "2", -1 as
        // "0".
        dx.m_controls.text[id] = std::to_string(std::clamp(value, 0, 2));
    }
}

// Disagreement wins over the run's own value: (false, true) gives 2, (true, true) gives 1.
int ThreeState(bool agree, bool set)
{
    return agree ? (set ? 1 : 0) : 2;
}

// Reads leading digits and gives 0 when there are none, so "5x" is 5 and empty text is 0. The
// buttons use it on box text that has not yet passed the checks of DoDataExchange.
int ParsedInt(const std::string& text)
{
    return std::atoi(text.c_str());
}

} // namespace

// A null view leaves the document null too, so a test of m_pDocument also covers m_pView.
CTextPropertiesDlg::CTextPropertiesDlg(CElement* element, CInputView* view)
    : m_pElement(element), m_pDocument(view ? view->GetDocument() : nullptr), m_pView(view)
{
}

int CTextPropertiesDlg::DefaultSizeOfApp() const
{
    // Without holdings the size falls back to 3, the same value the member starts with.
    const CAppHoldings* app = AppHoldings();
    return app ? app->m_nDefaultFontSize : 3;
}

// The order matters: the element is settled first, as it decides which Init method fills the
// members; UpdateData(false) then copies the members to the controls, and the buttons are enabled
// last from the same members.
void CTextPropertiesDlg::OnInitDialog()
{
    // A current element that only holds the caret is not taken, so the dialog then works on the
    // typing format.
    if (!m_pElement && m_pView) {
        CElement* current = m_pView->GetCurrentElement();
        if (current && current->IsSelected())
            m_pElement = current;
    }
    // Applies to a passed element and to one found through the selection alike; from here on a
    // null m_pElement means the typing format, and OK chooses its path by it.
    if (m_pElement && !IsTextRunTag(m_pElement->GetTagCode()))
        m_pElement = nullptr;

    const CAppHoldings* app = AppHoldings();
    // These are working copies. The application's values change only on OK, through the Apply
    // methods.
    m_strDefaultFont = app ? app->m_strDefaultFont : std::string();
    m_nDefaultSize = m_pDocument ? m_pDocument->GetDefaultFontSize() : DefaultSizeOfApp();
    if (m_pElement)
        InitFromElement();
    else
        InitFromCurrentFormat();
    m_crDefault = app ? app->m_crPageText : PALETTERGB(0, 0, 0);
    UpdateData(false);
    // Each button needs its box cleared; a mixed box (2) disables it just as a checked one does.
    EnableControl(IDC_TP_FOREGROUND, m_nUseDefaultText == 0);
    EnableControl(IDC_TP_BACKGROUND, m_nUseDefaultBack == 0);
    EnableControl(IDC_TP_FONT, m_nUseDefaultFace == 0);
    ShowFaces();
}

// Values come from this one run, while the agreement over the view's selection decides which boxes
// show as mixed.
void CTextPropertiesDlg::InitFromElement()
{
    const TextFormat& format = m_pElement->Format();
    m_nSize = format.size;
    m_crText = format.textColor;
    m_crBack = format.backColor;
    m_strFace = format.faceName.str();

    CPageTree::SelectionFormatAgreement agree;
    if (CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr)
        tree->GetCommonSelectionFormat(m_pView, agree);
    // One box stands for both bold and strong, so both must agree: if bold agrees but strong
    // differs, the box is mixed even when this run is bold.
    m_nBold = ThreeState(agree.bold && agree.strong, format.bold || format.strong);
    m_nItalic = ThreeState(agree.italic, format.italic);
    m_bBlink = ThreeState(agree.blink, format.blink);
    m_nUnderline = ThreeState(agree.underline, format.underline);
    m_nStrike = ThreeState(agree.strike, format.strike);
    m_nSuperscript = ThreeState(agree.superscript, format.superscript);
    m_nSubscript = ThreeState(agree.subscript, format.subscript);

    CTreeNode* node = m_pElement->GetTreeNode();
    // True for an A itself and for a run at any depth inside one.
    m_bInLink = m_pElement->GetTagCode() == TAG_A ||
                (node && m_pDocument && m_pDocument->GetPageTree()->FindAncestorByTag(node, TAG_A));
    m_bHyperlink = m_bInLink;

    // The box speaks for face and size together: equal faces with sizes 3 and 5 still give 2, and
    // BuildChange then leaves both alone.
    m_nUseDefaultFace = agree.faceName && agree.size ? (ascii::EqualsNoCase(m_strFace, kUseDefaultFace) ? 1 : 0) : 2;
    m_nUseDefaultText = ThreeState(agree.defaultTextColor, format.defaultTextColor);
    m_nUseDefaultBack = ThreeState(agree.defaultBackground, format.defaultBackground);
}

// There is one format and nothing to disagree with it, so each box starts at 0 or 1. Without a
// document the values of a fresh TextFormat are shown.
void CTextPropertiesDlg::InitFromCurrentFormat()
{
    TextFormat format;
    if (m_pDocument) {
        m_pDocument->GetCharFormat(format);
        m_pDocument->GetFaceName(m_strFace, true);
    } else {
        m_strFace = format.faceName.str();
    }
    m_nSize = format.size;
    m_crText = format.textColor;
    m_crBack = format.backColor;
    m_nBold = format.bold || format.strong;
    m_nItalic = format.italic;
    m_bBlink = format.blink;
    m_nUnderline = format.underline;
    m_nStrike = format.strike;
    m_nSuperscript = format.superscript;
    m_nSubscript = format.subscript;
    m_nUseDefaultFace = ascii::EqualsNoCase(m_strFace, kUseDefaultFace) ? 1 : 0;
    m_nUseDefaultText = format.defaultTextColor ? 1 : 0;
    m_nUseDefaultBack = format.defaultBackground ? 1 : 0;
}

// Runs in both directions: UpdateData(false) fills the controls, UpdateData(true) reads them back.
// The face names are not exchanged here; the button handlers keep m_strFace and m_strDefaultFont
// current themselves.
void CTextPropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeThreeState(dx, IDC_TP_BOLD, m_nBold);
    ExchangeThreeState(dx, IDC_TP_ITALIC, m_nItalic);
    ExchangeThreeState(dx, IDC_TP_UNDERLINE, m_nUnderline);
    ExchangeThreeState(dx, IDC_TP_STRIKE, m_nStrike);
    ExchangeThreeState(dx, IDC_TP_SUPERSCRIPT, m_nSuperscript);
    ExchangeThreeState(dx, IDC_TP_SUBSCRIPT, m_nSubscript);
    ExchangeThreeState(dx, IDC_TP_BLINK, m_bBlink);
    ExchangeThreeState(dx, IDC_TP_USE_DEFAULT_TEXT, m_nUseDefaultText);
    ExchangeThreeState(dx, IDC_TP_USE_DEFAULT_BACK, m_nUseDefaultBack);
    ExchangeThreeState(dx, IDC_TP_USE_DEFAULT_FACE, m_nUseDefaultFace);
    DDX_ColorButton(dx, IDC_TP_FOREGROUND, m_crText);
    DDX_ColorButton(dx, IDC_TP_BACKGROUND, m_crBack);
    DDX_ColorButton(dx, IDC_TP_DEFAULT_COLOR, m_crDefault);
    DDX_CheckedInt(dx, IDC_TP_SIZE, m_nSize, IDS_ENTER_INTEGER_RANGE);
    // Checks the number just read by the line before. 0 passes here, although the arrows do not go
    // below 1.
    DDV_CheckedIntRange(dx, m_nSize, 0, 7, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_TP_DEFAULT_SIZE, m_nDefaultSize, IDS_ENTER_INTEGER_RANGE);
}

// The run's face is resolved through the document, so the label can show an actual font where
// m_strFace holds the use-default name.
void CTextPropertiesDlg::ShowFaces()
{
    const std::string shown = m_pDocument ? m_pDocument->ResolveFaceName(m_strFace) : m_strFace;
    m_controls.text[IDC_TP_FACE_SHOWN] = shown;
    m_controls.text[IDC_TP_DEFAULT_FACE_SHOWN] = m_strDefaultFont;
}

// IDOK is returned only after a successful OK; the other cases here return 0. Clicks mostly edit
// control text, so members such as m_nBold stay stale until UpdateData(true) reads them.
int CTextPropertiesDlg::OnCommand(int id)
{
    const bool box = IsOneOf(id, kStyleBoxes) || IsOneOf(id, kUseDefaultBoxes);
    // Null for ids that are not boxes; the cases below that dereference it belong to the
    // use-default boxes, where it is set.
    std::string* value = box ? &m_controls.text[id] : nullptr;
    // A click that brings a box to mixed clears it: once a box has left
    // its initial mixed state, clicks toggle it.
    if (box && *value == "2")
        *value = "0";
    switch (id) {
    case IDOK: {
        // Input that fails the exchange ends here with nothing applied.
        if (!UpdateData(true))
            return 0;
        if (m_pElement)
            ApplyToElement();
        else
            ApplyToCurrentFormat();
        return IDOK;
    }
    case IDC_TP_USE_DEFAULT_TEXT:
        // The text already holds the state after the click, with mixed turned into "0" above, so a
        // first click on a mixed box can enable the button.
        EnableControl(IDC_TP_FOREGROUND, *value == "0");
        return 0;
    case IDC_TP_USE_DEFAULT_BACK:
        EnableControl(IDC_TP_BACKGROUND, *value == "0");
        return 0;
    case IDC_TP_USE_DEFAULT_FACE:
        OnUseDefaultFace();
        return 0;
    // Goes back to the colour the application holds now, dropping a choice made in this dialog.
    // Member and button text are set together so that the next exchange reads the same colour.
    case IDC_TP_RESET_COLOR: {
        const CAppHoldings* app = AppHoldings();
        m_crDefault = app ? app->m_crPageText : PALETTERGB(0, 0, 0);
        m_controls.text[IDC_TP_DEFAULT_COLOR] = ColorButtonText(m_crDefault);
        return 0;
    }
    // Mixed boxes become "0" as well, so on OK BuildChange takes those styles off the selected
    // runs instead of skipping them.
    case IDC_TP_CLEAR_STYLE:
        for (int box : kStyleBoxes)
            m_controls.text[box] = "0";
        m_bBlink = 0;
        return 0;
    case IDC_TP_FONT:
        OnFont();
        return 0;
    case IDC_TP_DEFAULT_FONT:
        OnDefaultFont();
        return 0;
    case IDC_TP_RESET_FONT:
        OnResetFont();
        return 0;
    // Style box clicks also end here, after the mixed state has been cleared above.
    default:
        return CDialogCore::OnCommand(id);
    }
}

// Both directions copy the default size into the size box. A cleared box starts from the default
// font's name as a real face, which is why the label shows that font in either state.
void CTextPropertiesDlg::OnUseDefaultFace()
{
    const bool useDefault = m_controls.text[IDC_TP_USE_DEFAULT_FACE] == "1";
    m_strFace = useDefault ? std::string(kUseDefaultFace) : m_strDefaultFont;
    EnableControl(IDC_TP_FONT, !useDefault);
    m_controls.text[IDC_TP_SIZE] = m_controls.text[IDC_TP_DEFAULT_SIZE];
    m_controls.text[IDC_TP_FACE_SHOWN] = m_strDefaultFont;
}

void CTextPropertiesDlg::OnFont()
{
    // Size, bold and italic are taken from the control text, not the members, so unsaved edits
    // reach the font dialog. A mixed bold or italic opens as off.
    const std::string face = m_pDocument ? m_pDocument->ResolveFaceName(m_strFace) : m_strFace;
    CRudFontDialog font(face, ParsedInt(m_controls.text[IDC_TP_SIZE]), m_controls.text[IDC_TP_BOLD] == "1",
                        m_controls.text[IDC_TP_ITALIC] == "1");
    if (font.DoModal() != IDOK)
        return;
    // After OK both boxes are definite, so a mixed selection becomes uniform in bold and italic.
    m_controls.text[IDC_TP_BOLD] = font.m_bBold ? "1" : "0";
    m_controls.text[IDC_TP_ITALIC] = font.m_bItalic ? "1" : "0";
    m_controls.text[IDC_TP_SIZE] = std::to_string(font.m_nSize);
    m_strFace = font.m_strFace;
    // A chosen font is a real face, so the box is cleared even from mixed; BuildChange would
    // otherwise skip the new face and size.
    m_controls.text[IDC_TP_USE_DEFAULT_FACE] = "0";
    EnableControl(IDC_TP_FONT, true);
    m_controls.text[IDC_TP_FACE_SHOWN] = m_strFace;
}

void CTextPropertiesDlg::OnDefaultFont()
{
    // Only face and size make up the default font, so bold and italic go in as false and their
    // results are ignored.
    CRudFontDialog font(m_strDefaultFont, ParsedInt(m_controls.text[IDC_TP_DEFAULT_SIZE]), false, false);
    if (font.DoModal() != IDOK)
        return;
    m_strDefaultFont = font.m_strFace;
    m_controls.text[IDC_TP_DEFAULT_SIZE] = std::to_string(font.m_nSize);
    m_controls.text[IDC_TP_DEFAULT_FACE_SHOWN] = m_strDefaultFont;
    // The run's label follows the default only when it stands for it: for the typing format, or
    // for a run whose face is the use-default name.
    if (!m_pElement || ascii::EqualsNoCase(m_strFace, kUseDefaultFace))
        m_controls.text[IDC_TP_FACE_SHOWN] = m_strDefaultFont;
    // Raised even if the same font was picked again; on OK ApplyDefaults then writes the font and
    // reports a change.
    m_bDefaultFontChanged = 1;
}

void CTextPropertiesDlg::OnResetFont()
{
    m_strDefaultFont = kStandardFontName;
    // The face returns to the standard font but the size to the application's current default:
    // with 4 there and "6" in the box, the box becomes "4".
    m_controls.text[IDC_TP_DEFAULT_SIZE] = std::to_string(DefaultSizeOfApp());
    m_controls.text[IDC_TP_DEFAULT_FACE_SHOWN] = m_strDefaultFont;
    if (!m_pElement || ascii::EqualsNoCase(m_strFace, kUseDefaultFace))
        m_controls.text[IDC_TP_FACE_SHOWN] = m_strDefaultFont;
    m_bDefaultFontChanged = 1;
}

void CTextPropertiesDlg::OnSizeArrow(int arrowsId, bool up)
{
    // An id other than the size arrows steps the default size box.
    const int editId = arrowsId == IDC_TP_SIZE_ARROWS ? IDC_TP_SIZE : IDC_TP_DEFAULT_SIZE;
    int size = ParsedInt(m_controls.text[editId]);
    // The limits stop steps but do not correct the text: 7 stays 7 going up, 0 stays 0 going down,
    // and 9 going down becomes 8. Empty text counts as 0, so up gives 1.
    if (up && size < 7)
        ++size;
    else if (!up && size > 1)
        --size;
    m_controls.text[editId] = std::to_string(size);
    m_controls.focus = editId;
}

// The dialog lives only for this call and keeps plain pointers, so view and element must outlast
// it. A null element is allowed.
int RunTextPropertiesDlg(CInputView& view, CElement* element)
{
    CTextPropertiesDlg dialog(element, &view);
    return dialog.DoModal();
}
