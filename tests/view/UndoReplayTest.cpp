// Undo and Redo on laid-out pages: one operation per step kind is undone,
// redone and undone again, with the page written byte for byte each time;
// chains, missing serials, empty lists, the highlight-only replay of a
// selection step, and which recordings empty the redo list.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EditingSession.h"
#include "RecordingWindowLink.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/UndoStep.h"

namespace {

using editing::EditingSession;

// A recording window with a client area, so that a repaint of the whole
// window is an area too.
class SizedRecordingLink : public CRecordingWindowLink {
public:
    ScrollState GetScrollState() const override
    {
        ScrollState state;
        state.client = CSize(800, EditingSession::kClientHeight);
        return state;
    }
};

// What a replay must bring back: the written page, the caret and the
// selection.
struct PageState {
    std::string written;
    std::string caret;
    std::string selected;
};

class UndoPage {
public:
    // copying: steps copy what they save (as a frameset page's panes do)
    // instead of logging the changes.
    explicit UndoPage(const std::string& body, bool copying = true)
    {
        EXPECT_TRUE(s.Open("<HTML><BODY>" + body + "</BODY></HTML>", 800)) << s.error;
        Tree().m_bCopyingSteps = copying;
    }
    CPageTree& Tree() { return *s.doc->GetPageTree(); }
    CInputView& View() { return s.view; }
    UndoList& UndoSteps() { return *s.view.GetUndoList(); }
    UndoList& RedoSteps() { return *s.view.GetRedoList(); }
    CTreeNode* Body() { return Tree().FindDescendantByTag(TAG_BODY, s.Root()); }
    // The n-th child of BODY (0 the first).
    CTreeNode* Block(int n)
    {
        CTreeNode* c = Body()->GetFirstChild();
        while (c && n-- > 0)
            c = c->GetNextSibling();
        return c;
    }
    int Undo()
    {
        const int result = Tree().Undo(&s.view, 1);
        s.Settle();
        return result;
    }
    int Redo()
    {
        const int result = Tree().Redo(&s.view, 1);
        s.Settle();
        return result;
    }
    // The page changed: the window lays it out again.
    void Changed()
    {
        s.view.InvalidateElement(nullptr, true, false, false);
        s.Settle();
    }
    PageState State() { return {s.Written(), s.CaretDescription(), s.SelectedText()}; }
    // A P holding one text run, linked after the n-th block of BODY.
    CTreeNode* InsertParagraphAfter(int n, const std::string& text)
    {
        CTreeNode* p = Tree().InsertAfter(CreateElementOfTag(s.doc.get(), TAG_P), Block(n));
        std::unique_ptr<CElement> run = CreateElementOfTag(s.doc.get(), TAG_TEXT);
        run->SetText(text);
        Tree().AppendChild(p, std::move(run));
        return p;
    }
    // Selects node's subtree as a selection command does, dropping the
    // view's cached first selected element.
    void SelectWhole(CTreeNode* node)
    {
        Tree().SelectWholeSubtree(node);
        s.view.m_caret.m_pFirstSelected = nullptr;
        s.view.m_caret.m_bFirstSelectedValid = false;
    }
    void Record(int action, CElement* element) { Tree().RecordUndo(&s.view, action, element, 1); }

