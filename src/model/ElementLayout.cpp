// The root layout: a text run flows its text into the view's lines in the
// current format; every other plain element places nothing. The line
// rectangles that layout stores in an element, and the document bounds
// they widen, in the view's zoom and margins.
#include <algorithm>
#include <utility>

#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "model/LayoutContext.h"

CSize CElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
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
            doc->SetCharFormat(*std::as_const(*Marks()).savedLayoutFormat);
        return {};
    }

    ClearLineLengths();
    if (!layoutPass) {
        // Measuring a run on its own: its own format is the current one.
        if (doc) {
            doc->GetCharFormat(*Marks()->savedLayoutFormat);
            doc->SetCharFormat(m_format);
        } else {
            view->CharFormat() = m_format;
        }
        const CSize size = view->LayoutTextRun(m_strText, m_format.preformatted, dc, this, 0, nullptr);
        return {0, size.cy};
    }

    SetStartLine(view->m_lineTable.m_currentLine);
    if (GetHandleBox() != CRect())
        SetHandleBox(CRect());
    m_nLayoutAlignment = doc->GetAlignment();
    m_nLayoutFlags = LAYOUT_LAID_OUT;
    UpdateLinkState();
    // The format elements around the run set the current format during
    // this pass; the run takes it. Its font slot is looked up again, since
    // the format may have changed since the last pass.
    doc->GetCharFormat(m_format);
    m_format.fontSlot = -1;
    SetWidthsValid(false);
    if (view->m_lineTable.m_lineBox.right < view->m_lineTable.m_layoutRect.left)
        view->m_lineTable.m_lineBox.right = view->m_lineTable.m_layoutRect.left;
    // The text routine moves the pen itself, so the run reports no advance
    // for the walk to add.
    const std::string text = m_strText;
    const CSize size = view->LayoutTextRun(text, m_format.preformatted, dc, this, 1, nullptr);
    return {0, size.cy};
}

void CElement::WidenDocumentBounds(CLayoutContext* view, const CRect& box, bool force)
{
    CRazoruDoc* doc = m_pDocument;
    if (!doc || !doc->m_bTrackBounds)
        return;
    bool widens = force;
    if (!widens) {
        widens = m_nTagCode == TAG_TD || m_nTagCode == TAG_TH || !(m_nLayoutFlags & LAYOUT_LAID_OUT);
        if (m_nTagCode == TAG_IMG)
            widens = widens && doc->m_bTrackImageBounds;
        if (m_nTagCode == TAG_P)
            widens = widens && !IsFirstParagraphOfCell();
    }
    if (!widens)
        return;
    CRect grown = box;
    if (view) {
        grown.left -= view->m_options.m_nPageMarginLeft;
        grown.top -= view->m_options.m_nPageMarginTop;
        grown.right += view->m_options.m_nPageMarginRight;
        grown.bottom += view->m_options.m_nPageMarginBottom;
    }
    CRect& bounds = doc->m_rcPageBounds;
    const bool first = bounds.left == -1;
    bounds.GrowExtent(grown);
    if (!first && view)
        view->UpdateElementBoxes(this, box);
}

void CElement::SetLineRect(CLayoutContext* view, int line, const CRect& box, bool force)
{
    if (line < 0)
        return;
    CRect b = box;
    if (view && view->IsZoomed())
        b.OffsetRect(view->GetScrollOrigin().x, view->GetScrollOrigin().y);
    if (view && m_pDocument) {
        if (m_pDocument->m_bRecordObjectBoxes)
            view->RecordObjectBox(b, m_nTagCode);
        if (m_pDocument->m_bCollectSelectionBoxes && !(m_nLayoutFlags & LAYOUT_SKIPPED))
            view->AddSelectionBox(b);
    }
    WidenDocumentBounds(view, b, force);
    if (view && view->m_pass.m_bCellMeasuring2)
        view->m_pass.WidenCellExtent(b);

    LayoutMarks& marks = *Marks();
    if (line >= marks.lineCount) {
        marks.lineCount = line + 1;
        if (marks.lineCount >= marks.lineCapacity)
            marks.lineCapacity = std::max(marks.lineCapacity + 5, (line / 5 + 1) * 5);
    }
    if (line == 0) {
        marks.firstLineRect = b;
        return;
    }
    // The other boxes take the room they use; a line past them is added with
    // the ones before it empty, as a line never stored reads.
    std::vector<CRect>& more = *marks.moreLineRects;
    if (more.size() < static_cast<size_t>(line))
        more.resize(static_cast<size_t>(line));
    more[static_cast<size_t>(line) - 1] = b;
}

CRect CElement::GetLineRect(CLayoutContext* view, int line, bool inner) const
{
    (void)inner;
    const LayoutMarks& marks = *Marks();
    if (line < 0 || line >= marks.lineCount)
        return CRect();
    const std::vector<CRect>& more = *marks.moreLineRects;
    if (line > 0 && static_cast<size_t>(line) > more.size())
        return CRect();
    CRect r = line == 0 ? marks.firstLineRect : more[static_cast<size_t>(line) - 1];
    if (view && view->IsZoomed())
        r.OffsetRect(-view->GetScrollOrigin().x, -view->GetScrollOrigin().y);
    return r;
}

void CElement::AddToDocumentBounds(CLayoutContext* view, const CRect& box, bool force)
{
    CRect b = box;
    if (view && view->IsZoomed()) {
        b.left = static_cast<int>(b.left * view->GetScaleX());
        b.right = static_cast<int>(b.right * view->GetScaleX());
        b.top = static_cast<int>(b.top * view->GetScaleY());
        b.bottom = static_cast<int>(b.bottom * view->GetScaleY());
    }
    WidenDocumentBounds(view, b, force);
}
