// The window of an editing view: a scrolled canvas that forwards paint,
// size, scroll, keys, the mouse, timers, drags, drops and focus to the
// core view. The page is painted into an off-screen bitmap the size of the
// client area plus 30 pixels, through the device context over wxDC, and
// the painted area is copied to the screen in one block. Repaint requests
// gather into one damaged area and one paint; the view never runs the
// event loop itself. The window is the view's caret host: the caret is a
// 2-pixel bar drawn over the copy of the bitmap, blinking with the
// system's blink time.
#pragma once

#include <map>
#include <memory>

#include <wx/bitmap.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include "util/Geometry.h"
#include "view/InputView.h"

class CSourceTextCtrl;
class CWxDeviceContext;
class wxGUIEventLoop;

// A timer the view started: its ticks go to the view's OnTimer with its id.
class CViewTimer : public wxTimer {
public:
    CViewTimer(CInputView& view, int id) : m_view(view), m_id(id) {}
    void Notify() override { m_view.OnTimer(m_id); }

private:
    CInputView& m_view;
    int m_id;
};

class CInputViewWindow : public wxScrolledCanvas,
                         public CInputView::CViewWindowLink,
                         public ICaretHost,
                         public CInputView::IEditCommandQueries {
public:
    CInputViewWindow(wxWindow* parent, CInputView& view, wxWindowID id = wxID_ANY);
    ~CInputViewWindow() override;

    CInputView& GetView() { return m_view; }

    // Adds a page area (logical units) to the damage and asks for a paint.
    void RequestRepaint(const CRect& pageArea) override;
    ScrollState GetScrollState() const override;
    void ScrollToPosition(CPoint position) override;
    bool UpdateNow() override;
    // The off-screen bitmap as the view's canvas for one-line repaints
    // (InputViewWindowCanvas.cpp).
    CDeviceContext* GetCanvas() override;
    void CopyCanvasToScreen(const CRect& pageArea) override;
    // How many times the off-screen bitmap was made (a resize makes it
    // again).
    int GetCanvasCreations() const { return m_nCanvasCreations; }
    // Hands a key-down to the view once the event being handled is done
    // (InputViewWindowKeys.cpp).
    void PostKey(int key) override;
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
    // A page laid out only as far as the window showed it: the next chunk
    // of the rest (idle work), or all of the rest (before any key or mouse
    // event); true when something was laid out.
    bool LayOutNextChunk();
    bool FinishLayout();

    // --- The caret host ---
    void CreateSolidCaret(int width, int height) override;
    void DestroyCaret() override;
    void SetCaretPos(CPoint clientPoint) override;
    CPoint GetCaretPos() const override { return m_caretPos; }
    void ShowCaret() override;
    void HideCaret() override;
    // The caret's box in client coordinates while it is drawn (it blinks),
    // else an empty box.
    CRect GetDrawnCaretBox() const;
    // The caret exists and is shown (whatever the blink phase).
    bool IsCaretShown() const { return m_caretCreated && m_caretVisible; }
    // The private clipboard formats registered for the view.
    const wxDataFormat& GetRudFormat() const { return m_rudFormat; }
    const wxDataFormat& GetRudIdFormat() const { return m_rudIdFormat; }

    // --- Mouse, timers, pointer, link tip and commands
    // (InputViewWindowMouse.cpp) ---
    long long NowMs() const override;
    int DoubleClickMs() const override;
    void StartTimer(int id, int ms) override;
    void StopTimer(int id) override;
    // Capture while a button is held; calls that would capture twice or
    // release a capture the window does not hold do nothing.
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void TakeFocus() override;
    void SetCursorKind(int kind) override;
    void ShowLinkTip(const std::string& text) override;
    // Sends the command (a command id) as a menu command from this window
    // once the event being handled is done.
    void PostCommand(int command) override;
    // The page point under a point of the client area.
    CPoint PagePointAt(int clientX, int clientY) const;

    // --- Drags (InputViewWindowDrag.cpp) ---
    // The toolkit starts a drag only from a mouse event: asked from a
    // timer, the drag waits for the pointer to leave 2 pixels around the
    // press, and a release or Esc first ends it as no drop. The drag takes
    // the button's release: the window's capture ends with it.
    int StartDrag(const DragOffer& offer, int allowed) override;

    // --- The source pane (InputViewWindowSource.cpp): a text control
    // child filling the client area, made on first use and then only
    // shown and hidden ---
    ISourceTextControl* GetSourceControl() override;
    // Shows the pane over the page, or hides it and gives the page the
    // focus.
    void ShowSourceControl(bool show) override;
    void ShowPageScrollBars(bool show) override;
    // The pane's window (null before the first switch to source mode).
    CSourceTextCtrl* GetSourceTextCtrl() const { return m_pSourceCtrl; }

    // --- What the view's Edit update handlers ask ---
    bool SourceHasSelection() const override;
    bool SourceCanPaste() const override;
    bool ClipboardHasPage() const override;
    bool IsPaintingSuspended() const override { return IsFrozen(); }

private:
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    // Runs the toolkit's drag from within a mouse event.
    int RunDrag(const DragOffer& offer, int allowed);
    // Waits for the pointer to move before the drag, running the events
    // meanwhile.
    int WaitAndDrag(const DragOffer& offer, int allowed);
    // A drag asked for outside a mouse event, waiting for the pointer.
    struct DragWait {
        const DragOffer* offer = nullptr;
        int allowed = 0;
        int result = 0;
        wxGUIEventLoop* loop = nullptr;
        bool dragging = false; // the toolkit's drag runs
        bool done = false;
    };
    // While a drag waits: a mouse event goes to the wait (true) instead of
    // the view.
    bool MouseEventForDragWait(const wxMouseEvent& event);
    void EndDragWait(int result);

    // Sizes the source pane to the client area.
    void FitSourceControl();
    // Forgets the source pane before this window goes.
    void DestroySourceControl();
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    // The wheel scrolls by the desktop's lines per notch, each a line of
    // the page's plain text (a page per notch when the desktop says so).
    void OnWheel(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnIdle(wxIdleEvent& event);
    // Key-down, key-up and characters go to the view's handlers
    // (InputViewWindowKeys.cpp).
    // Keys the view handled stop there; the rest go on to the toolkit.
    // Alt with a character key (not AltGr): a menu mnemonic, not a key of the page.
    static bool IsMenuMnemonic(const wxKeyEvent& event);
    // The selection goes to the primary selection; a middle click pastes it.
    void OfferSelectionIfChanged();
    void OnMiddleDown(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    // After a key that changed the page: the page laid out at once and the
    // caret brought into view.
    void ShowCaretAfterEdit();
    // The view's Shift and Ctrl state from a key event.
    void SetModifierState(const wxKeyEvent& event);
    void OnBlink(wxTimerEvent& event);
    // Recreates the bitmap when the client size plus 30 changed.
    void EnsureBitmap();
    void DamageAll();
    void ApplyScrollSizes(const CInputView::ScrollSizes& sizes);
    // Puts the caret at the first text of a page just laid out.
    void PlaceCaretAfterLayout();
    // The caret's box in client coordinates (empty without a caret).
    CRect CaretBox() const;
    void RefreshCaretBox();
    // Shows the caret steadily from now on and restarts its blinking.
    void RestartBlink();
    // Draws the caret bar over the screen copy.
    void DrawCaret(wxDC& screen);

    // A page area as the part of the client area it covers (empty when it
    // lies outside).
    CRect ClientPartOf(const CRect& pageArea) const;
    // Takes the bitmap out of the canvas's device context, so that a paint
    // can draw into it.
    void ReleaseCanvas();

    CInputView& m_view;
    wxBitmap m_bitmap;
    // The canvas: the bitmap selected into a device context while a line
    // is repainted into it.
    wxMemoryDC m_canvasMem;
    std::unique_ptr<CWxDeviceContext> m_pCanvasDC;
    int m_nCanvasCreations = 0;
    CRect m_damage;
    int m_nPaintCount = 0;
    bool m_verticalBarEnabled = true;
    // The view measures text with this context, as the off-screen paint does.
    wxBitmap m_measureBitmap;
    wxMemoryDC m_measureMem;
    std::unique_ptr<CWxDeviceContext> m_pMeasureDC;
    wxDataFormat m_rudFormat;
    wxDataFormat m_rudIdFormat;
    // The caret.
    wxTimer m_blinkTimer;
    CPoint m_caretPos;
    CSize m_caretSize;
    bool m_caretCreated = false;
    bool m_caretVisible = false;
    bool m_blinkOn = true;
    // The mouse.
    std::map<int, std::unique_ptr<CViewTimer>> m_timers;
    int m_cursorKind = 0;
    // Client point of the last left press; mouse events being handled.
    wxPoint m_pressPoint;
    int m_nMouseEvents = 0;
    // Wheel rotation not yet a whole line (fine-grained wheels and pads).
    int m_wheelRest[2] = {0, 0};
    // A click or key may have changed the selection: offered to the primary
    // selection when the window rests (InputViewWindowPrimary.cpp).
    bool m_bSelectionMayChange = false;
    DragWait* m_pDragWait = nullptr;
    // The source pane; a child window, destroyed with this one.
    CSourceTextCtrl* m_pSourceCtrl = nullptr;
};