    EditingSession s;
};

// One operation of a step kind: prepare sets the page up (a selection, say)
// without recording anything; change records the step and changes the page.
struct KindCase {
    const char* name;
    int kind;
    const char* body;
    std::function<void(UndoPage&)> prepare;
    std::function<void(UndoPage&)> change;
    // Where an undo leaves the caret when not where it was.
    const char* caretAfterUndo = nullptr;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

void Nothing(UndoPage&) {}

void SelectSecondBlock(UndoPage& page)
{
    page.SelectWhole(page.Block(1));
}

void DeleteSecondBlock(UndoPage& page)
{
    page.Record(UNDO_ACTION_DELETION, nullptr);
    page.Tree().DeleteNode(page.Block(1), &page.View());
    page.Changed();
}

void MakeSelectedTextBold(UndoPage& page)
{
    std::string text;
    std::vector<CElement*> runs;
    for (CElement* run = page.Tree().GetFirstSelectedText(&page.View(), text); run;
         run = page.Tree().FindSelectedText(&page.View(), text))
        runs.push_back(run);
    for (CElement* run : runs) {
        run->Format().bold = true;
        run->MarkEditedInside();
        page.Tree().SyncFormatElements(run, false);
    }
    page.Changed();
}

const KindCase kKindCases[] = {
    {"Deletion", UNDO_KIND_DELETION, "<P>one\xE2\x80\xB8</P><P>two <B>bold</B> end</P><P>three</P>",
     SelectSecondBlock, DeleteSecondBlock},
    {"DeletedObjectsKeepTheirAttributes", UNDO_KIND_DELETION,
     "<P>one\xE2\x80\xB8</P><P><EMBED SRC=\"movie.swf\" WIDTH=120 HEIGHT=90 LOOP=TRUE>"
     "<OBJECT CLASSID=\"clsid:1234\" WIDTH=\"50\" HEIGHT=\"40\" ALIGN=LEFT><PARAM NAME=\"x\" VALUE=\"y\">"
     "</OBJECT></P><P>three</P>",
     SelectSecondBlock, DeleteSecondBlock},
    {"Insertion", UNDO_KIND_INSERTION, "<P>one\xE2\x80\xB8</P><P>three</P>", Nothing,
     [](UndoPage& page) {
         CTreeNode* p = page.InsertParagraphAfter(0, "two");
         page.Record(UNDO_ACTION_INSERTION, p->GetElement());
         page.Changed();
     }},
    {"Selection", UNDO_KIND_SELECTION, "<P>\xE2\x80\xB9one\xE2\x80\xBA two</P>", Nothing,
     [](UndoPage& page) {
         page.Record(UNDO_ACTION_SELECTION, nullptr);
         page.Tree().ClearSelectionFlags(page.s.Root(), false);
     }},
    {"Attributes", UNDO_KIND_ATTRIBUTES, "<P>one\xE2\x80\xB8</P><P ALIGN=RIGHT>two</P>", SelectSecondBlock,
     [](UndoPage& page) {
         page.Record(UNDO_ACTION_ATTRIBUTES, nullptr);
         page.Tree().SetElementAlignment(page.Block(1)->GetElement(), 3);
         page.Changed();
     }},
    // The selected run is the whole content of its I, so that no layout
    // joins it into a neighbour (a run joined away takes its serial along).
    {"TextFormat", UNDO_KIND_TEXT_FORMAT, "<P>a <I>\xE2\x80\xB9one\xE2\x80\xBA</I> b</P>", Nothing,
     [](UndoPage& page) {
         page.Record(UNDO_ACTION_TEXT_FORMAT, nullptr);
         MakeSelectedTextBold(page);
     }},
    {"ElementFormat", UNDO_KIND_ELEMENT_FORMAT, "<P>one\xE2\x80\xB8</P>", Nothing,
     [](UndoPage& page) {
         CElement* run = page.s.Run("one");
         page.Record(UNDO_ACTION_ELEMENT_FORMAT, run);
         run->Format().italic = true;
         run->MarkEditedInside();
         page.Tree().SyncFormatElements(run, false);
         page.Changed();
     }},
    {"WholePage", UNDO_KIND_PAGE, "<P>ab\xE2\x80\xB8" "cd</P><P>two</P>", Nothing,
     [](UndoPage& page) { ASSERT_TRUE(page.s.Press("Backspace Backspace")); }},
    {"Block", UNDO_KIND_BLOCK, "<P>ab\xE2\x80\xB8" "cd</P><P>two</P>", Nothing,
     [](UndoPage& page) { ASSERT_TRUE(page.s.Press("\"xyz\"")); }},
    // An element step keeps no current element of its own: the saved
    // element becomes current.
    {"Element", UNDO_KIND_ELEMENT, "<P>one\xE2\x80\xB8</P><P ALIGN=RIGHT>two</P>", Nothing,
     [](UndoPage& page) {
         CElement* p = page.Block(1)->GetElement();
         page.Record(UNDO_ACTION_ELEMENT, p);
         page.Tree().SetElementAlignment(p, 3);
         page.Changed();
     },
     "#text \"two\" offset 0"},
    {"RemovedChildren", UNDO_KIND_REMOVED_CHILDREN, "<P>one\xE2\x80\xB8</P><P>two <I>it</I></P><P>three</P>",
     Nothing,
     [](UndoPage& page) {
         CTreeNode* second = page.Block(1);
         second->GetElement()->SetMarkWord(1);
         CPageTree::SetMarkBits(second, 1, 0);
         page.Record(UNDO_ACTION_REMOVED_CHILDREN, page.Body()->GetElement());
         page.Tree().DeleteNode(second, &page.View());
         page.Changed();
     }},
    {"AddedChildren", UNDO_KIND_ADDED_CHILDREN, "<P>one\xE2\x80\xB8</P><P>three</P>", Nothing,
     [](UndoPage& page) {
         CTreeNode* p = page.InsertParagraphAfter(0, "two");
         p->GetElement()->SetMarkWord(1);
         page.Record(UNDO_ACTION_ADDED_CHILDREN, page.Body()->GetElement());
         page.Changed();
     }},
};

class UndoKinds : public ::testing::TestWithParam<KindCase> {
protected:
    // Makes the case's change on a page whose steps copy (copying) or log
    // the change, then undoes, redoes and undoes it again: the page, its
    // caret (caretAfterUndo, else the caret before) and its selection go
    // back and forth with the one step.
    void CheckRounds(bool copying, const char* caretAfterUndo)
    {
        const KindCase& c = GetParam();
        UndoPage page(c.body, copying);
        c.prepare(page);
        const PageState before = page.State();
        c.change(page);
        const PageState after = page.State();
        ASSERT_EQ(page.UndoSteps().size(), 1u);
        EXPECT_EQ(page.UndoSteps().back().Kind(), c.kind);
        EXPECT_EQ(page.UndoSteps().back().journal != nullptr, !copying);
        if (!copying) {
            EXPECT_FALSE(page.UndoSteps().back().snapshot);
        }
        if (c.kind == UNDO_KIND_SELECTION) {
            EXPECT_NE(after.selected, before.selected);
        } else {
            EXPECT_NE(after.written, before.written);
        }

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first undo" : "undo after redo");
            EXPECT_EQ(page.Undo(), 1);
            EXPECT_EQ(page.State().written, before.written);
            EXPECT_EQ(page.State().caret, caretAfterUndo ? std::string(caretAfterUndo) : before.caret);
            EXPECT_EQ(page.State().selected, before.selected);
            EXPECT_TRUE(page.UndoSteps().empty());
            ASSERT_FALSE(page.RedoSteps().empty());
            if (round == 1)
                break;
            EXPECT_EQ(page.Redo(), 1);
            EXPECT_EQ(page.State().written, after.written);
            EXPECT_EQ(page.State().selected, after.selected);
            EXPECT_TRUE(page.RedoSteps().empty());
            ASSERT_FALSE(page.UndoSteps().empty());
        }
    }
};

TEST_P(UndoKinds, UndoRedoUndoWriteThePageAsBeforeAfterBefore)
{
    CheckRounds(true, GetParam().caretAfterUndo);
}

// The same changes with logged steps: the step keeps the kind the action
// names and takes the page back exactly, the caret where it was.
TEST_P(UndoKinds, ALoggedStepTakesTheChangeBackAndRedoesIt)
{
    CheckRounds(false, nullptr);
}

INSTANTIATE_TEST_SUITE_P(UndoEachKind, UndoKinds, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(UndoReplay, AnEmptyListAnswersZeroAndChangesNothing)
{
    UndoPage page("<P>one\xE2\x80\xB8</P>");
    const PageState before = page.State();
    EXPECT_EQ(page.Undo(), 0);
    EXPECT_EQ(page.Redo(), 0);
    EXPECT_EQ(page.State().written, before.written);
    EXPECT_EQ(page.State().caret, before.caret);
}

// Chains: the later step carries the merge bit and one call takes both back
// (and, through the inverse steps, brings both again).
TEST(UndoReplay, AMergeBitChainIsUndoneAndRedoneInOneCall)
{
    struct Chain {
        const char* name;
        std::function<void(UndoPage&)> change;
        bool redoneInOneCall;
    };
    const Chain chains[] = {
        {"two insertions",
         [](UndoPage& page) {
             page.Record(UNDO_ACTION_INSERTION, page.InsertParagraphAfter(0, "two")->GetElement());
             page.Record(UNDO_ACTION_INSERTION | kUndoMergeBit,
                         page.InsertParagraphAfter(1, "more")->GetElement());
             page.Changed();
         },
         true},
        // A block step, then children added: the children's step always
        // carries the bit. Its inverse does not, so Redo takes two calls.
        {"block and added children",
         [](UndoPage& page) {
             page.Record(UNDO_ACTION_BLOCK, page.Block(0)->GetElement());
             CElement* run = page.s.Run("one");
             run->SetText("one changed");
             run->MarkEditedInside();
             CTreeNode* p = page.InsertParagraphAfter(0, "two");
             p->GetElement()->SetMarkWord(1);
             page.Record(UNDO_ACTION_ADDED_CHILDREN, page.Body()->GetElement());
             page.Changed();
         },
         false},
    };
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.name);
        UndoPage page("<P>one\xE2\x80\xB8</P><P>three</P>");
        const std::string before = page.State().written;
        chain.change(page);
        const std::string after = page.State().written;
        ASSERT_EQ(page.UndoSteps().size(), 2u);
        EXPECT_TRUE(page.UndoSteps().back().Merges());

        EXPECT_EQ(page.Undo(), 1);
        EXPECT_EQ(page.State().written, before);
        EXPECT_TRUE(page.UndoSteps().empty());
        EXPECT_EQ(page.Redo(), 1);
        if (!chain.redoneInOneCall) {
            EXPECT_EQ(page.Redo(), 1);
        }
        EXPECT_EQ(page.State().written, after);
        EXPECT_TRUE(page.RedoSteps().empty());
        EXPECT_EQ(page.Undo(), 1);
        EXPECT_EQ(page.State().written, before);
    }
}

