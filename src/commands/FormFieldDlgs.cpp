/*
 * Edits the attributes of form fields through modal dialogs, one for text-like inputs, one for
 * check boxes and radio buttons, one for buttons and one for text areas. RunFormFieldDlg picks the
 * dialog from the element's class and input type. On opening, a dialog copies the element's
 * attributes into its members and UpdateData(false) shows them; UpdateData(true) reads the
 * controls back before a member is used. OK then records an undo step, collects the attributes as
 * rows, hands them to SetAttributes in one call and marks the page modified. The order matters:
 * the undo step has to come before the first change to the element.
 */
#include "commands/FormFieldDlgs.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "commands/ImagePropertiesDlg.h"
#include "commands/PictureLinkInserts.h"
#include "elements/FormElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// The number an attribute holds (quotes stripped); fallback for an empty
// or non-numeric one.
int NumberOf(const LeanString& text, int fallback)
{
    const std::string value = StripQuotes(text.str());
    // Only a leading digit counts, because atoi would turn other text into 0 instead of the
    // fallback. "\"20\"" gives 20 and "50%" gives 50, while "-5" and "abc" give the fallback.
    if (value.empty() || value[0] < '0' || value[0] > '9')
        return fallback;
    return std::atoi(value.c_str());
}

// A number field's row when its number differs from what the attribute
// holds ("20" and "\"20\"" are the same number); true when added.
bool AddNumberRow(std::vector<ParsedAttribute>& rows, int code, const char* name, const LeanString& stored,
                  int value)
{
    // The comparison is of text, not of numbers: a stored "020" differs from 20 and is rewritten.
    // A missing attribute is empty text and equals no number, so the default the dialog showed is
    // written on OK even when the user left it alone.
    if (StripQuotes(stored.str()) == std::to_string(value))
        return false;
    rows.push_back({code, name, QuotedNumber(value)});
    return true;
}

// A text field's row: the stored bytes kept when the text did not change,
// else the typed text quoted (empty: the attribute goes).
void AddTextRow(std::vector<ParsedAttribute>& rows, int code, const char* name, const std::string& stored,
                const std::string& typed)
{
    // A row goes in whether or not the text changed, so unlike AddNumberRow this gives no sign of
    // a change. Callers that need to know compare the texts themselves.
    rows.push_back({code, name, KeepOrQuoteUserText(stored, typed)});
}

} // namespace

// --- Shared ----------------------------------------------------------------------

CFormFieldDlg::CFormFieldDlg(CElement* element, CInputView* view)
    : m_pElement(element), m_pView(view), m_pDocument(view ? view->GetDocument() : nullptr)
{
}

// The derived dialogs pass on the ids they do not handle, so the form button works the same in
// each of them. Returning 0 keeps the dialog open after Form Property closes.
int CFormFieldDlg::OnCommand(int id)
{
    if (id != IDC_FORM_BUTTON)
        return CDialogCore::OnCommand(id);
    // What the fields hold now stays in them while Form Property runs.
    if (UpdateData(true) && m_pView && m_pElement)
        RunFormPropertyDlg(*m_pView, m_pElement);
    return 0;
}

void CFormFieldDlg::EnableFormButton()
{
    EnableControl(IDC_FORM_BUTTON, m_pElement != nullptr);
}

// True means refused: the caller returns 0 and the dialog stays open with the focus in the control
// nameId. Call it after UpdateData(true), otherwise it tests the name from before the user typed.
// Only a text of length zero is refused; a single blank passes.
bool CFormFieldDlg::RefuseEmptyName(const std::string& name, int nameId)
{
    if (!name.empty())
        return false;
    GetPromptService().MessageBox(
        LoadStringOr(IDS_NAME_REQUIRED, "The name field is required for this element."), PromptButtons::OK,
        PromptIcon::Warning);
    m_controls.focus = nameId;
    return true;
}

// Call this before touching the element, so that the step is recorded while the old attributes are
// still in place. The step covers the parent element. Without a view or a page tree no step is
// recorded, but the element is still told of the change. m_pElement is used without a null test,
// so callers first make sure that their typed element pointer is set.
void CFormFieldDlg::RecordStep()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (tree && m_pView)
        tree->RecordUndo(m_pView, UNDO_ACTION_BLOCK, m_pElement->GetParentElement(), 1);
    m_pElement->NoteChange();
}

