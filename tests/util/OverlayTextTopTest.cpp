// Where text drawn on a picture starts: the top, the middle (half the free
// height, truncated towards zero) or the bottom; positions outside 0 to 2
// draw nothing.
#include <gtest/gtest.h>

#include "util/Picture.h"

TEST(OverlayTextTop, VerticalPlacementOnThePicture)
{
    struct Case {
        int horizontal, vertical, height, textHeight;
        std::optional<int> top;
    };
    const Case cases[] = {
        {1, 2, 100, 20, 80}, // bottom
        {1, 1, 100, 20, 40}, // middle
        {1, 0, 100, 20, 0},  // top
        {0, 1, 100, 21, 39}, // 79 / 2 truncated
        {2, 2, 100, 100, 0}, // the text fills the picture
        {1, 1, 10, 15, -2},  // taller than the picture: -5 / 2 towards zero
        {1, 2, 10, 15, -5},
        {1, 3, 100, 20, std::nullopt},
        {1, -1, 100, 20, std::nullopt},
        {3, 1, 100, 20, std::nullopt},
        {-1, 0, 100, 20, std::nullopt},
    };
    for (const Case& c : cases) {
        OverlayText overlay;
        overlay.text = "Go";
        overlay.horizontal = c.horizontal;
        overlay.vertical = c.vertical;
        EXPECT_EQ(OverlayTextTop(overlay, c.height, c.textHeight), c.top)
            << c.horizontal << "/" << c.vertical << " " << c.height << " " << c.textHeight;
    }
}
