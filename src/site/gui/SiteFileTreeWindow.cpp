/*
 * Connects one tree control's events, and the site commands sent to a host panel, to a core object
 * that does the work. Items pass through the tree adapter, which turns wx item ids into the core's
 * handles and back. Context menu picks and F5 travel as menu events to the host and end in
 * RunCommand, while Delete calls it directly. The handlers keep a plain pointer to this object, so
 * it must live as long as either window can send events.
 */
#include "site/gui/SiteFileTreeWindow.h"

#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "platform/StringTable.h"
#include "site/gui/WxTreeControl.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "view/gui/ViewDragData.h"

namespace {

// The commands the panel itself may receive (posted, or from F5).
constexpr int kSiteCommands[] = {
    ID_SITE_REPORT,        ID_SITE_REFRESH,      ID_SITE_REFRESH_HTML, ID_SITE_REFRESH_IMAGES,
    ID_SITE_REFRESH_ALL,   ID_SITE_REPORT_LINKS, ID_SITE_OPEN_WITH,    ID_SITE_NEW_FOLDER,
    ID_SITE_COPY_FILES,    ID_SITE_DELETE,       ID_SITE_RENAME,       ID_SITE_REPORT_LINKERS,
    ID_SITE_OPEN_DOCUMENT,
};

// Commands that read the whole site or folder: the wait cursor shows.
bool Scans(int command)
{
    // A new command that scans needs a case here for the wait cursor, and an entry in
    // kSiteCommands to be received at all.
    switch (command) {
    case ID_SITE_REPORT:
    case ID_SITE_REFRESH:
    case ID_SITE_REFRESH_HTML:
    case ID_SITE_REFRESH_IMAGES:
    case ID_SITE_REFRESH_ALL:
    case ID_SITE_REPORT_LINKS:
    case ID_SITE_REPORT_LINKERS:
        return true;
    default:
        return false;
    }
}

} // namespace

CSiteFileTreeWindow::CSiteFileTreeWindow(wxTreeCtrl* ctrl, CWxTreeControl& tree, wxWindow* host)
    : m_pCtrl(ctrl), m_tree(tree), m_pHost(host), m_core(tree)
{
    // The core starts an in-place edit through this callback. An item that no longer maps to a
    // valid id is passed over, and no edit begins.
    m_core.m_editLabel = [this](TreeItemHandle item) {
        const wxTreeItemId id = m_tree.IdOf(item);
        if (id.IsOk())
            m_pCtrl->EditLabel(id);
    };
    m_pCtrl->Bind(wxEVT_TREE_ITEM_EXPANDING,
                  [this](wxTreeEvent& event) { m_core.OnItemExpanding(m_tree.HandleOf(event.GetItem())); });
    m_pCtrl->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
        // Anything but a page opens or closes as the tree does it.
        if (!m_core.OpenItem(m_tree.HandleOf(event.GetItem())))
            event.Skip();
    });
    // Refusing here, before the edit field opens, means the end-of-edit handler gets only files
    // and folders.
    m_pCtrl->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& event) {
        TreeItemHandle item = m_tree.HandleOf(event.GetItem());
        if (!m_core.IsFile(item) && !m_core.IsFolder(item))
            event.Veto();
    });
    m_pCtrl->Bind(wxEVT_TREE_END_LABEL_EDIT, &CSiteFileTreeWindow::OnEndLabelEdit, this);
    m_pCtrl->Bind(wxEVT_TREE_ITEM_MENU, &CSiteFileTreeWindow::OnMenu, this);
    m_pCtrl->Bind(wxEVT_TREE_BEGIN_DRAG, &CSiteFileTreeWindow::OnBeginDrag, this);
    m_pCtrl->Bind(wxEVT_TREE_KEY_DOWN, &CSiteFileTreeWindow::OnKey, this);
    // The command is captured by value, so each binding keeps its own. WindowIdOf must be used
    // wherever these commands are sent, or the ids will not match.
    for (const int command : kSiteCommands)
        m_pHost->Bind(
            wxEVT_MENU, [this, command](wxCommandEvent&) { RunCommand(command); }, WindowIdOf(command));
}

