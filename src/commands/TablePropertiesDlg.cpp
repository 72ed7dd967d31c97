/*
 * Loads a table's attributes into plain dialog fields, lets the user edit them, and writes them
 * back as a single batch of attributes plus a caption child node. The fields are filled once when
 * the dialog opens; after that, commands pull the controls into them, adjust them and push them
 * out again, and OK applies the result. Lengths are split on reading into a magnitude and a unit
 * and joined again on writing, with empty text standing for an attribute that has no value. The
 * same dialog serves new tables: it then edits a template outside the page, and OK hands that
 * template to the document, which builds the real table from it.
 */
#include "commands/TablePropertiesDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "commands/ColorPalette.h"
#include "elements/ElementClass.h"
#include "elements/TableElements.h"
#include "model/ElementFactory.h"
#include "model/InsertPlace.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TextFormat.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "text/LengthValues.h"
#include "util/AsciiText.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/ViewDeletion.h"

namespace {

// These words are also compared as literals when lengths are read, written and enabled, so a
// changed item needs the same change in ReadTable, LengthValue, EnableControls and OnHeightUnit.
const std::vector<std::string> kUnits = {"Percentage", "Pixels", "Auto"};
// The order matters: ReadTable indexes this list with the caption's align index, and front() is
// taken as the top place everywhere else.
const std::vector<std::string> kCaptionPlaces = {"Top (default)", "Bottom"};
// "Center" is offered too: tables lay out centred by it.
const std::vector<std::string> kAlignments = {"Default", "Left", "Right", "Center"};
// Shown on a colour button while its attribute is absent. ColorValue ignores the colour as long as
// the box stays unchecked.
constexpr COLORREF kNoBorderColor = 0x02F5F5F5;
// The upper limit for width and height, applied to the bare number whichever unit is chosen.
constexpr int kMaxSize = 10000;
// Applies to new tables only; OnOK tests it in insert mode, and an existing table may be larger.
constexpr int kMaxNewRowsOrColumns = 25;

// A length as the dialogs hold it: a percentage negative.
int SignedLength(const std::string& text)
{
    int value = 0;
    // "50%" gives -50 and "300" gives 300. Zero has no sign, so "0%" looks the same as an absent
    // length and ReadTable shows both as Auto.
    if (ParseLength(StripQuotes(text), value) == LENGTH_PERCENT)
        value = -value;
    return value;
}

// A number attribute as the table lays it out: absent gives the default.
int NumberOr(const std::string& text, int absent)
{
    int value = absent;
    // The kind of length is not looked at here, so a percentage comes back as its bare magnitude.
    if (!text.empty())
        ParseLength(StripQuotes(text), value);
    return value;
}

// WIDTH or HEIGHT from a magnitude and its unit.
std::string LengthValue(int magnitude, const std::string& unit)
{
    // Auto wins over whatever number is still in the box: 300 with Auto gives empty text, and so
    // does 0 with either of the other units.
    if (unit == "Auto" || magnitude == 0)
        return {};
    return unit == "Percentage" ? QuotedPercent(std::abs(magnitude)) : QuotedNumber(magnitude);
}

// Empty text stands for an unchecked box, which mirrors readColor in ReadTable, where empty text
// unchecks it.
std::string ColorValue(bool checked, COLORREF color)
{
    return checked ? FormatHtmlColor(color) : std::string();
}

CTreeNode* CaptionOf(CTableElement& table)
{
    // Only direct children are searched, so the caption of a table nested in a cell is not
    // mistaken for this one. A table without a node has no caption.
    CTreeNode* node = table.GetTreeNode();
    for (CTreeNode* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        if (child->GetTagCode() == TAG_CAPTION)
            return child;
    return nullptr;
}

// The item of items that text names, ignoring case; empty when none does.
std::string MatchItem(const std::vector<std::string>& items, const std::string& text)
{
    // The list's own spelling is returned, so "CENTER" becomes "Center" and selects the right
    // item.
    for (const std::string& item : items)
        if (ascii::EqualsNoCase(item, text))
            return item;
    return {};
}

} // namespace

CTablePropertiesDlg::CTablePropertiesDlg(CElement* element, CInputView* view, bool insertMode)
    : m_bInsertMode(insertMode), m_pDocument(view ? view->GetDocument() : nullptr), m_pView(view),
      m_background(IDC_TBP_PICTURE_CHOICE)
{
    static constexpr int kTableTags[] = {TAG_TABLE};
    // The element may be the table itself, as in insert mode. With no enclosing table m_pTable
    // stays null, and both OnInitDialog and ApplyChanges then skip their table work.
    CElement* table = element ? element->FindEnclosing(kTableTags, true) : nullptr;
    m_pTable = dynamic_cast<CTableElement*>(table);
}

void CTablePropertiesDlg::OnInitDialog()
{
    // Set before reading, because ReadTable changes the place only when the table has a caption.
    // The controls are enabled and filled last, from the fields as they then stand.
    m_strCaptionPlace = kCaptionPlaces.front();
    if (m_pTable)
        ReadTable();
    EnableControls();
    UpdateData(false);
}

void CTablePropertiesDlg::ReadTable()
{
    CTableElement& table = *m_pTable;
    m_strAlignRead = StripQuotes(table.GetAlignText());
    m_strAlign = m_strAlignRead.empty() ? "Default" : MatchItem(kAlignments, m_strAlignRead);
    // A value the list lacks is shown as it stands and written back so.
    if (m_strAlign.empty())
        m_strAlign = m_strAlignRead;
    // Lets ApplyChanges tell an untouched list from a new choice, so an ALIGN the user never
    // changed keeps its original text.
    m_strAlignShown = m_strAlign;

    // "75%" comes back as -75 and is shown as 75 with Percentage; 0 is shown with Auto, which also
    // disables the number box.
    const int width = SignedLength(table.m_strWidth.str());
    m_nWidth = std::abs(width);
    m_strWidthUnit = width < 0 ? "Percentage" : width > 0 ? "Pixels" : "Auto";
    const int height = SignedLength(table.m_strHeight.str());
    m_nHeight = std::abs(height);
    m_strHeightUnit = height < 0 ? "Percentage" : height > 0 ? "Pixels" : "Auto";

    // A new table starts as two by two. For an existing one the counts are for show:
    // EnableControls disables both boxes and ApplyChanges writes neither.
    if (m_bInsertMode) {
        m_nRows = 2;
        m_nColumns = 2;
    } else {
        m_nRows = static_cast<int>(table.m_rows.size());
        m_nColumns = table.m_nColumnCount;
    }
    const TableDefaults& defaults = CTableElement::Defaults();
    // Absent attributes show the layout's defaults, and ApplyChanges then writes them out as
    // explicit values.
    m_nPadding = std::max(NumberOr(table.m_strCellPadding.str(), defaults.cellPadding), 0);
    m_nSpacing = NumberOr(table.m_strCellSpacing.str(), defaults.cellSpacing);
    // An absent BORDER has a marker of its own and shows 0, whereas empty text falls through to
    // NumberOr and shows the default width.
    if (table.m_strBorder == CTableElement::kAbsentBorder)
        m_nBorder = 0;
    else
        m_nBorder = std::abs(NumberOr(table.m_strBorder.str(), defaults.borderWidth));

    m_background.Read(table.m_strBgColor.str(), table.GetPictureSource());

    if (CTreeNode* captionNode = CaptionOf(table)) {
        auto* caption = dynamic_cast<CCaptionElement*>(captionNode->GetElement());
        // A negative index counts as the top. The list is indexed without a check, so the index
        // must stay below its two items.
        const int place = caption ? std::max(caption->GetAlignIndex(), 0) : 0;
        m_strCaptionPlace = kCaptionPlaces[place];
        m_bCaptionWasAtTop = place == 0 ? 1 : 0;
        // Only the first text run is shown, and ApplyCaption likewise changes only that run.
        if (CElement* run = CTableElement::FindFirstTextRun(captionNode->GetElement()))
            m_strCaption = run->GetText();
    }

    // Whether the attribute has text decides the check box, and the colour is parsed only when it
    // does.
    const auto readColor = [](const LeanString& text, COLORREF& color, int& checked) {
        checked = text.empty() ? 0 : 1;
        color = checked ? ParseHtmlColor(text.str()) : kNoBorderColor;
    };
    readColor(table.m_strBorderColor, m_crBorder, m_bBorderColor);
    readColor(table.m_strBorderColorLight, m_crLight, m_bLightColor);
    readColor(table.m_strBorderColorDark, m_crDark, m_bDarkColor);
}

void CTablePropertiesDlg::EnableControls()
{
    // Everything here is decided from the fields, not the controls, so callers bring the fields up
    // to date first.
    for (int id : {IDC_TBP_ROWS, IDC_TBP_COLUMNS})
        EnableControl(id, m_bInsertMode);
    EnableControl(IDC_TBL_WIDTH, m_strWidthUnit != "Auto");
    EnableControl(IDC_TBL_HEIGHT, m_strHeightUnit != "Auto");
    EnableControl(IDC_TBP_BORDER_COLOR, m_bBorderColor != 0);
    EnableControl(IDC_TBP_LIGHT_COLOR, m_bLightColor != 0);
    EnableControl(IDC_TBP_DARK_COLOR, m_bDarkColor != 0);
    m_background.EnableControls(*this);
}

void CTablePropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    // No range is checked here for rows and columns; ClampNumbers and OnOK deal with them.
    DDX_CheckedInt(dx, IDC_TBP_ROWS, m_nRows, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_TBP_COLUMNS, m_nColumns, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_TBP_PADDING, m_nPadding, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_TBP_SPACING, m_nSpacing, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_TBP_BORDER, m_nBorder, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_TBL_WIDTH, m_nWidth, IDS_ENTER_INTEGER_RANGE);
    // The range check tests the field, so it has to follow the exchange that fills it.
    DDV_CheckedIntRange(dx, m_nWidth, 0, kMaxSize, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_TBL_HEIGHT, m_nHeight, IDS_ENTER_INTEGER_RANGE);
    DDV_CheckedIntRange(dx, m_nHeight, 0, kMaxSize, IDS_ENTER_INTEGER_RANGE);
    dx.Items(IDC_TBP_WIDTH_UNIT, kUnits);
    dx.Text(IDC_TBP_WIDTH_UNIT, m_strWidthUnit);
    dx.Items(IDC_TBP_HEIGHT_UNIT, kUnits);
    dx.Text(IDC_TBP_HEIGHT_UNIT, m_strHeightUnit);
    dx.Items(IDC_TBP_CAPTION_PLACE, kCaptionPlaces);
    dx.Text(IDC_TBP_CAPTION_PLACE, m_strCaptionPlace);
    dx.Text(IDC_TBP_CAPTION, m_strCaption);
    // An alignment outside the list gets an item of its own, so "justify" would appear as a fifth
    // choice. The test uses the value shown at the start, which keeps that item on offer after
    // another one is picked.
    std::vector<std::string> alignments = kAlignments;
    if (!m_strAlignShown.empty() && MatchItem(kAlignments, m_strAlignShown).empty())
        alignments.push_back(m_strAlignShown);
    dx.Items(IDC_TBP_ALIGN, alignments);
    dx.Text(IDC_TBP_ALIGN, m_strAlign);
    m_background.Exchange(dx);
    dx.Check(IDC_TBP_SET_BORDER_COLOR, m_bBorderColor);
    DDX_ColorButton(dx, IDC_TBP_BORDER_COLOR, m_crBorder);
    dx.Check(IDC_TBP_SET_LIGHT_COLOR, m_bLightColor);
    DDX_ColorButton(dx, IDC_TBP_LIGHT_COLOR, m_crLight);
    dx.Check(IDC_TBP_SET_DARK_COLOR, m_bDarkColor);
    DDX_ColorButton(dx, IDC_TBP_DARK_COLOR, m_crDark);
}

