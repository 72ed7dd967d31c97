// The window of the self-drawn progress bar (commands/TextProgress.h): it
// paints through an off-screen buffer and never erases its background on
// its own, so the bar does not flicker. Its label is the bar's caption.
#pragma once

#include <wx/control.h>

#include "commands/TextProgress.h"

class wxDC;

class CTextProgressCtrl : public wxControl, private IProgressWindow {
public:
    CTextProgressCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);
    ~CTextProgressCtrl() override;

    // Range, position, step, colours and whether the text shows.
    CTextProgress& Bar() { return m_bar; }
    const CTextProgress& Bar() const { return m_bar; }

    // The caption (empty: the percentage shows).
    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override;

    // Draws the bar on dc over a client area of size (paint uses it; a
    // memory DC shows what a paint draws).
    void Draw(wxDC& dc, const wxSize& size) const;

    // Paints that really reached the screen (RedrawNow), for tests.
    int RedrawCount() const { return m_nRedraws; }

protected:
    wxSize DoGetBestSize() const override;

private:
    int ClientWidth() const override;
    void RedrawNow() override;
    void Invalidate() override;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    CTextProgress m_bar;
    int m_nRedraws = 0;
};