// A replay whose elements are gone does what it can, and its step still
// leaves the list.
TEST(UndoReplay, MissingSerialsAreSkippedAndTheStepStillLeavesTheList)
{
    struct Missing {
        const char* name;
        std::function<void(UndoPage&)> recordThenRemove;
    };
    const Missing cases[] = {
        {"inserted elements gone",
         [](UndoPage& page) {
             CTreeNode* p = page.InsertParagraphAfter(0, "two");
             page.Record(UNDO_ACTION_INSERTION, p->GetElement());
             page.Tree().DeleteNode(p, &page.View());
         }},
        {"saved block gone",
         [](UndoPage& page) {
             page.Record(UNDO_ACTION_BLOCK, page.s.Run("three"));
             page.Tree().DeleteNode(page.Block(1), &page.View());
         }},
        {"anchor of removed children gone",
         [](UndoPage& page) {
             CTreeNode* list = page.Block(2);
             CTreeNode* item = list->GetFirstChild();
             item->GetElement()->SetMarkWord(1);
             page.Record(UNDO_ACTION_REMOVED_CHILDREN, list->GetElement());
             page.Tree().DeleteNode(list, &page.View());
         }},
        {"deleted element's place gone",
         [](UndoPage& page) {
             CTreeNode* list = page.Block(2);
             page.SelectWhole(list->GetFirstChild());
             page.Record(UNDO_ACTION_DELETION, nullptr);
             page.Tree().DeleteNode(list, &page.View());
         }},
    };
    for (const Missing& c : cases) {
        SCOPED_TRACE(c.name);
        UndoPage page("<P>one\xE2\x80\xB8</P><P>three</P><UL><LI>item</LI></UL>");
        c.recordThenRemove(page);
        page.Changed();
        ASSERT_EQ(page.UndoSteps().size(), 1u);
        const std::string written = page.State().written;
        EXPECT_EQ(page.Undo(), 1);
        EXPECT_TRUE(page.UndoSteps().empty());
        EXPECT_EQ(page.State().written, written);
    }
    // An insertion whose elements are all gone records no deletion step.
    UndoPage page("<P>one\xE2\x80\xB8</P>");
    CTreeNode* p = page.InsertParagraphAfter(0, "two");
    page.Record(UNDO_ACTION_INSERTION, p->GetElement());
    page.Tree().DeleteNode(p, &page.View());
    page.Changed();
    EXPECT_EQ(page.Undo(), 1);
    EXPECT_TRUE(page.RedoSteps().empty());
}

