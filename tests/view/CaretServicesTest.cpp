// The editing view's current element and caret services on pages laid out
// with the fixed-metrics context. The caret host records what the view asks
// of the platform caret; the window keeps a scroll position. The page,
// 130 wide:
//   line 0  (10, 10, 82, 28)   "the quick"      first run, line 0
//   line 1  (10, 30, 82, 48)   "brown fox"      first run, line 1
//   line 2  (10, 65, 50, 83)   "short"          second run
#include <string>
#include <vector>

#include "PageFixture.h"
#include "model/ElementFactory.h"
#include "model/TreeNode.h"

namespace {

// Keeps one text entry per request, in call order, so a test can compare the whole exchange with
// the view and not just its final state. GetCaretPos leaves no entry, so a query by the view
// cannot upset an expected list.
class RecordingCaretHost : public ICaretHost {
public:
    void CreateSolidCaret(int width, int height) override
    {
        calls.push_back("create " + std::to_string(width) + "x" + std::to_string(height));
    }
    void DestroyCaret() override { calls.push_back("destroy"); }
    // The point is both logged and kept: the log shows the order of calls, while position lets a
    // test check where the caret ended without caring how many moves led there.
    void SetCaretPos(CPoint point) override
    {
        position = point;
        calls.push_back("move " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    CPoint GetCaretPos() const override { return position; }
    void ShowCaret() override { calls.push_back("show"); }
    void HideCaret() override { calls.push_back("hide"); }

    std::vector<std::string> calls;
    // Starts outside the client area, so a test that expects a real position fails if SetCaretPos
    // was not called.
    CPoint position{-1, -1};
};

// A window as far as the view sees it: a client size and a scroll position.
class ScrolledWindow : public CInputView::CViewWindowLink {
public:
    void RequestRepaint(const CRect&) override {}
    ScrollState GetScrollState() const override { return state; }
    // Takes the position as given and does not clamp it to state.limit, so staying within the
    // limit is up to the caller.
    void ScrollToPosition(CPoint position) override { state.position = position; }
    ScrollState state;
};

// Connects the inherited view to the recording host and the scrolled window. Tests write the
// view's caret and screen fields directly to reach a state, make a call, then compare the host's
// log, the scroll position or the caret fields.
class CaretServicesTest : public PageTest {
protected:
    // Builds and lays out a page, so line boxes exist when it returns. The host and window are
    // attached after the layout. A second call in the same test replaces the page, and element
    // pointers taken before it must be fetched again.
    void Show(const std::string& description, int width = 130)
    {
        Build(description);
        view.SetDisplayedRoot(doc->GetHtmlNode());
        view.SetMeasuringDC(&dc);
        LayOut(width);
        view.m_caret.m_pCaretHost = &host;
        view.m_screen.m_pWindowLink = &window;
        // The two-paragraph page ends at y 83, so it fits in a client height of 200 and needs no
        // scrolling until a test moves the caret or the scroll position.
        window.state.client = CSize(300, 200);
        window.state.limit = CPoint(0, 1000);
        window.state.verticalBar = true;
        // The flag is set directly because OnSetFocus can create and show a caret, which would
        // leave entries in the log before the test starts.
        view.m_caret.m_hasFocus = true;
    }
    void ShowTwoParagraphs()
    {
        Show("HTML\n  BODY\n    P\n      \"the quick brown fox\"\n    P\n      \"short\"\n");
        // Elements lists the descendants of BODY in document order without BODY itself: 0 and 2
        // are the paragraphs, 1 and 3 their text runs.
        const std::vector<CElement*> e = Elements(Body());
        first = e[1];
        second = e[3];
    }
    void TearDown() override
    {
        // The host and window are members of this class and are destroyed before the view, which
        // belongs to the base class. Detaching them here keeps the view from holding pointers to
        // dead objects.
        view.m_caret.m_pCaretHost = nullptr;
        view.m_screen.m_pWindowLink = nullptr;
    }
    // Sets the logical caret without telling the host. The offset and the point are independent
    // here, so a test may pair an offset with a point that does not match it, as the clamping
    // cases do.
    void CaretAt(CElement* element, int offset, CPoint point)
    {
        // With false only the current element pointer moves; the view's character format stays as
        // it was.
        view.SetCurrentElement(element, false);
        element->SetCaret(offset, offset, 0);
        view.m_caret.m_caretX = point.x;
        view.m_caret.m_caretY = point.y;
    }
    // The caret's top on the screen.
    int ScreenCaretY() const { return view.m_caret.m_caretY - view.GetPageOrigin().y; }

    RecordingCaretHost host;
    ScrolledWindow window;
    CElement* first = nullptr;
    CElement* second = nullptr;
};

// The piece bounds the caret on each side. With height 0 the view derives the height from the
// piece: 18 pixels give 16, while 3 pixels give the minimum of 5. A given height is used as it
// stands: 10 at y 80 would end at 90, past the bottom 83, so the caret is raised to 83 - 10 = 73.
TEST_F(CaretServicesTest, CaretIsCreatedSizedAndPlacedInItsLinePiece)
{
    ShowTwoParagraphs();
    struct Case {
        const char* why;
        CRect piece; // the caret line piece of the second run
        CPoint caret;
        int height;
        std::vector<std::string> calls;
    } cases[] = {
        {"a piece 3 pixels high gives a caret 5 pixels high",
         {10, 65, 50, 68},
         {20, 65},
         0,
         {"create 2x5", "move 20,65", "show"}},
        {"a point left of the margin shows at the margin",
         {2, 65, 50, 83},
         {2, 65},
         0,
         {"create 2x16", "move 10,65", "show"}},
        {"a point right of the piece goes to its right end",
         {10, 65, 50, 83},
         {70, 65},
         0,
         {"create 2x16", "move 50,65", "show"}},
        {"a caret that would pass the bottom is raised",
         {10, 65, 50, 83},
         {20, 80},
         10,
         {"create 2x10", "move 20,73", "show"}},
    };
    for (const Case& c : cases) {
        // Each case starts without a caret.
        view.Pane().OnKillFocus();
        // OnKillFocus has cleared the focus and destroyed any caret of the previous case. Setting
        // the flag by hand restores the focus without the recreation that OnSetFocus would do.
        view.m_caret.m_hasFocus = true;
        // Drops the entries made by losing the focus, so the list holds just what UpdateCaret asks
        // for.
        host.calls.clear();
        // Replaces the caret line piece that the layout stored, which lets a case use a size or
        // left edge that the page itself would not produce.
        second->SetLineRect(&view, 0, c.piece, true);
        CaretAt(second, 1, c.caret);
        view.UpdateCaret(CInputView::CARET_RECREATE, c.height);
        EXPECT_EQ(host.calls, c.calls) << c.why;
    }
}

// The view compares the wanted caret with the one it last showed. Even CARET_RECREATE does nothing
// when point and height are unchanged, and a new x alone yields one move, without hiding or
// creating again.
TEST_F(CaretServicesTest, RepeatedUpdateMakesNoHostCall)
{
    ShowTwoParagraphs();
    CaretAt(second, 1, CPoint(18, 65));
    // A height of 18 fits the piece exactly, 65 + 18 = 83, so the y is not raised.
    view.UpdateCaret(CInputView::CARET_RECREATE, 18);
    ASSERT_EQ(host.calls, (std::vector<std::string>{"create 2x18", "move 18,65", "show"}));
    host.calls.clear();
    view.UpdateCaret(CInputView::CARET_UPDATE, 18);
    view.UpdateCaret(CInputView::CARET_RECREATE, 18);
    EXPECT_TRUE(host.calls.empty()) << "same point and height: the host is left alone";

    // Two characters of 8 pixels from the left edge: 10 + 2 * 8 = 26.
    view.m_caret.m_caretX = 26;
    view.UpdateCaret(CInputView::CARET_UPDATE, 18);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"move 26,65"})) << "a move only moves";
}

