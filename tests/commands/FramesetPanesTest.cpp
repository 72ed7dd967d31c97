// The panes of a frameset page: sizes from ROWS and COLS, the cells each
// FRAMESET deals its children to, panes that keep their pages across
// rebuilds, frame pages that are frameset pages, sizes written back, the
// empty-frame buttons' places, and saves that building panes never
// changes.
#include "FramesetFixture.h"

#include "../platform/PromptScript.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "../view/RecordingWindowLink.h"
#include "commands/EmptyFrameButtons.h"
#include "commands/PageCommands.h"
#include "text/MemorySourceControl.h"
#include "util/CommandIds.h"

// Fixed and percentage entries are taken first and the weighted ones share what is left:
// "100,*,2*" on 400 leaves 300, split 1 to 2 into 100 and 200. Percentages round to the nearest
// pixel in these cases: half of 401 is 200.5 and gives 201, a quarter of 333 is 83.25 and gives
// 83.
TEST(FrameSizes, FromTheListText)
{
    // The sizes need not add up to the total. Three equal shares of 100 come to 99, two of 301
    // come to 300, and "300,300" on 400 stays at 600. Code that places panes must not count on an
    // exact sum.
    struct Case {
        const char* list;
        int total;
        // count is the number of cells wanted, and it decides the length of the result whatever
        // the list holds: "100" for 3 cells gives 100, 150, 150, while "100,200,300" for 2 cells
        // gives 100 and 900.
        int count;
        std::vector<int> want;
    } cases[] = {
        {"100,*,2*", 400, 3, {100, 100, 200}},
        {"50%,*", 401, 2, {201, 200}},
        {"\"25%,*\"", 333, 2, {83, 250}},       // quoted as stored
        {"0*,0*", 300, 2, {0, 300}},            // no weight: the last takes the rest
        {"100", 400, 3, {100, 150, 150}},       // missing entries share the rest
        {"100,100", 500, 2, {100, 400}},        // only fixed entries: the last grows
        {"*,*,*", 100, 3, {33, 33, 33}},        // truncated pixels are not handed out
        {"300,300", 400, 2, {300, 300}},        // too big: kept as computed
        {"", 301, 2, {150, 150}},               // no list: equal shares
        {"30%, 7 0%", 200, 2, {60, 140}},       // spaces are skipped, even in a number
        {"1.5*,3*", 400, 2, {100, 300}},        // a weight's fraction is dropped
        {"50%,abc,*", 400, 3, {200, 100, 100}}, // a malformed entry weighs 1
        {"%,*5,5*%", 300, 3, {100, 100, 100}},  // so does a misplaced sign
        {"100,200,300", 1000, 2, {100, 900}},   // surplus entries are ignored
        {"\t100,*", 300, 2, {150, 150}},        // a tab is no space
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeFrameSizes(c.list, c.total, c.count), c.want) << c.list << " on " << c.total;
    // No cells give an empty result, so a caller must not reach for the last size without
    // checking.
    EXPECT_TRUE(ComputeFrameSizes("*", 100, 0).empty());
}

TEST(FrameSizes, RowsRuleWhenAFramesetHasBoth)
{
    CFrameSetElement frameset;
    frameset.m_strRows = "\"25%,*\"";
    frameset.m_strCols = "100,*";
    EXPECT_EQ(ComputeFrameSizes(frameset, 400, 2), (std::vector<int>{100, 300}));
    // With ROWS empty the sizes come from COLS: 100 fixed and 300 for the rest. Treating the
    // FRAMESET as having no list would give 200 and 200.
    frameset.m_strRows = {};
    EXPECT_EQ(ComputeFrameSizes(frameset, 400, 2), (std::vector<int>{100, 300}));
}