// The last call of each OnOK. redraw only decides whether the element is invalidated; the page is
// marked modified in both cases, even when OK was pressed with nothing edited.
void CFormFieldDlg::FinishChange(bool redraw)
{
    if (!m_pView)
        return;
    if (redraw)
        m_pView->InvalidateElement(m_pElement, false, true, false);
    m_pView->SetModified(true);
}

// The cast gives null for a null element and for one of another class. The dialogs then open with
// their defaults, and OK closes them without writing anything.
CInputFieldDlg::CInputFieldDlg(CElement* element, CInputView* view)
    : CFormFieldDlg(element, view), m_pInput(dynamic_cast<CInputElement*>(element))
{
}

void CInputFieldDlg::ExchangeNameValueTitle(CDataExchange& dx)
{
    dx.Text(IDC_FF_NAME, m_strName);
    dx.Text(IDC_FF_VALUE, m_strValue);
    dx.Text(IDC_FF_TITLE, m_strTitle);
}

// --- Edit box --------------------------------------------------------------------

CEditBoxPropertiesDlg::CEditBoxPropertiesDlg(CElement* element, CInputView* view, int)
    : CInputFieldDlg(element, view)
{
    m_strCaption = "Edit box properties";
    const int width = m_pDocument ? m_pDocument->GetAverageCharWidth() : CRazoruDoc::kDefaultAverageCharWidth;
    // Starting values for a field without SIZE or MAXLENGTH; OnInitDialog passes them to NumberOf
    // as fallbacks. With an average width of 8 they would be 8 and 160.
    m_nDisplayChars = width;
    m_nMaxLength = 20 * width;
}

void CEditBoxPropertiesDlg::OnInitDialog()
{
    if (m_pInput) {
        CInputElement& input = *m_pInput;
        m_nDisplayChars = NumberOf(input.m_strSize, m_nDisplayChars);
        m_nMaxLength = NumberOf(input.m_strMaxLength, m_nMaxLength);
        m_strName = UserTextOfValue(input.GetName());
        m_strValue = UserTextOfValue(input.m_strValue.str());
        m_strTitle = UserTextOfValue(input.m_strTitle.str());
        const int type = input.GetTypeIndex();
        m_nStyle = type == CInputElement::TYPE_PASSWORD ? STYLE_PASSWORD
                   : type == CInputElement::TYPE_HIDDEN ? STYLE_HIDDEN
                                                        : STYLE_NORMAL;
    }
    // Taken after the type has been mapped to a style, so OnOK can tell a choice by the user from
    // the mapping. A FILE field shows as STYLE_NORMAL here, and as long as the two members agree
    // its TYPE is left alone.
    m_nStyleShown = m_nStyle;
    EnableFormButton();
    UpdateData(false);
}

void CEditBoxPropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeNameValueTitle(dx);
    DDX_CheckedInt(dx, IDC_EB_DISPLAY, m_nDisplayChars, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_EB_MAXLENGTH, m_nMaxLength, IDS_ENTER_INTEGER);
    dx.Radio(IDC_EB_NORMAL, m_nStyle);
}

int CEditBoxPropertiesDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_EB_DISPLAY_ARROWS:
    case IDC_EB_MAXLENGTH_ARROWS:
        OnArrow(id);
        return 0;
    default:
        return CFormFieldDlg::OnCommand(id);
    }
}

void CEditBoxPropertiesDlg::OnArrow(int arrowsId)
{
    // The arrows leave their signed step as the text of their own control. It is erased before
    // UpdateData can fail and end the method, so the same step is not applied again on a later
    // call. Missing text counts as a step of 0.
    const int step = std::atoi(m_controls.text[arrowsId].c_str());
    m_controls.text.erase(arrowsId);
    if (!UpdateData(true))
        return;
    int& value = arrowsId == IDC_EB_DISPLAY_ARROWS ? m_nDisplayChars : m_nMaxLength;
    // The arrows stop at their top; a number typed above it stays until
    // it is lowered.
    if (step > 0 && value + step > kArrowTop)
        return;
    // The lower end is clamped while the upper end is refused: 3 with a step of -5 becomes 0, but
    // a step that would pass kArrowTop changes nothing.
    value = std::max(value + step, 0);
    UpdateData(false);
    m_controls.focus = arrowsId == IDC_EB_DISPLAY_ARROWS ? IDC_EB_DISPLAY : IDC_EB_MAXLENGTH;
}

