// Tables: TABLE, TR, TD and TH, CAPTION and the row groups THEAD, TBODY
// and TFOOT. Attribute texts are held as read (quotes included). Links to
// other elements (rows, cells, the owning table or row) are working state
// that layout and reading fill; copies start without them.
#pragma once

#include "util/ColorRef.h"
#include "util/LeanString.h"
#include <optional>
#include <string>
#include <vector>

#include "elements/ElementClass.h"
#include "elements/TableGridMath.h"
#include "util/LazyRecord.h"
#include "model/TextFormat.h"

class CTableRowElement;
class CTableCellElement;
class CCaptionElement;
class CLayoutContext;
class CPageTree;

class CRazoruDoc;

// The alignment code of a row's or cell's ALIGN text, or with vertical of
// a VALIGN text, as read (quotes removed): the document's current
// alignment for a value it does not know.
int TableAlignCode(CRazoruDoc* doc, const std::string& text, bool vertical);

// The document's table defaults: what a table without CELLSPACING or
// CELLPADDING, or with BORDER given without a value, lays out with.
struct TableDefaults {
    int borderWidth = 0;
    int cellSpacing = 0;
    int cellPadding = 0;
};

class CTableElement : public CElementClass<CTableElement, CPictureContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    // BORDER stands "N/A" while absent; an empty text is BORDER without a
    // value.
    static constexpr const char* kAbsentBorder = "N/A";

    LeanString m_strBgColor;
    LeanString m_strBorderColorDark;
    LeanString m_strBorderColorLight;
    LeanString m_strBorderColor;
    LeanString m_strBorder = kAbsentBorder;
    LeanString m_strCaption;
    LeanString m_strCellPadding;
    LeanString m_strCellSpacing;
    LeanString m_strWidth;
    LeanString m_strHeight;

    // Parses the attribute texts into the values layout works with (the
    // texts stay as read). percentBase is the height a percentage HEIGHT is
    // taken of (the view's client height less twice its top margin); without
    // one a percentage stays negated, as WIDTH's does.
    void ParseAttributeValues(const TableDefaults& defaults, std::optional<int> percentBase);

    // Working state of layout.
    std::vector<CTableRowElement*> m_rows; // its TR elements in document order
    int m_nColumnCount = 0;
    CCaptionElement* m_pCaption = nullptr;

    // The values ParseAttributeValues gives. A colour without its text is 0.
    static constexpr int kFloatLeft = 1;
    static constexpr int kFloatRight = 2;
    static constexpr int kNoFloat = -1;
    COLORREF m_crBgColor = 0;
    COLORREF m_crBorderColor = 0;
    COLORREF m_crBorderColorDark = 0;
    COLORREF m_crBorderColorLight = 0;
    int m_nFloatAlign = kNoFloat; // kFloatLeft, kFloatRight or kNoFloat
    int m_nWidthValue = 0;        // pixels; negative for a percentage; 0 none
    int m_nHeightValue = 0;       // pixels (negative: a percentage not yet taken of a height); 0 none
    int m_nCellSpacing = 0;
    int m_nCellPadding = 0; // never negative
    int m_nBorderWidth = 0; // never negative
    int m_nCaretColumn = 0;
    int m_nCaretRow = 0;

    // --- Layout (TableLayout.cpp, TableGridLayout.cpp, TableDraw.cpp) ---
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
    void DrawSelectionFrame(CDeviceContext&, const CRect&) override {}

    // The document's table defaults.
    static const TableDefaults& Defaults();
    // Counts the grid afresh from the tree: the row and cell lists, the
    // cells' spans lowered to the grid, the columns covered by spans and
    // the column count.
    void CountGrid(CPageTree& tree);
    // Before a measuring walk: the grid counted, the attribute values
    // parsed, the per-column and per-row arrays cleared.
    void ResetGrid(CLayoutContext* view);
    // The grid as the arithmetic sees it, and the hooks into the tables
    // nested in its cells.
    std::vector<TableGrid::Row> GridRows() const;
    TableGrid::NestedTableHooks NestedHooks(CLayoutContext* view);
    TableGrid::WidthRequest WidthRequestFor() const;
    // Column minimums (returns the minimum total width) and the widths
    // distributed over available (returns their sum).
    int MeasureColumns(CLayoutContext* view);
    int DistributeColumnWidths(CLayoutContext* view, int available, int minimum);
    // The row heights settled; returns the table's box.
    CRect ComputeRowHeights(CLayoutContext* view);
    void ApplyHeight(CLayoutContext* view);
    // Places the rows and cells from top down and shifts each cell's
    // content for its vertical alignment.
    void PlaceCellsVertically(CLayoutContext* view, int top);
    // The first text run at or below element, depth first.
    static CElement* FindFirstTextRun(CElement* element);
    // The table's box (its first line rectangle).
    CRect TableBox(CLayoutContext* view) const { return GetLineRect(view, 0, false); }

    TableGrid::Grid m_grid;
    int m_nRowCursor = 0;
    int m_nRowsLaidOut = 0;
    int m_nColumnCursor = 0;
    int m_nTotalWidth = 0;
    int m_nBottomCaptionHeight = 0;
    CTableCellElement* m_pEnclosingCell = nullptr;
    CRect m_rcFreeLine;
    int m_nSavedIndentation = 0;
    // The view's line (start x, top, pen x, bottom) and layout rectangle
    // at the open phase, and the state the table changes while it is laid
    // out.
    CRect m_rcSavedLine;
    CRect m_rcSavedLayout;
    LazyRecord<TextFormat> m_savedFormat;
    bool m_bSavedBold = false;
    bool m_bSavedStrong = false;
    bool m_bSavedItalic = false;
    int m_nSavedRowCursor = 0;
    int m_nSavedCellSpacing = 0;

