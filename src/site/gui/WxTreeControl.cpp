// The panels' tree control interface over a wxTreeCtrl.
#include "site/gui/WxTreeControl.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

// An item's handle and data. The control deletes it with its item, which
// is when the handle stops being live.
class CWxTreeControl::ItemData : public wxTreeItemData {
public:
    // The control item takes ownership of this object when AddItem passes it in, so nothing here
    // deletes it by hand.
    ItemData(CWxTreeControl* owner, TreeItemHandle handle) : m_pOwner(owner), m_handle(handle) {}
    // Runs for each item the control deletes, including the descendants of a deleted item, so the
    // handle map shrinks without DeleteItem having to visit the subtree.
    ~ItemData() override
    {
        if (m_pOwner) {
            m_pOwner->m_items.erase(m_handle);
            // A saved walk may hold the dying item or a cookie that counted on it, so all walks
            // go.
            m_pOwner->m_walks.clear();
        }
    }
    // Null once the owner has detached; the destructor then leaves the owner alone.
    CWxTreeControl* m_pOwner;
    TreeItemHandle m_handle;
    // The caller's pointer, handed back as given and never deleted here.
    void* m_pData = nullptr;
};

CWxTreeControl::CWxTreeControl(wxTreeCtrl* ctrl) : m_pCtrl(ctrl)
{
    // A root the control already has is kept. One made here carries no ItemData, which is why
    // HandleOf gives null for it.
    if (!m_pCtrl->GetRootItem().IsOk())
        m_pCtrl->AddRoot(wxString());
    // The window may go first or last: whichever goes first unhooks the
    // other.
    m_pAlive = std::make_shared<CWxTreeControl*>(this);
    // The handler holds its own share of the alive cell, so it can still read the cell after this
    // object is gone and finds null there.
    m_pCtrl->Bind(wxEVT_DESTROY, [alive = m_pAlive, ctrl = m_pCtrl](wxWindowDestroyEvent& event) {
        // Destroy events also travel up from child windows, so only the control's own may detach.
        if (*alive && event.GetEventObject() == ctrl)
            (*alive)->Detach();
        event.Skip();
    });
}

// The cell is emptied first, so the handlers still bound to the control do nothing from here on.
CWxTreeControl::~CWxTreeControl()
{
    *m_pAlive = nullptr;
    Detach();
}

// Runs from the destroy event, the destructor or both; the second run finds m_pCtrl null and
// returns. With m_items empty, IdOf then finds nothing, so methods that start from IdOf need no
// check of m_pCtrl, while those that go through ParentId do.
void CWxTreeControl::Detach()
{
    if (!m_pCtrl)
        return;
    // The items' data must not reach back into this object.
    for (auto& [handle, id] : m_items)
        if (auto* data = static_cast<ItemData*>(m_pCtrl->GetItemData(id)))
            data->m_pOwner = nullptr;
    m_items.clear();
    m_walks.clear();
    m_pCtrl = nullptr;
}

TreeItemHandle CWxTreeControl::HandleOf(const wxTreeItemId& id) const
{
    if (!m_pCtrl || !id.IsOk())
        return nullptr;
    // The cast relies on item data in this control being ItemData, as AddItem attaches it.
    auto* data = static_cast<ItemData*>(m_pCtrl->GetItemData(id));
    return data ? data->m_handle : nullptr;
}

// Gives an invalid id for null, for a handle whose item was deleted and for everything after
// Detach. It reads the map alone and never touches the control.
wxTreeItemId CWxTreeControl::IdOf(TreeItemHandle item) const
{
    auto it = item ? m_items.find(item) : m_items.end();
    return it == m_items.end() ? wxTreeItemId() : it->second;
}

// Null stands for the hidden root, but a dead handle gives an invalid id and is not taken for the
// top level. m_pCtrl must not be null.
wxTreeItemId CWxTreeControl::ParentId(TreeItemHandle parent) const
{
    return parent ? IdOf(parent) : m_pCtrl->GetRootItem();
}

TreeItemHandle CWxTreeControl::InsertItem(TreeItemHandle parent, TreeItemHandle after,
                                          const std::string& label)
{
    return AddItem(parent, after, label, false);
}

