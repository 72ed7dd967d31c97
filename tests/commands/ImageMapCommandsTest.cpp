// Image maps drawn and edited with the mouse, driven as the window drives
// the view: Edit > Image's Circle, Rectangle and Polygon Map over a
// picture give an AREA of its map (a new map when it has none), and the
// area tools move a hot spot's corners, add and delete a polygon's
// corners, and delete the hot spot. Checked on the page as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../platform/PromptScript.h"
#include "PageSessionTest.h"
#include "commands/HyperlinkDlg.h"
#include "commands/ImageMapCommands.h"
#include "commands/PageCommands.h"
#include "commands/ViewTools.h"
#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/ContextMenu.h"
#include "platform/ScriptedDialogs.h"
#include "util/CommandIds.h"
#include "view/InputView.h"
#include "view/ViewMouse.h"

namespace {

constexpr int kLeft = CInputView::MOUSE_LEFT;

// Records the right-click menus shown instead of showing them.
class RecordingMenuHost : public IContextMenuHost {
public:
    RecordingMenuHost() : m_previous(SetContextMenuHost(this)) {}
    ~RecordingMenuHost() override { SetContextMenuHost(m_previous); }
    void ShowContextMenu(const ContextMenuModel& menu, CPoint) override
    {
        menus.push_back(menu.Items());
        if (onShow)
            onShow();
    }
    std::vector<std::vector<ContextMenuItem>> menus;
    // Runs while the menu shows, as a command chosen from it runs.
    std::function<void()> onShow;

private:
    IContextMenuHost* m_previous;
};

class ImageMapCommands : public PageSessionTest {
protected:
    void SetUp() override { InstallViewTools(); }
    void TearDown() override
    {
        const std::string errors = dialogs.Check();
        EXPECT_TRUE(errors.empty()) << "dialog script not followed:\n" << errors;
    }

    // A page whose first picture is 100 by 50, current and selected.
    void OpenImage(const std::string& body)
    {
        Open(body);
        SelectImage();
    }
    void SelectImage(int n = 0)
    {
        CImageElement* image = Image(n);
        ASSERT_NE(image, nullptr);
        s->doc->GetPageTree()->ClearSelectionFlags(s->Root(), false);
        image->SelectWhole(1);
        s->doc->GetPageTree()->InvalidateSelectionCache(&View());
        View().SetCurrentElement(image, true);
    }
    CElement* Nth(int tag, int n = 0) const
    {
        for (CTreeNode* node = s->Root(); node; node = CPageTree::NextInOrder(node, s->Root()))
            if (node->GetElement() && node->GetElement()->GetTagCode() == tag && n-- == 0)
                return node->GetElement();
        return nullptr;
    }
    CImageElement* Image(int n = 0) const { return dynamic_cast<CImageElement*>(Nth(TAG_IMG, n)); }
    CAreaElement* Area(int n = 0) const { return dynamic_cast<CAreaElement*>(Nth(TAG_AREA, n)); }
    // The left top of the picture's box: COORDS are relative to it.
    CPoint Origin(int n = 0) { return MapImageBox(&View(), *Image(n)).TopLeft(); }
    CPoint At(int x, int y) { return Origin() + CSize(x, y); }

    // The BODY's content as written, on one line.
    std::string Body()
    {
        std::string page = s->Written();
        page = std::regex_replace(page, std::regex("\r?\n[ \t]*"), "");
        std::smatch m;
        return std::regex_search(page, m, std::regex("<body[^>]*>(.*)</body>", std::regex::icase))
                   ? m[1].str()
                   : page;
    }
    std::string Coords(int n = 0)
    {
        return Area(n) ? StripQuotes(std::string(Area(n)->m_strCoords)) : "(none)";
    }