TEST(UndoReplay, ASelectionStepRepaintsOnlyTheHighlightAndLaysNothingOut)
{
    UndoPage page("<P>\xE2\x80\xB9one\xE2\x80\xBA two</P><P>three</P>");
    SizedRecordingLink window;
    page.View().m_screen.m_pWindowLink = &window;
    // The highlight as the window painted it.
    page.Tree().PaintSelectionChanges(nullptr, &page.View(), page.s.Root());
    window.repaints.clear();
    const int layouts = page.s.layouts;

    // The selection as it is painted: nothing to repaint.
    page.Record(UNDO_ACTION_SELECTION, nullptr);
    EXPECT_EQ(page.Tree().Undo(&page.View(), 1), 1);
    EXPECT_TRUE(window.repaints.empty());
    EXPECT_FALSE(page.View().m_pass.m_needsLayout);
    EXPECT_EQ(page.s.SelectedText(), "one");

    // The selection cleared and painted so: the undo repaints the word's
    // highlight, not the window.
    page.Record(UNDO_ACTION_SELECTION, nullptr);
    page.Tree().ClearSelectionFlags(page.s.Root(), false);
    page.Tree().PaintSelectionChanges(nullptr, &page.View(), page.s.Root());
    window.repaints.clear();
    EXPECT_EQ(page.Tree().Undo(&page.View(), 1), 1);
    EXPECT_EQ(page.s.SelectedText(), "one");
    EXPECT_FALSE(page.View().m_pass.m_needsLayout);
    EXPECT_FALSE(window.repaints.empty());
    for (const CRect& r : window.repaints)
        EXPECT_LT(r.Width(), 800) << "only the highlight is repainted";
    EXPECT_EQ(page.s.layouts, layouts);

    // A step that changed the page repaints the window.
    window.repaints.clear();
    page.SelectWhole(page.Block(1));
    page.Record(UNDO_ACTION_DELETION, nullptr);
    page.Tree().DeleteNode(page.Block(1), &page.View());
    EXPECT_EQ(page.Tree().Undo(&page.View(), 1), 1);
    EXPECT_TRUE(page.View().m_pass.m_needsLayout);
    EXPECT_FALSE(window.repaints.empty());
    page.View().m_screen.m_pWindowLink = &page.s.window;
}

