// The site panel's window: the tab strip, the three trees, the Html tree's
// refresh timer, the Gallery tab's clicks, menus and drags, and the keys
// the panel shares.
#include "shell/gui/HtmlTreePanel.h"

#include <chrono>

#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "commands/PageCommands.h"
#include "commands/PictureLinkInserts.h"
#include "dialogs/ListControls.h"
#include "platform/DragDrop.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "shell/gui/HtmlTreeMouse.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PanelKeys.h"
#include "site/SitePanelTabs.h"
#include "site/gui/SiteFileTreeWindow.h"
#include "site/gui/SitePanelImages.h"
#include "site/gui/WxTreeControl.h"
#include "util/CommandIds.h"
#include "util/ControlIds.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/gui/ViewDragData.h"

namespace {

// The steady clock does not jump when the system time is set, so differences between two readings
// are usable as durations.
long long NowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

CRazoruApp* App()
{
    // The result is null when the holdings are not a CRazoruApp or do not exist, so callers test
    // it.
    return dynamic_cast<CRazoruApp*>(AppHoldings());
}

// The padding of a tab's caption beyond what the caption fitting allows.
constexpr int kExtraTabPadding = 20;

// The panel Ctrl+D in a page gives the focus to (the newest one).
CHtmlTreePanel* g_pFocusPanel = nullptr;

} // namespace

