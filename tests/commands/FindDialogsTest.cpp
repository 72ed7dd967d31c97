/*
 * Runs the Find and Replace dialogs from scripted button presses and checks what they leave in the
 * application's holdings and in the text of a source editor. Each test first queues the expected
 * dialogs, and the messages if there are any, then opens the dialogs with DoModal, and last reads
 * the holdings, the text or the record of what was shown. Queueing has to come first because
 * DoModal takes its answers from the script. Settings, histories and the search position live in
 * the holdings, so they pass from one dialog to the next within a test. Selections are byte
 * offsets into UTF-8 text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../html/ReaderHoldings.h"
#include "../platform/PromptScript.h"
#include "commands/FindDialogs.h"
#include "commands/SourceEditor.h"
#include "platform/ScriptedDialogs.h"
#include "text/MemorySourceControl.h"

namespace {

using Step = CScriptedDialogs::Step;

// A scripted dialog runner current for the scope; the test fails when the
// script was not followed.
class CDialogScript : public CScriptedDialogs {
public:
    CDialogScript() : m_scope(*this) {}
    ~CDialogScript() override
    {
        // This body runs before m_scope is destroyed, so the script is checked while it is still
        // the current runner. Steps left over at the end of a test are therefore reported without
        // a call in the test itself.
        const std::string errors = Check();
        if (!errors.empty())
            ADD_FAILURE() << "dialog script not followed:\n" << errors;
    }

private:
    CDialogRunnerScope m_scope;
};

// The dialogs reach their settings through AppHoldings(), the tests through App(). SetUp stops a
// test before its body unless both are the same object, as otherwise the checks would look at
// holdings that the dialogs never touched.
class FindDialogs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(AppHoldings(), &held.holdings); }
    CAppHoldings& App() { return held.holdings; }
    static std::vector<std::string> History(std::vector<std::string> front)
    {
        // A history has a fixed number of slots, the unused ones empty. Padding the short lists
        // lets a test compare a whole history with ==, including its unused end.
        front.resize(CAppHoldings::kSearchHistorySize);
        return front;
    }

    ReaderHoldings held;
    CDialogScript dialogs;
    CPromptScript prompts;
};

// The Replace dialog over a source editor holding text.
class ReplaceInSource : public FindDialogs {
protected:
    void Load(const std::string& text)
    {
        control.SetText(text, "");
        source.AttachControl(&control);
    }
    // Runs the Replace dialog: find and replace texts typed, then the
    // buttons pressed, then Cancel.
    void Run(const std::string& find, const std::string& replace, std::vector<int> buttons,
             bool matchCase = false)
    {
        std::vector<Step> steps;
        for (size_t i = 0; i < buttons.size(); ++i) {
            Step step{{}, buttons[i]};
            // Only the first step types. Later presses find the fields as the dialog left them,
            // which lets one run press Replace several times. With no buttons nothing is typed and
            // the dialog is just cancelled.
            if (i == 0)
                step.set = {{IDC_FIND_TEXT, find},
                            {IDC_REPLACE_TEXT, replace},
                            {IDC_MATCH_CASE, matchCase ? "1" : "0"}};
            steps.push_back(step);
        }
        // The replace and find buttons leave the dialog open, so each run needs this Cancel for
        // DoModal to return.
        steps.push_back({{}, IDCANCEL});
        dialogs.Expect(CReplaceDlg::IDD, steps);
        CReplaceDlg dlg(&source, nullptr, nullptr);
        dlg.DoModal();
    }
    std::string Text() const { return std::string(control.Text()); }

    CMemorySourceControl control;
    // Declared after control, so it is destroyed first and its attached pointer never outlives the
    // control.
    CSourceEditor source{nullptr, nullptr};
};

// --- Opening and settings ----------------------------------------------------------

TEST_F(FindDialogs, OpeningTakesTheSettingsHistoryAndTheInitialText)
{
    App().m_astrFindHistory = History({"café", "日本語"});
    App().m_astrReplaceHistory = History({"thé"});
    App().m_strLastFind = "last";
    // Bit 4 is match case and bit 2 is whole word, so both boxes must open ticked; direction 1 is
    // down.
    App().m_nSearchOptions = 4 | 2;
    App().m_nSearchDirection = 1;
    App().m_bRecursiveSearch = 1;
    const std::string initial = "語";
    dialogs.Expect(CFindDlg::IDD, {{{}, IDCANCEL}});
    dialogs.Expect(CFindDlg::IDD, {{{}, IDCANCEL}});
    dialogs.Expect(CReplaceDlg::IDD, {{{}, IDCANCEL}});
    // The offered text has an order of preference. The initial text wins here although a last text
    // is stored, the next dialog falls back to "last", and the history's first entry serves only
    // when there is neither.
    CFindDlg(&initial).DoModal();
    CFindDlg().DoModal();
    CReplaceDlg(nullptr, nullptr, nullptr).DoModal();

    const auto& shown = dialogs.ShownDialogs();
    ASSERT_EQ(shown.size(), 3u);
    const DialogControls& withInitial = shown[0].initial;
    EXPECT_EQ(withInitial.text.at(IDC_FIND_TEXT), "語");
    // The stored history is padded with empty slots, but the list shows only the two that are
    // filled.
    EXPECT_EQ(withInitial.items.at(IDC_FIND_TEXT), (std::vector<std::string>{"café", "日本語"}));
    EXPECT_EQ(withInitial.text.at(IDC_WHOLE_WORD), "1");
    EXPECT_EQ(withInitial.text.at(IDC_MATCH_CASE), "1");
    EXPECT_EQ(withInitial.text.at(IDC_RECURSIVE), "1");
    EXPECT_EQ(withInitial.text.at(IDC_DIRECTION_DOWN), "1");
    EXPECT_EQ(withInitial.focus, IDC_FIND_TEXT);
    EXPECT_EQ(shown[1].initial.text.at(IDC_FIND_TEXT), "last");
    const DialogControls& replace = shown[2].initial;
    EXPECT_EQ(replace.text.at(IDC_FIND_TEXT), "last");
    EXPECT_EQ(replace.text.at(IDC_REPLACE_TEXT), "thé");
    EXPECT_EQ(replace.items.at(IDC_REPLACE_TEXT), std::vector<std::string>{"thé"});
    EXPECT_EQ(replace.focus, IDC_FIND_TEXT) << "typing replaces the offered text to find";
}

TEST_F(FindDialogs, FindWithoutALastTextOffersTheHistorysFirstEntry)
{
    App().m_astrFindHistory = History({"café"});
    dialogs.Expect(CFindDlg::IDD, {{{}, IDCANCEL}});
    CFindDlg().DoModal();
    EXPECT_EQ(dialogs.ShownDialogs().at(0).initial.text.at(IDC_FIND_TEXT), "café");
}

TEST_F(FindDialogs, FindOkStoresTheSettingsAndTheHistory)
{
    // Fills every slot with a different text, t0 first, so a new entry on top must push out the
    // last one and move the others down by one.
    std::vector<std::string> full;
    for (int i = 0; i < CAppHoldings::kSearchHistorySize; ++i)
        full.push_back("t" + std::to_string(i));
    struct Case {
        const char* why;
        std::vector<std::string> before;
        std::string typed;
        std::vector<std::string> after;
    } cases[] = {
        {"a text already in the history stays where it is", History({"café", "日本語", "x"}), "日本語",
         History({"café", "日本語", "x"})},
        {"the comparison is case-sensitive: a new text goes on top", History({"café"}), "Café",
         History({"Café", "café"})},
        {"a new text on a full history drops the 30th", full, "日本語",
         [&] {
             std::vector<std::string> v{"日本語"};
             v.insert(v.end(), full.begin(), full.end() - 1);
             return v;
         }()},
        {"an empty text is not kept", History({"café"}), "", History({"café"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        App().m_astrFindHistory = c.before;
        // Starts at 3, with whole word set and match case clear. The dialog reverses both, giving
        // 5: bit 2 goes, bit 4 comes and bit 1, which has no box here, survives.
        App().m_nSearchOptions = 1 | 2; // a bit of its own is kept
        dialogs.Expect(CFindDlg::IDD, {{{{IDC_FIND_TEXT, c.typed},
                                         {IDC_MATCH_CASE, "1"},
                                         {IDC_WHOLE_WORD, "0"},
                                         {IDC_DIRECTION_DOWN, "1"}},
                                        IDOK}});
        CFindDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strFindText, c.typed);
        EXPECT_EQ(App().m_astrFindHistory, c.after);
        EXPECT_EQ(App().m_nSearchOptions, 1 | 4);
        EXPECT_EQ(App().m_nSearchDirection, 1);
    }
}

TEST_F(FindDialogs, RecursiveIsStoredAtOnceEvenWhenCancelled)
{
    App().m_bRecursiveSearch = 0;
    // The first step ticks the box and sends its click, the second cancels. The 1 found afterwards
    // can only come from the click, and the Replace dialog then clears that same stored value.
    dialogs.Expect(CFindDlg::IDD, {{{{IDC_RECURSIVE, "1"}}, IDC_RECURSIVE}, {{}, IDCANCEL}});
    EXPECT_EQ(CFindDlg().DoModal(), IDCANCEL);
    EXPECT_EQ(App().m_bRecursiveSearch, 1);

    dialogs.Expect(CReplaceDlg::IDD, {{{{IDC_RECURSIVE, "0"}}, IDC_RECURSIVE}, {{}, IDCANCEL}});
    CReplaceDlg(nullptr, nullptr, nullptr).DoModal();
    EXPECT_EQ(App().m_bRecursiveSearch, 0);
}

// --- Replace in the source editor --------------------------------------------------

TEST_F(ReplaceInSource, ReplaceAllReportsTheCountWithItsEnding)
{
    struct Case {
        std::string text, find, replace, after, message;
    } cases[] = {
        {"un café noir", "café", "thé", "un thé noir", "made 1 replacement."},
        {"日本語 x 日本語 x 日本語", "日本語", "nihongo", "nihongo x nihongo x nihongo",
         "made 3 replacements."},
        // A replacement that holds the find text is not searched again.
        {"aaa", "a", "aa", "aaaaaa", "made 3 replacements."},
        {"éé", "é", "éé", "éééé", "made 2 replacements."},
        // Without case, the match's own length is replaced.
        {"CAFÉ café", "café", "x", "x x", "made 2 replacements."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Load(c.text);
        // The row holds just the end of the message, which is where singular and plural differ;
        // the ends_with check below makes sure that nothing follows it.
        prompts.Expect(c.message, IDOK);
        Run(c.find, c.replace, {IDC_REPLACE_ALL});
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(prompts.Shown().back().icon, PromptIcon::Information);
        EXPECT_TRUE(prompts.Shown().back().text.ends_with(c.message));
    }
}

TEST_F(ReplaceInSource, ReplaceAllWithoutAMatchSaysNotFound)
{
    Load("café");
    prompts.Expect("The search item 'thé' was not found.", IDOK);
    Run("thé", "x", {IDC_REPLACE_ALL});
    EXPECT_EQ(Text(), "café");
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].icon, PromptIcon::Information);
}

TEST_F(ReplaceInSource, OneUndoRestoresTheWholeReplaceAll)
{
    Load("a café, a café, a café");
    prompts.Expect("made 3 replacements.", IDOK);
    Run("café", "日本", {IDC_REPLACE_ALL});
    ASSERT_EQ(Text(), "a 日本, a 日本, a 日本");
    // A single Undo has to bring back all three matches, so Replace All must group its changes
    // into one undo step.
    source.Undo();
    EXPECT_EQ(Text(), "a café, a café, a café");
}

TEST_F(ReplaceInSource, ReplaceAllAsksToGoOnAfter999Replacements)
{
    // Two matches more than the 999 after which the question comes. No leaves those 2 in place and
    // reports 999; Yes goes on to all 1001 without asking again.
    std::string many;
    for (int i = 0; i < 1001; ++i)
        many += "é ";
    struct Case {
        int answer;
        size_t left;
        const char* message;
    } cases[] = {{IDNO, 2, "made 999 replacements."}, {IDYES, 0, "made 1001 replacements."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Load(many);
        prompts.Expect("Do you want to continue?", c.answer);
        prompts.Expect(c.message, IDOK);
        Run("é", "e", {IDC_REPLACE_ALL});
        const std::string after = Text();
        // Counting bytes is exact here, because the UTF-8 form of é contains no plain e: each one
        // counted is a replacement made.
        EXPECT_EQ(std::count(after.begin(), after.end(), 'e'), 1001 - static_cast<long>(c.left));
        const auto& shown = prompts.Shown();
        ASSERT_GE(shown.size(), 2u);
        // The record also keeps messages from the earlier row, so the question is looked up from
        // the end, just before the closing count.
        EXPECT_EQ(shown[shown.size() - 2].buttons, PromptButtons::YesNo);
        EXPECT_EQ(shown[shown.size() - 2].icon, PromptIcon::Question);
    }
}

TEST_F(ReplaceInSource, ReplaceReplacesAMatchAtTheVeryStart)
{
    Load("café et café");
    control.SetSelection(0, 0);
    // The first click replaces the match at the start and selects the
    // next one; the second replaces that and finds no more; the third
    // searches again from the top and finds nothing.
    prompts.Expect("finished searching the document.", IDOK);
    prompts.Expect("The search item 'café' was not found.", IDOK);
    Run("café", "thé", {IDC_REPLACE, IDC_REPLACE, IDC_REPLACE});
    EXPECT_EQ(Text(), "thé et thé");
}

TEST_F(ReplaceInSource, FindNextSelectsEachMatchAndWrapsWhenAsked)
{
    using Range = std::pair<size_t, size_t>;
    struct Case {
        int recursive;
        std::vector<Range> selections; // after each press
    } cases[] = {
        // The end of the text: the selection goes and the next search
        // starts at the top again.
        {0, {{0, 5}, {7, 12}, {12, 12}, {0, 5}}},
        // Wrap-around on: straight back to the first match.
        {1, {{0, 5}, {7, 12}, {0, 5}, {7, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recursive);
        App().m_bRecursiveSearch = c.recursive;
        // The search position is kept in the holdings and would carry over from the previous row,
        // so each row resets it.
        App().m_nSearchStart = 0;
        Load("café, CAFÉ");
        if (!c.recursive)
            prompts.Expect("The search item 'café' was not found.", IDOK);
        std::vector<Range> seen;
        for (size_t press = 0; press < c.selections.size(); ++press) {
            // Each press opens a new dialog, so the place to go on from has to survive outside it.
            // In "café, CAFÉ" the é takes two bytes, which puts the matches at 0 to 5 and 7 to 12;
            // the empty selection at 12 is the end of the text.
            dialogs.Expect(CReplaceDlg::IDD, {{{{IDC_FIND_TEXT, "café"}}, IDC_FIND_NEXT}, {{}, IDCANCEL}});
            CReplaceDlg(&source, nullptr, nullptr).DoModal();
            Range selection;
            control.GetSelection(selection.first, selection.second);
            seen.push_back(selection);
        }
        EXPECT_EQ(seen, c.selections);
    }
}

TEST_F(ReplaceInSource, ReplaceLeavesASelectionThatIsNoMatch)
{
    Load("日本語 café");
    control.SetSelection(0, 3); // "日"
    prompts.Expect("finished searching the document.", IDOK);
    // One press is enough: the selected 日 does not match and is left alone, the search goes on to
    // café at bytes 10 to 15 and replaces it, and the message follows because no further match is
    // left.
    Run("café", "thé", {IDC_REPLACE});
    EXPECT_EQ(Text(), "日本語 thé");
}

TEST_F(ReplaceInSource, ReplaceAllCommitsTheSettingsAndHistories)
{
    Load("café");
    App().m_nSearchDirection = 0;
    prompts.Expect("made 1 replacement.", IDOK);
    // Run ends with Cancel, so everything checked below was stored by the Replace All press
    // itself. Only match case is ticked, hence options of exactly 4.
    Run("café", "thé", {IDC_REPLACE_ALL}, true);
    EXPECT_EQ(App().m_strLastFind, "café");
    EXPECT_EQ(App().m_strLastReplace, "thé");
    EXPECT_EQ(App().m_nSearchOptions, 4);
    EXPECT_EQ(App().m_astrFindHistory.front(), "café");
    EXPECT_EQ(App().m_astrReplaceHistory.front(), "thé");
}

} // namespace
