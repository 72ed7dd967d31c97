// The view's own state: size changes, the preview browser's navigation
// state and the default character format.
#include "view/InputView.h"

namespace {

// The last client size any view saw; one for the whole program, so that a
// second view resized to the same size is not laid out again.
CSize g_lastViewSize{-1, -1};

} // namespace

bool CInputView::OnSize(int type, int cx, int cy)
{
    bool marked = false;
    const CSize size{cx, cy};
    if (!(size == g_lastViewSize) || type == 2) {
        m_needsLayout = true;
        marked = true;
        g_lastViewSize = size;
    }
    m_lastSize = size;
    return marked;
}

void CInputView::OnBrowserCommandStateChange(int command, bool enable)
{
    if (command == 1)
        m_browserCanGoForward = enable;
    else if (command == 2)
        m_browserCanGoBack = enable;
}

void CInputView::ResetTextFormat(TextFormat* format)
{
    TextFormat& f = format ? *format : m_charFormat;
    const int slot = f.fontSlot;
    const int companion = f.fontSlotCompanion;
    f = TextFormat{};
    f.fontSlot = slot;
    f.fontSlotCompanion = companion;
}

void CInputView::SetPageMargins(int left, int top)
{
    m_flowLeft = left;
    m_flowTop = top;
    m_layoutRect.left = left;
    m_layoutRect.top = top;
}
