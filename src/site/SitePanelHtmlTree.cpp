// The site panel's Html tab: rebuild requests, the sliced refresh of the
// tree against the page (the Group tab's steps are in
// SitePanelHtmlTreeGroups.cpp).
#include "site/SitePanelHtmlTree.h"

#include <chrono>

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "site/SitePanelTabs.h"
#include "view/InputView.h"

namespace {

long long SteadyMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Frame phases of the refresh of one item.
enum : int {
    PHASE_COLLECT = 0,        // the node's children are noted, a run at a time
    PHASE_DROP_STRANGERS,     // child items whose node left are deleted
    PHASE_MATCH_CHILDREN,     // the node's children beside the child items
    PHASE_DROP_REST,          // items after the last match are deleted
    PHASE_DESCEND,            // expanded: refresh each child; else prune
};

int HtmlIcon()
{
    TagTableEntry row;
    return LookupTagRow(AppTagTables(), TAG_HTML, row) ? row.treeIcon : 0;
}

} // namespace

CSitePanelDlg::CSitePanelDlg(ITreeControl& tree) : m_clockUs(SteadyMicroseconds), m_tree(tree) {}

bool CSitePanelDlg::UpdateActiveDocument()
{
    m_pView = m_activeView ? m_activeView() : nullptr;
    m_pDocument = m_pView ? m_pView->GetDocument() : nullptr;
    if (!m_pDocument)
        m_pView = nullptr;
    return m_pView != nullptr;
}

CTreeNode* CSitePanelDlg::ViewRoot() const
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    return tree ? tree->ViewRootNode(m_pView) : nullptr;
}

int CSitePanelDlg::RebuildHtmlTree()
{
    if (!m_bRebuildEnabled)
        return 0;
    if (!UpdateActiveDocument()) {
        ClearHtmlTree();
        ResetRefresh();
        m_nRefreshPending = 0;
        return 0;
    }
    if (!ViewRoot())
        return 0;
    m_nRefreshPending = 1;
    m_nRefreshCancel = 1;
    return 1;
}

void CSitePanelDlg::SelectTab(int tab, bool htmlTreeFocused)
{
    UpdateActiveDocument();
    tab = SitePanelTabFromSetting(tab);
    const int previous = m_nCurrentTab;
    m_nCurrentTab = tab;
    if (tab == kTabGroup || (tab == kTabHtml && (!htmlTreeFocused || previous == kTabGroup)))
        RebuildHtmlTree();
    if (m_storeTab)
        m_storeTab(tab);
}

void CSitePanelDlg::ClearHtmlTree()
{
    const bool sync = m_bSelectionSync;
    m_bSelectionSync = false;
    while (TreeItemHandle top = m_tree.GetFirstChild(nullptr))
        m_tree.DeleteItem(top);
    m_bSelectionSync = sync;
}

void CSitePanelDlg::InterruptRefresh()
{
    if (m_nRefreshRunning)
        m_nRefreshCancel = 1;
}

void CSitePanelDlg::ResetRefresh()
{
    m_stack.clear();
    m_bFinishing = false;
    m_finishItem = nullptr;
    m_finishChild = nullptr;
    m_pRefreshView = nullptr;
    m_nRefreshRunning = 0;
    m_group = GroupRefresh();
}

bool CSitePanelDlg::BelongsTo(const Frame& f, TreeItemHandle item) const
{
    // A node's address may be reused by a node made after it: an item
    // belongs to a child only when that child remembers it too.
    void* data = m_tree.GetItemData(item);
    return f.children.count(data) && static_cast<CTreeNode*>(data)->GetHtmlTreeItem() == item;
}

CSitePanelDlg::Frame CSitePanelDlg::MakeFrame(TreeItemHandle item, CTreeNode* node) const
{
    Frame f;
    f.item = item;
    f.node = node;
    f.childNode = node->GetFirstChild();
    return f;
}