// The caret fields hold page coordinates while the host gets client coordinates. With the window
// scrolled down by 40, page y 65 becomes 65 - 40 = 25, and x is unchanged.
TEST_F(CaretServicesTest, CaretPointIsShownWhereTheWindowIsScrolled)
{
    ShowTwoParagraphs();
    window.state.position = CPoint(0, 40);
    CaretAt(second, 1, CPoint(18, 65));
    view.UpdateCaret(CInputView::CARET_RECREATE, 18);
    EXPECT_EQ(host.position, CPoint(18, 25));
}

// Goes through the states that keep a caret off the screen: a selected element, another active
// view and a lost focus. The steps build on each other, so their order matters, and the log is
// cleared before a step whose full list is compared.
TEST_F(CaretServicesTest, CaretHidesOrStaysAway)
{
    ShowTwoParagraphs();
    CaretAt(second, 1, CPoint(18, 65));
    view.UpdateCaret(CInputView::CARET_RECREATE, 18);
    host.calls.clear();

    // Hiding is enough here: the host's caret is not destroyed, so clearing the selection can show
    // it again.
    second->SetSelected(true);
    view.UpdateCaret(CInputView::CARET_RECREATE, 18);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hide"})) << "a wholly selected element hides the caret";
    second->SetSelected(false);
    view.UpdateCaret(CInputView::CARET_RECREATE, 18);
    EXPECT_EQ(host.calls.back(), "show");

    // Another view of the document is the active one: this view's caret
    // is never created or shown.
    CInputView other;
    doc->AttachView(&other);
    view.SetDocument(doc.get());
    host.calls.clear();
    // Requests a recreation and then tries both modes, so the empty log cannot be put down to a
    // caret that simply had not changed.
    view.m_caret.m_caretRecreate = true;
    for (int mode : {CInputView::CARET_UPDATE, CInputView::CARET_RECREATE})
        view.UpdateCaret(mode, 18);
    EXPECT_TRUE(host.calls.empty());
    // Makes this view the active one again before the local view goes out of scope. The focus
    // steps below need it, since an inactive view shows no caret.
    doc->AttachView(&view);

    // Without the focus nothing shows either; losing it destroys the caret.
    view.UpdateCaret(CInputView::CARET_RECREATE, 18);
    host.calls.clear();
    // The order counts: the caret is hidden first and then destroyed.
    view.Pane().OnKillFocus();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hide", "destroy"}));
    host.calls.clear();
    view.UpdateCaret(CInputView::CARET_RECREATE, 18);
    EXPECT_TRUE(host.calls.empty());
    // Gaining the focus needs no UpdateCaret call from the test: the view uses the point and the
    // height of 18 it already has.
    view.Pane().OnSetFocus();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"create 2x18", "move 18,65", "show"}))
        << "the focus back recreates it";
}