int CEditBoxPropertiesDlg::OnOK()
{
    if (!UpdateData(true) || RefuseEmptyName(m_strName, IDC_FF_NAME))
        return 0;
    if (!m_pInput)
        return IDOK;
    CInputElement& input = *m_pInput;
    RecordStep();
    std::vector<ParsedAttribute> rows;
    bool redraw = AddNumberRow(rows, ATTR_SIZE, "SIZE", input.m_strSize, m_nDisplayChars);
    // With |= the call is made whatever redraw holds already. A short-circuiting || would drop the
    // MAXLENGTH row whenever SIZE had changed.
    redraw |= AddNumberRow(rows, ATTR_MAXLENGTH, "MAXLENGTH", input.m_strMaxLength, m_nMaxLength);
    AddTextRow(rows, ATTR_TITLE, "TITLE", input.m_strTitle.str(), m_strTitle);
    AddTextRow(rows, ATTR_NAME, "NAME", input.GetName(), m_strName);
    // Both sides are compared as the user sees them, without quoting, so a mere difference in
    // quoting neither rewrites VALUE nor causes a redraw.
    if (m_strValue != UserTextOfValue(input.m_strValue.str())) {
        AddTextRow(rows, ATTR_VALUE, "VALUE", input.m_strValue.str(), m_strValue);
        redraw = true;
    }
    // TYPE only when the user chose another style: a FILE field, or one
    // of a type the list lacks, keeps its own.
    if (m_nStyle != m_nStyleShown && m_nStyle >= STYLE_NORMAL && m_nStyle <= STYLE_HIDDEN) {
        // Indexed by m_nStyle, so the order has to follow the STYLE_ constants; the range test
        // above keeps the index inside the table.
        static const char* const kTypes[] = {"TEXT", "PASSWORD", "HIDDEN"};
        rows.push_back({ATTR_TYPE, "TYPE", QuotedText(kTypes[m_nStyle])});
        redraw = true;
    }
    input.SetAttributes(rows);
    FinishChange(redraw);
    return IDOK;
}

// --- Box -------------------------------------------------------------------------

CBoxPropertiesDlg::CBoxPropertiesDlg(CElement* element, CInputView* view, int type)
    : CInputFieldDlg(element, view), m_nType(type)
{
    // An existing element's own type replaces the argument, which is why RunFormFieldDlg can pass
    // 0. Without an element, m_nType may be either an input type or an insert command id, and the
    // caption tests below accept both.
    if (m_pInput)
        m_nType = m_pInput->GetTypeIndex();
    if (m_nType == CInputElement::TYPE_CHECKBOX || m_nType == ID_INSERT_CHECK_BOX)
        m_strCaption = LoadStringOr(IDS_CHECKBOX_PROPERTIES, "Checkbox properties");
    else if (m_nType == CInputElement::TYPE_RADIO || m_nType == ID_INSERT_RADIO_BUTTON)
        m_strCaption = LoadStringOr(IDS_RADIO_PROPERTIES, "Radio properties");
    else
        m_strCaption = "Box Properties";
}

void CBoxPropertiesDlg::OnInitDialog()
{
    if (m_pInput) {
        m_strName = UserTextOfValue(m_pInput->GetName());
        m_strTitle = UserTextOfValue(m_pInput->m_strTitle.str());
        m_strValue = UserTextOfValue(m_pInput->m_strValue.str());
        m_bChecked = m_pInput->m_nChecked ? 1 : 0;
    }
    EnableFormButton();
    UpdateData(false);
}

void CBoxPropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeNameValueTitle(dx);
    dx.Check(IDC_BOX_CHECKED, m_bChecked);
}

int CBoxPropertiesDlg::OnCommand(int id)
{
    return id == IDOK ? OnOK() : CFormFieldDlg::OnCommand(id);
}