CHtmlTreePanel::CHtmlTreePanel(wxWindow* parent, std::function<CInputView*()> activeView)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 300))
{
    // The tab strip and all three trees use this one image list. SetImageList does not take
    // ownership, so m_pIcons has to keep it alive for them.
    m_pIcons.reset(MakeSitePanelImages());
    m_pTabs = new CTipTabCtrl(this, IDC_SITE_PANEL_TABS, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM);
    m_pTabs->SetImageList(m_pIcons.get());
    for (wxPanel*& page : m_pages) {
        page = new wxPanel(m_pTabs);
        page->SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    // There is a single Html tree for the Html and Group tabs. It starts on the Html page, and
    // ApplyTab moves it over when the other tab is shown.
    m_pTreeCtrl = MakeTree(m_pages[kTabHtml], IDC_SITE_PANEL_HTML_TREE, 0);
    m_pGalleryCtrl = MakeTree(m_pages[kTabGallery], IDC_SITE_PANEL_GALLERY, 0);
    m_pSiteCtrl = MakeTree(m_pages[kTabSite], IDC_SITE_PANEL_SITE_TREE, wxTR_EDIT_LABELS);
    for (int tab = 0; tab < kSitePanelTabCount; ++tab) {
        m_pTabs->AddPage(m_pages[tab], SitePanelTabName(tab), false, SitePanelIcon::kFirstTab + tab);
        m_pTabs->SetTabTip(tab, SitePanelTabName(tab));
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pTabs, 1, wxEXPAND);
    SetSizer(sizer);

    m_pTree = std::make_unique<CWxTreeControl>(m_pTreeCtrl);
    m_pGalleryTree = std::make_unique<CWxTreeControl>(m_pGalleryCtrl);
    m_pSiteTree = std::make_unique<CWxTreeControl>(m_pSiteCtrl);
    m_pSitePanel = std::make_unique<CSitePanelDlg>(*m_pTree);
    m_pSitePanel->m_activeView = std::move(activeView);
    // These hooks give the panel's logic its way to windows, commands and the stored setting, so
    // they are set before any event is bound or tab applied.
    m_pSitePanel->m_focusView = [](CInputView& view) {
        if (wxWindow* window = WindowOfView(view))
            window->SetFocus();
    };
    m_pSitePanel->m_postViewCommand = [](CInputView& view, int command) {
        PostMenuCommand(WindowOfView(view), command);
    };
    m_pSitePanel->m_storeTab = [](int tab) {
        if (CRazoruApp* app = App())
            app->m_nCurrentTreeView = tab;
    };
    // The mouse helper works on the tree wrapper and the panel logic and sets hooks in the latter,
    // so both have to exist first.
    m_pHtmlMouse = std::make_unique<CHtmlTreeMouse>(m_pTreeCtrl, *m_pTree, *m_pSitePanel);

    m_pGallery = std::make_unique<CSitePanelGallery>(*m_pGalleryTree);
    m_pGallery->Fill();
    // Components this build cannot insert yet show greyed.
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    // The loop visits the direct children of the first top-level item; deeper levels are not
    // looked at.
    if (TreeItemHandle root = m_pGalleryTree->GetFirstChild(nullptr))
        for (TreeItemHandle item = m_pGalleryTree->GetFirstChild(root); item;
             item = m_pGalleryTree->GetNextSibling(item))
            if (!CSitePanelGallery::IsCommandAvailable(m_pGallery->DataOf(item)))
                m_pGalleryCtrl->SetItemTextColour(m_pGalleryTree->IdOf(item), grey);

    TreeItemHandle siteRoot = m_pSiteTree->AppendItem(nullptr, "No site is selected");
    m_pSiteTree->SetItemImage(siteRoot, SitePanelIcon::kSiteRoot);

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

    m_pGalleryCtrl->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
        RunGalleryItem(m_pGalleryTree->HandleOf(event.GetItem()));
    });
    m_pGalleryCtrl->Bind(wxEVT_TREE_ITEM_MENU, &CHtmlTreePanel::OnGalleryMenu, this);
    m_pGalleryCtrl->Bind(wxEVT_TREE_BEGIN_DRAG, &CHtmlTreePanel::OnGalleryDrag, this);
    for (wxTreeCtrl* tree : {m_pGalleryCtrl, m_pSiteCtrl})
        tree->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& event) {
            // Keys the panel does not share are skipped on, so that the tree still handles its
            // own, such as the arrows.
            if (!OnSharedKey(event.GetKeyEvent()))
                event.Skip();
        });
    // Bound after the shared keys, so that its Delete and F5 come first.
    MakeSiteTree();
    m_pTabs->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (!OnSharedKey(event))
            event.Skip();
    });
    m_pTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        // Book events travel up through parent windows, so one from another book control inside a
        // page could arrive here and must not switch the tab.
        if (event.GetEventObject() == m_pTabs)
            ApplyTab(event.GetSelection());
        event.Skip();
    });
    // The hook sees a key before the focused child does, which lets the panel take it ahead of the
    // trees.
    Bind(wxEVT_CHAR_HOOK, &CHtmlTreePanel::OnCharHook, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        FitTabs();
        event.Skip();
    });

    const CRazoruApp* app = App();
    // Without an app the setting counts as 0. The tab is applied explicitly here because
    // ChangeSelection sends no page event.
    ShowTab(SitePanelTabFromSetting(app ? app->m_nCurrentTreeView : 0));
    FitTabs();

    g_pFocusPanel = this;
    // The hook captures no panel and goes through g_pFocusPanel, so a later panel takes it over
    // just by being made.
    FocusSitePanelHook() = [](CCommandTarget&) {
        if (g_pFocusPanel)
            g_pFocusPanel->FocusPanel();
    };
}

CHtmlTreePanel::~CHtmlTreePanel()
{
    m_refreshTimer.Stop();
    // If a newer panel has taken over, the hook belongs to that one and stays.
    if (g_pFocusPanel == this) {
        g_pFocusPanel = nullptr;
        FocusSitePanelHook() = nullptr;
    }
}

wxTreeCtrl* CHtmlTreePanel::MakeTree(wxWindow* page, int id, long extraStyle)
{
    // The root is hidden, so the items seen at the top level are its children, and
    // wxTR_LINES_AT_ROOT gives them lines and buttons.
    auto* tree =
        new wxTreeCtrl(page, id, wxDefaultPosition, wxDefaultSize,
                       wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | extraStyle);
    tree->SetImageList(m_pIcons.get());
    page->GetSizer()->Add(tree, 1, wxEXPAND);
    return tree;
}

void CHtmlTreePanel::RebuildHtmlTree()
{
    CAppHoldings* holdings = AppHoldings();
    if (holdings && holdings->m_bDrawingPreview)
        return;
    // StartOnce on a running timer starts its wait anew, so a burst of rebuild calls leads to one
    // refresh, kRestMs after the last of them.
    if (m_pSitePanel->RebuildHtmlTree())
        m_refreshTimer.StartOnce(kRestMs);
}

