// A component lays out its content in place; an empty one takes a small
// box on its line where its name shows.
#include <algorithm>
#include <array>

#include "elements/ComponentElements.h"
#include "model/RazoruDoc.h"
#include "model/LayoutContext.h"

namespace {

constexpr int kBoxWidth = 62; // with a BORDER
constexpr int kBoxHeight = 22;

} // namespace

CSize CBotElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*)
{
    SetLayoutFlags((GetLayoutFlags() & ~LAYOUT_LAID_OUT) | LAYOUT_PROPAGATE);
    if (!view)
        return {};
    CRazoruDoc* doc = GetDocument();
    if (phase == LAYOUT_OPEN) {
        if (doc)
            doc->GetCharFormat(Format());
        SetStartLine(view->m_lineTable.m_currentLine);
        return {};
    }
    // An empty component is never dropped by the walk: it is the user's
    // inserted component and must be written back.
    SetLineRect(view, 0, CRect(10000, 10000, -10000, -10000), false);
    const CRect content = SubtreeBounds(view, *this);
    CRect box = content;
    CSize result;
    if (content.left == content.right && content.top == content.bottom) {
        SetLayoutFlags(GetLayoutFlags() | LAYOUT_LAID_OUT);
        static constexpr std::array<int, 5> kAround{TAG_CENTER, TAG_P, TAG_TH, TAG_TD, 0};
        int matched = 0;
        CElement* around = FindEnclosing(kAround, true, &matched);
        int alignment = ALIGN_LEFT;
        if (matched == TAG_CENTER)
            alignment = ALIGN_CENTER;
        else if (matched == TAG_P && around)
            alignment = around->GetLayoutAlignment();
        SetLayoutAlignment(alignment);
        // The box sits on the current line, which grows to hold it.
        CRect& line = view->m_lineTable.m_lineBox;
        const int width = m_strBorder.empty() ? 1 : kBoxWidth;
        line.bottom = std::max(line.bottom, line.top + kBoxHeight);
        box = CRect(line.right, line.bottom - kBoxHeight, line.right + width, line.bottom);
        line.right += width + 1;
        result = {width, kBoxHeight};
    }
    SetLineRect(view, 0, box, false);
    SetEndLine(view->m_lineTable.m_currentLine);
    return result;
}
