// Undo steps: the typing run, the snapshot trees a step owns and the
// freeing of steps. What reads the view (the recorders, the lists) is in
// src/view/PageTreeUndoView.cpp.
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/UndoJournal.h"
#include "model/UndoStep.h"

UndoStep::UndoStep() = default;
UndoStep::~UndoStep() = default;
UndoStep::UndoStep(UndoStep&&) noexcept = default;
UndoStep& UndoStep::operator=(UndoStep&&) noexcept = default;

namespace {

// The keys that end a typing run: Esc, Page Up to Down (the four arrows,
// Home and End among them), Insert, and -1 (forced).
bool EndsTypingRun(int key)
{
    return key == -1 || key == 27 || (key >= 33 && key <= 40) || key == 45;
}

} // namespace

void CPageTree::EndTypingRun(int key)
{
    if (m_nTypingKey == -1 || !EndsTypingRun(key))
        return;
    m_nTypingKey = -1;
    m_nTypingCaretOffset = -1;
    m_pTypingElement = nullptr;
}

void CPageTree::StartTypingRun(int key, CElement* element)
{
    m_nTypingKey = key;
    if (!element)
        return;
    m_pTypingElement = element;
    m_nTypingCaretOffset = element->GetCaretOffset();
}

void CPageTree::CloneSubtreeInto(const CElement* element, CPageTree* tree, CTreeNode* anchor)
{
    if (!element || !tree)
        return;
    std::unique_ptr<CElement> clone = CopyForUndo(*element);
    if (!clone)
        return;
    clone->SetCloneSource(element);
    CElement* made = clone.get();
    CTreeNode* node = nullptr;
    if (anchor) {
        node = tree->AppendChild(anchor, std::move(clone));
    } else if (!tree->m_pRoot) {
        node = tree->AppendChild(nullptr, std::move(clone));
    } else if (!tree->m_pRoot->m_pElement) {
        // An empty root node takes the clone as its element.
        node = tree->m_pRoot;
        node->m_pElement = std::move(clone);
        made->SetTreeNode(node);
    } else {
        // A root with an element keeps it; the clone goes under it.
        node = tree->AppendChild(tree->m_pRoot, std::move(clone));
    }
    if (node && element->GetTreeNode())
        element->CloneChildrenInto(made, tree, 0);
    if (node)
        KeepEditorMarksInSubtree(element->GetTreeNode(), node);
}

std::unique_ptr<CElement> CPageTree::CopyForUndo(const CElement& source)
{
    std::unique_ptr<CElement> copy = CopyElement(source, 0);
    if (copy)
        KeepEditorMarks(source, *copy);
    return copy;
}

void CPageTree::KeepEditorMarks(const CElement& source, CElement& copy)
{
    copy.SetImplied(source.IsImplied());
    copy.SetPlaceholder(source.IsPlaceholder());
    copy.SetFromPage(source.IsFromPage());
}

void CPageTree::KeepEditorMarksInSubtree(const CTreeNode* source, CTreeNode* clone)
{
    // The clone has the source's shape: both walks meet the same elements.
    const CTreeNode* s = source;
    CTreeNode* c = clone;
    while (s && c) {
        if (s->GetElement() && c->GetElement())
            KeepEditorMarks(*s->GetElement(), *c->GetElement());
        s = NextInOrder(s, source);
        c = NextInOrder(c, clone);
    }
}

std::unique_ptr<CPageTree> CPageTree::MakeSubtreeSnapshot(const CElement& top, const CElement& saved)
{
    std::unique_ptr<CElement> root = CopyForUndo(top);
    if (!root)
        return nullptr;
    auto tree = std::make_unique<CPageTree>(nullptr, std::move(root));
    if (!tree->m_pRoot)
        return nullptr;
    CloneSubtreeInto(&saved, tree.get(), tree->m_pRoot);
    return tree;
}

void CPageTree::FreeUndoStep(UndoStep& step)
{
    step.stateRecords = {};
    step.selection = {};
    step.serials = {};
    // The snapshot tree frees its elements with it; a journal frees the
    // subtrees it kept.
    step.snapshot.reset();
    step.journal.reset();
}

void CPageTree::FreeUndoList(UndoList& list)
{
    for (UndoStep& step : list)
        FreeUndoStep(step);
    list.clear();
}

std::size_t CPageTree::UndoListBytes(const UndoList& list)
{
    std::size_t bytes = 0;
    for (const UndoStep& step : list) {
        if (step.journal)
            bytes += step.journal->bytes;
        if (step.snapshot && step.snapshot->GetRoot())
            for (const CTreeNode* n = step.snapshot->GetRoot(); n; n = NextInOrder(n, step.snapshot->GetRoot()))
                bytes += sizeof(CTreeNode) + sizeof(CElement) + (n->GetElement() ? n->GetElement()->GetText().size() : 0);
    }
    return bytes;
}
