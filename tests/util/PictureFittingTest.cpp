/*
 * Draws pictures of several shapes into an area through a device context that records calls, then
 * checks the rectangle used. Each run with a picture also checks that its reference is released
 * exactly once, even when there is nothing to draw.
 */
#include <gtest/gtest.h>

#include "util/AppHoldings.h"
#include "util/FixedMetricsDC.h"
#include "util/Picture.h"
#include "util/PictureFitting.h"
#include "../model/FakePicture.h"

namespace {

// Counts the references handed back to the picture cache.
class CountingHoldings : public CAppHoldings {
public:
    // Only counts: the pictures in these tests are local variables and must not be deleted here.
    void ReleasePicture(CPicture*) override { ++released; }
    int released = 0;
};

struct FitCase {
    int w, h;
    CRect into;
    CRect drawn;
    const char* why;
};

} // namespace

TEST(PictureFittingTest, ScalesToTheNarrowerSideAndCentres)
{
    // The smaller of the two scale factors wins. 100 x 50 into 200 x 200 allows 2 across and 4
    // down, so it becomes 200 x 100 with 50 left above and below. For 3 x 1 into 10 x 10 the
    // height is 3 and the margin (10 - 3) / 2 = 3; taken off both sides it leaves 3 to 7, one
    // pixel taller than the scaled height.
    const FitCase cases[] = {
        {100, 50, CRect(0, 0, 200, 200), CRect(0, 50, 200, 150), "wide picture scaled up: 50 px below the top"},
        {50, 100, CRect(10, 10, 210, 210), CRect(60, 10, 160, 210), "tall picture: centred across"},
        {400, 400, CRect(0, 0, 100, 60), CRect(20, 0, 80, 60), "scaled down to the height"},
        {100, 100, CRect(0, 0, 100, 100), CRect(0, 0, 100, 100), "same size fills the area"},
        {3, 1, CRect(0, 0, 10, 10), CRect(0, 3, 10, 7), "odd margin: integer half on both sides"},
    };
    for (const FitCase& c : cases) {
        CountingHoldings app;
        CFixedMetricsDC dc;
        FakePicture picture("", c.w, c.h);
        DrawPictureFitted(&picture, c.into, dc);
        // ASSERT, because the next line reads the first record.
        ASSERT_EQ(dc.GetRecords().size(), 1u) << c.why;
        const DrawRecord& r = dc.GetRecords()[0];
        EXPECT_EQ(r.kind, DrawKind::Picture) << c.why;
        EXPECT_EQ(r.rect, c.drawn) << c.why;
        EXPECT_EQ(app.released, 1) << c.why;
    }
}

TEST(PictureFittingTest, EmptyPictureIsOnlyReleased)
{
    for (auto [w, h] : {std::pair{0, 50}, std::pair{50, 0}}) {
        CountingHoldings app;
        CFixedMetricsDC dc;
        FakePicture picture("", w, h);
        // Any nonzero value would do; it shows later that an empty picture's flags are left alone.
        picture.m_dwDrawFlags = 7;
        DrawPictureFitted(&picture, CRect(0, 0, 200, 200), dc);
        EXPECT_TRUE(dc.GetRecords().empty());
        EXPECT_EQ(app.released, 1);
        EXPECT_EQ(picture.m_dwDrawFlags, 7u);
    }
    CFixedMetricsDC dc;
    DrawPictureFitted(nullptr, CRect(0, 0, 10, 10), dc); // nothing to draw or release
    EXPECT_TRUE(dc.GetRecords().empty());
}