void CTablePropertiesDlg::ClampNumbers()
{
    // Only lower bounds are set here; the upper ones belong to the range checks in DoDataExchange
    // and OnOK.
    m_nRows = std::max(m_nRows, 1);
    m_nColumns = std::max(m_nColumns, 1);
    for (int* value : {&m_nPadding, &m_nSpacing, &m_nBorder, &m_nWidth, &m_nHeight})
        *value = std::max(*value, 0);
}

void CTablePropertiesDlg::OnHeightUnit()
{
    // Gives the new unit a usable number: 0 becomes 200 pixels, and 250 becomes 100 percent, while
    // 80 stays 80 in either unit. A height left at 0 would be written as no height at all.
    if (m_strHeightUnit == "Pixels" && m_nHeight == 0)
        m_nHeight = 200;
    else if (m_strHeightUnit == "Percentage" && (m_nHeight < 1 || m_nHeight > 100))
        m_nHeight = 100;
}

int CTablePropertiesDlg::OnCommand(int id)
{
    // The background controls get the first look at every command, and what they handle goes no
    // further.
    if (m_background.OnCommand(*this, id))
        return 0;
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_TBP_WIDTH_UNIT:
    case IDC_TBP_HEIGHT_UNIT:
    case IDC_TBP_SET_BORDER_COLOR:
    case IDC_TBP_SET_LIGHT_COLOR:
    case IDC_TBP_SET_DARK_COLOR:
        if (!UpdateData(true))
            return 0;
        // Runs between the two exchanges: it needs the unit just chosen, and its new number has to
        // reach the box.
        if (id == IDC_TBP_HEIGHT_UNIT)
            OnHeightUnit();
        EnableControls();
        UpdateData(false);
        return 0;
    case IDC_TBP_ROWS:
    case IDC_TBP_COLUMNS:
    case IDC_TBP_PADDING:
    case IDC_TBP_SPACING:
    case IDC_TBP_BORDER:
    case IDC_TBL_WIDTH:
    case IDC_TBL_HEIGHT:
        // A number's arrows: the value stays at or above its least.
        if (UpdateData(true)) {
            ClampNumbers();
            UpdateData(false);
        }
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

int CTablePropertiesDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    if (m_bInsertMode) {
        // When both counts are out of range the focus goes to the columns. Returning 0 keeps the
        // dialog open for another try.
        const bool columnsBad = m_nColumns < 1 || m_nColumns > kMaxNewRowsOrColumns;
        if (columnsBad || m_nRows < 1 || m_nRows > kMaxNewRowsOrColumns) {
            char text[160];
            std::snprintf(text, sizeof text, "Please enter a number between %d and %d.", 1,
                          kMaxNewRowsOrColumns);
            GetPromptService().MessageBox(text, PromptButtons::OK);
            m_controls.focus = columnsBad ? IDC_TBP_COLUMNS : IDC_TBP_ROWS;
            return 0;
        }
        // Without a page tree or a view there is nowhere to insert, so the dialog closes before
        // anything is changed.
        CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
        if (!tree || !m_pView)
            return IDOK;
        // Recorded before the selection is deleted, so that one undo step covers both the deletion
        // and the new table.
        tree->RecordUndo(m_pView, UNDO_ACTION_PAGE, nullptr, 1);
        // The new table takes the place of what is selected.
        if (CElement* current = m_pView->GetCurrentElement(); current && current->IsSelected())
            m_pView->Deletion().DeleteSelection(false);
        // The template must carry the chosen attributes before InsertTable receives it. The
        // caption goes along as arguments instead, because ApplyChanges leaves it alone in insert
        // mode.
        ApplyChanges();
        const bool top = m_strCaptionPlace == kCaptionPlaces.front();
        m_pDocument->InsertTable(m_pView, m_nColumns, m_nRows, m_strCaption, !top, m_pTable);
    } else {
        ApplyChanges();
    }
    if (m_pView) {
        m_pView->m_pass.m_needsLayout = true;
        m_pView->SetModified(true);
    }
    return IDOK;
}