TEST(EmptyFrameButtons, StackedInARowOrClosedUp)
{
    // A button is 100 by 22 and the group is centred in the pane. Stacked with the full gap of 20
    // it is 3 * 22 + 2 * 20 = 106 high, so in a pane 300 high it starts at 97. In a row it is 340
    // wide, so in a pane 600 wide it starts at 130.
    struct Case {
        CRect pane;
        bool stacked;
        // The gap shrinks before the buttons do. In the pane 90 high a gap of 11 makes the stack
        // 88 high and leaves 1 pixel above it; in the pane 330 wide a gap of 14 makes the row 328
        // wide, again with 1 pixel over at each side.
        int gap;
        // Negative edges are valid. In the pane of 50 by 20 the stack is 66 high even without
        // gaps, so centring puts its top at (20 - 66) / 2 = -23 and its left edge at (50 - 100) /
        // 2 = -25.
        CRect help;
        const char* why;
    } cases[] = {
        {{0, 0, 400, 300}, true, 20, {150, 97, 250, 119}, "stacked from top + 97"},
        {{10, 50, 410, 350}, true, 20, {160, 147, 260, 169}, "the pane's own origin"},
        {{0, 0, 330, 60}, false, 14, {1, 19, 101, 41}, "in a row, the gap closed to fit"},
        {{0, 0, 600, 100}, false, 20, {130, 39, 230, 61}, "in a row with the full gap"},
        {{0, 0, 50, 20}, true, 0, {-25, -23, 75, -1}, "a tiny pane: gap 0, past its edges"},
        {{0, 0, 120, 90}, true, 11, {10, 1, 110, 23}, "stacked in a low pane"},
    };
    for (const Case& c : cases) {
        const EmptyFrameButtonLayout layout = LayOutEmptyFrameButtons(c.pane);
        EXPECT_EQ(layout.stacked, c.stacked) << c.why;
        EXPECT_EQ(layout.gap, c.gap) << c.why;
        EXPECT_EQ(layout.help, c.help) << c.why;
        // Select source and Create empty file follow Help one step on.
        const int dx = layout.stacked ? 0 : layout.gap + 100;
        // Only one of dx and dy is non-zero. In the first case dy is 42, which puts the three
        // buttons at 97, 139 and 181; the last ends at 203 and leaves 97 below, as much as above.
        const int dy = layout.stacked ? layout.gap + 22 : 0;
        EXPECT_EQ(layout.selectSource,
                  CRect(c.help.left + dx, c.help.top + dy, c.help.right + dx, c.help.bottom + dy))
            << c.why;
        EXPECT_EQ(layout.createFile, CRect(c.help.left + 2 * dx, c.help.top + 2 * dy, c.help.right + 2 * dx,
                                           c.help.bottom + 2 * dy))
            << c.why;
    }
}

using FramesetPanes = FramesetTest;

TEST_F(FramesetPanes, RowsGiveFullWidthPanesShowingTheirPages)
{
    Open("<html><frameset rows=\"50%,50%\"><frame src=\"top.htm\"><frame "
         "src=\"bottom.htm\"></frameset></html>",
         {{"top.htm", PageOf("red")}, {"bottom.htm", PageOf("green")}});
    ASSERT_TRUE(built);
    EXPECT_EQ(Shape(panes->Top()), "rows(300:'red' 300:'green')");
    const std::vector<CFrameElement*> frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    // Panes are listed in the document order of their FRAMEs, which lets other tests use the same
    // index for both lists.
    EXPECT_EQ(panes->Panes(),
              (std::vector<CInputView*>{panes->PaneOfFrame(frames[0]), panes->PaneOfFrame(frames[1])}));
    EXPECT_EQ(panes->FrameOfPane(panes->Panes()[1]), frames[1]);
    // The panes can be found from the document alone, so code that holds only the document reaches
    // the same object.
    EXPECT_EQ(CFramesetPanes::Of(doc.get()), panes.get());
    // The main view shows the frameset page itself and stands for no FRAME, so callers have to
    // expect null.
    EXPECT_EQ(panes->FrameOfPane(&main), nullptr);

    // Each pane records its steps in its FRAME's lists.
    EXPECT_EQ(panes->Panes()[0]->GetUndoList(), frames[0]->GetUndoList());
    // Separate lists keep an Undo in one pane from taking back a step made in the other.
    EXPECT_NE(panes->Panes()[0]->GetUndoList(), panes->Panes()[1]->GetUndoList());
}

