/*
 * Computes the places of three equal buttons from the pane's rectangle alone, keeping no state
 * between calls.
 */
#include "commands/EmptyFrameButtons.h"

EmptyFrameButtonLayout LayOutEmptyFrameButtons(const CRect& pane)
{
    constexpr int w3 = 3 * EmptyFrameButtonLayout::kWidth;
    constexpr int h3 = 3 * EmptyFrameButtonLayout::kHeight;
    EmptyFrameButtonLayout layout;
    const int w = pane.right - pane.left;
    const int h = pane.bottom - pane.top;
    // Half the space left over in each direction without gaps; negative when the buttons don't
    // fit. The smaller one decides the direction, and a tie gives a row.
    const int hm = (w - w3) / 2;
    const int vm = (h - h3) / 2;
    int gap = 20;
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    layout.stacked = hm < vm;
    if (layout.stacked) {
        // A pane too low for the gaps closes them up.
        if (h < h3 + 2 * gap)
            gap = vm - 1 > 0 ? vm - 1 : 0;
        x = (pane.left + pane.right - EmptyFrameButtonLayout::kWidth) / 2;
        y = (pane.top + pane.bottom - 2 * gap - h3) / 2;
        dy = gap + EmptyFrameButtonLayout::kHeight;
    } else {
        if (w < w3 + 2 * gap)
            gap = hm - 1 > 0 ? hm - 1 : 0;
        // A pane 400 by 100 at the origin has hm 50 and vm 17, hence a row: x starts at 30, y is
        // 39 and dx is 120. At width 320 the gap shrinks to 9 and x to 1.
        x = (pane.left + pane.right - 2 * gap - w3) / 2;
        y = (pane.top + pane.bottom - EmptyFrameButtonLayout::kHeight) / 2;
        dx = gap + EmptyFrameButtonLayout::kWidth;
    }
    layout.gap = gap;
    CRect* order[] = {&layout.help, &layout.selectSource, &layout.createFile};
    for (CRect* r : order) {
        *r = CRect(x, y, x + EmptyFrameButtonLayout::kWidth, y + EmptyFrameButtonLayout::kHeight);
        x += dx;
        y += dy;
    }
    return layout;
}