    void RunCommand(int id)
    {
        const PageCommand* command = FindPageCommand(id);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *command)) << "command " << id << " ran";
        s->Settle();
    }
    void Down(CPoint p, int flags = 0)
    {
        View().Mouse().OnLButtonDown(flags | kLeft, p);
        s->Settle();
    }
    void Move(CPoint p, int flags = kLeft)
    {
        View().Mouse().OnMouseMove(flags, p);
        s->Settle();
    }
    void Up(CPoint p)
    {
        View().Mouse().OnLButtonUp(0, p);
        s->Settle();
    }
    void Click(CPoint p)
    {
        Down(p);
        Up(p);
    }
    void Drag(CPoint from, CPoint to)
    {
        Down(from);
        Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        Move(to);
        Up(to);
    }
    void RightPress(CPoint p)
    {
        View().Mouse().OnRButtonDown(0, p);
        s->Settle();
    }
    // The Hyperlink dialog the new area opens: url typed, then OK.
    void ExpectLinkDialog(const std::string& url = "page2.htm")
    {
        dialogs.Expect(CHyperlinkDlg::IDD, {CScriptedDialogs::Step({{IDC_HL_URL, url}}, IDOK)});
    }
    int Tracking() const { return s->view.m_caret.m_trackingCommand; }
    size_t UndoSteps() { return View().GetUndoList()->size(); }
    void Undo()
    {
        OnEditUndo(View().CommandTarget());
        s->Settle();
    }

    CScriptedDialogs dialogs;
    CDialogRunnerScope dialogScope{dialogs};
};

const char* const kPicture = "<p>x<img src=\"a.gif\" width=100 height=50 border=0></p>";