private:
    void CloseMeasuring(CLayoutContext* view);
    void ClosePlacing(CLayoutContext* view);
    void AlignCaption(CLayoutContext* view);
    void RegisterFloat(CLayoutContext* view);
};

class CTableRowElement : public CElementClass<CTableRowElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strVAlign;
    LeanString m_strBgColor;

    // Working state: its cells, its table, and per column 1 when covered
    // (by a later column of a cell of this row or by a span from an earlier
    // row), 0 otherwise; it grows with the grid, and a column past its end
    // is not covered (empty on a row just read; copied with the row).
    std::vector<CTableCellElement*> m_cells;
    CTableElement* m_pTable = nullptr;
    std::vector<int> m_columnSlots;

    // --- Layout (TableCellLayout.cpp, TableDraw.cpp) ----------------------
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
    bool IsOccupied(int column) const
    {
        return column >= 0 && static_cast<std::size_t>(column) < m_columnSlots.size() && m_columnSlots[column] != 0;
    }

    // A row without cells gets one implied TD per column.
    void AddMissingCells();

    int m_nRowIndex = 0;
    int m_nAlignCode = 1; // 1 left, 2 right, 3 centre
    int m_nSavedAlignment = -1;
    int m_nColumnCursor = 0;
    COLORREF m_crBgColor = 0;
    // Per column: the width the cell starting there measured.
    std::vector<int> m_measuredWidths;
};

// TD and TH; the tag code tells them apart.
class CTableCellElement : public CElementClass<CTableCellElement, CPictureContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strBgColor;
    LeanString m_strBorderColorDark;
    LeanString m_strBorderColorLight;
    LeanString m_strColSpan;
    LeanString m_strRowSpan;
    LeanString m_strTable;
    LeanString m_strWidth;
    LeanString m_strHeight;
    LeanString m_strVAlign;
    bool m_bNoWrap = false;
    int m_nColSpan = 1;
    int m_nRowSpan = 1;

    // Working state.
    CTableRowElement* m_pRow = nullptr;
    CTableElement* m_pTable = nullptr;

    // --- Layout (TableCellLayout.cpp, TableDraw.cpp) ----------------------
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
    // Adds a table nested in the cell; without a table, empties the list.
    void AddNestedTable(CTableElement* table);
    // Block elements in the cell narrow the content bounds while it
    // measures; what they take counts into its minimum size.
    void NarrowContentBounds(const CRect& rect);
    // While a cell measures, a block inside it (an item, a quotation) that
    // narrows the layout rectangle narrows the cell's content bounds too.
    static void NarrowMeasuringCell(CElement& block, const CLayoutContext& view);
    // The grid's view of the cell.
    TableGrid::Cell GridCell() const;
    // An empty cell gets an implied no-break space, laid out at once.
    void AddCaretPlaceholder(CLayoutContext* view, CDeviceContext* dc);

    int m_nWidthPx = 0;  // > 0 pixels, < 0 a percentage, 0 none
    int m_nHeightPx = 0; // likewise
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    int m_nColumn = 0; // the grid column the cell starts at
    CRect m_rcContent; // the laid-out content, padding excluded
    CRect m_rcContentBounds;
    CRect m_rcInitialBounds;
    COLORREF m_crBgColor = 0;
    std::vector<CTableElement*> m_nestedTables;
    // What the cell saves at its open phase and puts back at its close.
    int m_nSavedAlignment = 0;
    bool m_bSavedBold = false;
    CRect m_rcSavedExtent;
    bool m_bSavedMeasuring1 = false;
    bool m_bSavedMeasuring2 = false;
    int m_nSavedMeasuredWidth = 0;
    int m_nSavedMeasuredHeight = 0;
    bool m_bSavedMeasureMode = false;
    CRect m_rcSavedLayout;
    bool m_bReported = false; // the cell found no row or table

    // Take other's element and attribute fields, spans included, keeping
    // this cell's serial: with other's picture, or keeping this cell's own
    // (none on a new cell).
    void AssignCellFields(const CTableCellElement& other);
    void AssignCellFieldsNoPicture(const CTableCellElement& other);
};

class CCaptionElement : public CElementClass<CCaptionElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    // Where the ALIGN text puts the caption: 0 TOP, 1 BOTTOM (a value and
    // the keyword match when the shorter is a prefix of the other), -1 for
    // any other value or none.
    int GetAlignIndex() const;

    int m_nAlignIndex = 0; // 0 top, 1 bottom, -1 other

    // --- Layout (TableCaptionLayout.cpp) ----------------------------------
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    bool m_bSavedNoWrap = false;
    int m_nSavedAlignment = 0;
    CRect m_rcSavedLayout;
    CRect m_rcSavedLine; // the line a caption under its table gives back
    bool m_bSavedMeasureMode = false;
};

class CTableHeadElement : public CElementClass<CTableHeadElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CTableBodyElement : public CElementClass<CTableBodyElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CTableFootElement : public CElementClass<CTableFootElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};