TreeItemHandle CWxTreeControl::AppendItem(TreeItemHandle parent, const std::string& label)
{
    return AddItem(parent, nullptr, label, true);
}

TreeItemHandle CWxTreeControl::AddItem(TreeItemHandle parent, TreeItemHandle after, const std::string& label,
                                       bool last)
{
    if (!m_pCtrl)
        return nullptr;
    const wxTreeItemId parentId = ParentId(parent);
    if (!parentId.IsOk())
        return nullptr;
    // A handle is a running number cast to a pointer type, never an address to follow. Counting up
    // first makes the first one 1, so none equals null, and deleting item 1 still makes the next
    // one 2: an old handle does not come to name a newer item.
    auto handle = reinterpret_cast<TreeItemHandle>(++m_nNext);
    auto* data = new ItemData(this, handle);
    const wxString text = wxString::FromUTF8(label);
    // A null or dead `after` gives an invalid id and the item goes in first place: inserting A and
    // then B, both with null, leaves B, A.
    const wxTreeItemId afterId = IdOf(after);
    // Appended without naming the last child, which the toolkit would look
    // for among all the others.
    const wxTreeItemId id = last             ? m_pCtrl->AppendItem(parentId, text, -1, -1, data)
                            : afterId.IsOk() ? m_pCtrl->InsertItem(parentId, afterId, text, -1, -1, data)
                                             : m_pCtrl->InsertItem(parentId, size_t(0), text, -1, -1, data);
    m_walks.clear();
    m_items[handle] = id;
    return handle;
}

// The id is copied out of the map first, because Delete destroys the item's data, which erases the
// map entry during the call.
void CWxTreeControl::DeleteItem(TreeItemHandle item)
{
    const wxTreeItemId id = IdOf(item);
    m_walks.clear();
    if (id.IsOk())
        m_pCtrl->Delete(id);
}

void CWxTreeControl::DeleteChildren(TreeItemHandle item)
{
    if (!m_pCtrl)
        return;
    // Null empties the whole top level and keeps the hidden root; a dead handle deletes nothing.
    const wxTreeItemId id = ParentId(item);
    m_walks.clear();
    if (id.IsOk())
        m_pCtrl->DeleteChildren(id);
}

bool CWxTreeControl::ItemExists(TreeItemHandle item) const
{
    return item && m_items.count(item);
}

// Sets both icons, so a different selected icon must be given through SetItemSelectedImage after
// this call, not before.
void CWxTreeControl::SetItemImage(TreeItemHandle item, int image)
{
    const wxTreeItemId id = IdOf(item);
    if (!id.IsOk())
        return;
    m_pCtrl->SetItemImage(id, image, wxTreeItemIcon_Normal);
    m_pCtrl->SetItemImage(id, image, wxTreeItemIcon_Selected);
}

int CWxTreeControl::GetItemImage(TreeItemHandle item) const
{
    const wxTreeItemId id = IdOf(item);
    return id.IsOk() ? m_pCtrl->GetItemImage(id) : -1;
}

// The control's own data slot holds the ItemData, so the caller's pointer is kept inside it.
// Handles found in the map come from AddItem, so their data is there.
void CWxTreeControl::SetItemData(TreeItemHandle item, void* data)
{
    const wxTreeItemId id = IdOf(item);
    if (id.IsOk())
        static_cast<ItemData*>(m_pCtrl->GetItemData(id))->m_pData = data;
}

// Null means either that no data was set or that the handle is dead; ItemExists tells them apart.
void* CWxTreeControl::GetItemData(TreeItemHandle item) const
{
    const wxTreeItemId id = IdOf(item);
    return id.IsOk() ? static_cast<ItemData*>(m_pCtrl->GetItemData(id))->m_pData : nullptr;
}

std::string CWxTreeControl::GetItemText(TreeItemHandle item) const
{
    const wxTreeItemId id = IdOf(item);
    return id.IsOk() ? m_pCtrl->GetItemText(id).utf8_string() : std::string();
}