int CBoxPropertiesDlg::OnOK()
{
    if (!UpdateData(true) || RefuseEmptyName(m_strName, IDC_FF_NAME))
        return 0;
    if (!m_pInput)
        return IDOK;
    CInputElement& input = *m_pInput;
    RecordStep();
    // The checked state is set directly on the element and not through a row, so it too has to
    // come after RecordStep.
    input.m_nChecked = m_bChecked ? 1 : 0;
    // An emptied Value or Title takes its attribute away.
    std::vector<ParsedAttribute> rows;
    AddTextRow(rows, ATTR_VALUE, "VALUE", input.m_strValue.str(), m_strValue);
    AddTextRow(rows, ATTR_NAME, "NAME", input.GetName(), m_strName);
    AddTextRow(rows, ATTR_TITLE, "TITLE", input.m_strTitle.str(), m_strTitle);
    input.SetAttributes(rows);
    FinishChange(true);
    return IDOK;
}

// --- Button ----------------------------------------------------------------------

namespace {

// Ties together the two numbers a kind of button can be known by, its input type and its insert
// command, with the caption, style and default value the dialog uses for it.
struct ButtonKind {
    int type;         // the INPUT type index
    int command;      // the form-field command of the same kind
    unsigned caption; // 0: the caption stays
    const char* fallbackCaption;
    int style;
    const char* value; // an empty value becomes this (null: stays empty)
};

constexpr ButtonKind kButtonKinds[] = {
    {CInputElement::TYPE_SUBMIT, ID_INSERT_SUBMIT_BUTTON, IDS_SUBMIT_PROPERTIES, "Submit properties",
     CButtonPropertiesDlg::STYLE_SUBMIT, "SUBMIT"},
    {CInputElement::TYPE_RESET, ID_INSERT_RESET_BUTTON, IDS_RESET_PROPERTIES, "Reset properties",
     CButtonPropertiesDlg::STYLE_RESET, "RESET"},
    {CInputElement::TYPE_BUTTON, ID_INSERT_PUSH_BUTTON, IDS_BUTTON_PROPERTIES, "Button",
     CButtonPropertiesDlg::STYLE_BUTTON, "BUTTON"},
    {CInputElement::TYPE_IMAGE, 0, 0, nullptr, CButtonPropertiesDlg::STYLE_IMAGE, nullptr},
    {CInputElement::TYPE_FILE, 0, 0, nullptr, CButtonPropertiesDlg::STYLE_FILE, nullptr},
    {CInputElement::TYPE_HIDDEN, 0, 0, nullptr, CButtonPropertiesDlg::STYLE_HIDDEN, nullptr},
};

const ButtonKind* ButtonKindOf(int type)
{
    // The test for a nonzero command matters: the picture, file and hidden rows have 0 there, and
    // without it a type of 0 could match the first of them by its command.
    for (const ButtonKind& kind : kButtonKinds)
        if (kind.type == type || (kind.command && kind.command == type))
            return &kind;
    return nullptr;
}

// The TYPE each style writes.
constexpr const char* kButtonTypes[] = {"BUTTON", "RESET", "SUBMIT", "IMAGE", "FILE", "HIDDEN"};

// The page's folder for links, with its closing "/" (empty: none).
std::string FolderOfElement(const CElement& element)
{
    std::string folder = StripQuotes(element.GetPageFolder());
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

CButtonPropertiesDlg::CButtonPropertiesDlg(CElement* element, CInputView* view, int type)
    : CInputFieldDlg(element, view), m_nType(type)
{
    if (m_pInput)
        m_nType = m_pInput->GetTypeIndex();
    m_strCaption = "Button Properties";
    if (const ButtonKind* kind = ButtonKindOf(m_nType); kind && kind->caption)
        m_strCaption = LoadStringOr(kind->caption, kind->fallbackCaption);
}

void CButtonPropertiesDlg::OnInitDialog()
{
    if (m_pInput) {
        CInputElement& input = *m_pInput;
        m_strName = UserTextOfValue(input.GetName());
        m_strTitle = UserTextOfValue(input.m_strTitle.str());
        m_strValue = UserTextOfValue(input.m_strValue.str());
        const std::string source = StripQuotes(input.GetPictureSource());
        if (!source.empty())
            m_strPicturePath = ResolveLinkPath(source, FolderOfElement(input));
    }
    // Remembered before the default is filled in, so the default counts as a change. A submit
    // button with no value has "" here and "SUBMIT" in m_strValue, and OK therefore writes VALUE
    // even if the user typed nothing.
    m_strValueShown = m_strValue;
    if (const ButtonKind* kind = ButtonKindOf(m_nType)) {
        m_nStyle = kind->style;
        if (m_strValue.empty() && kind->value)
            m_strValue = kind->value;
    }
    m_nStyleShown = m_nStyle;
    // The resolved path is kept for comparison, not the SRC text, because the chooser also works
    // on m_strPicturePath. OnOK writes SRC only when the two paths differ.
    m_strPicturePathShown = m_strPicturePath;
    EnableFormButton();
    UpdateData(false);
}

void CButtonPropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    ExchangeNameValueTitle(dx);
    dx.Radio(IDC_BT_BUTTON, m_nStyle);
}

int CButtonPropertiesDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_BT_BUTTON:
    case IDC_BT_RESET:
    case IDC_BT_SUBMIT:
        OnStyle(id);
        return 0;
    case IDC_BT_PICTURE:
        OnPicture();
        return 0;
    default:
        return CFormFieldDlg::OnCommand(id);
    }
}

