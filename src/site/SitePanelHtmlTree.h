// The site panel's Html and Group tabs: the element tree of the active page
// in a tree control, listed one level ahead of what is expanded (Html) or
// its pictures, applets, links, scripts and components flat under their
// groups (Group), brought up to date after edits by a refresh that runs on
// the interface thread in short slices, and kept in step with the page's
// selection both ways.
#pragma once

#include <atomic>
#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/TreeControl.h"
#include "site/SitePanelHtmlGroups.h"
#include "util/Geometry.h"

class CElement;
class CInputView;
class CRazoruDoc;
class CTreeNode;

class CSitePanelDlg {
public:
    explicit CSitePanelDlg(ITreeControl& tree);

    // Answers the active page's view (null without a page); set by the host.
    std::function<CInputView*()> m_activeView;
    // Microseconds of a steady clock (the slices' budget is measured on it).
    std::function<long long()> m_clockUs;

    // Takes the active page's view and document; false without a page.
    bool UpdateActiveDocument();
    CInputView* GetView() const { return m_pView; }

    // Asks for the tree of the current page (the Html tab's or the Group
    // tab's): 0 while rebuilding is disabled or without a page root
    // (without a page the tree is emptied); else the refresh is made
    // pending, a refresh in progress is cancelled, and 1.
    int RebuildHtmlTree();
    // Deletes every item with selection sync off.
    void ClearHtmlTree();

    // What a slice of refresh work ended with.
    enum class RefreshResult {
        Idle,      // nothing pending, or no page (pending cleared)
        More,      // the budget ran out: call again
        Done,      // the tree is up to date (pending cleared)
        Cancelled, // the cancel word stopped it; pending stays
    };
    // Works on the pending refresh for at most budgetUs microseconds of
    // the clock, continuing where the last slice stopped.
    RefreshResult ContinueRefresh(long long budgetUs);
    // An input in the page: a refresh under way starts over at its next
    // slice (the page may change before it).
    void InterruptRefresh();
    // Runs the pending refresh to its end at once.
    RefreshResult RefreshNow();
    // Work units the last slice did (tree changes and nodes visited).
    int GetLastSliceSteps() const { return m_nSliceSteps; }

    // Selects the item of the view's current element.
    void SyncHtmlTreeSelection(CInputView* view);

    // The tab shown (SitePanelTabs.h). A new tab takes the active page
    // first; the Html tab rebuilds its tree unless the tree has the focus
    // (htmlTreeFocused), the Group tab always; m_storeTab keeps the tab
    // for the next run.
    void SelectTab(int tab, bool htmlTreeFocused);
    int GetCurrentTab() const { return m_nCurrentTab; }
    std::function<void(int)> m_storeTab;

    // --- Tree notifications ---
    void OnSelectionChanged(TreeItemHandle item);
    void OnItemExpanding(TreeItemHandle item);
    // Delete: the selected item's element (an emptied wrapper with it).
    void OnDeleteKey();
    // Double-click on item (the item under the cursor): the item is chosen
    // as a click chooses it; then the properties of a single selected
    // element, or a link's Hyperlink command.
    void OnDoubleClick(TreeItemHandle item);
    // Right-click on item: the item is chosen, then the page's own menu
    // for its first selected element shows (nothing on a group item).
    void OnContextMenu(TreeItemHandle item, CPoint screenPoint);
    // A drag starting on item: the item is chosen; the view whose
    // selection is to be dragged, or null (no page, no selection).
    CInputView* OnBeginDrag(TreeItemHandle item);

    // The host gives the page view the focus, gives the tree the focus
    // back, runs a command of the page view, or runs the property dialog
    // of an element.
    std::function<void(CInputView&)> m_focusView;
    std::function<void()> m_focusTree;
    std::function<void(CInputView&, int)> m_postViewCommand;
    std::function<void(CInputView&, CElement*)> m_showProperties;

