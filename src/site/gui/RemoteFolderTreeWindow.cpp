// The server's folder tree window.
#include "site/gui/RemoteFolderTreeWindow.h"

CRemoteFolderTreeWindow::CRemoteFolderTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size)
    : CSelectionTreeWindow(parent, id, pos, size, ID_REMOTETREE_SELCHANGED), m_core(Control(), this)
{
    AttachSelection(m_core.Selection());
    // No menu of its own: a right press only takes the focus.
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) {
        SetFocus();
        FinishPress();
    });
}

bool CRemoteFolderTreeWindow::OnTreeKey(TreeKey key, bool ctrl, bool shift)
{
    return m_core.OnKey(key == TreeKey::SelectAll ? CRemoteFolderTree::Key::SelectAll
                                                  : CRemoteFolderTree::Key::Delete,
                        ctrl, shift);
}
