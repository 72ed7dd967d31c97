// Where the window shows the page, and scrolling it: keeping the caret in
// sight and scrolling by an amount within the scroll range.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "view/InputView.h"

namespace {

// The room kept around the caret when nothing better is known.
constexpr int kDefaultCaretRoom = 20;

} // namespace

// Turns scroll units into page pixels. At a scale of 1 they are the same; at a horizontal scale of
// 2, position 150 is page x 300.
CPoint CInputView::PageOriginAt(CPoint scrollPosition) const
{
    return CPoint(
        static_cast<int>(std::lround(scrollPosition.x * static_cast<double>(m_screen.m_scrollScaleX))),
        ScrollToPageY(scrollPosition.y));
}

CPoint CInputView::GetPageOrigin() const
{
    // Without a window the origin is (0, 0), so callers can use the result unchecked.
    return m_screen.m_pWindowLink ? PageOriginAt(m_screen.m_pWindowLink->GetScrollState().position)
                                  : CPoint();
}

void CInputView::InvalidateClientArea()
{
    if (!m_screen.m_pWindowLink)
        return;
    const CSize client = m_screen.m_pWindowLink->GetScrollState().client;
    const CPoint origin = GetPageOrigin();
    InvalidatePageRect(CRect(origin.x, origin.y, origin.x + client.cx, origin.y + client.cy));
}

// Needs a window link, which the caller has to check first. An axis without a scroll bar keeps its
// position whatever the delta.
CPoint CInputView::ClampedScrollPosition(CSize delta) const
{
    const CViewWindowLink::ScrollState state = m_screen.m_pWindowLink->GetScrollState();
    CPoint position = state.position;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. Position 80 with delta 50 and limit 100 gives 100.
    if (state.horizontalBar)
        position.x = std::clamp(position.x + delta.cx, 0, std::max(state.limit.x, 0));
    if (state.verticalBar)
        position.y = std::clamp(position.y + delta.cy, 0, std::max(state.limit.y, 0));
    return position;
}

// Tells whether the clamped delta would move the window, and moves it only if doScroll is set. The
// delta is in scroll units, not page pixels.
bool CInputView::OnScrollBy(CSize delta, bool doScroll)
{
    if (!m_screen.m_pWindowLink)
        return false;
    const CPoint position = ClampedScrollPosition(delta);
    if (position == m_screen.m_pWindowLink->GetScrollState().position)
        return false;
    if (!doScroll)
        return true;
    m_screen.m_pWindowLink->ScrollToPosition(position);
    // The caret keeps its page point; on the screen it moves with the page.
    UpdateCaret(CARET_UPDATE, m_caret.m_caretHeight);
    // Above a scale of 1 one scroll unit covers more than one page pixel, so the whole client area
    // is repainted.
    if (m_screen.m_scrollScaleY > 1.0f)
        InvalidateClientArea();
    return true;
}

