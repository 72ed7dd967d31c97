// What the view shows and how it reaches the screen: the view mode,
// scroll scales, the window link and the flags of the paint.
#pragma once

#include <string>

#include "util/Geometry.h"

class CInputView;
class CDeviceContext;
struct DragOffer;

// The window showing the view: the core asks it to repaint an area of the
// page (logical units); requests coalesce into one paint there.
class CViewWindowLink {
public:
    virtual ~CViewWindowLink() = default;
    virtual void RequestRepaint(const CRect& pageArea) = 0;
    // Where the window is scrolled (scroll units), the largest positions,
    // which scroll bars move, and its client size.
    struct ScrollState {
        CPoint position;
        CPoint limit;
        bool horizontalBar = false;
        bool verticalBar = false;
        CSize client;
    };
    virtual ScrollState GetScrollState() const { return {}; }
    // Scrolls to a position (scroll units) and repaints what shows.
    virtual void ScrollToPosition(CPoint) {}
    // Paints the waiting repaints at once; true when something was painted.
    virtual bool UpdateNow() { return false; }
    // The off-screen canvas the window paints into (client area plus 30
    // pixels each way), prepared for drawing in page units at the page
    // origin shown; null without one. It is made again when the client
    // size changed.
    virtual CDeviceContext* GetCanvas() { return nullptr; }
    // Copies an area of the canvas (page units) to the screen as it stands,
    // without painting anything again.
    virtual void CopyCanvasToScreen(const CRect&) {}
    // Queues a key press (a key code of CInputView::CaretKey) that the
    // window handles after the event it is handling now.
    virtual void PostKey(int) {}

    // --- Mouse, drags and timers: the window carries them out; the
    // view's handlers hold the logic. A test link answers from its own
    // clock and records what was asked.
    // Milliseconds of a steady clock.
    virtual long long NowMs() const { return 0; }
    // The toolkit's double-click time in milliseconds.
    virtual int DoubleClickMs() const { return 500; }
    // Starts (again) or stops a repeating timer; its ticks come back to
    // CInputView::OnTimer with the id.
    virtual void StartTimer(int /*id*/, int /*ms*/) {}
    virtual void StopTimer(int /*id*/) {}
    // Mouse capture while a button is held.
    virtual void CaptureMouse() {}
    virtual void ReleaseMouse() {}
    virtual void TakeFocus() {}
    // The pointer shape for a cursor kind of the view.
    virtual void SetCursorKind(int /*kind*/) {}
    // The link tip: shown with text, hidden with an empty one.
    virtual void ShowLinkTip(const std::string& /*text*/) {}
    // Runs a drag of what is offered until it ends; answers the drop
    // effect (DropEffect). allowed: bit 0 copy, bit 1 move.
    virtual int StartDrag(const DragOffer& /*offer*/, int /*allowed*/) { return 0; }
    // Runs a command of the view's window after the event being handled.
    virtual void PostCommand(int /*command*/) {}

    // --- The source pane: a text control over the page's area ---
    // The window's source control, made on first use (null: the window
    // has none).
    virtual class ISourceTextControl* GetSourceControl() { return nullptr; }
    // Shows the source control in place of the page (true) or the page
    // again (false).
    virtual void ShowSourceControl(bool /*show*/) {}
    // Shows the scroll bars of the page (false while source mode shows).
    virtual void ShowPageScrollBars(bool /*show*/) {}
};

struct ViewScreenState {
    // View modes.
    enum { VIEWMODE_SOURCE = 1, VIEWMODE_PAGE = 2 };
    int m_viewMode = VIEWMODE_PAGE;
    bool m_previewMode = false;
    // The window's answers for the command update handlers (null without
    // a window).
    class IEditCommandQueries* m_pEditQueries = nullptr;
    // Scale between page pixels and scroll positions of a page taller or
    // wider than the scroll range.
    float m_scrollScaleX = 1.0f;
    float m_scrollScaleY = 1.0f;
    CViewWindowLink* m_pWindowLink = nullptr;
    // Draws the page's elements over an area (the drawing walk).
    using DrawElementsFn = void (*)(CInputView& view, CDeviceContext& dc, const CRect& area);
    DrawElementsFn m_pDrawElements = nullptr;
    // Clear: the paint leaves the selection highlight out.
    bool m_drawingSelection = true;
    // Set while a paint lays the page out; at the end of a paint of a page
    // with content; while a paint draws no resize handles.
    bool m_layingOut = false;
    bool m_paintedOnce = false;
    bool m_suppressHandles = false;
    // The pane is marked as the frame being edited; its highlight is drawn.
    bool m_paneHighlightOn = false;
    bool m_paneHighlightDrawn = false;
    // Inventory panel refreshes: at the next paint that lays out; asked for.
    bool m_inventoryRefreshOnLayout = true;
    bool m_inventoryRefreshRequest = false;
    // Bit 0: refill the Inventory panel on the next paint.
    int m_nRefreshFlags = 0;
};
