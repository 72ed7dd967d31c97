// Term and Definition: the same procedure with the item kind to make (DT
// or DD) and the other kind. A paragraph goes into a new item that joins
// the definition lists beside it; an item of the other kind is replaced by
// one of this kind holding its children; an element outside any paragraph
// gets a list and an item of its own in its place (inside its cell, when it
// is in one).
#include "commands/DefinitionListCommands.h"

#include "commands/ParagraphFormatsShared.h"
#include "model/ElementFactory.h"
#include "model/TagTable.h"
#include "model/TextFormat.h"
#include "model/UndoStep.h"

using namespace paragraph_formats;

namespace {

constexpr int kItemTags[] = {TAG_DT, TAG_DD, TAG_TD, TAG_TH};
constexpr int kParagraphHosts[] = {TAG_P, TAG_TD, TAG_TH};

bool IsCell(const CElement* element)
{
    return element && (element->GetTagCode() == TAG_TD || element->GetTagCode() == TAG_TH);
}

// One run of the command: the item kind it makes, and whether the run's
// undo step is taken (the first change takes it, a selection of several
// elements takes the whole page's before any).
class CDefinitionItems {
public:
    CDefinitionItems(CCommandTarget& target, int itemTag, int otherTag)
        : m_target(target), m_view(target.View()), m_doc(*target.Document()), m_tree(*target.Tree()),
          m_itemTag(itemTag), m_otherTag(otherTag)
    {
    }

    void Run();

private:
    // The subject's item of the other kind becomes one of this kind.
    void ChangeItemKind(CElement* subject, CElement* item);
    // The paragraph goes into a new item, in the lists beside it.
    void MakeItemOfParagraph(CElement* paragraph);
    // The element (or a cell's content) goes into a new item of a new list
    // in its place.
    void MakeListInPlace(CElement* element);
    // An empty paragraph at the end of the page's BODY, made current; the
    // page's skeleton is made first. Null when there is no BODY to be had.
    CElement* NewParagraphAtEnd();
    void TakeStep(int action, CElement* element)
    {
        if (!m_stepTaken)
            m_stepRecorded = m_target.RecordUndo(action, element);
        m_stepTaken = true;
    }
    std::unique_ptr<CElement> Make(int tag) { return CreateElementOfTag(&m_doc, tag); }

