// Undo steps that log the page's changes: what a step keeps grows with the
// change, not with the page; what an edit takes out comes back as the very
// same elements; a page changed without a step drops what was undone.
#include <gtest/gtest.h>

#include <string>

#include "commands/PageCommands.h"
#include "EditingSession.h"
#include "model/PageTree.h"
#include "model/UndoJournal.h"
#include "model/UndoStep.h"

namespace {

using editing::EditingSession;

std::string Paragraphs(int count)
{
    std::string body = "<P>Paragraph 0\xE2\x80\xB8 text</P>";
    for (int i = 1; i < count; ++i)
        body += "<P>Paragraph " + std::to_string(i) + " text with a few more words in it</P>";
    return body;
}

size_t UndoBytes(const UndoList& list)
{
    size_t bytes = 0;
    for (const UndoStep& step : list) {
        EXPECT_TRUE(step.journal);
        EXPECT_FALSE(step.snapshot);
        bytes += step.journal ? step.journal->bytes : 0;
    }
    return bytes;
}

TEST(UndoJournal, TypingRunsKeepLittleAndAllComeBack)
{
    EditingSession s;
    ASSERT_TRUE(s.Open("<HTML><BODY>" + Paragraphs(400) + "</BODY></HTML>", 800)) << s.error;
    const std::string original = s.Written();
    // Forty runs in forty paragraphs, each ended by the arrow that moves on.
    for (int run = 0; run < 40; ++run)
        ASSERT_TRUE(s.Press("\"ab\" Down"));
    const std::string typed = s.Written();
    ASSERT_NE(typed, original);
    ASSERT_EQ(s.view.GetUndoList()->size(), 40u);
    // A copy of the BODY per run would be some 20 KB each: the logs keep
    // the typed-into runs and little else.
    EXPECT_LT(UndoBytes(*s.view.GetUndoList()), 40u * 2048u);

    CPageTree& tree = *s.doc->GetPageTree();
    while (tree.Undo(&s.view, 1))
        s.Settle();
    EXPECT_EQ(s.Written(), original);
    while (tree.Redo(&s.view, 1))
        s.Settle();
    EXPECT_EQ(s.Written(), typed);
}

TEST(UndoJournal, WhatADeletionTookComesBackAsTheSameElements)
{
    EditingSession s;
    ASSERT_TRUE(
        s.Open("<HTML><BODY><P>one\xE2\x80\xB8</P><P>two <B>bold</B></P><P>three</P></BODY></HTML>", 800))
        << s.error;
    const std::string original = s.Written();
    CPageTree& tree = *s.doc->GetPageTree();
    CTreeNode* body = tree.FindDescendantByTag(TAG_BODY, s.Root());
    CTreeNode* second = body->GetFirstChild()->GetNextSibling();
    CElement* paragraph = second->GetElement();
    CElement* bold = second->GetLastChild()->GetElement();
    tree.SelectWholeSubtree(second);
    s.view.m_caret.m_pFirstSelected = nullptr;
    s.view.m_caret.m_bFirstSelectedValid = false;
    OnEditDelete(s.view.CommandTarget());
    s.Settle();
    ASSERT_EQ(s.Written().find("two"), std::string::npos);

    OnEditUndo(s.view.CommandTarget());
    s.Settle();
    EXPECT_EQ(s.Written(), original);
    CTreeNode* back = body->GetFirstChild()->GetNextSibling();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetElement(), paragraph);
    EXPECT_EQ(back->GetLastChild()->GetElement(), bold);
}

TEST(UndoJournal, APageChangedWithoutAStepDropsWhatWasUndone)
{
    EditingSession s;
    ASSERT_TRUE(s.Open("<HTML><BODY><P>one\xE2\x80\xB8</P><P>two</P></BODY></HTML>", 800)) << s.error;
    ASSERT_TRUE(s.Press("\"xyz\""));
    CPageTree& tree = *s.doc->GetPageTree();
    ASSERT_EQ(tree.Undo(&s.view, 1), 1);
    s.Settle();
    ASSERT_FALSE(s.view.GetRedoList()->empty());
    // A change that records no step: the typed text cannot come back over
    // it, and the redo list goes without touching the page.
    CTreeNode* body = tree.FindDescendantByTag(TAG_BODY, s.Root());
    s.view.SetCurrentElement(body->GetElement(), false);
    tree.DeleteNode(body->GetLastChild(), &s.view);
    s.Settle();
    const std::string changed = s.Written();
    EXPECT_EQ(tree.Redo(&s.view, 1), 0);
    EXPECT_TRUE(s.view.GetRedoList()->empty());
    EXPECT_EQ(s.Written(), changed);
}

} // namespace
