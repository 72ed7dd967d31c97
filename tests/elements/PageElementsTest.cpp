// The page structure, preformatted, script and component elements read
// through the HTML reader: the title, the redirect notice of a REFRESH
// META, the page folder across saves and copies, LISTING text and the
// component's kept attributes and placeholder box.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../tools/PageRoundTrip.h"
#include "elements/BlockElements.h"
#include "elements/ComponentElements.h"
#include "elements/PageElements.h"
#include "elements/ScriptElements.h"
#include "model/TreeNode.h"
#include "platform/ScriptedPrompts.h"
#include "shell/RazoruApp.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

namespace {

// Carries a page from HTML text to a document, a laid-out view and back to text, without a window
// or a file. A test calls Read first, then LayOut where it needs line boxes, formats or notices,
// and Write for the saved form. Read can be called again in the same test; it replaces the
// document and keeps the view and the device context.
class PageElements : public ::testing::Test {
protected:
    PageElements()
    {
        // The folder is set before InitSettings so that the settings are initialised with it in
        // place; the slash is added because the macro's path is joined to it as plain text.
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
    }
    void Read(const std::string& page, const std::string& path = {})
    {
        // The view lets go of the old document first, because the assignment to doc on the next
        // line destroys it and the view would otherwise hold a dangling pointer.
        view.SetDocument(nullptr);
        doc = MakeEmptyPage();
        // The path has to be known before the bytes are read: the page folder is checked straight
        // after Read, with no other call in between that could set it.
        if (!path.empty())
            doc->SetLocalPath(path);
        // A failed read leaves only this helper, with the view still detached; the calling test
        // goes on to its own checks.
        ASSERT_TRUE(ReadPageBytes(*doc, page));
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        view.SetDisplayedRoot(nullptr);
    }
    void LayOut()
    {
        // No window gives the view a size, so the width is set by hand before every layout.
        view.m_lineTable.m_layoutWidth = 400;
        doc->GetPageTree()->LayoutWholeView(&view, &dc);
    }
    // The first element of type T, or of a type derived from it, in document order. A node without
    // an element is passed over, since dynamic_cast of a null pointer gives null. The result is
    // null when the page has no such element, so callers check it before use.
    template <typename T> T* First() const
    {
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (auto* e = dynamic_cast<T*>(n->GetElement()))
                return e;
        return nullptr;
    }
    // The page written in plain mode to target; copy marks a copy for the
    // editor's own use (autosave, preview).
    std::string Write(const std::string& target, bool copy)
    {
        CSource out(doc.get(), nullptr);
        out.BeginOutput(true);
        // Both fields are set before the tree is written, as the write goes by them: a target in
        // another folder moves the page's folder there unless the copy flag is set. The target is
        // only a path here; the text itself comes back through EndOutput.
        out.m_bDerivedCopy = copy;
        out.m_strTargetPath = target;
        doc->GetPageTree()->WriteSourceRtf(nullptr, nullptr, out);
        std::string text;
        out.EndOutput(text);
        return text;
    }