void CButtonPropertiesDlg::OnStyle(int id)
{
    if (!UpdateData(true))
        return;
    // The three plain buttons say what they do.
    const int style = id == IDC_BT_BUTTON ? STYLE_BUTTON : id == IDC_BT_RESET ? STYLE_RESET : STYLE_SUBMIT;
    // Acts only when the radio group really stands on the clicked button. The value is then
    // replaced by the type name, including one the user typed: choosing Reset turns "Clear all"
    // into "RESET".
    if (m_nStyle == style) {
        m_strValue = kButtonTypes[style];
        UpdateData(false);
    }
}

void CButtonPropertiesDlg::OnPicture()
{
    // Reads the controls first, because the UpdateData(false) at the end writes all members back
    // and would otherwise undo what was typed before the picture was chosen.
    if (!UpdateData(true))
        return;
    CImagePropertiesDlg chooser(nullptr, m_pView, m_strPicturePath);
    if (chooser.DoModal() != IDOK)
        return;
    m_strPicturePath = chooser.m_strImageText;
    m_strWidth = QuotedNumber(chooser.m_nNewWidth);
    m_strHeight = QuotedNumber(chooser.m_nNewHeight);
    UpdateData(false);
}

// Unlike the other dialogs this one accepts an empty name, and the NAME attribute then goes.
int CButtonPropertiesDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    if (!m_pInput)
        return IDOK;
    CInputElement& input = *m_pInput;
    RecordStep();
    std::vector<ParsedAttribute> rows;
    AddTextRow(rows, ATTR_NAME, "NAME", input.GetName(), m_strName);
    AddTextRow(rows, ATTR_TITLE, "TITLE", input.m_strTitle.str(), m_strTitle);
    if (m_strValue != m_strValueShown)
        AddTextRow(rows, ATTR_VALUE, "VALUE", input.m_strValue.str(), m_strValue);
    // TYPE only when the user chose another style.
    if (m_nStyle != m_nStyleShown && m_nStyle >= STYLE_BUTTON && m_nStyle <= STYLE_HIDDEN)
        rows.push_back({ATTR_TYPE, "TYPE", QuotedText(kButtonTypes[m_nStyle])});
    // A new picture: SRC relative to the page as other pictures are (the
    // element drops its picture and opens the new one), with its size.
    if (!m_strPicturePath.empty() && m_strPicturePath != m_strPicturePathShown)
        rows.push_back(
            {ATTR_SRC, "SRC", QuotedText(InsertedPictureLink(m_strPicturePath, FolderOfElement(input)))});
    // Both sizes stay empty until OnPicture fills them, so a button whose picture was not chosen
    // anew keeps its WIDTH and HEIGHT. Quotes are stripped on both sides, so "100" and "\"100\""
    // count as equal and add no row.
    if (!m_strWidth.empty() && !m_strHeight.empty()) {
        if (StripQuotes(m_strWidth) != StripQuotes(input.m_strWidth.str()))
            rows.push_back({ATTR_WIDTH, "WIDTH", QuotedText(StripQuotes(m_strWidth))});
        if (StripQuotes(m_strHeight) != StripQuotes(input.m_strHeight.str()))
            rows.push_back({ATTR_HEIGHT, "HEIGHT", QuotedText(StripQuotes(m_strHeight))});
    }
    input.SetAttributes(rows);
    FinishChange(true);
    return IDOK;
}

