// The document's HEAD and BODY after an undo that takes the BODY it names
// out of the page, in a view that shows the tree's root: they are the
// page's own again, and stay sound once the step that kept the other BODY
// is freed. Built with AddressSanitizer (asan_tests): this file's use of a
// freed BODY ends the run with a report.
#include <gtest/gtest.h>

#include "../view/EditingSession.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/UndoStep.h"

namespace {

using editing::EditingSession;

TEST(BodyAfterUndo, TheDocumentNamesTheBodyBackInThePage)
{
    EditingSession s;
    ASSERT_TRUE(s.Open("<html><body><p>one\xE2\x80\xB8</p></body></html>", 800)) << s.error;
    CPageTree& tree = *s.doc->GetPageTree();
    s.view.SetDisplayedRoot(tree.GetRoot());
    CElement* oldBody = s.doc->GetBodyElement();
    ASSERT_TRUE(oldBody && tree.IsInPage(oldBody));
    CTreeNode* html = oldBody->GetTreeNode()->GetParent();

    // One step puts a new BODY in the old one's place, as a page read anew
    // does, and the document names it.
    ASSERT_TRUE(tree.RecordUndo(&s.view, UNDO_ACTION_PAGE, nullptr, 1));
    tree.DeleteNode(oldBody->GetTreeNode(), &s.view);
    CTreeNode* newBody = tree.AppendChild(html, CreateElementOfTag(s.doc.get(), TAG_BODY));
    ASSERT_NE(newBody, nullptr);
    s.doc->m_pBodyElement = newBody->GetElement();
    s.view.SetCurrentElement(newBody->GetElement(), true);
    s.view.m_pass.m_needsLayout = true;
    s.Settle();

    ASSERT_TRUE(tree.Undo(&s.view, 1));
    s.Settle();
    EXPECT_EQ(s.doc->GetBodyElement(), oldBody) << "the BODY back in the page";
    // An edit frees the step that kept the other BODY.
    ASSERT_TRUE(s.Press("\"x\"")) << s.error;
    EXPECT_TRUE(s.view.GetRedoList()->empty());
    CElement* body = s.doc->GetBodyElement();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetTreeNode(), nullptr);
    EXPECT_EQ(body->GetTreeNode()->GetTagCode(), TAG_BODY);
    EXPECT_TRUE(tree.IsInPage(body));
    EXPECT_NE(s.Written().find("<p>onex</p>"), std::string::npos) << s.Written();
}

} // namespace
