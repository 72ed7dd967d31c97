// Searching the page's text: matches across the runs of one line and not
// across lines, Find Next over overlapping matches, going round the page,
// searching up, match case, Replace and Replace All with their messages,
// the Find command's dialog, and Ctrl+Home and Ctrl+End.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commands/PageCommands.h"
#include "PageSessionTest.h"
#include "commands/FindDialogs.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"

namespace {

using editing::EditingSession;

// Drives the find, replace and jump commands on an open page and reads back the selection, the
// caret, the written page and the undo list. Search settings and the last searched text live on
// the application object, while the place where the next search starts is carried by the view, so
// repeated searches on one page build on each other. Scripted prompts and dialogs stand in for the
// user: a script is queued before the command that needs it, and its Check must then return an
// empty string.
constexpr char kNotFound[] = "not found";

// Adds the helpers that turn a search into a string, so a table row can list the results it
// expects.
class PageSearch : public PageSessionTest {
protected:
    // The selected runs as "text@start-end", joined with "|".
    std::string Selected()
    {
        std::string out;
        CPageTree* tree = s->doc->GetPageTree();
        // Forgets the first selected element remembered by the view, pointer and valid flag
        // together, so the walk below looks the selection up afresh after each search.
        View().m_caret.m_pFirstSelected = nullptr;
        View().m_caret.m_bFirstSelectedValid = false;
        for (CElement* e = tree->GetFirstSelected(&View(), false); e; e = tree->GetNextSelected(&View(), false)) {
            // A selection can take in elements that hold no text, and these have no offsets worth
            // reporting.
            if (!e->IsTextRun())
                continue;
            const auto [a, b] = e->Selection().OrderedOffsets();
            if (!out.empty())
                out += "|";
            // Offsets count UTF-8 bytes, not characters. In "un café" the word starts at 3 and
            // ends at 8, because its last letter takes two bytes.
            out += e->GetText() + "@" + std::to_string(a) + "-" + std::to_string(b);
        }
        return out;
    }
    // Runs Find (Next) once: the selection it made, or "not found" when it
    // showed the not-found message.
    std::string FindOnce(const std::string& text)
    {
        // A new recorder for each search, so the count of messages belongs to this search alone.
        CScriptedPrompts prompts;
        CPromptServiceScope scope(prompts);
        const int found = FindText(View().CommandTarget(), text, false);
        if (!found) {
            // This can't be a fatal assertion, because those return without a value and the
            // function returns a string. The test for an empty list below therefore protects the
            // access to the first prompt.
            EXPECT_EQ(prompts.Shown().size(), 1u);
            if (!prompts.Shown().empty()) {
                EXPECT_NE(prompts.Shown()[0].text.find("The search item '" + text + "' was not found."),
                          std::string::npos)
                    << prompts.Shown()[0].text;
                EXPECT_EQ(prompts.Shown()[0].icon, PromptIcon::Information);
            }
            return kNotFound;
        }
        // A successful search must stay silent, also when it went round the page.
        EXPECT_TRUE(prompts.Shown().empty());
        return Selected();
    }
    // Writes to the application of the current session. Open replaces that session, so this has to
    // be called after each Open or the values are lost.
    void Settings(int direction, int recursive, int options)
    {
        s->app.m_nSearchDirection = direction;
        s->app.m_bRecursiveSearch = recursive;
        s->app.m_nSearchOptions = options;
    }
};

TEST_F(PageSearch, FindAndFindNextFollowTheSettings)
{
    struct Row {
        const char* why;
        const char* body;
        const char* text;
        int direction; // 0 down, 1 up
        int recursive;
        int options; // 4 match case
        // One entry for each search on the same page, in order. A last entry of kNotFound also
        // proves that there are no further matches.
        std::vector<std::string> results; // of successive searches
    };
    // The first line reads "xabcdy" across its runs, so "bc" covers bytes 2 to 3 of "xab" and 0 to
    // 1 of "cd". In "aaa" the second match starts at 1, inside the first, so the search goes on
    // from just after the start of a match and not from its end. Searching up from the third "dog"
    // at 8 gives 4 and then 0. The Japanese characters take three bytes each, which puts the
    // second match at 12 to 18.
    const Row rows[] = {
        {"a text split between two runs of one line selects both parts", "<p>\xE2\x80\xB8xab<b>cd</b>y</p>", "bc", 0,
         0, 0, {"xab@2-3|cd@0-1", kNotFound}},
        {"searching up also joins the runs of a line", "<p>xab<b>cd</b>y\xE2\x80\xB8</p>", "bc", 1, 0, 0,
         {"xab@2-3|cd@0-1", kNotFound}},
        {"pictures and tables are passed on the way",
         "<p>\xE2\x80\xB8" "ab<img src=\"x.gif\" width=20 height=20>cd</p><table><tr><td>xy cd</td></tr></table>",
         "cd", 0, 0, 0, {"cd@0-2", "xy cd@3-5", kNotFound}},
        {"a line break ends the line", "<p>\xE2\x80\xB8" "ab<br>cd</p>", "bc", 0, 0, 0, {kNotFound}},
        {"paragraphs are lines of their own", "<p>\xE2\x80\xB8" "ab</p><p>cd</p>", "bc", 0, 0, 0,
         {kNotFound}},
        {"overlapping matches are found one after the other", "<p>\xE2\x80\xB8" "aaa</p>", "aa", 0, 0, 0,
         {"aaa@0-2", "aaa@1-3", kNotFound}},
        {"non-ASCII text", "<p>\xE2\x80\xB8\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x97\xA5\xE6\x9C\xAC</p>",
         "\xE6\x97\xA5\xE6\x9C\xAC", 0, 0, 0,
         {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x97\xA5\xE6\x9C\xAC@0-6",
          "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x97\xA5\xE6\x9C\xAC@12-18", kNotFound}},
        {"without wrapping the page end is the end", "<p>cat one</p><p>two\xE2\x80\xB8</p>", "cat", 0, 0, 0,
         {kNotFound}},
        {"wrapping goes round once from the page start", "<p>cat one</p><p>two\xE2\x80\xB8</p>", "cat", 0, 1, 0,
         {"cat one@0-3"}},
        {"wrapping a text the page lacks ends with the message", "<p>cat one</p><p>two\xE2\x80\xB8</p>", "dog", 0, 1,
         0, {kNotFound}},
        {"search up from the third of three", "<p>dog dog \xE2\x80\xB9" "dog\xE2\x80\xBA</p>", "dog", 1, 0, 0,
         {"dog dog dog@4-7", "dog dog dog@0-3", kNotFound}},
        {"match case on: another case is not found", "<p>\xE2\x80\xB8Hello hello</p>", "HELLO", 0, 0, 4,
         {kNotFound}},
        {"match case on: the same case is", "<p>\xE2\x80\xB8Hello hello</p>", "hello", 0, 0, 4,
         {"Hello hello@6-11", kNotFound}},
        {"match case off: an upper-case text finds the word in lower case", "<p>\xE2\x80\xB8Hello hello</p>",
         "HELLO", 0, 0, 0, {"Hello hello@0-5", "Hello hello@6-11", kNotFound}},
        {"match case off beyond ASCII", "<p>\xE2\x80\xB8un caf\xC3\xA9</p>", "CAF\xC3\x89", 0, 0, 0,
         {"un caf\xC3\xA9@3-8"}},
    };
    for (const Row& row : rows) {
        Open(row.body);
        Settings(row.direction, row.recursive, row.options);
        // The selection left by one search is the starting point of the next, so the page must not
        // be reopened inside this loop.
        for (size_t i = 0; i < row.results.size(); ++i)
            EXPECT_EQ(FindOnce(row.text), row.results[i]) << row.why << ", search " << i + 1;
    }
}

TEST_F(PageSearch, ReplaceAllTerminatesAndReportsTheCount)
{
    struct Row {
        const char* why;
        const char* body;
        const char* text;
        const char* replacement;
        const char* message; // the end of the report
        const char* written; // a part of the page afterwards
    };
    // The first row replaces a letter with text that contains it. A search that looked at its own
    // output would never end. The count is 2 in "a b a" plus 2 in "aa", so 4, taken from the
    // matches of the original text.
    const Row rows[] = {
        {"a letter by itself doubled", "<p>a b a</p><p>aa</p>", "a", "aa", "made 4 replacements.", "aa b aa"},
        {"one replacement", "<p>one cat</p>", "cat", "dog", "made 1 replacement.", "one dog"},
        {"non-ASCII", "<p>caf\xC3\xA9 au caf\xC3\xA9</p>", "caf\xC3\xA9", "th\xC3\xA9", "made 2 replacements.",
         "th\xC3\xA9 au th\xC3\xA9"},
    };
    for (const Row& row : rows) {
        Open(row.body);
        Settings(0, 0, 0);
        // Page and undo count are both read before the command: the first to compare after undo,
        // the second to count the steps added.
        const std::string before = s->Written();
        const size_t steps = View().GetUndoList()->size();
        CScriptedPrompts prompts;
        CPromptServiceScope scope(prompts);
        prompts.Expect(row.message, IDOK);
        ReplaceAll(View().CommandTarget(), row.text, row.replacement);
        EXPECT_EQ(prompts.Check(), "") << row.why;
        s->Settle();
        EXPECT_NE(s->Written().find(row.written), std::string::npos) << row.why << "\n" << s->Written();
        // However many matches were replaced, one step is added, and the single undo below has to
        // bring back the whole page.
        EXPECT_EQ(View().GetUndoList()->size(), steps + 1) << row.why << ": one undo step";
        OnEditUndo(View().CommandTarget());
        s->Settle();
        EXPECT_EQ(s->Written(), before) << row.why;
    }
}

TEST_F(PageSearch, UndoOfReplaceAllPutsTheCaretBackWhereItWas)
{
    // The caret stands after "two cat", at offset 7, behind the last match. Replacing moves
    // through both paragraphs, so undo has to restore this place explicitly.
    Open("<p>one cat</p><p>two cat\xE2\x80\xB8 more</p>");
    Settings(0, 0, 0);
    {
        // The block limits the scripted prompts to the replacement, and they are gone before the
        // undo runs.
        CScriptedPrompts prompts;
        CPromptServiceScope scope(prompts);
        prompts.Expect("made 2 replacements.", IDOK);
        ReplaceAll(View().CommandTarget(), "cat", "dog");
        EXPECT_EQ(prompts.Check(), "");
    }
    s->Settle();
    OnEditUndo(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(s->SelectedText(), "") << "no match is left selected";
    EXPECT_EQ(s->CaretDescription(), "#text \"two cat more\" offset 7");
    // Typing shows that the restored caret is really where input goes: a match still selected
    // would be overwritten instead.
    ASSERT_TRUE(s->Press("\"x\"")) << s->error;
    const std::string written = s->Written();
    EXPECT_NE(written.find("<p>one cat</p>"), std::string::npos) << written;
    EXPECT_NE(written.find("<p>two catx more</p>"), std::string::npos) << written;
}

TEST_F(PageSearch, ReplaceAllWithoutAMatchOnlyReports)
{
    Open("<p>one cat</p>");
    const std::string before = s->Written();
    const size_t steps = View().GetUndoList()->size();
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    // Without a match the report is the message of a failed search and not a count of 0.
    prompts.Expect("The search item 'dog' was not found.", IDOK);
    ReplaceAll(View().CommandTarget(), "dog", "cat");
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(s->Written(), before);
    // An empty step would make the user's next undo appear to do nothing.
    EXPECT_EQ(View().GetUndoList()->size(), steps);
}

TEST_F(PageSearch, ReplaceTakesAMatchSpanningRuns)
{
    Open("<p>\xE2\x80\xB8xab<b>cd</b>y</p>");
    // Fatal on failure, since the replacement below works on the selection this search makes.
    ASSERT_EQ(FindOnce("bc"), "xab@2-3|cd@0-1");
    const size_t steps = View().GetUndoList()->size();
    ReplaceSelectedText(View().CommandTarget(), "bc", "\xC3\xA9", true);
    s->Settle();
    const std::string written = s->Written();
    // The replacement goes into the run where the match starts: "xab" loses its b and becomes
    // "xaé". The bold run loses only its c, so the new text isn't bold and the d stays bold.
    EXPECT_NE(s->Run("xa\xC3\xA9"), nullptr) << written;
    EXPECT_NE(written.find("<b>d</b>y</p>"), std::string::npos) << written;
    EXPECT_EQ(View().GetUndoList()->size(), steps + 1);
}

TEST_F(PageSearch, FindAsksForTheTextAndFindNextWithoutOneOpensFind)
{
    Open("<p>\xE2\x80\xB8un caf\xC3\xA9 noir</p>");
    // Makes sure that no earlier text is left for Find Next to repeat.
    s->app.m_strLastFind.clear();
    OnFindNext(View().CommandTarget());
    // The list must hold this one command and nothing else.
    EXPECT_EQ(s->window.commands, std::vector<int>{30150}) << "Find Next without a text asks for one";

    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    // OK searches and leaves the dialog open, so the script needs a Cancel as its second step to
    // end it.
    dialogs.Expect(CFindDlg::IDD, {{{{IDC_FIND_TEXT, "caf\xC3\xA9"}}, IDOK}, {{}, IDCANCEL}});
    OnFind(View().CommandTarget());
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(s->app.m_strLastFind, "caf\xC3\xA9");
    EXPECT_EQ(Selected(), "un caf\xC3\xA9 noir@3-8");

    dialogs.Expect(CFindDlg::IDD, {{{}, IDCANCEL}});
    OnFind(View().CommandTarget());
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(s->app.m_strLastFind, "caf\xC3\xA9") << "a cancelled Find changes nothing";

    // In preview mode the command is greyed.
    View().m_screen.m_previewMode = true;
    EXPECT_EQ(OnUpdateFind(View().CommandTarget()), CInputView::CommandState::Disable);
}

TEST_F(PageSearch, FindStaysOpenAndItsMatchIsTheOneSelectionKeysWorkOn)
{
    // Each Find next finds the next match with the dialog still open.
    Open("<p>\xE2\x80\xB8one dog</p><p>two cat three</p><p>cat four</p>");
    Settings(0, 0, 0);
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    // The second OK sets no text and so uses the "cat" still in the box. It moves from the match
    // in the second paragraph to the one in the third.
    dialogs.Expect(CFindDlg::IDD, {{{{IDC_FIND_TEXT, "cat"}}, IDOK}, {{}, IDOK}, {{}, IDCANCEL}});
    OnFind(View().CommandTarget());
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(s->app.m_strLastFind, "cat");
    EXPECT_EQ(Selected(), "cat four@0-3");

    // A match far down the page is scrolled into view.
    std::string longPage = "<p>\xE2\x80\xB8top</p>";
    // Eighty paragraphs push the match well below the visible part of the page.
    for (int i = 0; i < 80; ++i)
        longPage += "<p>filler " + std::to_string(i) + "</p>";
    Open(longPage + "<p>far cat</p>");
    Settings(0, 0, 0);
    // Cleared after opening, so any scroll recorded below comes from the search.
    s->window.scrolls.clear();
    dialogs.Expect(CFindDlg::IDD, {{{{IDC_FIND_TEXT, "cat"}}, IDOK}, {{}, IDCANCEL}});
    OnFind(View().CommandTarget());
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(Selected(), "far cat@4-7");
    ASSERT_FALSE(s->window.scrolls.empty()) << "the view did not scroll to the match";
    EXPECT_GT(s->window.scrolls.back().y, 0);

    // An old selection on a line without a match goes: the match is the
    // one selection, a Shift move extends it from its start and a typed
    // key replaces it and nothing else.
    Open("<p>\xE2\x80\xB9one\xE2\x80\xBA dog</p><p>two cat three</p><p>cat four</p>");
    // Needed again, as the page was opened in a new session with its own application object.
    Settings(0, 0, 0);
    dialogs.Expect(CFindDlg::IDD, {{{{IDC_FIND_TEXT, "cat"}}, IDOK}, {{}, IDCANCEL}});
    OnFind(View().CommandTarget());
    EXPECT_EQ(dialogs.Check(), "");
    s->Settle();
    EXPECT_EQ(s->SelectedText(), "cat");
    // The caret is at the end of the match: "two cat" is 7 bytes long.
    EXPECT_EQ(s->CaretDescription(), "#text \"two cat three\" offset 7");
    ASSERT_TRUE(s->Press("Shift+Right")) << s->error;
    // The selection grows from 4 to 7 into 4 to 8 and takes in the space. That is why the typed x
    // gives "two xthree" with no space.
    EXPECT_EQ(s->SelectedText(), "cat ");
    ASSERT_TRUE(s->Press("\"x\"")) << s->error;
    const std::string written = s->Written();
    // Had the old selection on "one" survived, the typed key would have removed it too.
    EXPECT_NE(written.find("<p>one dog</p>"), std::string::npos) << written;
    EXPECT_NE(written.find("<p>two xthree</p>"), std::string::npos) << written;
}

TEST_F(PageSearch, CtrlHomeAndCtrlEndPutTheCaretAtThePagesEnds)
{
    // The caret starts in the middle paragraph, so both jumps have to cross into another one.
    Open("<p>caf\xC3\xA9</p><p>mid\xE2\x80\xB8" "dle</p><p>\xE6\x97\xA5\xE6\x9C\xAC</p>");
    OnDocumentEnd(View().CommandTarget());
    // Two characters of three bytes each put the end at offset 6.
    EXPECT_EQ(s->CaretDescription(), "#text \"\xE6\x97\xA5\xE6\x9C\xAC\" offset 6");
    OnDocumentStart(View().CommandTarget());
    EXPECT_EQ(s->CaretDescription(), "#text \"caf\xC3\xA9\" offset 0");
    EXPECT_EQ(s->window.scrolls.back().y, 0);
}

// The jumps put the caret in a run, never on an inline wrapper, so that the
// line keys walk the whole first (last) line from there.
TEST_F(PageSearch, TheJumpsLandInARunAndTheLineKeysWalkTheWholeLine)
{
    struct Case {
        // The four expectations pair each jump with the line key pressed after it: End after the
        // jump to the start, Home after the jump to the end.
        const char* page;
        const char* start;
        const char* startThenEnd;
        const char* end;
        const char* endThenHome;
    };
    // In the first page End has to pass the bold and italic runs to reach " four", which is 5
    // bytes long. The second page begins and ends inside an inline element: the caret must be in
    // the run "s" or "last" itself, and the line keys must still leave that element for "Text" and
    // "a ".
    const Case cases[] = {
        {"<p>one <b>two</b> <i>three</i> four</p><p>five</p>", "#text \"one \" offset 0",
         "#text \" four\" offset 5", "#text \"five\" offset 4", "#text \"five\" offset 0"},
        {"<p><i>s</i>Text</p><table border=1><tr><td>cell</td></tr></table><p>a <b>last</b></p>",
         "#text \"s\" offset 0", "#text \"Text\" offset 4", "#text \"last\" offset 4",
         "#text \"a \" offset 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Open(c.page);
        // The end comes first, so the later jump to the start has the whole page to cross.
        OnDocumentEnd(View().CommandTarget());
        EXPECT_EQ(s->CaretDescription(), c.end);
        ASSERT_TRUE(s->Press("Home"));
        EXPECT_EQ(s->CaretDescription(), c.endThenHome);
        OnDocumentStart(View().CommandTarget());
        EXPECT_EQ(s->CaretDescription(), c.start);
        ASSERT_TRUE(s->Press("End"));
        EXPECT_EQ(s->CaretDescription(), c.startThenEnd);
    }
}

} // namespace
