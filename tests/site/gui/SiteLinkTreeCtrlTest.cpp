// The site link tree in a real window: a loaded file shows sorted with
// the item pictures and saves back byte for byte (a text that is no UTF-8
// included), a drag with the mouse moves an item or only beeps, and double
// clicks and right presses reach the owner after the event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>

#include "../../platform/TestFolder.h"
#include "site/gui/SiteLinkTreeCtrl.h"

namespace {

// Keeps both kinds of call in one list, so a test can check their order and that none came twice.
// Coordinates and flags are dropped.
class RecordingOwner : public ISiteLinkTreeOwner {
public:
    void OnTreeRightDown(int, int, unsigned) override { calls.push_back("right"); }
    void OnTreeLeafDoubleClick(int, int) override { calls.push_back("leaf"); }
    std::vector<std::string> calls;
};

class SiteLinkTreeCtrlTest : public ::testing::Test {
protected:
    SiteLinkTreeCtrlTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "link tree", wxDefaultPosition, wxSize(400, 500));
        window = new CSiteLinkTreeCtrl(frame, wxID_ANY);
        window->SetOwner(&owner);
        frame->Show();
    }
    // Deleting the frame deletes the tree window with it. This happens before the members are
    // destroyed, so the owner outlives the window that holds its address.
    ~SiteLinkTreeCtrlTest() override { delete frame; }

    CSiteLinkTree& Tree() { return window->Tree(); }
    ITreeControl& Control() { return window->Control(); }
    wxTreeItemId Id(TreeItemHandle item) { return window->Control().IdOf(item); }
    // Searches direct children only and gives null when no label matches. A null parent stands for
    // the top level.
    TreeItemHandle Child(TreeItemHandle parent, const std::string& label)
    {
        for (TreeItemHandle item = Control().GetFirstChild(parent); item;
             item = Control().GetNextSibling(item))
            if (Control().GetItemText(item) == label)
                return item;
        return nullptr;
    }
    // Writes the tree as one line: siblings are separated by a blank and children follow their
    // parent in parentheses. An index.htm holding a.htm and b.htm, with g.gif under a.htm, gives
    // "index.htm(a.htm(g.gif) b.htm)". An item without children gets no parentheses.
    std::string Shape(TreeItemHandle parent = nullptr)
    {
        std::string out;
        for (TreeItemHandle item = Control().GetFirstChild(parent); item;
             item = Control().GetNextSibling(item)) {
            if (!out.empty())
                out += ' ';
            out += Control().GetItemText(item);
            if (Control().GetFirstChild(item))
                out += "(" + Shape(item) + ")";
        }
        return out;
    }
    // EnsureVisible can open parents and scroll, so a point taken earlier may no longer lie on its
    // item. The last argument of GetBoundingRect limits the rectangle to the label, which keeps
    // the point off the expand button.
    wxPoint Centre(TreeItemHandle item)
    {
        window->EnsureVisible(Id(item));
        wxRect rect;
        EXPECT_TRUE(window->GetBoundingRect(Id(item), rect, true));
        return rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
    }
    // The held flag matters for motion events: the toolkit takes movement for a drag only while
    // the left button is down.
    void Mouse(wxEventType type, const wxPoint& point, bool held)
    {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.SetLeftDown(held);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // Presses the left button on item, moves over to target (or below
    // every item) and releases it there.
    void DragWithMouse(TreeItemHandle item, TreeItemHandle target)
    {
        const wxPoint from = Centre(item);
        // With no target the drop point is two pixels above the bottom edge, so the tree must be
        // short enough to leave empty room there. Item and target must also fit in view together,
        // as scrolling to the second would shift the first.
        const wxPoint to = target ? Centre(target) : wxPoint(from.x, window->GetClientSize().y - 2);
        Mouse(wxEVT_LEFT_DOWN, from, true);
        // Multiplying before dividing makes the last step land exactly on the target. Over a
        // distance of 60 the stops are 10, 20, 30, 40, 50 and 60.
        for (int step = 1; step <= 6; ++step)
            Mouse(wxEVT_MOTION, from + (to - from) * step / 6, true);
        Mouse(wxEVT_LEFT_UP, to, false);
        // Runs whatever the drop posted, so the caller sees the finished tree.
        wxTheApp->ProcessPendingEvents();
    }
    void LoadSample()
    {
        // index(a(g.gif) b) with the texts placed unsorted.
        std::string stream;
        // The stream starts with the number of top items. Each item is then its text, its picture
        // number and its child count, followed directly by the children. A count that doesn't
        // match the items written after it would shift everything that follows.
        AppendTreeFileInt32(stream, 1);
        AppendTreeFileString(stream, "index.htm");
        AppendTreeFileInt32(stream, 0);
        AppendTreeFileInt32(stream, 3);
        // The single byte E9 is not valid UTF-8, and the order b, \xE9, a means the expected shape
        // can come only from sorting. Only a.htm has picture 0 and a child.
        for (const char* text : {"b.htm", "\xE9t\xE9.htm", "a.htm"}) {
            AppendTreeFileString(stream, text);
            AppendTreeFileInt32(stream, text[0] == 'a' ? 0 : 1);
            AppendTreeFileInt32(stream, text[0] == 'a' ? 1 : 0);
            if (text[0] == 'a') {
                AppendTreeFileString(stream, "g.gif");
                AppendTreeFileInt32(stream, 1);
                AppendTreeFileInt32(stream, 0);
            }
        }
        WriteTestFile(folder / "sample.tre", stream);
        std::string message;
        ASSERT_TRUE(Tree().LoadFile(folder / "sample.tre", message)) << message;
    }

    CTestFolder folder;
    wxFrame* frame;
    CSiteLinkTreeCtrl* window;
    RecordingOwner owner;
};