TEST_F(FramesetPanes, CellsOfEachKindOfFrameset)
{
    // set.htm is itself a frameset page. Loaded into a row as wide as the client area, its "100,*"
    // becomes 100 and 700 of the 800 pixels.
    const std::map<std::string, std::string> pages = {
        {"a.htm", PageOf("A")},
        {"b.htm", PageOf("B")},
        {"c.htm", PageOf("C")},
        {"set.htm",
         "<html><frameset cols=\"100,*\"><frame src=\"b.htm\"><frame src=\"c.htm\"></frameset></html>"}};
    struct Case {
        const char* frameset;
        // Sizes share 800 across and 600 down, and a nested split shares only its own cell. Quoted
        // text is what the cell's pane shows, so '' means a pane with an empty page.
        const char* shape;
        const char* why;
    } cases[] = {
        {"<frameset cols=\"25%,*\"><frame src=\"a.htm\"><frame src=\"b.htm\"></frameset>",
         "cols(200:'A' 600:'B')", "columns of full height"},
        {"<frameset cols=\"*,*\"><frame src=\"a.htm#end\"><frame src=\"c%23.htm#x%231\"></frameset>",
         "cols(400:'A' 400:'C#')", "a place in the page: the page loads"},
        {"<frameset><frame src=\"a.htm\"></frameset>", "rows(600:'A')", "one by one: the frame's pane"},
        {"<frameset></frameset>", "rows(600:'')", "empty ROWS and COLS, no FRAME: an empty pane"},
        {"<frameset><frameset rows=\"*,*\"><frame src=\"a.htm\"><frame src=\"b.htm\"></frameset></frameset>",
         "rows(300:'A' 300:'B')", "a one-by-one FRAMESET around another stands for it"},
        {"<frameset rows=\"*,*,*\"><frame src=\"a.htm\"><noframes>none</noframes><frame src=\"b.htm\">"
         "<frame src=\"c.htm\"></frameset>",
         "rows(200:'A' 200:'' 200:'B')",
         "NOFRAMES takes a cell; the frames after it move on, the last finds none"},
        {"<frameset rows=\"*,*,*\"><frame src=\"a.htm\"></frameset>", "rows(600:'A')",
         "one child: a one-by-one frameset whatever its list"},
        {"<frameset cols=\"*,*\"><frame src=\"a.htm\"><frameset rows=\"*,*\"><frame src=\"b.htm\">"
         "<frame src=\"c.htm\"></frameset></frameset>",
         "cols(400:'A' 400:rows(300:'B' 300:'C'))", "an inner FRAMESET nests"},
        {"<frameset cols=\"*,*\"><frame src=\"a.htm\"><frameset><frame src=\"b.htm\"></frameset></frameset>",
         "cols(400:'A' 400:'B')", "an inner one-by-one FRAMESET collapses into its cell"},
        {"<frameset rows=\"*,*\"><frame src=\"a.htm\"><frame src=\"set.htm\"></frameset>",
         "rows(300:'A' 300:cols(100:'B' 700:'C'))", "a frame whose page is a frameset page nests"},
        {"<frameset rows=\"*,*\"><frame src=\"a.htm\"><frame src=\"sub/set.htm\"></frameset>",
         "rows(300:'A' 300:cols(400:'X' 400:'B'))", "a frame page's frames are named from its own folder"},
        {"<frameset rows=\"*,*\" cols=\"*,*\"><frame src=\"a.htm\"><frame src=\"b.htm\"></frameset>",
         "rows(300:'A' 300:'B')", "ROWS rules over COLS"},
    };
    std::filesystem::create_directory(site / "sub");
    // These files are written once, before the loop: Reset replaces the document but leaves the
    // site folder as it is.
    WriteTestFile(site / "sub/x.htm", PageOf("X"));
    // The case with c%23.htm needs this file. An escaped # belongs to the file name, while a plain
    // # starts the place in the page and is cut off before loading.
    WriteTestFile(site / "c#.htm", PageOf("C#"));
    // Both sources count from sub: x.htm is sub/x.htm and ../b.htm is the b.htm beside index.htm.
    // Resolved from the site folder instead, neither would be found.
    WriteTestFile(
        site / "sub/set.htm",
        "<html><frameset cols=\"*,*\"><frame src=\"x.htm\"><frame src=\"../b.htm\"></frameset></html>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Reset();
        const std::string page = std::string("<html>") + c.frameset + "</html>";
        Open(page, pages);
        const std::string before = ReadTestFile(site / "index.htm");
        EXPECT_TRUE(built);
        EXPECT_EQ(Shape(panes->Top()), c.shape);
        // The page's own tree is as it was read.
        panes.reset();
        // Saved after the panes were built and dropped again, so anything that building them left
        // in the tree would show in these bytes.
        const std::string saved = Written();
        auto fresh = std::make_unique<CRazoruDoc>();
        // index.htm still holds what Open wrote, because Written saves to written.htm. This second
        // document never gets panes, and its save is what the first one must equal.
        ASSERT_TRUE(fresh->OnOpenDocument(site / "index.htm"));
        CSaveDoc saver(fresh.get());
        ASSERT_TRUE(saver.Save(nullptr, site / "unbuilt.htm", true));
        EXPECT_EQ(saved, ReadTestFile(site / "unbuilt.htm"));
    }
}