void CTablePropertiesDlg::ApplyChanges()
{
    if (!m_pTable)
        return;
    std::vector<ParsedAttribute> rows;
    std::string align;
    // Three outcomes: an untouched alignment goes back verbatim, "Default" gives empty text, and
    // any other choice is quoted.
    if (m_strAlign == m_strAlignShown && !m_strAlignRead.empty())
        align = m_pTable->GetAlignText(); // unchanged: kept as it stands
    else if (m_strAlign != "Default")
        align = QuotedText(m_strAlign);
    rows.push_back({ATTR_ALIGN, "ALIGN", align});
    rows.push_back({ATTR_BORDER, "BORDER", QuotedNumber(m_nBorder)});
    m_background.AppendRecords(rows);
    rows.push_back({ATTR_BORDERCOLOR, "BORDERCOLOR", ColorValue(m_bBorderColor, m_crBorder)});
    rows.push_back({ATTR_BORDERCOLORLIGHT, "BORDERCOLORLIGHT", ColorValue(m_bLightColor, m_crLight)});
    rows.push_back({ATTR_BORDERCOLORDARK, "BORDERCOLORDARK", ColorValue(m_bDarkColor, m_crDark)});
    rows.push_back({ATTR_CELLPADDING, "CELLPADDING", QuotedNumber(m_nPadding)});
    rows.push_back({ATTR_CELLSPACING, "CELLSPACING", QuotedNumber(m_nSpacing)});
    rows.push_back({ATTR_WIDTH, "WIDTH", LengthValue(m_nWidth, m_strWidthUnit)});
    rows.push_back({ATTR_HEIGHT, "HEIGHT", LengthValue(m_nHeight, m_strHeightUnit)});
    m_pTable->NoteChange();
    m_pTable->SetAttributes(rows);
    // A template is not on the page, so it has no caption node to update and no area to redraw.
    if (!m_bInsertMode) {
        ApplyCaption();
        if (m_pView)
            m_pView->InvalidateElement(m_pTable, false, false, false);
    }
}

