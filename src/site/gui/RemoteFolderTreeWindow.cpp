// The server's folder tree window.
#include "site/gui/RemoteFolderTreeWindow.h"

#include <wx/dirctrl.h>
#include <wx/utils.h>

namespace {

constexpr long kStyle = wxTR_MULTIPLE | wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT;

} // namespace

CRemoteFolderTreeWindow::CRemoteFolderTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size)
    : wxTreeCtrl(parent, id, pos, size, kStyle), m_control(this), m_core(m_control, this),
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
    // No menu of its own: a right press only takes the focus.
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) {
        SetFocus();
        m_mouse.FinishPress(true);
    });
    Bind(wxEVT_KEY_DOWN, &CRemoteFolderTreeWindow::OnKeyDown, this);
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CRemoteFolderTreeWindow::OnExpanding, this);
}

CRemoteFolderTreeWindow::~CRemoteFolderTreeWindow()
{
    m_mouse.Forget();
    while (m_nWait > 0)
        EndWait();
}

int CRemoteFolderTreeWindow::FolderIcon(bool open)
{
    return open ? wxFileIconsTable::folder_open : wxFileIconsTable::folder;
}

int CRemoteFolderTreeWindow::FileIcon(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return wxFileIconsTable::file;
    return wxTheFileIconsTable->GetIconID(wxString::FromUTF8(name.substr(dot + 1)));
}

void CRemoteFolderTreeWindow::BeginWait()
{
    if (m_nWait++ == 0)
        wxBeginBusyCursor();
}

void CRemoteFolderTreeWindow::EndWait()
{
    if (m_nWait > 0 && --m_nWait == 0)
        wxEndBusyCursor();
}

void CRemoteFolderTreeWindow::SelectionChanged()
{
    // The whole control repaints so that every mark shows.
    Refresh();
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent notice(wxEVT_MENU, ID_REMOTETREE_SELCHANGED);
        notice.SetEventObject(this);
        wxPostEvent(parent, notice);
    }
}

void CRemoteFolderTreeWindow::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == 'A' && event.ControlDown() && !event.AltDown()) {
        m_core.OnKey(CRemoteFolderTree::Key::SelectAll, true, event.ShiftDown());
        return;
    }
    if ((code == WXK_DELETE || code == WXK_NUMPAD_DELETE) &&
        m_core.OnKey(CRemoteFolderTree::Key::Delete, event.ControlDown(), event.ShiftDown()))
        return;
    event.Skip();
}

void CRemoteFolderTreeWindow::OnExpanding(wxTreeEvent& event)
{
    m_core.OnItemExpanding(m_control.HandleOf(event.GetItem()));
    event.Skip();
}
