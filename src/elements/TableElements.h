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

class CTableRowElement;
class CTableCellElement;
class CCaptionElement;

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
};

class CTableHeadElement : public CElementClass<CTableHeadElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
};

class CTableBodyElement : public CElementClass<CTableBodyElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
};

class CTableFootElement : public CElementClass<CTableFootElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
};