bool CSitePanelDlg::BeginRefresh()
{
    m_nRefreshRunning = 1;
    m_nRefreshCancel = 0;
    m_pRefreshView = m_pView;
    CTreeNode* root = ViewRoot();
    if (m_nCurrentTab == kTabGroup) {
        m_group = GroupRefresh();
        m_group.active = true;
        m_group.root = root;
        m_group.next = root;
        return true;
    }
    const bool sync = m_bSelectionSync;
    m_bSelectionSync = false;
    TreeItemHandle first = m_tree.GetFirstChild(nullptr);
    // Only one top-level item is kept: the root.
    while (TreeItemHandle extra = first ? m_tree.GetNextSibling(first) : nullptr)
        m_tree.DeleteItem(extra);
    bool started = false;
    if (!first || m_tree.GetItemData(first) != root || root->GetHtmlTreeItem() != first) {
        // A new tree, or the tree of another page: the root is bound to
        // this page's root node and its top level listed.
        if (!first) {
            first = CPageTree::InsertHtmlTreeItem(root, m_tree, nullptr, nullptr, "Html");
        } else {
            m_tree.DeleteChildren(first);
            m_tree.SetItemData(first, root);
            m_tree.SetItemImage(first, HtmlIcon());
            root->SetHtmlTreeItem(first);
        }
        m_tree.SetItemImage(first, HtmlIcon());
        CPageTree::AddHtmlTreeItems(root, m_tree, first, nullptr);
        m_tree.Collapse(first);
    } else {
        m_stack.push_back(MakeFrame(first, root));
        started = true;
    }
    m_bSelectionSync = sync;
    if (!started) {
        m_bFinishing = true;
        m_finishItem = first;
        m_finishChild = nullptr;
    }
    return true;
}

CTreeNode* CSitePanelDlg::ListOne(CTreeNode* child, TreeItemHandle item)
{
    if (!CPageTree::AddHtmlTreeItem(child, m_tree, item))
        return nullptr;
    return child->GetNextSibling();
}

bool CSitePanelDlg::StepFrame(Frame& f)
{
    // Children noted per step: a page's BODY may have thousands.
    constexpr int kCollectRun = 256;
    switch (f.phase) {
    case PHASE_COLLECT:
        for (int i = 0; i < kCollectRun && f.childNode; ++i, f.childNode = f.childNode->GetNextSibling())
            f.children.insert(f.childNode);
        if (!f.childNode) {
            f.phase = PHASE_DROP_STRANGERS;
            f.childItem = m_tree.GetFirstChild(f.item);
        }
        return true;
    case PHASE_DROP_STRANGERS:
        if (TreeItemHandle ci = f.childItem) {
            f.childItem = m_tree.GetNextSibling(ci);
            if (!BelongsTo(f, ci))
                m_tree.DeleteItem(ci);
            return true;
        }
        f.phase = PHASE_MATCH_CHILDREN;
        f.childNode = f.node->GetFirstChild();
        f.cursor = m_tree.GetFirstChild(f.item);
        f.lastPlaced = nullptr;
        return true;
    case PHASE_MATCH_CHILDREN:
        if (CTreeNode* child = f.childNode) {
            f.childNode = child->GetNextSibling();
            if (f.cursor && m_tree.GetItemData(f.cursor) == child && child->GetHtmlTreeItem() == f.cursor) {
                f.lastPlaced = f.cursor;
                f.cursor = m_tree.GetNextSibling(f.cursor);
                return true;
            }
            // A child without an item of its own here gets one in its
            // place; a placeholder or a child without label gets none.
            const CElement* e = child->GetElement();
            if (!e || e->IsPlaceholder())
                return true;
            const std::string label = CPageTree::HtmlTreeLabel(child, false);
            if (!label.empty())
                f.lastPlaced = CPageTree::InsertHtmlTreeItem(child, m_tree, f.item, f.lastPlaced, label);
            return true;
        }
        f.phase = PHASE_DROP_REST;
        return true;
    case PHASE_DROP_REST:
        if (TreeItemHandle rest = f.cursor) {
            f.cursor = m_tree.GetNextSibling(rest);
            m_tree.DeleteItem(rest);
            return true;
        }
        f.phase = PHASE_DESCEND;
        f.childItem = m_tree.GetFirstChild(f.item);
        return true;
    default:
        break;
    }
    // PHASE_DESCEND: an expanded item's children are refreshed in turn; a
    // collapsed item keeps its children but none of theirs.
    TreeItemHandle ci = f.childItem;
    if (!ci)
        return false;
    f.childItem = m_tree.GetNextSibling(ci);
    if (!BelongsTo(f, ci))
        return false;
    void* data = m_tree.GetItemData(ci);
    if (m_tree.IsExpanded(f.item))
        m_stack.push_back(MakeFrame(ci, static_cast<CTreeNode*>(data)));
    else
        m_tree.DeleteChildren(ci);
    return true;
}

