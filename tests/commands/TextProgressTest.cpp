#include <gtest/gtest.h>

#include "commands/TextProgress.h"

namespace {

class CFakeProgressWindow : public IProgressWindow {
public:
    int ClientWidth() const override { return width; }
    void RedrawNow() override { ++redraws; }
    void Invalidate() override { ++invalidations; }
    int width = 200;
    int redraws = 0;
    int invalidations = 0;
};

TEST(TextProgress, FillsItsShareOfTheWidthAndReadsThePercentage)
{
    // The bar is (pos - lower) * width / (upper - lower) in whole pixels: 10..20 at 15 in 101
    // pixels is 5 * 101 / 10 = 50.
    struct Case {
        int lower, upper, pos, width;
        int bar;
        const char* text;
    } cases[] = {
        {0, 100, 50, 200, 100, "50%"},   {0, 100, 33, 100, 33, "33%"},    {0, 100, 0, 100, 0, "0%"},
        {0, 100, 100, 100, 100, "100%"}, {10, 20, 15, 101, 50, "50%"},    // truncated toward zero
        {0, 3, 1, 100, 33, "33%"},       {0, 100, 150, 100, 150, "150%"}, // not clamped
    };
    for (const Case& c : cases) {
        CFakeProgressWindow window;
        window.width = c.width;
        CTextProgress bar(0xFF0000, 0xFFFFFF);
        bar.SetWindow(&window);
        bar.SetRange(c.lower, c.upper);
        bar.SetPos(c.pos);
        const ProgressPaint paint = bar.Paint(c.width);
        EXPECT_TRUE(paint.draw);
        EXPECT_EQ(paint.barWidth, c.bar) << c.pos << " of " << c.lower << ".." << c.upper;
        EXPECT_EQ(paint.text, c.text) << c.pos;
    }
}

TEST(TextProgress, ACaptionReplacesThePercentageUntilItIsEmptyAgain)
{
    CFakeProgressWindow window;
    CTextProgress bar(0, 0);
    bar.SetWindow(&window);
    bar.SetPos(40);
    bar.SetWindowText("Vorschau café 日本語");
    EXPECT_EQ(bar.Paint(200).text, "Vorschau café 日本語");
    EXPECT_EQ(window.invalidations, 1);
    bar.SetWindowText("Vorschau café 日本語"); // the same text: no repaint
    EXPECT_EQ(window.invalidations, 1);
    bar.SetWindowText("");
    EXPECT_EQ(bar.Paint(200).text, "40%");
    bar.SetShowText(false);
    EXPECT_FALSE(bar.Paint(200).showText);
    EXPECT_EQ(bar.Paint(200).text, "");
    // One each for the caption set, the caption emptied and the text hidden; the repeated caption
    // added none.
    EXPECT_EQ(window.invalidations, 3);
}

TEST(TextProgress, RepaintsOnlyWhenTheFilledWidthChanges)
{
    CFakeProgressWindow window;
    window.width = 100;
    CTextProgress bar(0, 0);
    // At 100 pixels for 1000 units a pixel is 10 units wide: 500 and 505 both fill 50 pixels, 510
    // fills 51.
    bar.SetRange(0, 1000);
    EXPECT_EQ(bar.SetPos(500), -1) << "without a window nothing is stored";
    EXPECT_EQ(bar.GetPos(), 0);

    bar.SetWindow(&window);
    struct Step {
        const char* why;
        int pos;
        bool resizeFirst;
        int redraws;
    } steps[] = {
        {"the first position draws", 500, false, 1}, {"inside the same pixel", 505, false, 1},
        {"the next pixel", 510, false, 2},           {"a resize and the same position", 510, true, 3},
        {"again the same", 510, false, 3},
    };
    int previous = 0;
    for (const Step& s : steps) {
        // A resize makes the bar forget the width it last drew, so even an unchanged position
        // redraws once.
        if (s.resizeFirst)
            bar.OnSize();
        EXPECT_EQ(bar.SetPos(s.pos), previous) << s.why;
        EXPECT_EQ(window.redraws, s.redraws) << s.why;
        previous = s.pos;
    }
    bar.SetStep(20);
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 530);
    bar.OffsetPos(-30);
    EXPECT_EQ(bar.GetPos(), 500);
}

TEST(TextProgress, AnEmptyRangeDrawsNothing)
{
    CFakeProgressWindow window;
    CTextProgress bar(0, 0);
    bar.SetWindow(&window);
    // An upper bound equal to the lower would divide by zero, and one below it gives a negative
    // span; both must come back as nothing to draw.
    for (int upper : {50, 10}) {
        bar.SetRange(50, upper);
        bar.SetPos(50);
        EXPECT_FALSE(bar.Paint(200).draw) << upper;
    }
}

} // namespace
