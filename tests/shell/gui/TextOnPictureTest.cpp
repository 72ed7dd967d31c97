// Text drawn on pictures through the application's picture services over
// the real picture library: where the text lands (pixel probes), redrawing
// an image's text from its picture without text, the file name of the new
// picture and its PNG fallback, transparency, and private copies.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <filesystem>

#include "../../model/ModelFixture.h"
#include "../../util/TempFolder.h"
#include "elements/ImageElements.h"
#include "platform/gui/Pics.h"
#include "shell/gui/PicsOpener.h"

namespace {

const COLORREF kPaper = RGB(255, 255, 255);
const COLORREF kMagenta = RGB(255, 0, 255);
// U+2588 FULL BLOCK: its ink covers the whole line box, so the first inked
// row is where the text was put.
const char* const kBlock = "\xE2\x96\x88";

// A picture of width x height in one colour, saved to path and opened
// through the application's cache; transparent marks that colour
// transparent in the file.
CPicture* MakePicture(CRazoruApp& app, const std::string& path, int width, int height, COLORREF colour,
                      bool transparent = false)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour))));
    dc.Clear();
    auto made = CPics::NewPicture(dc, CRect(0, 0, width, height), path);
    EXPECT_NE(made, nullptr);
    if (!made)
        return nullptr;
    made->SetTransparency(transparent, colour);
    EXPECT_EQ(made->SavePictureAs(path), 1) << path;
    return app.OpenPicture(path);
}

bool Inked(const CPicture& picture, int x, int y)
{
    const std::uint8_t* p = picture.GetRgbaPixels() + (std::size_t(y) * picture.GetWidth() + x) * 4;
    return p[0] < 128 && p[1] < 128 && p[2] < 128;
}

