// IMG on a real page in a real folder, with its pictures opened by the
// picture library: the sizes layout gives it, the placeholder, ALIGN, SRC
// as held and as written for the place written to, the tag kept tight
// against the end of a link, and clones and copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../platform/TestFolder.h"
#include "../../view/PageFixture.h"
#include "elements/ImageElements.h"
#include "model/TreeNode.h"
#include "shell/gui/PicsOpener.h"
#include "text/Source.h"
#include "util/UrlHelpers.h"
#include "model/LineRecord.h"

namespace fs = std::filesystem;

namespace {

class ImageElementTest : public PageTest {
protected:
    ImageElementTest()
    {
        InstallPictureServices(app);
        fs::create_directories(site / "img");
        // 40 x 30 pixels.
        fs::copy_file(fs::path(VIVADOV_FIXTURES) / "render" / "picture.png", site / "img/p.png");
    }

    // site/index.htm holding body, opened and laid out 600 pixels wide.
    void Open(const std::string& body)
    {
        {
            std::ofstream(site / "index.htm", std::ios::binary) << "<html><body>" << body << "</body></html>";
        }
        view.SetDocument(nullptr);
        doc = std::make_unique<CRazoruDoc>();
        ASSERT_TRUE(doc->OnOpenDocument(site / "index.htm"));
        ShowPage();
        // (As the view's page layout does: no float of the last page stays.)
        view.ClearFloats();
        LayOut(600);
    }
    std::vector<CImageElement*> Images() const
    {
        std::vector<CImageElement*> found;
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (auto* img = dynamic_cast<CImageElement*>(n->GetElement()))
                found.push_back(img);
        return found;
    }
    CImageElement* Image() const
    {
        const std::vector<CImageElement*> all = Images();
        return all.empty() ? nullptr : all.front();
    }
    // The page as saved, without a file.
    std::string Written() { return WritePagePlain(*doc); }
    // Both phases of the image's writer, in plain mode, for a file at
    // target (a copy written elsewhere with derivedCopy).
    std::string WriteImage(CImageElement& image, const std::string& target, bool derivedCopy)
    {
        CSource out(doc.get(), nullptr);
        out.BeginOutput(true);
        out.m_strTargetPath = target;
        out.m_bDerivedCopy = derivedCopy;
        int indent = -1;
        int newLine = 0;
        image.WriteHtml(out, TAG_IMG, WRITE_OPEN, 0, &indent, &newLine);
        image.WriteHtml(out, TAG_IMG, WRITE_CLOSE, 0, &indent, &newLine);
        std::string text;
        EXPECT_TRUE(out.EndOutput(text));
        return text;
    }

    CTestFolder site;
    CTestFolder other;
};

} // namespace

TEST_F(ImageElementTest, SizesAndThePlaceholderAndBorderWrittenAsRead)
{
    struct Case {
        const char* tag;
        CSize box; // the placed box, border and spaces included
        bool hasPicture;
    };
    const Case cases[] = {
        {"<img src=\"img/p.png\">", {40, 30}, true},
        {"<img src=\"img/p.png\" width=\"80\">", {80, 30}, true}, // no aspect scaling
        {"<img src=\"img/p.png\" height=\"12\">", {40, 12}, true},
        {"<img src=\"img/p.png\" width=\"80\" height=\"10\">", {80, 10}, true},
        {"<img src=\"img/p.png\" vspace=\"2\" hspace=\"5\">", {50, 34}, true},
        {"<img src=\"img/p.png\" border=\"2\">", {44, 34}, true},
        {"<img src=\"img/missing.png\">", {22, 22}, false},
        {"<img src=\"img/missing.png\" border=\"0\">", {22, 22}, false},
        {"<img src=\"img/missing.png\" width=\"50\" height=\"10\">", {52, 12}, false},
        {"<img>", {22, 22}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Open(std::string("<p>") + c.tag + "</p>");
        CImageElement* img = Image();
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->GetPicture() != nullptr, c.hasPicture);
        EXPECT_EQ(img->GetLineRect(&view, 0, false).Size(), c.box);
        if (c.hasPicture) {
            EXPECT_EQ(CSize(img->m_nNaturalWidth, img->m_nNaturalHeight), CSize(40, 30));
        }
        // Read attributes are written back as read: no BORDER of the
        // editor's own, BORDER "0" kept.
        EXPECT_NE(Written().find(std::string("<p>") + c.tag + "</p>"), std::string::npos) << Written();
    }
}

