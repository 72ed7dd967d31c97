/*
 * Loads one table cell's attributes into dialog fields, keeps the controls in step while the user
 * edits, and on OK writes the fields back to the page. Opening runs ReadCell, then EnableControls,
 * then UpdateData(false), because each step uses what the one before it set. While the dialog is
 * open, commands pull the control texts into the fields, adjust them and push them out again.
 * ApplyChanges builds one attribute list for all the selected cells, then writes the spans to the
 * dialog's own cell and the colour to its row.
 */
#include "commands/CellPropertiesDlg.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "commands/ColorPalette.h"
#include "elements/ElementClass.h"
#include "elements/TableElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "text/LengthValues.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// These texts are also the values the code compares with, so renaming "Auto" or "Percentage" here
// means changing ReadCell, EnableControls and ApplyChanges too.
const std::vector<std::string> kWidthUnits = {"Percentage", "Pixels", "Auto"};
const std::vector<std::string> kHeightUnits = {"Pixels", "Auto"};
const std::vector<std::string> kHAligns = {"Left", "Right", "Center"};
const std::vector<std::string> kVAligns = {"Top", "Bottom", "Middle"};

bool IsCell(const CElement* element)
{
    return element && (element->GetTagCode() == TAG_TD || element->GetTagCode() == TAG_TH);
}

// Packs number and unit into one int: "50%" gives -50 and "120" gives 120. ReadCell splits it
// again by its sign, and 0 stands for no size.
int SignedLength(const std::string& text)
{
    int value = 0;
    if (ParseLength(StripQuotes(text), value) == LENGTH_PERCENT)
        value = -value;
    return value;
}

// The alignment code of an ALIGN or VALIGN text (any keyword of either),
// else the document's current paragraph alignment.
int AlignCode(CRazoruDoc* document, const std::string& text)
{
    std::string value = text;
    return ParseAlignmentCode(document, value, true);
}

} // namespace

// A null view leaves the document null as well, so the methods below test both before using them.
CCellPropertiesDlg::CCellPropertiesDlg(CElement* element, CInputView* view)
    : m_pElement(element), m_pDocument(view ? view->GetDocument() : nullptr), m_pView(view),
      m_background(IDC_CP_PICTURE_CHOICE)
{
}

void CCellPropertiesDlg::OnInitDialog()
{
    CElement* cell = m_pElement;
    if (!IsCell(cell)) {
        cell = nullptr;
        CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
        // Given something other than a cell, such as a TR, the dialog edits the first TD or TH of
        // the selection. The walk needs both a tree and a view; without them no cell is found.
        for (CElement* e = tree && m_pView ? tree->GetFirstSelected(m_pView, false) : nullptr; e && !cell;
             e = tree->GetNextSelected(m_pView, false))
            if (IsCell(e))
                cell = e;
    }
    // Stays null when no cell was found. ReadCell then shows the defaults, and ApplyChanges writes
    // nothing.
    m_pCell = dynamic_cast<CTableCellElement*>(cell);
    ReadCell();
    EnableControls();
    UpdateData(false);
}