// The caret stands in the first run and the selection lies in the second, so what hides the caret
// is a selection on the painted page, not the state of the current element itself.
TEST_F(CaretServicesTest, PaintingASelectionHidesTheCaret)
{
    ShowTwoParagraphs();
    CaretAt(first, 1, CPoint(18, 10));
    view.UpdateCaret(CInputView::CARET_RECREATE, 18);
    host.calls.clear();
    view.PaintPage(dc, CRect(0, 0, 300, 200));
    EXPECT_TRUE(host.calls.empty()) << "no selection: the caret stays";
    second->SetSelected(true);
    // Offsets 1 to 4 cover "hor" of "short", a selection of part of the run.
    second->Selection().startOffset = 1;
    second->Selection().endOffset = 4;
    view.PaintPage(dc, CRect(0, 0, 300, 200));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hide"}));
}

// The calls share state, and each expected size depends on the ones before. Sizes 5 and 2 tell the
// run's format from the image's, so the size in CharFormat shows which element was last taken
// over.
TEST_F(CaretServicesTest, CurrentFormatFollowsTheCurrentElement)
{
    Show("HTML\n  BODY\n    P\n      \"plain\"\n      IMG src=missing.png\n");
    const std::vector<CElement*> e = Elements(Body());
    CElement* run = e[1];
    CElement* image = e[2];
    ASSERT_EQ(image->GetTagCode(), TAG_IMG);
    // The image has to be laid out for the cases below to mean anything, because they are about
    // laid-out objects.
    ASSERT_NE(image->GetLayoutFlags() & LAYOUT_LAID_OUT, 0) << "laid out on its line";
    run->Format().size = 5;
    image->Format().size = 2;

    // A false flag stands for the state after typing, a true one for the state after a caret key.
    view.m_caret.m_caretMoved = false;
    view.SetCurrentElement(run, true);
    EXPECT_EQ(view.CharFormat().size, 5) << "a run lends its format even after typing";
    view.SetCurrentElement(image, true);
    EXPECT_EQ(view.CharFormat().size, 5) << "after typing a laid-out object does not";
    view.m_caret.m_caretMoved = true;
    view.SetCurrentElement(image, true);
    EXPECT_EQ(view.CharFormat().size, 2) << "after a key it does";
    // The character format keeps the image's size 2 although the run, whose size is 5, becomes the
    // current element.
    view.SetCurrentElement(run, false);
    EXPECT_EQ(view.CharFormat().size, 2) << "without the update flag only the pointer moves";
    EXPECT_EQ(view.GetCurrentElement(), run);
}