// A table cell that holds only a picture is measured at least as wide as
// the picture (a float one pixel more), however narrow the page.
TEST_F(ImageElementTest, ACellHoldingAPictureIsMeasuredAtLeastAsWideAsIt)
{
    for (const char* align : {"", " align=left", " align=right", " hspace=\"6\""}) {
        SCOPED_TRACE(align);
        Open(std::string("<table><tr><td><img src=\"img/p.png\"") + align + "></td></tr></table>");
        CImageElement* img = Image();
        ASSERT_NE(img, nullptr);
        const int wanted = std::string(align).find("hspace") != std::string::npos ? 52 : 40;
        CElement* cell = doc->GetPageTree()->FindDescendantByTag(TAG_TD, doc->GetPageTree()->GetRoot())->GetElement();
        EXPECT_GE(cell->GetLineRect(&view, 0, false).Width(), wanted);
    }
}

TEST_F(ImageElementTest, AlignKeywordsGivePlacementCodesAndUnknownOnesAreDropped)
{
    struct Case {
        const char* paragraph; // the P's attributes
        const char* align;     // the IMG's ALIGN as written
        int placement;
        bool written;
    };
    const Case cases[] = {
        {"", "middle", OBJALIGN_MIDDLE, true},
        {"", "\"MIDDLE\"", OBJALIGN_MIDDLE, true},
        {"", "AbsMiddle", OBJALIGN_MIDDLE, true},
        {"", "texttop", OBJALIGN_TOP, true},
        {"", "baseline", OBJALIGN_BOTTOM, true},
        {"", "center", OBJALIGN_CENTER, true},
        {"", "left", OBJALIGN_FLOAT_LEFT, true},
        {"", "\"Right\"", OBJALIGN_FLOAT_RIGHT, true},
        {"", "foo", OBJALIGN_FLOAT_LEFT, false}, // a left paragraph: a left float
        {" align=right", "foo", OBJALIGN_FLOAT_RIGHT, false},
        {" align=center", "foo", OBJALIGN_CENTER, false},
    };
    for (const Case& c : cases) {
        const std::string tag = std::string("<img src=\"img/p.png\" align=") + c.align + ">";
        SCOPED_TRACE(tag + " in <p" + c.paragraph + ">");
        Open(std::string("<p") + c.paragraph + ">" + tag + "x</p>");
        CImageElement* img = Image();
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->Marks()->placement, c.placement);
        const bool floats = c.placement == OBJALIGN_FLOAT_LEFT || c.placement == OBJALIGN_FLOAT_RIGHT;
        EXPECT_EQ(view.FindFloat(img) != nullptr, floats);
        if (floats) {
            EXPECT_EQ(view.FindFloat(img)->box.Size(), CSize(40, 30));
        }
        // The reader holds values quoted; keywords are written in lower case.
        const std::string written = Written();
        const size_t start = written.find("<img");
        ASSERT_NE(start, std::string::npos) << written;
        const std::string imgTag = written.substr(start, written.find('>', start) - start);
        EXPECT_EQ(imgTag.find(" align=") != std::string::npos, c.written) << written;
        if (!c.written) {
            EXPECT_NE(written.find("<img src=\"img/p.png\">x"), std::string::npos) << written;
        }
    }
}

