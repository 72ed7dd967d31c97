// View > View HTML Source on a core view: the page written into the source
// editor with the caret at the same character, the way back with and
// without an edit (undo step, redo list, parse), the caret marker's rules,
// pages opened straight into source mode and a large page's round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "commands/PageCommands.h"
#include "PageSessionTest.h"
#include "commands/SourceEditor.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "text/MemorySourceControl.h"
#include "util/AppHoldings.h"

namespace {

using editing::EditingSession;

// Drives the switch between page and source through the view's own command. The tests read and
// change the control behind the source pane directly. The control's modified flag decides the way
// back: when it is clear the existing page is kept, when it is set the text is read into the page
// again. A test that wants the page read again must therefore set the flag, even if it changes no
// text.
class SourceModeSwitch : public PageSessionTest {
protected:
    CMemorySourceControl& Control() { return s->window.sourceControl; }
    std::string Text() { return std::string(Control().Text()); }
    size_t Caret()
    {
        size_t start = 0, end = 0;
        Control().GetSelection(start, end);
        return start;
    }
    // The same command goes both ways, so calling this twice makes a round trip. Settle runs
    // afterwards so that the checks see the session at rest.
    void Switch()
    {
        OnViewSource(View().CommandTarget());
        s->Settle();
    }
    // Puts the text caret at the first place of marked ("‸" in it) in the
    // pane's text.
    void PutTextCaret(const std::string& marked)
    {
        // The caret goes to the marker's byte index within the snippet, counted from where the
        // unmarked snippet is found. For "<p>ab‸" the index is 5, so the caret lands five bytes
        // after the snippet's start. A failed assertion leaves only this helper, not the test that
        // called it.
        const size_t at = marked.find(editing::kCaretMark);
        ASSERT_NE(at, std::string::npos);
        const std::string plain = marked.substr(0, at) + marked.substr(at + editing::kCaretMark.size());
        const size_t found = Text().find(plain);
        ASSERT_NE(found, std::string::npos) << plain << " in " << Text();
        Control().SetSelection(found + at, found + at);
    }
    // Types text at the text caret as an edit of the pane.
    void TypeInPane(const std::string& text)
    {
        // The text goes in at the start of the selection and replaces nothing. The caret ends up
        // after the inserted text, which the page offsets expected after a switch rely on.
        const size_t caret = Caret();
        Control().Replace(caret, caret, text);
        Control().SetModified(true);
    }
    size_t UndoSteps() { return View().GetUndoList()->size(); }
};

TEST_F(SourceModeSwitch, TheTextCaretStandsAtTheCaretsCharacterInItsWrittenForm)
{
    struct Row {
        const char* body;
        const char* before; // the text that ends at the text caret
        const char* after;  // the text that starts there
        const char* why;
    };
    // Some literals are split after the caret mark because a hex escape takes in every hex digit
    // that follows it: without the split, "cd" would become part of the last byte.
    const Row rows[] = {
        {"<p>a&lt;b\xE2\x80\xB8" "cd</p>", "<p>a&lt;b", "cd</p>", "a \"<\" before the caret counts as \"&lt;\""},
        {"<p>caf\xC3\xA9\xE2\x80\xB8 ok</p>", "<p>caf\xC3\xA9", " ok</p>", "a two-byte character before the caret"},
        {"<p>\xE6\x97\xA5\xE6\x9C\xAC\xE2\x80\xB8\xE8\xAA\x9E</p>", "<p>\xE6\x97\xA5\xE6\x9C\xAC",
         "\xE8\xAA\x9E</p>", "three-byte characters"},
        {"<p>one</p><p>\xE2\x80\xB8two</p>", "<p>", "two</p>", "the caret at a run's start"},
    };
    for (const Row& row : rows) {
        Open(row.body);
        Switch();
        ASSERT_EQ(View().m_screen.m_viewMode, CInputView::VIEWMODE_SOURCE) << row.why;
        EXPECT_TRUE(s->window.sourceShown);
        EXPECT_FALSE(s->window.scrollBarsShown);
        const std::string text = Text();
        const size_t caret = Caret();
        ASSERT_LE(caret, text.size()) << row.why;
        // Checking the text on both sides pins the caret's place without depending on how much the
        // writer puts before the BODY.
        EXPECT_TRUE(text.substr(0, caret).ends_with(row.before)) << row.why << "\n" << text.substr(0, caret);
        EXPECT_TRUE(text.substr(caret).starts_with(row.after)) << row.why << "\n" << text.substr(caret);
        EXPECT_EQ(SourceEditorOf(View())->m_nCaretChar, caret) << row.why;
        EXPECT_FALSE(Control().IsModified()) << row.why;
        // The marker that carries the caret through the writer must be taken out of the text
        // before it is shown.
        EXPECT_EQ(text.find("CURRENT"), std::string::npos) << row.why;
        EXPECT_EQ(View().GetCurrentElement(), nullptr) << "page mode keeps no caret while the source shows";
    }
}

TEST_F(SourceModeSwitch, AnEditedTextPutsThePageCaretAtTheTextCaretsCharacter)
{
    struct Row {
        const char* body;
        const char* typed;
        const char* caret;
    };
    // The offsets count bytes of the run's decoded text, not of its source. In the first row
    // "&lt;" shrinks to one character, so the caret after "a<bX" is at 4; in the second, "caf" and
    // two two-byte characters give 7.
    const Row rows[] = {
        {"<p>a&lt;b\xE2\x80\xB8" "cd</p>", "X", "#text \"a<bXcd\" offset 4"},
        {"<p>caf\xC3\xA9\xE2\x80\xB8!</p>", "\xC3\xA9", "#text \"caf\xC3\xA9\xC3\xA9!\" offset 7"},
        {"<p>\xE6\x97\xA5\xE2\x80\xB8\xE8\xAA\x9E</p>", "\xE6\x9C\xAC",
         "#text \"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\" offset 6"},
    };
    for (const Row& row : rows) {
        Open(row.body);
        Switch();
        TypeInPane(row.typed);
        Switch();
        EXPECT_EQ(View().m_screen.m_viewMode, CInputView::VIEWMODE_PAGE);
        EXPECT_FALSE(s->window.sourceShown);
        EXPECT_TRUE(s->window.scrollBarsShown);
        EXPECT_EQ(s->CaretDescription(), row.caret) << row.body;
    }
}

TEST_F(SourceModeSwitch, TheCaretsLineShowsAsTheEleventhLine)
{
    std::string body;
    for (int i = 0; i < 80; ++i)
        body += i == 60 ? "<p>\xE6\x97\xA5\xE2\x80\xB8\xE6\x9C\xAC</p>" : "<p>caf\xC3\xA9</p>";
    Open(body);
    Switch();
    const int line = Control().LineFromPosition(Caret());
    // Makes sure that the caret's line is far below the first screen, so that a scroll is needed
    // at all.
    ASSERT_GT(line, 40);
    // Ten lines stay visible above the caret's line.
    EXPECT_EQ(Control().GetFirstVisibleLine(), line - 10);

    Open("<p>near\xE2\x80\xB8 the top</p>");
    Switch();
    EXPECT_EQ(Control().GetFirstVisibleLine(), 0) << "a caret on the first screen scrolls nothing";
}

TEST_F(SourceModeSwitch, BackWithoutAnEditKeepsThePageAndItsCaret)
{
    Open("<p>caf\xC3\xA9\xE2\x80\xB8 au lait</p><p>two</p>");
    const std::string written = s->Written();
    const std::string caret = s->CaretDescription();
    // The element's address is kept to tell the same page from an equal one: a page read again
    // would have new elements even if it was written out identically.
    CElement* run = s->Run("caf\xC3\xA9 au lait");
    ASSERT_NE(run, nullptr);
    const size_t steps = UndoSteps();
    Switch();
    // Drops what the switch to source sent, so that the line and column command found below must
    // come from the way back.
    s->window.commands.clear();
    Switch();
    EXPECT_EQ(View().m_screen.m_viewMode, CInputView::VIEWMODE_PAGE);
    EXPECT_NE(
        std::find(s->window.commands.begin(), s->window.commands.end(), CSourceEditor::kLineColumnCommand),
        s->window.commands.end())
        << "the status bar keeps the text's line and column";
    EXPECT_EQ(s->Run("caf\xC3\xA9 au lait"), run) << "the page was not read again";
    EXPECT_EQ(UndoSteps(), steps) << "no undo step";
    EXPECT_EQ(s->Written(), written);
    EXPECT_EQ(s->CaretDescription(), caret);
    EXPECT_TRUE(s->window.scrollBarsShown);
    EXPECT_FALSE(s->doc->IsModified());
}

TEST_F(SourceModeSwitch, BackAfterAnEditIsOneUndoStepAndEmptiesRedo)
{
    Open("<p>ab\xE2\x80\xB8" "cd</p>");
    // Typing a letter and undoing it leaves one step to redo, which the source edit must then
    // discard.
    ASSERT_TRUE(s->Press("\"x\""));
    OnEditUndo(View().CommandTarget());
    s->Settle();
    ASSERT_FALSE(View().GetRedoList()->empty()) << "a step to redo before the switch";
    const std::string before = s->Written();
    const size_t steps = UndoSteps();

    Switch();
    PutTextCaret("<p>ab\xE2\x80\xB8");
    TypeInPane("\xE6\x97\xA5\xE6\x9C\xAC");
    Switch();
    // The typed characters come back as numeric references: 0x65E5 is 26085 and 0x672C is 26412.
    EXPECT_NE(s->Written().find("ab&#26085;&#26412;cd"), std::string::npos) << s->Written();
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(View().GetRedoList()->empty());
    EXPECT_TRUE(s->doc->IsModified());
    // The pane's own history does not outlive the switch, as the whole edit is now a single step
    // of the page.
    EXPECT_EQ(View().GetSourcePane()->GetUndoCount(), 0u);

    OnEditUndo(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(s->Written(), before) << "Undo gives the page from before the edit";
    // The document's BODY is the restored one (the page's colours are read
    // from it at every paint).
    CTreeNode* html = View().GetDisplayedRoot();
    ASSERT_TRUE(html && html->GetFirstChild());
    // Undo must also reset the document's own HEAD and BODY pointers. They are compared with the
    // tree on display, where HEAD is the first child of the HTML element and BODY its next
    // sibling.
    EXPECT_EQ(s->doc->GetBodyElement(), html->GetFirstChild()->GetNextSibling()->GetElement());
    EXPECT_EQ(s->doc->GetHeadElement(), html->GetFirstChild()->GetElement());
}

// The edit is made in the second paragraph while the page's caret was in the first. Undo must
// bring back the caret from before the switch, at offset 11 after "Hello world", and not the place
// of the edit.
TEST_F(SourceModeSwitch, UndoOfASourceEditPutsTheCaretBackWhereThePageHadIt)
{
    Open("<p>Hello world\xE2\x80\xB8</p><p>second para</p>");
    Switch();
    PutTextCaret("second\xE2\x80\xB8");
    TypeInPane("Z");
    Switch();
    ASSERT_NE(s->Written().find("secondZ"), std::string::npos) << s->Written();
    OnEditUndo(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(s->CaretDescription(), "#text \"Hello world\" offset 11");
    EXPECT_EQ(s->SelectedText(), "");
    // Typing shows that the restored caret is usable and belongs to the restored tree: the letter
    // must land in the first paragraph and leave the second alone.
    ASSERT_TRUE(s->Press("\"x\"")) << s->error;
    EXPECT_NE(s->Written().find("<p>Hello worldx</p>"), std::string::npos) << s->Written();
    EXPECT_NE(s->Written().find("<p>second para</p>"), std::string::npos) << s->Written();
}

TEST_F(SourceModeSwitch, ASaveInSourceModeTakesTheEditedText)
{
    Open("<p>caf\xC3\xA9\xE2\x80\xB8</p>");
    const std::string before = s->Written();
    const size_t steps = UndoSteps();
    Switch();
    TypeInPane(" au lait");
    // The hook is set while the source shows and empty in page mode. Calling it reads the edited
    // text into the page but leaves the view in source mode.
    ASSERT_TRUE(s->doc->m_ApplySourceTextHook);
    ASSERT_TRUE(s->doc->m_ApplySourceTextHook()) << "what the save calls first";
    const std::string saved = s->Written();
    EXPECT_NE(saved.find("caf\xC3\xA9 au lait"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("CURRENT"), std::string::npos);
    EXPECT_EQ(View().m_screen.m_viewMode, CInputView::VIEWMODE_SOURCE);
    // The hook has already applied the edit, so this switch must neither change the page nor add a
    // second undo step.
    Switch();
    EXPECT_EQ(s->Written(), saved);
    EXPECT_EQ(UndoSteps(), steps + 1) << "the edit is one step";
    EXPECT_FALSE(s->doc->m_ApplySourceTextHook) << "page mode saves the page as it is";
    OnEditUndo(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(s->Written(), before);
}

TEST_F(SourceModeSwitch, EditCommandsInSourceModeLeaveThePageAlone)
{
    Open("<p>caf\xC3\xA9\xE2\x80\xB8</p>");
    // Gives the page an undo step of its own, which would be lost or used up if a command below
    // reached the page's lists.
    ASSERT_TRUE(s->Press("\"s\""));
    const std::string typed = s->Written();
    const size_t steps = UndoSteps();
    Switch();
    using State = CInputView::CommandState;
    EXPECT_EQ(OnUpdateEditUndo(View().CommandTarget()), State::Disable) << "the source pane has nothing to undo";
    EXPECT_EQ(OnUpdateEditRedo(View().CommandTarget()), State::Disable);
    // Undo and Redo have nothing to act on in the pane. The editing commands after them change its
    // text, and that later counts as one step of the page.
    for (void (*command)(CCommandTarget&) : {OnEditUndo, OnEditRedo, OnEditCut, OnEditDelete, OnEditSelectAll,
                                              OnEditPaste})
        command(View().CommandTarget());
    EXPECT_EQ(UndoSteps(), steps) << "the commands went to the source, not the page's lists";
    ASSERT_TRUE(SourceEditorOf(View())->GetControl()->IsModified()) << "they edited the text";
    Switch();
    EXPECT_EQ(UndoSteps(), steps + 1) << "the edited text is one step of the page";
    OnEditUndo(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(s->Written(), typed) << "the page's own undo step was kept";
}

TEST_F(SourceModeSwitch, TheMarkerFindsItsPlaceOrTheTextIsReadWithoutIt)
{
    struct Row {
        const char* body;
        const char* textCaret; // where the text caret is put ("‸")
        const char* caret;     // the page's caret afterwards
        const char* why;
    };
    // Each row puts the text caret where a marker cannot simply stand in the text. The page must
    // come back unchanged in all of them; only the caret's landing place differs.
    const Row rows[] = {
        {"<p>one</p><p>two</p>", "<p\xE2\x80\xB8>two", "#text \"two\" offset 0",
         "inside a tag: the marker goes before the tag, the caret to the next element"},
        {"<p>one</p><script>var a = 1;</script><p>two</p>", "var a\xE2\x80\xB8 = 1", "#text \"one\" offset 0",
         "in a script the marker is lost: the caret goes to the first caret stop"},
        {"<p>one</p><!-- a > b --><p>two</p>", "a > b\xE2\x80\xB8 -->", "#text \"one\" offset 0",
         "in a comment the marker is lost"},
        {"<p>one</p><p>two</p>", "<bo\xE2\x80\xB8" "dy>", "#text \"one\" offset 0",
         "before the BODY the marker is outside it"},
    };
    for (const Row& row : rows) {
        Open(row.body);
        const std::string written = s->Written();
        Switch();
        PutTextCaret(row.textCaret);
        // The text itself stays as it was. Setting the flag is what makes the switch read it
        // again, and so puts the marker to use.
        Control().SetModified(true);
        Switch();
        EXPECT_EQ(s->CaretDescription(), row.caret) << row.why;
        const std::string after = s->Written();
        EXPECT_EQ(after, written) << row.why << ": the page reads back whole, without the marker";
        std::string lower = after;
        // Lower-casing the output finds a leftover marker in whatever case it was written.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower.find("current"), std::string::npos) << row.why;
    }
}

TEST_F(SourceModeSwitch, TheDocumentTypeLineStaysWithThePage)
{
    // The old session has to go first: assigning the new one directly would build it while the old
    // one still existed.
    s.reset(); // one application object at a time
    s = std::make_unique<EditingSession>();
    const std::string doctype = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">";
    ASSERT_TRUE(s->Open(doctype + "\n<html><body><p>a\xE2\x80\xB8" "b</p></body></html>", 800));
    Switch();
    EXPECT_TRUE(Text().starts_with(doctype)) << Text();
    EXPECT_TRUE(Text().substr(Caret()).starts_with("b</p>"));
    TypeInPane("c");
    Switch();
    // The line is kept on the document apart from the tree, so it must survive the page being read
    // again.
    EXPECT_EQ(s->doc->m_strDocTypeLine, doctype);
    EXPECT_EQ(s->CaretDescription(), "#text \"acb\" offset 2");
}

// The page's own HTML element stays in the window across trips: it takes
// the attributes of the text read back, never those it had as well.
TEST_F(SourceModeSwitch, TripsNeverDoubleTheHtmlElementsAttributes)
{
    s.reset(); // one application object at a time
    s = std::make_unique<EditingSession>();
    ASSERT_TRUE(s->Open("<html lang=\"en\" dir=\"ltr\"><body><p>a\xE2\x80\xB8" "b</p></body></html>", 800));
    const std::string before = s->Written();
    // The first switch of each trip shows the source and the second returns with the flag clear,
    // so these trips never read the page again.
    for (int trip = 0; trip < 3; ++trip) {
        Switch();
        Switch();
    }
    EXPECT_EQ(s->Written(), before) << "trips without an edit change nothing";
    // Each of these trips does read the page again. Attributes added to the kept element without
    // removing the old ones would pile up here.
    for (int trip = 0; trip < 3; ++trip) {
        Switch();
        TypeInPane("c");
        Switch();
    }
    const std::string edited = s->Written();
    EXPECT_NE(edited.find("<html lang=\"en\" dir=\"ltr\">"), std::string::npos) << edited;
    // Searching on from one past the first "lang" must find nothing, which proves that the
    // attribute is there just once.
    EXPECT_EQ(edited.find("lang", edited.find("lang") + 1), std::string::npos) << edited;
    // An attribute taken out in the source is gone from the page.
    Switch();
    const std::string text = Text();
    const size_t dir = text.find(" dir=\"ltr\"");
    ASSERT_NE(dir, std::string::npos) << text;
    // The attribute with its leading space is ten bytes long, so the range ends at dir + 10.
    Control().Replace(dir, dir + 10, "");
    Control().SetModified(true);
    Switch();
    EXPECT_NE(s->Written().find("<html lang=\"en\">"), std::string::npos) << s->Written();
}

TEST_F(SourceModeSwitch, APageOpenedInSourceModeShowsTheFilesOwnText)
{
    // Windows-1252 bytes, and spelling the writer would change.
    const std::string file = "<HTML>\r\n<BODY  bgcolor=white>\r\n<P>caf\xE9 &amp;   ok\r\n</BODY></HTML>\r\n";
    // Only the é differs from the file, one byte becoming two. The line ends, double spaces,
    // unquoted colour and unclosed paragraph stay, which shows that the text comes from the file
    // and not from the page writer.
    const std::string decoded = "<HTML>\r\n<BODY  bgcolor=white>\r\n<P>caf\xC3\xA9 &amp;   ok\r\n</BODY></HTML>\r\n";
    Open("<p>x</p>");
    View().ShowSourcePane(file);
    EXPECT_EQ(Text(), decoded);
    EXPECT_TRUE(View().m_commandMemory.m_bLoadedAsSource);
    EXPECT_EQ(View().m_screen.m_viewMode, CInputView::VIEWMODE_SOURCE);
    EXPECT_FALSE(Control().IsModified());
    EXPECT_TRUE(s->window.sourceShown);

    // The document's open shows it so when the setting is on.
    const std::string path = ::testing::TempDir() + "source-mode-open.html";
    {
        // Binary mode keeps the line ends as they are, and the inner block closes the file before
        // the document opens it.
        std::ofstream out(path, std::ios::binary);
        out << file;
    }
    Open("<p>x</p>");
    s->app.m_bLoadSourceMode = 1;
    ASSERT_TRUE(s->doc->OnOpenDocument(path));
    EXPECT_EQ(Text(), decoded);
    EXPECT_EQ(View().m_screen.m_viewMode, CInputView::VIEWMODE_SOURCE);
    std::remove(path.c_str());
}

TEST_F(SourceModeSwitch, ATallPageScrollsOnAScaleAfterAnUneditedReturn)
{
    std::string body;
    for (int i = 0; i < 2500; ++i)
        body += "<p>caf\xC3\xA9 " + std::to_string(i) + "</p>";
    Open(body);
    const int height = View().m_lineTable.m_pageBottom;
    // The page must be taller than 32700, the range that scroll positions are scaled to, or no
    // scale would be needed.
    ASSERT_GT(height, 32700);
    s->window.state.position = CPoint(0, 5000);
    Switch();
    // The command is called without the Settle that Switch adds, so the checks see the scroll and
    // scale that the command itself leaves.
    OnViewSource(View().CommandTarget());
    ASSERT_FALSE(s->window.scrolls.empty());
    EXPECT_EQ(s->window.scrolls.back(), CPoint(0, 5000)) << "the page shows where it was left";
    // The scale is the page height divided by 32700: a height of 65400 would give 2. The width
    // fits, so the horizontal scale stays 1.
    EXPECT_FLOAT_EQ(View().m_screen.m_scrollScaleY, static_cast<float>(height) * (1.0f / 32700));
    EXPECT_FLOAT_EQ(View().m_screen.m_scrollScaleX, 1.0f);
}

TEST_F(SourceModeSwitch, ALargePageGoesToSourceAndBackWhole)
{
    std::string body;
    // The loop stops once the body reaches 1.5 million bytes, which takes roughly twelve thousand
    // paragraphs. Each mixes two-byte and three-byte characters and an entity, so an offset error
    // would show somewhere.
    for (int i = 0; body.size() < 1500000; ++i)
        body += "<p>Paragraph " + std::to_string(i) + " caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E &lt;" +
                std::string(80, 'x') + "</p>";
    s.reset(); // one application object at a time
    s = std::make_unique<EditingSession>();
    ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800));
    const std::string written = s->Written();
    ASSERT_GT(written.size(), 1500000u);
    OnViewSource(View().CommandTarget());
    EXPECT_GT(Text().size(), 1500000u);
    // The control keeps one colour for each byte of text, so both sizes must agree over the whole
    // page.
    EXPECT_EQ(Control().Colours(0, Text().size()).size(), Text().size());
    // Marks the unchanged text as edited, so the whole page is read again and must be written out
    // just as before.
    Control().SetModified(true);
    OnViewSource(View().CommandTarget());
    EXPECT_EQ(s->Written(), written);
}

TEST_F(SourceModeSwitch, TheNameListsAfterAnEditAreThoseOfThePageRead)
{
    // The lists hold what a walk of the page finds, the names and ids typed
    // in the source among them, and not the caret's marker.
    struct Row {
        const char* body;
        const char* typed;
        std::vector<std::string> names; // sorted
        std::vector<std::string> ids;
        bool exact; // the lists are these (else: as the walk finds them)
    };
    // The first row's typed text closes the open anchor and paragraph and starts new ones, so old
    // and new names have to end up in the lists together. The last two rows nest blocks inside
    // inline elements, and are compared only with what the walk finds.
    const Row rows[] = {
        {"<p><a name=top>one\xE2\x80\xB8</a></p><p id=intro>two</p>", "<a name=typed>x</a></p><p id=\"typedId\">y",
         {"top", "typed"}, {"intro", "typedId"}, true},
        {"<form><input name=q></form><p>a\xE2\x80\xB8</p>", "<img name=pic src=a.png>", {"pic", "q"}, {}, true},
        {"<p>a\xE2\x80\xB8</p>", "<b id=bold><p>a block read inside the bold</p></b>", {}, {}, false},
        {"<p>a\xE2\x80\xB8</p>", "<i id=it>one<p>two</i>three</p>", {}, {}, false},
    };
    // Takes its list by value, so sorting leaves the view's own lists alone. The order of the
    // names is not part of the check.
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    for (const Row& row : rows) {
        Open(row.body);
        Switch();
        TypeInPane(row.typed);
        Switch();
        const ViewPaneState& lists = View().Pane().State();
        std::vector<std::string> walkedNames, walkedIds;
        CPageTree::CollectElementNames(walkedNames, View().GetDisplayedRoot());
        CPageTree::CollectElementIds(walkedIds, View().GetDisplayedRoot());
        if (row.exact) {
            EXPECT_EQ(sorted(lists.m_nameList), row.names) << row.typed;
            EXPECT_EQ(sorted(lists.m_idList), row.ids) << row.typed;
        }
        // This holds for every row: lists built while reading must agree with a fresh walk of the
        // finished tree, with no name missing or listed twice.
        EXPECT_EQ(sorted(lists.m_nameList), sorted(walkedNames)) << row.typed;
        EXPECT_EQ(sorted(lists.m_idList), sorted(walkedIds)) << row.typed;
    }
}

} // namespace