    // The refresh words: pending (the tab needs a refresh), running (a
    // refresh is under way between slices), cancel (stop it).
    std::atomic<int> m_nRefreshPending{0};
    std::atomic<int> m_nRefreshRunning{0};
    std::atomic<int> m_nRefreshCancel{0};
    bool m_bSelectionSync = true;
    bool m_bRebuildEnabled = true;

private:
    // One item being brought in line with its node.
    struct Frame {
        TreeItemHandle item = nullptr;
        CTreeNode* node = nullptr;
        int phase = 0;
        // The child node noted next, then the child item looked at; the
        // child node, the item expected next and the last item placed; the
        // child item to descend into or prune.
        TreeItemHandle childItem = nullptr;
        CTreeNode* childNode = nullptr;
        TreeItemHandle cursor = nullptr;
        TreeItemHandle lastPlaced = nullptr;
        // The node's children when the frame started.
        std::unordered_set<const void*> children;
    };
    // The node the page's tree starts from in the view.
    CTreeNode* ViewRoot() const;
    void ResetRefresh();
    // Starts a refresh of the whole tree; false when it finished at once.
    bool BeginRefresh();
    // One unit of work; false when the refresh finished.
    bool Step();
    bool StepFrame(Frame& f);
    // Lists child under item as one step of a level's listing; the next
    // child to list, or null when the level is done.
    CTreeNode* ListOne(CTreeNode* child, TreeItemHandle item);
    Frame MakeFrame(TreeItemHandle item, CTreeNode* node) const;
    // item stands for one of the frame's children.
    bool BelongsTo(const Frame& f, TreeItemHandle item) const;
    bool Cancelled() const { return m_nRefreshCancel.load() != 0; }
    // Selection from the tree into the page.
    void SelectNodeInPage(CTreeNode* node);
    // Selects item in the tree, and its element in the page as a click
    // does; its node, or null when the page cannot take it.
    CTreeNode* ChooseItem(TreeItemHandle item);
    // The Group tab's refresh: one unit of work; false when it finished.
    bool StepGroups();
    // Whether item is the item of group, or of a group after it.
    bool IsGroupItem(TreeItemHandle item, int group) const;
    bool IsLaterGroupItem(TreeItemHandle item, int group) const;
    // The item's node when the page can be worked on from the tree.
    CTreeNode* NodeOfItem(TreeItemHandle item) const;
    // The page can take a selection or a command from the tree.
    bool TreeActionsAllowed() const;

    ITreeControl& m_tree;
    int m_nCurrentTab = 0;
    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    // The resumable refresh: the stack of items being refreshed, then the
    // finishing walk over the root's children.
    std::vector<Frame> m_stack;
    bool m_bFinishing = false;
    TreeItemHandle m_finishItem = nullptr;
    CTreeNode* m_finishChild = nullptr;
    CInputView* m_pRefreshView = nullptr;
    int m_nSliceSteps = 0;
    // The Group tab's refresh: a walk noting each group's elements, then
    // the groups and their items put in line with them, one at a time.
    struct GroupRefresh {
        bool active = false;
        int phase = 0;
        CTreeNode* root = nullptr;
        CTreeNode* next = nullptr; // the walk's next node
        HtmlGroupLists lists;
        // The root item, and whether it lists anew (another page, or the
        // Html tab's items): the root is collapsed at the end.
        TreeItemHandle rootItem = nullptr;
        bool fresh = false;
        int group = -1;                       // the group being placed
        TreeItemHandle groupCursor = nullptr; // the group item expected next
        TreeItemHandle lastGroup = nullptr;   // the last group item placed
        TreeItemHandle groupItem = nullptr;
        std::unordered_set<const void*> wanted; // the group's elements
        size_t index = 0;                       // its next element
        TreeItemHandle itemCursor = nullptr;    // its item expected next
        TreeItemHandle lastPlaced = nullptr;
    };
    GroupRefresh m_group;
};
