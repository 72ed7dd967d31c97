// The site panel's Html and Group tabs: the page's selection shown in the
// tree, and what choosing, expanding, double-clicking, right-clicking,
// dragging and deleting items does to the page.
#include "site/SitePanelHtmlTree.h"

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/UndoStep.h"
#include "site/SitePanelTabs.h"
#include "util/CommandIds.h"
#include "view/InputView.h"

namespace {

// Wrappers that go with their only child when it is deleted from the tree.
bool IsWrapperTag(int tag)
{
    static constexpr int kTags[] = {TAG_FONT, TAG_TT, TAG_I, TAG_B, TAG_U, TAG_STRIKE, TAG_BIG, TAG_SMALL, TAG_SUB,
                                    TAG_SUP, TAG_EM, TAG_STRONG, TAG_DFN, TAG_CODE, TAG_SAMP, TAG_KBD,
                                    TAG_VAR, TAG_CITE, TAG_A, TAG_FORM, TAG_TABLE, TAG_H1, TAG_H2, TAG_H3,
                                    TAG_H4, TAG_H5, TAG_H6, TAG_CENTER, TAG_PRE};
    for (int t : kTags)
        if (t == tag)
            return true;
    return false;
}

// Elements the tree never deletes.
bool IsFixedTag(int tag)
{
    return tag == TAG_BODY || tag == TAG_HEAD || tag == TAG_HTML || tag == TAG_TD || tag == TAG_TH;
}

} // namespace

bool CSitePanelDlg::TreeActionsAllowed() const
{
    return m_pView && m_pDocument && !m_nRefreshPending &&
           !m_pView->InSourceMode();
}

CTreeNode* CSitePanelDlg::NodeOfItem(TreeItemHandle item) const
{
    // Only a tree in step with the page is trusted: its items' nodes are
    // the page's.
    if (!item || !m_tree.ItemExists(item) || !TreeActionsAllowed())
        return nullptr;
    auto* node = static_cast<CTreeNode*>(m_tree.GetItemData(item));
    return node && node->GetHtmlTreeItem() == item ? node : nullptr;
}

void CSitePanelDlg::SyncHtmlTreeSelection(CInputView* view)
{
    if (!view || view != m_pView || m_nRefreshPending)
        return;
    CElement* current = view->GetCurrentElement();
    if (!current || !current->IsSelected())
        return;
    CTreeNode* node = current->GetTreeNode();
    if (!node || (m_nCurrentTab != kTabHtml && m_nCurrentTab != kTabGroup))
        return;
    TreeItemHandle target = nullptr;
    if (CPageTree::HasHtmlTreeItem(node, m_tree)) {
        target = node->GetHtmlTreeItem();
    } else if (m_nCurrentTab == kTabHtml) {
        // The Group tab lists no ancestors: only an element's own item.
        CTreeNode* listed = node->GetParent();
        while (listed && !CPageTree::HasHtmlTreeItem(listed, m_tree))
            listed = listed->GetParent();
        CTreeNode* above = listed ? listed->GetParent() : nullptr;
        if (above && CPageTree::HasHtmlTreeItem(above, m_tree))
            target = above->GetHtmlTreeItem();
    }
    if (!target)
        return;
    const bool sync = m_bSelectionSync;
    m_bSelectionSync = false;
    m_tree.SelectItem(target);
    m_bSelectionSync = sync;
}

void CSitePanelDlg::SelectNodeInPage(CTreeNode* node)
{
    CPageTree* tree = m_pDocument->GetPageTree();
    CTreeNode* pageRoot = tree->ViewRootNode(m_pView);
    tree->ClearSelectionFlags(pageRoot, false);
    // The root item ("Html") stands for the page as its HTML item does.
    if (node->GetTagCode() == TAG_HTML || node == pageRoot) {
        // The main page's HTML selects nothing; a frame page's selects its
        // body's content.
        if (pageRoot != tree->GetRoot())
            if (CTreeNode* body = tree->FindDescendantByTag(TAG_BODY, node)) {
                tree->SelectWholeSubtree(body);
                body->GetElement()->SelectWhole(0);
            }
    } else {
        tree->SelectWholeSubtree(node);
    }
    tree->InvalidateSelectionCache(m_pView);
    CElement* first = tree->GetFirstSelected(m_pView, false);
    if (first)
        m_pView->SetCurrentElement(first, true);
    // The selection's highlight changes, not the layout.
    m_pView->InvalidateClientArea();
    if (m_focusView)
        m_focusView(*m_pView);
    m_pView->UpdateCaret(CInputView::CARET_RECREATE, 0);
    m_pView->ScrollCaretIntoView(0);
    // The keyboard stays in the tree, so that the arrows go on choosing.
    if (m_focusTree)
        m_focusTree();
}

void CSitePanelDlg::OnSelectionChanged(TreeItemHandle item)
{
    if (!m_bSelectionSync || !UpdateActiveDocument())
        return;
    CTreeNode* node = NodeOfItem(item);
    if (!node)
        return;
    const int tag = node->GetTagCode();
    if (tag == TAG_HEAD || tag == TAG_BODY)
        return;
    SelectNodeInPage(node);
}

CTreeNode* CSitePanelDlg::ChooseItem(TreeItemHandle item)
{
    CTreeNode* node = NodeOfItem(item);
    if (!node)
        return nullptr;
    if (m_tree.GetSelection() != item) {
        const bool sync = m_bSelectionSync;
        m_bSelectionSync = false;
        m_tree.SelectItem(item);
        m_bSelectionSync = sync;
    }
    const int tag = node->GetTagCode();
    if (tag != TAG_HEAD && tag != TAG_BODY)
        SelectNodeInPage(node);
    return node;
}