void CCellPropertiesDlg::ReadCell()
{
    // The document's defaults hold unless the cell has its own alignment, which replaces them
    // below.
    std::string valign = m_pDocument ? m_pDocument->GetDefaultCellVAlign() : "CENTER";
    std::string halign = m_pDocument ? m_pDocument->GetDefaultCellAlign() : "LEFT";
    if (CTableCellElement* cell = m_pCell) {
        m_bWrap = cell->m_bNoWrap ? 0 : 1;
        m_pRow = dynamic_cast<CTableRowElement*>(CPageTree::FindAncestorWithTags(cell, TAG_TR));
        if (m_pRow && !m_pRow->m_strBgColor.empty())
            m_crRow = ParseHtmlColor(m_pRow->m_strBgColor.str());
        // The sign picks the unit and the magnitude fills the field: -50 shows 50 with
        // "Percentage", 120 shows 120 with "Pixels", and 0 shows "Auto".
        const int width = SignedLength(cell->m_strWidth.str());
        m_nWidth = std::abs(width);
        m_strWidthUnit = width < 0 ? "Percentage" : width > 0 ? "Pixels" : "Auto";
        const int height = SignedLength(cell->m_strHeight.str());
        // Remembered apart from the unit, so "Percentage" stays in the list after the user
        // switches to another height unit.
        m_bPercentHeight = height < 0;
        m_nHeight = std::abs(height);
        m_strHeightUnit = height < 0 ? "Percentage" : height > 0 ? "Pixels" : "Auto";
        // Without the attribute the span keeps its initial 1.
        if (!cell->m_strColSpan.empty())
            ParseLength(StripQuotes(cell->m_strColSpan.str()), m_nColSpan);
        if (!cell->m_strRowSpan.empty())
            ParseLength(StripQuotes(cell->m_strRowSpan.str()), m_nRowSpan);
        if (!cell->m_strVAlign.empty())
            valign = cell->m_strVAlign.str();
        if (!cell->GetAlignText().empty())
            halign = cell->GetAlignText();
        m_background.Read(cell->m_strBgColor.str(), cell->GetPictureSource());
    } else {
        m_background.Read({}, {});
    }
    // Codes 5 and 6 are Bottom and Top here, and any other code shows as "Middle". Below, 1 and 2
    // are Left and Right, with "Center" for the rest.
    const int vcode = AlignCode(m_pDocument, valign);
    m_strVAlign = vcode == 5 ? "Bottom" : vcode == 6 ? "Top" : "Middle";
    const int hcode = AlignCode(m_pDocument, halign);
    m_strHAlign = hcode == 1 ? "Left" : hcode == 2 ? "Right" : "Center";
    // Copied after the mapping, so that ApplyChanges compares one list item with another and not
    // with the attribute's original spelling.
    m_strVAlignShown = m_strVAlign;
    m_strHAlignShown = m_strHAlign;
    m_bRowColor = m_pRow && !m_pRow->m_strBgColor.empty() ? 1 : 0;
}

void CCellPropertiesDlg::EnableControls()
{
    // The span fields are shown but cannot be edited, so OK writes back the values ReadCell found.
    EnableControl(IDC_CP_COLSPAN, false);
    EnableControl(IDC_CP_ROWSPAN, false);
    EnableControl(IDC_TBL_WIDTH, m_strWidthUnit != "Auto");
    EnableControl(IDC_TBL_HEIGHT, m_strHeightUnit != "Auto");
    EnableControl(IDC_CP_ROW_COLOR, m_bRowColor != 0);
    m_background.EnableControls(*this);
}

void CCellPropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CheckedInt(dx, IDC_CP_COLSPAN, m_nColSpan, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_CP_ROWSPAN, m_nRowSpan, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_TBL_WIDTH, m_nWidth, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_TBL_HEIGHT, m_nHeight, IDS_ENTER_INTEGER_RANGE);
    dx.Items(IDC_CP_WIDTH_UNIT, kWidthUnits);
    dx.Text(IDC_CP_WIDTH_UNIT, m_strWidthUnit);
    // Works on a copy because the shared list is constant and must not keep the extra unit for the
    // next cell.
    std::vector<std::string> heightUnits = kHeightUnits;
    if (m_bPercentHeight)
        heightUnits.push_back("Percentage");
    dx.Items(IDC_CP_HEIGHT_UNIT, heightUnits);
    dx.Text(IDC_CP_HEIGHT_UNIT, m_strHeightUnit);
    dx.Items(IDC_CP_HALIGN, kHAligns);
    dx.Text(IDC_CP_HALIGN, m_strHAlign);
    dx.Items(IDC_CP_VALIGN, kVAligns);
    dx.Text(IDC_CP_VALIGN, m_strVAlign);
    dx.Check(IDC_CP_WRAP, m_bWrap);
    m_background.Exchange(dx);
    dx.Check(IDC_CP_SET_ROW_COLOR, m_bRowColor);
    DDX_ColorButton(dx, IDC_CP_ROW_COLOR, m_crRow);
}

