// The Site Link Structure window.
#include "site/gui/SiteLinkTreeWindow.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include "platform/StringTable.h"
#include "site/gui/SiteLinkTreeCtrl.h"
#include "util/StringIds.h"

namespace {

DialogLayout MakeLayout()
{
    DialogLayout layout;
    layout.title = LoadString(IDS_SITE_LINK_TREE_TITLE);
    DialogLayout::Field tree(CSiteLinkTreeDlg::IDC_TREE, "", DialogLayout::Custom);
    // The dialog base calls this with the parent and id it chose, and the constructor later finds
    // the tree again by that id.
    tree.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        return new CSiteLinkTreeCtrl(parent, id, wxDefaultPosition, parent->FromDIP(wxSize(460, 320)));
    };
    // The tree must stay second: LetTheTreeGrow makes row 1, counted from 0, the one that grows.
    layout.fields = {{CSiteLinkTreeDlg::IDC_SITE_NAME, LoadString(IDS_SITE_NAME_LABEL), DialogLayout::Combo},
                     tree};
    // Access keys differ from button to button: Connect uses n because Cancel has C.
    layout.buttons = {
        {CSiteLinkTreeDlg::IDC_CONNECT, "Co&nnect", true},
        {CSiteLinkTreeDlg::IDC_OPEN, "&Open"},
        {CSiteLinkTreeDlg::IDC_DIRECTORY, "&Directory"},
        {CSiteLinkTreeDlg::IDC_RUN_BROWSER, "&Run Browser"},
        {CSiteLinkTreeDlg::IDC_LOAD_TREE, "&Load Tree"},
        {CSiteLinkTreeDlg::IDC_SAVE_TREE, "&Save Tree"},
        {CSiteLinkTreeDlg::IDC_PASSWORD, "&Password"},
        {CSiteLinkTreeDlg::IDC_UPLOAD, "&Upload"},
        {IDCANCEL, "&Cancel"},
    };
    return layout;
}

} // namespace

CSiteLinkTreeWindow::CSiteLinkTreeWindow(wxWindow* parent, ISiteLinkTreeHost& host)
    : SiteLinkTreeCoreHolder(host), CDialogWindow(parent, m_linkCore, MakeLayout())
{
    // A missing control, or one of another type, leaves m_pTree null, and the code that uses it
    // checks for that.
    m_pTree = dynamic_cast<CSiteLinkTreeCtrl*>(FindWindow(CSiteLinkTreeDlg::IDC_TREE));
    if (m_pTree)
        LetTheTreeGrow();
    if (m_pTree) {
        m_pTree->SetOwner(this);
        m_linkCore.Attach(&m_pTree->Tree());
        m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
            event.Skip();
            m_linkCore.OnSelectionChanged();
            AfterCore();
        });
    }
    const std::pair<int, unsigned> tips[] = {
        {CSiteLinkTreeDlg::IDC_CONNECT, IDS_TIP_SITE_CONNECT},
        {CSiteLinkTreeDlg::IDC_OPEN, IDS_TIP_SITE_OPEN},
        {CSiteLinkTreeDlg::IDC_DIRECTORY, IDS_TIP_SITE_DIRECTORY},
        {CSiteLinkTreeDlg::IDC_RUN_BROWSER, IDS_TIP_SITE_RUN_BROWSER},
        {CSiteLinkTreeDlg::IDC_LOAD_TREE, IDS_TIP_SITE_LOAD_TREE},
        {CSiteLinkTreeDlg::IDC_SAVE_TREE, IDS_TIP_SITE_SAVE_TREE},
        {CSiteLinkTreeDlg::IDC_PASSWORD, IDS_TIP_SITE_PASSWORD},
        {CSiteLinkTreeDlg::IDC_SITE_NAME, IDS_TIP_SITE_NAME},
    };
    for (const auto& [id, text] : tips)
        if (wxWindow* control = FindWindow(id))
            control->SetToolTip(wxString::FromUTF8(LoadString(text)));
    // The worker's notices run here on the interface thread.
    m_linkCore.SetPoster([this](std::function<void()> notice) {
        // The notice is copied into the posted call, so it may come from the worker thread.
        // AfterCore follows it because a notice can change the crawl state.
        CallAfter([this, notice] {
            notice();
            AfterCore();
        });
    });
    // After the base has run a button's command: a crawl it started is
    // polled from now on.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        // Skip lets the base handle the press. AfterCore is posted, not called, because the base's
        // handler has not run yet at this point.
        event.Skip();
        CallAfter([this] { AfterCore(); });
    });
    m_pollTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &CSiteLinkTreeWindow::OnPollTimer, this, m_pollTimer.GetId());
    InitDialog();
}

