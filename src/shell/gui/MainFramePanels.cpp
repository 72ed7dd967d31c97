// The main window's docking panels: the Html Tree and the Inventory, and
// how they follow the active page.
#include "shell/gui/MainFrame.h"

#include <wx/window.h>

#include <memory>

#include "commands/PageCommands.h"
#include "util/CommandIds.h"
#include "shell/BarLayout.h"
#include "shell/InventoryReportSink.h"
#include "shell/RazoruApp.h"
#include "shell/gui/HtmlTreePanel.h"
#include "shell/gui/InventoryPanel.h"
#include "shell/gui/MainFrameBars.h"
#include "shell/gui/PanelKeys.h"
#include "view/InputView.h"
#include "wizards/ThumbnailCreation.h"

namespace {

CHtmlTreePanel* TreePanelOf(wxWindow* panel)
{
    return static_cast<CHtmlTreePanel*>(panel);
}

CInventoryPanel* InventoryPanelOf(wxWindow* panel)
{
    return static_cast<CInventoryPanel*>(panel);
}

// The page's input reaches the panels: a key or a click ends any refresh
// under way and, once handled by the page, shows the page's selection in
// the tree.
void FollowViewInput(CInputView& view)
{
    wxWindow* window = WindowOfView(view);
    if (!window)
        return;
    auto input = [](wxEvent& event) {
        if (g_pMainFrame)
            g_pMainFrame->NotePageInput();
        event.Skip();
    };
    auto handled = [](wxEvent& event) {
        if (g_pMainFrame)
            g_pMainFrame->CallAfter([] {
                if (g_pMainFrame)
                    g_pMainFrame->SyncTreeSelection(g_pMainFrame->ActiveView());
            });
        event.Skip();
    };
    window->Bind(wxEVT_KEY_DOWN, input);
    window->Bind(wxEVT_LEFT_DOWN, input);
    window->Bind(wxEVT_KEY_UP, handled);
    window->Bind(wxEVT_LEFT_UP, handled);
}

} // namespace

wxWindow* CMainFrame::CreateHtmlTreePanel()
{
    if (!m_pHtmlTreePanel) {
        auto* panel = new CHtmlTreePanel(this, [this] { return ActiveView(); });
        m_pHtmlTreePanel = panel;
        // The Thumbnail Wizard lists its thumbnails in the panel's gallery
        // and keeps its Create Table choice in the settings.
        SetThumbnailHost({[panel](const std::string& thumbnail, const std::string& original) {
                              panel->AddThumbnailToGallery(thumbnail, original);
                          },
                          [this](int createTable) { m_app.m_bThumbNailTable = createTable; }});
        panel->Bind(wxEVT_DESTROY, [panel](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == panel)
                SetThumbnailHost({});
            event.Skip();
        });
    }
    return m_pHtmlTreePanel;
}

wxWindow* CMainFrame::CreateInventoryPanel()
{
    if (m_pInventoryPanel)
        return m_pInventoryPanel;
    auto* panel = new CInventoryPanel(this, [this] { return ActiveView(); });
    m_pInventoryPanel = panel;
    // The site panel's reports fill the summary list; the bar shows when
    // hidden.
    auto sink = std::make_shared<CInventoryReportSink>(panel->GetInventory(), [this, panel] {
        if (!GetBars().IsBarShown(kInventoryPanelId))
            GetBars().ShowBar(kInventoryPanelId, true);
        panel->ShowSummary();
    });
    SetSiteReportSink(sink.get());
    panel->Bind(wxEVT_DESTROY, [sink, panel](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == panel && &GetSiteReportSink() == sink.get())
            SetSiteReportSink(nullptr);
        event.Skip();
    });
    return m_pInventoryPanel;
}

void CMainFrame::RefreshInventory()
{
    if (m_pInventoryPanel)
        InventoryPanelOf(m_pInventoryPanel)->Refresh();
}

void CMainFrame::RebuildHtmlTree()
{
    if (m_pHtmlTreePanel)
        TreePanelOf(m_pHtmlTreePanel)->RebuildHtmlTree();
}

void CMainFrame::SyncTreeSelection(CInputView* view)
{
    if (m_pHtmlTreePanel)
        TreePanelOf(m_pHtmlTreePanel)->SyncTreeSelection(view);
}

void CMainFrame::NotePageInput()
{
    if (m_pHtmlTreePanel)
        TreePanelOf(m_pHtmlTreePanel)->NoteInput();
}

void CMainFrame::FollowActivePage()
{
    CInputView* view = ActiveView();
    if (view != m_pPanelsView) {
        // Another page is active, or the last one closed.
        m_pPanelsView = view;
        if (view && !view->Pane().State().m_RebuildHtmlTreeHook) {
            view->Pane().State().m_RebuildHtmlTreeHook = [](CInputView&) {
                if (g_pMainFrame)
                    g_pMainFrame->RebuildHtmlTree();
                return true;
            };
            FollowViewInput(*view);
        }
        RebuildHtmlTree();
        RefreshInventory();
        return;
    }
    // The page asked for its Inventory again.
    if (view && view->TakeInventoryRefresh()) {
        RefreshInventory();
    }
}

void CMainFrame::BindPanelCommands()
{
    m_app.m_RefreshInventoryHook = [] {
        if (g_pMainFrame && g_pMainFrame->IsShown())
            g_pMainFrame->RefreshInventory();
    };
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        FollowActivePage();
        event.Skip();
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { RefreshInventory(); }, WindowIdOf(ID_INVENTORY_REFRESH));
    // A page's request to show the site panel: the bar shows and its Html
    // tree is rebuilt.
    ShowSitePanelHook() = [](CCommandTarget&) {
        if (!g_pMainFrame)
            return;
        if (!g_pMainFrame->GetBars().IsBarShown(kHtmlTreePanelId))
            g_pMainFrame->GetBars().ShowBar(kHtmlTreePanelId, true);
        g_pMainFrame->RebuildHtmlTree();
    };
    Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == this)
            ShowSitePanelHook() = nullptr;
        event.Skip();
    });
}