void CHtmlTreePanel::NoteInput()
{
    // Input breaks off the refresh under way. If work is still pending the full rest is waited
    // again, so the tree is filled while the user pauses.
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
    // The work is done right here, so a timer still waiting has no more purpose.
    m_refreshTimer.Stop();
    m_pSitePanel->RefreshNow();
}

void CHtmlTreePanel::ShowTab(int tab)
{
    tab = SitePanelTabFromSetting(tab);
    // ChangeSelection, unlike SetSelection, sends no page event, so ApplyTab runs once, from the
    // call below.
    if (m_pTabs->GetSelection() != tab)
        m_pTabs->ChangeSelection(static_cast<size_t>(tab));
    ApplyTab(tab);
}

void CHtmlTreePanel::ApplyTab(int tab)
{
    // A tab strip with no selection gives -1, which is turned away here.
    if (tab < 0 || tab >= kSitePanelTabCount)
        return;
    // The Html and Group tabs show the one Html tree.
    if ((tab == kTabHtml || tab == kTabGroup) && m_pTreeCtrl->GetParent() != m_pages[tab]) {
        wxWindow* old = m_pTreeCtrl->GetParent();
        // The old page's sizer must let go of the tree before it changes parent, or it would go on
        // placing a window of another page.
        old->GetSizer()->Detach(m_pTreeCtrl);
        m_pTreeCtrl->Reparent(m_pages[tab]);
        m_pages[tab]->GetSizer()->Add(m_pTreeCtrl, 1, wxEXPAND);
        // The page may get no size event of its own now, so the moved tree is given its place by
        // hand.
        m_pages[tab]->Layout();
        m_pTreeCtrl->Show();
    }
    const bool htmlFocused = wxWindow::FindFocus() == m_pTreeCtrl;
    m_pSitePanel->SelectTab(tab, htmlFocused);
    // The wait of 1 ms leaves the refresh to the event loop, so switching tabs does not wait for
    // it.
    if (m_pSitePanel->m_nRefreshPending)
        m_refreshTimer.StartOnce(1);
}

wxTreeCtrl* CHtmlTreePanel::CurrentTreeCtrl() const
{
    switch (GetCurrentTab()) {
    case kTabGallery:
        return m_pGalleryCtrl;
    case kTabSite:
        return m_pSiteCtrl;
    // Html and Group share this tree, and it also serves when no tab is selected.
    default:
        return m_pTreeCtrl;
    }
}

void CHtmlTreePanel::FocusPanel()
{
    CurrentTreeCtrl()->SetFocus();
}

void CHtmlTreePanel::FitTabs()
{
    const int width = GetSize().GetWidth();
    // Captions depend on the width alone, so a change of height does no work.
    if (width == m_nFittedWidth || !m_pTabs)
        return;
    m_nFittedWidth = width;
    const SitePanelTabLayout layout = LayoutSitePanelTabs(width);
    // A toolkit tab pads its caption more than the 24 pixels the fitting
    // keeps free: the captions are measured with that padding, so that
    // the four tabs stay side by side instead of scrolling.
    const auto measure = [this](const std::string& text) {
        return m_pTabs->GetTextExtent(wxString::FromUTF8(text)).GetWidth() + kExtraTabPadding;
    };
    for (int tab = 0; tab < kSitePanelTabCount; ++tab) {
        // Each fitting starts from the full name, not from the caption now shown, so a shortened
        // caption grows back when the panel widens. A text 40 pixels wide is measured as 60.
        const wxString caption =
            wxString::FromUTF8(FitTabCaption(SitePanelTabName(tab), layout.tabWidth, measure));
        if (m_pTabs->GetPageText(tab) != caption)
            m_pTabs->SetPageText(tab, caption);
        const int image = layout.icons ? SitePanelIcon::kFirstTab + tab : wxNOT_FOUND;
        if (m_pTabs->GetPageImage(tab) != image)
            m_pTabs->SetPageImage(tab, image);
    }
}