// With no element given, the current element and the caret's x decide the place. The new node goes
// after the image when x is at or past the middle of its box, otherwise before it. For a box from
// 26 to 50 the middle would be 38: x 38 inserts after, x 37 before.
TEST_F(CaretServicesTest, InsertingByTheCaretChoosesTheSide)
{
    Show("HTML\n  BODY\n    P\n      \"ab\"\n      IMG src=missing.png\n      \"cd\"\n");
    CElement* image = Elements(Body())[2];
    ASSERT_EQ(image->GetTagCode(), TAG_IMG);
    const CRect box = image->GetLineRect(&view, 0, false);
    const int middle = (box.left + box.right) / 2;
    struct Case {
        int x;
        bool after;
        const char* why;
    } cases[] = {
        {middle, true, "exactly on the middle inserts after"},
        {middle - 1, false, "left of the middle inserts before"},
        {box.right, true, "at the right edge inserts after"},
    };
    for (const Case& c : cases) {
        // The offset is 0 in each case, so the differing results come from the x alone.
        CaretAt(image, 0, CPoint(c.x, box.top));
        CElement* made = view.InsertNewElement(nullptr, TAG_BR, 0, false);
        ASSERT_NE(made, nullptr);
        CTreeNode* beside =
            c.after ? image->GetTreeNode()->GetNextSibling() : image->GetTreeNode()->GetPrevSibling();
        EXPECT_EQ(beside, made->GetTreeNode()) << c.why;
        EXPECT_EQ(view.GetCurrentElement(), image) << "the current element stays";
        // Removes the new node, so the next case starts with the same neighbours and does not find
        // a BR left by this one.
        doc->GetPageTree()->DeleteNode(made->GetTreeNode(), nullptr);
    }
}