bool CSitePanelDlg::Step()
{
    if (m_group.active)
        return StepGroups();
    if (!m_stack.empty()) {
        const size_t depth = m_stack.size();
        const bool more = StepFrame(m_stack.back());
        if (!more && m_stack.size() == depth)
            m_stack.pop_back();
        if (m_stack.empty()) {
            m_bFinishing = true;
            m_finishItem = m_tree.GetFirstChild(nullptr);
            m_finishChild = nullptr;
        }
        return true;
    }
    if (!m_bFinishing)
        return false;
    // Finishing: under a collapsed root, each top-level item lists its
    // children so that it shows whether it has any; then the root opens.
    TreeItemHandle root = m_tree.GetFirstChild(nullptr);
    if (root && !m_tree.IsExpanded(root)) {
        if (m_finishChild) {
            m_finishChild = ListOne(m_finishChild, m_finishItem);
            return true;
        }
        m_finishItem = m_finishItem == root ? m_tree.GetFirstChild(root) : m_tree.GetNextSibling(m_finishItem);
        auto* node = m_finishItem ? static_cast<CTreeNode*>(m_tree.GetItemData(m_finishItem)) : nullptr;
        if (node) {
            m_finishChild = node->GetFirstChild();
            return true;
        }
        m_tree.Expand(root);
    }
    m_tree.Refresh();
    m_bFinishing = false;
    return false;
}

CSitePanelDlg::RefreshResult CSitePanelDlg::ContinueRefresh(long long budgetUs)
{
    m_nSliceSteps = 0;
    if (m_nRefreshRunning) {
        // An edit, an input or another page since the last slice: the
        // walk may hold nodes that are gone, so it starts over.
        UpdateActiveDocument();
        if (m_nRefreshCancel || m_pView != m_pRefreshView)
            ResetRefresh();
    }
    if (!m_nRefreshRunning) {
        if (!m_nRefreshPending)
            return RefreshResult::Idle;
        if (!UpdateActiveDocument() || !ViewRoot()) {
            m_nRefreshPending = 0;
            return RefreshResult::Idle;
        }
        if (m_pView->InSourceMode())
            return RefreshResult::Idle;
    }
    const long long start = m_clockUs();
    if (!m_nRefreshRunning) {
        BeginRefresh();
        ++m_nSliceSteps;
    }
    const bool sync = m_bSelectionSync;
    m_bSelectionSync = false;
    RefreshResult result = RefreshResult::More;
    while (true) {
        if (Cancelled()) {
            ResetRefresh();
            result = RefreshResult::Cancelled;
            break;
        }
        if (!Step()) {
            ResetRefresh();
            m_nRefreshPending = 0;
            result = RefreshResult::Done;
            break;
        }
        ++m_nSliceSteps;
        if (m_clockUs() - start >= budgetUs)
            break;
    }
    m_bSelectionSync = sync;
    return result;
}

CSitePanelDlg::RefreshResult CSitePanelDlg::RefreshNow()
{
    RefreshResult r = ContinueRefresh(1LL << 60);
    return r;
}