    CCommandTarget& m_target;
    CInputView& m_view;
    CRazoruDoc& m_doc;
    CPageTree& m_tree;
    const int m_itemTag;
    const int m_otherTag;
    bool m_stepTaken = false;
    bool m_stepRecorded = false;
    bool m_changed = false;
};

CElement* CDefinitionItems::NewParagraphAtEnd()
{
    TakeStep(UNDO_ACTION_PAGE, nullptr);
    CElement* body = BodyForInsert(m_view);
    CTreeNode* p = body ? m_tree.AppendChild(body->GetTreeNode(), Make(TAG_P)) : nullptr;
    if (!p)
        return nullptr;
    TextFormat format;
    m_doc.GetCharFormat(format);
    CTreeNode* run = m_tree.AppendChild(p, m_view.MakeTextRun("\xC2\xA0", format, true));
    if (run) {
        CPageTree::SetCaretAtEdge(run->GetElement(), 1);
        m_view.SetCurrentElement(run->GetElement(), true);
    }
    m_changed = true;
    return p->GetElement();
}

void CDefinitionItems::ChangeItemKind(CElement* subject, CElement* item)
{
    CTreeNode* node = item->GetTreeNode();
    CTreeNode* parent = node->GetParent();
    if (!parent)
        return;
    TakeStep(UNDO_ACTION_BLOCK, parent->GetElement());
    NoteLeavingBlock(m_view, item);
    // An item of several paragraphs is split around the subject's one, so
    // that only that paragraph changes kind; text of the item's own stays
    // together, and the paragraphs stay whole.
    if (node->GetFirstChild() != node->GetLastChild() && subject != item)
        if (CTreeNode* branch = ChildHolding(node, subject->GetTreeNode());
            branch && branch->GetTagCode() == TAG_P)
            m_tree.LiftNode(parent, branch);
    CTreeNode* made = m_tree.InsertBefore(Make(m_itemTag), node);
    if (!made)
        return;
    if (node->GetFirstChild())
        m_tree.MoveNodes(made, node->GetFirstChild(), node->GetLastChild(), nullptr, true);
    if (m_view.GetCurrentElement() == item)
        m_view.SetCurrentElement(made->GetElement(), false);
    m_tree.DeleteNode(node, &m_view);
    NoteChangedBlock(m_view, made->GetElement());
    m_changed = true;
}

void CDefinitionItems::MakeItemOfParagraph(CElement* paragraph)
{
    CTreeNode* node = paragraph->GetTreeNode();
    CTreeNode* parent = node->GetParent();
    if (!parent)
        return;
    CElement* above = parent->GetElement();
    CElement* step =
        IsBody(above) ? above : (parent->GetParent() ? parent->GetParent()->GetElement() : nullptr);
    TakeStep(step ? UNDO_ACTION_BLOCK : UNDO_ACTION_PAGE, step);
    NoteLeavingBlock(m_view, paragraph);
    CTreeNode* item = m_tree.InsertBefore(Make(m_itemTag), node);
    if (!item)
        return;
    m_tree.MoveNodes(item, node, node, nullptr, true);
    CTreeNode* prev = item->GetPrevSibling();
    CTreeNode* next = item->GetNextSibling();
    const bool prevList = prev && prev->GetTagCode() == TAG_DL;
    const bool nextList = next && next->GetTagCode() == TAG_DL;
    CTreeNode* list = nullptr;
    if (prevList) {
        // The item goes to the end of the list before it; a list after it
        // joins that list too.
        NoteLeavingBlock(m_view, prev->GetElement());
        m_tree.MoveNodes(prev, item, item, nullptr, true);
        if (nextList) {
            NoteLeavingBlock(m_view, next->GetElement());
            if (next->GetFirstChild())
                m_tree.MoveNodes(prev, next->GetFirstChild(), next->GetLastChild(), nullptr, true);
            m_tree.DeleteNode(next, &m_view);
        }
        list = prev;
    } else if (nextList) {
        NoteLeavingBlock(m_view, next->GetElement());
        m_tree.MoveNodes(next, item, item, nullptr, false);
        list = next;
    } else {
        list = m_tree.InsertBefore(Make(TAG_DL), item);
        if (!list)
            return;
        m_tree.MoveNodes(list, item, item, nullptr, true);
    }
    NoteChangedBlock(m_view, list->GetElement());
    m_changed = true;
}

void CDefinitionItems::MakeListInPlace(CElement* element)
{
    CTreeNode* node = element->GetTreeNode();
    if (IsCell(element)) {
        // The cell itself: its content goes into the item, inside it.
        TakeStep(UNDO_ACTION_BLOCK, element);
        NoteLeavingBlock(m_view, element);
        CTreeNode* first = node->GetFirstChild();
        CTreeNode* last = node->GetLastChild();
        CTreeNode* list = m_tree.AppendChild(node, Make(TAG_DL));
        CTreeNode* item = list ? m_tree.AppendChild(list, Make(m_itemTag)) : nullptr;
        if (!item)
            return;
        if (first)
            m_tree.MoveNodes(item, first, last, nullptr, true);
        NoteChangedBlock(m_view, element);
        m_changed = true;
        return;
    }
    CTreeNode* parent = node->GetParent();
    if (!parent || !parent->GetElement())
        return;
    TakeStep(UNDO_ACTION_BLOCK, parent->GetElement());
    NoteLeavingBlock(m_view, element);
    CTreeNode* list = m_tree.InsertBefore(Make(TAG_DL), node);
    CTreeNode* item = list ? m_tree.AppendChild(list, Make(m_itemTag)) : nullptr;
    if (!item)
        return;
    m_tree.MoveNodes(item, node, node, nullptr, true);
    NoteChangedBlock(m_view, list->GetElement());
    m_changed = true;
}

void CDefinitionItems::Run()
{
    // A selection of several elements is one whole-page step, taken first.
    CElement* firstSelected = m_tree.GetFirstSelected(&m_view, false);
    if (firstSelected && m_tree.GetNextSelected(&m_view, false))
        TakeStep(UNDO_ACTION_PAGE, nullptr);
    CElement* const current = m_target.CurrentElement();
    // Without a paragraph to take (no page, no current element, the BODY
    // itself current) an empty one at the page's end becomes the item.
    if (!firstSelected && (!current || IsBody(current) || !m_target.BodyElement())) {
        if (CElement* paragraph = NewParagraphAtEnd())
            MakeItemOfParagraph(paragraph);
    } else {
        CParagraphSubjects subjects(m_view);
        while (CElement* subject = subjects.Next()) {
            if (subject->GetTagCode() == m_itemTag || IsBody(subject))
                continue;
            int code = 0;
            if (CElement* item = subject->FindEnclosing(kItemTags, true, &code)) {
                if (code == m_itemTag)
                    continue;
                if (code == m_otherTag) {
                    ChangeItemKind(subject, item);
                    continue;
                }
            }
            CElement* host = subject->FindEnclosing(kParagraphHosts, true, &code);
            if (host && code == TAG_P)
                MakeItemOfParagraph(host);
            else
                MakeListInPlace(subject);
        }
    }
    if (!m_changed) {
        // Nothing changed: no step and no mark of a change.
        if (m_stepRecorded)
            m_target.DiscardNewestUndo();
        return;
    }
    m_view.ClearSelection();
    FinishParagraphChange(m_view);
    if (CElement* now = m_target.CurrentElement())
        m_view.SetCurrentElement(now, true);
}

void RunDefinitionItems(CCommandTarget& target, int itemTag, int otherTag)
{
    if (target.InSourceMode() || !target.Document() || !target.Tree())
        return;
    CDefinitionItems(target, itemTag, otherTag).Run();
}

} // namespace

void OnFormatTerm(CCommandTarget& target)
{
    RunDefinitionItems(target, TAG_DT, TAG_DD);
}

void OnFormatDefinition(CCommandTarget& target)
{
    RunDefinitionItems(target, TAG_DD, TAG_DT);
}