TEST_F(FramesetPanes, NoFramesetNoPanes)
{
    Open(PageOf("plain"));
    // A plain page is no error: the page opens and the panes object exists, but Build returns
    // false, Top is null and the list of panes is empty.
    EXPECT_FALSE(built);
    EXPECT_EQ(panes->Top(), nullptr);
    EXPECT_TRUE(panes->Panes().empty());
}

TEST_F(FramesetPanes, ARebuildKeepsEachFramesPaneWithItsEdits)
{
    Open("<html><frameset cols=\"*,*\"><frame src=\"a.htm\"><frame src=\"b.htm\"></frameset></html>",
         {{"a.htm", PageOf("A")}, {"b.htm", PageOf("B")}});
    const std::vector<CInputView*> before = panes->Panes();
    // The text goes into the page tree only, not into b.htm. A rebuild that read the file again
    // would lose it.
    Type(before[1], " typed");
    panes->SetActivePane(before[1]);
    ASSERT_TRUE(panes->Build(1000, 500));
    // The comparison is of pointers: the same views must be used again, in the same order, so
    // pointers held elsewhere stay good across a resize.
    EXPECT_EQ(panes->Panes(), before);
    EXPECT_EQ(Shape(panes->Top()), "cols(500:'A' 500:'B typed')");
    EXPECT_EQ(panes->ActivePane(), before[1]);
    EXPECT_EQ(ReadTestFile(site / "b.htm"), PageOf("B")) << "nothing was saved";
}