void CSitePanelDlg::OnItemExpanding(TreeItemHandle item)
{
    // The Group tab's items list nothing below them.
    if (m_nCurrentTab == kTabGroup || !UpdateActiveDocument())
        return;
    CTreeNode* node = NodeOfItem(item);
    if (!node)
        return;
    // One level ahead of what shows: each listed child lists its children.
    for (CTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
        if (CPageTree::HasHtmlTreeItem(child, m_tree))
            CPageTree::AddHtmlTreeItems(child, m_tree, child->GetHtmlTreeItem(), nullptr);
}

void CSitePanelDlg::OnDoubleClick(TreeItemHandle item)
{
    if (!UpdateActiveDocument())
        return;
    // The first click of the two chose the item; the page's selection may
    // have moved since.
    CTreeNode* node = ChooseItem(item);
    if (!node)
        return;
    CPageTree* tree = m_pDocument->GetPageTree();
    tree->InvalidateSelectionCache(m_pView);
    CElement* first = tree->GetFirstSelected(m_pView, false);
    if (first && !tree->GetNextSelected(m_pView, false)) {
        if (m_showProperties)
            m_showProperties(*m_pView, first);
        return;
    }
    if (node->GetTagCode() != TAG_A)
        return;
    tree->ClearSelectionFlags(tree->ViewRootNode(m_pView), false);
    tree->SelectWholeSubtree(node);
    tree->InvalidateSelectionCache(m_pView);
    m_pView->SetCurrentElement(node->GetElement(), true);
    m_pView->InvalidateClientArea();
    if (m_postViewCommand)
        m_postViewCommand(*m_pView, ID_HYPERLINK);
}

void CSitePanelDlg::OnContextMenu(TreeItemHandle item, CPoint screenPoint)
{
    if (!UpdateActiveDocument() || !ChooseItem(item))
        return;
    // The menu the page shows for a right-click on its selection.
    CPageTree* tree = m_pDocument->GetPageTree();
    tree->InvalidateSelectionCache(m_pView);
    CElement* first = tree->GetFirstSelected(m_pView, false);
    if (first) {
        m_pView->SetCurrentElement(first, true);
        m_pView->m_caret.m_pLinkElement =
            first->GetTagCode() == TAG_A ? first : CPageTree::FindAncestorWithTags(first, TAG_A);
    }
    m_pDocument->ShowContextMenu(first, m_pView, screenPoint, first != nullptr);
}

CInputView* CSitePanelDlg::OnBeginDrag(TreeItemHandle item)
{
    if (!UpdateActiveDocument() || !ChooseItem(item))
        return nullptr;
    CPageTree* tree = m_pDocument->GetPageTree();
    tree->InvalidateSelectionCache(m_pView);
    return tree->GetFirstSelected(m_pView, false) ? m_pView : nullptr;
}

void CSitePanelDlg::OnDeleteKey()
{
    if (!UpdateActiveDocument())
        return;
    TreeItemHandle item = m_tree.GetSelection();
    CTreeNode* node = NodeOfItem(item);
    // The page's own root goes with none of its items either.
    if (!node || IsFixedTag(node->GetTagCode()) || node == ViewRoot())
        return;
    // An emptied wrapper goes with its only child.
    while (!node->GetPrevSibling() && !node->GetNextSibling() && node->GetParent() &&
           IsWrapperTag(node->GetParent()->GetTagCode()) &&
           CPageTree::HasHtmlTreeItem(node->GetParent(), m_tree)) {
        node = node->GetParent();
        item = node->GetHtmlTreeItem();
    }
    CPageTree* tree = m_pDocument->GetPageTree();
    CInputView* view = m_pView;
    if (m_focusView)
        m_focusView(*view);
    m_bRebuildEnabled = false;
    m_bSelectionSync = false;
    m_tree.DeleteItem(item);
    // The Group tab may list elements inside the one deleted under other
    // groups (a picture inside a link): their items go too, and so does a
    // group left empty.
    if (m_nCurrentTab == kTabGroup) {
        for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
            if (CPageTree::HasHtmlTreeItem(n, m_tree))
                m_tree.DeleteItem(n->GetHtmlTreeItem());
        TreeItemHandle root = m_tree.GetFirstChild(nullptr);
        for (TreeItemHandle group = root ? m_tree.GetFirstChild(root) : nullptr; group;) {
            TreeItemHandle next = m_tree.GetNextSibling(group);
            if (!m_tree.GetItemData(group) && !m_tree.GetFirstChild(group))
                m_tree.DeleteItem(group);
            group = next;
        }
    }
    CElement* parent = node->GetParent() ? node->GetParent()->GetElement() : nullptr;
    tree->RecordUndo(view, UNDO_ACTION_BLOCK | kUndoMergeBit, parent, 0);
    tree->DeleteNode(node, view);
    // A frame page puts the caret at the first text of its BODY.
    CElement* current = nullptr;
    CTreeNode* pageRoot = tree->ViewRootNode(view);
    if (pageRoot != tree->GetRoot())
        if (CTreeNode* body = tree->FindDescendantByTag(TAG_BODY, pageRoot)) {
            CTreeNode* first = tree->FirstDescendantWithFlags(body, 2);
            current = first ? CPageTree::SetCaretAtEdge(first->GetElement(), 1) : body->GetElement();
        }
    view->SetCurrentElement(current, true);
    view->m_pass.m_needsLayout = true;
    view->SetModified(true);
    view->InvalidateElement(nullptr, true, false, true);
    m_bRebuildEnabled = true;
    m_bSelectionSync = true;
}
