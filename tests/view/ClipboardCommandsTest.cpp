// The Edit commands that carry the selection through the clipboard, and
// the commands that select the page, on pages opened in an editing session
// with the in-memory clipboard.
#include <gtest/gtest.h>

#include <string>

#include "commands/PageCommands.h"
#include "EditedPageFixture.h"
#include "model/UndoStep.h"
#include "platform/Clipboard.h"
#include "text/HtmlClipboard.h"
#include "text/Source.h"

namespace {

// U+00A0 in UTF-8: two bytes, which count as two in a caret offset.
const std::string kNbsp = "\xC2\xA0";

class ClipboardCommands : public EditedPageTest {
protected:
    size_t UndoSteps() { return View().GetUndoList()->size(); }

    // Declared before the scope that refers to it: members are built in this order and destroyed
    // in reverse, so the clipboard outlives the scope.
    CMemoryClipboard clipboard;
    CClipboardScope scope{clipboard};
};

// What a copy of the marked selection puts on the clipboard; the page
// stays as it was.
TEST_F(ClipboardCommands, CopyOffersTheSelectionAsTextAndHtml)
{
    struct Row {
        // In the bodies the characters ‹ and › mark the selection and ‸ the caret; they are not
        // part of the page's text. Some literals are split after a mark because a following letter
        // such as b or c would be read as a further digit of the hex escape.
        const char* body;
        std::string text;
        // The HTML between the fragment comments. When the selection starts inside a paragraph and
        // ends in the next, the first part comes without its P and the second with one:
        // "b<p>c</p>".
        std::string fragment;
        const char* why;
    };
    const Row rows[] = {
        {"<p>one \xE2\x80\xB9two\xE2\x80\xBA three</p>", "two", "two", "one word"},
        {"<p>one\xE2\x80\xB9 two \xE2\x80\xBAthree</p>", " two ", kNbsp + "two" + kNbsp,
         "blanks at the edges travel as no-break spaces"},
        {"<p><b>\xE2\x80\xB9" "bold\xE2\x80\xBA</b> x</p>", "bold", "<b>bold</b>", "the format around the text"},
        {"<p>\xE2\x80\xB9" "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE2\x80\xBA</p>",
         "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
         "characters outside ASCII as they stand"},
        {"<p>a\xE2\x80\xB9" "b</p><p>c\xE2\x80\xBA" "d</p>", "b\r\nc", "b<p>c</p>",
         "a line break between paragraphs"},
    };
    for (const Row& row : rows) {
        Open(row.body);
        const std::string before = Body();
        // A new value in the same object: the counters and contents start again, while the scope
        // still refers to this clipboard.
        clipboard = CMemoryClipboard();
        OnEditCopy(View().CommandTarget());
        // Text and HTML must arrive in a single offer; two offers would count 2.
        EXPECT_EQ(clipboard.m_nOffers, 1) << row.why;
        EXPECT_EQ(clipboard.m_text, row.text) << row.why;
        EXPECT_EQ(clipboard.m_html, BuildHtmlClipboardDocument(row.fragment, "")) << row.why;
        EXPECT_FALSE(clipboard.m_bOpen) << "closed again: " << row.why;
        EXPECT_EQ(Body(), before) << row.why;
    }
}

// One word copied: with the header, StartHTML is 100 in ten digits and
// StartFragment points just after the start comment.
TEST_F(ClipboardCommands, CopiedWordWithTheHeader)
{
    Open("<p>one \xE2\x80\xB9two\xE2\x80\xBA three</p>");
    OnEditCopy(View().CommandTarget());
    // The copy holds the document without a header, so the header is added here to test the
    // offsets it gives.
    const std::string text = AddHtmlClipboardHeader(clipboard.m_html);
    EXPECT_NE(text.find("\nStartHTML:0000000100\n"), std::string::npos) << text;
    // "StartFragment:" has 14 characters, so this is the first of the ten digits. The comment in
    // the HTML has a blank in place of the colon and can't be found by mistake.
    const size_t at = text.find("StartFragment:") + 14;
    const size_t start = std::stoul(text.substr(at, 10));
    // The start comment has 21 characters and "two" has 3, which makes 24. The offset is right
    // only if the comment ends exactly where the text begins.
    EXPECT_EQ(text.substr(start - 21, 24), "<!--StartFragment -->two");
    EXPECT_EQ(ExtractPastedHtml(text), "two");
}

TEST_F(ClipboardCommands, CopyPutsThePagesHeadIntoTheDocument)
{
    // This test needs a head of its own, so it opens a whole page in a separate session; the copy
    // still lands in the fixture's clipboard.
    editing::EditingSession s;
    ASSERT_TRUE(s.Open("<html><head><title>Page</title><style>p { color: red }</style></head>"
                       "<body><p>\xE2\x80\xB9x\xE2\x80\xBA</p></body></html>",
                       800))
        << s.error;
    OnEditCopy(s.view.CommandTarget());
    EXPECT_NE(clipboard.m_html.find("</TITLE><style>p { color: red }</style>"), std::string::npos)
        << clipboard.m_html;
    EXPECT_NE(clipboard.m_html.find("<!--StartFragment -->x<!--EndFragment -->"), std::string::npos)
        << clipboard.m_html;
    // The walk covers the head's direct children, here the title and the style, and checks that
    // the copy left no selection mark on them.
    for (CTreeNode* n = s.doc->GetHeadElement()->GetTreeNode()->GetFirstChild(); n; n = n->GetNextSibling())
        EXPECT_FALSE(n->GetElement()->IsSelected()) << "the head's elements are not left selected";
}

// Cut deletes only what reached the clipboard, in one undo step.
TEST_F(ClipboardCommands, CutDeletesWhatTheClipboardTook)
{
    for (bool opens : {true, false}) {
        Open("<p>one \xE2\x80\xB9two\xE2\x80\xBA three</p>");
        const std::string before = Body();
        clipboard = CMemoryClipboard();
        // Set after the reset above, which would otherwise clear it.
        clipboard.m_bOpenFails = !opens;
        OnEditCut(View().CommandTarget());
        Session().Settle();
        if (!opens) {
            // Deleting first and copying afterwards would lose the word here. The page, the undo
            // list and the clipboard must all be untouched.
            EXPECT_EQ(Body(), before) << "the clipboard could not be opened: the page stays";
            EXPECT_EQ(UndoSteps(), 0u);
            EXPECT_EQ(clipboard.m_nOffers, 0);
            continue;
        }
        EXPECT_EQ(clipboard.m_text, "two");
        // Both blanks remain, one from each side of the cut word.
        EXPECT_EQ(Body(), "<p>one  three</p>");
        // This has to be an ASSERT, as back() on an empty list is undefined.
        ASSERT_EQ(UndoSteps(), 1u) << "the cut is one undo step";
        EXPECT_EQ(View().GetUndoList()->back().Kind(), UNDO_KIND_PAGE)
            << "a step of the page, taken back below";
        // One Undo brings the cut text back; Redo cuts it again.
        OnEditUndo(View().CommandTarget());
        Session().Settle();
        // Undo must restore the whole body, and Redo must then give the cut page again, not a
        // second cut elsewhere.
        EXPECT_EQ(Body(), before);
        OnEditRedo(View().CommandTarget());
        Session().Settle();
        EXPECT_EQ(Body(), "<p>one  three</p>");
    }
}

// Cut (or Delete) of the text that ends a paragraph: the caret is drawn
// at the end of what is left, not where the cut text began (after a
// link's text, or at the start of the paragraph's run).
TEST_F(ClipboardCommands, CutAtAParagraphsEndDrawsTheCaretAfterTheTextLeft)
{
    // Cut and Delete have to leave the caret in the same place, so they share the checks.
    struct Case {
        const char* why;
        const char* body;
        const char* left; // the run the caret ends
        bool cut;         // else Delete
    } cases[] = {
        {"after a link", "<p>see <a href=\"x.htm\">link</a> more\xE2\x80\xB9 text\xE2\x80\xBA</p><p>next</p>", " more",
         true},
        {"a plain paragraph", "<p>see more\xE2\x80\xB9 text\xE2\x80\xBA</p><p>next</p>", "see more", true},
        {"Delete after a link", "<p>see <a href=\"x.htm\">link</a> more\xE2\x80\xB9 text\xE2\x80\xBA</p><p>next</p>",
         " more", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.body);
        if (c.cut)
            OnEditCut(View().CommandTarget());
        else
            OnEditDelete(View().CommandTarget());
        Session().Settle();
        // The lookup is by the text left over, so it also proves that the deletion ended at the
        // right character.
        CElement* run = Session().Run(c.left);
        ASSERT_NE(run, nullptr) << Body();
        EXPECT_EQ(View().GetCurrentElement(), run);
        // The offset is the length of what is left: 5 for " more", 8 for "see more".
        EXPECT_EQ(run->GetCaretOffset(), static_cast<int>(std::string(c.left).size()));
        const CRect box = run->GetLineRect(&View(), 0, false);
        // The offset can be right while the caret is drawn elsewhere, so the drawn position is
        // compared with the right edge of the run's line.
        EXPECT_EQ(Session().host.position.x, box.right) << "drawn at the end of \"" << c.left << "\"";
        EXPECT_EQ(Session().host.position.y, box.top);
    }
}

// Paste: the clipboard's HTML (else its text) at the caret, the caret after
// it, one undo step holding the page before.
TEST_F(ClipboardCommands, PasteInsertsAtTheCaret)
{
    struct Row {
        const char* body;
        std::string html; // empty: the clipboard holds text only
        std::string text;
        const char* expected;
        const char* caret;
        const char* why;
    };
    // The offsets count bytes. "a  b" pasted after "x" gives x, a, a no-break space of two bytes,
    // a blank and b, which is 6; "café" with a three-byte character after it gives 5 + 3 = 8.
    const Row rows[] = {
        {"<p>one \xE2\x80\xB8two</p>", BuildHtmlClipboardDocument("<b>x</b>", ""), "x", "<p>one <b>x</b>two</p>",
         "#text \"x\" offset 1", "HTML between the halves of the run"},
        {"<p>\xE2\x80\xB8one</p>", BuildHtmlClipboardDocument("<i>new</i>", ""), "new", "<p><i>new</i>one</p>",
         "#text \"new\" offset 3", "at the run's start: before the run, the caret after the new content"},
        {"<p>one\xE2\x80\xB8</p>", AddHtmlClipboardHeader(BuildHtmlClipboardDocument("<u>z</u>", "")), "z",
         "<p>one<u>z</u></p>", "#text \"z\" offset 1", "at the run's end, through the header's offsets"},
        {"<p>x\xE2\x80\xB8y</p>", "", "a  b", "<p>xa&nbsp; by</p>", "#text \"xa\xC2\xA0 by\" offset 6",
         "plain text: two blanks make a no-break space"},
        {"<p>x\xE2\x80\xB8y</p>", "", "a<b>&", "<p>xa&lt;b&gt;&amp;y</p>", "#text \"xa<b>&y\" offset 6",
         "plain text: markup characters stay text"},
        {"<pre>ab\xE2\x80\xB8" "cd</pre>", "", "x  y\n<z>", "<pre>abx  y&lt;z&gt;cd</pre>",
         "#text \"abx  y\\n<z>cd\" offset 10", "preformatted: the text unconverted"},
        {"<p><b>bo\xE2\x80\xB8ld</b></p>", BuildHtmlClipboardDocument("x", ""), "x", "<p><b>bo</b>x<b>ld</b></p>",
         "#text \"x\" offset 1", "outside the formatting around the caret"},
        {"<p>caf\xC3\xA9\xE2\x80\xB8</p>", BuildHtmlClipboardDocument("\xE6\x97\xA5", ""), "", "<p>caf\xC3\xA9&#26085;</p>",
         "#text \"caf\xC3\xA9\xE6\x97\xA5\" offset 8", "characters of two and three bytes"},
        {"<p>ab\xE2\x80\xB8" "cd</p>", BuildHtmlClipboardDocument("<p>x</p><p>y</p>", ""), "",
         "<p>ab</p><p>x</p><p>y</p><p>cd</p>", "#text \"y\" offset 1", "paragraphs split the paragraph they go into"},
        {"", BuildHtmlClipboardDocument("<p>x</p><p>y</p>", ""), "", "<p>x</p><p>y</p>", "#text \"y\" offset 1",
         "an empty page: at the BODY's end"},
    };
    for (const Row& row : rows) {
        Open(row.body);
        clipboard = CMemoryClipboard();
        // Text is announced in all rows, even where it is empty. Where HTML is present too, the
        // expected page shows that the HTML was taken.
        clipboard.m_bHasText = true;
        clipboard.m_text = row.text;
        clipboard.m_bHasHtml = !row.html.empty();
        clipboard.m_html = row.html;
        OnEditPaste(View().CommandTarget());
        Session().Settle();
        // The body is given without the line break of the PRE; the caret's description does show
        // it, as \n. There the offset is 2 for "ab" plus 8 for the pasted text, 10 in all.
        EXPECT_EQ(Body(), row.expected) << row.why;
        EXPECT_EQ(Caret(), row.caret) << row.why;
        ASSERT_EQ(UndoSteps(), 1u) << row.why;
        EXPECT_EQ(View().GetUndoList()->back().Kind(), UNDO_KIND_PAGE) << row.why;
        EXPECT_FALSE(clipboard.m_bOpen) << row.why;
    }
}

TEST_F(ClipboardCommands, PasteReplacesTheSelectionInOneUndoStep)
{
    Open("<p>one \xE2\x80\xB9two\xE2\x80\xBA three</p>");
    const std::string before = Body();
    // A null HTML leaves only text to paste.
    clipboard.Offer("2", nullptr);
    OnEditPaste(View().CommandTarget());
    Session().Settle();
    EXPECT_EQ(Body(), "<p>one 2 three</p>");
    // The pasted text joins the run around it: "one " is 4 and "2" is 1, so the caret is at 5.
    EXPECT_EQ(Caret(), "#text \"one 2 three\" offset 5");
    // Removing the selection and inserting the text must not become two steps, or one Undo would
    // bring back only half.
    ASSERT_EQ(UndoSteps(), 1u);
    EXPECT_EQ(View().GetUndoList()->back().Kind(), UNDO_KIND_PAGE);
    EXPECT_EQ(Session().SelectedText(), "");
    // One Undo takes the paste back and brings the selected word back.
    OnEditUndo(View().CommandTarget());
    Session().Settle();
    EXPECT_EQ(Body(), before);
    // The step leaves the list when it is taken back.
    EXPECT_EQ(View().GetUndoList()->size(), 0u);
}

TEST_F(ClipboardCommands, PasteWithoutAClipboardChangesNothing)
{
    Open("<p>one \xE2\x80\xB9two\xE2\x80\xBA three</p>");
    const std::string before = Body();
    clipboard.Offer("x", nullptr);
    // The clipboard does hold "x", so only the refused opening keeps it out of the page.
    clipboard.m_bOpenFails = true;
    OnEditPaste(View().CommandTarget());
    Session().Settle();
    // The comparison includes the selected word: it may not be deleted before the clipboard has
    // been opened.
    EXPECT_EQ(Body(), before);
    EXPECT_EQ(UndoSteps(), 0u);
}

// A copy pasted back gives the same HTML.
TEST_F(ClipboardCommands, CopyThenPasteElsewhere)
{
    Open("<p>one <b>\xE2\x80\xB9two\xE2\x80\xBA</b></p><p>three</p>");
    OnEditCopy(View().CommandTarget());
    // The keys move the caret to the end of the second paragraph, away from the copied word; the
    // paste must not replace that word.
    ASSERT_TRUE(Session().Press("Down End"));
    ASSERT_EQ(Caret(), "#text \"three\" offset 5");
    OnEditPaste(View().CommandTarget());
    Session().Settle();
    // The bold element travels with its text, though only the text inside it was marked.
    EXPECT_EQ(Body(), "<p>one <b>two</b></p><p>three<b>two</b></p>");
}

// Select All, then to the page's end and start from the caret: the text
// they select, where the caret goes, and what Delete then leaves.
TEST_F(ClipboardCommands, SelectingThePage)
{
    struct Row {
        const char* body;
        void (*command)(CCommandTarget&);
        const char* selected;
        const char* caret;
        const char* afterDelete;
        const char* why;
    };
    // A selection that starts at the page's beginning takes in the start of the first paragraph,
    // and its text begins with a line break. One that starts inside a paragraph, as in "b\r\ncd",
    // does not.
    const Row rows[] = {
        {"<p>a\xE2\x80\xB8" "b</p><p>cd</p>", OnEditSelectAll, "\r\nab\r\ncd", "#text \"ab\" offset 1",
         "", "Select All"},
        {"<p>a\xE2\x80\xB8" "b</p><p>cd</p>", OnSelectToEnd, "b\r\ncd", "#text \"cd\" offset 2",
         "<p>a</p>", "to the end"},
        {"<p>ab</p><p>c\xE2\x80\xB8" "d</p>", OnSelectToStart, "\r\nab\r\nc", "#text \"ab\" offset 0",
         "<p>d</p>", "to the start"},
        {"<p>a<b>b\xE2\x80\xB8" "c</b>d</p><p>e</p>", OnSelectToEnd, "cd\r\ne",
         "#text \"e\" offset 1", "<p>a<b>b</b></p>", "from inside a format element"},
    };
    for (const Row& row : rows) {
        Open(row.body);
        row.command(View().CommandTarget());
        Session().Settle();
        EXPECT_EQ(View().Clipboard().GetSelectionText(), row.selected) << row.why;
        // Read before Delete: Select All leaves the caret at 1, while the other two commands carry
        // it to the edge they select to.
        EXPECT_EQ(Caret(), row.caret) << row.why;
        OnEditDelete(View().CommandTarget());
        Session().Settle();
        // What is left shows the selection's exact bounds. In the last row "c", "d" and the second
        // paragraph go, and the bold element keeps its "b".
        EXPECT_EQ(Body(), row.afterDelete) << row.why;
    }
}

TEST_F(ClipboardCommands, SelectToEndScrollsToTheBottom)
{
    std::string body = "<p>a\xE2\x80\xB8" "b</p>";
    for (int i = 0; i < 60; ++i)
        body += "<p>line " + std::to_string(i) + "</p>";
    Open(body);
    // If the page fitted the window, limit and position could both be 0 and the check below would
    // prove nothing.
    ASSERT_GT(Session().window.state.limit.y, 0) << "the page is taller than the window";
    OnSelectToEnd(View().CommandTarget());
    Session().Settle();
    EXPECT_EQ(Session().window.state.position.y, Session().window.state.limit.y);
    EXPECT_EQ(Caret(), "#text \"line 59\" offset 7");
}

// Nothing to select from: no caret, or the caret on the BODY.
TEST_F(ClipboardCommands, SelectToAnEdgeNeedsACaretInTheBody)
{
    for (void (*command)(CCommandTarget&) : {OnSelectToEnd, OnSelectToStart}) {
        Open("<p>ab</p>");
        // First case: there is a current element, but it is the BODY itself and not something
        // inside it.
        View().SetCurrentElement(View().GetPaneBodyElement(), false);
        command(View().CommandTarget());
        EXPECT_EQ(View().Clipboard().GetSelectionText(), "");
        // Second case: no current element at all. The page need not be opened again, as the
        // command before selected nothing.
        View().SetCurrentElement(nullptr, false);
        command(View().CommandTarget());
        EXPECT_EQ(View().Clipboard().GetSelectionText(), "");
    }
}

} // namespace
