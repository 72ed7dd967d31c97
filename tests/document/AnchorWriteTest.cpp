// Links of A elements as the editor holds and writes them: absolute in
// memory, relative to wherever the page is saved, "file://" addresses in
// the editor's own copies; "http://" only in front of what the user typed.
#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/TestFolder.h"
#include "DocTestSupport.h"
#include "../model/ModelFixture.h"
#include "../tools/PageRoundTrip.h"
#include "elements/LinkElements.h"
#include "html/SaveDoc.h"
#include "model/TreeNode.h"
#include "view/InputView.h"

namespace fs = std::filesystem;

namespace {

// Loads small pages from a temporary folder, looks at the links held by their A elements, and
// saves the pages to several places to compare the HREF text written. Open writes and loads the
// page, Anchors collects the elements in page order, and SaveTo returns the bytes of the saved
// file. The tests share the fixture's document, so an Open must come before the other two. Further
// tests cover copying a selection as HTML, completing a typed address, comparing links and cloning
// an anchor.
class AnchorWriteTest : public ModelTest {
protected:
    // Opens a page of body in the test folder.
    void Open(const std::string& body)
    {
        // The path is kept because the tests save to it again and reload from it.
        path = site / "page.htm";
        WriteTestFile(path, "<html><body>" + body + "</body></html>");
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    std::vector<CAnchorElement*> Anchors() const
    {
        std::vector<CAnchorElement*> out;
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        // Walks the tree in document order, so an index into the result matches the position of
        // the A element in the test's HTML.
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (auto* a = dynamic_cast<CAnchorElement*>(n->GetElement()))
                out.push_back(a);
        return out;
    }
    std::string SaveTo(const std::string& target, bool copy)
    {
        CSaveDoc saver(doc.get());
        // A result of 1 means the page was written; otherwise the text read back next would prove
        // nothing.
        EXPECT_EQ(saver.Save(nullptr, target, copy), 1);
        return ReadTestFile(target);
    }

    CTestFolder site;
    std::string path;
};

TEST_F(AnchorWriteTest, LinksAreHeldAbsoluteAndWrittenForWhereThePageGoes)
{
    fs::create_directories(site / "sub");
    Open("<p><a href=\"docs/a.htm\">a</a> <a href=\"docs.net.htm\">n</a> <a href=\"#top\">t</a>"
         " <a href=\"./b.htm\">b</a> <a href=\"http://example.org/\">w</a></p>");
    const std::vector<CAnchorElement*> anchors = Anchors();
    ASSERT_EQ(anchors.size(), 5u);
    // The held values include the quotes of the attribute. In these expressions "/" binds before
    // "+", so the closing quote is already part of the file name when the folder is joined to it.
    struct Case {
        std::string held;
        std::string sameFolder;  // saved where it was read
        std::string otherFolder; // saved one folder down
        std::string copy;        // the editor's own copy (temporary-copy flag)
        const char* why;
    } cases[] = {
        {"\"" + site / "docs/a.htm\"", "href=\"docs/a.htm\"", "href=\"../docs/a.htm\"",
         "href=\"file://" + site / "docs/a.htm\"", "a relative link is held absolute"},
        {"\"docs.net.htm\"", "href=\"docs.net.htm\"", "href=\"docs.net.htm\"", "href=\"docs.net.htm\"",
         "a name with a web-address mark is no web address to add http:// to"},
        {"\"#top\"", "href=\"#top\"", "href=\"#top\"", "href=\"#top\"", "a fragment stays as read"},
        {"\"./b.htm\"", "href=\"./b.htm\"", "href=\"../b.htm\"", "href=\"./b.htm\"",
         "a link whose absolute form would not come back as written is held as read, and still follows the "
         "page to another folder"},
        {"\"http://example.org/\"", "href=\"http://example.org/\"", "href=\"http://example.org/\"",
         "href=\"http://example.org/\"", "a web address stays"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(anchors[i]->m_strHref.str(), cases[i].held) << cases[i].why;
    // All three saves use the one loaded document, so each also shows that the saves before it
    // left the links fit to be written for another folder.
    const std::string copy = SaveTo(site / "copy.htm", true);
    const std::string same = SaveTo(path, false);
    const std::string other = SaveTo(site / "sub/page.htm", false);
    for (const Case& c : cases) {
        EXPECT_NE(same.find(c.sameFolder), std::string::npos) << c.why << "\n" << same;
        EXPECT_NE(other.find(c.otherFolder), std::string::npos) << c.why << "\n" << other;
        EXPECT_NE(copy.find(c.copy), std::string::npos) << c.why << "\n" << copy;
    }
    // Guards "docs.net.htm", whose ".net" could be taken for a web address.
    EXPECT_EQ(other.find("http://docs"), std::string::npos) << "no http:// put in front of a read link";
}

// A link with blanks keeps them as the page wrote them, save after save,
// and still follows the page to another folder.
TEST_F(AnchorWriteTest, BlanksInALinkStayWhereThePageStays)
{
    fs::create_directories(site / "sub");
    // The second link climbs out of the page's folder and has blanks, dots and brackets in its
    // fragment, all of which must come back unchanged.
    Open("<p><a href=\"docs/c d.htm#e f\">a</a> <a href=\"../up/g h.htm#rule ... [p]\">b</a></p>");
    const std::string first = SaveTo(path, false);
    EXPECT_NE(first.find("href=\"docs/c d.htm#e f\""), std::string::npos) << first;
    EXPECT_NE(first.find("href=\"../up/g h.htm#rule ... [p]\""), std::string::npos) << first;
    // A fresh document makes the second save depend on the bytes of the first, not on what was
    // still in memory.
    doc = std::make_unique<CRazoruDoc>();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(SaveTo(path, false), first) << "the second save writes the first's bytes";
    // One folder down, "docs/c d.htm" becomes "../docs/c d.htm"; the blanks in name and fragment
    // stay blanks.
    const std::string other = SaveTo(site / "sub/page.htm", false);
    EXPECT_NE(other.find("href=\"../docs/c d.htm#e f\""), std::string::npos) << other;
}

// Copied as HTML (only the selection written), a link to a local file is
// an absolute "file://" address, so that it works wherever it is pasted.
TEST_F(AnchorWriteTest, ACopiedSelectionNamesLocalFilesByAbsoluteAddress)
{
    Open("<p><a href=\"docs/a.htm\">a</a> <a href=\"#top\">t</a> <a href=\"http://example.org/\">w</a></p>");
    CInputView view;
    doc->AttachView(&view);
    // Document and view are tied in both directions before anything is selected.
    view.SetDocument(doc.get());
    view.SetDisplayedRoot(doc->GetHtmlNode());
    // Selecting the whole body brings all three links into the copied HTML.
    doc->GetPageTree()->SelectNodeSubtree(&view, doc->GetBodyElement()->GetTreeNode(), true);
    std::string copied;
    view.Clipboard().GetSelectionHtml(copied);
    EXPECT_NE(copied.find("href=\"file://" + site / "docs/a.htm\""), std::string::npos) << copied;
    EXPECT_NE(copied.find("href=\"#top\""), std::string::npos) << copied;
    EXPECT_NE(copied.find("href=\"http://example.org/\""), std::string::npos) << copied;
    // Unties the view while both objects exist: the view ends with this test body, the document
    // only with the fixture.
    view.SetDocument(nullptr);
}

TEST_F(AnchorWriteTest, OnlyATypedLinkThatBeginsWithWwwGetsAScheme)
{
    struct Case {
        const char* typed;
        const char* link;
        const char* why;
    } cases[] = {
        {"www.example.com", "http://www.example.com", "the web address a user types"},
        {"WWW.Example.COM/x.htm", "http://WWW.Example.COM/x.htm", "any case"},
        {"  www.example.com", "http://www.example.com", "blanks before it go"},
        {"docs.net.htm", "docs.net.htm", "a page named like a web address"},
        {"my.company.htm", "my.company.htm", "\".COM\" inside a file name"},
        {"http://www.example.com", "http://www.example.com", "a scheme already"},
        {"wwwx.htm", "wwwx.htm", "no dot after www"},
        {"", "", "nothing typed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAnchorElement::TypedHref(c.typed), c.link) << c.why;
}

TEST_F(AnchorWriteTest, NamesGoFirstInTheAnchorListAndLinksCompareExactly)
{
    Open("<p><a name=\"first\">1</a><a name=\"second\">2</a><a href=\"X.htm\">x</a><a href=\"x.htm\">y</a>"
         "<a href=\"x.htm\">z</a></p>");
    // The page has "first" before "second", yet the list holds them the other way round: a name
    // read later stands ahead of the earlier ones.
    EXPECT_EQ(doc->m_anchorNames[0], "second");
    EXPECT_EQ(doc->m_anchorNames[1], "first");
    // The two named anchors take indexes 0 and 1, so the links to compare start at 2.
    const std::vector<CAnchorElement*> a = Anchors();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_FALSE(a[2]->IsSameLink(*a[3])) << "HREFs that differ only in case are two links";
    EXPECT_TRUE(a[3]->IsSameLink(*a[4]));
    // Links 3 and 4 were equal a line earlier; changing this one handler must be enough to part
    // them.
    a[4]->m_strOnMouseOver = "\"x()\"";
    EXPECT_FALSE(a[3]->IsSameLink(*a[4])) << "handlers count";
}

TEST_F(AnchorWriteTest, ACopyKeepsTheLinkAndItsHandlers)
{
    Open("<p><a href=\"x.htm\" name=\"n\" target=\"_top\" onMouseOver=\"a()\" onMouseOut=\"b()\">x</a></p>");
    // With no anchor found, at() throws and the test fails, where plain indexing would read past
    // the vector.
    CAnchorElement* a = Anchors().at(0);
    std::unique_ptr<CElement> clone = a->Clone(99);
    // Points into the object that clone owns, so it is valid only as long as clone is.
    auto* copy = dynamic_cast<CAnchorElement*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsSameLink(*a));
    // Checked by its full text, quotes included, as the element holds it.
    EXPECT_EQ(copy->m_strOnMouseOut.str(), "\"b()\"");
}

} // namespace