void CWxTreeControl::SetItemText(TreeItemHandle item, const std::string& label)
{
    const wxTreeItemId id = IdOf(item);
    if (id.IsOk())
        m_pCtrl->SetItemText(id, wxString::FromUTF8(label));
}

TreeItemHandle CWxTreeControl::GetFirstChild(TreeItemHandle parent) const
{
    if (!m_pCtrl)
        return nullptr;
    const wxTreeItemId id = ParentId(parent);
    if (!id.IsOk())
        return nullptr;
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = m_pCtrl->GetFirstChild(id, cookie);
    // Starts the walk that GetNextSibling continues, keyed by the toolkit's pointer for the
    // parent. The count takes direct children only.
    if (first.IsOk())
        m_walks[id.GetID()] = {first, cookie, m_pCtrl->GetChildrenCount(id, false)};
    return HandleOf(first);
}

TreeItemHandle CWxTreeControl::GetLastChild(TreeItemHandle parent) const
{
    if (!m_pCtrl)
        return nullptr;
    const wxTreeItemId id = ParentId(parent);
    return id.IsOk() ? HandleOf(m_pCtrl->GetLastChild(id)) : nullptr;
}

// Steps the parent's saved walk by one child when it stands on this item. With children A, B, C,
// GetFirstChild leaves it on A, then the calls for A, B and C give B, C and null without searching
// again.
TreeItemHandle CWxTreeControl::GetNextSibling(TreeItemHandle item) const
{
    const wxTreeItemId id = IdOf(item);
    if (!id.IsOk())
        return nullptr;
    const wxTreeItemId parent = m_pCtrl->GetItemParent(id);
    if (!parent.IsOk())
        return nullptr;
    const size_t count = m_pCtrl->GetChildrenCount(parent, false);
    auto it = m_walks.find(parent.GetID());
    // A walk is used only if it stands on this very item and the number of children is unchanged;
    // the count also catches items added to the control directly.
    if (it == m_walks.end() || it->second.current != id || it->second.count != count) {
        // Found from the first child, as the toolkit would, and kept.
        SiblingWalk walk;
        walk.count = count;
        walk.current = m_pCtrl->GetFirstChild(parent, walk.cookie);
        while (walk.current.IsOk() && walk.current != id)
            walk.current = m_pCtrl->GetNextChild(parent, walk.cookie);
        if (!walk.current.IsOk())
            return nullptr;
        it = m_walks.insert_or_assign(parent.GetID(), walk).first;
    }
    // Past the last child current becomes invalid, which matches no item, so the next call for
    // this parent searches afresh.
    it->second.current = m_pCtrl->GetNextChild(parent, it->second.cookie);
    return HandleOf(it->second.current);
}

// A top-level item gives null, since its parent is the hidden root.
TreeItemHandle CWxTreeControl::GetParent(TreeItemHandle item) const
{
    const wxTreeItemId id = IdOf(item);
    return id.IsOk() ? HandleOf(m_pCtrl->GetItemParent(id)) : nullptr;
}

bool CWxTreeControl::IsExpanded(TreeItemHandle item) const
{
    const wxTreeItemId id = IdOf(item);
    return id.IsOk() && m_pCtrl->IsExpanded(id);
}

void CWxTreeControl::Expand(TreeItemHandle item)
{
    const wxTreeItemId id = IdOf(item);
    if (id.IsOk())
        m_pCtrl->Expand(id);
}

void CWxTreeControl::Collapse(TreeItemHandle item)
{
    const wxTreeItemId id = IdOf(item);
    if (id.IsOk())
        m_pCtrl->Collapse(id);
}

