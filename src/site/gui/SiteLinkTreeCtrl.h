// The site link tree window: a wxTreeCtrl holding the CSiteLinkTree core,
// with the three item pictures. A drag with either button moves an item
// with its subtree under the item last under the pointer (or to the top
// level when there was none); a refused drop beeps. Right presses, and
// double clicks on items without children, go to the owner.
#pragma once

#include <memory>

#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include "site/SiteLinkTree.h"
#include "site/gui/WxTreeControl.h"

class CSiteLinkTreeCtrl : public wxTreeCtrl {
public:
    CSiteLinkTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);
    ~CSiteLinkTreeCtrl() override;

    CSiteLinkTree& Tree() { return m_core; }
    CWxTreeControl& Control() { return m_control; }
    // The owner's handlers run after the event that caused them, as a
    // posted message would.
    void SetOwner(ISiteLinkTreeOwner* owner);
    // The item being dragged (null: no drag).
    TreeItemHandle DraggedItem() const { return m_dragItem; }
    // The item last under the pointer during the drag (null: none yet).
    TreeItemHandle DropTarget() const { return m_dropTarget; }

    // The pictures of the three item images, 16 by 15: a page with its
    // links below, a page or file without links, a page listed elsewhere.
    static wxImageList* MakeImages();

private:
    void OnBeginDrag(wxTreeEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    TreeItemHandle ItemAt(const wxPoint& point) const;

    CWxTreeControl m_control;
    CSiteLinkTree m_core;
    // Posts the core's notices to the owner.
    std::unique_ptr<ISiteLinkTreeOwner> m_pPoster;
    TreeItemHandle m_dragItem = nullptr;
    TreeItemHandle m_dropTarget = nullptr;
};
