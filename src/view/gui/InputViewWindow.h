// The window of an editing view: a scrolled canvas that forwards paint,
// size, scroll and focus to the core view. The page is painted into an
// off-screen bitmap the size of the client area plus 30 pixels, through
// the device context over wxDC, and the painted area is copied to the
// screen in one block. Repaint requests gather into one damaged area and
// one paint; the view never runs the event loop itself.
#pragma once

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

#include "util/Geometry.h"
#include "view/InputView.h"

class CInputViewWindow : public wxScrolledCanvas, public CInputView::CViewWindowLink {
public:
    CInputViewWindow(wxWindow* parent, CInputView& view, wxWindowID id = wxID_ANY);
    ~CInputViewWindow() override;

    // Adds a page area (logical units) to the damage and asks for a paint.
    void RequestRepaint(const CRect& pageArea) override;
    // Paints the damaged area into the off-screen bitmap and forgets it;
    // returns the client area painted (empty when nothing was damaged).
    CRect PaintDamage();
    // Repaints the whole client area into the bitmap without showing it.
    void PaintOffscreen();
    const wxBitmap& GetOffscreenBitmap() const { return m_bitmap; }
    // The damage waiting for the next paint, in client coordinates.
    const CRect& GetDamage() const { return m_damage; }
    // How many times the off-screen bitmap was painted.
    int GetPaintCount() const { return m_nPaintCount; }
    // The page point shown at the client area's top-left corner.
    CPoint GetPageOrigin() const;
    // Sets the scroll bars from the view's laid-out page.
    void UpdateScrollSizes();
    // Lays the page out for the client area when the view asks for it
    // (the whole client area is then damaged); true when it did.
    bool LayOutIfNeeded();

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnFocus(wxFocusEvent& event);
    // Recreates the bitmap when the client size plus 30 changed.
    void EnsureBitmap();
    void DamageAll();
    void ApplyScrollSizes(const CInputView::ScrollSizes& sizes);

    CInputView& m_view;
    wxBitmap m_bitmap;
    CRect m_damage;
    int m_nPaintCount = 0;
};