TEST_F(SiteLinkTreeCtrlTest, LoadedFileShowsSortedWithItsPicturesAndSavesBack)
{
    ASSERT_NE(window->GetImageList(), nullptr);
    EXPECT_EQ(window->GetImageList()->GetImageCount(), 3);
    int width = 0, height = 0;
    window->GetImageList()->GetSize(0, width, height);
    EXPECT_EQ(wxSize(width, height), wxSize(16, 15));

    LoadSample();
    EXPECT_EQ(Shape(), "index.htm(a.htm(g.gif) b.htm \xC3\xA9t\xC3\xA9.htm)");
    const TreeItemHandle a = Child(Child(nullptr, "index.htm"), "a.htm");
    // The picture number comes from the file, 0 for a.htm and 1 for b.htm, and selecting an item
    // must not change its picture.
    EXPECT_EQ(window->GetItemImage(Id(a)), 0);
    EXPECT_EQ(window->GetItemImage(Id(a), wxTreeItemIcon_Selected), 0);
    const TreeItemHandle b = Child(Child(nullptr, "index.htm"), "b.htm");
    EXPECT_EQ(window->GetItemImage(Id(b), wxTreeItemIcon_Selected), 1);

    std::string message;
    ASSERT_TRUE(Tree().SaveFile(folder / "again.tre", message)) << message;
    // The byte 07 is the length in front of the text: E9, t, E9 and .htm make seven bytes. Had the
    // text been saved in the UTF-8 form shown on screen, it would be nine bytes long and the
    // search would fail.
    EXPECT_NE(ReadTestFile(folder / "again.tre").find("\x07\xE9t\xE9.htm"), std::string::npos)
        << "the text is saved as the bytes it was read as";
    // Loading into the filled tree must replace its content; otherwise index.htm would appear
    // twice in the shape.
    ASSERT_TRUE(Tree().LoadFile(folder / "again.tre", message)) << message;
    EXPECT_EQ(Shape(), "index.htm(a.htm(g.gif) b.htm \xC3\xA9t\xC3\xA9.htm)");
}

TEST_F(SiteLinkTreeCtrlTest, MouseDragMovesAnItemOrOnlyBeeps)
{
    LoadSample();
    const TreeItemHandle index = Child(nullptr, "index.htm");
    window->ExpandAll();
    wxTheApp->ProcessPendingEvents();
    const std::string before = Shape();
    int drops = 0;
    // Skip lets the event go on to the window's own handling. Without it the counter would swallow
    // the drop.
    window->Bind(wxEVT_TREE_END_DRAG, [&](wxTreeEvent& event) {
        ++drops;
        event.Skip();
    });

    DragWithMouse(index, Child(index, "a.htm"));
    // An unchanged shape alone would also result from a drag that never started, so the drop is
    // counted as well.
    EXPECT_EQ(drops, 1) << "the drag ran to its release";
    EXPECT_EQ(Shape(), before) << "onto its own child: nothing moves";
    EXPECT_EQ(window->DraggedItem(), nullptr) << "the drag ended";

    DragWithMouse(Child(index, "b.htm"), Child(index, "a.htm"));
    // b.htm becomes a child of a.htm and is sorted in before g.gif.
    EXPECT_EQ(Shape(), "index.htm(a.htm(b.htm g.gif) \xC3\xA9t\xC3\xA9.htm)");

    const TreeItemHandle moved = Child(Child(index, "a.htm"), "b.htm");
    ASSERT_NE(moved, nullptr);
    DragWithMouse(moved, nullptr);
    // A drop on empty space moves the item to the top level, where b.htm sorts before index.htm.
    EXPECT_EQ(Shape(), "b.htm index.htm(a.htm(g.gif) \xC3\xA9t\xC3\xA9.htm)") << "released below every item";
}

TEST_F(SiteLinkTreeCtrlTest, LeafDoubleClickGoesToTheOwnerOthersOpenOrClose)
{
    LoadSample();
    const TreeItemHandle index = Child(nullptr, "index.htm");
    window->Expand(Id(index));
    const TreeItemHandle a = Child(index, "a.htm");
    // Closed first, so that being open afterwards can only come from the double click.
    window->Collapse(Id(a));
    Mouse(wxEVT_LEFT_DCLICK, Centre(a), false);
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_TRUE(window->IsExpanded(Id(a))) << "an item with children opens";

    // b.htm has no children, so its double click goes to the owner. The list is checked before and
    // after the pending events to show that the call is delayed.
    Mouse(wxEVT_LEFT_DCLICK, Centre(Child(index, "b.htm")), false);
    EXPECT_TRUE(owner.calls.empty()) << "posted: not yet during the event";
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(owner.calls, std::vector<std::string>{"leaf"});

    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetPosition(Centre(a));
    right.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(right);
    wxTheApp->ProcessPendingEvents();
    // The right press is reported for a.htm although it has children. A single "leaf" shows that
    // the earlier double click was not delivered again.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"leaf", "right"}));
}

} // namespace
