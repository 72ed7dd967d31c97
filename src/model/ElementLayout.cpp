// The root layout: a text run flows its text into the view's lines in the
// current format; every other plain element places nothing.
#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "view/InputView.h"

CSize CElement::Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                       int* removeRequest)
{
    (void)tagCode;
    (void)depth;
    (void)removeRequest;
    if (!IsTextRun() || !view || m_bLayoutOff || m_strText.empty())
        return {};
    CRazoruDoc* doc = m_pDocument;
    const bool layoutPass = doc && doc->m_bLayoutPass;
    if (!layoutPass && (m_nLayoutFlags & LAYOUT_SKIPPED))
        return {};

    if (phase != LAYOUT_OPEN) {
        // A run laid out alone made its own format current: put the
        // document's back.
        if (!layoutPass && doc)
            doc->SetCharFormat(Cold()->savedLayoutFormat);
        return {};
    }

    ClearLineLengths();
    if (!layoutPass) {
        // Measuring a run on its own: its own format is the current one.
        if (doc) {
            doc->GetCharFormat(Cold()->savedLayoutFormat);
            doc->SetCharFormat(m_format);
        } else {
            view->CharFormat() = m_format;
        }
        const CSize size = view->LayoutTextRun(m_strText, m_format.preformatted, dc, this, 0, nullptr);
        return {0, size.cy};
    }

    SetStartLine(view->m_currentLine);
    Cold()->handleBox = CRect();
    m_nLayoutAlignment = doc->GetAlignment();
    m_nLayoutFlags = LAYOUT_LAID_OUT;
    UpdateLinkState();
    // The format elements around the run set the current format during
    // this pass; the run takes it. Its font slot is looked up again, since
    // the format may have changed since the last pass.
    doc->GetCharFormat(m_format);
    Cold()->savedLayoutFormat = m_format;
    m_format.fontSlot = -1;
    SetWidthsValid(false);
    if (view->m_lineBox.right < view->m_layoutRect.left)
        view->m_lineBox.right = view->m_layoutRect.left;
    // The text routine moves the pen itself, so the run reports no advance
    // for the walk to add.
    const std::string text = m_strText;
    const CSize size = view->LayoutTextRun(text, m_format.preformatted, dc, this, 1, nullptr);
    return {0, size.cy};
}
