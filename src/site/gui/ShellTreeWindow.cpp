// The local folder tree's window.
#include "site/gui/ShellTreeWindow.h"

#include <wx/dirctrl.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace {

constexpr long kStyle = wxTR_MULTIPLE | wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT;

} // namespace

CShellTreeWindow::CShellTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   CShellNamespace places)
    : wxTreeCtrl(parent, id, pos, size, kStyle), m_control(this), m_core(m_control, std::move(places), this),
      m_mouse(*this, m_control, m_core.Selection(),
              [this](TreeItemHandle item, const wxPoint& point) { return OnBeginDrag(item, point); })
{
    SetImageList(wxTheFileIconsTable->GetSmallImageList());
    m_control.OnCaretMoved([this](TreeItemHandle item) {
        m_core.Selection().OnSelChanged(item, wxGetKeyState(WXK_CONTROL), wxGetKeyState(WXK_SHIFT));
    });
    Bind(wxEVT_LEFT_DOWN, &CSelectionTreeMouse::OnLeftDown, &m_mouse);
    Bind(wxEVT_LEFT_UP, &CSelectionTreeMouse::OnLeftUp, &m_mouse);
    Bind(wxEVT_MOTION, &CSelectionTreeMouse::OnMotion, &m_mouse);
    Bind(wxEVT_LEFT_DCLICK, &CSelectionTreeMouse::OnLeftDClick, &m_mouse);
    Bind(wxEVT_RIGHT_DOWN, &CShellTreeWindow::OnRightDown, this);
    Bind(wxEVT_KEY_DOWN, &CShellTreeWindow::OnKeyDown, this);
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CShellTreeWindow::OnExpanding, this);
    Bind(wxEVT_SET_FOCUS, &CShellTreeWindow::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &CShellTreeWindow::OnFocusChange, this);
    Bind(wxEVT_MENU, &CShellTreeWindow::OnMenuCommand, this, ID_SHELLTREE_EXPAND);
    Bind(wxEVT_MENU, &CShellTreeWindow::OnMenuCommand, this, ID_SHELLTREE_DELETE);
}

CShellTreeWindow::~CShellTreeWindow()
{
    // The items go while the core still lives.
    m_mouse.Forget();
    while (m_nWait > 0)
        EndWait();
}

void CShellTreeWindow::Populate(int filter, const std::string& startPath)
{
    m_core.Populate(filter, startPath);
}

int CShellTreeWindow::IconOf(const ShellItem& item, bool open)
{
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
    if (item.folder)
        return open ? wxFileIconsTable::folder_open : wxFileIconsTable::folder;
    const size_t dot = item.name.find_last_of('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == item.name.size())
        return wxFileIconsTable::file;
    return wxTheFileIconsTable->GetIconID(wxString::FromUTF8(item.name.substr(dot + 1)));
}

void CShellTreeWindow::BeginWait()
{
    if (m_nWait++ == 0)
        wxBeginBusyCursor();
}

void CShellTreeWindow::EndWait()
{
    if (m_nWait > 0 && --m_nWait == 0)
        wxEndBusyCursor();
}

void CShellTreeWindow::SelectionChanged()
{
    // The whole control repaints so that every mark shows.
    Refresh();
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent notice(wxEVT_MENU, ID_SHELLTREE_SELCHANGED);
        notice.SetEventObject(this);
        wxPostEvent(parent, notice);
    }
}

void CShellTreeWindow::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    m_mouse.FinishPress(true);
    const ContextMenuModel model = m_core.OnRButtonDown(ItemAt(event.GetPosition()));
    if (model.Empty())
        return;
    wxMenu menu;
    for (const ContextMenuItem& item : model.Items())
        if (!item.separator && item.command)
            menu.Append(item.command, wxString::FromUTF8(item.text))->Enable(item.enabled);
    PopupMenu(&menu, event.GetPosition());
}

void CShellTreeWindow::OnMenuCommand(wxCommandEvent& event)
{
    m_core.OnCommand(event.GetId());
}

void CShellTreeWindow::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == 'A' && event.ControlDown() && !event.AltDown()) {
        m_core.OnKey(CShellTree::Key::SelectAll, true, event.ShiftDown());
        return;
    }
    if ((code == WXK_DELETE || code == WXK_NUMPAD_DELETE) &&
        m_core.OnKey(CShellTree::Key::Delete, event.ControlDown(), event.ShiftDown()))
        return;
    event.Skip();
}

void CShellTreeWindow::OnExpanding(wxTreeEvent& event)
{
    m_core.OnItemExpanding(m_control.HandleOf(event.GetItem()));
    event.Skip();
}

void CShellTreeWindow::OnFocusChange(wxFocusEvent& event)
{
    // The marks are drawn in the focused or the unfocused colour.
    Refresh();
    event.Skip();
}
