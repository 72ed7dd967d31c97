// Printing the page: the printer's geometry, the layout for the paper and
// its page count, and what each printed page draws, on the fixed-metrics
// device context.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "PageFixture.h"
#include "PaintFixture.h"
#include "model/TagTable.h"
#include "util/FixedMetricsDC.h"
#include "view/PrintGeometry.h"

// One inch is taken off each axis, half on each side, so 5100 by 6600 pixels at 600 dpi leave 4500
// by 6000. The scale is printer dots per inch over the screen resolution passed last: 600 / 96 =
// 6.25.
TEST(PrintGeometry, MeasuresThePrintableArea)
{
    struct Case {
        CSize ppi, pixels, mm;
        int printWidth, printPageHeight;
        float scale;
        const char* why;
    };
    // In the third case the resolution comes from pixels and millimetres: 5100 / 216 * 25.4 is
    // about 599.72 across and 6600 / 279 * 25.4 about 600.86 down. The two axes therefore lose
    // slightly different margins, which is why the height ends at 5999 and not 6000.
    const Case cases[] = {
        {{600, 600}, {5100, 6600}, {216, 279}, 4500, 6000, 6.25f, "600 dpi letter: half an inch off each side"},
        {{300, 300}, {2480, 3508}, {210, 297}, 2180, 3208, 3.125f, "300 dpi A4"},
        {{0, 0}, {5100, 6600}, {216, 279}, 4500, 5999, 599.72f / 96, "no dpi reported: measured from millimetres"},
    };
    for (const Case& c : cases) {
        const PrintGeometry g = MeasurePrinter(c.ppi, c.pixels, c.mm, 96);
        EXPECT_EQ(g.printWidth, c.printWidth) << c.why;
        EXPECT_EQ(g.printPageHeight, c.printPageHeight) << c.why;
        EXPECT_NEAR(g.Scale(), c.scale, 0.01) << c.why;
        EXPECT_TRUE(g.IsValid()) << c.why;
    }
    EXPECT_FALSE(MeasurePrinter({0, 0}, {0, 0}, {0, 0}, 0).IsValid()) << "a printer that reports nothing";
    // A screen resolution of 0 falls back to 96, so the scale never divides by zero here.
    EXPECT_EQ(MeasurePrinter({600, 600}, {5100, 6600}, {216, 279}, 0).screenResolution, 96.0);
}

// std::tm counts months from 0 and years from 1900, so month 0 prints as 1 and year 126 as 2026.
// Minutes are padded to two digits; month, day and hour are not, and two spaces part the date from
// the time.
TEST(PrintDate, MonthDayYearHourMinute)
{
    std::tm t{};
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_year = 126;
    t.tm_hour = 9;
    t.tm_min = 3;
    EXPECT_EQ(CViewPrinting::FormatPrintDate(t), "1/5/2026  9:03");
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    EXPECT_EQ(CViewPrinting::FormatPrintDate(t), "12/31/2026  23:59");
}

class PrintPageTest : public PageTest {
protected:
    // Reads body and shows it from the page's HTML node, as a page window does.
    void ReadPage(const std::string& body)
    {
        Read(body);
        // Printing needs the HTML node as the displayed root: with the tree's own root shown,
        // CanPrint refuses.
        CTreeNode* html = doc->GetPageTree()->FindDescendantByTag(TAG_HTML, doc->GetPageTree()->GetRoot());
        ASSERT_NE(html, nullptr);
        view.SetDisplayedRoot(html);
    }
    // A printer at the screen's resolution (scale 1) with a printable area
    // of width by height.
    static PrintGeometry Printer(int width, int height)
    {
        // The extra 96 pixels on each axis are the inch that MeasurePrinter takes off again:
        // Printer(500, 800) passes 596 by 896 and gets 500 by 800 back. The millimetres can be
        // zero because the resolution is given.
        return MeasurePrinter({96, 96}, {width + 96, height + 96}, {0, 0}, 96);
    }
    // Paragraphs of text, the last one with non-ASCII words.
    static std::string Paragraphs(int count)
    {
        std::string body;
        for (int i = 0; i < count; ++i)
            body += "<p>line " + std::to_string(i) + "</p>";
        return body + "<p>café 日本語</p>";
    }
    // How far right the laid-out page reaches.
    int Right() const { return std::max(view.m_lineTable.m_contentRight, view.m_lineTable.m_drawnBounds.right); }
    // The lower of the line table's page bottom and the bottom of what was drawn, in layout
    // pixels.
    int LaidOutBottom() const
    {
        return std::max(view.m_lineTable.m_pageBottom, view.m_lineTable.m_drawnBounds.bottom);
    }
};

