// The Html tree's right-click menu, drag and property dialog.
#include "shell/gui/HtmlTreeMouse.h"

#include <wx/dnd.h>
#include <wx/treectrl.h>

#include "commands/PageCommands.h"
#include "platform/StringTable.h"
#include "site/SitePanelHtmlTree.h"
#include "site/gui/WxTreeControl.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/ViewDragDrop.h"
#include "view/gui/ViewDragData.h"

CHtmlTreeMouse::CHtmlTreeMouse(wxTreeCtrl* ctrl, CWxTreeControl& tree, CSitePanelDlg& panel)
    : m_pCtrl(ctrl), m_tree(tree), m_panel(panel)
{
    m_panel.m_showProperties = [](CInputView& view, CElement* element) {
        ShowProperties(view.CommandTarget(), element, 0, 0, 0);
    };
    // The panel keeps a plain pointer to the tree window here, so the window must exist for as
    // long as this hook can be called.
    m_panel.m_focusTree = [ctrl] { ctrl->SetFocus(); };
    m_pCtrl->Bind(wxEVT_TREE_ITEM_MENU, &CHtmlTreeMouse::OnMenu, this);
    m_pCtrl->Bind(wxEVT_TREE_BEGIN_DRAG, &CHtmlTreeMouse::OnDrag, this);
}

void CHtmlTreeMouse::OnMenu(wxTreeEvent& event)
{
    // The event gives the point in the tree's client coordinates, while the menu is placed in
    // screen coordinates.
    const wxPoint at = m_pCtrl->ClientToScreen(event.GetPoint());
    m_panel.OnContextMenu(m_tree.HandleOf(event.GetItem()), CPoint(at.x, at.y));
}

std::unique_ptr<wxDataObjectComposite> CHtmlTreeMouse::BeginDrag(TreeItemHandle item, CInputView** view)
{
    *view = m_panel.OnBeginDrag(item);
    DragOffer offer;
    // If this fails no drag is open, so null is returned without EndDrag.
    if (!*view || !(*view)->DragDrop().BeginSelectionDrag(offer))
        return nullptr;
    wxDataFormat rudFormat;
    wxDataFormat rudIdFormat;
    rudFormat.SetId(wxString::FromUTF8(LoadString(IDS_RUD_FORMAT)));
    rudIdFormat.SetId(wxString::FromUTF8(LoadString(IDS_RUD_ID_FORMAT)));
    std::unique_ptr<wxDataObjectComposite> data = MakeDragData(offer, rudFormat, rudIdFormat);
    // The page's drag has already begun here and is closed again when no data could be made. Null
    // therefore leaves the caller nothing to close, and OnDrag simply returns.
    if (!data)
        EndDrag(**view);
    return data;
}

void CHtmlTreeMouse::EndDrag(CInputView& view)
{
    view.DragDrop().EndSelectionDrag();
}

void CHtmlTreeMouse::OnDrag(wxTreeEvent& event)
{
    CInputView* view = nullptr;
    std::unique_ptr<wxDataObjectComposite> data = BeginDrag(m_tree.HandleOf(event.GetItem()), &view);
    if (!data)
        return;
    {
        // A drop into the same page moves what is dragged, as the page's
        // own drag of its selection does.
        const COwnDragScope running;
        wxDropSource source(*data, m_pCtrl);
        source.DoDragDrop(wxDrag_AllowMove);
    }
    // DoDragDrop returns only when the drag is finished. Non-null data means that BeginDrag set
    // view, and that its drag is still open and has to be closed.
    EndDrag(*view);
}