bool CSiteFileTreeWindow::RunCommand(int command)
{
    // Held by pointer so that the cursor exists only for scanning commands, yet lasts past the if
    // until the core has returned.
    std::unique_ptr<wxBusyCursor> busy;
    if (Scans(command))
        busy = std::make_unique<wxBusyCursor>();
    return m_core.RunCommand(command);
}

void CSiteFileTreeWindow::OnEndLabelEdit(wxTreeEvent& event)
{
    // The tree never takes the text itself: the rename sets it when the
    // file or folder took the name. It runs once the edit field is gone,
    // since it may show a message.
    event.Veto();
    if (event.IsEditCancelled())
        return;
    // Item and text are copied out now because the event is gone by the time the posted call runs.
    TreeItemHandle item = m_tree.HandleOf(event.GetItem());
    const std::string label = event.GetLabel().utf8_string();
    m_pCtrl->CallAfter([this, item, label] {
        wxBusyCursor busy;
        m_core.OnEndLabelEdit(item, label);
    });
}

void CSiteFileTreeWindow::OnMenu(wxTreeEvent& event)
{
    const std::vector<SiteMenuEntry> entries = m_core.ContextMenu(m_tree.HandleOf(event.GetItem()));
    if (entries.empty())
        return;
    wxMenu menu;
    for (const SiteMenuEntry& entry : entries) {
        // A zero command marks a separator.
        if (!entry.command) {
            menu.AppendSeparator();
            continue;
        }
        const wxString text = wxString::FromUTF8(entry.text);
        // The filters show which one is on.
        if (entry.command == ID_SITE_REFRESH_ALL || entry.command == ID_SITE_REFRESH_HTML ||
            entry.command == ID_SITE_REFRESH_IMAGES)
            menu.AppendCheckItem(WindowIdOf(entry.command), text);
        else
            menu.Append(WindowIdOf(entry.command), text);
    }
    // The window that pops the menu up gets its commands. With no callback set, or a null result
    // from it, that is the host, whose bindings run them.
    wxWindow* owner = m_menuOwner ? m_menuOwner() : nullptr;
    (owner ? owner : m_pHost)->PopupMenu(&menu);
}

std::unique_ptr<wxDataObjectComposite> CSiteFileTreeWindow::DragData(TreeItemHandle item)
{
    DragOffer offer;
    offer.html = m_core.DragHtml(item);
    // Empty HTML is how the core says that an item starts no drag.
    if (offer.html.empty())
        return nullptr;
    offer.hasHtml = true;
    wxDataFormat rudFormat;
    wxDataFormat rudIdFormat;
    rudFormat.SetId(wxString::FromUTF8(LoadString(IDS_RUD_FORMAT)));
    rudIdFormat.SetId(wxString::FromUTF8(LoadString(IDS_RUD_ID_FORMAT)));
    return MakeDragData(offer, rudFormat, rudIdFormat);
}

void CSiteFileTreeWindow::OnBeginDrag(wxTreeEvent& event)
{
    std::unique_ptr<wxDataObjectComposite> data = DragData(m_tree.HandleOf(event.GetItem()));
    if (!data)
        return;
    const COwnDragScope running;
    // The drop source does not own the data, so data has to outlive DoDragDrop, which returns only
    // when the drag has ended.
    wxDropSource source(*data, m_pCtrl);
    source.DoDragDrop(wxDrag_CopyOnly);
}

void CSiteFileTreeWindow::OnKey(wxTreeEvent& event)
{
    const int key = event.GetKeyEvent().GetKeyCode();
    if (key == WXK_DELETE) {
        RunCommand(ID_SITE_DELETE);
        return;
    }
    if (key == WXK_F5) {
        // F5 is queued, so the refresh runs after this key event. An unset m_siteTabShown counts
        // as shown. The key is used up even when no refresh is sent.
        if (!m_core.SiteFolder().empty() && (!m_siteTabShown || m_siteTabShown()) &&
            m_pCtrl->IsShownOnScreen())
            wxQueueEvent(m_pHost, new wxCommandEvent(wxEVT_MENU, WindowIdOf(ID_SITE_REFRESH)));
        return;
    }
    event.Skip();
}