// The first and last rows and columns holding ink; -1 when there is none.
CRect InkBounds(const CPicture& picture)
{
    CRect ink(-1, -1, -1, -1);
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (Inked(picture, x, y)) {
                if (ink.left < 0) {
                    ink = CRect(x, y, x, y);
                    continue;
                }
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// The line height of text in font, as the rendering measures it.
int MeasuredHeight(const PictureFont& font, const std::string& text)
{
    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    wxFontInfo info(wxSize(0, font.pixelHeight));
    info.FaceName(wxString::FromUTF8(font.face));
    dc.SetFont(wxFont(info));
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetMultiLineTextExtent(wxString::FromUTF8(text), &w, &h);
    return h;
}

// A font whose line of text measures 20 pixels, so that the placements
// read as plain numbers.
PictureFont TwentyPixelFont()
{
    PictureFont font;
    font.face = "Liberation Sans";
    font.pixelHeight = 20;
    EXPECT_EQ(MeasuredHeight(font, kBlock), 20);
    return font;
}

class TextOnPicture : public ModelTest {
protected:
    TextOnPicture()
    {
        InstallPictureServices(app);
        app.m_strTempFolder = folder.Path();
    }
    TempFolder folder;
};

} // namespace

TEST_F(TextOnPicture, TextLandsWhereItsPositionsSay)
{
    CPicture* paper = MakePicture(app, folder.File("paper.png"), 60, 100, kPaper);
    ASSERT_NE(paper, nullptr);
    OverlayText overlay;
    overlay.text = kBlock;
    overlay.hasFont = true;
    overlay.font = TwentyPixelFont();
    struct Case {
        int horizontal, vertical;
        int top;        // first inked row
        int edge;       // -1: ink starts at the left edge, 1: ends at the right edge, 0: centred
    };
    const Case cases[] = {
        {0, 0, 0, -1}, {1, 1, 40, 0}, {2, 2, 80, 1}, {0, 2, 80, -1}, {2, 0, 0, 1},
    };
    for (const Case& c : cases) {
        overlay.horizontal = c.horizontal;
        overlay.vertical = c.vertical;
        std::unique_ptr<CPicture> made(app.RenderTextOnPicture(*paper, 60, 100, overlay, "b.png"));
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->GetWidth(), 60);
        ASSERT_EQ(made->GetHeight(), 100);
        const CRect ink = InkBounds(*made);
        const std::string where = std::to_string(c.horizontal) + "/" + std::to_string(c.vertical);
        ASSERT_GE(ink.left, 0) << where << ": no text drawn";
        EXPECT_NEAR(ink.top, c.top, 1) << where;
        EXPECT_LE(ink.bottom, c.top + 20) << where;
        if (c.edge < 0) {
            EXPECT_LE(ink.left, 2) << where;
        } else if (c.edge > 0) {
            EXPECT_GE(ink.right, 57) << where;
        } else {
            EXPECT_NEAR(ink.left + ink.right, 59, 2) << where;
        }
    }
    // A position outside 0 to 2 draws the picture without text.
    overlay.vertical = 3;
    std::unique_ptr<CPicture> none(app.RenderTextOnPicture(*paper, 60, 100, overlay, "b.png"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(InkBounds(*none).left, -1);
    app.ReleasePicture(paper);
}

TEST_F(TextOnPicture, EachRedrawStartsFromThePictureWithoutText)
{
    auto* body = Root(TAG_BODY);
    auto* img = Add<CImageElement>(body, TAG_IMG);
    img->m_strSrc = "\"Buttons/Go.PNG\"";
    img->m_pPicture = MakePicture(app, folder.File("go.png"), 60, 100, kPaper);
    ASSERT_NE(img->m_pPicture, nullptr);
    CPicture* base = img->m_pPicture;
    img->m_nWidth = 60;
    img->m_nHeight = 100;

    // Nothing happens without text.
    img->RedrawTextOnPicture(nullptr);
    EXPECT_EQ(img->m_pPicture, base);
    EXPECT_EQ(img->m_nPictureModified, 0);

    img->m_overlay.text = kBlock;
    img->m_overlay.hasFont = true;
    img->m_overlay.font = TwentyPixelFont();
    const int edits[][2] = {{0, 0}, {2, 0}, {1, 2}}; // horizontal, vertical
    for (const auto& edit : edits) {
        img->m_overlay.horizontal = edit[0];
        img->m_overlay.vertical = edit[1];
        img->RedrawTextOnPicture(nullptr);
    }
    ASSERT_NE(img->m_pPicture, base);
    EXPECT_EQ(img->m_pBasePicture, base);
    EXPECT_EQ(img->m_nPictureModified, 1);
    EXPECT_EQ(img->m_pPicture->GetFileName(), "Buttons/Go.PNG");
    // Only the last text shows: one block centred at the bottom.
    const CRect ink = InkBounds(*img->m_pPicture);
    EXPECT_NEAR(ink.top, 80, 1);
    EXPECT_NEAR(ink.left + ink.right, 59, 2);
    EXPECT_EQ(InkBounds(*base).left, -1) << "the base picture keeps no text";
    EXPECT_NE(app.GetPictureCache()->FindEntry(base), nullptr) << "the base picture is still held";
}

TEST_F(TextOnPicture, NewPictureKeepsTheNameOrFallsBackToPng)
{
    CPicture* paper = MakePicture(app, folder.File("paper.png"), 30, 20, kPaper);
    ASSERT_NE(paper, nullptr);
    OverlayText overlay;
    overlay.text = "Go";
    const struct {
        const char* fileName;
        const char* name;
    } cases[] = {
        {"\"Images/Caption.JPG\"", "Images/Caption.JPG"},
        {"images/caption.gif", "images/caption.gif"},
        {"\"Images/Caption.wmf\"", "Images/Caption.png"},
        {"Images/Caption.Emf", "Images/Caption.png"},
        {"Images.v2/Caption", "Images.v2/Caption.png"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CPicture> made(app.RenderTextOnPicture(*paper, 30, 20, overlay, c.fileName));
        ASSERT_NE(made, nullptr) << c.fileName;
        EXPECT_EQ(made->GetFileName(), c.name) << c.fileName;
    }
    app.ReleasePicture(paper);
}

TEST_F(TextOnPicture, NewPicturesTakeTheSourcesTransparency)
{
    CPicture* clear = MakePicture(app, folder.File("clear.gif"), 40, 30, kMagenta, true);
    CPicture* solid = MakePicture(app, folder.File("solid.png"), 40, 30, kMagenta, false);
    ASSERT_NE(clear, nullptr);
    ASSERT_NE(solid, nullptr);
    ASSERT_TRUE(clear->m_bTransparent);
    OverlayText overlay;
    overlay.text = kBlock;
    overlay.vertical = 0;
    for (CPicture* source : {clear, solid}) {
        std::unique_ptr<CPicture> made(app.RenderTextOnPicture(*source, 40, 30, overlay, "t.gif"));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->m_bTransparent, source->m_bTransparent);
        EXPECT_EQ(made->m_crTransparent, source->m_crTransparent);
        // A corner far from the text: see-through only on the transparent one.
        const std::uint8_t alpha = made->GetRgbaPixels()[(29 * 40 + 0) * 4 + 3];
        EXPECT_EQ(alpha, source->m_bTransparent ? 0 : 255);
        // The private copy and the temporary copy keep it too.
        std::unique_ptr<CPicture> copy(app.CopyElementPicture(*made));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), made.get());
        EXPECT_EQ(copy->m_bTransparent, source->m_bTransparent);
        EXPECT_EQ(InkBounds(*copy), InkBounds(*made));
    }
    app.ReleasePicture(clear);
    app.ReleasePicture(solid);
}

TEST_F(TextOnPicture, TemporaryCopiesAreSavedInTheRunsFolder)
{
    CPicture* paper = MakePicture(app, folder.File("paper.png"), 12, 8, kPaper);
    ASSERT_NE(paper, nullptr);
    TempFolder::Write(folder.File("tmp1.jpg"), "taken");
    std::string first;
    std::string second;
    std::unique_ptr<CPicture> a(app.CopyPictureToTemp(*paper, first));
    std::unique_ptr<CPicture> b(app.CopyPictureToTemp(*paper, second));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(first, folder.File("tmp2.jpg")) << "an existing file is never overwritten";
    EXPECT_EQ(second, folder.File("tmp3.jpg"));
    EXPECT_EQ(TempFolder::Read(folder.File("tmp1.jpg")), "taken");
    auto reopened = CPics::OpenPicture(second);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetWidth(), 12);
    EXPECT_EQ(a->GetFileName(), first);

    // Without a temporary folder nothing is made.
    app.m_strTempFolder.clear();
    std::string none = "left";
    EXPECT_EQ(app.CopyPictureToTemp(*paper, none), nullptr);
    EXPECT_EQ(none, "");
    app.ReleasePicture(paper);
}
