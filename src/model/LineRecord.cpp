// A line's object-alignment slot, and the resize handles and the selection
// frame of a float's box.
#include "model/LineRecord.h"

#include <array>
#include <cstdlib>

#include "model/Element.h"
#include "model/TextFormat.h"
#include "util/CommandIds.h"
#include "util/DeviceContext.h"

namespace {

// The comparison with this is strict, so a point up to 4 pixels from a handle on both axes is a
// hit and 5 is a miss.
constexpr int kHandleReach = 5;

// The eight handle points of a box, in hit-test order.
std::array<CPoint, 8> HandlePoints(const CRect& r)
{
    // Halving the width and adding it to the left edge avoids summing two large coordinates; a box
    // from 10 to 21 gets its middle at 15.
    const int mx = r.left + (r.right - r.left) / 2;
    const int my = r.top + (r.bottom - r.top) / 2;
    return {CPoint(r.left, r.top),     CPoint(mx, r.top),         CPoint(r.right, r.top),
            CPoint(r.right, my),       CPoint(r.right, r.bottom), CPoint(mx, r.bottom),
            CPoint(r.left, r.bottom),  CPoint(r.left, my)};
}

} // namespace

// Returns a reference, so a caller can write the slot as well as read it; any code other than
// right or centre selects the left slot.
int& LineRecord::ObjectAlignFor(int alignment)
{
    if (alignment == ALIGN_RIGHT)
        return objectAlignRight;
    if (alignment == ALIGN_CENTER)
        return objectAlignCenter;
    return objectAlignLeft;
}

bool FloatRecord::IsOverHandle(CElement*, int x, int y) const
{
    for (const CPoint& p : HandlePoints(box))
        if (std::abs(p.x - x) < kHandleReach && std::abs(p.y - y) < kHandleReach)
            return true;
    return false;
}

int FloatRecord::HandleToolCode(CElement* element, int x, int y) const
{
    return IsOverHandle(element, x, y) ? static_cast<int>(ID_TOOL_RESIZE) : -1;
}

int FloatRecord::HandleHitCode(CElement* element, int x, int y) const
{
    return IsOverHandle(element, x, y) ? 13 : -1;
}

void FloatRecord::DrawSelectionFrame(CLayoutContext*, CDeviceContext& dc)
{
    // One zero dimension is enough to skip the frame, and a record without an element draws
    // nothing.
    if (element && box.Width() != 0 && box.Height() != 0)
        element->DrawSelectionFrame(dc, box);
}
