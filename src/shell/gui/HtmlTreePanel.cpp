// The Html Tree panel: the tree control, its refresh timer and the tree's
// notifications handed to the site panel's Html tab.
#include "shell/gui/HtmlTreePanel.h"

#include <chrono>

#include <wx/sizer.h>

#include "util/CommandIds.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PanelKeys.h"
#include "site/gui/WxTreeControl.h"
#include "view/InputView.h"

namespace {

long long NowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

CHtmlTreePanel::CHtmlTreePanel(wxWindow* parent, std::function<CInputView*()> activeView)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 300))
{
    m_pTreeCtrl = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    m_pTreeCtrl->AssignImageList(CWxTreeControl::MakeHtmlTreeImages());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pTreeCtrl, 1, wxEXPAND);
    SetSizer(sizer);

    m_pTree = std::make_unique<CWxTreeControl>(m_pTreeCtrl);
    m_pSitePanel = std::make_unique<CSitePanelDlg>(*m_pTree);
    m_pSitePanel->m_activeView = std::move(activeView);
    m_pSitePanel->m_focusView = [](CInputView& view) {
        if (wxWindow* window = WindowOfView(view))
            window->SetFocus();
    };
    m_pSitePanel->m_postViewCommand = [](CInputView& view, int command) {
        PostMenuCommand(WindowOfView(view), command);
    };

    m_refreshTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &CHtmlTreePanel::OnRefreshTimer, this, m_refreshTimer.GetId());
    m_pTreeCtrl->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
        m_pSitePanel->OnSelectionChanged(m_pTree->HandleOf(event.GetItem()));
    });
    m_pTreeCtrl->Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& event) {
        m_pSitePanel->OnItemExpanding(m_pTree->HandleOf(event.GetItem()));
    });
    m_pTreeCtrl->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
        m_pSitePanel->OnDoubleClick(m_pTree->HandleOf(event.GetItem()));
    });
    m_pTreeCtrl->Bind(wxEVT_TREE_KEY_DOWN, &CHtmlTreePanel::OnTreeKey, this);
}

CHtmlTreePanel::~CHtmlTreePanel()
{
    m_refreshTimer.Stop();
}

void CHtmlTreePanel::RebuildHtmlTree()
{
    CAppHoldings* holdings = AppHoldings();
    if (holdings && holdings->m_bDrawingPreview)
        return;
    if (m_pSitePanel->RebuildHtmlTree())
        m_refreshTimer.StartOnce(kRestMs);
}

void CHtmlTreePanel::NoteInput()
{
    m_pSitePanel->InterruptRefresh();
    if (m_pSitePanel->m_nRefreshPending)
        m_refreshTimer.StartOnce(kRestMs);
}

void CHtmlTreePanel::SyncTreeSelection(CInputView* view)
{
    m_pSitePanel->SyncHtmlTreeSelection(view);
}

void CHtmlTreePanel::RefreshNow()
{
    m_refreshTimer.Stop();
    m_pSitePanel->RefreshNow();
}

void CHtmlTreePanel::OnRefreshTimer(wxTimerEvent&)
{
    // Not before start-up has finished and the main window shows.
    auto* app = dynamic_cast<CRazoruApp*>(AppHoldings());
    if ((app && !app->m_bIdleRefreshOn) || !g_pMainFrame || !g_pMainFrame->IsShown()) {
        m_refreshTimer.StartOnce(kRestMs);
        return;
    }
    const long long start = NowUs();
    const CSitePanelDlg::RefreshResult result = m_pSitePanel->ContinueRefresh(kSliceUs);
    const long long spent = NowUs() - start;
    if (result != CSitePanelDlg::RefreshResult::Idle) {
        ++m_nSlices;
        m_nLongestSliceUs = std::max(m_nLongestSliceUs, spent);
    }
    // The next slice comes after the events waiting meanwhile.
    if (result == CSitePanelDlg::RefreshResult::More)
        m_refreshTimer.StartOnce(1);
}

void CHtmlTreePanel::OnTreeKey(wxTreeEvent& event)
{
    const wxKeyEvent& key = event.GetKeyEvent();
    if (key.GetKeyCode() == WXK_DELETE) {
        m_pSitePanel->OnDeleteKey();
        m_pTreeCtrl->SetFocus();
        return;
    }
    if (key.GetKeyCode() == WXK_RETURN || key.GetKeyCode() == WXK_NUMPAD_ENTER) {
        if (CInputView* view = m_pSitePanel->GetView())
            if (wxWindow* window = WindowOfView(*view))
                window->SetFocus();
        return;
    }
    if (!ForwardPanelKey(key.GetKeyCode(), key.ControlDown(), m_pSitePanel->GetView()))
        event.Skip();
}
