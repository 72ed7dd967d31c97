// pagetool render paints a real page into a PNG through the view's layout
// and paint pass. The points probed come from laying the same page out in
// this process with the same code, so the test does not depend on the
// fonts the display has.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../../tools/PageRoundTrip.h"
#include "elements/ImageElements.h"
#include "model/ContainerElement.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "platform/gui/WxDeviceContext.h"
#include "shell/RazoruApp.h"
#include "shell/gui/PicsOpener.h"
#include "view/FontCache.h"
#include "view/InputView.h"

namespace {

constexpr int kWidth = 400;

std::string FixturePath(const char* name = "page.html")
{
    return (std::filesystem::path(VIVADOV_FIXTURES) / "render" / name).string();
}

// The pagetool command line for arguments (each quoted for the shell).
std::string RenderCommand(std::initializer_list<std::string> args)
{
    std::ostringstream command;
    command << std::filesystem::path(VIVADOV_BIN_DIR) / "pagetool" << " render";
    for (const std::string& arg : args)
        command << " '" << arg << "'";
    return command.str();
}

COLORREF Pixel(const wxImage& image, int x, int y)
{
    return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Pixels in box close to colour (each channel within tolerance).
int CountNear(const wxImage& image, const CRect& box, COLORREF colour, int tolerance)
{
    int count = 0;
    for (int y = std::max(0, box.top); y < std::min(image.GetHeight(), box.bottom); ++y)
        for (int x = std::max(0, box.left); x < std::min(image.GetWidth(), box.right); ++x) {
            const COLORREF p = Pixel(image, x, y);
            if (std::abs(GetRValue(p) - GetRValue(colour)) <= tolerance &&
                std::abs(GetGValue(p) - GetGValue(colour)) <= tolerance &&
                std::abs(GetBValue(p) - GetBValue(colour)) <= tolerance)
                ++count;
        }
    return count;
}

class PageRenderTest : public ::testing::Test {
protected:
    PageRenderTest()
    {
        InstallPictureServices(app);
        app.m_strProgramFolder = VIVADOV_DATA_DIR_DEFAULT;
        app.m_strProgramFolder += '/';
        app.InitSettings();
        out = std::filesystem::temp_directory_path() / ("render_" + std::to_string(::getpid()) + ".png");
    }
    ~PageRenderTest() override
    {
        std::error_code error;
        std::filesystem::remove(out, error);
    }

    // Lays the fixture out here as pagetool does, for the known points.
    void LayOutFixture(const char* name = "page.html")
    {
        std::ifstream in(FixturePath(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        doc = MakeEmptyPage();
        doc->SetPathName(FixturePath(name));
        doc->SetLocalPath(FixturePath(name));
        ASSERT_TRUE(ReadPageBytes(*doc, bytes.str()));
        view.SetFontCache(&app.GetFontCache());
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        view.SetDisplayedRoot(Find(TAG_HTML));
        wxBitmap scratch(16, 16, 24);
        wxMemoryDC mem(scratch);
        CWxDeviceContext dc(mem);
        view.LayoutPage(dc, CSize(kWidth, 600), 0, 0);
    }
    CTreeNode* Find(int tag) const
    {
        return doc->GetPageTree()->FindDescendantByTag(tag, doc->GetPageTree()->GetRoot());
    }
    // The text run whose text starts with prefix.
    CElement* Run(const std::string& prefix) const
    {
        for (CTreeNode* n = doc->GetPageTree()->GetRoot(); n; n = CPageTree::NextInOrder(n, nullptr))
            if (n->GetElement() && n->GetElement()->IsTextRun() && n->GetElement()->GetText().rfind(prefix, 0) == 0)
                return n->GetElement();
        return nullptr;
    }
    CRect RunBox(const std::string& prefix) const
    {
        CElement* run = Run(prefix);
        return run ? run->GetLineRect(const_cast<CInputView*>(&view), 0, false) : CRect();
    }

    CRazoruApp app;
    CInputView view; // outlives the page, which knows it
    std::unique_ptr<CRazoruDoc> doc;
    std::filesystem::path out;
};

TEST_F(PageRenderTest, RenderedPageShowsEachPartWhereLayoutPutIt)
{
    const std::string command = RenderCommand({FixturePath(), std::to_string(kWidth), out.string()});
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetWidth(), kWidth);

    LayOutFixture();
    ASSERT_GT(image.GetHeight(), view.m_lineTable.m_pageBottom) << "the whole page is in the picture";

    // Background: the BODY colour, with the tile's opaque corner on the
    // page's 16-pixel grid above the content.
    const COLORREF back = RGB(0xFF, 0xFF, 0xCC);
    EXPECT_EQ(Pixel(image, 384, 0), RGB(255, 160, 0)) << "a tile corner at a multiple of 16";
    EXPECT_EQ(Pixel(image, 387, 3), RGB(255, 160, 0));
    EXPECT_EQ(Pixel(image, 388, 3), back) << "the tile's see-through part shows BGCOLOR";
    EXPECT_EQ(Pixel(image, 395, image.GetHeight() - 1), back) << "x 395 is off the tiles' corners";

    // Text in its size and colour: the big red run has far more red pixels
    // than the small green run has green ones, each within its own box.
    const CRect big = RunBox("Big");
    const CRect small = RunBox("small");
    ASSERT_FALSE(big.IsRectEmpty());
    ASSERT_FALSE(small.IsRectEmpty());
    EXPECT_GT(big.Height(), 2 * small.Height() - 4);
    const int red = CountNear(image, big, RGB(255, 0, 0), 40);
    const int green = CountNear(image, small, RGB(0, 128, 0), 40);
    EXPECT_GT(red, 100) << "big red text";
    EXPECT_GT(green, 5) << "small green text";
    EXPECT_GT(red, 3 * green);
    EXPECT_EQ(CountNear(image, small, RGB(255, 0, 0), 40), 0) << "no red in the green run";

    // The bordered DIV: a blue strip just outside its box.
    auto* div = dynamic_cast<CContainerElement*>(Find(TAG_DIV)->GetElement());
    ASSERT_NE(div, nullptr);
    const CRect box = div->GetBox();
    ASSERT_FALSE(box.IsRectEmpty());
    EXPECT_EQ(Pixel(image, box.left + 10, box.top - 2), RGB(0, 0, 255)) << "top border";
    EXPECT_EQ(Pixel(image, box.left - 2, (box.top + box.bottom) / 2), RGB(0, 0, 255)) << "left border";
    EXPECT_GT(CountNear(image, box, RGB(0, 0, 0), 60), 5) << "the DIV's text";

    // The picture fills its placed box.
    auto* picture = dynamic_cast<CImageElement*>(Find(TAG_IMG)->GetElement());
    ASSERT_NE(picture, nullptr);
    const CRect placed = picture->GetLineRect(&view, 0, false);
    ASSERT_EQ(placed.Size(), CSize(40, 30));
    EXPECT_EQ(Pixel(image, placed.left + 1, placed.top + 1), RGB(255, 0, 255));
    EXPECT_EQ(Pixel(image, placed.right - 2, placed.bottom - 2), RGB(255, 0, 255));
    EXPECT_NE(Pixel(image, placed.right + 2, placed.top + 15), RGB(255, 0, 255)) << "and nothing beside it";

    // The rule: a grey box inside its white top and black bottom edges.
    CElement* rule = Find(TAG_HR)->GetElement();
    ASSERT_GT(rule->GetLineCount(), 0);
    const CRect line = rule->GetLineRect(&view, 0, false);
    ASSERT_EQ(line.Height(), 6) << "SIZE=6";
    const int middle = (line.left + line.right) / 2;
    EXPECT_EQ(Pixel(image, middle, line.top + 1), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(image, middle, line.top + 2), RGB(128, 128, 128));
    EXPECT_EQ(Pixel(image, middle, line.bottom - 2), RGB(0, 0, 0));
    EXPECT_GT(line.Width(), kWidth / 2) << "a rule spans the page";
}

// List markers and a coloured FONT: numbers and bullets in the page's text
// colour in their marker boxes, bullets shaped by their nesting level, and
// the FONT's colour in its own words only.
TEST_F(PageRenderTest, ListMarkersAndFontColourShowWhereLayoutPutThem)
{
    const std::string command = RenderCommand({FixturePath("lists.html"), std::to_string(kWidth), out.string()});
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    LayOutFixture("lists.html");

    const COLORREF text = RGB(0x80, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    std::vector<CElement*> items;
    for (CTreeNode* n = doc->GetPageTree()->GetRoot(); n; n = CPageTree::NextInOrder(n, nullptr))
        if (n->GetTagCode() == TAG_LI)
            items.push_back(n->GetElement());
    ASSERT_EQ(items.size(), 5u);
    auto markerBox = [&](int i) { return items[i]->GetLineRect(&view, 0, false); };

    // "A." and "B.": ink of the text colour inside each marker box, left of
    // the item's text.
    for (int i : {0, 1}) {
        const CRect box = markerBox(i);
        ASSERT_FALSE(box.IsRectEmpty()) << "item " << i;
        EXPECT_GT(CountNear(image, box, text, 60), 3) << "marker " << i << " has ink";
        EXPECT_LE(box.right, RunBox(i == 0 ? "alpha" : "beta").left);
    }
    // The bullets: centre (cx, cy), radius r as drawn. A disc and a square
    // are filled at their centre; the circle is hollow there but inked on
    // its ring.
    struct Bullet {
        const char* shape;
        bool filledCentre;
    };
    const Bullet bullets[] = {{"disc", true}, {"circle", false}, {"square", true}};
    for (int b = 0; b < 3; ++b) {
        const CRect box = markerBox(2 + b);
        ASSERT_FALSE(box.IsRectEmpty()) << bullets[b].shape;
        const int h = box.Height();
        const int r = std::max(1, h / 6);
        const int cx = (box.left + box.right) / 2;
        const int cy = box.bottom - h / 3;
        const COLORREF centre = Pixel(image, cx, cy);
        if (bullets[b].filledCentre)
            EXPECT_EQ(centre, text) << bullets[b].shape << " filled at its centre";
        else
            EXPECT_EQ(centre, white) << bullets[b].shape << " hollow at its centre";
        EXPECT_GT(CountNear(image, CRect(cx - r, cy - r, cx + r + 1, cy + r + 1), text, 60), 2) << bullets[b].shape;
        if (b == 2) {
            // A square reaches its corners, a disc does not.
            EXPECT_EQ(Pixel(image, cx - r + 1, cy - r + 1), text) << "square corner";
        } else {
            EXPECT_NE(Pixel(image, cx - r, cy - r), text) << bullets[b].shape << " corner stays blank";
        }
    }
    // Nested lists and the definition stand further right.
    EXPECT_LT(markerBox(2).left, markerBox(3).left);
    EXPECT_LT(markerBox(3).left, markerBox(4).left);
    EXPECT_LT(RunBox("term").left, RunBox("described").left);

    // The FONT's blue in its words, not in the plain words after it.
    const COLORREF blue = RGB(0, 0, 255);
    EXPECT_GT(CountNear(image, RunBox("blue"), blue, 60), 10);
    EXPECT_EQ(CountNear(image, RunBox("blue"), text, 40), 0);
    EXPECT_EQ(CountNear(image, RunBox(" and"), blue, 60), 0);
    EXPECT_GT(CountNear(image, RunBox(" and"), text, 60), 10);
}

TEST_F(PageRenderTest, TablesPaintTheirFrameRowCellAndPictureColours)
{
    const std::string command = RenderCommand({FixturePath("tables.html"), std::to_string(kWidth), out.string()});
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    LayOutFixture("tables.html");

    std::vector<CElement*> tables;
    std::vector<CElement*> cells;
    for (CTreeNode* n = doc->GetPageTree()->GetRoot(); n; n = CPageTree::NextInOrder(n, nullptr)) {
        if (n->GetTagCode() == TAG_TABLE)
            tables.push_back(n->GetElement());
        if (n->GetTagCode() == TAG_TD)
            cells.push_back(n->GetElement());
    }
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(cells.size(), 7u);
    auto box = [&](CElement* e) { return e->GetLineRect(&view, 0, false); };
    const CRect table = box(tables[0]);
    const CRect row = box(cells[0]);
    const CRect own = box(cells[1]);
    const CRect tiled = box(cells[2]);
    const CRect nested = box(tables[1]);

    // The raised frame, 2 pixels: lighter grey top and left, darker bottom
    // and right.
    EXPECT_EQ(Pixel(image, table.left + 20, table.top), RGB(160, 160, 160));
    EXPECT_EQ(Pixel(image, table.left + 20, table.top + 1), RGB(160, 160, 160));
    EXPECT_EQ(Pixel(image, table.left + 20, table.bottom - 1), RGB(128, 128, 128));
    // The table's colour between the cells.
    EXPECT_EQ(Pixel(image, row.right + 2, row.top + 3), RGB(0xFF, 0xFF, 0xCC)) << "cell spacing";
    // The row's colour inside a cell's 1-pixel margin, the cell's own
    // colour over it, and the cell outline around both.
    EXPECT_EQ(Pixel(image, row.right - 3, row.bottom - 3), RGB(0xCC, 0xFF, 0xCC)) << "row colour";
    EXPECT_EQ(Pixel(image, own.right - 3, own.bottom - 3), RGB(0xCC, 0xCC, 0xFF)) << "cell colour";
    EXPECT_EQ(Pixel(image, own.left, own.bottom - 3), RGB(160, 160, 160)) << "cell outline";
    // The picture tiles from the cell's corner; its see-through part shows
    // the row's colour.
    EXPECT_EQ(Pixel(image, tiled.left + 2, tiled.top + 2), RGB(255, 160, 0)) << "tile corner";
    EXPECT_EQ(Pixel(image, tiled.left + 16 + 2, tiled.top + 2), RGB(255, 160, 0)) << "the next tile";
    EXPECT_EQ(Pixel(image, tiled.left + 8, tiled.top + 8), RGB(0xCC, 0xFF, 0xCC)) << "see-through part";
    // The nested table paints its own colour inside its cell.
    EXPECT_GE(nested.left, box(cells[4]).left);
    EXPECT_EQ(Pixel(image, nested.right - 2, nested.top + 2), RGB(0xFF, 0, 0)) << "nested table colour";
}

// Pictures inline, floated left and right (each with its arrow at its
// place in the text and a black frame around its float box), framed in the
// link colour inside a link, and the placeholder for a missing file.
TEST_F(PageRenderTest, PicturesShowInlineFloatedLinkedAndMissing)
{
    const std::string command = RenderCommand({FixturePath("images.html"), std::to_string(kWidth), out.string()});
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    LayOutFixture("images.html");

    auto imageWithAlt = [&](const std::string& alt) -> CImageElement* {
        for (CTreeNode* n = doc->GetPageTree()->GetRoot(); n; n = CPageTree::NextInOrder(n, nullptr))
            if (auto* img = dynamic_cast<CImageElement*>(n->GetElement()); img && img->m_strAlt == "\"" + alt + "\"")
                return img;
        return nullptr;
    };
    const COLORREF magenta = RGB(255, 0, 255);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);

    CImageElement* inlined = imageWithAlt("inline");
    ASSERT_NE(inlined, nullptr);
    const CRect inlineBox = inlined->GetLineRect(&view, 0, false);
    ASSERT_EQ(inlineBox.Size(), CSize(40, 30));
    EXPECT_EQ(Pixel(image, inlineBox.left + 1, inlineBox.top + 1), magenta);
    EXPECT_EQ(Pixel(image, inlineBox.right - 2, inlineBox.bottom - 2), magenta);

    struct FloatCase {
        const char* alt;
        int arrowLeft; // the arrow's head and wings, from the 1 x 1 place's left
        int arrowRight;
    };
    for (const FloatCase& c : {FloatCase{"left", 3, 7}, FloatCase{"right", -6, -1}}) {
        CImageElement* floated = imageWithAlt(c.alt);
        ASSERT_NE(floated, nullptr) << c.alt;
        const FloatRecord* record = view.FindFloat(floated);
        ASSERT_NE(record, nullptr) << c.alt;
        const CRect box = record->box;
        ASSERT_EQ(box.Size(), CSize(40, 30)) << c.alt;
        EXPECT_EQ(Pixel(image, box.left, box.top + 10), black) << c.alt << ": frame";
        EXPECT_EQ(Pixel(image, box.right - 1, box.bottom - 10), black) << c.alt << ": frame";
        EXPECT_EQ(Pixel(image, box.left + 2, box.top + 2), magenta) << c.alt << ": picture in the float box";
        EXPECT_EQ(Pixel(image, box.right - 3, box.bottom - 3), magenta) << c.alt;
        const CRect place = floated->GetLineRect(&view, 0, false);
        ASSERT_EQ(place.Size(), CSize(1, 1)) << c.alt;
        CRect common;
        EXPECT_FALSE(common.IntersectRect(place, box)) << c.alt << ": the picture is not in the text";
        // The wing above the stroke stands in the gap above the line.
        const CRect wing(place.left + c.arrowLeft, place.top - 3, place.left + c.arrowRight, place.top);
        EXPECT_GE(CountNear(image, wing, black, 60), 2) << c.alt << ": the arrow";
        EXPECT_EQ(CountNear(image, CRect(wing.left, wing.top - 4, wing.right, wing.top - 1), black, 60), 0)
            << c.alt << ": nothing above the arrow";
    }
    EXPECT_GE(RunBox("Text beside a left").left, view.FindFloat(imageWithAlt("left"))->box.right)
        << "the text after a left float starts right of it";
    EXPECT_LT(view.FindFloat(imageWithAlt("left"))->box.left, kWidth / 2);
    EXPECT_GT(view.FindFloat(imageWithAlt("right"))->box.right, kWidth / 2);

    // BORDER=3 inside a link: three rings of the link colour around the
    // picture.
    CImageElement* linked = imageWithAlt("linked");
    ASSERT_NE(linked, nullptr);
    const CRect linkedBox = linked->GetLineRect(&view, 0, false);
    ASSERT_EQ(linkedBox.Size(), CSize(46, 36));
    for (int ring = 0; ring < 3; ++ring)
        EXPECT_EQ(Pixel(image, linkedBox.left + ring, linkedBox.top + 15), RGB(0, 0, 255)) << "ring " << ring;
    EXPECT_EQ(Pixel(image, linkedBox.left + 4, linkedBox.top + 15), magenta);

    // A missing picture: a 20 x 20 place framed once in the link colour.
    CImageElement* missing = imageWithAlt("missing");
    ASSERT_NE(missing, nullptr);
    const CRect missingBox = missing->GetLineRect(&view, 0, false);
    ASSERT_EQ(missingBox.Size(), CSize(22, 22));
    EXPECT_EQ(Pixel(image, missingBox.left, missingBox.top + 10), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(image, missingBox.right - 1, missingBox.top + 10), RGB(0, 0, 255));
    EXPECT_NE(Pixel(image, missingBox.left + 10, missingBox.top + 10), white) << "the placeholder picture";
}

// The same page with its mapped picture clicked: the hot spots' outlines
// and handles over the picture, none over the other pictures; the named
// anchor shows its bookmark between its words.
TEST_F(PageRenderTest, AClickedPictureShowsItsHotSpotsAndANamedAnchorItsBookmark)
{
    const std::filesystem::path plain = out.parent_path() / "plain.png";
    const std::string unselected = RenderCommand({FixturePath("images.html"), std::to_string(kWidth), plain.string()});
    ASSERT_EQ(std::system(unselected.c_str()), 0) << unselected;
    const std::string command =
        RenderCommand({"--select-img", "6", FixturePath("images.html"), std::to_string(kWidth), out.string()});
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    wxImage before;
    wxImage image;
    ASSERT_TRUE(before.LoadFile(wxString::FromUTF8(plain.string()), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    LayOutFixture("images.html");

    CImageElement* mapped = nullptr;
    CElement* anchor = nullptr;
    for (CTreeNode* n = doc->GetPageTree()->GetRoot(); n; n = CPageTree::NextInOrder(n, nullptr)) {
        if (auto* img = dynamic_cast<CImageElement*>(n->GetElement()); img && img->m_strAlt == "\"mapped\"")
            mapped = img;
        if (n->GetTagCode() == TAG_A && !n->GetElement()->GetName().empty())
            anchor = n->GetElement();
    }
    ASSERT_NE(mapped, nullptr);
    ASSERT_NE(anchor, nullptr);
    const CRect box = mapped->GetLineRect(&view, 0, false);
    ASSERT_EQ(box.Size(), CSize(40, 30));
    const COLORREF magenta = RGB(255, 0, 255);
    const COLORREF black = RGB(0, 0, 0);
    struct Probe {
        const char* what;
        int x, y; // from the picture's top left corner
    };
    const Probe marks[] = {
        {"the rectangle's top edge", 10, 4},
        {"the rectangle's left edge", 4, 9},
        {"a handle at the rectangle's corner", 16 + 2, 14 + 2},
        {"the circle's rim at its right", 28 + 8, 15},
        {"a handle at the circle's bottom", 28, 15 + 8 + 2},
    };
    for (const Probe& p : marks) {
        EXPECT_EQ(Pixel(before, box.left + p.x, box.top + p.y), magenta) << p.what << ": only the picture unselected";
        EXPECT_EQ(Pixel(image, box.left + p.x, box.top + p.y), black) << p.what;
    }
    EXPECT_EQ(Pixel(image, box.left + 10, box.top + 22), magenta) << "the picture outside the hot spots";

    const CRect bookmark = anchor->GetLineRect(&view, 0, false);
    ASSERT_EQ(bookmark.Size(), CSize(16, 23));
    EXPECT_GT(CountNear(image, bookmark, RGB(40, 90, 200), 30), 60) << "the bookmark picture";
    EXPECT_LE(RunBox("Mark").right, bookmark.left);
}

TEST_F(PageRenderTest, BadArgumentsAreRefusedWithAMessage)
{
    struct Case {
        const char* why;
        std::string command;
    };
    const Case cases[] = {
        {"a width that is no number", RenderCommand({FixturePath(), "wide", out.string()})},
        {"a width below 20 pixels", RenderCommand({FixturePath(), "5", out.string()})},
        {"a page that does not exist", RenderCommand({"/nonexistent/page.html", "400", out.string()})},
        {"an output folder that does not exist", RenderCommand({FixturePath(), "400", "/nonexistent/out.png"})},
        {"an argument missing", RenderCommand({FixturePath(), "400"})},
    };
    for (const Case& c : cases) {
        const std::string command = c.command + " 2>/dev/null";
        EXPECT_NE(std::system(command.c_str()), 0) << c.why;
    }
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing written";
}

// Link text in the page's link colour and a named anchor's bookmark where
// layout put them.
TEST_F(PageRenderTest, AnchorTextAndBookmarkShowWhereLayoutPutThem)
{
    const std::string command = RenderCommand({FixturePath("links.html"), std::to_string(kWidth), out.string()});
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    LayOutFixture("links.html");

    const COLORREF link = app.m_crLink & 0xFFFFFF;
    const CRect linked = RunBox("LINKED");
    const CRect plain = RunBox(" plain");
    ASSERT_FALSE(linked.IsRectEmpty());
    ASSERT_FALSE(plain.IsRectEmpty());
    EXPECT_GT(CountNear(image, linked, link, 40), 20) << "link text in the link colour";
    EXPECT_EQ(CountNear(image, plain, link, 40), 0) << "the text after the link is not";

    CElement* anchor = nullptr;
    for (CTreeNode* n = doc->GetPageTree()->GetRoot(); n; n = CPageTree::NextInOrder(n, nullptr))
        if (n->GetTagCode() == TAG_A && !n->GetElement()->GetName().empty())
            anchor = n->GetElement();
    ASSERT_NE(anchor, nullptr);
    const CRect bookmark = anchor->GetLineRect(&view, 0, false);
    ASSERT_EQ(bookmark.Size(), CSize(16, 23)) << "the bookmark picture's size";
    // The bookmark's blue face fills much of its box.
    EXPECT_GT(CountNear(image, bookmark, RGB(40, 90, 200), 30), 60);
    EXPECT_LE(RunBox("before").right, bookmark.left);
    EXPECT_LE(bookmark.right, RunBox("after").left);
}

TEST_F(PageRenderTest, FormFieldsShowTheirControlsWhereLayoutPutThem)
{
    const std::string command = RenderCommand({FixturePath("forms.html"), std::to_string(kWidth), out.string()});
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    LayOutFixture("forms.html");

    std::vector<CElement*> fields;
    CElement* form = nullptr;
    for (CTreeNode* n = doc->GetPageTree()->GetRoot(); n; n = CPageTree::NextInOrder(n, nullptr)) {
        const int tag = n->GetTagCode();
        if (tag == TAG_INPUT || tag == TAG_SELECT || tag == TAG_TEXTAREA)
            fields.push_back(n->GetElement());
        if (tag == TAG_FORM)
            form = n->GetElement();
    }
    ASSERT_EQ(fields.size(), 11u);
    ASSERT_NE(form, nullptr);
    auto box = [&](CElement* e) { return e->GetLineRect(&view, 0, false); };
    auto centre = [&](const CRect& r) { return Pixel(image, (r.left + r.right) / 2, (r.top + r.bottom) / 2); };
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    const CRect text = box(fields[0]);
    const CRect check = box(fields[1]);
    const CRect radio = box(fields[2]);
    const CRect list = box(fields[4]);
    const CRect area = box(fields[5]);
    const CRect picture = box(fields[6]);
    for (const CRect& r : {text, check, radio, list, area, picture})
        ASSERT_FALSE(r.IsRectEmpty());
    // White boxes on the page's yellow.
    EXPECT_EQ(centre(text), white) << "the text field";
    EXPECT_GT(CountNear(image, list, white, 0), list.Width() * list.Height() / 3) << "the list";
    EXPECT_EQ(Pixel(image, area.left + 4, area.top + 4), white) << "the text area";
    // Checked: the box's tick and the button's dot.
    EXPECT_GE(CountNear(image, CRect(check.left + 2, check.top + 1, check.right - 2, check.bottom - 2), black, 40),
              15);
    EXPECT_EQ(centre(radio), black);
    // An image field without its picture: a blue frame.
    EXPECT_EQ(Pixel(image, picture.left, (picture.top + picture.bottom) / 2), RGB(0, 0, 255));
    // The other kinds: a password field white like a text field, the two
    // buttons face grey (a caption cut at the button's edges), a file field
    // nothing at all.
    const CRect password = box(fields[7]);
    EXPECT_EQ(Pixel(image, password.right - 4, (password.top + password.bottom) / 2), white) << "the password field";
    for (int i : {8, 9}) {
        const CRect button = box(fields[i]);
        ASSERT_FALSE(button.IsRectEmpty()) << i;
        EXPECT_GT(CountNear(image, button, RGB(192, 192, 192), 0), button.Width() * button.Height() / 4)
            << "button " << i;
    }
    const CRect press = box(fields[9]);
    EXPECT_GT(CountNear(image, press, black, 60), 10) << "the caption";
    const CRect before(box(fields[8]).right + 1, press.top, press.left, press.bottom);
    EXPECT_EQ(CountNear(image, before, black, 60), 0) << "the caption stays inside its button";
    const CRect file = box(fields[10]);
    ASSERT_FALSE(file.IsRectEmpty());
    EXPECT_EQ(CountNear(image, file, white, 0), 0) << "a file field shows nothing";
    EXPECT_EQ(CountNear(image, file, black, 60), 0) << "and no caption spills into it";
    // The form's dotted grey frame along its top: grey (smoothed by the
    // toolkit) and gaps.
    const CRect frame = box(form);
    const CRect top(frame.left, frame.top, frame.right, frame.top + 1);
    const int grey = CountNear(image, top, RGB(128, 128, 128), 30);
    EXPECT_GT(grey, frame.Width() / 4);
    EXPECT_LT(grey, frame.Width() - 4);
}

// Objects the editor does not run: a marquee is a still box of its own
// colour holding its text (the words inside are not page text), an applet
// a framed box with its engraved label, EMBED and OBJECT framed boxes, and
// a right-aligned applet a float at the right edge.
TEST_F(PageRenderTest, MarqueeAppletAndPluginBoxesShowWhereLayoutPutThem)
{
    const std::string command = RenderCommand({FixturePath("objects.html"), std::to_string(kWidth), out.string()});
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(out.string()), wxBITMAP_TYPE_PNG));
    LayOutFixture("objects.html");

    std::vector<CElement*> applets;
    for (CTreeNode* n = doc->GetPageTree()->GetRoot(); n; n = CPageTree::NextInOrder(n, nullptr))
        if (n->GetTagCode() == TAG_APPLET)
            applets.push_back(n->GetElement());
    ASSERT_EQ(applets.size(), 2u);
    auto box = [&](int tag) { return Find(tag)->GetElement()->GetLineRect(&view, 0, false); };
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);

    // The marquee: yellow inside its frame, its words drawn in it once and
    // nowhere else.
    const CRect marquee = box(TAG_MARQUEE);
    ASSERT_EQ(marquee.Width(), 200);
    EXPECT_GT(CountNear(image, marquee, RGB(255, 255, 0), 10), marquee.Width() * marquee.Height() / 2);
    EXPECT_GT(CountNear(image, marquee, black, 80), 20) << "its text";
    CElement* words = Run("words");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->GetLineCount(), 0) << "the words inside are not laid out as page text";
    const CRect after = RunBox(" after");
    ASSERT_FALSE(after.IsRectEmpty());
    EXPECT_GE(after.left, marquee.right) << "the line goes on after the box";

    // The inline applet: a frame around white, the label at its bottom.
    const CRect applet = applets[0]->GetLineRect(&view, 0, false);
    ASSERT_EQ(applet.Size(), CSize(120, 60));
    EXPECT_EQ(Pixel(image, applet.left, applet.top + 30), black) << "left edge";
    EXPECT_GE(CountNear(image, CRect(applet.right - 3, applet.top + 25, applet.right, applet.top + 35), black, 0), 10)
        << "right edge";
    EXPECT_EQ(Pixel(image, applet.left + 60, applet.top + 10), white);
    const CRect label(applet.left + 1, applet.bottom - 20, applet.right - 2, applet.bottom - 2);
    EXPECT_GT(CountNear(image, label, RGB(128, 128, 128), 70), 10) << "the engraved label";

    // EMBED and OBJECT: framed boxes of their size.
    for (int tag : {TAG_EMBED, TAG_OBJECT}) {
        const CRect r = box(tag);
        ASSERT_FALSE(r.IsRectEmpty()) << tag;
        EXPECT_EQ(Pixel(image, r.left, (r.top + r.bottom) / 2), black) << tag;
        EXPECT_EQ(Pixel(image, (r.left + r.right) / 2, r.top), black) << tag;
        EXPECT_EQ(Pixel(image, (r.left + r.right) / 2, (r.top + r.bottom) / 2), white) << tag;
    }
    EXPECT_EQ(box(TAG_EMBED).Size(), CSize(80, 50));
    EXPECT_EQ(box(TAG_OBJECT).Size(), CSize(70, 40));

    // The right-aligned applet floats at the right edge in its own frame.
    const FloatRecord* record = view.FindFloat(applets[1]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->box.Size(), CSize(60, 40));
    EXPECT_GT(record->box.left, kWidth / 2);
    EXPECT_EQ(Pixel(image, record->box.left, record->box.top + 20), black);
    EXPECT_LE(RunBox("Text beside").right, record->box.left) << "the text keeps clear of it";
}

} // namespace