// Every step an editing action records empties the redo list; a selection
// step, and a whole-page step whose caller does not ask for it, keep it.
TEST(UndoReplay, StepsOfEditingActionsEmptyTheRedoList)
{
    struct Recording {
        int action;
        int extra;
        bool empties;
    };
    const Recording recordings[] = {
        {UNDO_ACTION_DELETION, 0, true},       {UNDO_ACTION_ELEMENT, 0, true},
        {UNDO_ACTION_BLOCK, 0, true},          {UNDO_ACTION_INSERTION, 0, true},
        {UNDO_ACTION_ATTRIBUTES, 0, true},     {UNDO_ACTION_TEXT_FORMAT, 0, true},
        {UNDO_ACTION_SELECTION, 0, false},     {UNDO_ACTION_INSERTED_CHILDREN, 0, true},
        {UNDO_ACTION_ELEMENT_FORMAT, 0, true}, {UNDO_ACTION_PAGE, 1, true},
        {UNDO_ACTION_PAGE, 0, false},          {UNDO_ACTION_REMOVED_CHILDREN, 0, true},
        {UNDO_ACTION_ADDED_CHILDREN, 0, true},
    };
    for (const Recording& r : recordings) {
        SCOPED_TRACE(r.action);
        SCOPED_TRACE(r.extra);
        UndoPage page("<P>\xE2\x80\xB9one\xE2\x80\xBA two</P><P>three</P>");
        // A step undone waits in the redo list.
        page.Tree().RecordUndo(&page.View(), UNDO_ACTION_PAGE, nullptr, 1);
        ASSERT_EQ(page.Undo(), 1);
        ASSERT_EQ(page.RedoSteps().size(), 1u);

        // The second block is selected, its run marked (for the children
        // steps, whose anchor it is).
        CTreeNode* second = page.Block(1);
        page.SelectWhole(second);
        second->GetFirstChild()->GetElement()->SetMarkWord(1);
        page.Tree().RecordUndo(&page.View(), r.action, second->GetElement(), r.extra);
        ASSERT_EQ(page.UndoSteps().size(), 1u) << "the step was recorded";
        EXPECT_EQ(page.RedoSteps().empty(), r.empties);
    }
}

} // namespace
