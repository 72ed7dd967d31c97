// The window of a multi-selection folder tree.
#include "site/gui/SelectionTreeWindow.h"

#include <wx/dirctrl.h>
#include <wx/utils.h>

namespace {

// With the root hidden, wxTR_LINES_AT_ROOT is what still gives the top-level items their lines and
// opening buttons.
constexpr long kStyle = wxTR_MULTIPLE | wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT;

} // namespace

CSelectionTreeWindow::CSelectionTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, int selChangedId)
    : wxTreeCtrl(parent, id, pos, size, kStyle), m_control(this),
      m_mouse(*this, m_control,
              [this](TreeItemHandle item, const wxPoint& point) { return OnBeginDrag(item, point); }),
      m_selChangedId(selChangedId)
{
    // SetImageList leaves the list with the shared icon table; AssignImageList would have this
    // tree delete it.
    SetImageList(wxTheFileIconsTable->GetSmallImageList());
}

CSelectionTreeWindow::~CSelectionTreeWindow()
{
    // The core in the derived window is already destroyed here, and its selection with it, so an
    // open press is dropped and not finished.
    m_mouse.Forget();
    // The busy cursor is global to the program, so a wait left open would outlast this window.
    while (m_nWait > 0)
        EndWaitCursor();
}

void CSelectionTreeWindow::AttachSelection(CTreeSelection& selection)
{
    // Attached before the binds below, so no mouse event can arrive while the selection pointer is
    // still null.
    m_mouse.Attach(selection);
    m_control.OnCaretMoved([&selection](TreeItemHandle item) {
        // The callback carries only the item, so the modifier keys are read from the keyboard.
        selection.OnSelChanged(item, wxGetKeyState(WXK_CONTROL), wxGetKeyState(WXK_SHIFT));
    });
    Bind(wxEVT_LEFT_DOWN, &CSelectionTreeMouse::OnLeftDown, &m_mouse);
    Bind(wxEVT_LEFT_UP, &CSelectionTreeMouse::OnLeftUp, &m_mouse);
    Bind(wxEVT_MOTION, &CSelectionTreeMouse::OnMotion, &m_mouse);
    Bind(wxEVT_LEFT_DCLICK, &CSelectionTreeMouse::OnLeftDClick, &m_mouse);
    Bind(wxEVT_KEY_DOWN, &CSelectionTreeWindow::OnKeyDown, this);
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CSelectionTreeWindow::OnExpanding, this);
}

int CSelectionTreeWindow::FolderIconOf(bool open)
{
    return open ? wxFileIconsTable::folder_open : wxFileIconsTable::folder;
}

int CSelectionTreeWindow::FileIconOf(const std::string& name)
{
    // "page.htm" gives "htm" and "a.tar.gz" gives "gz"; "README", ".profile" and "name." get the
    // plain file icon.
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return wxFileIconsTable::file;
    return wxTheFileIconsTable->GetIconID(wxString::FromUTF8(name.substr(dot + 1)));
}

void CSelectionTreeWindow::BeginWaitCursor()
{
    // Waits may nest: only the first Begin and the last matching End touch the cursor.
    if (m_nWait++ == 0)
        wxBeginBusyCursor();
}

void CSelectionTreeWindow::EndWaitCursor()
{
    // A surplus End is ignored, so the count never falls below zero.
    if (m_nWait > 0 && --m_nWait == 0)
        wxEndBusyCursor();
}

void CSelectionTreeWindow::NotifySelectionChanged()
{
    // The whole control repaints so that every mark shows.
    Refresh();
    if (wxWindow* parent = GetParent()) {
        // Posted, not sent: the parent handles the command from the event loop, after the
        // selection code that raised it has returned.
        wxCommandEvent notice(wxEVT_MENU, m_selChangedId);
        notice.SetEventObject(this);
        wxPostEvent(parent, notice);
    }
}

void CSelectionTreeWindow::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Ctrl+A is consumed whatever the core answers, while a Delete it refuses goes on to the
    // toolkit. Alt is excluded because AltGr can report itself as Ctrl+Alt.
    if (code == 'A' && event.ControlDown() && !event.AltDown()) {
        OnTreeKey(TreeKey::SelectAll, true, event.ShiftDown());
        return;
    }
    if ((code == WXK_DELETE || code == WXK_NUMPAD_DELETE) &&
        OnTreeKey(TreeKey::Delete, event.ControlDown(), event.ShiftDown()))
        return;
    event.Skip();
}

void CSelectionTreeWindow::OnExpanding(wxTreeEvent& event)
{
    // Runs before the item opens, so the core can still add its children; the skipped event then
    // lets the opening go on.
    OnItemExpanding(m_control.HandleOf(event.GetItem()));
    event.Skip();
}