TEST_F(PrintPageTest, PageCountIsTheCeilingOfTheHeight)
{
    ReadPage(Paragraphs(40));
    // The very tall paper is there to get the page laid out at width 500 so that its height can be
    // read. At scale 1 that height is also in printer pixels, and page heights can be derived from
    // it directly.
    ASSERT_GT(view.Printing().PreparePrinting(dc, Printer(500, 100000)), 0);
    const int bottom = LaidOutBottom();
    ASSERT_GT(bottom, 300);
    struct Case {
        int pageHeight;
        int pages;
        const char* why;
    };
    // With a bottom of 900 the page heights are 360, 300, 299 and 1800, giving 3, 3, 4 and 1
    // pages. Adding 2 before dividing by 3 rounds up, so three pages are just enough; one pixel
    // less for each page spills onto a fourth.
    const Case cases[] = {
        {static_cast<int>(bottom / 2.5), 3, "two and a half pages print on 3"},
        {(bottom + 2) / 3, 3, "three pages, the last one full or nearly"},
        {(bottom + 2) / 3 - 1, 4, "a little more than three"},
        {bottom * 2, 1, "a short page prints on one"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.Printing().PreparePrinting(dc, Printer(500, c.pageHeight)), c.pages) << c.why;
        EXPECT_EQ(LaidOutBottom(), bottom) << "the same layout at the same width: " << c.why;
    }
}

TEST_F(PrintPageTest, LaysTheTextOutAtThePapersWidth)
{
    const std::string text = "<p>" + std::string(60, 'a') + " " + std::string(60, 'b') + " café</p>";
    const PrintGeometry g = MeasurePrinter({600, 600}, {5100, 6600}, {216, 279}, 96);
    ReadPage(text);
    // A window layout at another width comes first, so the 720 below shows that PreparePrinting
    // laid the page out anew.
    LayOut(600);
    ASSERT_GT(view.Printing().PreparePrinting(dc, g), 0);
    EXPECT_FLOAT_EQ(view.Printing().State().m_printScale, 6.25f) << "a page narrower than the paper keeps the printer's scale";
    EXPECT_EQ(view.m_lineTable.m_layoutWidth, 720) << "4500 printer pixels are 720 layout pixels";
    // At 8 pixels a character each long word takes 480, so two of them cannot share 720 pixels,
    // while the short last word still fits after the second.
    EXPECT_EQ(view.GetLineCount(), 2) << "the two long words on lines of their own";
    EXPECT_TRUE(view.Printing().IsLaidOutForPrinting());
}

TEST_F(PrintPageTest, AWiderPageIsScaledDownAndLaidOutAgain)
{
    ReadPage("<table width=1200 border=1><tr><td>wide</td></tr></table><p>" + std::string(50, 'x') + " " +
             std::string(50, 'y') + " 日本語</p>");
    // The counter is read first so that the difference counts the layouts made by PreparePrinting
    // alone.
    const int before = view.m_pass.m_nPageLayouts;
    ASSERT_GT(view.Printing().PreparePrinting(dc, Printer(600, 800)), 0);
    EXPECT_EQ(view.m_pass.m_nPageLayouts - before, 2) << "laid out for the paper, then again for the new scale";
    EXPECT_LT(view.Printing().State().m_printScale, 0.6f);
    // The right edge is in layout pixels; times the scale it is in printer pixels and can be held
    // against the printable width of 600. A table 1200 wide needs a scale of at most 0.5.
    const double right = Right() * static_cast<double>(view.Printing().State().m_printScale);
    EXPECT_LE(right, 600.0 + 1e-3) << "the widest content fits the printable width";
    EXPECT_GT(right, 590.0) << "and fills it";
}

TEST_F(PrintPageTest, NothingToPrintWithoutAPage)
{
    EXPECT_FALSE(view.Printing().CanPrint());
    EXPECT_EQ(view.Printing().PreparePrinting(dc, Printer(500, 500)), 0);
    ReadPage("<p>x</p>");
    EXPECT_TRUE(view.Printing().CanPrint());
    view.SetDisplayedRoot(doc->GetPageTree()->GetRoot());
    EXPECT_FALSE(view.Printing().CanPrint()) << "the tree's own root is no page";
    // Reading again puts the HTML node back as the displayed root, so the 0 that follows comes
    // from the empty geometry and not from the root set above.
    ReadPage("<p>x</p>");
    EXPECT_EQ(view.Printing().PreparePrinting(dc, PrintGeometry{}), 0) << "a printer that measures nothing";
}

