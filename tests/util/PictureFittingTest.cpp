#include <gtest/gtest.h>

#include "util/AppHoldings.h"
#include "util/FixedMetricsDC.h"
#include "util/Picture.h"
#include "util/PictureFitting.h"

namespace {

// A picture of a given size without pixels.
class SizedPicture : public CPicture {
public:
    SizedPicture(int w, int h) : m_w(w), m_h(h) {}
    int GetWidth() const override { return m_w; }
    int GetHeight() const override { return m_h; }
    int GetBitsPerPixel() const override { return 24; }
    int GetColorCount() const override { return 0; }
    bool IsLoaded() const override { return true; }
    const std::uint8_t* GetRgbaPixels() const override { return nullptr; }
    int Resize(float) override { return 0; }
    int FlipHorz() override { return 0; }
    int FlipVert() override { return 0; }

protected:
    int DoSavePictureAs(const std::string&, std::int16_t, PictureError*) override { return 0; }

private:
    int m_w, m_h;
};

// Counts the references handed back to the picture cache.
class CountingHoldings : public CAppHoldings {
public:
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
        SizedPicture picture(c.w, c.h);
        DrawPictureFitted(&picture, c.into, dc);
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
        SizedPicture picture(w, h);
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