int CCellPropertiesDlg::OnCommand(int id)
{
    // The background controls get each command first. One they handle returns 0, which keeps the
    // dialog open.
    if (m_background.OnCommand(*this, id))
        return 0;
    switch (id) {
    case IDOK:
        // A field that fails its check keeps the dialog open before anything is written to the
        // page.
        if (!UpdateData(true))
            return 0;
        ApplyChanges();
        if (m_pView) {
            // The displayed root, when there is one, takes precedence over the tree's root, and
            // everything below it is invalidated.
            if (CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr)
                if (CTreeNode* root =
                        m_pView->GetDisplayedRoot() ? m_pView->GetDisplayedRoot() : tree->GetRoot())
                    tree->InvalidateSubtree(root, false);
            m_pView->m_pass.m_needsLayout = true;
            m_pView->SetModified(true);
        }
        return IDOK;
    case IDC_CP_SET_ROW_COLOR:
    case IDC_CP_WIDTH_UNIT:
    case IDC_CP_HEIGHT_UNIT:
        // The fields must be read first, since EnableControls decides from the unit and check box
        // values. Writing them back then refreshes the controls.
        if (UpdateData(true)) {
            EnableControls();
            UpdateData(false);
        }
        return 0;
    case IDC_TBL_WIDTH:
    case IDC_TBL_HEIGHT:
        // A number's arrows: never below 0.
        if (UpdateData(true)) {
            m_nWidth = std::max(m_nWidth, 0);
            m_nHeight = std::max(m_nHeight, 0);
            UpdateData(false);
        }
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

// Every selected cell receives the same list, built from the dialog's fields, so differences
// between the cells in these attributes are levelled.
void CCellPropertiesDlg::ApplyChanges()
{
    if (!m_pCell)
        return;
    std::vector<ParsedAttribute> rows;
    m_background.AppendRecords(rows);
    if (!m_bWrap)
        rows.push_back({ATTR_NOWRAP, "NOWRAP", "1"});
    // "Auto" and a size of 0 both leave the text empty, yet the row is still sent, so an earlier
    // width is not silently kept. 50 with "Percentage" goes through QuotedPercent, 120 with
    // "Pixels" through QuotedNumber.
    std::string width;
    if (m_strWidthUnit != "Auto" && m_nWidth != 0)
        width = m_strWidthUnit == "Percentage" ? QuotedPercent(std::abs(m_nWidth)) : QuotedNumber(m_nWidth);
    rows.push_back({ATTR_WIDTH, "WIDTH", width});
    std::string height;
    if (m_strHeightUnit != "Auto" && m_nHeight != 0)
        height =
            m_strHeightUnit == "Percentage" ? QuotedPercent(std::abs(m_nHeight)) : QuotedNumber(m_nHeight);
    rows.push_back({ATTR_HEIGHT, "HEIGHT", height});
    // An alignment the user left alone stays unwritten on a cell without
    // one: a TH without ALIGN keeps its centred text.
    if (m_strVAlign != m_strVAlignShown || !m_pCell->m_strVAlign.empty())
        rows.push_back({ATTR_VALIGN, "VALIGN", QuotedText(m_strVAlign)});
    if (m_strHAlign != m_strHAlignShown || !m_pCell->GetAlignText().empty())
        rows.push_back({ATTR_ALIGN, "ALIGN", QuotedText(m_strHAlign)});

    // The cells are gathered before any is changed, so the selection walk is finished when the
    // attributes are written.
    std::vector<CTableCellElement*> cells;
    if (CPageTree* tree = m_pDocument && m_pView ? m_pDocument->GetPageTree() : nullptr)
        for (CElement* e = tree->GetFirstSelected(m_pView, false); e;
             e = tree->GetNextSelected(m_pView, false))
            if (IsCell(e))
                if (auto* cell = dynamic_cast<CTableCellElement*>(e))
                    cells.push_back(cell);
    // With no selected cell the dialog's own cell takes the changes.
    if (cells.empty())
        cells.push_back(m_pCell);
    for (CTableCellElement* cell : cells) {
        // NoteChange comes before the write here, and likewise for the spans and the row below.
        cell->NoteChange();
        cell->SetAttributes(rows);
        // Set directly because the list has a NOWRAP row only when wrapping is off; this line is
        // what turns wrapping back on.
        cell->m_bNoWrap = !m_bWrap;
    }
    // The spans are the dialog's own cell's: the other cells keep theirs.
    const ParsedAttribute spans[] = {{ATTR_COLSPAN, "COLSPAN", QuotedNumber(m_nColSpan)},
                                     {ATTR_ROWSPAN, "ROWSPAN", QuotedNumber(m_nRowSpan)}};
    m_pCell->NoteChange();
    m_pCell->SetAttributes(spans);

    if (m_pRow) {
        m_pRow->NoteChange();
        if (m_bRowColor) {
            const ParsedAttribute color{ATTR_BGCOLOR, "BGCOLOR", FormatHtmlColor(m_crRow)};
            m_pRow->SetAttributes({&color, 1});
        } else {
            // An empty colour is what ReadCell takes as a row without one, so the check box starts
            // cleared next time.
            m_pRow->m_strBgColor = "";
        }
    }
    if (m_pView)
        m_pView->InvalidateElement(m_pCell, false, false, false);
}

int RunCellPropertiesDlg(CInputView& view, CElement* element)
{
    CCellPropertiesDlg dialog(element, &view);
    return dialog.DoModal();
}
