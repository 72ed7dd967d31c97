// File Transfer: its window.
#include "site/gui/FileTransferWindow.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/stattext.h>

#include "dialogs/BitmapButton.h"
#include "dialogs/DialogMirror.h"
#include "dialogs/RectReport.h"
#include "dialogs/WxDialogRunner.h"
#include "site/RemoteFolderTree.h"
#include "site/ShellTree.h"
#include "site/gui/SiteWindows.h"

namespace {

// The 16 x 15 glyphs of ">>" and "<<" (their black pixels): two
// triangles pointing right, or left.
wxBitmap ArrowGlyph(bool right)
{
    wxImage image(16, 15);
    image.SetRGB(wxRect(0, 0, 16, 15), 255, 255, 255);
    // Each triangle is six columns wide and narrows by one pixel above and below per column. For
    // the right glyph, start 2 gives column 2 with rows 2 to 12 and column 7 with row 7 alone;
    // start 8 repeats this in columns 8 to 13.
    for (int start : {2, 8})
        for (int i = 0; i < 6; ++i) {
            // The left glyph mirrors the columns: 2 becomes 13, and 13 becomes 2.
            const int x = right ? start + i : 15 - (start + i);
            for (int y = 7 - (5 - i); y <= 7 + (5 - i); ++y)
                image.SetRGB(x, y, 0, 0, 0);
        }
    return wxBitmap(image);
}

} // namespace

// A push button drawn with DrawBitmapButton: the face and glyph, a pushed
// look while the button is held over it, a focus mark.
class CArrowButton : public wxControl {
public:
    // wxWANTS_CHARS brings Tab and Enter to OnKeyDown instead of leaving them to the dialog's own
    // keyboard handling.
    CArrowButton(wxWindow* parent, wxWindowID id, const wxBitmap& glyph, const wxString& name)
        : wxControl(parent, id, wxDefaultPosition, wxSize(30, 26), wxBORDER_NONE | wxWANTS_CHARS),
          m_glyph(glyph)
    {
        SetName(name);
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CArrowButton::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, &CArrowButton::OnLeftDown, this);
        // The second press of a quick pair arrives as a double click, not as a button down;
        // without this binding it would be lost.
        Bind(wxEVT_LEFT_DCLICK, &CArrowButton::OnLeftDown, this);
        Bind(wxEVT_LEFT_UP, &CArrowButton::OnLeftUp, this);
        Bind(wxEVT_MOTION, &CArrowButton::OnMotion, this);
        // The capture is already gone here, so only the pushed state is cleared and no click
        // follows.
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { SetPushed(false, false); });
        Bind(wxEVT_KEY_DOWN, &CArrowButton::OnKeyDown, this);
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
            Refresh();
            event.Skip();
        });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            Refresh();
            event.Skip();
        });
    }
    bool AcceptsFocus() const override { return true; }

protected:
    // The dialog reads this size into the core's measures, so it decides the room the layout gives
    // the arrows.
    wxSize DoGetBestSize() const override { return wxSize(30, 26); }