TEST_F(PrintPageTest, AfterTheJobTheWindowsLayoutComesBack)
{
    ReadPage("<p>x</p>");
    ASSERT_GT(view.Printing().PreparePrinting(dc, Printer(500, 500)), 0);
    view.Printing().BeginPrinting();
    EXPECT_TRUE(view.Printing().State().m_printing);
    CFixedMetricsDC screen;
    view.PaintPage(screen, CRect(0, 0, 300, 300));
    EXPECT_TRUE(screen.GetRecords().empty()) << "a screen paint during the job leaves the page alone";
    // Cleared so that the flag found set below must come from EndPrinting. The print layout has
    // the paper's width, so the window needs a full layout of its own afterwards.
    view.m_pass.m_needsLayout = false;
    view.Printing().EndPrinting();
    EXPECT_FALSE(view.Printing().State().m_printing);
    EXPECT_TRUE(view.Printing().State().m_postPrint);
    EXPECT_TRUE(view.m_pass.m_needsLayout);
    EXPECT_TRUE(view.m_pass.m_fullRelayout);
    EXPECT_FALSE(view.Printing().IsLaidOutForPrinting());
}

TEST_F(PrintPageTest, RoutesOfThePrintCommands)
{
    // The second argument of ChoosePrintRoute tells whether there is a browser window to print
    // from. The view's state is changed step by step below, so the order of the checks matters.
    ReadPage("<p>x</p>");
    using Route = CViewPrinting::PrintRoute;
    const int print = CViewPrinting::kCmdFilePrint;
    const int direct = CViewPrinting::kCmdFilePrintDirect;
    const int preview = CViewPrinting::kCmdFilePrintPreview;
    EXPECT_EQ(view.Printing().ChoosePrintRoute(print, false), Route::Page);
    EXPECT_EQ(view.Printing().ChoosePrintRoute(preview, false), Route::Page);
    view.m_screen.m_viewMode = CInputView::VIEWMODE_SOURCE;
    EXPECT_EQ(view.Printing().ChoosePrintRoute(print, false), Route::Source);
    EXPECT_EQ(view.Printing().ChoosePrintRoute(direct, false), Route::Source);
    EXPECT_EQ(view.Printing().ChoosePrintRoute(preview, false), Route::Page) << "print preview shows the page";
    // Back to page mode first, so that the preview flag and the browser argument alone decide the
    // routes below.
    view.m_screen.m_viewMode = CInputView::VIEWMODE_PAGE;
    view.m_screen.m_previewMode = true;
    EXPECT_EQ(view.Printing().ChoosePrintRoute(print, true), Route::Browser);
    EXPECT_EQ(view.Printing().ChoosePrintRoute(direct, true), Route::Browser);
    EXPECT_EQ(view.Printing().ChoosePrintRoute(print, false), Route::Page) << "no browser window: the page itself";
}

// A printed page on a 600 dpi letter printer.
class PrintedPageTest : public PaintPageTest {
protected:
    void SetUp() override
    {
        // A page read as a file is read, 120 paragraphs long.
        view.SetDocument(nullptr);
        // The assignment releases a document held before, which is why the view lets go of it
        // first.
        doc = MakeEmptyPage();
        std::string text;
        for (int i = 0; i < 120; ++i)
            text += "<p>word " + std::to_string(i) + " café 日本語</p>";
        ASSERT_TRUE(ReadPageBytes(*doc, "<html><body>" + text + "</body></html>"));
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        CTreeNode* htmlNode = doc->GetPageTree()->FindDescendantByTag(TAG_HTML, doc->GetPageTree()->GetRoot());
        ASSERT_NE(htmlNode, nullptr);
        view.SetDisplayedRoot(htmlNode);
        html = htmlNode->GetElement();
        body = view.FindBodyElement();
        ASSERT_NE(body, nullptr);
        geometry = MeasurePrinter({600, 600}, {5100, 6600}, {216, 279}, 96);
        // The layout for the paper is made once here, on a context of its own; the tests then call
        // PrintPage with a fresh context for each sheet, so their records hold that sheet alone.
        pages = view.Printing().PreparePrinting(measure, geometry);
        now.tm_mon = 6;
        now.tm_mday = 14;
        now.tm_year = 126;
        now.tm_hour = 8;
        now.tm_min = 5;
    }
    // The text records in drawing order. The tests count on the title, the page number and the
    // date being the first three, with the page's own text after them.
    std::vector<DrawRecord> Texts(const CFixedMetricsDC& dc) const { return OfKind(dc, DrawKind::Text); }

    CFixedMetricsDC measure;
    PrintGeometry geometry;
    int pages = 0;
    std::tm now{};
};

