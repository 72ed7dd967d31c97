/*
 * Runs one borderless dialog in two modes, chosen by the constructor's splash flag. The splash
 * starts a one-shot timer and ends through Finish, which calls the owner's callback and leaves
 * destroying the dialog to it. The About box takes the keyboard instead and ends with EndModal, so
 * it has to be shown with ShowModal. Both share Paint, which adds the date band only for the About
 * box.
 */
#include "shell/gui/SplashDlg.h"

#include <sys/stat.h>

#include <ctime>

#include <wx/dcbuffer.h>

#include "platform/Folders.h"
#include "shell/StartupCommandLine.h"

namespace {

// A 3D rectangle: `topLeft` on the top and left edges, `bottomRight` on the others.
void Draw3dRect(wxDC& dc, const wxRect& r, const wxColour& topLeft, const wxColour& bottomRight)
{
    dc.SetPen(wxPen(topLeft));
    dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
    dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetLeft(), r.GetBottom());
    dc.SetPen(wxPen(bottomRight));
    // DrawLine leaves out its end point, so the extra pixel fills the bottom right corner, which
    // the right edge's line also leaves out.
    dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetRight() + 1, r.GetBottom());
    dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
}

// The rectangle is passed by value and shrinks by one pixel on each side per frame: 400 x 220,
// then 398 x 218, then 396 x 216.
void DrawFrames(wxDC& dc, wxRect r, const wxColour (&colours)[3][2])
{
    for (const auto& pair : colours) {
        Draw3dRect(dc, r, pair[0], pair[1]);
        r.Deflate(1);
    }
}

} // namespace

wxString AboutVersionLine()
{
    return "Version " + wxString::FromUTF8(ProgramVersion());
}

wxString AboutDateLine()
{
    const std::string exe = CFolders::ExecutablePath();
    struct stat st {};
    if (::stat(exe.c_str(), &st) != 0)
        return wxString::FromUTF8(exe);
    char text[128];
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    std::strftime(text, sizeof text, "%H:%M:%S, %A, %B %d, %Y", &local);
    return wxString("Vivadov was last modified at ") + text;
}

CSplashDlg::CSplashDlg(wxWindow* parent, bool splash, std::function<void()> onClose)
    : wxDialog(parent, wxID_ANY, splash ? wxString() : wxString("About Vivadov"), wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxSTAY_ON_TOP | (splash ? wxFRAME_NO_TASKBAR : 0)),
      m_bSplash(splash),
      m_timer(this, kTimerId),
      m_onClose(std::move(onClose))
{
    // wxAutoBufferedPaintDC in OnPaint requires this style; it also stops the background from
    // being erased before each paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetClientSize(kPictureWidth, kPictureHeight + (splash ? 0 : 40));
    CentreOnScreen();
    Bind(wxEVT_PAINT, &CSplashDlg::OnPaint, this);
    Bind(wxEVT_TIMER, &CSplashDlg::OnTimer, this, kTimerId);
    Bind(wxEVT_LEFT_DOWN, &CSplashDlg::OnLeftDown, this);
    // The About box closes with Escape (and Enter), as any dialog does; it
    // has no control to take the keyboard, so it takes it itself.
    if (!splash) {
        SetCanFocus(true);
        Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
            if (event.IsShown())
                CallAfter([this] { SetFocus(); });
            event.Skip();
        });
        const auto closeKey = [this](wxKeyEvent& event) {
            const int key = event.GetKeyCode();
            // EndModal is valid only while the dialog is modal, hence the IsModal test; other keys
            // pass on.
            if (IsModal() && (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER))
                EndModal(wxID_CANCEL);
            else
                event.Skip();
        };
        Bind(wxEVT_CHAR_HOOK, closeKey);
        Bind(wxEVT_KEY_DOWN, closeKey);
    }
    if (splash) {
        // m_bTimerActive follows the timer so that OnLeftDown can tell a waiting splash from one
        // that has already finished.
        m_timer.StartOnce(2000);
        m_bTimerActive = true;
    }
}

void CSplashDlg::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Paint(dc);
}

void CSplashDlg::Paint(wxDC& dc) const
{
    const wxRect picture(0, 0, kPictureWidth, kPictureHeight);
    dc.SetBrush(wxBrush(wxColour(32, 64, 128)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(GetClientRect());
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(wxFontInfo(36).Bold());
    const wxString name = "Vivadov";
    const wxSize extent = dc.GetTextExtent(name);
    dc.DrawText(name, (kPictureWidth - extent.x) / 2, (kPictureHeight - extent.y) / 2);
    dc.SetFont(wxFontInfo(12));
    const wxString version = AboutVersionLine();
    const wxSize versionExtent = dc.GetTextExtent(version);
    // The version goes 4 pixels below the name's bottom edge: a name 60 high spans 80 to 140, so
    // the version starts at 144.
    dc.DrawText(version, (kPictureWidth - versionExtent.x) / 2, (kPictureHeight + extent.y) / 2 + 4);
    const wxColour black(0, 0, 0), grey(128, 128, 128), white(255, 255, 255);
    const wxColour pictureFrames[3][2] = {{black, grey}, {grey, white}, {grey, white}};
    DrawFrames(dc, picture, pictureFrames);
    if (m_bSplash)
        return;
    // Row 220 keeps the blue fill as a dividing line; the band covers rows 221 to 259 of the 260.
    const wxRect band(0, kPictureHeight + 1, kPictureWidth, 39);
    dc.SetBrush(wxBrush(wxColour(192, 192, 192)));
    // The pen left by DrawFrames outlines the band here, and the band's own outermost frame then
    // covers that outline.
    dc.DrawRectangle(band);
    dc.SetFont(wxFontInfo(wxSize(0, 16)).Light());
    dc.SetTextForeground(black);
    const wxString line = AboutDateLine();
    const int width = dc.GetTextExtent(line).x;
    dc.DrawText(line, (kPictureWidth - width) / 2, kPictureHeight + 15 - 4);
    const wxColour bandFrames[3][2] = {{black, grey}, {white, grey}, {white, grey}};
    DrawFrames(dc, band, bandFrames);
}

void CSplashDlg::OnTimer(wxTimerEvent&)
{
    // Cleared before the callback runs, so a later click on the splash does not finish it a second
    // time.
    m_bTimerActive = false;
    Finish();
}

void CSplashDlg::OnLeftDown(wxMouseEvent&)
{
    if (m_bTimerActive) {
        m_timer.Stop();
        m_bTimerActive = false;
        Finish();
    } else if (!m_bSplash) {
        EndModal(wxID_OK);
    }
}

void CSplashDlg::Finish()
{
    // The application's callback destroys this dialog, so calling it stays the last step.
    if (m_onClose)
        m_onClose();
}