private:
    void SetPushed(bool held, bool inside)
    {
        m_bHeld = held;
        m_bInside = inside;
        Refresh();
    }
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        // The order of the tests is the precedence: disabled hides a press, and a press hides the
        // focus mark. A button held with the pointer outside falls through to the focus look.
        unsigned state = BITMAP_BUTTON_NORMAL;
        if (!IsEnabled())
            state = BITMAP_BUTTON_DISABLED;
        else if (m_bHeld && m_bInside)
            state = BITMAP_BUTTON_SELECTED;
        else if (HasFocus())
            state = BITMAP_BUTTON_FOCUS;
        DrawBitmapButton(dc, GetClientRect(), m_glyph, state);
    }
    void OnLeftDown(wxMouseEvent&)
    {
        SetFocus();
        // With the capture, the motion and the release still come here once the pointer has left
        // the button.
        if (!HasCapture())
            CaptureMouse();
        SetPushed(true, true);
    }
    void OnMotion(wxMouseEvent& event)
    {
        if (m_bHeld)
            SetPushed(true, GetClientRect().Contains(event.GetPosition()));
    }
    void OnLeftUp(wxMouseEvent& event)
    {
        // Decided before SetPushed clears m_bHeld. A release outside the button, or one whose
        // press began elsewhere, is no click.
        const bool click = m_bHeld && GetClientRect().Contains(event.GetPosition());
        if (HasCapture())
            ReleaseMouse();
        SetPushed(false, false);
        // Comes last because the handlers run inside this call and may close the dialog or open
        // another; by then the capture and the pushed look must be gone.
        if (click)
            Click();
    }
    void OnKeyDown(wxKeyEvent& event)
    {
        switch (event.GetKeyCode()) {
        case WXK_SPACE:
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            Click();
            return;
        // As the button asks for Tab itself, it has to move the focus on by hand, or the keyboard
        // user would be stuck on it.
        case WXK_TAB:
            Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
            return;
        default:
            event.Skip();
        }
    }
    // Sends the event a real button would send. Command events travel up to the parent, so it
    // reaches CFileTransferWindow::OnButton with this control's id.
    void Click()
    {
        wxCommandEvent event(wxEVT_BUTTON, GetId());
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    }

    wxBitmap m_glyph;
    bool m_bHeld = false;
    bool m_bInside = false;
};

// --- The panes ----------------------------------------------------------------------

CFileTransferLocalTree::CFileTransferLocalTree(CFileTransferWindow& owner, wxWindowID id)
    : CShellTreeWindow(&owner, id), m_owner(owner)
{
}

bool CFileTransferLocalTree::OnBeginDrag(TreeItemHandle item, const wxPoint& point)
{
    return m_owner.StartDrag(true, item, point);
}

CFileTransferRemoteTree::CFileTransferRemoteTree(CFileTransferWindow& owner, wxWindowID id)
    : CRemoteFolderTreeWindow(&owner, id), m_owner(owner)
{
}

bool CFileTransferRemoteTree::OnBeginDrag(TreeItemHandle item, const wxPoint& point)
{
    return m_owner.StartDrag(false, item, point);
}

// --- The dialog ---------------------------------------------------------------------

