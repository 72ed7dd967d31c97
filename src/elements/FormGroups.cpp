// LABEL, LEGEND and FIELDSET: kept so that forms holding them load and save
// faithfully. They break no lines; a FIELDSET takes the bounds of its
// content as its box.
#include "elements/ComponentElements.h"
#include "elements/FormElements.h"
#include "text/Source.h"
#include "view/InputView.h"

namespace {

// The common start and end tag with CLASS, STYLE and the kept attributes;
// the content is not indented one more level in source mode.
int WriteGroupTag(CContainerElement& element, CSource& out, int tagCode, int phase, int depth, int* indent,
                  int* newLine)
{
    const int result = element.CContainerElement::WriteHtml(out, tagCode, phase, depth, indent, newLine);
    if (phase == WRITE_OPEN)
        *newLine = 0;
    return result;
}

// LABEL and LEGEND: the content's layout; an empty one that carries no
// attribute of its own is dropped by the walk.
CSize LayOutInlineGroup(CContainerElement& element, CInputView* view, int tagCode, int phase,
                        CDeviceContext* dc, int depth, int* removeRequest)
{
    if (view && phase == LAYOUT_OPEN)
        element.SetStartLine(view->m_currentLine);
    element.CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
    const bool bare =
        element.GetClass().empty() && element.GetStyle().empty() && element.GetKeptAttributes().empty();
    if (removeRequest && phase == LAYOUT_CLOSE && bare)
        *removeRequest = 1;
    return {};
}

} // namespace

int CLabelElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteGroupTag(*this, out, tagCode, phase, depth, indent, newLine);
}

int CLegendElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteGroupTag(*this, out, tagCode, phase, depth, indent, newLine);
}

int CFieldSetElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteGroupTag(*this, out, tagCode, phase, depth, indent, newLine);
}

CSize CLabelElement::Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                            int* removeRequest)
{
    return LayOutInlineGroup(*this, view, tagCode, phase, dc, depth, removeRequest);
}

CSize CLegendElement::Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                             int* removeRequest)
{
    return LayOutInlineGroup(*this, view, tagCode, phase, dc, depth, removeRequest);
}

CSize CFieldSetElement::Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                               int* removeRequest)
{
    if (view && phase == LAYOUT_OPEN)
        SetStartLine(view->m_currentLine);
    if (view && phase == LAYOUT_CLOSE) {
        SetLineRect(view, 0, SubtreeBounds(view, *this), false);
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
    return {};
}
