// File Transfer's window: a resizable dialog over CFileTransferDlg with
// the local folder tree on the left, the server's tree on the right, the
// drawn ">>" and "<<" buttons between them and "&New..." and "&Exit" on
// the right. Drags between the panes run here (mouse capture and a drag
// image); what they do is the core's.
#pragma once

#include <memory>

#include <wx/dialog.h>
#include <wx/dragimag.h>

#include "site/FileTransferDlg.h"
#include "site/gui/RemoteFolderTreeWindow.h"
#include "site/gui/ShellTreeWindow.h"

class CArrowButton;
class CFileTransferWindow;
class wxStaticText;
class wxButton;

// The panes: the two tree windows with only the start of a drag added.
class CFileTransferLocalTree : public CShellTreeWindow {
public:
    CFileTransferLocalTree(CFileTransferWindow& owner, wxWindowID id);

protected:
    bool OnBeginDrag(TreeItemHandle item, const wxPoint& point) override;

private:
    CFileTransferWindow& m_owner;
};

class CFileTransferRemoteTree : public CRemoteFolderTreeWindow {
public:
    CFileTransferRemoteTree(CFileTransferWindow& owner, wxWindowID id);

protected:
    bool OnBeginDrag(TreeItemHandle item, const wxPoint& point) override;

private:
    CFileTransferWindow& m_owner;
};

class CFileTransferWindow : public wxDialog {
public:
    CFileTransferWindow(wxWindow* parent, CFileTransferDlg& core);
    ~CFileTransferWindow() override;

    // Fills the local pane, then opens Connect to FTP Site.
    void InitDialog() override;
    // A press of a button of the dialog.
    void Press(int id);
    // A drag of item (at point in the source tree's client coordinates)
    // starts; false when the item cannot be dragged.
    bool StartDrag(bool fromLocal, TreeItemHandle item, const wxPoint& point);

private:
    void ApplyLayout();
    void OnSize(wxSizeEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnDragMotion(wxMouseEvent& event);
    void OnDragRelease(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // The item of the pane the drag is not from under a client point of
    // this window, or null.
    TreeItemHandle TargetAt(const wxPoint& point) const;
    // Ends the drag image and the capture.
    void StopDragImage();
    // The picture of the source tree's selected items, and its place in
    // that tree's client coordinates.
    wxBitmap DragPicture(wxTreeCtrl& tree, CWxTreeControl& control, const std::vector<TreeItemHandle>& items,
                         wxRect& place, int& textLeft) const;

    CFileTransferDlg& m_core;
    wxStaticText* m_pLocalLabel = nullptr;
    wxStaticText* m_pRemoteLabel = nullptr;
    CFileTransferLocalTree* m_pLocal = nullptr;
    CFileTransferRemoteTree* m_pRemote = nullptr;
    CArrowButton* m_pUpload = nullptr;
    CArrowButton* m_pDownload = nullptr;
    wxButton* m_pNew = nullptr;
    wxButton* m_pExit = nullptr;
    std::unique_ptr<wxDragImage> m_pDragImage;
};