TEST_F(PrintedPageTest, HeaderFooterAndPageColour)
{
    ASSERT_GE(pages, 2);
    // Set after the layout was prepared: PrintPage picks the colour up when it draws.
    body->m_crBackground = RGB(200, 220, 240);
    CFixedMetricsDC dc(CSize(5100, 6600), true);
    view.Printing().PrintPage(dc, 2, "Prix café 日本語", now);
    const std::vector<DrawRecord> texts = Texts(dc);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "Prix café 日本語");
    EXPECT_EQ(texts[0].rect.TopLeft(), CPoint(300, 2)) << "the title half an inch in";
    // A point is 1/72 inch, so 12 / 72 * 600 = 100 pixels.
    EXPECT_EQ(texts[0].font.pixelHeight, 100) << "12 points at 600 dpi";
    EXPECT_EQ(texts[1].text, "Page 2 of " + std::to_string(pages));
    EXPECT_EQ(texts[1].rect.right, 4800) << "right-aligned at the printable area's right";
    EXPECT_EQ(texts[2].text, "7/14/2026  8:05");
    EXPECT_EQ(texts[2].rect.right, 4800);
    EXPECT_EQ(texts[2].rect.bottom, 600 + 6000 - 2) << "footed at the bottom margin";

    const std::vector<DrawRecord> fills = OfKind(dc, DrawKind::FillRect);
    ASSERT_FALSE(fills.empty());
    // The margin of 300 plus the printable 4500 by 6000 gives the right edge 4800 and the bottom
    // 6300.
    EXPECT_EQ(fills[0].rect, CRect(300, 300, 4800, 6300)) << "the printable area";
    EXPECT_EQ(fills[0].color, RGB(200, 220, 240)) << "in the BODY's colour";
    ASSERT_TRUE(fills[0].clip.has_value());
    EXPECT_EQ(*fills[0].clip, CRect(300, 300, 4800, 6300));

    // The page's own text: scaled 6.25 times, inside the printable area,
    // from the band of page 2.
    ASSERT_GT(texts.size(), 3u);
    EXPECT_GT(texts[3].rect.Height(), 100) << "a 16-pixel line 6.25 times as tall: " << texts[3].text;
    for (size_t i = 3; i < texts.size(); ++i) {
        const CRect visible = texts[i].VisibleRect();
        // Lines clipped away entirely have no visible box to check.
        if (visible.IsRectEmpty())
            continue;
        EXPECT_GE(visible.left, 300);
        EXPECT_LE(visible.right, 4800);
    }
    // One sheet holds 6000 / 6.25 = 960 layout pixels, so page 2 shows the page from 960 down.
    const int bandTop = static_cast<int>(std::ceil(6000 / 6.25));
    bool sawText = false;
    for (size_t i = 3; i < texts.size(); ++i)
        if (!texts[i].VisibleRect().IsRectEmpty()) {
            sawText = true;
            // Back from printer to layout pixels: take off the top margin, divide by the scale and
            // add the band's start. A top of 300 gives 960. The 30 pixels of slack below admit a
            // line that begins a little above the band and reaches into it.
            const int logicalTop = static_cast<int>(std::lround((texts[i].rect.top - 300) / 6.25)) + bandTop;
            EXPECT_GE(logicalTop + 30, bandTop) << texts[i].text << " belongs to page 2's band";
        }
    // Without this the loop would also pass if no text were visible.
    EXPECT_TRUE(sawText);
}

TEST_F(PrintedPageTest, BackgroundTilesLineUpAcrossPages)
{
    SetBodyPicture(RgbaPicture::Marked(40, 70, RGB(0, 128, 0), RGB(255, 0, 0)));
    for (int page = 1; page <= pages; ++page) {
        CFixedMetricsDC dc(CSize(5100, 6600), true);
        view.Printing().PrintPage(dc, page, "t", now);
        const std::vector<DrawRecord> tiles = OfKind(dc, DrawKind::TiledPicture);
        // The whole background is one record: its rectangle starts at the first row of tiles and
        // its single point is the origin of the grid.
        ASSERT_EQ(tiles.size(), 1u) << page;
        const DrawRecord& t = tiles[0];
        ASSERT_EQ(t.points.size(), 1u);
        // The tiles' grid and the first row: whole tile heights apart.
        const double rows = (t.rect.top - t.points[0].y) / (70 * 6.25);
        // A tile is 70 * 6.25 = 437.5 printer pixels tall, so 0.02 of a row allows nearly 9 pixels
        // for rounding.
        EXPECT_NEAR(rows, std::round(rows), 0.02) << "page " << page;
        // The page's top in layout pixels, rounded: 960 for page 2. Its first row is then number
        // 13, since 13 * 70 = 910 is not below 960 and the next row, at 980, would leave a gap at
        // the top.
        const int pageTop = static_cast<int>((page - 1) * 6000 / 6.25 + 0.5);
        EXPECT_LE(std::lround(rows) * 70, pageTop) << "the first row starts at or above the page's top";
        EXPECT_GT(std::lround(rows) * 70 + 70, pageTop);
    }
}
