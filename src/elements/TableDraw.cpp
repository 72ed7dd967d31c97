// How tables paint: the table's background and raised frame, a row's
// colour behind its cells, and each cell's colour, picture and outline.
#include <utility>

#include "elements/TableElements.h"
#include "model/RazoruDoc.h"
#include "util/Picture.h"
#include "model/DrawPrimitives.h"
#include "model/LayoutContext.h"

namespace {

constexpr int kTableTags[] = {TAG_TABLE};
// The outline of cells whose table gives no border colours.
constexpr COLORREF kCellOutline = RGB(160, 160, 160);

} // namespace

// A table marked skipLayout paints nothing in any phase. For one with a style, the base class gets
// the box of its current first line rectangle before it draws, so the style is painted where
// layout last put the table.
void CTableElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    if (Marks()->skipLayout)
        return;
    if (IsStyleBuilt() && GetElementStyle() && view)
        SetBox(TableBox(view));
    CContainerElement::Draw(view, dc, phase);
    // The frame goes on after the base class has drawn, so nothing painted by that call can cover
    // it.
    if (view && phase == LAYOUT_OPEN)
        view->DrawTableBox(*this, TableBox(view), m_nBorderWidth, &dc);
}

void CTableRowElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    CRazoruDoc* doc = GetDocument();
    // Phases other than open give the document back the alignment that the open phase saved; -1
    // means none was saved. The base call comes first, so it still runs under the row's alignment.
    if (phase != LAYOUT_OPEN) {
        CContainerElement::Draw(view, dc, phase);
        if (doc && m_nSavedAlignment != -1)
            doc->SetAlignment(m_nSavedAlignment);
        return;
    }
    if (doc) {
        m_nSavedAlignment = doc->GetAlignment();
        doc->SetAlignment(m_nAlignCode);
    }
    // The row's colour shows inside a 1-pixel margin of each cell.
    if (view && !m_strBgColor.empty())
        for (CTableCellElement* cell : m_cells) {
            // Filling cell by cell leaves the gaps between cells unpainted. A cell box from x 10
            // to 110 is filled from 11 to 109, the same inset a cell uses for its own BGCOLOR.
            CRect box = cell->GetLineRect(view, 0, false);
            box.DeflateRect(1, 1);
            CLayoutContext::FillRectSafe(dc, box, m_crBgColor);
        }
    CContainerElement::Draw(view, dc, phase);
}

void CTableCellElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    if (phase == LAYOUT_OPEN && view) {
        CTableElement* table = m_pTable;
        // Without a stored table link, the search climbs from the row if there is one, otherwise
        // from the cell itself.
        if (!table)
            table = dynamic_cast<CTableElement*>(
                (m_pRow ? static_cast<CElement*>(m_pRow) : this)->FindEnclosing(kTableTags, false));
        const CRect box = GetLineRect(view, 0, false);
        if (!m_strBgColor.empty()) {
            CRect inner = box;
            inner.DeflateRect(1, 1);
            CLayoutContext::FillRectSafe(dc, inner, m_crBgColor);
        }
        if (!GetPictureSource().empty()) {
            LoadPicture(view);
            // The picture gets the full box, not the inset one, and is drawn over the colour. The
            // test is repeated after loading because a source text alone does not mean there is a
            // picture.
            if (GetPicture())
                view->DrawPicture(dc, GetPicture(), box, CPoint(-10000, -10000), CPoint(-10000, -10000), true);
        }
        // A cell outside any table draws only its background and picture.
        const bool current = table && view->m_caret.m_pClickedTable == table;
        // A table with border 0 still shows cell outlines while it is the clicked one (0 + 1 > 0).
        if (table && table->m_nBorderWidth + (current ? 1 : 0) > 0) {
            const bool given = !table->m_strBorderColor.empty();
            // The texts decide, not the colour values, because 0 is both black and the value of a
            // colour that was not given.
            const COLORREF topLeft = !table->m_strBorderColorDark.empty() ? table->m_crBorderColorDark
                                     : given                              ? table->m_crBorderColor
                                                                          : kCellOutline;
            const COLORREF bottomRight = !table->m_strBorderColorLight.empty() ? table->m_crBorderColorLight
                                         : given                               ? table->m_crBorderColor
                                                                               : kCellOutline;
            CLayoutContext::Draw3dRectSafe(dc, box, topLeft, bottomRight);
        }
    }
    CContainerElement::Draw(view, dc, phase);
}
