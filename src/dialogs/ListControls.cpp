/*
 * Connects three wxWidgets controls to selection, tip and drag rules kept outside the windows. The
 * list box reads its rows into a MultiSelectState, lets the rule functions change it and shows the
 * result. The notebook turns a pointer position into a tab number and asks m_tips for the text.
 * The drag list runs from OnBeginDrag through OnMotion to OnLeftUp or OnCaptureLost, with m_drag
 * and m_pImage holding the state in between; both endings go through EndDragImage, which undoes
 * the bindings made at the start.
 */
#include "dialogs/ListControls.h"

// --- List of several choices -------------------------------------------------

CMultiSelectListBox::CMultiSelectListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, const wxArrayString& choices)
    : wxListBox(parent, id, pos, size, choices, wxLB_MULTIPLE)
{
    Bind(wxEVT_KEY_DOWN, &CMultiSelectListBox::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &CMultiSelectListBox::OnLeftDown, this);
}

int CMultiSelectListBox::GetCaretIndex() const
{
    const int count = static_cast<int>(GetCount());
    if (count == 0)
        return -1;
    // The stored caret can be out of date after rows are removed: with m_nCaret 7 and 5 rows the
    // answer is 0, as it is before a caret has been set.
    return m_nCaret >= 0 && m_nCaret < count ? m_nCaret : 0;
}

void CMultiSelectListBox::SetCaretIndex(int row)
{
    m_nCaret = row;
}

MultiSelectState CMultiSelectListBox::ReadState() const
{
    MultiSelectState state;
    for (unsigned i = 0; i < GetCount(); ++i)
        state.selected.push_back(IsSelected(static_cast<int>(i)));
    state.caret = GetCaretIndex();
    return state;
}

void CMultiSelectListBox::ShowState(const MultiSelectState& state)
{
    // Only rows that differ are touched: going from rows 1 and 2 to rows 2 and 3 clears row 1,
    // sets row 3 and leaves row 2 alone.
    for (size_t i = 0; i < state.selected.size(); ++i)
        if (IsSelected(static_cast<int>(i)) != state.selected[i])
            SetSelection(static_cast<int>(i), state.selected[i]);
    m_nCaret = state.caret;
    if (m_nCaret >= 0)
        EnsureVisible(m_nCaret);
}

void CMultiSelectListBox::NotifyParent()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // The event is queued, not handled here, so the parent sees it after the calling handler has
    // changed the selection. It must be on the heap, as wxQueueEvent takes ownership.
    auto* event = new wxCommandEvent(wxEVT_BUTTON, kMultiSelectChanged);
    event->SetEventObject(this);
    wxQueueEvent(parent->GetEventHandler(), event);
}

bool CMultiSelectListBox::Arrow(bool down, bool shift)
{
    MultiSelectState state = ReadState();
    if (!MultiSelectArrow(state, down, shift))
        return false;
    ShowState(state);
    return true;
}

bool CMultiSelectListBox::Click(int item, bool ctrl, bool shift)
{
    MultiSelectState state = ReadState();
    if (!MultiSelectClick(state, item, ctrl, shift))
        return false;
    // Because a handled click is not skipped, the toolkit does not give the list the focus;
    // without this line the arrow keys would go elsewhere.
    SetFocus();
    ShowState(state);
    return true;
}

void CMultiSelectListBox::OnKeyDown(wxKeyEvent& event)
{
    NotifyParent();
    const int key = event.GetKeyCode();
    // An arrow key is consumed even when Arrow changes nothing, for instance at an end of the
    // list; otherwise the toolkit would move the selection by its own rules.
    if (key == WXK_DOWN || key == WXK_UP)
        Arrow(key == WXK_DOWN, event.ShiftDown());
    else
        event.Skip();
}

void CMultiSelectListBox::OnLeftDown(wxMouseEvent& event)
{
    NotifyParent();
    // The toolkit's own handling does not run: the parent's command is
    // the only notice of the change.
    if (!Click(HitTest(event.GetPosition()), event.ControlDown(), event.ShiftDown()))
        event.Skip();
}

// --- Tabs with tips ----------------------------------------------------------

CTipTabCtrl::CTipTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxNotebook(parent, id, pos, size, style)
{
    Bind(wxEVT_MOTION, &CTipTabCtrl::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CTipTabCtrl::OnLeave, this);
}

void CTipTabCtrl::PointerAt(const wxPoint& point)
{
    long flags = 0;
    int tab = HitTest(point, &flags);
    // The index counts only when the pointer is on a tab's icon, label or item; anywhere else it
    // becomes -1, meaning no tab.
    if (!(flags & (wxBK_HITTEST_ONICON | wxBK_HITTEST_ONLABEL | wxBK_HITTEST_ONITEM)))
        tab = -1;
    std::string tip;
    if (m_tips.ToolHitTest(tab, &tip) < 0) {
        UnsetToolTip();
        return;
    }
    const wxString text = wxString::FromUTF8(tip);
    // Motion events come in quick succession, so a tip that already has this text is left as it
    // is.
    if (GetToolTipText() != text)
        SetToolTip(text);
}

void CTipTabCtrl::OnMotion(wxMouseEvent& event)
{
    PointerAt(event.GetPosition());
    event.Skip();
}

