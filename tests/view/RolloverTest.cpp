// Text rollovers and swap images: the elements, handlers, names and head
// script the page tree makes for them (as a page is read, never as it is
// written), and how a page with rollovers is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../platform/TestFolder.h"
#include "../tools/PageRoundTrip.h"
#include "EditingSession.h"
#include "PageFixture.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "elements/PageElements.h"
#include "elements/ScriptElements.h"
#include "html/SaveDoc.h"
#include "model/TreeNode.h"
#include "text/CssValues.h"

namespace {

// Exercises the rollover code of the page tree, the image elements and the saver, from reading a
// page through to the bytes written back. Most tests load markup into doc, with ReadPage for a
// whole page, call the tree on nodes found by tag or type, and then compare the handlers, names
// and scripts the elements hold. The saving tests build their own document from a file or from
// bytes and look at the text that comes out. Elements are picked by index from All, which lists
// them in document order, so the order of the markup decides which one a test means.
class RolloverTest : public PageTest {
protected:
    // Reads a whole page into a fresh document shown in the view.
    void ReadPage(const std::string& page)
    {
        // The view lets go of the old document first, because the assignment to doc below releases
        // it and the view would be left pointing at a dead page.
        view.SetDocument(nullptr);
        doc = MakeEmptyPage();
        // A failing ASSERT leaves this helper but not the test that called it, which then goes on
        // with the page left empty or half read.
        ASSERT_TRUE(ReadPageBytes(*doc, page));
        ShowPage();
        // Tests that count or extend m_nameList start from the lists as they stand after this
        // call, so a name put in by hand has to be added after ReadPage.
        view.RebuildNameLists();
    }
    CPageTree& Tree() const { return *doc->GetPageTree(); }
    template <typename T> std::vector<T*> All() const
    {
        std::vector<T*> out;
        CTreeNode* root = Tree().GetRoot();
        // A node without an element is skipped, since dynamic_cast of a null pointer gives null.
        // Classes derived from T match too. The pointers returned belong to the tree and last as
        // long as their elements do.
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (auto* e = dynamic_cast<T*>(n->GetElement()))
                out.push_back(e);
        return out;
    }
    CTreeNode* Head() const { return Tree().FindDescendantByTag(TAG_HEAD, Tree().GetRoot()); }
    // The SCRIPTs of the page whose function is SwapImage.
    int SwapScripts() const
    {
        int count = 0;
        for (CScriptElement* s : All<CScriptElement>())
            if (s->GetText().find("function SwapImage") != std::string::npos)
                ++count;
        return count;
    }
    static size_t Occurrences(const std::string& text, const std::string& what)
    {
        size_t count = 0;
        // The search resumes one character further on, so overlapping matches count: "aa" is found
        // twice in "aaa".
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }
};

TEST_F(RolloverTest, RolloverColourOfALink)
{
    // A COLORREF holds blue in its third byte and red in its lowest, so 0x00FF0000 is blue and
    // 0x000000FF is red. The 255 expected when no rollover colour is found is the same value as
    // red.
    struct Case {
        const char* handler;
        COLORREF colour;
        const char* why;
    } cases[] = {
        {"\"this.style.color='blue'\"", 0x00FF0000, "a colour name"},
        {"\"this.style.color = '#00FF00'\"", 0x0000FF00, "blanks around the equals sign"},
        {"\"THIS.STYLE.COLOR='red'\"", 0x000000FF, "the property in any case"},
        {"\"color='blue'\"", 255, "not the colour property"},
        {"\"this.style.color='nocolour'\"", 255, "no colour"},
        {"", 255, "no handler"},
    };
    for (const Case& c : cases) {
        Read("<p><a href=\"x.htm\">link</a> plain</p>");
        // The handler is set on the element with its surrounding double quotes, the form in which
        // attribute values are held, so the markup needs no handler of its own.
        All<CAnchorElement>().at(0)->m_strOnMouseOver = c.handler;
        // The first text run in document order is the one inside the link, not " plain". The
        // colour is asked of the run and has to be found on the link above it.
        CTreeNode* run = Tree().FindDescendantByTag(TAG_TEXT, Tree().GetRoot());
        EXPECT_EQ(CPageTree::GetRolloverColor(run), c.colour) << c.why;
    }
    Read("<p>plain</p>");
    EXPECT_EQ(CPageTree::GetRolloverColor(Tree().FindDescendantByTag(TAG_TEXT, Tree().GetRoot())), 255u)
        << "no link";
}

TEST_F(RolloverTest, ApplyingARolloverColourLinksAPlainRun)
{
    ReadPage("<html><body link=\"#008000\"><p>plain</p></body></html>");
    CTreeNode* run = Tree().FindDescendantByTag(TAG_TEXT, Tree().GetRoot());
    // An empty address for a run outside any link gives the new link an HREF that goes nowhere, so
    // the handlers have a link to sit on.
    Tree().ApplyRolloverColor(run, 0x00FF0000, "");
    const std::vector<CAnchorElement*> anchors = All<CAnchorElement>();
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(anchors[0]->m_strHref.str(), "\"javascript:void(0)\"");
    EXPECT_EQ(anchors[0]->m_strOnMouseOver.str(), "\"this.style.color='blue'\"");
    // Moving the mouse out has to bring back the colour the link had: #008000 in the BODY tag is
    // RGB(0, 128, 0). Going through FormatCssColor keeps the test independent of how that colour
    // is spelled.
    EXPECT_EQ(anchors[0]->m_strOnMouseOut.str(), "\"this.style.color='" + FormatCssColor(RGB(0, 128, 0)) + "'\"")
        << "the page's LINK colour";
    EXPECT_EQ(CPageTree::GetRolloverColor(run), 0x00FF0000u);
    // A link keeps its HREF.
    Tree().ApplyRolloverColor(run, 0x000000FF, "other.htm");
    // The second call changes the link already there instead of nesting another inside it, so the
    // pointer in anchors still leads to the element checked below.
    EXPECT_EQ(All<CAnchorElement>().size(), 1u);
    EXPECT_EQ(anchors[0]->m_strHref.str(), "\"javascript:void(0)\"");
    EXPECT_EQ(anchors[0]->m_strOnMouseOver.str(), "\"this.style.color='red'\"");
}

TEST_F(RolloverTest, TheFileASwapImageCallSwapsIn)
{
    // The file is the quoted text between the comma and the closing parenthesis, and a call that
    // doesn't have that shape gives an empty string. In these literals a doubled backslash is one
    // character: ' a\b.gif ' comes back with its blanks and its backslash, while the backslash
    // before a quote is dropped, so it\'s.gif becomes it's.gif.
    struct Case {
        const char* handler;
        const char* file;
        const char* why;
    } cases[] = {
        {"\"SwapImage('document.ImageObj0','images/b.gif')\"", "images/b.gif", "a link's call"},
        {"\"SwapImage(ImageObj0,'over/b.gif')\"", "over/b.gif", "an image's call"},
        {"\"SwapImage(x, ' a\\b.gif ' )\"", " a\\b.gif ", "blanks outside the quotes go, those inside stay"},
        {"\"SwapImage(ImageObj0,'it\\'s.gif')\"", "it's.gif", "an escaped quote in the file"},
        {"\"SwapImage(ImageObj0)\"", "", "no comma"},
        {",SwapImage(x,'b.gif')", "", "the comma first"},
        {"\"Swap(x,'b.gif')\"", "", "no SwapImage"},
        {"\"SwapImage(x)'b.gif',\"", "", "the parenthesis before the comma"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImageElement::GetSwapSource(c.handler), c.file) << c.why;
    Read("<p><a href=\"x.htm\" onMouseOut=\"SwapImage('document.I','out.gif')\"><img src=\"a.gif\"></a></p>");
    CElement* img = All<CImageElement>().at(0);
    // The second argument picks the handler: 0 is onMouseOver and 1 is onMouseOut. The link here
    // has just the second, so 0 gives an empty string, as does a number past both.
    EXPECT_EQ(CPageTree::GetSwapImageSource(img, 1), "out.gif") << "read through the link above";
    EXPECT_EQ(CPageTree::GetSwapImageSource(img, 0), "");
    EXPECT_EQ(CPageTree::GetSwapImageSource(img, 2), "") << "no third handler";
}

TEST_F(RolloverTest, SwapImagesGetTheirOwnNamesAndShareOneScript)
{
    ReadPage("<html><head><title>t</title></head><body><p><img src=\"a.gif\"> <img src=\"b.gif\">"
             " <img src=\"c.gif\" name=\"ImageObj2\"></p></body></html>");
    // No element of the page has this name, so a search of the tree alone would hand it out. The
    // first picture takes number 0; the second then finds 1 in this list and 2 on the third
    // picture, and ends at 3.
    view.Pane().State().m_nameList.push_back("ImageObj1");
    const std::vector<CImageElement*> images = All<CImageElement>();
    ASSERT_EQ(images.size(), 3u);
    // The path is a variable because ApplySwapImage writes to it: the backslash comes back as a
    // slash, and the handler gets the same spelling.
    std::string first = "images\\b.gif";
    Tree().ApplySwapImage(&view, images[0], first, 0, "");
    std::string second = "over.gif";
    Tree().ApplySwapImage(&view, images[1], second, 0, "next.htm");
    EXPECT_EQ(first, "images/b.gif") << "the caller's path is changed";
    EXPECT_EQ(images[0]->GetName(), "\"ImageObj0\"");
    EXPECT_EQ(images[1]->GetName(), "\"ImageObj3\"") << "taken in the view's list (1) and the page (2)";
    EXPECT_EQ(SwapScripts(), 1);
    ASSERT_NE(Head(), nullptr);
    ASSERT_NE(Head()->GetFirstChild(), nullptr);
    EXPECT_EQ(Head()->GetFirstChild()->GetTagCode(), TAG_SCRIPT) << "the script comes first in the HEAD";
    // Pins the script by the length of its text, so an edit to the script that changes its length
    // has to change this number as well.
    EXPECT_EQ(Head()->GetFirstChild()->GetElement()->GetText().size(), 94u);
    const std::vector<CAnchorElement*> anchors = All<CAnchorElement>();
    ASSERT_EQ(anchors.size(), 2u);
    EXPECT_EQ(anchors[0]->m_strHref.str(), "\"javascript:void(0)\"");
    EXPECT_EQ(anchors[0]->m_strOnMouseOver.str(), "\"SwapImage('document.ImageObj0','images/b.gif')\"");
    EXPECT_EQ(anchors[1]->m_strHref.str(), "\"next.htm\"");
    EXPECT_EQ(CPageTree::GetSwapImageSource(images[0], 0), "images/b.gif");
    const auto& names = view.Pane().State().m_nameList;
    EXPECT_EQ(std::count(names.begin(), names.end(), "ImageObj0"), 1);
    // Two pictures were given rollovers, but the script's name is listed once, just as the script
    // itself is added once.
    EXPECT_EQ(std::count(names.begin(), names.end(), "SwapImage"), 1);
}

TEST_F(RolloverTest, AnImageInALinkWithMoreStandsAloneInItsCopy)
{
    ReadPage("<html><body><p><a href=\"x.htm\">before <img src=\"a.gif\"> after</a></p></body></html>");
    std::string file = "b.gif";
    Tree().ApplySwapImage(&view, All<CImageElement>().at(0), file, 1, "");
    const std::vector<CAnchorElement*> anchors = All<CAnchorElement>();
    // The link is split around the picture into "before ", the picture and " after", each in its
    // own copy. Index 1 is therefore the picture's link, and without the split the handler would
    // also react to the mouse over the text.
    ASSERT_EQ(anchors.size(), 3u);
    CTreeNode* imageLink = anchors[1]->GetTreeNode();
    ASSERT_NE(imageLink->GetFirstChild(), nullptr);
    EXPECT_EQ(imageLink->GetFirstChild()->GetTagCode(), TAG_IMG);
    EXPECT_EQ(imageLink->GetFirstChild()->GetNextSibling(), nullptr);
    EXPECT_EQ(anchors[1]->m_strOnMouseOut.str(), "\"SwapImage('document.ImageObj0','b.gif')\"");
    EXPECT_TRUE(anchors[0]->m_strOnMouseOut.empty()) << "the text's copies keep no handler";
}

TEST_F(RolloverTest, AHeadScriptOfATakenNameIsKeptOrReplaced)
{
    ReadPage("<html><head><script name=\"Go\" language=\"JavaScript\">function Go() {}</script></head>"
             "<body><p>x</p></body></html>");
    const size_t listed = view.Pane().State().m_nameList.size();
    // The last argument decides what happens when the name is taken: false leaves the old script
    // and its text alone, true puts the new text in its place. Either way the page ends with one
    // script of that name.
    Tree().AddHeadScript(&view, "function Go() {other}", "JavaScript", "", "Go", false);
    ASSERT_EQ(All<CScriptElement>().size(), 1u);
    EXPECT_EQ(All<CScriptElement>()[0]->GetText(), "function Go() {}");
    EXPECT_EQ(view.Pane().State().m_nameList.size(), listed) << "the name is not listed again";
    Tree().AddHeadScript(&view, "function Go() {other}", "JavaScript", "", "Go", true);
    ASSERT_EQ(All<CScriptElement>().size(), 1u);
    EXPECT_EQ(All<CScriptElement>()[0]->GetText(), "function Go() {other}");
    EXPECT_EQ(All<CScriptElement>()[0]->m_strLanguage.str(), "\"JavaScript\"");
    EXPECT_NE(CPageTree::FindScriptByName(Tree().GetRoot(), "Go"), nullptr);
    EXPECT_EQ(CPageTree::FindScriptByName(Tree().GetRoot(), "Gone"), nullptr);
    EXPECT_NE(CPageTree::FindElementByName(Tree().GetRoot(), "Go"), nullptr);
    EXPECT_EQ(CPageTree::FindElementByName(Tree().GetRoot(), "go"), nullptr) << "names compare exactly";
    EXPECT_TRUE(Tree().HeadHasElementNamed(&view, "Go"));
    EXPECT_TRUE(Tree().HeadHasElementNamed(&view, "")) << "an empty name counts as taken";
    // Without a view the answer is false even though the HEAD does hold Go, so false by itself
    // doesn't show that a name is free.
    EXPECT_FALSE(Tree().HeadHasElementNamed(nullptr, "Go")) << "no view";
}

// The first save already holds every name and the one script the
// handlers call; saving again changes nothing.
TEST_F(RolloverTest, APageWithRolloversIsWrittenWhole)
{
    CTestFolder site;
    // Attribute names are written in lower case, so the expected pieces say onmouseover where the
    // body says onMouseOver. Numbers follow document order: in the second case the picture with
    // its own handler gets ImageObj0 and the one in the link ImageObj1, which also replaces
    // document.q in the link's call.
    struct Case {
        std::string body;
        std::vector<std::string> written;
        const char* why;
    } cases[] = {
        {"<p><img src=\"x.gif\" onMouseOver=\"SwapImage(anything,'a\\b.gif')\"></p>", {"name=\"ImageObj0\""},
         "the image's own handler: named in the first save"},
        {"<p><img src=\"x.gif\" onMouseOver=\"SwapImage(x,'a.gif')\"><a href=\"y.htm\" "
         "onmouseover=\"SwapImage('document.q','b.gif')\"><img src=\"y.gif\"></a></p>",
         {"name=\"ImageObj0\"", "name=\"ImageObj1\"", "onmouseover=\"SwapImage('document.ImageObj1','b.gif')\""},
         "an image's and a link's rollover: two names"},
        {"<p><a href=\"y.htm\" onMouseOver=\"SwapImage('document.q','it\\'s.gif')\"><img src=\"y.gif\"></a></p>",
         {"onmouseover=\"SwapImage('document.ImageObj0','it\\'s.gif')\""},
         "a quote in the file is escaped for the script"},
        {"<p><img src=\"x.gif\" onMouseOver=\"go()\"></p>", {"onmouseover=\"go()\""},
         "a handler that swaps nothing stays"},
        {"<p><a href=\"y.htm\" onMouseOver=\"SwapImage('document.q','b.gif')\">see <img src=\"y.gif\"></a></p>",
         {"onmouseover=\"SwapImage('document.q','b.gif')\""},
         "a link whose text comes before its picture swaps no picture: written as held"},
        {"<a href=\"y.htm\" onMouseOver=\"SwapImage('document.q','b.gif')\"><p> <img src=\"y.gif\"></p></a>",
         {"name=\"ImageObj0\"", "onmouseover=\"SwapImage('document.ImageObj0','b.gif')\""},
         "a paragraph in the link is looked into"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string path = site / "page.htm";
        WriteTestFile(path, "<html><head><title>t</title></head><body>" + c.body + "</body></html>");
        doc = std::make_unique<CRazoruDoc>();
        ASSERT_TRUE(doc->OnOpenDocument(path));
        CSaveDoc saver(doc.get());
        ASSERT_EQ(saver.Save(nullptr, path, false), 1);
        const std::string written = ReadTestFile(path);
        for (const std::string& w : c.written)
            EXPECT_NE(written.find(w), std::string::npos) << w << "\n" << written;
        // The expected number of scripts is read off the body: one if it mentions SwapImage, none
        // if it also contains "see", the word that marks the link with text before its picture. A
        // new case with "see" anywhere in its body would be expected to have no script.
        const bool swaps = c.body.find("SwapImage") != std::string::npos && c.body.find("see") == std::string::npos;
        EXPECT_EQ(Occurrences(written, "function SwapImage"), swaps ? 1u : 0u) << written;
        // Opened and saved again: nothing new.
        doc = std::make_unique<CRazoruDoc>();
        ASSERT_TRUE(doc->OnOpenDocument(path));
        // The first saver was made for the document just replaced, so the second save needs one of
        // its own.
        CSaveDoc again(doc.get());
        ASSERT_EQ(again.Save(nullptr, path, false), 1);
        // Comparing the whole file catches a second copy of the script, a renumbered name or a
        // quote escaped twice.
        EXPECT_EQ(ReadTestFile(path), written);
    }
}

// An image's handler is written as a call of its own name, with the file
// as seen from where the page goes.
TEST_F(RolloverTest, AnImagesHandlerIsWrittenAsACallOfItsName)
{
    CTestFolder site;
    std::filesystem::create_directories(site / "a");
    std::filesystem::create_directories(site / "sub");
    const std::string path = site / "page.htm";
    WriteTestFile(path, "<html><body><p><img src=\"x.gif\" onMouseOver=\"SwapImage(x,'a\\b.gif')\"></p></body></html>");
    doc = std::make_unique<CRazoruDoc>();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    CImageElement* img = All<CImageElement>().at(0);
    // A copy taken before anything else happens; it is both the input to each WrittenHandler call
    // and the value the element must still hold at the end.
    const std::string held = img->m_strOnMouseOver;
    EXPECT_EQ(img->GetName(), "\"ImageObj0\"") << "named as the page is read";
    img->SetName("");
    EXPECT_EQ(img->WrittenHandler(CSource(doc.get(), nullptr), held), held) << "no NAME: as held";
    img->SetName("\"ImageObj0\"");
    // The picture has its name again, so this pass has to leave it alone instead of moving on to
    // the next free number.
    Tree().PrepareRollovers(nullptr, Tree().GetRoot());
    EXPECT_EQ(img->GetName(), "\"ImageObj0\"");
    // The handler's file is relative to the folder the page was read from. From sub it needs ../
    // in front, while a derived copy gets the full file address even though copy.htm lies in the
    // same folder as the page: the flag decides, not the path. None of the pictures exist on disk,
    // since just the paths matter.
    struct Case {
        std::string target;
        bool copy;
        std::string handler;
        const char* why;
    } cases[] = {
        {path, false, "\"SwapImage(ImageObj0,'a/b.gif')\"", "saved where it was read"},
        {site / "sub/page.htm", false, "\"SwapImage(ImageObj0,'../a/b.gif')\"", "saved one folder down"},
        {site / "copy.htm", true, "\"SwapImage(ImageObj0,'file://" + site / "a/b.gif')\"", "the editor's copy"},
    };
    for (const Case& c : cases) {
        CSource out(doc.get(), nullptr);
        out.BeginOutput(true);
        out.m_strTargetPath = c.target;
        out.m_bDerivedCopy = c.copy;
        EXPECT_EQ(img->WrittenHandler(out, held), c.handler) << c.why;
    }
    EXPECT_EQ(img->m_strOnMouseOver.str(), held) << "the held handler never changes";
    // A file that has a scheme already stays as it is in every output.
    for (bool copy : {false, true}) {
        CSource out(doc.get(), nullptr);
        out.BeginOutput(true);
        out.m_strTargetPath = site / "sub/page.htm";
        out.m_bDerivedCopy = copy;
        // The file is left alone, but the first argument is still rewritten: x becomes the
        // picture's own name.
        EXPECT_EQ(img->WrittenHandler(out, "\"SwapImage(x,'http://example.org/b.gif')\""),
                  "\"SwapImage(ImageObj0,'http://example.org/b.gif')\"")
            << (copy ? "the editor's copy" : "saved elsewhere");
    }
    img->SetName("\"it's\"");
    // With true the call has the form used on a link, where the target is a quoted string starting
    // with document., so a quote in the name needs a backslash as well. With false the name stands
    // bare, as on the image itself. A double quote in the file becomes &quot; because it would
    // otherwise end the attribute.
    EXPECT_EQ(CImageElement::SwapImageHandler("it's", "it's.gif", true), "\"SwapImage('document.it\\'s','it\\'s.gif')\"");
    EXPECT_EQ(CImageElement::SwapImageHandler("a", "q\"b.gif", false), "\"SwapImage(a,'q&quot;b.gif')\"");
}

// A page whose own SwapImage script is not the editor's keeps its
// handlers: the editor does not know the arguments that script takes.
TEST_F(RolloverTest, APageWithItsOwnSwapImageKeepsItsHandlers)
{
    const std::string page =
        "<html><head><script language=\"JavaScript\">function SwapImage(img, src) { img.src = src; }</script>"
        "</head><body><p><img src=\"x.gif\" onMouseOver=\"SwapImage(this,'b.gif')\"></p></body></html>";
    doc = MakeEmptyPage();
    ASSERT_TRUE(ReadPageBytes(*doc, page));
    const std::string written = WritePagePlain(*doc);
    EXPECT_NE(written.find("onmouseover=\"SwapImage(this,'b.gif')\""), std::string::npos) << written;
    EXPECT_EQ(Occurrences(written, "function SwapImage"), 1u);
    // The picture gets no generated name either, so the page's own script goes on receiving this
    // and the file exactly as the page wrote them.
    EXPECT_EQ(written.find("ImageObj"), std::string::npos);
}

} // namespace

namespace {

// A page read with a rollover whose picture has no NAME: the picture is
// named and the script added as the page is read, so that writing the
// page changes nothing in it and keeps what can be redone.
TEST(RolloverWhileEditing, ReadingPreparesTheRolloverAndWritingChangesNothing)
{
    editing::EditingSession s;
    ASSERT_TRUE(s.Open("<html><body><p>ab\xE2\x80\xB8<img src=\"x.gif\" width=20 height=20 "
                       "onMouseOver=\"SwapImage(x,'b.gif')\"></p></body></html>",
                       800))
        << s.error;
    CPageTree& tree = *s.doc->GetPageTree();
    CImageElement* img = nullptr;
    for (CTreeNode* n = s.Root(); n && !img; n = CPageTree::NextInOrder(n, s.Root()))
        img = dynamic_cast<CImageElement*>(n->GetElement());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->GetName(), "\"ImageObj0\"") << "named as read";
    // The list of node serials is taken before the write and compared after it, so a script or
    // other node added while writing would show up as a difference.
    const std::vector<int> before = CPageTree::MakeSubtreeSerialList(tree.GetRoot());
    const std::string written = s.Written();
    EXPECT_NE(written.find("function SwapImage"), std::string::npos) << written;
    EXPECT_NE(written.find("SwapImage(ImageObj0,'b.gif')"), std::string::npos) << written;
    EXPECT_EQ(CPageTree::MakeSubtreeSerialList(tree.GetRoot()), before) << "the write changed the page";

    // Undo, a save, Redo: the save leaves the step to redo fitting the page.
    ASSERT_TRUE(s.Press("\"x\"")) << s.error;
    ASSERT_TRUE(tree.Undo(&s.view, 1));
    s.Settle();
    // The result is dropped on purpose: the write itself is the step being tested, placed between
    // Undo and Redo. If it altered the tree, the typed x could no longer be put back after ab.
    s.Written();
    ASSERT_TRUE(tree.Redo(&s.view, 1)) << "the save dropped what could be redone";
    s.Settle();
    EXPECT_NE(s.Written().find("abx"), std::string::npos) << s.Written();
}

} // namespace
