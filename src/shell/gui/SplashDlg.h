// The splash window shown at start-up (closes itself after 2000 ms or on a
// click) and, 40 pixels taller with the program's date line, the About box
// (closed by a click, Escape or Enter). Both show the version.
#pragma once

#include <functional>

#include <wx/dc.h>
#include <wx/dialog.h>
#include <wx/timer.h>

class CSplashDlg : public wxDialog {
public:
    // splash: the start-up window (modeless, timed); else the About box.
    // onClose runs when the splash closes itself.
    CSplashDlg(wxWindow* parent, bool splash, std::function<void()> onClose = {});

    // Draws the picture with the name and version (and, in the About box,
    // the band with the date line) on dc.
    void Paint(wxDC& dc) const;

    static constexpr int kTimerId = 1997;
    static constexpr int kPictureWidth = 400;
    static constexpr int kPictureHeight = 220;

private:
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void Finish();

    bool m_bSplash;
    bool m_bTimerActive = false;
    wxTimer m_timer;
    std::function<void()> m_onClose;
};

// "Version 0.1": the line under the program's name.
wxString AboutVersionLine();
// "Vivadov was last modified at <time>" for the program file, or the
// program's path when its status cannot be read.
wxString AboutDateLine();
