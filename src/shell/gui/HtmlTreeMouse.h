// The Html tree's mouse in the site panel (Html and Group tabs): a
// right-click shows the page's own menu for the item's element, a drag
// carries the page's selection as the page's own drag does, and a
// double-click on a lone selected element runs its property dialog.
#pragma once

#include <memory>

#include "platform/TreeControl.h"

class CInputView;
class CSitePanelDlg;
class CWxTreeControl;
class wxDataObjectComposite;
class wxTreeCtrl;
class wxTreeEvent;

class CHtmlTreeMouse {
public:
    CHtmlTreeMouse(wxTreeCtrl* ctrl, CWxTreeControl& tree, CSitePanelDlg& panel);

    // The first half of a drag starting on item: the item is chosen and
    // the page's selection offered in the page's formats; null (and no
    // drag begun) when there is nothing to drag. EndDrag closes a drag
    // begun.
    std::unique_ptr<wxDataObjectComposite> BeginDrag(TreeItemHandle item, CInputView** view);
    static void EndDrag(CInputView& view);

private:
    void OnMenu(wxTreeEvent& event);
    void OnDrag(wxTreeEvent& event);

    wxTreeCtrl* m_pCtrl;
    CWxTreeControl& m_tree;
    CSitePanelDlg& m_panel;
};
