// The undo steps typing records through the character handler: one block
// step for a run of typed characters, holding the block as it was before.
#include <gtest/gtest.h>

#include <string>

#include "EditingSession.h"
#include "model/UndoStep.h"
#include "text/Source.h"

namespace {

using editing::EditingSession;

// node's subtree written as HTML.
std::string WrittenSubtree(CRazoruDoc& doc, CPageTree& tree, CTreeNode* node)
{
    CSource out(&doc, nullptr);
    out.BeginOutput(true);
    int indent = 0;
    int newLine = 0;
    tree.WriteSubtreeHtml(nullptr, out, node, 0, &indent, &newLine);
    std::string text;
    EXPECT_TRUE(out.EndOutput(text));
    return text;
}

// The block a step saved: the snapshot holds it under a copy of the page's
// root element.
CTreeNode* SavedBlock(const UndoStep& step)
{
    CTreeNode* root = step.snapshot ? step.snapshot->GetRoot() : nullptr;
    return root ? root->GetFirstChild() : nullptr;
}

class TypingUndo : public ::testing::Test {
protected:
    void Open(const std::string& body)
    {
        ASSERT_TRUE(s.Open("<HTML><BODY>" + body + "</BODY></HTML>", 800)) << s.error;
        CPageTree* tree = s.doc->GetPageTree();
        // The steps that copy what they save are looked into here.
        tree->m_bCopyingSteps = true;
        bodyBefore = WrittenSubtree(*s.doc, *tree, tree->FindDescendantByTag(TAG_BODY, tree->GetRoot()));
    }
    const UndoList& Steps() { return *s.view.GetUndoList(); }
    EditingSession s;
    std::string bodyBefore;
};

TEST_F(TypingUndo, ThreeLettersGiveOneBlockStepHoldingTheBlockBefore)
{
    Open("<P>ab\xE2\x80\xB8" "cd</P>");
    ASSERT_TRUE(s.Press("\"xyz\""));
    ASSERT_EQ(Steps().size(), 1u);
    const UndoStep& step = Steps().front();
    EXPECT_EQ(step.Kind(), UNDO_KIND_BLOCK);
    CTreeNode* saved = SavedBlock(step);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(WrittenSubtree(*s.doc, *step.snapshot, saved), bodyBefore);
}

TEST_F(TypingUndo, AnArrowStartsANewStepAndBackspaceJoinsTheRun)
{
    struct Case {
        const char* keys;
        size_t steps;
    };
    const Case cases[] = {
        {"\"ab\" Left \"c\"", 2},
        {"\"ab\" Backspace \"c\"", 1},
        {"\"ab\" Enter \"c\"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EditingSession fresh;
        ASSERT_TRUE(fresh.Open("<HTML><BODY><P>ab\xE2\x80\xB8" "cd</P></BODY></HTML>", 800)) << fresh.error;
        ASSERT_TRUE(fresh.Press(c.keys));
        EXPECT_EQ(fresh.view.GetUndoList()->size(), c.steps);
    }
}

TEST_F(TypingUndo, TypingInACellSavesTheCell)
{
    Open("<TABLE><TR><TD>ab\xE2\x80\xB8</TD></TR></TABLE>");
    ASSERT_TRUE(s.Press("\"x\""));
    ASSERT_EQ(Steps().size(), 1u);
    const UndoStep& step = Steps().front();
    EXPECT_EQ(step.Kind(), UNDO_KIND_BLOCK);
    CTreeNode* saved = SavedBlock(step);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetElement()->GetTagCode(), TAG_TD);
}

} // namespace