// --- Text area -------------------------------------------------------------------

CTextAreaPropertiesDlg::CTextAreaPropertiesDlg(CElement* element, CInputView* view)
    : CFormFieldDlg(element, view), m_pTextArea(dynamic_cast<CTextAreaElement*>(element))
{
    m_strCaption = "Text Area Properties";
}

void CTextAreaPropertiesDlg::OnInitDialog()
{
    if (m_pTextArea) {
        m_strName = UserTextOfValue(m_pTextArea->GetName());
        // The value is the element's text and not an attribute, so it is taken as it is, without
        // the unquoting the name gets. OnOK likewise stores it with SetText and not through a row.
        m_strValue = m_pTextArea->GetText();
        m_nColumns = NumberOf(m_pTextArea->m_strCols, m_nColumns);
        m_nRows = NumberOf(m_pTextArea->m_strRows, m_nRows);
    }
    EnableFormButton();
    UpdateData(false);
}

void CTextAreaPropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_TA_NAME, m_strName);
    dx.Text(IDC_TA_VALUE, m_strValue);
    DDX_CheckedInt(dx, IDC_TA_COLS, m_nColumns, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_TA_ROWS, m_nRows, IDS_ENTER_INTEGER);
}

int CTextAreaPropertiesDlg::OnCommand(int id)
{
    return id == IDOK ? OnOK() : CFormFieldDlg::OnCommand(id);
}

int CTextAreaPropertiesDlg::OnOK()
{
    if (!UpdateData(true) || RefuseEmptyName(m_strName, IDC_TA_NAME))
        return 0;
    if (!m_pTextArea)
        return IDOK;
    CTextAreaElement& area = *m_pTextArea;
    RecordStep();
    std::vector<ParsedAttribute> rows;
    AddTextRow(rows, ATTR_NAME, "NAME", area.GetName(), m_strName);
    bool redraw = AddNumberRow(rows, ATTR_ROWS, "ROWS", area.m_strRows, m_nRows);
    // As in the edit box, |= makes sure that COLS is looked at even when ROWS has already asked
    // for a redraw.
    redraw |= AddNumberRow(rows, ATTR_COLS, "COLS", area.m_strCols, m_nColumns);
    area.SetAttributes(rows);
    if (m_strValue != area.GetText()) {
        area.SetText(m_strValue);
        redraw = true;
    }
    FinishChange(redraw);
    return IDOK;
}

// --- Opening ---------------------------------------------------------------------

int RunFormFieldDlg(CInputView& view, CElement* element)
{
    // Text areas are tested first because they are not handled as inputs by type. An element that
    // is neither, or null, opens no dialog and gives IDCANCEL, the same answer as a cancelled one.
    if (auto* area = dynamic_cast<CTextAreaElement*>(element)) {
        CTextAreaPropertiesDlg dialog(area, &view);
        return dialog.DoModal();
    }
    auto* input = dynamic_cast<CInputElement*>(element);
    if (!input)
        return IDCANCEL;
    switch (input->GetTypeIndex()) {
    case CInputElement::TYPE_CHECKBOX:
    case CInputElement::TYPE_RADIO: {
        CBoxPropertiesDlg dialog(input, &view, 0);
        return dialog.DoModal();
    }
    case CInputElement::TYPE_SUBMIT:
    case CInputElement::TYPE_RESET:
    case CInputElement::TYPE_IMAGE:
    case CInputElement::TYPE_BUTTON: {
        CButtonPropertiesDlg dialog(input, &view, 0);
        return dialog.DoModal();
    }
    // Takes text, password, hidden and file fields and whatever other type has no case above.
    // Types the edit box cannot show as a style survive OK because TYPE is written only after a
    // change of style.
    default: {
        CEditBoxPropertiesDlg dialog(input, &view, 0);
        return dialog.DoModal();
    }
    }
}
