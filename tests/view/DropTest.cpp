// Drops on the view (a selection dragged within the page or copied, HTML
// from elsewhere, the codes of the id format) and the reading of a fragment
// into a page, on pages opened in an editing session.
#include <gtest/gtest.h>

#include <string>

#include "EditedPageFixture.h"
#include "html/RetrieveDoc.h"
#include "model/UndoStep.h"
#include "platform/DragDrop.h"

namespace {

class DropOnView : public EditedPageTest {
protected:
    void TearDown() override
    {
        CViewDragDrop::s_pDragSourceView = nullptr;
        EndCodeDrag();
    }
    // What a selection drag offers, with the dragged elements marked, as
    // the view's drag source leaves them while its drag runs.
    DropData StartSelectionDrag()
    {
        CPageTree* tree = Doc()->GetPageTree();
        tree->ClearMarkBits(tree->GetRoot(), 1);
        tree->MarkSelectedElements(tree->GetRoot(), 1);
        CViewDragDrop::s_pDragSourceView = &View();
        DropData data;
        data.hasHtml = true;
        View().Clipboard().GetSelectionHtml(data.html);
        data.fromThisProcess = true;
        return data;
    }
    // A page point on the first line piece of the run holding text: at
    // its left edge, just inside its right edge, or on the middle of its
    // character at index (the fixed metrics give every letter one width).
    enum Side { LEFT, RIGHT };
    CPoint PointOn(const std::string& text, Side side) { return PointOn(text, side == LEFT ? -1 : -2); }
    CPoint PointOn(const std::string& text, int index)
    {
        CElement* run = Session().Run(text);
        EXPECT_NE(run, nullptr) << text;
        if (!run)
            return {};
        const CRect box = run->GetLineRect(&View(), 0, false);
        const int length = static_cast<int>(text.size());
        const int x = index == -1   ? box.left + 1
                      : index == -2 ? box.right - 1
                                    : box.left + box.Width() * (2 * index + 1) / (2 * length);
        return CPoint(x, (box.top + box.bottom) / 2);
    }
    // Drags over the point and drops there; the effect the drag showed.
    int DragAndDrop(const DropData& data, int keyState, CPoint point)
    {
        const int effect = View().DragDrop().OnDragEnter(data, keyState, point);
        View().DragDrop().OnDragOver(data, keyState, point);
        View().DragDrop().OnDrop(data, effect, point);
        CViewDragDrop::s_pDragSourceView = nullptr;
        Session().Settle();
        return effect;
    }
};

TEST_F(DropOnView, ASelectedWordIsMovedOrCopied)
{
    struct Row {
        const char* body;
        int keyState;
        const char* target;
        Side side;
        int effect;
        const char* expected;
        const char* why;
    };
    const Row rows[] = {
        {"<p>one \xE2\x80\xB9two\xE2\x80\xBA three</p><p>four</p>", 0, "four", RIGHT, DROP_EFFECT_MOVE,
         "<p>one  three</p><p>fourtwo</p>", "moved into another paragraph"},
        {"<p>one \xE2\x80\xB9two\xE2\x80\xBA three</p><p>four</p>", CInputView::MOUSE_CTRL, "four", RIGHT,
         DROP_EFFECT_COPY, "<p>one two three</p><p>fourtwo</p>", "copied with Ctrl"},
        {"<p>one \xE2\x80\xB9two\xE2\x80\xBA three</p>", 0, "one two three", RIGHT, DROP_EFFECT_MOVE,
         "<p>one  threetwo</p>", "moved within its own run"},
        {"<p>one \xE2\x80\xB9two\xE2\x80\xBA three</p>", CInputView::MOUSE_CTRL, "one two three", RIGHT,
         DROP_EFFECT_COPY, "<p>one two threetwo</p>", "copied within its own run"},
        {"<p><b>\xE2\x80\xB9" "bold\xE2\x80\xBA</b> x</p><p>y</p>", 0, "y", LEFT, DROP_EFFECT_MOVE,
         "<p> x</p><p><b>bold</b>y</p>", "a whole run leaves its emptied format element"},
    };
    for (const Row& row : rows) {
        Open(row.body);
        const DropData data = StartSelectionDrag();
        EXPECT_EQ(DragAndDrop(data, row.keyState, PointOn(row.target, row.side)), row.effect) << row.why;
        EXPECT_EQ(Body(), row.expected) << row.why;
        ASSERT_EQ(View().GetUndoList()->size(), 1u) << row.why;
        EXPECT_EQ(View().GetUndoList()->back().Kind(), UNDO_KIND_PAGE) << row.why;
    }
}

TEST_F(DropOnView, DroppedOnItselfNothingHappens)
{
    Open("<p>one \xE2\x80\xB9two\xE2\x80\xBA three</p>");
    const std::string before = Body();
    const DropData data = StartSelectionDrag();
    const CPoint onWord = PointOn("one two three", 5); // the "w"
    EXPECT_EQ(View().DragDrop().OnDragOver(data, 0, onWord), DROP_EFFECT_NONE);
    View().DragDrop().OnDrop(data, DROP_EFFECT_MOVE, onWord);
    Session().Settle();
    EXPECT_EQ(Body(), before);
    EXPECT_EQ(View().GetUndoList()->size(), 0u);
}

// HTML dropped from elsewhere (no drag of this view runs) is copied; at a
// run's start it goes before the run with the caret after it.
TEST_F(DropOnView, HtmlFromElsewhereIsCopiedAtTheCaret)
{
    Open("<p>one</p><p>two</p>");
    DropData data;
    data.hasHtml = true;
    data.html = "<b>new</b>";
    EXPECT_EQ(DragAndDrop(data, 0, PointOn("two", LEFT)), DROP_EFFECT_COPY);
    EXPECT_EQ(Body(), "<p>one</p><p><b>new</b>two</p>");
    EXPECT_EQ(Caret(), "#text \"new\" offset 3");
}

TEST_F(DropOnView, NothingGoesOntoATableCaret)
{
    Open("<table><tr><td>x</td></tr></table><p>y</p>");
    const std::string before = Body();
    View().SetCurrentElement(Nth(TAG_TABLE, 0), false);
    DropData data;
    data.hasHtml = true;
    data.html = "<b>new</b>";
    View().DragDrop().OnDrop(data, DROP_EFFECT_COPY, CPoint(0, 0));
    Session().Settle();
    EXPECT_EQ(Body(), before);
    EXPECT_EQ(View().GetUndoList()->size(), 0u);
}

TEST_F(DropOnView, DataWithoutEitherFormatIsRefused)
{
    Open("<p>one</p>");
    EXPECT_EQ(View().DragDrop().OnDragOver(DropData(), 0, PointOn("one", 1)), DROP_EFFECT_NONE);
}

// A code of the id format runs its command only when this process runs
// the drag that offered it; other codes and payloads nobody registered do
// nothing.
TEST_F(DropOnView, IdCodes)
{
    struct Row {
        const char* codeText;
        bool fromThisProcess;
        int runningCode;
        std::vector<int> posted;
        const char* why;
    };
    const Row rows[] = {
        {"30110", true, 30110, {30110}, "a command of this process's drag"},
        {"30110", false, 30110, {}, "the same number from another program"},
        {"30110", true, 57634, {}, "a number the running drag did not offer"},
        {"30110", true, 0, {}, "no drag runs"},
        {"0", true, 0, {}, "zero"},
        {"-5", true, -5, {}, "a negative number"},
        {"x", true, 0, {}, "no number"},
        {"200999", true, 200999, {}, "a payload nobody registered"},
    };
    for (const Row& row : rows) {
        Open("<p>one\xE2\x80\xB8</p>");
        const std::string before = Body();
        Session().window.commands.clear();
        if (row.runningCode)
            BeginCodeDrag(row.runningCode);
        DropData data;
        data.hasCode = true;
        data.codeText = row.codeText;
        data.fromThisProcess = row.fromThisProcess;
        EXPECT_NE(View().DragDrop().OnDragOver(data, 0, PointOn("one", RIGHT)), DROP_EFFECT_NONE) << row.why;
        EXPECT_EQ(View().DragDrop().OnDrop(data, DROP_EFFECT_COPY, PointOn("one", RIGHT)), 1) << row.why;
        EndCodeDrag();
        Session().Settle();
        EXPECT_EQ(Session().window.commands, row.posted) << row.why;
        EXPECT_EQ(Body(), before) << row.why;
    }
}

// The reader puts a fragment before or after an element, or by where a
// point lies beside the element under it, and leaves what it built
// selected and the rest of the page not.
class FragmentReading : public EditedPageTest {};

TEST_F(FragmentReading, PlacementBesideTheElement)
{
    struct Row {
        const char* anchorText; // null: the element under the point
        int request;
        int side; // -1 left of the anchor's line piece, 1 right of it
        int result;
        const char* expected;
        const char* why;
    };
    const Row rows[] = {
        {"two", 0, 1, -1, "<p>one</p><p><i>x</i>two</p>", "asked for before"},
        {"two", 1, -1, 1, "<p>one</p><p>two<i>x</i></p>", "asked for after"},
        {"two", 2, -1, -1, "<p>one</p><p><i>x</i>two</p>", "left of the caret line's middle"},
        {"two", 2, 1, 1, "<p>one</p><p>two<i>x</i></p>", "right of it"},
        {nullptr, 2, 1, 1, "<p>one</p><p>two<i>x</i></p>", "the element under the point"},
    };
    for (const Row& row : rows) {
        Open("<p>one</p><p>two</p>");
        CElement* two = Session().Run("two");
        ASSERT_NE(two, nullptr);
        Session().Run("one")->SetSelected(true);
        const CRect box = two->GetLineRect(&View(), 0, false);
        const CPoint point(row.side < 0 ? box.left + 1 : box.right - 1, (box.top + box.bottom) / 2);
        CRetrieveDoc reader(Doc());
        EXPECT_EQ(reader.InsertFragment(&View(), row.anchorText ? two : nullptr, point, "<i>x</i>", row.request),
                  row.result)
            << row.why;
        EXPECT_EQ(Body(), row.expected) << row.why;
        EXPECT_EQ(Session().SelectedText(), "<I>|x") << row.why;
    }
}

} // namespace