TEST_F(ImageMapCommands, ARectangleDrawnAnyWayGivesItsCornersInOrder)
{
    // A drag either way, and two separate clicks, give the same COORDS; a
    // release within 5 pixels of its press waits for a second click.
    struct Case {
        const char* why;
        std::vector<std::pair<int, int>> presses; // each a press and release
        std::vector<std::pair<int, int>> releases;
    };
    const Case cases[] = {
        {"drag from the left top", {{10, 5}}, {{60, 30}}},
        {"drag from the right bottom", {{60, 30}}, {{10, 5}}},
        {"two clicks", {{60, 5}, {10, 30}}, {{62, 7}, {10, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OpenImage(kPicture);
        RunCommand(ID_MAP_RECTANGLE);
        EXPECT_EQ(Tracking(), ID_MAP_RECTANGLE);
        ExpectLinkDialog();
        for (size_t i = 0; i < c.presses.size(); ++i) {
            Down(At(c.presses[i].first, c.presses[i].second));
            Move(At(c.releases[i].first, c.releases[i].second));
            Up(At(c.releases[i].first, c.releases[i].second));
            if (i + 1 < c.presses.size()) {
                EXPECT_EQ(Tracking(), ID_MAP_RECTANGLE) << "a click waits for the second corner";
                EXPECT_EQ(Area(), nullptr);
            }
        }
        EXPECT_EQ(Tracking(), 0);
        EXPECT_TRUE(View().Mouse().State().m_feedback.empty()) << "the outline went with the mode";
        EXPECT_EQ(Coords(), "10,5,60,30");
        EXPECT_NE(Body().find("<map name=\"VivadovImageMap0\"><area shape=\"rect\" href=\"page2.htm\" "
                              "coords=\"10,5,60,30\"></map>"),
                  std::string::npos)
            << "the dialog linked it: " << Body();
        EXPECT_NE(Body().find("usemap=\"#VivadovImageMap0\""), std::string::npos) << Body();
        EXPECT_TRUE(s->doc->IsModified());
    }
}

TEST_F(ImageMapCommands, ARectangleShowsItsOutlineWhileDrawn)
{
    OpenImage(kPicture);
    RunCommand(ID_MAP_RECTANGLE);
    Down(At(10, 5));
    Move(At(40, 25));
    const CPoint a = At(10, 5);
    const CPoint b = At(40, 25);
    const std::vector<CPoint> outline = {a, {b.x, a.y}, b, {a.x, b.y}, a};
    ASSERT_EQ(View().Mouse().State().m_feedback.size(), 1u);
    EXPECT_EQ(View().Mouse().State().m_feedback[0], outline);
    // Esc drops the mode: nothing is made.
    ASSERT_TRUE(s->Press("Esc"));
    Up(At(40, 25));
    EXPECT_EQ(Tracking(), 0);
    EXPECT_EQ(Nth(TAG_MAP), nullptr);
    EXPECT_TRUE(View().Mouse().State().m_feedback.empty());
}

TEST_F(ImageMapCommands, TheViewComingBackToTheFocusDropsAShapeBeingDrawn)
{
    OpenImage(kPicture);
    RunCommand(ID_MAP_POLYGON);
    Click(At(5, 5));
    // Focus that stayed changes nothing.
    View().Pane().OnSetFocus();
    EXPECT_EQ(Tracking(), ID_MAP_POLYGON);
    View().Pane().OnKillFocus();
    View().Pane().OnSetFocus();
    EXPECT_EQ(Tracking(), 0);
    Click(At(40, 5));
    Click(At(20, 30));
    EXPECT_EQ(Nth(TAG_MAP), nullptr);
}

TEST_F(ImageMapCommands, ACircleTakesItsCentreAndTheRoundedRadius)
{
    struct Case {
        const char* why;
        bool clicks; // two clicks, else a drag
        std::pair<int, int> to;
        const char* coords;
    };
    const Case cases[] = {
        {"two clicks on one spot", true, {20, 20}, "20,20,0"},
        {"a drag of 6 by 8", false, {23 + 6, 24 + 8}, "23,24,10"},
        // 6 by 9 is 10.82: rounded, not truncated.
        {"rounded by adding one half", false, {23 + 6, 24 + 9}, "23,24,11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OpenImage(kPicture);
        RunCommand(ID_MAP_CIRCLE);
        ExpectLinkDialog();
        if (c.clicks) {
            Click(At(20, 20));
            EXPECT_EQ(Tracking(), ID_MAP_CIRCLE);
            Click(At(20, 20));
        } else {
            Drag(At(23, 24), At(c.to.first, c.to.second));
        }
        EXPECT_EQ(Tracking(), 0);
        EXPECT_EQ(Coords(), c.coords);
        EXPECT_NE(Body().find("shape=\"circle\""), std::string::npos) << Body();
    }
}

TEST_F(ImageMapCommands, APolygonEndsOnEnterADoubleClickOrItsTwoHundredthCorner)
{
    // Enter after a last click on the first corner: that corner once, and
    // no paragraph break.
    OpenImage(kPicture);
    RunCommand(ID_MAP_POLYGON);
    ExpectLinkDialog();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{5, 5}, {40, 5}, {20, 30}, {5, 5}})
        Click(At(x, y));
    EXPECT_EQ(Tracking(), ID_MAP_POLYGON) << "presses only add corners";
    ASSERT_EQ(View().Mouse().State().m_trackPoints.size(), 4u);
    ASSERT_TRUE(s->Press("Enter"));
    EXPECT_EQ(Tracking(), 0);
    EXPECT_EQ(Coords(), "5,5,40,5,20,30");
    EXPECT_NE(Body().find("shape=\"poly\""), std::string::npos) << Body();
    EXPECT_EQ(Nth(TAG_P, 1), nullptr) << "Enter broke no paragraph";

    // A double click after three corners.
    OpenImage(kPicture);
    RunCommand(ID_MAP_POLYGON);
    ExpectLinkDialog();
    Click(At(1, 1));
    Click(At(9, 1));
    Down(At(9, 9));
    Up(At(9, 9));
    View().Mouse().OnLButtonDblClk(kLeft, At(9, 9));
    s->Settle();
    EXPECT_EQ(Tracking(), 0);
    EXPECT_EQ(Coords(), "1,1,9,1,9,9");

    // The 200th press commits at once.
    OpenImage(kPicture);
    RunCommand(ID_MAP_POLYGON);
    for (int i = 0; i < 199; ++i)
        Click(At(i % 100, i / 100));
    EXPECT_EQ(Tracking(), ID_MAP_POLYGON);
    EXPECT_EQ(Area(), nullptr);
    ExpectLinkDialog();
    Down(At(99, 49));
    EXPECT_EQ(Tracking(), 0);
    const std::string coords = Coords();
    EXPECT_EQ(std::count(coords.begin(), coords.end(), ','), 2 * 200 - 1) << coords;
    EXPECT_EQ(coords.substr(coords.size() - 6), ",99,49");
    Up(At(99, 49));
}

TEST_F(ImageMapCommands, TheAreaJoinsTheMapItsPictureUsesOrANewOne)
{
    struct Case {
        const char* why;
        const char* body;
        const char* written; // expected in the BODY as written
    };
    const Case cases[] = {
        {"a USEMAP naming no map gets a new map and names it",
         "<p><img src=a.gif width=100 height=50 usemap=\"#gone\"></p>",
         "<p><map name=\"VivadovImageMap0\"><area shape=\"rect\" href=\"page2.htm\" "
         "coords=\"10,5,60,30\"></map>"
         "<img src=\"a.gif\" width=\"100\" height=\"50\" usemap=\"#VivadovImageMap0\"></p>"},
        {"several leading # still find the map",
         "<p><img src=a.gif width=100 height=50 usemap=\"##spots\"></p>"
         "<map name=spots><area shape=rect coords=\"1,1,2,2\"></map>",
         "<p><img src=\"a.gif\" width=\"100\" height=\"50\" usemap=\"##spots\"></p><map name=\"spots\">"
         "<area shape=\"rect\" coords=\"1,1,2,2\"><area shape=\"rect\" href=\"page2.htm\" "
         "coords=\"10,5,60,30\"></map>"},
        {"a new map's name skips the names the page has",
         "<p><img src=a.gif width=100 height=50>"
         "<img src=a.gif width=10 height=10 usemap=\"#VivadovImageMap1\"></p>"
         "<map name=VivadovImageMap0></map>",
         "<p><map name=\"VivadovImageMap2\"><area shape=\"rect\" href=\"page2.htm\" "
         "coords=\"10,5,60,30\"></map>"
         "<img src=\"a.gif\" width=\"100\" height=\"50\" usemap=\"#VivadovImageMap2\">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OpenImage(c.body);
        RunCommand(ID_MAP_RECTANGLE);
        ExpectLinkDialog();
        Drag(At(10, 5), At(60, 30));
        EXPECT_NE(Body().find(c.written), std::string::npos) << Body();
    }
}

TEST_F(ImageMapCommands, UndoTakesTheNewAreaAwayInOneStep)
{
    // The map stands far from the picture: the step covers both.
    for (const char* body : {kPicture, "<p>x<img src=a.gif width=100 height=50 usemap=\"#far\"></p>"
                                       "<table><tr><td><map name=far></map></td></tr></table>"}) {
        SCOPED_TRACE(body);
        OpenImage(body);
        const std::string before = Body();
        const size_t steps = UndoSteps();
        RunCommand(ID_MAP_RECTANGLE);
        ExpectLinkDialog();
        Drag(At(10, 5), At(60, 30));
        ASSERT_NE(Area(), nullptr);
        EXPECT_EQ(UndoSteps(), steps + 1);
        Undo();
        EXPECT_EQ(Body(), before);
    }
}

TEST_F(ImageMapCommands, ACancelledLinkTakesTheNewAreaAndAMapMadeForItAway)
{
    // Directly: the page, its undo list and its modified flag are as they
    // were, a USEMAP that named no map too.
    for (const char* body : {kPicture, "<p>x<img src=a.gif width=100 height=50 usemap=\"#gone\"></p>",
                             "<p>x<img src=a.gif width=100 height=50 usemap=\"#m\"></p><map name=m><area "
                             "shape=rect coords=\"1,1,2,2\"></map>"}) {
        SCOPED_TRACE(body);
        OpenImage(body);
        const std::string before = Body();
        s->doc->SetModified(false);
        const size_t steps = UndoSteps();
        RunCommand(ID_MAP_RECTANGLE);
        dialogs.Expect(CHyperlinkDlg::IDD, {CScriptedDialogs::Step({{IDC_HL_URL, "page2.htm"}}, IDCANCEL)});
        Drag(At(10, 5), At(60, 30));
        EXPECT_EQ(Body(), before);
        EXPECT_EQ(UndoSteps(), steps);
        EXPECT_FALSE(s->doc->IsModified());
    }
}

TEST_F(ImageMapCommands, TheMapCommandsNeedAPicture)
{
    Open("<p>te\xE2\x80\xB8xt<img src=a.gif width=100 height=50></p><table><tr><td>c</td></tr></table>");
    CCommandTarget& target = View().CommandTarget();
    // Greyed in the text; run all the same (as by a button), the command
    // says why and starts nothing.
    EXPECT_EQ(OnUpdateImageCommands(target).state, CommandState::Disable);
    {
        CPromptScript prompts;
        prompts.Expect("An image should be selected first!", IDOK);
        OnCircleMap(target);
    }
    EXPECT_EQ(Tracking(), 0);

    SelectImage();
    EXPECT_EQ(OnUpdateImageCommands(target).state, CommandState::Enable);
    // With the table selected too: greyed.
    Nth(TAG_TABLE)->SelectWhole(1);
    s->doc->GetPageTree()->InvalidateSelectionCache(&View());
    EXPECT_EQ(OnUpdateImageCommands(target).state, CommandState::Disable);
}

// --- The area tools -------------------------------------------------------------

const char* const kPolygonPage =
    "<p>x<img src=a.gif width=100 height=50 usemap=\"#m\"></p>"
    "<map name=m><area shape=poly coords=\"10,10,50,10,50,40,10,40\" href=a.htm></map>";

TEST_F(ImageMapCommands, DraggingAPolygonCornerWritesItRelativeToThePicture)
{
    struct Case {
        const char* why;
        CPoint press;
        CPoint release;
        const char* coords;
        size_t newSteps;
    };
    const Case cases[] = {
        {"a move of 1 pixel is a click", {50, 10}, {51, 11}, "10,10,50,10,50,40,10,40", 0},
        {"2 pixels rewrite COORDS", {50, 10}, {52, 10}, "10,10,52,10,50,40,10,40", 1},
        {"to (30,20) beside the picture's left top", {50, 10}, {30, 20}, "10,10,30,20,50,40,10,40", 1},
        {"the first corner", {10, 10}, {5, 8}, "5,8,50,10,50,40,10,40", 1},
        {"the centre mark moves every corner", {30, 25}, {35, 27}, "15,12,55,12,55,42,15,42", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OpenImage(kPolygonPage);
        s->doc->SetModified(false);
        const size_t steps = UndoSteps();
        Down(At(c.press.x, c.press.y));
        ASSERT_NE(View().Mouse().ActiveTool(), nullptr) << "a press on a corner starts the polygon tool";
        Move(At(c.release.x, c.release.y));
        Up(At(c.release.x, c.release.y));
        EXPECT_EQ(View().Mouse().ActiveTool(), nullptr);
        EXPECT_EQ(Coords(), c.coords);
        EXPECT_EQ(UndoSteps(), steps + c.newSteps);
        EXPECT_EQ(s->doc->IsModified(), c.newSteps > 0) << "an edit marks the page modified";
        if (c.newSteps) {
            Undo();
            EXPECT_EQ(Coords(), "10,10,50,10,50,40,10,40");
        }
    }
}

TEST_F(ImageMapCommands, RectangleAndCircleToolsMoveACornerOrTheRim)
{
    // A rectangle's corner dragged past its opposite stays past it; a
    // circle's radius is the distance truncated.
    OpenImage(
        "<p>x<img src=a.gif width=100 height=50 usemap=\"#m\"></p>"
        "<map name=m><area shape=rect coords=\"10,10,30,20\"><area shape=circle coords=\"70,25,10\"></map>");
    Drag(At(10, 10), At(40, 30));
    EXPECT_EQ(Coords(0), "40,30,30,20");
    SelectImage();
    // The rim at the right; 6 by 7 from the centre is 9.2.
    Drag(At(80, 25), At(76, 32));
    EXPECT_EQ(Coords(1), "70,25,9");
    SelectImage();
    // The centre moves the whole circle.
    Drag(At(70, 25), At(60, 20));
    EXPECT_EQ(Coords(1), "60,20,9");
}

TEST_F(ImageMapCommands, APolygonCornersMenuAddsAndDeletesCorners)
{
    RecordingMenuHost host;
    OpenImage(kPolygonPage);
    RightPress(At(50, 10));
    ASSERT_EQ(host.menus.size(), 1u);
    std::vector<int> commands;
    for (const ContextMenuItem& item : host.menus[0])
        commands.push_back(item.command);
    EXPECT_EQ(commands,
              (std::vector<int>{ID_HYPERLINK, 0, ID_ADD_AREA_POINT, ID_DELETE_AREA_POINT, ID_DELETE_AREA}));

    // Add Point: the copy of the corner follows the pointer without a
    // button; the next click commits it.
    RunCommand(ID_ADD_AREA_POINT);
    ASSERT_NE(View().Mouse().ActiveTool(), nullptr);
    Move(At(60, 25), 0);
    Down(At(60, 25));
    Up(At(60, 25));
    EXPECT_EQ(Coords(), "10,10,50,10,60,25,50,40,10,40");
    EXPECT_EQ(View().Mouse().ActiveTool(), nullptr);

    // Delete Point removes the corner under the right press at once.
    SelectImage();
    RightPress(At(60, 25));
    RunCommand(ID_DELETE_AREA_POINT);
    EXPECT_EQ(Coords(), "10,10,50,10,50,40,10,40");
    EXPECT_EQ(View().Mouse().ActiveTool(), nullptr);

    // A right press on the outline away from the corners starts no tool:
    // the page's own menu shows.
    SelectImage();
    RightPress(At(30, 10));
    EXPECT_EQ(View().Mouse().ActiveTool(), nullptr);
    ASSERT_EQ(host.menus.size(), 3u);
    for (const ContextMenuItem& item : host.menus[2])
        EXPECT_NE(item.command, ID_ADD_AREA_POINT);
}

TEST_F(ImageMapCommands, TheMenusCommandsActOnTheToolWhileTheMenuShows)
{
    // As the window runs a chosen item before the menu returns: the tool
    // a right press made already runs, its items are enabled, and Delete
    // ends it. Without a tool the items are greyed.
    RecordingMenuHost host;
    OpenImage(
        "<p>x<img src=a.gif width=100 height=50 usemap=\"#m\"></p>"
        "<map name=m><area shape=rect coords=\"10,10,30,20\"><area shape=rect coords=\"50,10,70,20\"></map>");
    CCommandTarget& target = View().CommandTarget();
    for (const int id : {ID_ADD_AREA_POINT, ID_DELETE_AREA_POINT, ID_DELETE_AREA})
        EXPECT_EQ(PageCommandState(target, *FindPageCommand(id)).state, CommandState::Disable) << id;
    std::vector<CommandState> states;
    host.onShow = [&] {
        for (const int id : {ID_ADD_AREA_POINT, ID_DELETE_AREA})
            states.push_back(PageCommandState(target, *FindPageCommand(id)).state);
        RunPageCommand(target, *FindPageCommand(ID_DELETE_AREA));
    };
    RightPress(At(70, 20));
    EXPECT_EQ(states, (std::vector<CommandState>{CommandState::Disable, CommandState::Enable}))
        << "a rectangle has no corner commands";
    EXPECT_EQ(View().Mouse().ActiveTool(), nullptr);
    EXPECT_EQ(Coords(0), "10,10,30,20");
    EXPECT_EQ(Area(1), nullptr);
}

TEST_F(ImageMapCommands, AHotSpotsLinkIsShownAndChangedFromADoubleClickOrItsMenus)
{
    // Each way in opens the Hyperlink dialog on the hot spot under the
    // pointer, showing its link; OK changes that one AREA in one undo
    // step, and the picture gets no link of its own.
    const char* const page = "<p>x<img src=a.gif width=100 height=50 usemap=\"#m\"></p>"
                             "<map name=m><area shape=rect coords=\"10,10,30,20\" href=\"one.htm\">"
                             "<area shape=circle coords=\"70,25,10\" href=\"two.htm\"></map>";
    const struct {
        std::function<void(CPoint)> open; // the user's way in
        CPoint at;                        // from the picture's left top
        int area;                         // the AREA edited
        const char* shown;
        const char* why;
    } rows[] = {
        {[this](CPoint p) {
             Down(p);
             Up(p);
             s->window.commands.clear();
             View().Mouse().OnLButtonDblClk(kLeft, p);
             Up(p);
             ASSERT_EQ(s->window.commands, std::vector<int>{ID_HYPERLINK});
             RunCommand(ID_HYPERLINK);
         },
         CPoint(64, 28), 1, "two.htm", "a double click inside the circle, away from its rim and centre"},
        {[this](CPoint p) {
             Down(p);
             Up(p);
             View().Mouse().OnLButtonDblClk(kLeft, p);
             Up(p);
             RunCommand(ID_HYPERLINK);
         },
         CPoint(20, 15), 0, "one.htm", "a double click on the rectangle, which a press may move"},
        {[this](CPoint p) {
             // The picture is not selected: the page's menu for it.
             s->doc->GetPageTree()->ClearSelectionFlags(s->Root(), false);
             RightPress(p);
             RunCommand(ID_HYPERLINK);
         },
         CPoint(64, 28), 1, "two.htm", "the picture's menu's Hyperlink over the hot spot"},
        {[this](CPoint p) {
             // The selected picture's hot spot: the area tool's own menu.
             RightPress(p);
             RunCommand(ID_HYPERLINK);
         },
         CPoint(10, 10), 0, "one.htm", "the hot spot's menu at its corner"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        RecordingMenuHost host;
        OpenImage(page);
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        dialogs.Expect(CHyperlinkDlg::IDD, {CScriptedDialogs::Step({{IDC_HL_URL, "three.htm"}}, IDOK)});
        row.open(At(row.at.x, row.at.y));
        ASSERT_FALSE(dialogs.ShownDialogs().empty());
        EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(IDC_HL_URL), row.shown);
        EXPECT_EQ(StripQuotes(Area(row.area)->GetHref()), "three.htm");
        EXPECT_EQ(StripQuotes(Area(1 - row.area)->GetHref()), row.area ? "one.htm" : "two.htm");
        EXPECT_EQ(Body().find("<a "), std::string::npos) << Body();
        EXPECT_EQ(UndoSteps(), steps + 1);
        Undo();
        EXPECT_EQ(s->Written(), before);
    }
    // A plain click afterwards: Hyperlink links the picture again.
    OpenImage(page);
    RightPress(At(64, 28));
    Click(At(95, 45));
    SelectImage();
    dialogs.Expect(CHyperlinkDlg::IDD, {CScriptedDialogs::Step({{IDC_HL_URL, "pic.htm"}}, IDOK)});
    RunCommand(ID_HYPERLINK);
    EXPECT_NE(Body().find("<a href=\"pic.htm\"><img"), std::string::npos) << Body();
    EXPECT_EQ(StripQuotes(Area(1)->GetHref()), "two.htm");
}

TEST_F(ImageMapCommands, DeletePointOnATriangleEndsTheToolAndChangesNothing)
{
    RecordingMenuHost host;
    OpenImage("<p>x<img src=a.gif width=100 height=50 usemap=\"#m\"></p>"
              "<map name=m><area shape=poly coords=\"10,10,50,10,30,40\"></map>");
    const size_t steps = UndoSteps();
    RightPress(At(30, 40));
    ASSERT_EQ(host.menus.size(), 1u);
    RunCommand(ID_DELETE_AREA_POINT);
    EXPECT_EQ(View().Mouse().ActiveTool(), nullptr);
    EXPECT_EQ(Coords(), "10,10,50,10,30,40");
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(ImageMapCommands, DeleteRemovesTheHotSpotAndTheLastOneItsMap)
{
    RecordingMenuHost host;
    // One of two: the map stays.
    OpenImage(
        "<p>x<img src=a.gif width=100 height=50 usemap=\"#m\"></p>"
        "<map name=m><area shape=rect coords=\"10,10,30,20\"><area shape=rect coords=\"50,10,70,20\"></map>");
    RightPress(At(50, 10));
    RunCommand(ID_DELETE_AREA);
    EXPECT_EQ(Coords(), "10,10,30,20");
    EXPECT_EQ(Area(1), nullptr);
    // The last one: the map goes and the picture uses none; one undo step
    // gives both back.
    const std::string before = Body();
    SelectImage();
    RightPress(At(10, 10));
    RunCommand(ID_DELETE_AREA);
    EXPECT_EQ(Nth(TAG_MAP), nullptr);
    EXPECT_EQ(Body(), "<p>x<img src=\"a.gif\" width=\"100\" height=\"50\"></p>");
    Undo();
    EXPECT_EQ(Body(), before);
}

TEST_F(ImageMapCommands, DeletingAHotSpotOfASharedMapAsksFirst)
{
    RecordingMenuHost host;
    const std::string page = "<p>x<img src=a.gif width=100 height=50 usemap=\"#m\">"
                             "<img src=a.gif width=20 height=20 usemap=\"#m\"></p>"
                             "<map name=m><area shape=rect coords=\"10,10,30,20\"></map>";
    OpenImage(page);
    const std::string before = Body();
    {
        CPromptScript prompts;
        prompts.Expect("This operation will affect 2 images. Do you want to continue?", IDNO);
        RightPress(At(10, 10));
        RunCommand(ID_DELETE_AREA);
        ASSERT_EQ(prompts.Shown().size(), 1u);
        EXPECT_EQ(prompts.Shown()[0].defaultAnswer, IDNO) << "Enter keeps the hot spot";
    }
    EXPECT_EQ(Body(), before);
    {
        CPromptScript prompts;
        prompts.Expect("This operation will affect 2 images.", IDYES);
        SelectImage();
        RightPress(At(10, 10));
        RunCommand(ID_DELETE_AREA);
    }
    EXPECT_EQ(Nth(TAG_MAP), nullptr);
}

} // namespace
