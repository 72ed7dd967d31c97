#include <gtest/gtest.h>

#include "util/ColorRef.h"
#include "util/Geometry.h"

TEST(Geometry, RectRules)
{
    const CRect r(10, 20, 30, 40);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    // Left/top inside, right/bottom outside.
    EXPECT_TRUE(r.PtInRect({10, 20}));
    EXPECT_TRUE(r.PtInRect({29, 39}));
    EXPECT_FALSE(r.PtInRect({30, 39}));
    EXPECT_FALSE(r.PtInRect({29, 40}));
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 4, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 4, 9).IsRectNull());
}

TEST(Geometry, IntersectAndUnion)
{
    CRect out;
    EXPECT_TRUE(out.IntersectRect({0, 0, 10, 10}, {5, 5, 20, 20}));
    EXPECT_EQ(out, CRect(5, 5, 10, 10));
    // Touching edges do not overlap.
    EXPECT_FALSE(out.IntersectRect({0, 0, 10, 10}, {10, 0, 20, 10}));
    EXPECT_TRUE(out.IsRectNull());

    EXPECT_TRUE(out.UnionRect({0, 0, 10, 10}, {5, 5, 20, 20}));
    EXPECT_EQ(out, CRect(0, 0, 20, 20));
    // An empty operand does not stretch the union to the origin.
    EXPECT_TRUE(out.UnionRect({}, {5, 5, 20, 20}));
    EXPECT_EQ(out, CRect(5, 5, 20, 20));
    EXPECT_FALSE(out.UnionRect({}, {3, 3, 3, 9}));

    // An extent with left -1 holds nothing: the first box becomes it, and
    // later ones, empty or not, widen it.
    CRect extent(-1, -1, -1, -1);
    extent.GrowExtent({20, 5, 30, 5});
    EXPECT_EQ(extent, CRect(20, 5, 30, 5));
    extent.GrowExtent({10, 8, 15, 40});
    EXPECT_EQ(extent, CRect(10, 5, 30, 40));

    CRect m(1, 2, 3, 4);
    m.OffsetRect(10, -2);
    EXPECT_EQ(m, CRect(11, 0, 13, 2));
}

TEST(ColorRef, BlackIsNotInvalid)
{
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_NE(RGB(0, 0, 0), CLR_INVALID);
    EXPECT_TRUE(IsValidColor(RGB(0, 0, 0)));
    EXPECT_FALSE(IsValidColor(CLR_INVALID));
    EXPECT_TRUE(IsPaletteRelative(PALETTERGB(51, 102, 153)));
    EXPECT_EQ(ColorRgbPart(PALETTERGB(51, 102, 153)), RGB(51, 102, 153));
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}
