// The character handler, leaving a list item and the test whether anything
// after an element is selected.
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/CommandIds.h"
#include "util/Utf8.h"
#include "view/InputView.h"
#include "view/SourcePane.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEscape = 27;
constexpr int kReturn = 13;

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

bool CViewTyping::OnChar(int character, int, int)
{
    // Enter ends a polygon being drawn (its corners become an area); it
    // breaks no paragraph.
    if (character == kReturn && !g_bHandlingChar && m_view.m_caret.m_trackingCommand == ID_MAP_POLYGON) {
        m_view.Mouse().EndTracking();
        return true;
    }
    if (g_bHandlingChar || m_view.m_screen.m_viewMode == CInputView::VIEWMODE_SOURCE ||
        m_view.m_caret.m_trackingCommand != 0 || m_view.m_caret.m_ctrlDown || !m_view.GetDocument())
        return false;
    g_bHandlingChar = true;
    m_view.m_caret.m_formatFollowsCaret = false;
    TypingOutputs out;
    switch (character) {
    case kBackspace:
        // The deletion itself happened on key-down.
        m_view.SetModified(true);
        break;
    case kTab:
        if (m_view.m_caret.m_shiftDown)
            m_view.Keys().MoveToPreviousCell();
        else
            m_view.Keys().MoveToNextCell();
        m_view.SetModified(true);
        break;
    case kEscape:
        break;
    default:
        m_view.m_caret.m_typedCharacter = character;
        m_view.m_caret.m_currentKey = character;
        m_view.m_caret.m_caretMoved = false;
        InsertTypedCharacter(character, &out);
        m_view.SetModified(true);
        break;
    }
    g_bHandlingChar = false;

    CElement* current = m_view.GetCurrentElement();
    if (out.fastRelayout)
        out.wholePage = current ? FastRelayoutTextLine(current, current->GetCaretOffset(), 0) : 1;
    if (out.wholePage) {
        // The layout starts again at the block typed into when it can.
        m_view.InvalidateElement(out.typedInto ? out.typedInto : current, true, false, true);
        m_view.SetCurrentElement(m_view.GetCurrentElement(), true);
    } else {
        m_view.m_pass.m_needsLayout = false;
    }
    m_view.m_caret.m_typedCharacter = -1;
    m_view.m_caret.m_currentKey = -1;
    return true;
}

void CInputView::TypeCharacter(char32_t character)
{
    if (InSourceMode()) {
        if (ISourcePane* pane = GetSourcePane())
            pane->InsertText(ToUtf8(character));
        return;
    }
    m_typing.OnChar(static_cast<int>(character), 0, 0);
}

void CViewTyping::RemoveListItem(CElement* element)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    static constexpr int kItemOrCell[] = {TAG_LI, TAG_TD, TAG_TH};
    CElement* item = element ? element->FindEnclosing(kItemOrCell, true) : nullptr;
    if (!tree || !item || item->GetTagCode() != TAG_LI || !item->GetTreeNode())
        return;
    CTreeNode* itemNode = item->GetTreeNode();
    auto inItem = [&](CElement* e) { return CPageTree::SubtreeContains(itemNode, e->GetTreeNode()); };
    auto body = [&]() {
        return m_view.GetDisplayedRoot() == tree->GetRoot() ? nullptr : m_view.GetPaneBodyElement();
    };

    // The caret goes to the first stop after the item, else the last one
    // before it, else the BODY.
    CElement* target = element;
    bool found = m_view.NextCaretElement(&target, CPageTree::CARET_STOP_ANY) == 0;
    while (found && inItem(target))
        found = m_view.NextCaretElement(&target, CPageTree::CARET_STOP_ANY) == 0;
    if (found) {
        target = CPageTree::SetCaretAtEdge(LeafOfParagraph(target, true), 1);
    } else {
        target = element;
        found = m_view.PrevCaretElement(&target, CPageTree::STEP_FLOW_ITEM) == 0;
        while (found && inItem(target))
            found = m_view.PrevCaretElement(&target, CPageTree::STEP_FLOW_ITEM) == 0;
        CElement* beforeTarget = target;
        if (!found || (CPageTree::IsAncestorOf(target->GetTreeNode(), element->GetTreeNode()) &&
                       m_view.PrevCaretElement(&beforeTarget, CPageTree::STEP_FLOW_ITEM) != 0)) {
            target = body();
        } else {
            target = CPageTree::SetCaretAtEdge(LeafOfParagraph(target, false), 2);
        }
    }
    m_view.SetCurrentElement(target, true);
    DeleteListItem(item);
}

bool CViewTyping::IsLastSelectedIn(CElement* element, int tag)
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