void CSiteLinkTreeWindow::LetTheTreeGrow()
{
    // The tree must sit in a flex grid that is itself somewhere inside the window's sizer (the
    // search is recursive). Otherwise the window keeps its fixed size.
    auto* grid = dynamic_cast<wxFlexGridSizer*>(m_pTree->GetContainingSizer());
    wxSizerItem* treeItem = grid ? grid->GetItem(m_pTree) : nullptr;
    wxSizerItem* gridItem = grid && GetSizer() ? GetSizer()->GetItem(grid, true) : nullptr;
    if (!treeItem || !gridItem)
        return;
    // The address box and the tree take the width the button column
    // leaves; the tree takes the height below the address box.
    treeItem->SetFlag(treeItem->GetFlag() | wxEXPAND);
    grid->AddGrowableRow(1);
    gridItem->SetProportion(1);
    // The tree is created at 460 by 320, so without this lower minimum of 200 by 120 the window
    // could not be made smaller. It has to come before the window's own minimum is worked out from
    // the sizer.
    m_pTree->SetMinSize(FromDIP(wxSize(200, 120)));
    SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
    SetMinClientSize(GetSizer()->GetMinSize());
    Layout();
}

void CSiteLinkTreeWindow::InitDialog()
{
    // The constructor makes the first call, which fills the controls. Later calls go past
    // CDialogWindow straight to wxDialog, so the core does not overwrite what the user typed.
    if (m_bInitialised) {
        wxDialog::InitDialog();
        return;
    }
    m_bInitialised = true;
    CDialogWindow::InitDialog();
}

CSiteLinkTreeWindow::~CSiteLinkTreeWindow()
{
    // Ticks, notices and tree links are cut while all parts still exist. The base destroys the
    // tree control after this body, and m_linkCore goes last of all.
    m_pollTimer.Stop();
    m_linkCore.SetPoster({});
    m_linkCore.Attach(nullptr);
    if (m_pTree)
        m_pTree->SetOwner(nullptr);
}

void CSiteLinkTreeWindow::AfterCore()
{
    // Only the greyed buttons change here: the address box keeps what the
    // user typed.
    for (const int id : {CSiteLinkTreeDlg::IDC_OPEN, CSiteLinkTreeDlg::IDC_RUN_BROWSER})
        if (wxWindow* control = FindWindow(id))
            control->Enable(m_linkCore.IsControlEnabled(id));
    if (m_linkCore.IsCrawling()) {
        // A running timer is left alone: starting it again would put off the next tick, and
        // AfterCore runs after every notice, so frequent notices could hold polling back.
        if (!m_pollTimer.IsRunning())
            m_pollTimer.Start(m_linkCore.TimerIntervalMs());
    } else {
        m_pollTimer.Stop();
    }
}

void CSiteLinkTreeWindow::OnPollTimer(wxTimerEvent&)
{
    m_linkCore.OnTimerTick();
    // The tick may have ended the crawl, in which case this stops the timer.
    AfterCore();
}

void CSiteLinkTreeWindow::OnTreeRightDown(int x, int y, unsigned)
{
    if (!m_pTree || m_linkCore.IsCrawling())
        return;
    const TreeItemHandle selected = m_pTree->Control().GetSelection();
    wxMenu menu;
    if (selected && m_pTree->Control().GetFirstChild(selected))
        menu.Append(CSiteLinkTreeDlg::IDC_EXPAND, wxString::FromUTF8(LoadString(IDS_TREE_EXPAND)));
    menu.Append(CSiteLinkTreeDlg::IDC_OPEN, "Open");
    // The point is in the tree's coordinates and the menu needs this window's. With the tree at
    // (10, 40), a press at (5, 6) puts the menu at (15, 46).
    const wxPoint at = ScreenToClient(m_pTree->ClientToScreen(wxPoint(x, y)));
    // The choice comes back as a return value, with wxID_NONE for a dismissed menu, and is then
    // handled like a button press.
    const int chosen = GetPopupMenuSelectionFromUser(menu, at);
    if (chosen != wxID_NONE)
        Press(chosen);
}

void CSiteLinkTreeWindow::OnTreeLeafDoubleClick(int x, int y)
{
    if (!m_pTree)
        return;
    // The notice carries only a point and arrives after the click, so the item is looked up again
    // and may be gone.
    int flags = 0;
    const wxTreeItemId id = m_pTree->HitTest(wxPoint(x, y), flags);
    if (!id.IsOk())
        return;
    // Selecting first raises the selection event, so the core knows the new selection before Open
    // is pressed.
    m_pTree->SelectItem(id);
    Press(CSiteLinkTreeDlg::IDC_OPEN);
}