void CHtmlTreePanel::OnRefreshTimer(wxTimerEvent&)
{
    // Not before start-up has finished and the main window shows.
    CRazoruApp* app = App();
    // While the program is not ready the timer is set again, so the pending refresh is put off and
    // not lost.
    if ((app && !app->m_bIdleRefreshOn) || !g_pMainFrame || !g_pMainFrame->IsShown()) {
        m_refreshTimer.StartOnce(kRestMs);
        return;
    }
    const long long start = NowUs();
    // The tree is brought up to date in slices of about kSliceUs microseconds, with the event loop
    // running between them, so a large page does not block the window.
    const CSitePanelDlg::RefreshResult result = m_pSitePanel->ContinueRefresh(kSliceUs);
    const long long spent = NowUs() - start;
    // An idle call did no work and is left out of the slice count and the longest time.
    if (result != CSitePanelDlg::RefreshResult::Idle) {
        ++m_nSlices;
        m_nLongestSliceUs = std::max(m_nLongestSliceUs, spent);
    }
    // The next slice comes after the events waiting meanwhile.
    if (result == CSitePanelDlg::RefreshResult::More)
        m_refreshTimer.StartOnce(1);
}

bool CHtmlTreePanel::OnSharedKey(const wxKeyEvent& key)
{
    // The user may have changed pages since the last key, so the active document is looked up
    // before its view is used.
    m_pSitePanel->UpdateActiveDocument();
    CInputView* view = m_pSitePanel->GetView();
    if (IsFocusPageKey(key.GetKeyCode(), key.ControlDown())) {
        if (wxWindow* window = view ? WindowOfView(*view) : nullptr) {
            window->SetFocus();
            view->UpdateCaret(CInputView::CARET_RECREATE, view->m_caret.m_caretHeight);
        }
        // The key counts as handled even when there is no page to go to, so it does not travel on
        // to the main window.
        return true;
    }
    return ForwardPanelKey(key.GetKeyCode(), key.ControlDown(), view);
}

void CHtmlTreePanel::OnCharHook(wxKeyEvent& event)
{
    // Esc never closes or hides the panel.
    if (event.GetKeyCode() == WXK_ESCAPE)
        return;
    // Ctrl+D goes back to the page from anywhere in the panel (before the
    // main window's Ctrl+D, which would bring the focus here).
    if (IsFocusPageKey(event.GetKeyCode(), event.ControlDown()) && OnSharedKey(event))
        return;
    // Enter on the Gallery tab runs the selected item.
    if ((event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) &&
        wxWindow::FindFocus() == m_pGalleryCtrl) {
        // Because the key is not skipped, the tree does not get it and cannot activate the item a
        // second time. An empty selection is turned away in RunGalleryItem.
        RunGalleryItem(m_pGalleryTree->GetSelection());
        return;
    }
    event.Skip();
}

void CHtmlTreePanel::OnTreeKey(wxTreeEvent& event)
{
    const wxKeyEvent& key = event.GetKeyEvent();
    if (key.GetKeyCode() == WXK_DELETE) {
        m_pSitePanel->OnDeleteKey();
        // The focus is put back on the tree after the deletion, so that further keys still go to
        // it.
        m_pTreeCtrl->SetFocus();
        return;
    }
    if (key.GetKeyCode() == WXK_RETURN || key.GetKeyCode() == WXK_NUMPAD_ENTER) {
        if (CInputView* view = m_pSitePanel->GetView())
            if (wxWindow* window = WindowOfView(*view))
                window->SetFocus();
        return;
    }
    if (!OnSharedKey(key))
        event.Skip();
}

void CHtmlTreePanel::ShowSiteTree()
{
    m_pSiteWindow->Core().RefreshSiteTree();
}

bool CHtmlTreePanel::RunSiteCommand(int command)
{
    return m_pSiteWindow->RunCommand(command);
}

void CHtmlTreePanel::AddThumbnailToGallery(const std::string& picture, const std::string& link)
{
    m_pGallery->AddThumbnail(picture, link);
}