void CTipTabCtrl::OnLeave(wxMouseEvent& event)
{
    // Reports -1 to m_tips as well, so that it learns the pointer is over no tab; no text is
    // wanted, hence the null.
    m_tips.ToolHitTest(-1, nullptr);
    UnsetToolTip();
    event.Skip();
}

// --- Rows moved by dragging --------------------------------------------------

namespace {

// The window of a list's rows: the generic list draws them in its tallest
// child (the other is the header); a native list is its own.
wxWindow* RowsWindowOf(wxListCtrl& list)
{
    wxWindow* rows = &list;
    // Starting at -1 lets even a child of height 0 win over the list itself. With a header 24
    // pixels high and a rows window of 300, the rows window is returned.
    int height = -1;
    for (wxWindow* child : list.GetChildren())
        if (child->GetSize().GetHeight() > height) {
            height = child->GetSize().GetHeight();
            rows = child;
        }
    return rows;
}

} // namespace

CDragListCtrl::CDragListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style)
    : wxListCtrl(parent, id, pos, size, style)
{
    Bind(wxEVT_LIST_BEGIN_DRAG, &CDragListCtrl::OnBeginDrag, this);
}

CDragListCtrl::~CDragListCtrl() = default;

// From here to DeleteRow the list implements IListRows, the interface through which the default
// DropRow has MoveDroppedRow work on it.
int CDragListCtrl::RowCount() const
{
    return GetItemCount();
}

int CDragListCtrl::ColumnCount() const
{
    // Without a visible header (another view, or wxLC_NO_HEADER) there is no column count to give,
    // and -1 says so.
    return InReportView() && !HasFlag(wxLC_NO_HEADER) ? GetColumnCount() : -1;
}

void CDragListCtrl::InsertRow(int row)
{
    InsertItem(row, wxString());
}

std::string CDragListCtrl::Text(int row, int column) const
{
    return GetItemText(row, column).utf8_string();
}

void CDragListCtrl::SetText(int row, int column, const std::string& text)
{
    SetItem(row, column, wxString::FromUTF8(text));
}

void CDragListCtrl::DeleteRow(int row)
{
    DeleteItem(row);
}

void CDragListCtrl::OnBeginDrag(wxListEvent& event)
{
    const int row = static_cast<int>(event.GetIndex());
    wxWindow* rows = RowsWindowOf(*this);
    const wxPoint action = event.GetPoint();
    wxRect rect;
    GetItemRect(row, rect);
    // The pointer position and the row's top left corner go in together, and Offset then supplies
    // the image's hot spot.
    m_drag.Begin(row, CPoint(action.x, action.y), CPoint(rect.x, rect.y));
    m_pImage = std::make_unique<wxDragImage>(*this, row);
    const CPoint offset = m_drag.Offset();
    // On failure the drag is dropped before any handler is bound, so there is nothing for
    // EndDragImage to undo.
    if (!m_pImage->BeginDrag(wxPoint(offset.x, offset.y), rows)) {
        m_pImage.reset();
        m_drag = CRowDrag();
        return;
    }
    // The drag image captures the mouse for the rows window, so these events arrive there and not
    // at the list. They stay bound only for the length of one drag.
    rows->Bind(wxEVT_MOTION, &CDragListCtrl::OnMotion, this);
    rows->Bind(wxEVT_LEFT_UP, &CDragListCtrl::OnLeftUp, this);
    rows->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDragListCtrl::OnCaptureLost, this);
    m_pImage->Move(action);
    m_pImage->Show();
}

void CDragListCtrl::OnMotion(wxMouseEvent& event)
{
    if (m_drag.IsDragging() && m_pImage)
        m_pImage->Move(event.GetPosition());
    event.Skip();
}

void CDragListCtrl::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (!m_drag.IsDragging())
        return;
    // The image goes away and the mouse is released before the rows change, so that the list can
    // repaint without the image over it.
    EndDragImage();
    int flags = 0;
    const int drop = static_cast<int>(HitTest(event.GetPosition(), flags));
    // The row is read before m_drag is reset, and the reset precedes DropRow, so no drag counts as
    // running while an override changes rows. Letting go outside the rows passes -1 as drop.
    const int dragged = m_drag.DraggedRow();
    m_drag = CRowDrag();
    DropRow(dragged, drop);
}

void CDragListCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse: the drag ends where it started.
    EndDragImage();
    // This goes straight to m_drag with -1 as the target; DropRow, which derived lists override,
    // is not called.
    m_drag.Drop(*this, -1);
}

void CDragListCtrl::EndDragImage()
{
    // The window is looked up anew and must be the one OnBeginDrag bound, or the handlers below
    // would stay attached.
    wxWindow* rows = RowsWindowOf(*this);
    rows->Unbind(wxEVT_MOTION, &CDragListCtrl::OnMotion, this);
    rows->Unbind(wxEVT_LEFT_UP, &CDragListCtrl::OnLeftUp, this);
    rows->Unbind(wxEVT_MOUSE_CAPTURE_LOST, &CDragListCtrl::OnCaptureLost, this);
    if (m_pImage) {
        m_pImage->Hide();
        m_pImage->EndDrag();
        m_pImage.reset();
    }
    // EndDrag may already have released the mouse, and releasing it without holding the capture is
    // an error in wxWidgets.
    if (rows->HasCapture())
        rows->ReleaseMouse();
}
