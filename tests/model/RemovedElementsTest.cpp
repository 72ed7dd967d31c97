// An element that leaves the tree (deleted with its subtree, unwrapped, or
// removed by a selection clean-up that has no view) is forgotten by every
// view of the page and by the tree's typing run: nothing keeps a pointer to
// freed memory.
#include <functional>

#include "SelectionFixture.h"
#include "elements/FrameElements.h"

namespace {

class RemovedElements : public SelectionTest {
protected:
    // Points every element link of a view at e.
    static void PointAt(CInputView& v, CElement* e)
    {
        v.m_caret.m_pCurrentElement = e;
        v.m_caret.m_pFirstSelected = e;
        v.m_caret.m_bFirstSelectedValid = true;
        v.m_caret.m_pTypingRun = e;
        v.m_caret.m_pClickedTable = e;
    }
    static bool PointsNowhere(const CInputView& v)
    {
        return !v.m_caret.m_pCurrentElement && !v.m_caret.m_pFirstSelected && !v.m_caret.m_bFirstSelectedValid &&
               !v.m_caret.m_pTypingRun && !v.m_caret.m_pClickedTable;
    }

    CInputView pane; // the view of a frame of the page
};

TEST_F(RemovedElements, ViewsAndTheTypingRunForgetRemovedElements)
{
    const char* page = "HTML\n  BODY\n    P id=one\n      \"ab\"\n      B\n        \"cd\"\n        \"\"\n"
                       "    P id=two\n      \"ef\"\n  FRAMESET\n    FRAME\n";
    struct Case {
        const char* held; // the element the views point at
        std::function<void()> remove;
        const char* why;
    } cases[] = {
        {"cd", [this] { Tree().DeleteNode(NodeOf("P#one"), nullptr); },
         "deleted with an ancestor"},
        {"B", [this] { Tree().UnwrapNode(NodeOf("B"), 0, nullptr); }, "unwrapped"},
        {"", [this] {
             Find("B")->SelectWhole(1);
             Tree().DeleteEmptiedSelection(NodeOf("B"), nullptr);
         },
         "an empty run removed by the clean-up after a cut, without a view"},
        {"ef", [this] {
             SelectText(Find("ef"), 0, 2);
             Find("ef")->SetMarkWord(1);
             Tree().DeleteMarkedLeaves(NodeOf("P#two"), 1);
         },
         "a marked leaf"},
    };
    for (const Case& c : cases) {
        Build(page);
        doc->m_bFrameset = true;
        auto* frame = dynamic_cast<CFrameElement*>(Find("FRAME"));
        ASSERT_NE(frame, nullptr);
        frame->m_pView = &pane;
        CElement* held = Find(c.held);
        PointAt(view, held);
        PointAt(pane, held);
        Tree().m_pTypingElement = held;
        c.remove();
        EXPECT_TRUE(PointsNowhere(view)) << c.why;
        EXPECT_TRUE(PointsNowhere(pane)) << c.why << ": a frame's pane too";
        EXPECT_EQ(Tree().m_pTypingElement, nullptr) << c.why;
        // The cache no longer answers with the freed element.
        EXPECT_NE(Tree().GetFirstSelected(&view, true), held) << c.why;
    }
}

TEST_F(RemovedElements, ElementsThatStayAreKept)
{
    Build("HTML\n  BODY\n    P\n      B\n        \"cd\"\n    P id=two\n      \"ef\"\n");
    CElement* cd = Find("cd");
    PointAt(view, cd);
    Tree().UnwrapNode(NodeOf("B"), 0, &view);
    EXPECT_EQ(view.m_caret.m_pCurrentElement, cd) << "the unwrapped B's child stays in the tree";
    EXPECT_EQ(view.m_caret.m_pTypingRun, cd);
    Tree().DeleteNode(NodeOf("P#two"), &view);
    EXPECT_EQ(view.m_caret.m_pFirstSelected, cd);
    EXPECT_TRUE(view.m_caret.m_bFirstSelectedValid);
}

} // namespace