// Works out a target origin in page pixels, then converts it to scroll units and hands the
// difference to OnScrollBy, which clamps it. The key decides which edge is tried first.
void CInputView::ScrollCaretIntoView(int key)
{
    CViewWindowLink* link = m_screen.m_pWindowLink;
    if (!link)
        return;
    const CViewWindowLink::ScrollState state = link->GetScrollState();
    const CPoint origin = PageOriginAt(state.position);
    const CSize client = state.client;
    const int marginLeft = m_lineTable.m_flowLeft;
    const int marginTop = m_lineTable.m_flowTop;

    int c = kDefaultCaretRoom;
    if (CElement* current = GetCurrentElement(); current && current->GetTagCode() == TAG_TEXT) {
        const TextFormat& format = current->Format();
        const int fontHeight = FontHeightForSize(format.size, format.subscript || format.superscript);
        if (fontHeight > 0)
            c = fontHeight;
    }

    if ((key == KEY_PAGE_UP || key == KEY_PAGE_DOWN) && m_pDocument) {
        // The page keys put the caret at its old x, one caret room above the bottom of the client
        // area, before the scrolling below is worked out.
        const CPoint probe(m_caret.m_caretX, origin.y + client.cy - c);
        if (CElement* found = m_pDocument->HitTestElement(this, probe, kCaretHitMode, true)) {
            const CPoint caret = m_pDocument->ComputeCaretPointInView(this, probe, found);
            m_caret.m_caretX = caret.x;
            m_caret.m_caretY = caret.y;
            ElementRange& range = found->Selection();
            // Start and end are set to the same caret place, which leaves an empty range in the
            // element found.
            range.startColumn = range.endColumn = found->GetCaretColumn();
            range.startOffset = range.endOffset = found->GetCaretOffset();
            range.startLine = range.endLine = found->GetCaretLine();
        }
    }

    // The caret in client coordinates.
    const int x = m_caret.m_caretX - origin.x;
    const int y = m_caret.m_caretY - origin.y;
    const int h = m_caret.m_caretHeight;
    CPoint target = origin;
    auto scrollUp = [&] {
        if (y >= c)
            return false;
        // A caret above the window lands at marginTop + c: with y -30, c 20 and margin 10 the
        // origin moves up 60 and the caret comes to 30.
        target.y -= marginTop + c + std::abs(y);
        return true;
    };
    auto scrollDown = [&] {
        if (h + y <= client.cy - c)
            return false;
        // Brings the caret's bottom to c above the lower edge. With client height 600, c 20, h 16
        // and y 590 the origin moves down 26, and the bottom goes from 606 to 580.
        target.y += h + y - (client.cy - c);
        return true;
    };
    if (key == KEY_LEFT || key == KEY_UP) {
        // The other direction is tried only when the first finds nothing to do, so the two shifts
        // are never added together.
        if (!scrollUp())
            scrollDown();
    } else if (key == KEY_RIGHT || key == KEY_DOWN) {
        if (!scrollDown())
            scrollUp();
    } else {
        CRect inside(0, 0, client.cx, client.cy);
        inside.DeflateRect(marginLeft, marginTop);
        // For other keys a caret inside the margins ends the call, so typing in plain sight does
        // not move the page.
        if (inside.PtInRect(CPoint(x, y)))
            return;
        if (y < 0)
            target.y -= c + std::abs(y);
        else if (y + h > client.cy)
            target.y += h + c + y - client.cy;
        // When the caret is in the left half of both the window and the page's first screenful,
        // the page goes back to its left edge.
        if (x < client.cx / 2 && m_caret.m_caretX < client.cx / 2)
            target.x = 0;
    }
    // This applies after any key. A caret off the left edge comes to the left margin; one off the
    // right edge is centred: caret x 1000 in a client width of 800 gives origin 600 and the caret
    // at 400.
    if (x < 0)
        target.x = m_caret.m_caretX - marginLeft;
    else if (x > client.cx)
        target.x = origin.x + x - client.cx / 2;

    // Back to scroll units (a page past the scroll range is scaled).
    const CPoint position(static_cast<int>(target.x / std::max(m_screen.m_scrollScaleX, 1.0f)),
                          PageToScrollY(std::max(target.y, 0)));
    const CPoint now = state.position;
    OnScrollBy(CSize(position.x - now.x, position.y - now.y), true);
}

bool CInputView::SetScrollScalesForPage()
{
    // The range the page's scroll bars keep to; a longer page is scaled.
    constexpr int kScrollRange = 32700;
    const auto scaleOf = [](int extent) {
        return extent > kScrollRange ? static_cast<float>(extent) * (1.0f / kScrollRange) : 1.0f;
    };
    // An extent of 65400 gives a scale of 2, and anything up to 32700 gives exactly 1.0f, which is
    // why the comparison below can be exact.
    m_screen.m_scrollScaleX = scaleOf(m_lineTable.m_drawnBounds.right);
    m_screen.m_scrollScaleY = scaleOf(m_lineTable.m_pageBottom);
    return m_screen.m_scrollScaleX != 1.0f || m_screen.m_scrollScaleY != 1.0f;
}
