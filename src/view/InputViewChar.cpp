// The character handler, leaving a list item and the test whether anything
// after an element is selected.
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/InputView.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEscape = 27;

// Set while any view handles a character: one that arrives meanwhile (from
// a message loop run inside the handler) is not typed.
bool g_bHandlingChar = false;

// A P's first (last) leaf; any other element itself.
CElement* LeafOfParagraph(CElement* element, bool first)
{
    if (element->GetTagCode() != TAG_P)
        return element;
    CTreeNode* leaf = element->GetTreeNode();
    while (CTreeNode* next = first ? leaf->GetFirstChild() : leaf->GetLastChild())
        leaf = next;
    return leaf->GetElement();
}

} // namespace

bool CInputView::OnChar(int character, int, int)
{
    if (g_bHandlingChar || m_screen.m_viewMode == VIEWMODE_SOURCE || m_caret.m_trackingCommand != 0 ||
        m_caret.m_ctrlDown || !m_pDocument)
        return false;
    g_bHandlingChar = true;
    m_caret.m_formatFollowsCaret = false;
    TypingOutputs out;
    switch (character) {
    case kBackspace:
        // The deletion itself happened on key-down.
        SetModified(true);
        break;
    case kTab:
        if (m_caret.m_shiftDown)
            Keys().MoveToPreviousCell();
        else
            Keys().MoveToNextCell();
        SetModified(true);
        break;
    case kEscape:
        break;
    default:
        m_caret.m_typedCharacter = character;
        m_caret.m_currentKey = character;
        m_caret.m_caretMoved = false;
        InsertTypedCharacter(character, &out);
        SetModified(true);
        break;
    }
    g_bHandlingChar = false;
    m_caret.m_pFirstSelected = nullptr;
    m_caret.m_bFirstSelectedValid = true;

    CElement* current = GetCurrentElement();
    if (out.fastRelayout)
        out.wholePage = current ? FastRelayoutTextLine(current, current->GetCaretOffset(), 0) : 1;
    if (out.wholePage) {
        // The layout starts again at the block typed into when it can.
        InvalidateElement(out.typedInto ? out.typedInto : current, true, false, true);
        SetCurrentElement(GetCurrentElement(), true);
    } else {
        m_pass.m_needsLayout = false;
    }
    m_caret.m_typedCharacter = -1;
    m_caret.m_currentKey = -1;
    return true;
}

void CInputView::RemoveListItem(CElement* element)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    static constexpr int kItemOrCell[] = {TAG_LI, TAG_TD, TAG_TH};
    CElement* item = element ? element->FindEnclosing(kItemOrCell, true) : nullptr;
    if (!tree || !item || item->GetTagCode() != TAG_LI || !item->GetTreeNode())
        return;
    CTreeNode* itemNode = item->GetTreeNode();
    auto inItem = [&](CElement* e) { return CPageTree::SubtreeContains(itemNode, e->GetTreeNode()); };
    auto body = [&]() { return GetDisplayedRoot() == tree->GetRoot() ? nullptr : GetPaneBodyElement(); };

    // The caret goes to the first stop after the item, else the last one
    // before it, else the BODY.
    CElement* target = element;
    bool found = NextCaretElement(&target, CPageTree::CARET_STOP_ANY) == 0;
    while (found && inItem(target))
        found = NextCaretElement(&target, CPageTree::CARET_STOP_ANY) == 0;
    if (found) {
        target = CPageTree::SetCaretAtEdge(LeafOfParagraph(target, true), 1);
    } else {
        target = element;
        found = PrevCaretElement(&target, CPageTree::STEP_FLOW_ITEM) == 0;
        while (found && inItem(target))
            found = PrevCaretElement(&target, CPageTree::STEP_FLOW_ITEM) == 0;
        CElement* beforeTarget = target;
        if (!found || (CPageTree::IsAncestorOf(target->GetTreeNode(), element->GetTreeNode()) &&
                       PrevCaretElement(&beforeTarget, CPageTree::STEP_FLOW_ITEM) != 0)) {
            target = body();
        } else {
            target = CPageTree::SetCaretAtEdge(LeafOfParagraph(target, false), 2);
        }
    }
    SetCurrentElement(target, true);
    DeleteListItem(item);
}

bool CInputView::IsLastSelectedIn(CElement* element, int tag)
{
    if (!element || !element->GetTreeNode())
        return false;
    const int tags[] = {tag};
    CElement* enclosing = element->FindEnclosing(tags, true);
    if (!enclosing || !enclosing->GetTreeNode())
        return false;
    CTreeNode* scope = enclosing->GetTreeNode();
    for (CTreeNode* n = CPageTree::NextAfterSubtree(element->GetTreeNode(), scope); n;
         n = CPageTree::NextInOrder(n, scope))
        if (n->GetElement() && n->GetElement()->IsSelected())
            return false;
    return true;
}
