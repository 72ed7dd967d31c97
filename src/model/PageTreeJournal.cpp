// The undo journal's side in the tree: link changes and first edits of
// elements recorded while a journal is open, nodes kept instead of freed,
// and the backward replay that takes a step's changes back.
#include <unordered_set>

#include "model/PageTree.h"
#include "model/UndoJournal.h"

void CPageTree::SetOpenJournal(CUndoJournal* journal)
{
    m_pJournal = journal;
}

std::unique_ptr<CUndoJournal> CPageTree::MakeJournal()
{
    auto journal = std::make_unique<CUndoJournal>();
    journal->owner = m_journalOwner;
    return journal;
}

void CPageTree::SaveFieldsToJournal(const CElement* e)
{
    CTreeNode* node = e ? e->GetTreeNode() : nullptr;
    // Only an element of the page itself: not one of a copy sharing the
    // document, nor one of a subtree already taken out.
    if (!node || m_pJournal->savedElements.contains(e) || !IsInPage(e))
        return;
    m_pJournal->savedElements.insert(e);
    std::unique_ptr<CElement> saved = CopyForUndo(*e);
    if (!saved)
        return;
    m_pJournal->bytes += sizeof(CElement) + saved->GetText().size();
    JournalOp& op = m_pJournal->ops.emplace_back();
    op.kind = JournalOp::FIELDS;
    op.first = node;
    op.saved = std::move(saved);
}

bool CPageTree::IsInPage(const CElement* e) const
{
    const CTreeNode* n = e ? e->GetTreeNode() : nullptr;
    if (!n)
        return false;
    while (n->m_pParent)
        n = n->m_pParent;
    return n == m_pRoot;
}

void CPageTree::JournalRun(int kind, CTreeNode* first, CTreeNode* last, CTreeNode* parent, CTreeNode* prev)
{
    JournalOp& op = m_pJournal->ops.emplace_back();
    op.kind = static_cast<JournalOp::Kind>(kind);
    op.first = first;
    op.last = last;
    op.parent = parent;
    op.prev = prev;
    m_pJournal->bytes += sizeof(JournalOp);
}

void CPageTree::CloseJournal(CUndoJournal& journal) const
{
    // A run the step took out and did not put back has a first node
    // without a back link (a linked node always has one).
    journal.owned.clear();
    std::unordered_set<const CTreeNode*> seen;
    for (const JournalOp& op : journal.ops)
        if (op.kind == JournalOp::CUT && op.first != m_pRoot && !op.first->m_pPrevLink &&
            seen.insert(op.first).second)
            journal.owned.push_back(op.first);
}

void CPageTree::ReplayJournalBackwards(CUndoJournal& journal, std::vector<ReplayedNode>& changed)
{
    const std::vector<CLayoutContext*> views = ViewsOfPage();
    for (auto it = journal.ops.rbegin(); it != journal.ops.rend(); ++it) {
        JournalOp& op = *it;
        switch (op.kind) {
        case JournalOp::LINKED: {
            // The run leaves again: the views forget what it holds.
            for (CTreeNode* n = op.first;; n = n->m_pNextSibling) {
                for (CTreeNode* d = n; d; d = NextInOrder(d, n))
                    ForgetRemovedNode(d, views);
                if (n == op.last)
                    break;
            }
            changed.push_back({op.parent, false, true});
            CutRun(op.first, op.last);
            for (CTreeNode* n = op.first; n; n = n->m_pNextSibling)
                n->m_pParent = nullptr;
            break;
        }
        case JournalOp::CUT: {
            for (CTreeNode* n = op.first; n; n = n->m_pNextSibling)
                n->m_pParent = op.parent;
            CTreeNode* next = op.prev ? op.prev->m_pNextSibling : op.parent->m_pFirstChild;
            LinkRun(op.parent, op.first, op.last, op.prev, next);
            for (CTreeNode* n = op.first;; n = n->m_pNextSibling) {
                changed.push_back({n, true});
                if (n == op.last)
                    break;
            }
            break;
        }
        case JournalOp::FIELDS:
            if (CElement* e = op.first->GetElement()) {
                JournalFields(e);
                e->RestoreUndoFields(*op.saved);
                changed.push_back({op.first, false});
            }
            break;
        }
    }
    // Everything the journal kept is back in the page.
    journal.owned.clear();
}
