// LABEL, LEGEND and FIELDSET layout: they break no lines; a FIELDSET takes
// the bounds of its content as its box.
#include "elements/ComponentElements.h"
#include "elements/FormElements.h"
#include "model/LayoutContext.h"

namespace {

// LABEL and LEGEND: the content's layout; an empty one that carries no
// attribute of its own is dropped by the walk.
CSize LayOutInlineGroup(CContainerElement& element, CLayoutContext* view, int tagCode, int phase,
                        CDeviceContext* dc, int depth, int* removeRequest)
{
    if (view && phase == LAYOUT_OPEN)
        element.SetStartLine(view->m_lineTable.m_currentLine);
    element.CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
    const bool bare =
        element.GetClass().empty() && element.GetStyle().empty() && element.GetKeptAttributes().empty();
    if (removeRequest && phase == LAYOUT_CLOSE && bare)
        *removeRequest = 1;
    return {};
}

} // namespace

CSize CLabelElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                            int* removeRequest)
{
    return LayOutInlineGroup(*this, view, tagCode, phase, dc, depth, removeRequest);
}

CSize CLegendElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                             int* removeRequest)
{
    return LayOutInlineGroup(*this, view, tagCode, phase, dc, depth, removeRequest);
}

CSize CFieldSetElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                               int* removeRequest)
{
    if (view && phase == LAYOUT_OPEN)
        SetStartLine(view->m_lineTable.m_currentLine);
    if (view && phase == LAYOUT_CLOSE) {
        SetLineRect(view, 0, SubtreeBounds(view, *this), false);
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
    return {};
}