TEST_F(ImageElementTest, SrcIsHeldAbsoluteAndWrittenForThePlaceWrittenTo)
{
    // A FILE:// prefix (any case) is dropped as SRC is read.
    for (const char* src : {"FILE:///pics/a.png", "file:///pics/a.png", "File:///pics/a.png"}) {
        Open(std::string("<img src=\"") + src + "\">");
        EXPECT_EQ(Image()->m_strSrc, "\"/pics/a.png\"") << src;
    }

    Open("<img src=\"img/p.png\">");
    CImageElement* img = Image();
    const std::string picture = site / "img/p.png";
    ASSERT_EQ(img->m_strSrc, "\"" + picture + "\"") << "held absolute";
    const std::string siteName = fs::path(site.Path()).filename().string();
    struct Case {
        const char* why;
        std::string target;
        bool derivedCopy;
        bool selectionOnly;
        std::string edited; // the local file of a changed picture
        std::string src;
    };
    const Case cases[] = {
        {"saved again in its folder", site / "index.htm", false, false, "", "img/p.png"},
        {"saved as into another folder", other / "page.htm", false, false, "", "../" + siteName + "/img/p.png"},
        {"a copy written elsewhere keeps the file", other / "copy.htm", true, false, "", MakeFileUrl(picture)},
        {"the selection alone", site / "index.htm", false, true, "", MakeFileUrl(picture)},
        {"a copy shows a changed picture's own file", other / "copy.htm", true, false, other / "edited.png",
         MakeFileUrl(other / "edited.png")},
        {"the page itself still names the picture", site / "index.htm", false, false, other / "edited.png",
         "img/p.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc->m_bWriteSelectionOnly = c.selectionOnly;
        img->SetSelected(c.selectionOnly);
        img->m_nPictureModified = c.edited.empty() ? 0 : 1;
        img->m_strLocalPicture = c.edited.empty() ? picture : c.edited;
        EXPECT_EQ(WriteImage(*img, c.target, c.derivedCopy), "<img src=\"" + c.src + "\">");
        EXPECT_EQ(img->m_strSrc, "\"" + picture + "\"") << "held as it was";
    }
    doc->m_bWriteSelectionOnly = false;
    img->SetSelected(false);
    // Once the saver has set SRC itself, the next write takes it as it
    // stands; the one after that relinks again.
    img->m_strSrc = "\"p.png\"";
    img->m_nRelink = 0;
    EXPECT_EQ(WriteImage(*img, other / "page.htm", false), "<img src=\"p.png\">");
    EXPECT_EQ(img->m_nRelink, 1);
}

TEST_F(ImageElementTest, NoLineEndAfterThePictureOfALinkOrInPreformattedText)
{
    const std::string body = "<p><a href=\"next.htm\"><img src=\"img/p.png\"></a>\n"
                             "<a href=\"next.htm\">see <img src=\"img/p.png\" align=middle></a></p>\n"
                             "<pre><img src=\"img/p.png\">\n  two</pre>";
    Open(body);
    const std::string written = Written();
    EXPECT_NE(written.find("<a href=\"next.htm\"><img src=\"img/p.png\"></a>"), std::string::npos) << written;
    EXPECT_NE(written.find("see <img src=\"img/p.png\" align=\"middle\"></a>"), std::string::npos) << written;
    EXPECT_NE(written.find("<pre><img src=\"img/p.png\">\n  two</pre>"), std::string::npos) << written;
}

TEST_F(ImageElementTest, ClonesAndCopiesTakeTheAttributesAndOpenThePictureAgain)
{
    Open("<p><img src=\"img/p.png\" width=20 onMouseOver=\"over()\" onMouseOut=\"out()\" usemap=\"#m\">x</p>");
    CImageElement* img = Image();
    ASSERT_NE(img->GetPicture(), nullptr);
    img->m_strThemeName = "Blue Theme";
    img->m_overlay.text = "Caption";
    img->m_overlay.hasFont = true;
    img->m_overlay.font.face = "Serif";
    img->m_nPictureModified = 1;

    struct Case {
        const char* why;
        bool edited; // the picture was changed in memory
    };
    for (const Case& c : {Case{"a picture as read", false}, Case{"a picture edited in memory", true}}) {
        SCOPED_TRACE(c.why);
        img->m_nPictureEdited = c.edited ? 1 : 0;
        std::unique_ptr<CElement> made = img->Clone(0);
        auto* clone = dynamic_cast<CImageElement*>(made.get());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->m_strSrc, img->m_strSrc);
        EXPECT_EQ(clone->m_strWidth, "\"20\"");
        EXPECT_EQ(clone->m_strBorder, "") << "a read IMG's clone has no BORDER either";
        EXPECT_EQ(clone->m_strOnMouseOver, "\"over()\"");
        EXPECT_EQ(clone->m_strOnMouseOut, "\"out()\"");
        EXPECT_EQ(clone->GetUseMap(), "\"#m\"");
        EXPECT_EQ(clone->m_strThemeName, "Blue Theme");
        EXPECT_EQ(clone->m_overlay, img->m_overlay);
        EXPECT_EQ(clone->m_nPictureEdited, img->m_nPictureEdited);
        EXPECT_EQ(clone->m_nPictureModified, 1);
        EXPECT_EQ(CSize(clone->m_nWidth, clone->m_nHeight), CSize(20, 30)) << "the parsed size";
        if (!c.edited) {
            EXPECT_EQ(clone->GetPicture(), nullptr) << "opened again at the next layout";
            EXPECT_FALSE(clone->m_bPictureLoaded);
        } else if (clone->GetPicture()) {
            // A private copy, never the shared picture.
            EXPECT_NE(clone->GetPicture(), img->GetPicture());
            EXPECT_TRUE(clone->m_bPictureLoaded);
        } else {
            EXPECT_FALSE(clone->m_bPictureLoaded) << "no copy could be made: opened again";
        }
    }

    // A copy into an image that has a picture drops it and keeps the font
    // it had when the source has none.
    Open("<p><img src=\"img/p.png\"><img src=\"img/p.png\" alt=\"second\">x</p>");
    CImageElement* first = Images().at(0);
    CImageElement* second = Images().at(1);
    first->m_overlay.hasFont = true;
    first->m_overlay.font.face = "Serif";
    second->m_overlay.text = "New";
    ASSERT_NE(first->GetPicture(), nullptr);
    first->CopyFrom(*second);
    EXPECT_EQ(first->m_strAlt, "\"second\"");
    EXPECT_EQ(first->m_overlay.text, "New");
    EXPECT_EQ(first->m_overlay.font.face, "Serif");
    EXPECT_EQ(first->GetPicture(), nullptr);
    EXPECT_FALSE(first->m_bPictureLoaded);
    LayOut(600);
    EXPECT_NE(first->GetPicture(), nullptr) << "opened again";
}

TEST_F(ImageElementTest, AnInsertedPictureHasNoBorderAndTheParagraphsAlignment)
{
    doc = std::make_unique<CRazoruDoc>();
    doc->SetAlignment(ALIGN_CENTER);
    TagTableEntry row;
    ASSERT_TRUE(app.LookupTag(TAG_IMG, row));
    CImageElement made(doc.get(), row);
    EXPECT_EQ(made.m_strBorder, "0");
    EXPECT_EQ(made.m_nRelink, 1);
    EXPECT_EQ(made.GetLayoutAlignment(), ALIGN_CENTER);
    EXPECT_EQ(WriteImage(made, {}, false), "<img border=0>");

    // The paragraph alignment handed to an inserted picture is its own
    // field, never its ALIGN, and is not written.
    const ParsedAttribute paragraph{FMT_ATTR_ALIGN, "", "3"};
    made.SetAttributes({&paragraph, 1});
    EXPECT_EQ(made.GetAlignText(), "");
    EXPECT_EQ(made.m_strParagraphAlign, "3");
    EXPECT_EQ(WriteImage(made, {}, false), "<img border=0>");
}
