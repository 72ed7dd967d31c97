// The Html Tree panel: the site panel's Html tab in a plain window that
// the main window docks. The tree is brought up to date 300 ms after the
// input rests, in slices of at most 4 ms on the interface thread, so that
// typing never waits for it.
#pragma once

#include <functional>
#include <memory>

#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include "site/SitePanelHtmlTree.h"

class CInputView;
class CWxTreeControl;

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

    wxTreeCtrl* GetTreeCtrl() const { return m_pTreeCtrl; }
    CWxTreeControl& GetTree() const { return *m_pTree; }
    CSitePanelDlg& GetSitePanel() { return *m_pSitePanel; }
    // The longest slice so far, in microseconds, and the number of slices.
    long long GetLongestSliceUs() const { return m_nLongestSliceUs; }
    int GetSliceCount() const { return m_nSlices; }
    void ResetSliceFigures()
    {
        m_nLongestSliceUs = 0;
        m_nSlices = 0;
    }

private:
    void OnRefreshTimer(wxTimerEvent& event);
    void OnTreeKey(wxTreeEvent& event);

    wxTreeCtrl* m_pTreeCtrl = nullptr;
    std::unique_ptr<CWxTreeControl> m_pTree;
    std::unique_ptr<CSitePanelDlg> m_pSitePanel;
    wxTimer m_refreshTimer;
    long long m_nLongestSliceUs = 0;
    int m_nSlices = 0;
};