void CWxTreeControl::SelectItem(TreeItemHandle item)
{
    if (!m_pCtrl)
        return;
    const wxTreeItemId id = IdOf(item);
    if (IsMultiple()) {
        if (id.IsOk()) {
            MoveFocus(id);
            m_pCtrl->EnsureVisible(id);
            return;
        }
        // Unselect forgets the focused item but takes its highlight too:
        // a highlighted item keeps the focus (the control focuses every
        // item it highlights).
        const wxTreeItemId current = m_pCtrl->GetFocusedItem();
        // A caret on a highlighted item stays, as dropping it would lose the mark.
        if (current.IsOk() && !m_pCtrl->IsSelected(current)) {
            ++m_nQuiet;
            m_pCtrl->Unselect();
            --m_nQuiet;
        }
        return;
    }
    if (id.IsOk()) {
        m_pCtrl->SelectItem(id);
        m_pCtrl->EnsureVisible(id);
    } else {
        m_pCtrl->UnselectAll();
    }
}

TreeItemHandle CWxTreeControl::GetSelection() const
{
    if (!m_pCtrl)
        return nullptr;
    // A multi-selection control asserts on GetSelection.
    return HandleOf(IsMultiple() ? m_pCtrl->GetFocusedItem() : m_pCtrl->GetSelection());
}

bool CWxTreeControl::IsMultiple() const
{
    return m_pCtrl && m_pCtrl->HasFlag(wxTR_MULTIPLE);
}

// Needs a live control and a valid id. An unmarked item is highlighted and then cleared; a marked
// one is cleared and then highlighted. Either way the focus arrives and the highlight ends as it
// began.
void CWxTreeControl::MoveFocus(const wxTreeItemId& id)
{
    if (m_pCtrl->GetFocusedItem() == id)
        return;
    // The control moves its focused item only when it highlights an item:
    // highlight it (again), then give back the highlight it had.
    const bool marked = m_pCtrl->IsSelected(id);
    // A counter and not a flag, because SetItemMarked calls this with it already raised: it goes
    // 1, 2, 1, 0, and events stay ours until the outer call ends.
    ++m_nQuiet;
    if (marked)
        m_pCtrl->SelectItem(id, false);
    m_pCtrl->SelectItem(id, true);
    if (!marked)
        m_pCtrl->SelectItem(id, false);
    --m_nQuiet;
}

void CWxTreeControl::SetItemMarked(TreeItemHandle item, bool marked)
{
    const wxTreeItemId id = IdOf(item);
    if (!id.IsOk() || m_pCtrl->IsSelected(id) == marked)
        return;
    ++m_nQuiet;
    if (!marked) {
        m_pCtrl->SelectItem(id, false);
    } else if (!IsMultiple()) {
        // With single selection the mark is the selection itself, so there is no separate caret to
        // restore.
        m_pCtrl->SelectItem(id, true);
    } else {
        // Highlighting moves the focused item there: put it back.
        const wxTreeItemId focused = m_pCtrl->GetFocusedItem();
        // With the caret on A, marking C brings the focus to C, and MoveFocus then returns it to A
        // with A's highlight as it was.
        m_pCtrl->SelectItem(id, true);
        // Without a focused item before, id keeps the focus: the control
        // has no highlighted item without one.
        if (focused.IsOk() && focused != id)
            MoveFocus(focused);
    }
    --m_nQuiet;
}

bool CWxTreeControl::IsItemMarked(TreeItemHandle item) const
{
    const wxTreeItemId id = IdOf(item);
    return id.IsOk() && m_pCtrl->IsSelected(id);
}

void CWxTreeControl::OnCaretMoved(std::function<void(TreeItemHandle)> handler)
{
    const bool bound = bool(m_onCaretMoved);
    m_onCaretMoved = std::move(handler);
    if (bound || !m_pCtrl)
        return;
    m_pCtrl->Bind(wxEVT_TREE_SEL_CHANGED, [alive = m_pAlive, ctrl = m_pCtrl](wxTreeEvent& event) {
        // Skipped before the early return, so other handlers of the control get the event in
        // either case.
        event.Skip();
        CWxTreeControl* self = *alive;
        // Ignores events after this object has died or detached, those it caused itself, and those
        // with no handler set.
        if (!self || self->m_pCtrl != ctrl || self->m_nQuiet || !self->m_onCaretMoved)
            return;
        // The event names the new caret; a Shift range of the control's own
        // leaves its focused item behind, so the caret is put there.
        const wxTreeItemId id = event.GetItem();
        if (id.IsOk() && self->IsMultiple() && ctrl->GetFocusedItem() != id)
            self->MoveFocus(id);
        self->m_onCaretMoved(self->HandleOf(id));
    });
}