void CTablePropertiesDlg::ApplyCaption()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    CTreeNode* tableNode = m_pTable->GetTreeNode();
    if (!tree || !tableNode)
        return;
    const bool top = m_strCaptionPlace == kCaptionPlaces.front();
    // Rows may sit deeper than the table's own children, so the places below are worked out from
    // the first row's parent rather than from the table node.
    CTreeNode* firstRow = CPageTree::FindDescendantWithTags(tableNode, TAG_TR);
    CTreeNode* captionNode = CaptionOf(*m_pTable);
    // Clearing the text deletes the whole caption, and m_pCaption is reset so that it does not
    // point at the deleted element.
    if (captionNode && m_strCaption.empty()) {
        tree->DeleteNode(captionNode, m_pView);
        m_pTable->m_pCaption = nullptr;
        return;
    }
    if (m_strCaption.empty())
        return;
    CElement* caption = captionNode ? captionNode->GetElement() : nullptr;
    if (caption) {
        // An existing run is touched only if its text differs. A caption without a run gets a new
        // one in the document's current character format.
        CElement* run = CTableElement::FindFirstTextRun(caption);
        if (run && run->GetText() != m_strCaption)
            run->SetText(m_strCaption);
        else if (!run && m_pView) {
            TextFormat format;
            m_pDocument->GetCharFormat(format);
            m_pDocument->AppendChild(caption, m_pView->MakeTextRun(m_strCaption, format, false));
        }
        // The node moves only if the place differs from the one read at the start. The last-child
        // tests below keep it from being moved beside itself.
        if (top != (m_bCaptionWasAtTop != 0)) {
            // With no row to stand before, the caption goes last for either place.
            if (!firstRow) {
                if (tableNode->GetLastChild() != captionNode)
                    tree->MoveNodeBeside(captionNode, tableNode->GetLastChild(), PLACE_AFTER);
            } else if (top) {
                tree->MoveNodeBeside(captionNode, firstRow, PLACE_BEFORE);
            } else if (firstRow->GetParent()->GetLastChild() != captionNode) {
                tree->MoveNodeBeside(captionNode, firstRow->GetParent()->GetLastChild(), PLACE_AFTER);
            }
        }
    } else {
        // The raw pointer is taken first because made gives up the element when it is moved into
        // the tree.
        std::unique_ptr<CElement> made = CreateElementOfTag(m_pDocument, TAG_CAPTION);
        caption = made.get();
        // Top with a row puts the caption before that row; bottom, or a table without rows,
        // appends it to the table.
        const bool linked =
            caption && (top && firstRow ? m_pDocument->InsertBefore(firstRow->GetElement(), std::move(made))
                                        : m_pDocument->AppendChild(m_pTable, std::move(made)));
        if (!linked || !m_pView)
            return;
        TextFormat format;
        m_pDocument->GetCharFormat(format);
        m_pDocument->AppendChild(caption, m_pView->MakeTextRun(m_strCaption, format, false));
    }
    // Both branches arrive here with a caption. Its ALIGN is written even when only the text
    // changed, so the attribute agrees with the chosen place.
    m_pTable->m_pCaption = dynamic_cast<CCaptionElement*>(caption);
    const ParsedAttribute align{ATTR_ALIGN, "ALIGN", top ? "TOP" : "BOTTOM"};
    caption->NoteChange();
    caption->SetAttributes({&align, 1});
}

int RunTablePropertiesDlg(CInputView& view, CElement* element)
{
    CTablePropertiesDlg dialog(element, &view, false);
    return dialog.DoModal();
}

int RunInsertTableDlg(CInputView& view)
{
    CRazoruDoc* document = view.GetDocument();
    if (!document)
        return IDCANCEL;
    // The template: 100 percent wide with a border of one, outside the page.
    std::unique_ptr<CElement> model = CreateElementOfTag(document, TAG_TABLE);
    // The dialog holds only a raw pointer to the template; model owns it and, being declared
    // earlier, outlives the dialog.
    auto* table = dynamic_cast<CTableElement*>(model.get());
    if (!table)
        return IDCANCEL;
    const ParsedAttribute rows[] = {{ATTR_BORDER, "BORDER", QuotedNumber(1)},
                                    {ATTR_WIDTH, "WIDTH", QuotedPercent(100)}};
    // Set before the dialog opens, because ReadTable takes its starting values from here: 100 with
    // Percentage, and a border of 1.
    table->SetAttributes(rows);
    CTablePropertiesDlg dialog(table, &view, true);
    return dialog.DoModal();
}
