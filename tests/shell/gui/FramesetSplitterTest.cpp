// The frameset splitter in a real window: where its cells go for the sizes
// it is given, a sash dragged with the mouse (one press, moves, release)
// and a click on it; and a frameset page in its frame: two full-width
// panes, a drag as one undo step of the page's own view that writes ROWS
// back, a click leaving none, Undo routed to that view, and one active
// pane at a time.
#include "PageFrameFixture.h"

#include <wx/panel.h>

#include "elements/FrameElements.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "shell/gui/FramesetSplitter.h"

namespace {

// Counts what the splitter reports, so the tests can tell a drag from a click: both give a press
// and a release, but only a drag gives moves and a release with moved set to true.
class CRecordingSashListener : public IFramesetSashListener {
public:
    void OnSashPress(CFramesetSplitter&) override { ++presses; }
    void OnSashMove(CFramesetSplitter&) override { ++moves; }
    void OnSashRelease(CFramesetSplitter&, bool moved) override { releases.push_back(moved); }
    int presses = 0;
    int moves = 0;
    std::vector<bool> releases;
};

// Hands a made-up mouse event straight to the window's handlers, so no real pointer is needed and
// the result is there on return. The left button counts as held for a press and for a motion,
// which makes the motion a drag, and as up for a release.
void SendMouse(wxWindow& window, wxEventType type, int x, int y)
{
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.m_leftDown = type != wxEVT_LEFT_UP;
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

// Finds the first FRAMESET below the root of the page tree. The result is null if there is none or
// if its element has another type.
CFrameSetElement* FirstFrameset(CPageDocument* doc)
{
    CPageTree* tree = doc->GetRazoruDoc()->GetPageTree();
    CTreeNode* node = tree->FindDescendantByTag(TAG_FRAMESET, tree->GetRoot());
    return node ? dynamic_cast<CFrameSetElement*>(node->GetElement()) : nullptr;
}

} // namespace

class FramesetSplitterTest : public PageFrameTest {
protected:
    // Writes a page of two equal rows and the two pages it shows. Their backgrounds differ
    // clearly, so a painted pixel tells which page a pane holds. Each stream is a temporary that
    // closes at the end of its statement, so the files are complete before a test opens them.
    FramesetSplitterTest()
    {
        std::ofstream(root / "red.htm") << "<HTML><BODY BGCOLOR=\"#CC3333\"><P>Upper.</P></BODY></HTML>";
        std::ofstream(root / "green.htm") << "<HTML><BODY BGCOLOR=\"#33AA33\"><P>Lower.</P></BODY></HTML>";
        std::ofstream(root / "rows.htm")
            << "<HTML><HEAD><TITLE>Rows</TITLE></HEAD><FRAMESET ROWS=\"50%,50%\">"
               "<FRAME SRC=\"red.htm\"><FRAME SRC=\"green.htm\"></FRAMESET></HTML>";
    }
};

TEST_F(FramesetSplitterTest, CellsTakeTheirSizesAndTheLastTakesTheRest)
{
    auto* host = new wxPanel(parent);
    host->SetSize(0, 0, 400, 300);
    CRecordingSashListener listener;
    auto* splitter = new CFramesetSplitter(host, &listener);
    splitter->SetSize(0, 0, 400, 300);
    const int inset = CFramesetSplitter::kInset;
    struct Case {
        bool rows;
        std::vector<int> sizes;
        std::vector<int> starts; // each cell's start along the direction
        std::vector<int> lengths;
        const char* why;
    };
    // With a width of 400, sizes {300, 300} leave 100 for the second cell, and {500, 0, 0} cuts
    // the first to 400 and leaves nothing. Starts and lengths are given before the inset is taken
    // off each side.
    const Case cases[] = {
        {true, {100, 200}, {0, 100}, {100, 200}, "sizes that fill the height"},
        {true, {100, 100}, {0, 100}, {100, 200}, "sizes short of the height: the last cell takes the rest"},
        {false, {300, 300}, {0, 300}, {300, 100}, "sizes beyond the width: the last cell gets what is left"},
        {false,
         {500, 0, 0},
         {0, 400, 400},
         {400, 0, 0},
         "a first cell wider than all: the others get nothing"},
    };
    for (const Case& c : cases) {
        std::vector<wxWindow*> cells;
        for (size_t i = 0; i < c.sizes.size(); ++i)
            cells.push_back(new wxPanel(splitter));
        splitter->SetCells(c.rows, cells, c.sizes);
        for (size_t i = 0; i < cells.size(); ++i) {
            const wxRect rect = cells[i]->GetRect();
            const int start = c.rows ? rect.y : rect.x;
            const int length = c.rows ? rect.height : rect.width;
            const int across = c.rows ? rect.width : rect.height;
            // A cell without room has only its length checked; where it stands is left open.
            if (c.lengths[i] > 0) {
                EXPECT_EQ(start, c.starts[i] + inset) << c.why << ", cell " << i;
            }
            // A cell loses the inset at both ends, and the result stops at 0 so that an empty cell
            // gets no negative length.
            EXPECT_EQ(length, std::max(c.lengths[i] - 2 * inset, 0)) << c.why << ", cell " << i;
            // Across the direction of the split each cell spans the whole splitter less the
            // insets: 400 wide for rows, 300 high for columns.
            EXPECT_EQ(across, (c.rows ? 400 : 300) - 2 * inset) << c.why << ", cell " << i;
        }
        for (wxWindow* cell : cells)
            cell->Destroy();
    }
    // Destroying the host takes the splitter with it while the listener, a local the splitter
    // reports to, still exists.
    host->Destroy();
}

TEST_F(FramesetSplitterTest, ADragMovesTheSashLiveAndAClickDoesNot)
{
    auto* host = new wxPanel(parent);
    host->SetSize(0, 0, 400, 300);
    CRecordingSashListener listener;
    auto* splitter = new CFramesetSplitter(host, &listener);
    splitter->SetSize(0, 0, 400, 300);
    auto* upper = new wxPanel(splitter);
    auto* lower = new wxPanel(splitter);
    splitter->SetCells(true, {upper, lower}, {150, 150});
    // The boundary lies at 150, so this point hits sash 0, the one after the first cell. A miss
    // gives -1, since 0 is a valid index.
    EXPECT_EQ(splitter->HitSash(wxPoint(200, 150)), 0);
    EXPECT_EQ(splitter->HitSash(wxPoint(200, 100)), -1) << "inside the upper cell";

    // Press on the sash 2 pixels below its boundary, move down in steps:
    // the boundary follows the pointer, the lower cell gives the room.
    SendMouse(*splitter, wxEVT_LEFT_DOWN, 200, 152);
    EXPECT_EQ(listener.presses, 1);
    EXPECT_TRUE(splitter->IsDragging());
    SendMouse(*splitter, wxEVT_MOTION, 200, 182);
    SendMouse(*splitter, wxEVT_MOTION, 200, 212);
    EXPECT_EQ(listener.moves, 2);
    // The grip distance is kept: pressed at 152 on a boundary of 150, the pointer at 212 puts the
    // boundary at 210 and leaves 300 - 210 = 90 below.
    EXPECT_EQ(splitter->GetSizes(), (std::vector<int>{210, 90}));
    EXPECT_EQ(upper->GetRect().height, 210 - 2 * CFramesetSplitter::kInset) << "the pane followed at once";
    // Past the end of the lower cell the sash stops there.
    SendMouse(*splitter, wxEVT_MOTION, 200, 900);
    // The sum stays 300: the upper cell takes the full height and the lower one shrinks to 0,
    // however far the pointer goes.
    EXPECT_EQ(splitter->GetSizes(), (std::vector<int>{300, 0}));
    SendMouse(*splitter, wxEVT_LEFT_UP, 200, 900);
    EXPECT_EQ(listener.releases, (std::vector<bool>{true}));
    EXPECT_FALSE(splitter->IsDragging());

    // A click (press and release without moving) changes no size.
    splitter->SetCells(true, {upper, lower}, {150, 150});
    SendMouse(*splitter, wxEVT_LEFT_DOWN, 200, 150);
    // The release is one pixel off the press, but no motion came in between, so it counts as a
    // click.
    SendMouse(*splitter, wxEVT_LEFT_UP, 200, 151);
    EXPECT_EQ(listener.releases, (std::vector<bool>{true, false}));
    // Two moves inside the cell and one past its end, all from the drag; the click added none.
    EXPECT_EQ(listener.moves, 3);
    EXPECT_EQ(splitter->GetSizes(), (std::vector<int>{150, 150}));
    host->Destroy();
}

TEST_F(FramesetSplitterTest, AFramesetPageShowsTwoFullWidthPanesOneActive)
{
    CPageDocument* doc = Open(root / "rows.htm");
    ASSERT_NE(doc, nullptr);
    CBaseVariableFrame* frame = FrameOf(doc);
    CFramesetSplitter* splitter = frame->GetFramesetSplitter();
    // Null would mean that no frames are shown, and the lines below could not go on.
    ASSERT_NE(splitter, nullptr) << "the frames show";
    ASSERT_EQ(splitter->GetCellCount(), 2u);
    EXPECT_TRUE(splitter->IsRows());
    EXPECT_FALSE(frame->GetPageWindow()->IsShown()) << "the page's own view hides behind the frames";
    const wxRect upper = splitter->GetCellWindow(0)->GetRect();
    const wxRect lower = splitter->GetCellWindow(1)->GetRect();
    EXPECT_EQ(upper.width, splitter->GetClientSize().x - 2 * CFramesetSplitter::kInset);
    EXPECT_EQ(lower.width, upper.width);
    // An odd height cannot be halved evenly, so one pixel of difference is allowed.
    EXPECT_LE(std::abs(upper.height - lower.height), 1);

    const std::vector<CInputView*> panes = frame->GetFramesetPanes()->Panes();
    ASSERT_EQ(panes.size(), 2u);
    EXPECT_EQ(frame->GetActiveView(), panes[0]) << "the first pane is active";
    // The frame's active view and the splitter's marked cell are kept in two places, so both are
    // checked before and after the focus moves.
    EXPECT_EQ(splitter->GetActiveCell(), splitter->GetCellWindow(0));
    frame->FocusPane(*panes[1]);
    EXPECT_EQ(frame->GetActiveView(), panes[1]);
    EXPECT_EQ(splitter->GetActiveCell(), splitter->GetCellWindow(1)) << "one frame: the other lost it";

    const wxImage image = [&] {
        // Paints into the pane's own bitmap, so the pixels can be read without relying on what is
        // on the screen.
        frame->GetPaneWindow(panes[1])->PaintOffscreen();
        return frame->GetPaneWindow(panes[1])->GetOffscreenBitmap().ConvertToImage();
    }();
    // The lower page is #33AA33. The upper one, #CC3333, would give 0xCC here, so swapped panes
    // would show.
    EXPECT_EQ(image.GetRed(20, 40), 0x33);
    EXPECT_EQ(image.GetGreen(20, 40), 0xAA) << "the lower pane paints its green page";
    doc->Modify(false);
}

TEST_F(FramesetSplitterTest, ADragIsOneUndoStepOfThePageThatWritesRowsAndAClickNone)
{
    CPageDocument* doc = Open(root / "rows.htm");
    ASSERT_NE(doc, nullptr);
    CBaseVariableFrame* frame = FrameOf(doc);
    CFramesetSplitter* splitter = frame->GetFramesetSplitter();
    ASSERT_NE(splitter, nullptr);
    // The page's own view, hidden behind the frames, is the one that records changes to the
    // frameset; the panes are views of their own.
    CInputView* page = frame->GetInputView();
    CInputView* pane = frame->GetFramesetPanes()->Panes().front();
    // The first cell starts at 0, so its size is also the position of the sash.
    const int boundary = splitter->GetSizes()[0];
    const int x = splitter->GetClientSize().x / 2;

    SendMouse(*splitter, wxEVT_LEFT_DOWN, x, boundary);
    SendMouse(*splitter, wxEVT_MOTION, x, boundary + 40);
    SendMouse(*splitter, wxEVT_LEFT_UP, x, boundary + 40);
    ASSERT_NE(page->GetUndoList(), nullptr);
    EXPECT_EQ(page->GetUndoList()->size(), 1u) << "one step for the drag";
    EXPECT_TRUE(page->GetRedoList()->empty());
    const std::string rows = std::string(FirstFrameset(doc)->m_strRows);
    // The value is compared both with and without quotes, so the check holds whichever way the
    // attribute is stored.
    EXPECT_NE(rows, "\"50%,50%\"") << "ROWS follows the drag";
    EXPECT_NE(rows, "50%,50%");
    EXPECT_TRUE(doc->GetRazoruDoc()->IsModified());
    // Dragging takes the activity away from the pane and gives it to the page's view.
    EXPECT_EQ(frame->GetActiveView(), page) << "the frameset as a whole is selected";
    EXPECT_TRUE(splitter->IsFramesetSelected());

    // Undo in a pane without steps of its own takes the drag back.
    EXPECT_EQ(frame->UndoTargetView(pane, false), page);
    EXPECT_EQ(frame->UndoTargetView(pane, true), pane) << "nothing to redo yet";

    // A click on the sash leaves the steps as they are.
    SendMouse(*frame->GetFramesetSplitter(), wxEVT_LEFT_DOWN, x, frame->GetFramesetSplitter()->GetSizes()[0]);
    SendMouse(*frame->GetFramesetSplitter(), wxEVT_LEFT_UP, x, frame->GetFramesetSplitter()->GetSizes()[0]);
    EXPECT_EQ(page->GetUndoList()->size(), 1u) << "a click records nothing";
    // The attribute must stay exactly as the drag wrote it: a click that wrote it again could
    // change its form without recording a step.
    EXPECT_EQ(std::string(FirstFrameset(doc)->m_strRows), rows);
    // The page and its document are each told that they are unmodified, as the drag has left a
    // change behind.
    doc->GetRazoruDoc()->SetModified(false);
    doc->Modify(false);
}