void CWxTreeControl::Refresh()
{
    if (m_pCtrl)
        m_pCtrl->Refresh();
}

// Draws one image per entry of kMarks, in order, so an entry's position is its image index. The
// list is new on each call and belongs to the caller.
wxImageList* CWxTreeControl::MakeHtmlTreeImages()
{
    // Short marks of the tags sharing each icon index, on a colour by kind.
    static const char* const kMarks[] = {"!",  "¶",  "BR", "TD", "TR", "DV", "LI", "",   "SC", "F",
                                         "IN", "DL", "BD", "BQ", "M",  "T",  "H",  "",   "TA", "HR",
                                         "IM", "OB", "",   "HD", "AR", "",   "OL", "UL", "A",  "BG",
                                         "SM", "B",  "I",  "U",  "S",  "SP", "SB", "C",  "P"};
    static const unsigned char kHues[][3] = {{70, 110, 180}, {60, 140, 80}, {170, 100, 40}, {140, 60, 140}};
    constexpr int kSize = 16;
    // Must differ from every colour drawn below, or those pixels would turn transparent.
    const wxColour kMaskColour(255, 0, 255);
    auto* images = new wxImageList(kSize, kSize, true);
    wxFont font(wxFontInfo(6).Family(wxFONTFAMILY_SWISS).Bold());
    for (size_t i = 0; i < sizeof kMarks / sizeof kMarks[0]; ++i) {
        wxBitmap bitmap(kSize, kSize, 24);
        {
            // The inner scope ends the DC, which releases the bitmap before the mask is made from
            // it.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(kMaskColour));
            dc.Clear();
            // The colour follows the index alone: image 5 takes entry 1, as 5 % 4 is 1.
            const unsigned char* hue = kHues[i % 4];
            dc.SetPen(wxPen(wxColour(hue[0] / 2, hue[1] / 2, hue[2] / 2)));
            dc.SetBrush(wxBrush(wxColour(hue[0], hue[1], hue[2])));
            dc.DrawRoundedRectangle(1, 2, kSize - 2, kSize - 4, 2);
            dc.SetFont(font);
            dc.SetTextForeground(*wxWHITE);
            const wxString mark = wxString::FromUTF8(kMarks[i]);
            const wxSize extent = dc.GetTextExtent(mark);
            // Centres the mark: a text 10 by 8 pixels starts at (3, 4). An empty mark leaves the
            // plain box.
            dc.DrawText(mark, (kSize - extent.x) / 2, (kSize - extent.y) / 2);
        }
        // The bitmap takes ownership of the mask.
        bitmap.SetMask(new wxMask(bitmap, kMaskColour));
        images->Add(bitmap);
    }
    return images;
}

// Lets an item show its expand button before any child has been added.
void CWxTreeControl::SetItemHasChildren(TreeItemHandle item, bool has)
{
    const wxTreeItemId id = IdOf(item);
    if (id.IsOk())
        m_pCtrl->SetItemHasChildren(id, has);
}

bool CWxTreeControl::ItemHasChildren(TreeItemHandle item) const
{
    const wxTreeItemId id = IdOf(item);
    return id.IsOk() && m_pCtrl->ItemHasChildren(id);
}

void CWxTreeControl::SetItemSelectedImage(TreeItemHandle item, int image)
{
    const wxTreeItemId id = IdOf(item);
    if (id.IsOk())
        m_pCtrl->SetItemImage(id, image, wxTreeItemIcon_Selected);
}

void CWxTreeControl::SetItemBold(TreeItemHandle item, bool bold)
{
    const wxTreeItemId id = IdOf(item);
    if (id.IsOk())
        m_pCtrl->SetItemBold(id, bold);
}

// Expands collapsed ancestors as needed, as well as scrolling.
void CWxTreeControl::EnsureVisible(TreeItemHandle item)
{
    const wxTreeItemId id = IdOf(item);
    if (id.IsOk())
        m_pCtrl->EnsureVisible(id);
}
