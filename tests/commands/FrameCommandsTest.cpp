// The Frame menu's commands on a frameset page's panes: split, remove,
// choose and empty a frame's page, replace an inner frameset by one page,
// and the rules that enable them. Each tree change is one step of the
// main view that Undo takes back, keeping the panes' pages.
#include "FramesetFixture.h"

#include "../platform/PromptScript.h"
#include "commands/FrameCommands.h"
#include "commands/PageCommands.h"
#include "model/UndoStep.h"
#include "../view/RecordingWindowLink.h"
#include "util/CommandIds.h"

// Checks how the frame commands edit a frameset, beginning with the size list as plain text and
// going on to commands run on the panes of a loaded page. A command goes through the command
// target of a pane or of the main view, and the result is read from the pane layout, the page as
// saved and the undo lists. Tree changes are recorded in the main view even when a pane starts
// them, while edits inside a pane's page stay in that pane's history. Undoing a tree change
// therefore takes an Undo on main followed by a rebuild of the panes.
TEST(FrameSizeList, RemovingAnEntry)
{
    // Removing entry 1 of "20%,30%,50%" takes out 30% and one comma. A list with a single entry
    // comes back as it was, so "*" does not gain quotes either.
    struct Case {
        const char* list;
        int index;
        const char* want;
    } cases[] = {
        {"\"20%,30%,50%\"", 0, "\"30%,50%\""},
        {"\"20%,30%,50%\"", 1, "\"20%,50%\""},
        {"\"20%,30%,50%\"", 2, "\"20%,30%\""},
        {"20%,30%,50%", 1, "\"20%,50%\""}, // quoted when it comes back
        {"100,*", 1, "\"100\""},
        {"\"20%,30%\"", 5, "\"20%,30%\""}, // too few commas: unchanged
        {"*", 0, "*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveFrameSizeEntry(c.list, c.index), c.want) << c.list << " without " << c.index;
}

// Shape prints a frameset as rows or cols, with the size and text of each pane. The area here is
// 800 wide and 600 high, so two equal rows read rows(300:'red' 300:'green').
class FrameCommands : public FramesetTest {
protected:
    void OpenTwoRows()
    {
        Open("<html><frameset rows=\"50%,50%\"><frame src=\"top.htm\"><frame "
             "src=\"bottom.htm\"></frameset></html>",
             {{"top.htm", PageOf("red")}, {"bottom.htm", PageOf("green")}});
        // An ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(panes->Panes().size(), 2u);
    }
    // The page as a save writes it, with plain line ends.
    std::string Page()
    {
        // Written() keeps the carriage returns and serves for exact comparison; this form serves
        // for searching with \n in the pattern.
        std::string text = Written();
        std::erase(text, '\r');
        return text;
    }
    static void Run(void (*command)(CCommandTarget&), CInputView* view)
    {
        ASSERT_NE(view, nullptr);
        command(view->CommandTarget());
    }
    // Undo or Redo of the main view's newest step, and the panes built
    // again as the page frame does after it.
    void UndoMain(bool redo = false)
    {
        CPageTree& tree = *doc->GetPageTree();
        ASSERT_TRUE(redo ? tree.Redo(&main, 1) : tree.Undo(&main, 1));
        panes->Rebuild();
    }
};

TEST_F(FrameCommands, SplitHorizontallyThenUndoKeepsThePanesPage)
{
    OpenTwoRows();
    const std::string before = Written();
    CInputView* top = panes->Panes()[0];
    // The typed text is not in top.htm, so finding it later proves that the pane was kept: one
    // loaded again would show just 'red'.
    Type(top, " typed");
    // Cleared so that the modified flag checked below can come only from the split.
    doc->SetModified(false);
    Run(OnSplitFrameHorizontally, top);

    // The upper row of 300 is shared as 150 and 150, with the new empty frame second. The other
    // row keeps its size.
    EXPECT_EQ(Shape(panes->Top()), "rows(300:rows(150:'red typed' 150:'') 300:'green')");
    const std::string page = Written();
    // A new frameset takes the place of the split frame and holds it together with the new one.
    EXPECT_NE(Page().find("<frameset rows=\"50%,50%\">\n<frame src=\"top.htm\">\n<frame src=\"\""),
              std::string::npos)
        << page;
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(panes->Panes()[0], top) << "the split frame keeps its pane";
    EXPECT_EQ(panes->ActivePane(), top);
    EXPECT_EQ(windows.focused, top);
    EXPECT_GE(windows.rebuilds, 1);
    EXPECT_TRUE(windows.buttons[panes->Panes()[1]]) << "the new frame offers its buttons";
    EXPECT_EQ(main.GetUndoList()->size(), 1u);
    EXPECT_TRUE(top->GetUndoList()->empty()) << "the pane's own history is not touched";
    EXPECT_EQ(&panes->UndoView(*top), &main) << "Undo in the pane takes the split back";

    UndoMain();
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(Shape(panes->Top()), "rows(300:'red typed' 300:'green')");
    EXPECT_EQ(panes->Panes()[0], top) << "one pane again, the same one, its page kept";
    UndoMain(true);
    // Redo must give the very bytes the split gave, not merely the same layout.
    EXPECT_EQ(Written(), page);
    EXPECT_EQ(panes->Panes()[0], top);
}

TEST_F(FrameCommands, UndoInAPaneTakesTheNewerOfItsEditsAndTheFramesetsSteps)
{
    OpenTwoRows();
    CInputView* top = panes->Panes()[0];
    CPageTree& tree = *doc->GetPageTree();
    // Records a step without changing the page, which is enough to test the order of the
    // histories.
    tree.RecordUndo(top, UNDO_ACTION_PAGE, nullptr, 1); // an edit before the split
    Run(OnSplitFrameVertically, top);
    // The split is newer than the pane's own edit, so Undo goes to the main view first.
    EXPECT_EQ(&panes->UndoView(*top), &main);
    // After the split the panes are the old top, the new one and the bottom one, so index 2 is the
    // untouched bottom pane.
    EXPECT_EQ(&panes->UndoView(*panes->Panes()[2]), &main) << "a pane with no history of its own";
    tree.RecordUndo(top, UNDO_ACTION_PAGE, nullptr, 1); // an edit after it
    EXPECT_EQ(&panes->UndoView(*top), top);
    ASSERT_TRUE(tree.Undo(top, 1));
    // With its later edit undone, the pane's newest step is again older than the split; the undone
    // edit is what Redo in this pane now finds.
    EXPECT_EQ(&panes->UndoView(*top), &main);
    EXPECT_EQ(&panes->RedoView(*top), top);
    UndoMain();
    EXPECT_EQ(&panes->RedoView(*panes->Panes()[1]), &main) << "a pane with nothing to redo redoes the split";
}

TEST_F(FrameCommands, SplitVerticallyGivesColumnsAndWorksFromTheMainView)
{
    OpenTwoRows();
    CInputView* bottom = panes->Panes()[1];
    // The document forwards the menu item to its main view: it acts on the
    // active pane, and on nothing without one.
    EXPECT_EQ(panes->ActivePane(), panes->Panes()[0]) << "the first pane is active at first";
    panes->SetActivePane(nullptr);
    Run(OnSplitFrameVertically, &main);
    // With no active pane the command does nothing, and records no empty step either.
    EXPECT_EQ(main.GetUndoList()->size(), 0u);
    panes->SetActivePane(bottom);
    Run(OnSplitFrameVertically, &main);
    // The width of 800 is shared as 400 and 400 inside the lower row, which keeps its height of
    // 300.
    EXPECT_EQ(Shape(panes->Top()), "rows(300:'red' 300:cols(400:'green' 400:''))");
    EXPECT_NE(Page().find("<frameset cols=\"50%,50%\">\n<frame src=\"bottom.htm\">\n<frame src=\"\""),
              std::string::npos);
}

TEST_F(FrameCommands, RemovingFramesEditsTheSizeList)
{
    // Of a width of 800 the columns take 160, 240 and 400. Without the first, 30% still gives 240
    // and the last column gets the remaining 560, although its entry says 50%.
    const std::string page = "<html><frameset cols=\"20%,30%,50%\"><frame src=\"a.htm\"><frame src=\"b.htm\">"
                             "<frame src=\"c.htm\"></frameset></html>";
    struct Case {
        int index;
        const char* cols;
        const char* shape;
    } cases[] = {
        {0, "cols=\"30%,50%\"", "cols(240:'B' 560:'C')"}, // the last takes what fixed sizes leave
        {1, "cols=\"20%,50%\"", "cols(160:'A' 640:'C')"},
        {2, "cols=\"20%,30%\"", "cols(160:'A' 640:'B')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Closes the page of the round before, since the fixture is shared by all rounds of the
        // loop.
        Reset();
        Open(page, {{"a.htm", PageOf("A")}, {"b.htm", PageOf("B")}, {"c.htm", PageOf("C")}});
        const std::string before = Written();
        Run(OnRemoveFrame, panes->Panes()[c.index]);
        const std::string after = Page();
        EXPECT_NE(after.find(c.cols), std::string::npos) << after;
        EXPECT_EQ(Shape(panes->Top()), c.shape);
        UndoMain();
        EXPECT_EQ(Written(), before);
        EXPECT_EQ(Shape(panes->Top()), "cols(160:'A' 240:'B' 400:'C')");
    }
}

TEST_F(FrameCommands, RemovingBesideAFramesetUnwrapsIt)
{
    Open("<html><frameset cols=\"*,*\"><frame src=\"a.htm\"><frameset rows=\"*,*\"><frame src=\"b.htm\">"
         "<frame src=\"c.htm\"></frameset></frameset></html>",
         {{"a.htm", PageOf("A")}, {"b.htm", PageOf("B")}, {"c.htm", PageOf("C")}});
    const std::string before = Written();
    // Without A the outer frameset would hold nothing but the inner one, so the inner one takes
    // its place.
    Run(OnRemoveFrame, panes->Panes()[0]);
    const std::string after = Page();
    EXPECT_NE(
        after.find("<frameset rows=\"*,*\">\n<frame src=\"b.htm\">\n<frame src=\"c.htm\">\n</frameset>"),
        std::string::npos)
        << after;
    // The search covers the whole page, so no trace of the outer frameset may be left.
    EXPECT_EQ(after.find("cols"), std::string::npos) << after;
    // The rows now span the full area; before, they shared one column of 400.
    EXPECT_EQ(Shape(panes->Top()), "rows(300:'B' 300:'C')");
    UndoMain();
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(Shape(panes->Top()), "cols(400:'A' 400:rows(300:'B' 300:'C'))");
}

TEST_F(FrameCommands, RemovingOneOfTwoNestedFramesLeavesTheOtherInTheCell)
{
    Open("<html><frameset cols=\"*,*\"><frame src=\"a.htm\"><frameset rows=\"*,*\"><frame src=\"b.htm\">"
         "<frame src=\"c.htm\"></frameset></frameset></html>",
         {{"a.htm", PageOf("A")}, {"b.htm", PageOf("B")}, {"c.htm", PageOf("C")}});
    CInputView* c = panes->Panes()[2];
    // The inner frameset is left with C alone, so it goes away and C takes over its cell in the
    // outer one.
    Run(OnRemoveFrame, panes->Panes()[1]);
    EXPECT_EQ(Shape(panes->Top()), "cols(400:'A' 400:'C')");
    // C keeps its view although its frame moved up a level, and it becomes the active pane in
    // place of the removed one.
    EXPECT_EQ(panes->Panes()[1], c);
    EXPECT_EQ(panes->ActivePane(), c);
    EXPECT_NE(
        Page().find("<frameset cols=\"*,*\">\n<frame src=\"a.htm\">\n<frame src=\"c.htm\">\n</frameset>"),
        std::string::npos);
    // The last frame of the page stays its one pane.
    Run(OnRemoveFrame, panes->Panes()[1]);
    // A is the only frame left, so this call must change nothing. The single pane is reported as
    // one row of 600, though the outer frameset had columns.
    Run(OnRemoveFrame, panes->Panes()[0]);
    EXPECT_EQ(Shape(panes->Top()), "rows(600:'A')");
    // A page down to one frame still counts as a frameset page.
    EXPECT_TRUE(doc->m_bFrameset);
}

TEST_F(FrameCommands, EmptyCurrentFrame)
{
    OpenTwoRows();
    CInputView* top = panes->Panes()[0];
    CPageTree& tree = *doc->GetPageTree();
    // A step in the pane's history, and one to redo.
    tree.RecordUndo(top, UNDO_ACTION_PAGE, nullptr, 1);
    // Two steps recorded and one undone leave one entry in each list, so the checks below can show
    // that both are emptied.
    tree.RecordUndo(top, UNDO_ACTION_PAGE, nullptr, 1);
    ASSERT_TRUE(tree.Undo(top, 1));
    ASSERT_FALSE(top->GetRedoList()->empty());
    Type(top, " typed");
    // The question about discarding depends on changes in the pane, so the page is marked as
    // changed.
    top->SetModified(true);
    {
        // A changed page is discarded only when the user says so.
        CPromptScript prompts;
        // This script ends with its block, before the one that answers Yes is set up.
        prompts.Expect("discard the changes", IDNO);
        Run(OnEmptyFrame, top);
        EXPECT_EQ(TextOf(top), "red typed");
    }
    CPromptScript prompts;
    prompts.Expect("discard the changes", IDYES);
    Run(OnEmptyFrame, top);
    CFrameElement* frame = Frames()[0];
    // The frame holds a placeholder name, quotes included, as its source. The saved page must not
    // show it: there the source is written as "", as checked below.
    EXPECT_EQ(std::string(frame->m_strSrc), "\"VIVADOV_INVALID_NAME\"");
    EXPECT_TRUE(frame->m_strLoadedPath.empty());
    EXPECT_EQ(TextOf(top), "");
    // Both histories belong to the discarded page, and their steps would not fit the empty one.
    EXPECT_TRUE(top->GetUndoList()->empty());
    EXPECT_TRUE(top->GetRedoList()->empty());
    EXPECT_TRUE(top->Pane().State().m_bEmptyFramePane);
    EXPECT_TRUE(windows.buttons[top]);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_NE(Page().find("<frame src=\"\">"), std::string::npos);

    // Create empty file keeps the empty page for typing, without buttons.
    Run(OnCreateEmptyFrameFile, top);
    // The pane stays empty but no longer counts as an empty frame, so the buttons go away and it
    // can be typed in.
    EXPECT_FALSE(windows.buttons[top]);
    EXPECT_FALSE(top->Pane().State().m_bEmptyFramePane);
}

TEST_F(FrameCommands, FrameSourceLoadsTheChosenPage)
{
    OpenTwoRows();
    WriteTestFile(site / "other.htm", PageOf("other"));
    CInputView* bottom = panes->Panes()[1];
    {
        // An empty path stands for a cancelled choice: the question is asked once and the pane
        // keeps its page.
        CFixedPageChoice cancel("");
        Run(OnSetFrameSource, bottom);
        EXPECT_EQ(cancel.asked, 1);
        EXPECT_EQ(cancel.title, "Vivadov Open");
        EXPECT_EQ(TextOf(bottom), "green");
    }
    doc->SetModified(false);
    CFixedPageChoice choice(site / "other.htm");
    Run(OnSetFrameSource, bottom);
    EXPECT_EQ(TextOf(bottom), "other");
    // The new page is loaded into the same view, so pointers to the pane stay valid.
    EXPECT_EQ(panes->Panes()[1], bottom);
    EXPECT_TRUE(doc->IsModified());
    // Matches just the end of the attribute, leaving open how the path before the file name is
    // written.
    EXPECT_NE(Page().find("other.htm\">"), std::string::npos) << Page();
}

TEST_F(FrameCommands, SetParentSourceReplacesTheInnerFramesetByOnePane)
{
    Open("<html><frameset rows=\"*,*\"><frame src=\"a.htm\"><frame src=\"set.htm\"></frameset></html>",
         {{"a.htm", PageOf("A")},
          {"b.htm", PageOf("B")},
          {"c.htm", PageOf("C")},
          {"new.htm", PageOf("new")},
          {"set.htm",
           "<html><frameset cols=\"*,*\"><frame src=\"b.htm\"><frame src=\"c.htm\"></frameset></html>"}});
    // The second frame's page is a frameset itself, so its two frames appear as panes and there
    // are three in all.
    ASSERT_EQ(Shape(panes->Top()), "rows(300:'A' 300:cols(400:'B' 400:'C'))");
    CInputView* a = panes->Panes()[0];
    CInputView* c = panes->Panes()[2];
    // A sits directly in the page's own frameset, which has no outer frame whose source could be
    // set. C sits in the one loaded from set.htm, so the command is on for it.
    EXPECT_EQ(OnUpdateSetParentSource(a->CommandTarget()).state, CommandState::Disable);
    EXPECT_EQ(OnUpdateSetParentSource(c->CommandTarget()).state, CommandState::Enable);
    {
        CFixedPageChoice cancel("");
        Run(OnSetParentSource, c);
        EXPECT_EQ(Shape(panes->Top()), "rows(300:'A' 300:cols(400:'B' 400:'C'))");
    }
    CFixedPageChoice choice(site / "new.htm");
    Run(OnSetParentSource, c);
    EXPECT_EQ(Shape(panes->Top()), "rows(300:'A' 300:'new')");
    // Two frames are left, and index 1 is the one that held set.htm. Its source is now the full
    // path chosen, without quotes.
    EXPECT_EQ(std::string(Frames()[1]->m_strSrc), site / "new.htm");
    EXPECT_NE(Page().find("new.htm\">"), std::string::npos) << Page();
}

TEST_F(FrameCommands, UpdateRules)
{
    OpenTwoRows();
    CInputView* top = panes->Panes()[0];
    EXPECT_EQ(OnUpdateFrameCommand(top->CommandTarget()).state, CommandState::Enable);
    panes->SetActivePane(nullptr);
    EXPECT_EQ(OnUpdateFrameCommand(main.CommandTarget()).state, CommandState::Disable) << "no active pane";
    panes->SetActivePane(top);
    EXPECT_EQ(OnUpdateFrameCommand(main.CommandTarget()).state, CommandState::Enable);
    // While a key repeats, both update rules answer Leave, neither enabling nor disabling the
    // command.
    top->m_caret.m_keyRepeating = true;
    EXPECT_EQ(OnUpdateFrameCommand(top->CommandTarget()).state, CommandState::Leave);
    EXPECT_EQ(OnUpdateSetParentSource(top->CommandTarget()).state, CommandState::Leave);
    top->m_caret.m_keyRepeating = false;

    // The table's rows: the menu items and the commands they are forwarded as.
    for (int id : {ID_FRAME_ADD_COLUMN, ID_FRAME_ADD_ROW, ID_FRAME_SET_SOURCE, ID_FRAME_DELETE,
                   ID_FRAME_EMPTY, ID_VIEW_FRAME_ADD_COLUMN, ID_VIEW_FRAME_ADD_ROW, ID_VIEW_FRAME_SET_SOURCE,
                   ID_VIEW_FRAME_DELETE, ID_VIEW_FRAME_EMPTY, ID_CREATE_EMPTY_FRAME_FILE}) {
        // Looked up by id and asked through the table, so a row tied to the wrong update rule
        // would show here.
        const PageCommand* command = FindPageCommand(id);
        ASSERT_NE(command, nullptr) << id;
        EXPECT_EQ(PageCommandState(top->CommandTarget(), *command).state, CommandState::Enable) << id;
    }

    // An ordinary page has no frame commands.
    Reset();
    Open(PageOf("plain"));
    EXPECT_EQ(OnUpdateFrameCommand(main.CommandTarget()).state, CommandState::Disable);
}

TEST_F(FrameCommands, ADoubleClickInAnEmptyPaneAsksForItsPage)
{
    Open("<html><frameset rows=\"*,*\"><frame src=\"a.htm\"><frame></frameset></html>",
         {{"a.htm", PageOf("A")}});
    CInputView* empty = panes->Panes()[1];
    // A FRAME with no SRC gives an empty pane, which is the state the double click depends on.
    ASSERT_TRUE(empty->Pane().State().m_bEmptyFramePane);
    CRecordingWindowLink link;
    empty->m_screen.m_pWindowLink = &link;
    empty->Mouse().OnLButtonDblClk(0, CPoint(50, 50));
    // The link records the command and does not run it, so no page choice has to be prepared.
    EXPECT_EQ(link.commands, (std::vector<int>{ID_VIEW_FRAME_SET_SOURCE}));
    // The link is a local object and the view outlives it, so the pointer must be cleared before
    // the test ends.
    empty->m_screen.m_pWindowLink = nullptr;
}