void CHtmlTreePanel::RunGalleryItem(TreeItemHandle item)
{
    // Without an active page nothing runs, since both kinds of action work on its view.
    if (!m_pSitePanel->UpdateActiveDocument() || !item)
        return;
    CInputView* view = m_pSitePanel->GetView();
    const CSitePanelGallery::Action action = m_pGallery->ActionOf(item);
    switch (action.kind) {
    case CSitePanelGallery::Action::Command:
        // The command is posted to the page's window and not called, whereas a linked picture is
        // inserted directly below.
        PostMenuCommand(WindowOfView(*view), action.command);
        break;
    case CSitePanelGallery::Action::LinkedImage:
        InsertLinkedImage(view->CommandTarget(), action.picture, action.link);
        break;
    case CSitePanelGallery::Action::None:
        break;
    }
}

void CHtmlTreePanel::OnGalleryMenu(wxTreeEvent& event)
{
    m_pSitePanel->UpdateActiveDocument();
    TreeItemHandle item = m_pGalleryTree->HandleOf(event.GetItem());
    if (!item)
        return;
    // The clicked item is selected first because ToggleSelected acts on the selection, which a
    // right-click need not have moved.
    m_pGalleryTree->SelectItem(item);
    const CSitePanelGallery::MenuEntry entry = m_pGallery->MenuOf(item);
    if (!entry.command)
        return;
    wxMenu menu;
    menu.Append(WindowIdOf(entry.command), wxString::FromUTF8(entry.text));
    // This call waits for the user and returns the chosen id without sending a menu event.
    // Dismissing the menu gives another id and ends here; otherwise the choice is carried out by
    // hand below.
    if (GetPopupMenuSelectionFromUser(menu) != WindowIdOf(entry.command))
        return;
    if (!entry.toView) {
        m_pGallery->ToggleSelected();
        return;
    }
    // The active page is looked up again, as it may have changed while the menu was open.
    if (m_pSitePanel->UpdateActiveDocument())
        PostMenuCommand(WindowOfView(*m_pSitePanel->GetView()), entry.command);
}

std::unique_ptr<wxDataObjectComposite> CHtmlTreePanel::GalleryDragData(TreeItemHandle item, int* code)
{
    *code = m_pGallery->DragCodeOf(item);
    // Code 0 marks an item that cannot be dragged. The caller reads the code even when null is
    // returned.
    if (!*code)
        return nullptr;
    wxDataFormat rudFormat;
    wxDataFormat rudIdFormat;
    // The formats are registered under the same names as for a drag from the Html tree, so a page
    // recognises both.
    rudFormat.SetId(wxString::FromUTF8(LoadString(IDS_RUD_FORMAT)));
    rudIdFormat.SetId(wxString::FromUTF8(LoadString(IDS_RUD_ID_FORMAT)));
    DragOffer offer;
    // The offer carries just the item's code, with no selection from a page.
    offer.hasCode = true;
    offer.code = *code;
    return MakeDragData(offer, rudFormat, rudIdFormat);
}

void CHtmlTreePanel::OnGalleryDrag(wxTreeEvent& event)
{
    // Only with a page to drop into.
    if (!m_pSitePanel->UpdateActiveDocument())
        return;
    TreeItemHandle item = m_pGalleryTree->HandleOf(event.GetItem());
    if (!item)
        return;
    m_pGalleryTree->SelectItem(item);
    int code = 0;
    std::unique_ptr<wxDataObjectComposite> data = GalleryDragData(item, &code);
    if (data) {
        // A drop takes the code only while this drag runs.
        BeginCodeDrag(code);
        {
            const COwnDragScope running;
            wxDropSource source(*data, m_pGalleryCtrl);
            // Only copying is allowed, because the Gallery item stays where it is after the drop.
            source.DoDragDrop(wxDrag_CopyOnly);
        }
        EndCodeDrag();
    }
    // Codes from kDragPayloadBase up stand for a stored payload whose index is the code less the
    // base, so base + 2 removes payload 2. This is done outside the test for data, so the payload
    // goes whether the drop succeeded, was cancelled or never started.
    if (code >= kDragPayloadBase)
        RemoveDragPayload(code - kDragPayloadBase);
}