    // Members are destroyed in reverse order, so the view goes before the document it points to,
    // and the application object outlives both.
    CRazoruApp app;
    std::unique_ptr<CRazoruDoc> doc;
    CInputView view;
    CFixedMetricsDC dc;
};

TEST_F(PageElements, TitleIsTheHeadsTextWithoutLineEndsAndTabs)
{
    struct Case {
        const char* title;
        const char* head; // the HEAD's text after reading
        const char* why;
    };
    const Case cases[] = {
        {"Fish \r\n\tchips", "Fish chips", "line end and tab dropped, the blank kept"},
        {"Fish &amp; chips", "Fish & chips", "character references decoded"},
        {"VIVADOV_INVALID_NAME", "", "the placeholder page name is no title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(std::string("<html><head><title>") + c.title + "</title></head><body></body></html>");
        auto* head = First<CHeadElement>();
        ASSERT_TRUE(head);
        EXPECT_EQ(head->GetText(), c.head);
    }
    // Browsers name a page after its first TITLE wherever it stands: one in
    // the body is written where it stood, and a second one does not rename
    // the page.
    Read("<html><body><title>Outside</title></body></html>");
    // This page has no HEAD of its own in the source, so the check is on the written text and not
    // on a head element.
    EXPECT_NE(Write("", false).find("<title>Outside</title>"), std::string::npos);
    Read("<html><head><title>First</title><title>Second</title></head><body></body></html>");
    ASSERT_TRUE(First<CHeadElement>());
    EXPECT_EQ(First<CHeadElement>()->GetText(), "First");
}

TEST_F(PageElements, RedirectAddressOfARefreshMeta)
{
    struct Case {
        // The value goes into the tag as it stands, which lets a row choose double quotes, single
        // quotes or none. Single quotes outside allow double quotes around the address, as in the
        // third row, where the word after the closing quote is left out.
        const char* content; // with its quotes
        const char* address;
        const char* why;
    };
    const Case cases[] = {
        {"\"5; URL=next.htm\"", "NEXT.HTM", "after URL and =, in capitals"},
        {"\"0;url = 'a b.htm'\"", "A B.HTM", "blanks skipped, quoted: up to the closing quote"},
        {"'0; URL=\"x.htm\" extra'", "X.HTM", "double quotes removed"},
        {"\"0; URL=x.htm more\"", "X.HTM", "unquoted: up to the next blank"},
        {"10", "", "a delay alone names no address"},
        {"\"0; URL\"", "", "no = after URL"},
        {"\"0; URL=\"", "", "nothing after ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(std::string("<html><head><meta http-equiv=Refresh content=") + c.content +
             "></head><body></body></html>");
        auto* meta = First<CMetaElement>();
        ASSERT_TRUE(meta);
        // Holds for the rows without an address too: a REFRESH with only a delay is still a
        // refresh, and just its redirect address is empty.
        EXPECT_TRUE(meta->IsRefresh());
        EXPECT_EQ(meta->GetRedirectAddress(), c.address);
    }
}

TEST_F(PageElements, RedirectNoticeIsQueuedOncePerPageAndNeverPrompted)
{
    // Nothing is expected yet, so a prompt raised during the two layouts below would show up in
    // Shown().
    CScriptedPrompts prompts; // any prompt would be an unexpected one
    CPromptServiceScope scope(prompts);
    Read("<html><head><meta http-equiv=\"REFRESH\" content=\"0; URL=http://example.com/\"></head>"
         "<body><p>x</p></body></html>");
    LayOut();
    LayOut();
    ASSERT_EQ(doc->m_pageNotices.size(), 1u) << "two layout passes, one notice";
    EXPECT_EQ(doc->m_pageNotices[0], "This file is redirect page for HTTP://EXAMPLE.COM/.");
    EXPECT_TRUE(prompts.Shown().empty()) << "no message box from inside layout";
    // The expectation is added only after the layouts have been found silent. It covers one
    // prompt, so the second ShowPageNotices call must find the queue already empty.
    prompts.Expect("redirect page for HTTP://EXAMPLE.COM/", IDOK);
    doc->ShowPageNotices();
    doc->ShowPageNotices();
    EXPECT_EQ(prompts.Check(), "") << "the window shows the notice once, after layout";
    EXPECT_TRUE(doc->m_pageNotices.empty());
    // The queue is empty by now, so this shows that the page itself remembers having given its
    // notice; a check for a duplicate in the queue alone would let it in again.
    LayOut();
    EXPECT_TRUE(doc->m_pageNotices.empty()) << "laying the same page out again queues nothing";

    Read("<html><head><meta http-equiv=\"refresh\" content=\"0; URL=a.htm\"></head><body></body></html>");
    LayOut();
    EXPECT_EQ(doc->m_pageNotices.size(), 1u) << "a newly loaded page gives its notice again";
    Read("<html><head><meta name=refresh content=\"0; URL=a.htm\"></head><body></body></html>");
    LayOut();
    EXPECT_TRUE(doc->m_pageNotices.empty()) << "only an HTTP-EQUIV REFRESH redirects";
}

// A STYLE keeps its text as read (its addresses resolve against the page
// folder; a save elsewhere rebases them, document/SavedLinks.h), and a
// copy for the editor's own use never moves the page folder.
TEST_F(PageElements, CopiesForTheEditorNeverMoveThePageFolder)
{
    const std::string sheet = "<!--\nBODY { background-image: url(img/bg.gif) }\n-->";
    Read("<html><head><style>" + sheet + "</style></head><body><p>x</p></body></html>", "/site/page.htm");
    auto* html = First<CHtmlElement>();
    auto* style = First<CStyleElement>();
    ASSERT_TRUE(html && style);
    // The folder is the path up to and including its last slash: "/site/page.htm" gives "/site/".
    ASSERT_EQ(html->m_strFolder, "/site/");
    EXPECT_EQ(style->GetText(), sheet) << "held as read";

    // An autosave copy in the run's folder: the page stays where it is.
    Write("/tmp/run/autosave.htm", true);
    EXPECT_EQ(html->m_strFolder, "/site/");
    EXPECT_NE(Write("", false).find("<style>" + sheet + "</style>"), std::string::npos)
        << "saved where it was read, the sheet is written as the page had it";
    style->SetText(style->GetText() + " P { color: red }");
    EXPECT_NE(Write("", false).find("<style>" + sheet + " P { color: red }</style>"), std::string::npos)
        << "an edited sheet keeps the text it was given";

    // Saved elsewhere: the page moves.
    Write("/site/sub/page.htm", false);
    // This comes last because it changes the folder that the checks above rely on.
    EXPECT_EQ(html->m_strFolder, "/site/sub/");
}

TEST_F(PageElements, ListingKeepsItsRawText)
{
    struct Case {
        const char* source;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"<listing>\r\n  a < b  </LISTING><p>after</p>", "a < b",
         "leading white space and trailing blanks go"},
        {"<listing>x\ny</Listing><p>after</p>", "x\ny", "an end tag in mixed case"},
        {"<listing>to the end <b>", "to the end <b>", "without an end tag the rest of the page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // BODY and HTML are left open on purpose: in the last row the listing runs to the end of
        // the page, and closing tags would become part of its text.
        Read(std::string("<html><body>") + c.source);
        auto* listing = First<CListingElement>();
        ASSERT_TRUE(listing);
        EXPECT_EQ(listing->GetText(), c.text);
    }
}

TEST_F(PageElements, ComponentKeepsItsTypeAndShowsABoxWhenEmpty)
{
    Read("<html><body><p><!--RAZADI POSITION=START NAME=\"Counter\" Type=\"hits\" BORDER=1 -->"
         "<!--RAZADI POSITION=END --></p>"
         "<p><!--RAZADI POSITION=START NAME=\"Plain\" -->"
         "<!--RAZADI POSITION=END --></p></body></html>");
    std::vector<CBotElement*> bots;
    CTreeNode* root = doc->GetPageTree()->GetRoot();
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (auto* b = dynamic_cast<CBotElement*>(n->GetElement()))
            bots.push_back(b);
    // Stops the test here when the count is wrong, since both entries are indexed below.
    ASSERT_EQ(bots.size(), 2u);
    // The page spells the name "Type" and the lookup asks for "TYPE"; the quotes belong to the
    // kept value.
    EXPECT_EQ(bots[0]->GetKeptAttribute("TYPE"), "\"hits\"") << "found whatever its case, value as read";
    EXPECT_EQ(bots[0]->GetKeptAttribute("POSITION"), "") << "POSITION belongs to the comments";
    LayOut();
    EXPECT_EQ(bots[0]->GetLineRect(&view, 0, false).Width(), 62) << "with a BORDER";
    EXPECT_EQ(bots[1]->GetLineRect(&view, 0, false).Width(), 1) << "without one";
    EXPECT_TRUE(bots[0]->GetTreeNode()) << "an empty component stays in the page";
    const std::string page = Write("", false);
    EXPECT_NE(page.find("name=\"Plain\""), std::string::npos) << page;
}

TEST_F(PageElements, BodyTextColourIsInForceForItsContentOnly)
{
    Read("<html><body text=\"#FF0000\"><p>red</p></body></html>");
    // Set after reading and before layout, so that layout has a colour to replace with the BODY's
    // and to put back afterwards.
    doc->SetTextColor(RGB(0, 0, 255));
    LayOut();
    CTreeNode* root = doc->GetPageTree()->GetRoot();
    CElement* run = nullptr;
    // The walk has no early exit and keeps the last text run it meets; "red" is the only text on
    // this page.
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (n->GetElement() && n->GetElement()->IsTextRun())
            run = n->GetElement();
    ASSERT_TRUE(run);
    // The mask drops the high byte, leaving the three colour bytes. RGB keeps red in the lowest
    // byte, so #FF0000 becomes 0x0000FF; taken over without swapping, it would be 0xFF0000, the
    // blue set on the document above.
    EXPECT_EQ(run->Format().textColor & 0xFFFFFF, RGB(255, 0, 0));
    EXPECT_EQ(doc->GetTextColor() & 0xFFFFFF, RGB(0, 0, 255)) << "the colour before the BODY is back";
}

TEST_F(PageElements, AddressBlockIsItalicOnLinesOfItsOwn)
{
    // The page is read without an address block, which is then built by hand and appended after
    // the paragraph, so layout and writing are tested apart from the reader.
    Read("<html><body><p>before</p></body></html>");
    TagTableEntry row;
    // The element is constructed from its row of the application's tag table; the text element
    // below gets a row written out in place.
    ASSERT_TRUE(app.LookupTag(TAG_ADDRESS, row));
    CElement* body = doc->GetBodyElement();
    CTreeNode* address = doc->AppendChild(body, std::make_unique<CAddressElement>(doc.get(), row));
    ASSERT_TRUE(address);
    auto text =
        std::make_unique<CElement>(doc.get(), TagTableEntry{"", TAG_TEXT, GROUP_BODY_CONTENT, KIND_TEXT, 0});
    text->SetText("1 High Street");
    doc->AppendChild(address->GetElement(), std::move(text));
    LayOut();
    // The pointer text was moved from when the run was appended, so the run is reached again
    // through the tree.
    CElement* run = address->GetFirstChild()->GetElement();
    EXPECT_TRUE(run->Format().italic);
    // Layout has to put the run on a new line; on the paragraph's own line its top would be that
    // of the page's first line.
    EXPECT_GT(run->GetLineRect(&view, 0, false).top, 30) << "below the paragraph";
    EXPECT_NE(WritePagePlain(*doc).find("<address>1 High Street</address>\r\n"), std::string::npos);
}

} // namespace