// In a text run the caret offset decides the place, not its x, which is 10 in each case. The
// paragraph's children are listed afterwards, so a lost piece of text or a stray empty run would
// show too.
TEST_F(CaretServicesTest, InsertingIntoTextRunsAndParagraphs)
{
    struct Case {
        int offset;                     // the caret offset in "short"
        std::vector<std::string> after; // the paragraph's children: text, or the tag of the new one
        const char* why;
    } cases[] = {
        {0, {"BR", "short"}, "at the run's start: before it"},
        {5, {"short", "BR"}, "at its end: after it"},
        {2, {"sh", "BR", "ort"}, "inside: the run is split and the new element goes between"},
    };
    for (const Case& c : cases) {
        // Rebuilds the page for each case, because an insertion inside the run splits it and
        // changes its text. This also renews the pointer in second.
        ShowTwoParagraphs();
        CaretAt(second, c.offset, CPoint(10, 65));
        CElement* made = view.InsertNewElement(nullptr, TAG_BR, 0, false);
        ASSERT_NE(made, nullptr) << c.why;
        std::vector<std::string> children;
        // The original run stays in its paragraph after a split, so its parent still leads to the
        // pieces and the new element.
        for (CTreeNode* n = second->GetTreeNode()->GetParent()->GetFirstChild(); n; n = n->GetNextSibling())
            children.push_back(n->GetTagCode() == TAG_TEXT ? n->GetElement()->GetText()
                                                           : n->GetElement()->GetTagName());
        EXPECT_EQ(children, c.after) << c.why;
    }
    // Inside text of several-byte characters: split on the character boundary.
    Show("HTML\n  BODY\n    P\n      \"日本語\"\n");
    CElement* run = Elements(Body())[1];
    // Offsets count bytes. Each of these characters takes three bytes in UTF-8, so offset 3 is the
    // boundary after the first one.
    CaretAt(run, 3, CPoint(18, 10));
    ASSERT_NE(view.InsertNewElement(nullptr, TAG_BR, 0, false), nullptr);
    // The original run keeps the text before the caret. The BR follows it, and a new run after
    // that holds the rest.
    EXPECT_EQ(run->GetText(), "日");
    EXPECT_EQ(run->GetTreeNode()->GetNextSibling()->GetNextSibling()->GetElement()->GetText(), "本語");

    // A paragraph takes the new element as its last child.
    ShowTwoParagraphs();
    CElement* paragraph = second->GetTreeNode()->GetParent()->GetElement();
    // Naming an element takes the place of the caret lookup: no caret was set on this rebuilt
    // page.
    CElement* made = view.InsertNewElement(paragraph, TAG_IMG, 3, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(paragraph->GetTreeNode()->GetLastChild(), made->GetTreeNode());
}

// A fresh document has no BODY to insert into. The insertion has to create HTML with HEAD as its
// first child and a BODY, put the HR in the BODY, and switch the view from its former root to the
// new HTML node.
TEST_F(CaretServicesTest, InsertingIntoAnEmptyPageBuildsItsSkeleton)
{
    // Replaces the fixture's document instead of calling Build, which would already supply a page.
    doc = std::make_unique<CRazoruDoc>();
    ASSERT_TRUE(doc->InitDocument());
    ShowPage();
    CElement* made = view.InsertNewElement(nullptr, TAG_HR, 0, false);
    ASSERT_NE(made, nullptr);
    CTreeNode* body = made->GetTreeNode()->GetParent();
    EXPECT_EQ(body->GetTagCode(), TAG_BODY);
    EXPECT_EQ(body->GetParent()->GetTagCode(), TAG_HTML);
    EXPECT_EQ(body->GetParent()->GetFirstChild()->GetTagCode(), TAG_HEAD);
    EXPECT_EQ(view.GetDisplayedRoot(), body->GetParent()) << "the view shows the new page";
}

// A point outside the line boxes moves to the nearest one: x goes to the closer edge and y to the
// top of the line. The right edge counts as outside, so x 50 snaps for a box from 10 to 50, while
// (30, 72) lies inside and keeps even its y.
TEST_F(CaretServicesTest, PointsSnapIntoTheNearestLineBox)
{
    ShowTwoParagraphs();
    struct Case {
        CPoint point;
        CPoint moved;
        CElement* current;
        const char* why;
    } cases[] = {
        {{2, 70}, {10, 65}, second, "left of a line box: its left edge and top"},
        {{120, 70}, {50, 65}, second, "right of it: its right edge"},
        {{50, 70}, {50, 65}, second, "on the right edge itself (outside the box): the edge"},
        {{30, 72}, {30, 72}, second, "inside a box: the point stays"},
        {{100, 40}, {82, 30}, first, "right of a wrapped second line"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.PlaceCaretNearPoint(c.point), c.moved) << c.why;
        EXPECT_EQ(view.GetCurrentElement(), c.current) << c.why;
    }
    // The caret goes to the text position at the moved point.
    view.PlaceCaretNearPoint(CPoint(120, 70));
    // Offset 5 is the length of "short", matching the right edge: 10 + 5 * 8 = 50.
    EXPECT_EQ(second->GetCaretOffset(), 5);
    EXPECT_EQ(CPoint(view.m_caret.m_caretX, view.m_caret.m_caretY), CPoint(50, 65));
}

// After the call the whole caret has to be visible: its top at 0 or below and its bottom, 18
// pixels further, within the client height of 200. The exact scroll position is left open, so the
// scroll step may change without breaking the test.
TEST_F(CaretServicesTest, CaretBelowTheClientAreaIsScrolledIntoView)
{
    ShowTwoParagraphs();
    struct Case {
        float scale; // the page's scroll scale (a page past the scroll limit)
        int caretY;  // page y
        int key;
        const char* why;
    } cases[] = {
        {1.0f, 500, 0, "any key: the caret comes back into the client area"},
        {1.0f, 500, CInputView::KEY_DOWN, "the down arrow"},
        {1.0f, 195, CInputView::KEY_DOWN, "the down arrow near the bottom"},
        {3.2f, 60000, 0, "a page beyond the scroll limit"},
        {3.2f, 90000, CInputView::KEY_DOWN, "its far end, with the down arrow"},
    };
    for (const Case& c : cases) {
        window.state.position = CPoint(0, 0);
        // The limit is 31800, less than the page positions 60000 and 90000, so a scale is needed.
        // At 3.2 the scroll range covers 31800 * 3.2 = 101760 page pixels, which takes in both.
        window.state.limit = CPoint(0, 32000 - 200);
        view.m_screen.m_scrollScaleY = c.scale;
        // The run lies that far down the page.
        second->SetLineRect(&view, 0, CRect(10, c.caretY, 50, c.caretY + 18), true);
        // The line piece was moved along with the caret, since a caret outside its piece would be
        // clamped back into it.
        CaretAt(second, 1, CPoint(20, c.caretY));
        // No UpdateCaret call has set a height here, so the test supplies the one that its checks
        // assume.
        view.m_caret.m_caretHeight = 18;
        view.ScrollCaretIntoView(c.key);
        EXPECT_GE(ScreenCaretY(), 0) << c.why;
        EXPECT_LE(ScreenCaretY() + 18, 200) << c.why;
    }
    // The checks below work with unscaled scroll positions.
    view.m_screen.m_scrollScaleY = 1.0f;

    // A caret well inside the client area scrolls nothing.
    window.state.position = CPoint(0, 40);
    second->SetLineRect(&view, 0, CRect(10, 120, 50, 138), true);
    CaretAt(second, 1, CPoint(20, 120));
    view.ScrollCaretIntoView(0);
    // The caret is at 120 - 40 = 80 on the screen and ends at 98, so the position must stay
    // exactly as it was.
    EXPECT_EQ(window.state.position, CPoint(0, 40));
    // Above the client area with the up arrow: the page scrolls up.
    window.state.position = CPoint(0, 300);
    second->SetLineRect(&view, 0, CRect(10, 100, 50, 118), true);
    CaretAt(second, 1, CPoint(20, 100));
    view.ScrollCaretIntoView(CInputView::KEY_UP);
    // Before the call the caret was at 100 - 300 = -200, above the client area.
    EXPECT_GE(ScreenCaretY(), 0);
}

// Mode 1 is the start and mode 2 the end. A text run counts its end in bytes, 5 for "short", while
// an object has just the offsets 0 and 1, before and after it.
TEST_F(CaretServicesTest, CaretGoesToAnElementsStartOrEnd)
{
    Show("HTML\n  BODY\n    P\n      \"short\"\n      IMG src=missing.png\n");
    CElement* run = Elements(Body())[1];
    CElement* image = Elements(Body())[2];
    const CRect runBox = run->GetLineRect(&view, 0, false);
    const CRect imageBox = image->GetLineRect(&view, 0, false);
    struct Case {
        CElement* element;
        int mode;
        CPoint caret;
        int offset;
        const char* why;
    } cases[] = {
        {run, 1, runBox.TopLeft(), 0, "a run's start"},
        {run, 2, {runBox.right, runBox.top}, 5, "a run's end, after its last character"},
        {image, 1, imageBox.TopLeft(), 0, "before an object"},
        {image, 2, {imageBox.right, imageBox.top}, 1, "after it"},
    };
    for (const Case& c : cases) {
        // Leaves an old offset of 3 behind, which matches no expected value, so a call that forgot
        // to set the offset would fail.
        c.element->SetCaret(3, 3, 0);
        view.PlaceCaretInElement(c.element, c.mode);
        EXPECT_EQ(CPoint(view.m_caret.m_caretX, view.m_caret.m_caretY), c.caret) << c.why;
        EXPECT_EQ(c.element->GetCaretOffset(), c.offset) << c.why;
    }
}

// Without a current element the view picks the page's first caret stop. With one, it computes the
// point from the caret offset: the left edge of the line plus the width of the characters before
// the caret.
TEST_F(CaretServicesTest, ResolvingTheCaretStartsAtTheFirstTextAndFollowsTheColumn)
{
    ShowTwoParagraphs();
    view.ResolveCaretElement();
    EXPECT_EQ(view.GetCurrentElement(), first) << "the first caret stop of the page";
    EXPECT_EQ(CPoint(view.m_caret.m_caretX, view.m_caret.m_caretY), CPoint(10, 10));
    // Two characters in (8 pixels each) on the second run's line.
    view.SetCurrentElement(second, false);
    second->SetCaret(2, 2, 0);
    view.ResolveCaretElement();
    EXPECT_EQ(CPoint(view.m_caret.m_caretX, view.m_caret.m_caretY), CPoint(26, 65));
    // The column counts bytes: after "café" are four characters.
    Show("HTML\n  BODY\n    P\n      \"café au lait\"\n");
    CElement* run = Elements(Body())[1];
    view.SetCurrentElement(run, false);
    // The accented letter takes two bytes, so offset 5 follows four characters, and x is 42 rather
    // than 50.
    run->SetCaret(5, 5, 0);
    view.ResolveCaretElement();
    EXPECT_EQ(CPoint(view.m_caret.m_caretX, view.m_caret.m_caretY), CPoint(10 + 4 * 8, 10));
}

// The call changes the current element and moves the host's caret by itself. An x of 27 is 17
// pixels into the line, and the nearest boundary between 8-pixel letters is at 16, so the caret
// goes to 26.
TEST_F(CaretServicesTest, ADragPointTakesTheCaret)
{
    ShowTwoParagraphs();
    view.PlaceCaretAtDropPoint(CPoint(27, 70));
    EXPECT_EQ(view.GetCurrentElement(), second);
    EXPECT_EQ(host.position, CPoint(26, 65)) << "on the text: between its second and third letter";
    view.PlaceCaretAtDropPoint(CPoint(120, 70));
    EXPECT_EQ(host.position, CPoint(50, 65)) << "beside the line: the nearest element's end";
    host.calls.clear();
    // Showing the tree's root instead of the HTML node means that no page is displayed. The same
    // point that placed the caret before must now cause no host call.
    view.SetDisplayedRoot(doc->GetPageTree()->GetRoot());
    view.PlaceCaretAtDropPoint(CPoint(27, 70));
    EXPECT_TRUE(host.calls.empty()) << "a view that shows no page";
}

// The depth of 100000 is the point of the test: a walk that called itself for each level could
// exhaust the stack.
TEST_F(CaretServicesTest, ADeepPageIsSelectedAndClearedInLoops)
{
    ShowTwoParagraphs();
    CPageTree& tree = *doc->GetPageTree();
    CTreeNode* node = Body();
    // Each new B becomes the parent of the next one, which gives a single chain and not a row of
    // siblings.
    for (int i = 0; i < 100000; ++i)
        node = tree.AppendChild(node, CreateElementOfTag(doc.get(), TAG_B));
    CElement* deepest = node->GetElement();
    for (CTreeNode* n = Body(); n; n = CPageTree::NextInOrder(n, Body()))
        n->GetElement()->SetSelected(true);
    ASSERT_EQ(tree.GetFirstSelected(&view, false), Body()->GetElement());
    view.ClearSelection();
    // Checking the deepest element as well as the tree search shows that the clearing reached the
    // end of the chain.
    EXPECT_FALSE(deepest->IsSelected());
    EXPECT_EQ(tree.GetFirstSelected(&view, false), nullptr);
}

// The steps run on one view without a reset, so each result depends on the state left by the step
// before. An auto-repeated press sets the flag, further repeats keep it, and the key-up clears it.
TEST_F(CaretServicesTest, KeyRepeatIsPendingFromARepeatedKeyDownToTheKeyUp)
{
    struct Step {
        bool keyDown;
        bool autoRepeat;
        bool pending;
    } steps[] = {
        {true, false, false},                        // a first press
        {true, true, true},                          // held down: repeats
        {true, true, true},   {false, false, false}, // released
        {true, false, false},
    };
    for (const Step& s : steps) {
        view.TrackKeyRepeat(s.keyDown, s.autoRepeat);
        EXPECT_EQ(view.IsKeyRepeatPending(), s.pending);
    }
}

// Setting the flag marks both the document and the panel. Clearing it resets just the panel, so
// changes that are still unsaved are not forgotten by the document.
TEST_F(CaretServicesTest, ClearingModifiedKeepsTheDocumentModifiedAndRefreshesThePanel)
{
    ShowTwoParagraphs();
    int rebuilds = 0;
    // Counts the rebuilds in place of the real one. Its true is the panel's answer that both
    // SetModified calls are expected to return.
    view.Pane().State().m_RebuildHtmlTreeHook = [&](CInputView&) {
        ++rebuilds;
        return true;
    };
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(view.SetModified(true));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(view.SetModified(false)) << "the answer is the panel's";
    EXPECT_TRUE(doc->IsModified()) << "the document stays modified";
    EXPECT_FALSE(view.Pane().State().m_bModified);
    EXPECT_EQ(rebuilds, 2) << "the panel follows both calls";
}

// Setting a sound twice must replace the first BGSOUND, not add another. The search finds the
// first one, and as nothing follows it in BODY, there is no second behind it. An empty name
// removes the element.
TEST_F(CaretServicesTest, BackgroundSoundIsSetAndRemoved)
{
    ShowTwoParagraphs();
    view.Pane().SetBackgroundSound("", "");
    EXPECT_EQ(doc->GetPageTree()->FindDescendantByTag(TAG_BGSOUND, Body()), nullptr) << "nothing to remove";
    view.Pane().SetBackgroundSound("tune.mid", "-1");
    view.Pane().SetBackgroundSound("other.mid", "2");
    CTreeNode* sound = doc->GetPageTree()->FindDescendantByTag(TAG_BGSOUND, Body());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetParent(), Body());
    EXPECT_EQ(sound->GetNextSibling(), nullptr) << "one BGSOUND, the last child of BODY";
    view.Pane().SetBackgroundSound("", "");
    EXPECT_EQ(doc->GetPageTree()->FindDescendantByTag(TAG_BGSOUND, Body()), nullptr);
}

// The lists are rebuilt from scratch: a kept "stale" entry would make three names instead of two.
// The A elements count as names, and the P with an id goes into the other list.
TEST_F(CaretServicesTest, NameListsHoldThePageNamesAndIds)
{
    Show("HTML\n  BODY\n    A name=top\n      \"x\"\n    P id=intro\n      \"y\"\n    A name=end\n");
    view.Pane().State().m_nameList = {"stale"};
    view.RebuildNameLists();
    EXPECT_EQ(view.Pane().State().m_nameList.size(), 2u);
    EXPECT_EQ(view.Pane().State().m_idList.size(), 1u);
}

// The result depends on the displayed root: the HTML node leads to its BODY, while the tree's root
// gives null even though the tree still holds a page.
TEST_F(CaretServicesTest, BodyOfThePane)
{
    ShowTwoParagraphs();
    EXPECT_EQ(view.GetPaneBodyElement(), Body()->GetElement());
    view.SetDisplayedRoot(doc->GetPageTree()->GetRoot());
    EXPECT_EQ(view.GetPaneBodyElement(), nullptr) << "an empty page has none";
}

} // namespace
