// The site panel in a plain window that the main window docks: four tabs
// (Html, Group, Gallery, Site) over the trees. The Html tree is brought up
// to date 300 ms after the input rests, in slices of at most 4 ms on the
// interface thread, so that typing never waits for it.
#pragma once

#include <functional>
#include <memory>

#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include "site/SitePanelGallery.h"
#include "site/SitePanelHtmlTree.h"

class CHtmlTreeMouse;
class CInputView;
class CSiteFileTreeWindow;
class CTipTabCtrl;
class CWxTreeControl;
class wxDataObjectComposite;

class CHtmlTreePanel : public wxPanel {
public:
    // The quiet time before a refresh starts, and one slice's budget: a
    // slice stops at the first step past 3.5 ms, so that with that step it
    // stays within 4 ms.
    static constexpr int kRestMs = 300;
    static constexpr long long kSliceUs = 3500;

    CHtmlTreePanel(wxWindow* parent, std::function<CInputView*()> activeView);
    ~CHtmlTreePanel() override;

    // The page changed or another page is active: the tree follows once the
    // input rests.
    void RebuildHtmlTree();
    // An input in the page: a refresh under way starts over, and the quiet
    // time starts again.
    void NoteInput();
    // Selects the item of the view's current element.
    void SyncTreeSelection(CInputView* view);
    // Runs the waiting refresh to its end now (tests, benchmarks).
    void RefreshNow();

    // The tab shown (SitePanelTabs.h), and showing one as a click would.
    int GetCurrentTab() const { return m_pSitePanel->GetCurrentTab(); }
    void ShowTab(int tab);
    // Ctrl+D in the page: the tree of the tab shown takes the focus.
    void FocusPanel();
    // The tree of the tab shown.
    wxTreeCtrl* CurrentTreeCtrl() const;
    // After Open Site: the Site tree is filled from the site folder and
    // shown.
    void ShowSiteTree();
    // A site command the main window passes on; false for one the Site
    // tree does not run.
    bool RunSiteCommand(int command);
    // A thumbnail made during the run joins the Gallery tab.
    void AddThumbnailToGallery(const std::string& picture, const std::string& link);
    // Runs a Gallery item as a double-click does.
    void RunGalleryItem(TreeItemHandle item);
    // What dragging a Gallery item offers the page ("RUD_IDFORMAT" with
    // its code), or null for an item that starts no drag; *code gets the
    // code (a thumbnail's payload stays registered until RemoveDragPayload).
    std::unique_ptr<wxDataObjectComposite> GalleryDragData(TreeItemHandle item, int* code);

    wxTreeCtrl* GetTreeCtrl() const { return m_pTreeCtrl; }
    CWxTreeControl& GetTree() const { return *m_pTree; }
    CSitePanelDlg& GetSitePanel() { return *m_pSitePanel; }
    CHtmlTreeMouse& GetHtmlMouse() { return *m_pHtmlMouse; }
    CTipTabCtrl* GetTabCtrl() const { return m_pTabs; }
    wxTreeCtrl* GetGalleryCtrl() const { return m_pGalleryCtrl; }
    CWxTreeControl& GetGalleryTree() const { return *m_pGalleryTree; }
    CSitePanelGallery& GetGallery() { return *m_pGallery; }
    wxTreeCtrl* GetSiteCtrl() const { return m_pSiteCtrl; }
    CWxTreeControl& GetSiteTree() const { return *m_pSiteTree; }
    CSiteFileTreeWindow& GetSiteWindow() { return *m_pSiteWindow; }
    // The longest slice so far, in microseconds, and the number of slices.
    long long GetLongestSliceUs() const { return m_nLongestSliceUs; }
    int GetSliceCount() const { return m_nSlices; }
    void ResetSliceFigures()
    {
        m_nLongestSliceUs = 0;
        m_nSlices = 0;
    }

private:
    wxTreeCtrl* MakeTree(wxWindow* page, int id, long extraStyle);
    // The Site tab's window and its hooks (HtmlTreePanelSite.cpp).
    void MakeSiteTree();
    // Shows the trees of tab, puts the Html tree on the Html or Group page
    // and tells the core.
    void ApplyTab(int tab);
    // Fits the tabs' captions and icons to the panel's width.
    void FitTabs();
    void OnRefreshTimer(wxTimerEvent& event);
    void OnTreeKey(wxTreeEvent& event);
    // Keys every tree and the tabs share: Ctrl+D back to the page, other
    // Ctrl shortcuts to the main window. True when the key was used.
    bool OnSharedKey(const wxKeyEvent& key);
    void OnCharHook(wxKeyEvent& event);
    void OnGalleryMenu(wxTreeEvent& event);
    void OnGalleryDrag(wxTreeEvent& event);

    std::unique_ptr<wxImageList> m_pIcons;
    CTipTabCtrl* m_pTabs = nullptr;
    wxPanel* m_pages[4] = {};
    wxTreeCtrl* m_pTreeCtrl = nullptr;
    wxTreeCtrl* m_pGalleryCtrl = nullptr;
    wxTreeCtrl* m_pSiteCtrl = nullptr;
    std::unique_ptr<CWxTreeControl> m_pTree;
    std::unique_ptr<CWxTreeControl> m_pGalleryTree;
    std::unique_ptr<CWxTreeControl> m_pSiteTree;
    std::unique_ptr<CSitePanelDlg> m_pSitePanel;
    std::unique_ptr<CHtmlTreeMouse> m_pHtmlMouse;
    std::unique_ptr<CSitePanelGallery> m_pGallery;
    std::unique_ptr<CSiteFileTreeWindow> m_pSiteWindow;
    wxTimer m_refreshTimer;
    int m_nFittedWidth = -1;
    long long m_nLongestSliceUs = 0;
    int m_nSlices = 0;
};
