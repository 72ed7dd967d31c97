// The local folder tree's window.
#include "site/gui/ShellTreeWindow.h"

#include <wx/dirctrl.h>
#include <wx/menu.h>

CShellTreeWindow::CShellTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   CShellNamespace places)
    : CSelectionTreeWindow(parent, id, pos, size, ID_SHELLTREE_SELCHANGED),
      m_core(Control(), std::move(places), this)
{
    // Needs the finished m_core, since the mouse and the caret callback keep a reference to its
    // selection.
    AttachSelection(m_core.Selection());
    Bind(wxEVT_RIGHT_DOWN, &CShellTreeWindow::OnRightDown, this);
    Bind(wxEVT_SET_FOCUS, &CShellTreeWindow::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &CShellTreeWindow::OnFocusChange, this);
    Bind(wxEVT_MENU, &CShellTreeWindow::OnMenuCommand, this, ID_SHELLTREE_EXPAND);
    Bind(wxEVT_MENU, &CShellTreeWindow::OnMenuCommand, this, ID_SHELLTREE_DELETE);
}

void CShellTreeWindow::Populate(int filter, const std::string& startPath)
{
    m_core.Populate(filter, startPath);
}

bool CShellTreeWindow::OnTreeKey(TreeKey key, bool ctrl, bool shift)
{
    // Whatever is not SelectAll is passed on as Delete, so a new TreeKey value needs its own case
    // here.
    return m_core.OnKey(key == TreeKey::SelectAll ? CShellTree::Key::SelectAll : CShellTree::Key::Delete,
                        ctrl, shift);
}

int CShellTreeWindow::IconOf(const ShellItem& item, bool open)
{
    // The kind decides before the folder flag: these three kinds keep one picture whether open or
    // closed. Only the remaining items use open, or the name's extension when they are not
    // folders.
    switch (item.kind) {
    case ShellItemKind::Root:
        return wxFileIconsTable::computer;
    case ShellItemKind::FileSystemRoot:
        return wxFileIconsTable::drive;
    case ShellItemKind::Volume:
        return wxFileIconsTable::removeable;
    default:
        break;
    }
    return item.folder ? FolderIconOf(open) : FileIconOf(item.name);
}

void CShellTreeWindow::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    // Ends an open left press first, so the core builds its menu from a settled selection.
    FinishPress();
    // The item is null when the press hits no label or icon; the core is asked all the same and
    // may answer with an empty model.
    const ContextMenuModel model = m_core.OnRButtonDown(ItemAt(event.GetPosition()));
    if (model.Empty())
        return;
    wxMenu menu;
    for (const ContextMenuItem& item : model.Items())
        if (!item.separator && item.command)
            menu.Append(item.command, wxString::FromUTF8(item.text))->Enable(item.enabled);
    // PopupMenu returns only after the menu has closed, so the menu can live on the stack. A
    // choice reaches OnMenuCommand through the two ids bound in the constructor; a further command
    // in the model would need its own bind.
    PopupMenu(&menu, event.GetPosition());
}

void CShellTreeWindow::OnMenuCommand(wxCommandEvent& event)
{
    m_core.OnCommand(event.GetId());
}

void CShellTreeWindow::OnFocusChange(wxFocusEvent& event)
{
    // The marks are drawn in the focused or the unfocused colour.
    Refresh();
    // Skipped so that the toolkit still does its own focus handling.
    event.Skip();
}