CFileTransferWindow::CFileTransferWindow(wxWindow* parent, CFileTransferDlg& core)
    : wxDialog(parent, wxID_ANY, "File Transfer", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_core(core)
{
    // The order of creation is also the Tab order of the controls.
    m_pLocalLabel = new wxStaticText(this, CFileTransferDlg::IDC_LOCAL_LABEL, "Local:");
    m_pLocal = new CFileTransferLocalTree(*this, CFileTransferDlg::IDC_LOCAL_TREE);
    m_pUpload = new CArrowButton(this, CFileTransferDlg::IDC_UPLOAD, ArrowGlyph(true), ">>");
    m_pDownload = new CArrowButton(this, CFileTransferDlg::IDC_DOWNLOAD, ArrowGlyph(false), "<<");
    m_pRemoteLabel = new wxStaticText(this, CFileTransferDlg::IDC_REMOTE_LABEL, "Remote:");
    m_pRemote = new CFileTransferRemoteTree(*this, CFileTransferDlg::IDC_REMOTE_TREE);
    m_pNew = new wxButton(this, CFileTransferDlg::IDC_NEW, "&New...");
    m_pExit = new wxButton(this, IDCANCEL, "&Exit");
    m_pUpload->SetToolTip("Upload");
    m_pDownload->SetToolTip("Download");
    // The core works on the panes through these pointers, which belong to the child windows; the
    // destructor takes them back.
    m_core.Attach({&m_pLocal->Tree(), &m_pLocal->Control(), &m_pRemote->Tree(), &m_pRemote->Control()});

    // The measures must be in the core before the first ApplyLayout, which passes only the client
    // size. One arrow and one label stand for both of their kind.
    const wxSize arrow = m_pDownload->GetBestSize();
    const wxSize exit = m_pExit->GetBestSize();
    const wxSize label = m_pRemoteLabel->GetBestSize();
    m_core.m_measures.arrowWidth = arrow.GetWidth();
    m_core.m_measures.arrowHeight = arrow.GetHeight();
    m_core.m_measures.exitWidth = exit.GetWidth();
    m_core.m_measures.exitHeight = exit.GetHeight();
    m_core.m_measures.labelWidth = label.GetWidth();
    m_core.m_measures.labelHeight = label.GetHeight();

    SetEscapeId(IDCANCEL);
    Bind(wxEVT_BUTTON, &CFileTransferWindow::OnButton, this);
    Bind(wxEVT_SIZE, &CFileTransferWindow::OnSize, this);
    // The drag handlers are bound to the dialog, not to the trees, because StartDrag gives the
    // dialog the mouse capture.
    Bind(wxEVT_MOTION, &CFileTransferWindow::OnDragMotion, this);
    Bind(wxEVT_LEFT_UP, &CFileTransferWindow::OnDragRelease, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CFileTransferWindow::OnCaptureLost, this);
    SetClientSize(FromDIP(wxSize(640, 420)));
    ApplyLayout();
    CentreOnParent();
    ReportControlRectsOnIdle(*this);
}

CFileTransferWindow::~CFileTransferWindow()
{
    // The child trees are destroyed after this body, by the base class, so the drag is dropped and
    // the core detached while they still exist.
    StopDragImage();
    m_core.CancelDrag();
    m_core.Attach({});
}

void CFileTransferWindow::InitDialog()
{
    m_core.OnInitDialog();
    wxDialog::InitDialog();
    // Connect to FTP Site opens at once, once the dialog shows.
    CallAfter([this] { Press(CFileTransferDlg::IDC_NEW); });
}

void CFileTransferWindow::Press(int id)
{
    // Zero keeps the dialog open; another answer closes it with that value.
    const int answer = m_core.OnCommand(id);
    if (answer != 0) {
        EndDialogWith(*this, answer);
        return;
    }
    Refresh();
}

void CFileTransferWindow::OnButton(wxCommandEvent& event)
{
    // The event is not skipped, so wxDialog's own handling of the Exit button does not run and
    // closing goes through the core's answer.
    Press(event.GetId());
}

void CFileTransferWindow::OnSize(wxSizeEvent& event)
{
    event.Skip();
    ApplyLayout();
}

void CFileTransferWindow::ApplyLayout()
{
    const wxSize client = GetClientSize();
    if (!m_core.UpdateLayout(client.GetWidth(), client.GetHeight()))
        return;
    const FileTransferLayout& layout = m_core.m_layout;
    // The core's rectangles hold edges, not sizes: left 10 and right 40 give a width of 30.
    const auto place = [](wxWindow* window, const FileTransferRect& r) {
        window->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
    };
    place(m_pLocalLabel, layout.localLabel);
    place(m_pLocal, layout.localTree);
    place(m_pUpload, layout.upload);
    place(m_pDownload, layout.download);
    place(m_pRemoteLabel, layout.remoteLabel);
    place(m_pRemote, layout.remoteTree);
    place(m_pNew, layout.connect);
    place(m_pExit, layout.exit);
    Refresh();
}

// --- Dragging -----------------------------------------------------------------------

wxBitmap CFileTransferWindow::DragPicture(wxTreeCtrl& tree, CWxTreeControl& control,
                                          const std::vector<TreeItemHandle>& items, wxRect& place,
                                          int& textLeft) const
{
    // Each item's icon and label: the icon just left of the label.
    int iconWidth = 0, iconHeight = 0;
    if (wxImageList* images = tree.GetImageList())
        images->GetSize(0, iconWidth, iconHeight);
    const int gap = iconWidth > 0 ? 4 : 0;
    struct Row {
        wxTreeItemId id;
        wxRect whole;
        wxRect text;
    };
    std::vector<Row> rows;
    const wxRect client(tree.GetClientSize());
    for (TreeItemHandle item : items) {
        Row row;
        row.id = control.IdOf(item);
        // Leaves out items the tree control does not know, has no rectangle for, or has scrolled
        // out of view.
        if (!row.id.IsOk() || !tree.GetBoundingRect(row.id, row.text, true) || !client.Intersects(row.text))
            continue;
        // The tree gives the label's rectangle only, so it is widened to the left for the icon.
        // With a 16 pixel icon and the gap of 4, a label at x 40 gives a row starting at x 20.
        row.whole = row.text;
        row.whole.x -= iconWidth + gap;
        row.whole.width += iconWidth + gap;
        rows.push_back(row);
    }
    // With no selected item in view there is no picture; StartDrag then drags without one.
    if (rows.empty())
        return wxNullBitmap;
    place = rows.front().whole;
    textLeft = rows.front().text.x;
    for (const Row& row : rows)
        place.Union(row.whole);
    wxBitmap picture(place.GetWidth(), place.GetHeight());
    const wxColour background = tree.GetBackgroundColour();
    {
        // The inner block ends the memory DC, which releases the bitmap before the mask is made
        // from it.
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        dc.SetFont(tree.GetFont());
        dc.SetTextForeground(tree.GetForegroundColour());
        wxImageList* images = tree.GetImageList();
        for (const Row& row : rows) {
            const int image = tree.GetItemImage(row.id);
            const int x = row.whole.x - place.x;
            const int y = row.whole.y - place.y;
            if (images && image >= 0)
                images->Draw(image, dc, x, y + (row.whole.height - iconHeight) / 2,
                             wxIMAGELIST_DRAW_TRANSPARENT);
            dc.DrawText(tree.GetItemText(row.id), row.text.x - place.x,
                        y + (row.whole.height - dc.GetCharHeight()) / 2);
        }
    }
    // Pixels in the background colour become transparent, leaving the icons and labels. The bitmap
    // takes ownership of the mask.
    picture.SetMask(new wxMask(picture, background));
    return picture;
}

bool CFileTransferWindow::StartDrag(bool fromLocal, TreeItemHandle item, const wxPoint& point)
{
    // Clears an image or capture left from an earlier drag before the core is asked.
    StopDragImage();
    if (!m_core.BeginDrag(fromLocal, item))
        return false;
    wxTreeCtrl& tree = fromLocal ? static_cast<wxTreeCtrl&>(*m_pLocal) : *m_pRemote;
    CWxTreeControl& control = fromLocal ? m_pLocal->Control() : m_pRemote->Control();
    // The picture shows the whole selection, not just the item the drag began on.
    CTreeSelection& selection = fromLocal ? m_pLocal->Tree().Selection() : m_pRemote->Tree().Selection();
    wxRect place;
    int textLeft = 0;
    const wxBitmap picture = DragPicture(tree, control, selection.List(), place, textLeft);
    // The pointer, kept inside the tree.
    const wxSize size = tree.GetClientSize();
    // The inner max keeps the upper bound from falling below 0, as std::clamp needs. In a tree 200
    // wide, x 250 becomes 199.
    const wxPoint at(std::clamp(point.x, 0, std::max(size.GetWidth() - 1, 0)),
                     std::clamp(point.y, 0, std::max(size.GetHeight() - 1, 0)));
    // The picture's top left corner lies at the pointer minus the hotspot. With the pointer at
    // (60, 50), textLeft 40 and place.y 40, the hotspot is (32, -14) and the corner (28, 64): 12
    // left of the first label and 24 below the top row.
    if (picture.IsOk()) {
        // The picture floats below and a little left of the items, so that
        // the item under the pointer stays in sight.
        const wxPoint hotspot(at.x - textLeft + 12, at.y - place.y - 24);
        m_pDragImage = std::make_unique<wxDragImage>(picture);
        if (m_pDragImage->BeginDrag(hotspot, this)) {
            // Positions are in this window's client coordinates, as it was given to BeginDrag, so
            // the tree's point is converted by way of the screen.
            m_pDragImage->Move(ScreenToClient(tree.ClientToScreen(at)));
            m_pDragImage->Show();
        } else {
            // Without an image the drag still goes on; the later steps test the pointer first.
            m_pDragImage.reset();
        }
    }
    // Needed with or without a picture, since OnDragMotion and OnDragRelease depend on it. The
    // test avoids capturing twice.
    if (!HasCapture())
        CaptureMouse();
    return true;
}

TreeItemHandle CFileTransferWindow::TargetAt(const wxPoint& point) const
{
    const wxPoint screen = ClientToScreen(point);
    // Only the pane opposite the source can be a target, so a point over the source pane gives
    // null.
    if (m_core.DragFromLocal()) {
        if (!m_pRemote->GetScreenRect().Contains(screen))
            return nullptr;
        return m_pRemote->ItemAt(m_pRemote->ScreenToClient(screen));
    }
    if (!m_pLocal->GetScreenRect().Contains(screen))
        return nullptr;
    return m_pLocal->ItemAt(m_pLocal->ScreenToClient(screen));
}

void CFileTransferWindow::OnDragMotion(wxMouseEvent& event)
{
    if (!m_core.IsDragging()) {
        event.Skip();
        return;
    }
    if (!event.LeftIsDown()) {
        // The button went up where we did not see it: no drop.
        StopDragImage();
        m_core.CancelDrag();
        Refresh();
        return;
    }
    if (TreeItemHandle target = TargetAt(event.GetPosition())) {
        // The image is hidden while the tree changes, and Update paints the tree at once, so that
        // the floating picture does not spoil the repaint.
        if (m_pDragImage)
            m_pDragImage->Hide();
        m_core.DragOver(target);
        (m_core.DragFromLocal() ? static_cast<wxWindow*>(m_pRemote) : m_pLocal)->Update();
        if (m_pDragImage)
            m_pDragImage->Show();
    }
    if (m_pDragImage)
        m_pDragImage->Move(event.GetPosition());
}

void CFileTransferWindow::OnDragRelease(wxMouseEvent& event)
{
    if (!m_core.IsDragging()) {
        event.Skip();
        return;
    }
    // Looked up before EndDrag, because TargetAt asks the core which side the drag came from.
    const TreeItemHandle target = TargetAt(event.GetPosition());
    StopDragImage();
    Refresh();
    // A drop on no item passes null. A command is pressed through CallAfter, once this mouse event
    // is finished, as it may open dialogs or close this one.
    if (const int command = m_core.EndDrag(target))
        CallAfter([this, command] { Press(command); });
}

void CFileTransferWindow::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Does not go through StopDragImage, as there is no capture left to release.
    if (m_pDragImage) {
        m_pDragImage->Hide();
        m_pDragImage.reset();
    }
    m_core.CancelDrag();
    Refresh();
}

void CFileTransferWindow::StopDragImage()
{
    // Does nothing when there is neither image nor capture, so StartDrag and the destructor call
    // it unconditionally.
    if (m_pDragImage) {
        m_pDragImage->Hide();
        m_pDragImage->EndDrag();
        m_pDragImage.reset();
    }
    if (HasCapture())
        ReleaseMouse();
}

void RegisterFileTransferWindow(CWxDialogRunner& runner)
{
    // The cast in the factory relies on this id being used by CFileTransferDlg cores alone.
    runner.Register(
        CFileTransferDlg::IDD, [](wxWindow* parent, CDialogCore& core) -> std::unique_ptr<wxDialog> {
            return std::make_unique<CFileTransferWindow>(parent, static_cast<CFileTransferDlg&>(core));
        });
}
