// The site link tree window.
#include "site/gui/SiteLinkTreeCtrl.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

namespace {

constexpr long kStyle = wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE;
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;

// Passes the core's notices on to the owner after the event at hand, as
// posted messages would come.
class CPostingOwner : public ISiteLinkTreeOwner {
public:
    CPostingOwner(wxWindow& window, ISiteLinkTreeOwner* owner) : m_window(window), m_pOwner(owner) {}
    void OnTreeRightDown(int x, int y, unsigned flags) override
    {
        m_window.CallAfter([owner = m_pOwner, x, y, flags] { owner->OnTreeRightDown(x, y, flags); });
    }
    void OnTreeLeafDoubleClick(int x, int y) override
    {
        m_window.CallAfter([owner = m_pOwner, x, y] { owner->OnTreeLeafDoubleClick(x, y); });
    }

private:
    wxWindow& m_window;
    ISiteLinkTreeOwner* m_pOwner;
};

// The mouse flags of a press as the owner gets them: the buttons and
// Shift and Ctrl held.
unsigned MouseFlags(const wxMouseEvent& event)
{
    unsigned flags = 0;
    if (event.LeftIsDown())
        flags |= 0x0001;
    if (event.RightIsDown() || event.RightDown())
        flags |= 0x0002;
    if (event.ShiftDown())
        flags |= 0x0004;
    if (event.ControlDown())
        flags |= 0x0008;
    if (event.MiddleIsDown())
        flags |= 0x0010;
    return flags;
}

} // namespace

CSiteLinkTreeCtrl::CSiteLinkTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxTreeCtrl(parent, id, pos, size, kStyle), m_control(this), m_core(m_control)
{
    AssignImageList(MakeImages());
    Bind(wxEVT_TREE_BEGIN_DRAG, &CSiteLinkTreeCtrl::OnBeginDrag, this);
    Bind(wxEVT_TREE_BEGIN_RDRAG, &CSiteLinkTreeCtrl::OnBeginDrag, this);
    Bind(wxEVT_TREE_END_DRAG, &CSiteLinkTreeCtrl::OnEndDrag, this);
    Bind(wxEVT_MOTION, &CSiteLinkTreeCtrl::OnMotion, this);
    Bind(wxEVT_RIGHT_DOWN, &CSiteLinkTreeCtrl::OnRightDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CSiteLinkTreeCtrl::OnLeftDClick, this);
}

CSiteLinkTreeCtrl::~CSiteLinkTreeCtrl()
{
    m_core.SetOwner(nullptr);
}

void CSiteLinkTreeCtrl::SetOwner(ISiteLinkTreeOwner* owner)
{
    m_pPoster = owner ? std::make_unique<CPostingOwner>(*this, owner) : nullptr;
    m_core.SetOwner(m_pPoster.get());
}

TreeItemHandle CSiteLinkTreeCtrl::ItemAt(const wxPoint& point) const
{
    int flags = 0;
    const wxTreeItemId id = HitTest(point, flags);
    const int onItem =
        wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMSTATEICON;
    return id.IsOk() && (flags & onItem) ? m_control.HandleOf(id) : nullptr;
}

void CSiteLinkTreeCtrl::OnBeginDrag(wxTreeEvent& event)
{
    // The item pressed (the event's point is where the pointer has got to
    // by the time the control sees a drag).
    const TreeItemHandle item = m_control.HandleOf(event.GetItem());
    if (!item)
        return;
    // The control highlights the item under the pointer while the button
    // is held and reports the release.
    m_dragItem = item;
    m_dropTarget = nullptr;
    event.Allow();
}

void CSiteLinkTreeCtrl::OnMotion(wxMouseEvent& event)
{
    if (m_dragItem)
        if (TreeItemHandle item = ItemAt(event.GetPosition()))
            m_dropTarget = item;
    event.Skip();
}

void CSiteLinkTreeCtrl::OnEndDrag(wxTreeEvent& event)
{
    const TreeItemHandle item = m_dragItem;
    TreeItemHandle target = m_dropTarget;
    // A release over an item the pointer reached without a motion event.
    if (TreeItemHandle under = ItemAt(event.GetPoint()))
        target = under;
    m_dragItem = nullptr;
    m_dropTarget = nullptr;
    TreeItemHandle moved = nullptr;
    if (!item || !m_core.Drop(item, target, &moved)) {
        wxBell();
        return;
    }
    m_control.SelectItem(moved);
    m_control.EnsureVisible(moved);
}

void CSiteLinkTreeCtrl::OnRightDown(wxMouseEvent& event)
{
    m_core.OnRightDown(event.GetX(), event.GetY(), MouseFlags(event));
    // The control still selects the item and may start a right drag.
    event.Skip();
}

void CSiteLinkTreeCtrl::OnLeftDClick(wxMouseEvent& event)
{
    if (!m_core.OnDoubleClick(ItemAt(event.GetPosition()), event.GetX(), event.GetY()))
        event.Skip();
}

wxImageList* CSiteLinkTreeCtrl::MakeImages()
{
    const wxColour kMask(255, 0, 255);
    auto* images = new wxImageList(kImageWidth, kImageHeight, true);
    for (int image = CSiteLinkTree::kLinksBelow; image <= CSiteLinkTree::kListedElsewhere; ++image) {
        wxBitmap bitmap(kImageWidth, kImageHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(kMask));
            dc.Clear();
            // A sheet with a folded corner (straight edges only: the mask
            // takes the background colour exactly).
            const bool elsewhere = image == CSiteLinkTree::kListedElsewhere;
            dc.SetPen(wxPen(wxColour(90, 90, 90)));
            dc.SetBrush(wxBrush(elsewhere ? wxColour(225, 225, 225) : *wxWHITE));
            dc.DrawRectangle(2, 0, 11, 15);
            dc.SetBrush(wxBrush(wxColour(190, 190, 190)));
            const wxPoint fold[] = {{9, 0}, {9, 3}, {12, 3}};
            dc.DrawPolygon(3, fold);
            // Lines of text: blue when the page's links are listed below it.
            dc.SetPen(
                wxPen(image == CSiteLinkTree::kLinksBelow ? wxColour(30, 80, 200) : wxColour(150, 150, 150)));
            for (int y = 5; y <= 11; y += 2)
                dc.DrawLine(4, y, 11, y);
            if (image == CSiteLinkTree::kLinksBelow) {
                // A branch: the page leads on.
                dc.SetPen(wxPen(wxColour(30, 80, 200), 2));
                dc.DrawLine(11, 9, 11, 13);
                dc.DrawLine(11, 13, 15, 13);
            } else if (elsewhere) {
                // A bent arrow: the page is listed in full at another place.
                dc.SetPen(wxPen(wxColour(20, 130, 40), 2));
                dc.DrawLine(6, 13, 6, 9);
                dc.DrawLine(6, 9, 13, 9);
                dc.DrawLine(13, 9, 10, 6);
                dc.DrawLine(13, 9, 10, 12);
            }
        }
        bitmap.SetMask(new wxMask(bitmap, kMask));
        images->Add(bitmap);
    }
    return images;
}