TEST_F(FramesetPanes, AnUnchangedSaveOfTheCorpusPagesKeepsTheirBytes)
{
    // VIVADOV_FIXTURES has to be defined by the build as the folder that holds the corpus and
    // roundtrip pages.
    const std::string fixtures = std::string(VIVADOV_FIXTURES) + "/";
    for (const char* name :
         {"corpus/frameset.html", "roundtrip/framesets-nested.html", "roundtrip/frames-as-read.html"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadTestFile(fixtures + name);
        // Stops on an empty page, since two saves of nothing would agree and prove nothing.
        ASSERT_FALSE(bytes.empty());
        // Without panes first, then with them.
        auto plain = std::make_unique<CRazoruDoc>();
        WriteTestFile(site / "plain.htm", bytes);
        ASSERT_TRUE(plain->OnOpenDocument(site / "plain.htm"));
        // The reference is what opening and saving gives without panes, not the raw bytes that
        // were read, so only the effect of the panes is tested.
        ASSERT_TRUE(CSaveDoc(plain.get()).Save(nullptr, site / "plain-out.htm", true));

        Reset();
        // Gives the frames of the fixture pages files to show, so that opening them does not lead
        // to the question about missing pages.
        Open(bytes, {{"toc.html", PageOf("toc")},
                     {"intro.html", PageOf("intro")},
                     {"banner.html", PageOf("banner")},
                     {"top page.htm", PageOf("top")},
                     {"main.html", PageOf("main")},
                     {"a.html", PageOf("a")},
                     {"b.html", PageOf("b")}});
        EXPECT_TRUE(built);
        EXPECT_GE(panes->Panes().size(), 2u);
        if (std::string(name) == "corpus/frameset.html") {
            // The inner FRAMESET was read inside the FRAME before it (no
            // end tag): it still has a cell of its own.
            EXPECT_EQ(Shape(panes->Top()), "cols(200:'toc' 600:rows(80:'banner' 520:'intro'))");
        }
        EXPECT_EQ(Written(), ReadTestFile(site / "plain-out.htm"));
        // Neither building the panes nor saving to another path may mark the document as changed.
        EXPECT_FALSE(doc->IsModified());
        // File > Save asks nothing (no frame page changed) and writes the
        // same bytes.
        CPromptScript prompts;
        ASSERT_TRUE(doc->OnFileSave());
        EXPECT_EQ(ReadTestFile(site / "index.htm"), ReadTestFile(site / "plain-out.htm"));
        // Saving the frameset page writes no frame page that was not changed.
        EXPECT_EQ(ReadTestFile(site / "toc.html"), PageOf("toc"));
    }
}

TEST_F(FramesetPanes, SashSizesAreWrittenBackAndMarkThePageModified)
{
    Open("<html><frameset cols=\"*,*\"><frame src=\"a.htm\"><frameset rows=\"100,*\"><frame src=\"b.htm\">"
         "<frame src=\"c.htm\"></frameset></frameset></html>",
         {{"a.htm", PageOf("A")}, {"b.htm", PageOf("B")}, {"c.htm", PageOf("C")}});
    const FramesetSplit* top = panes->Top();
    ASSERT_EQ(top->cells.size(), 2u);
    // A plain pointer into the split that panes owns. A rebuild may replace the splits, so it is
    // used only until the next one.
    const FramesetSplit* inner = top->cells[1].nested.get();
    ASSERT_NE(inner, nullptr);
    // Clears the flag so that the check at the end can only see a change made by StoreSizes.
    doc->SetModified(false);
    const int sizes[] = {150, 450};
    // The last argument is the extent the sizes are measured against: 150 of 600 is written as 25%
    // and 450 as 75%. The split's own sizes are updated at once, without a rebuild.
    panes->StoreSizes(*inner, sizes, 600);
    EXPECT_EQ(inner->sizes, (std::vector<int>{150, 450}));
    const std::string page = Written();
    EXPECT_NE(page.find("rows=\"25%,75%\""), std::string::npos) << page;
    // The FRAMESET around it is written from its own panes.
    EXPECT_NE(page.find("cols=\"50%,50%\""), std::string::npos) << page;
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(FramesetPanes, AFramesetOfOneFrameIsNotRewritten)
{
    Open("<html><frameset rows=\"80\"><frame src=\"a.htm\"></frameset></html>", {{"a.htm", PageOf("A")}});
    doc->SetModified(false);
    const int sizes[] = {600};
    // A single frame fills the whole area whatever its list says, so storing 600 must neither
    // replace the "80" in the page nor mark it as modified.
    panes->StoreSizes(*panes->Top(), sizes, 600);
    EXPECT_NE(Written().find("rows=\"80\""), std::string::npos);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(FramesetPanes, LoadingAFramesetPageIntoAPaneNestsItsFrames)
{
    Open("<html><frameset rows=\"*,*\"><frame src=\"a.htm\"><frame src=\"b.htm\"></frameset></html>",
         {{"a.htm", PageOf("A")},
          {"b.htm", PageOf("B")},
          {"set.htm",
           "<html><frameset cols=\"*,*\"><frame src=\"a.htm\"><frame src=\"b.htm\"></frameset></html>"}});
    CInputView* second = panes->Panes()[1];
    // The count is compared with a later one and not with a fixed number, because opening the page
    // may already have asked for windows.
    const int rebuilds = windows.rebuilds;
    // The path is given in quotes, the way a SRC value can be stored. They are taken off, as
    // GetPagePath gives the bare path below.
    EXPECT_TRUE(LoadFramePage(*second, "\"" + (site / "set.htm") + "\""));
    // Only the second cell changes. It is 800 wide, so the two columns of the loaded page get 400
    // each, and the first pane keeps its page.
    EXPECT_EQ(Shape(panes->Top()), "rows(300:'A' 300:cols(400:'A' 400:'B'))");
    EXPECT_GT(windows.rebuilds, rebuilds);
    EXPECT_EQ(Frames()[1]->GetPagePath(), site / "set.htm");
    EXPECT_FALSE(LoadFramePage(*second, "\"\"")) << "an empty path loads nothing";
}

TEST_F(FramesetPanes, ANewPageShownAsItsSourceGoesIntoTheNewFramesPageAsEdited)
{
    // A page not saved yet, shown as its source with an edit not applied.
    WriteTestFile(site / "old.htm", PageOf("old page"));
    auto oldDoc = std::make_unique<CRazoruDoc>();
    CInputView oldView;
    CRecordingWindowLink oldWindow;
    // With this link in place the source goes into a control in memory, which the test can edit
    // and read without a real window.
    oldView.m_screen.m_pWindowLink = &oldWindow;
    oldDoc->AttachView(&oldView);
    oldView.SetDocument(oldDoc.get());
    ASSERT_TRUE(oldDoc->OnOpenDocument(site / "old.htm"));
    // A bare name together with m_bHasFile false makes the document count as a new page that was
    // never saved, although its content was read from old.htm.
    oldDoc->SetPathName("new page 3.htm");
    oldDoc->m_bHasFile = false;
    ASSERT_TRUE(RunPageCommand(oldView.CommandTarget(), *FindPageCommand(ID_VIEW_SOURCE)));
    ASSERT_TRUE(oldView.InSourceMode());
    CMemorySourceControl& control = oldWindow.sourceControl;
    const size_t at = std::string(control.Text()).find("old page");
    ASSERT_NE(at, std::string::npos);
    // The end offset is exclusive: three characters from at are "old", so the source now says "new
    // page" while the page tree still says "old page".
    control.Replace(at, at + 3, "new");
    control.SetModified(true);
    const std::string text(control.Text());
    // Has to come before Open, because the transfer is taken up while the panes of the new
    // frameset page are built.
    SetPendingFrameTransfer(&oldView);

    Open("<html><frameset cols=\"*,*\"><frame><frame type=\"main\"></frameset></html>");
    // The page goes to the FRAME with type="main", the second one, and not simply to the first
    // empty frame.
    CFrameElement* frame = Frames()[1];
    EXPECT_EQ(std::string(frame->m_strSrc), "new page 3.htm");
    EXPECT_EQ(frame->m_nNewPage, 1) << "its file is made when the frame is saved";
    EXPECT_EQ(frame->m_nSourceMode, 1) << "its pane opens on the source";
    EXPECT_EQ(frame->GetText(), text);
    EXPECT_EQ(frame->m_nSourceModified, 1);

    // The pane's window shows it (ID_VIEW_FRAME_RESTORE_SOURCE) and the
    // edit reaches the frame's page.
    CInputView* pane = panes->PaneOfFrame(frame);
    CRecordingWindowLink window;
    // Set before the command runs, since restoring the source fills the control of the window
    // linked at that moment.
    pane->m_screen.m_pWindowLink = &window;
    ASSERT_TRUE(RunPageCommand(pane->CommandTarget(), *FindPageCommand(ID_VIEW_FRAME_RESTORE_SOURCE)));
    EXPECT_EQ(window.sourceControl.Text(), text);
    ASSERT_TRUE(RunPageCommand(pane->CommandTarget(), *FindPageCommand(ID_VIEW_SOURCE)));
    EXPECT_EQ(TextOf(pane), "new page");
    // The pane lives until the fixture is destroyed, but window ends with this test body. Left in
    // place, the pointer would dangle.
    pane->m_screen.m_pWindowLink = nullptr;
    oldView.m_screen.m_pWindowLink = nullptr;
    // oldView is destroyed before oldDoc, which was declared first, so the document must let go of
    // its view here.
    oldDoc->AttachView(nullptr);
}

TEST_F(FramesetPanes, ANewFramesPageTakesThePendingPageIntoItsTypedFrame)
{
    // The page being placed into the new frames page, open in a view.
    WriteTestFile(site / "old.htm", PageOf("old page"));
    auto oldDoc = std::make_unique<CRazoruDoc>();
    CInputView oldView;
    oldDoc->AttachView(&oldView);
    oldView.SetDocument(oldDoc.get());
    ASSERT_TRUE(oldDoc->OnOpenDocument(site / "old.htm"));
    // Set so that the check at the end shows the transfer clearing the flag.
    oldDoc->SetModified(true);
    SetPendingFrameTransfer(&oldView);

    Open("<html><frameset cols=\"*,*\"><frame><frame type=\"main\"></frameset></html>");
    // The transfer is used up by the build. If it stayed pending, the next frameset page opened
    // would take the same page again.
    EXPECT_EQ(PendingFrameTransfer(), nullptr);
    EXPECT_EQ(Shape(panes->Top()), "cols(400:'' 400:'old page')");
    // A page that has a file is referred to by its full path, since its folder need not be that of
    // the frameset page.
    EXPECT_EQ(std::string(Frames()[1]->m_strSrc), site / "old.htm");
    EXPECT_EQ(Frames()[1]->m_nNewPage, 0) << "a page with a file of its own";
    EXPECT_EQ(Frames()[1]->m_nSourceMode, 0);
    EXPECT_EQ(panes->ActivePane(), panes->Panes()[1]);
    EXPECT_FALSE(oldDoc->IsModified()) << "its window closes without a question";
    oldDoc->AttachView(nullptr);
}

namespace {

// Answers every question with OK, building the panes again while it shows
// (as a resize does while a question waits).
class CBuildingPrompt : public IPromptService {
public:
    explicit CBuildingPrompt(std::function<void()> during) : m_during(std::move(during)), m_scope(*this) {}
    int MessageBox(const std::string& text, PromptButtons, PromptIcon, const std::string&, int) override
    {
        // Recorded before the callback runs, so a question asked from inside it would be counted
        // too and show up in the size of shown.
        shown.push_back(text);
        // Calling an empty std::function throws, hence the test.
        if (m_during)
            m_during();
        return IDOK;
    }
    std::vector<std::string> shown;

private:
    std::function<void()> m_during;
    // Declared last, so it is made after m_during and destroyed before it: the callback exists for
    // as long as the scope does.
    CPromptServiceScope m_scope;
};

} // namespace

TEST_F(FramesetPanes, MissingFramePagesAreAskedAboutOncePerPageOpen)
{
    const std::string page = "<html><frameset rows=\"*,*,*\"><frame src=\"gone1.htm\"><frame src=\"a.htm\">"
                             "<frame src=\"set.htm\"></frameset></html>";
    const std::map<std::string, std::string> pages = {
        {"a.htm", PageOf("A")},
        {"set.htm",
         "<html><frameset cols=\"*,*\"><frame src=\"gone2.htm\"><frame src=\"a.htm\"></frameset></html>"}};
    {
        // One question names the missing pages of the frameset page; OK
        // makes new pages of them and of a frame page's missing page too.
        CPromptScript prompts;
        // Only one answer is expected for the whole block. It covers gone2.htm in set.htm and the
        // two later builds as well.
        prompts.Expect("Can't open the file " + (site / "gone1.htm") + ", Create a new file?", IDOK);
        Open(page, pages);
        ASSERT_TRUE(built);
        const std::vector<CFrameElement*> frames = Frames();
        // Three FRAMEs of index.htm and the two of set.htm, which follow the frame that loaded it.
        // The order is gone1, a, set, gone2, a, so index 3 is gone2.htm.
        ASSERT_EQ(frames.size(), 5u);
        EXPECT_EQ(frames[0]->GetPagePath(), site / "gone1.htm");
        EXPECT_EQ(frames[0]->m_nNewPage, 1) << "no file of its own yet";
        EXPECT_EQ(frames[1]->m_nNewPage, 0);
        EXPECT_EQ(frames[3]->GetPagePath(), site / "gone2.htm") << "the frame page's frame";
        EXPECT_EQ(frames[3]->m_nNewPage, 1);
        // Building again (a resize, an Undo) asks nothing.
        ASSERT_TRUE(panes->Build(1000, 700));
        ASSERT_TRUE(panes->Rebuild());
    }
    {
        // Several missing: one question lists them; Cancel leaves them all
        // without a page.
        Reset();
        CPromptScript prompts;
        prompts.Expect("Can't open the files " + (site / "gone1.htm") + ", " + (site / "gone3.htm") +
                           ", Create new files?",
                       IDCANCEL);
        Open("<html><frameset cols=\"*,*,*\"><frame src=\"gone1.htm\"><frame src=\"a.htm\"><frame "
             "src=\"gone3.htm\"></frameset></html>",
             pages);
        // A third of 800 is 266, and the 2 pixels left over are given to no pane. After Cancel the
        // frames keep their cells, with empty pages.
        EXPECT_EQ(Shape(panes->Top()), "cols(266:'' 266:'A' 266:'')");
        EXPECT_EQ(Frames()[0]->m_nNewPage, 0);
        panes->Build(900, 600);
        // A page the user then chooses for a frame is asked about again.
        prompts.Expect("Can't open the file " + (site / "gone4.htm"), IDCANCEL);
        LoadFramePage(*panes->Panes()[0], site / "gone4.htm");
    }
    {
        // A build asked for while the question shows is done by the one
        // under way, for the newest size; nothing is asked twice.
        Reset();
        // Open creates the panes object before it calls Build, so panes is already set when the
        // question runs this callback.
        CBuildingPrompt prompt([this] { panes->Build(600, 300); });
        Open(page, pages);
        EXPECT_EQ(prompt.shown.size(), 1u);
        // These are the sizes for 600 by 300. Had the outer build finished with its own 800 by
        // 600, the rows would be 200 and the columns 400.
        EXPECT_EQ(Shape(panes->Top()), "rows(100:'' 100:'A' 100:cols(300:'' 300:'A'))");
    }
}

TEST_F(FramesetPanes, AFrameBorderStaysWhereAFrameMarkedNoResizeTouchesIt)
{
    const std::map<std::string, std::string> pages = {{"a.htm", PageOf("A")}};
    const struct {
        const char* frameset;
        // One flag for each border between neighbouring cells, so three rows give two flags and
        // two columns give one.
        std::vector<bool> fixed;       // the top split's borders
        // A fixed border is judged by the frames that touch it. With rows nested beside it, both
        // inner frames touch the outer border, and one NORESIZE fixes it. With columns nested,
        // only the first inner frame does, so NORESIZE on the second fixes just the inner border.
        std::vector<bool> nestedFixed; // the last cell's split's borders
        const char* why;
    } cases[] = {
        {"<frameset rows=\"*,*,*\"><frame src=a.htm><frame src=a.htm><frame src=a.htm></frameset>",
         {false, false},
         {},
         "no NORESIZE"},
        {"<frameset rows=\"*,*,*\"><frame src=a.htm><frame src=a.htm noresize><frame src=a.htm></frameset>",
         {true, true},
         {},
         "both borders of the frame"},
        {"<frameset cols=\"*,*,*\"><frame src=a.htm noresize=no><frame src=a.htm><frame "
         "src=a.htm></frameset>",
         {true, false},
         {},
         "any value of NORESIZE"},
        {"<frameset cols=\"*,*\"><frame src=a.htm><frameset rows=\"*,*\"><frame src=a.htm><frame src=a.htm "
         "NORESIZE></frameset></frameset>",
         {true},
         {true},
         "a frame across the border in a nested frameset"},
        {"<frameset cols=\"*,*\"><frame src=a.htm><frameset cols=\"*,*\"><frame src=a.htm><frame src=a.htm "
         "noresize></frameset></frameset>",
         {false},
         {true},
         "a nested frame away from the border"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Reset();
        Open(std::string("<html>") + c.frameset + "</html>", pages);
        ASSERT_TRUE(built);
        EXPECT_EQ(panes->Top()->fixedSashes, c.fixed);
        const FramesetCell& last = panes->Top()->cells.back();
        // A last cell without a nested split counts as an empty list, which matches the {} in the
        // cases.
        EXPECT_EQ(last.nested ? last.nested->fixedSashes : std::vector<bool>{}, c.nestedFixed);
    }
}
