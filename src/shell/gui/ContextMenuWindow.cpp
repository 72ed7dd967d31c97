/*
 * Builds a wxWidgets popup menu from a menu model and shows it over the main window. Each command
 * is first put to the owner frame as an update event, so text, check mark and enabled state follow
 * the frame's own handlers, with the model's values as the fallback.
 */
#include "shell/gui/ContextMenuWindow.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include "util/CommandIds.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/ToolBarImages.h"

namespace {

void AppendItems(wxMenu& menu, const std::vector<ContextMenuItem>& items, wxFrame& owner)
{
    wxMenuBar* bar = owner.GetMenuBar();
    for (const ContextMenuItem& item : items) {
        if (item.separator) {
            menu.AppendSeparator();
            continue;
        }
        if (item.IsSubmenu()) {
            auto* sub = new wxMenu;
            AppendItems(*sub, item.submenu, owner);
            // The parent menu takes ownership of the submenu, so only the top menu needs deleting.
            menu.AppendSubMenu(sub, wxString::FromUTF8(item.text));
            continue;
        }
        const int id = WindowIdOf(item.command);
        wxUpdateUIEvent update(id);
        update.SetEventObject(&owner);
        // Asked before the item exists, because its kind, checkable or plain, has to be known when
        // it is appended.
        const bool answered = owner.ProcessWindowEvent(update);
        wxString text = wxString::FromUTF8(item.text);
        if (answered && update.GetSetText())
            text = update.GetText();
        wxMenuItem* added = menu.Append(id, text, wxString(),
                                        answered && update.GetSetChecked() ? wxITEM_CHECK : wxITEM_NORMAL);
        // A handler's explicit answer wins over the model. Otherwise the model must enable the
        // item and the command must be known, through a handler or an entry in the menu bar.
        bool enabled = answered && update.GetSetEnabled() ? update.GetEnabled()
                                                          : item.enabled && (answered || (bar && bar->FindItem(id)));
        added->Enable(enabled);
        if (added->IsCheckable())
            added->Check(update.GetChecked());
    }
}

} // namespace

wxMenu* CWxContextMenuHost::BuildMenu(const ContextMenuModel& model, wxFrame& owner)
{
    auto* menu = new wxMenu;
    AppendItems(*menu, model.Items(), owner);
    SetImagesIn(menu);
    return menu;
}

void CWxContextMenuHost::ShowContextMenu(const ContextMenuModel& model, CPoint)
{
    if (!g_pMainFrame || model.Empty())
        return;
    // Shown at the pointer, where the right button went down.
    std::unique_ptr<wxMenu> menu(BuildMenu(model, *g_pMainFrame));
    // PopupMenu returns only once the menu is closed, so the menu can be deleted right after it.
    g_pMainFrame->PopupMenu(menu.get());
}

CWxContextMenuHost& WxContextMenuHost()
{
    static CWxContextMenuHost host;
    return host;
}
