// The server's folder tree window: a multi-selection tree window holding
// the CRemoteFolderTree core. It keeps Ctrl+A and Delete, shows the wait
// cursor while folders are listed, and posts ID_REMOTETREE_SELCHANGED
// (2245) to its parent after each selection change. A right press only
// takes the focus. Derived windows start drags in OnBeginDrag.
#pragma once

#include "site/RemoteFolderTree.h"
#include "site/gui/SelectionTreeWindow.h"

class CRemoteFolderTreeWindow : public CSelectionTreeWindow, protected IRemoteTreeHost {
public:
    CRemoteFolderTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize);

    CRemoteFolderTree& Tree() { return m_core; }

protected:
    bool OnTreeKey(TreeKey key, bool ctrl, bool shift) override;
    void OnItemExpanding(TreeItemHandle item) override { m_core.OnItemExpanding(item); }

    // IRemoteTreeHost
    int FolderIcon(bool open) override { return FolderIconOf(open); }
    int FileIcon(const std::string& name) override { return FileIconOf(name); }
    void BeginWait() override { BeginWaitCursor(); }
    void EndWait() override { EndWaitCursor(); }
    void SelectionChanged() override { NotifySelectionChanged(); }

private:
    CRemoteFolderTree m_core;
};
