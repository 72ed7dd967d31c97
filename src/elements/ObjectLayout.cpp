// Laying out the boxes of APPLET, OBJECT and EMBED: an empty frame of the
// element's size placed on its line like a picture, or floating at the
// left or right edge below the current line.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "elements/ObjectElements.h"
#include "model/RazoruDoc.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

namespace {

// The pixels an attribute gives: its leading number ("50%" gives 50); 0
// for an empty or non-numeric value.
int AttributePixels(const std::string& text)
{
    const std::string value = StripQuotes(text);
    if (value.empty() || value[0] < '0' || value[0] > '9')
        return 0;
    return static_cast<int>(std::min(std::strtol(value.c_str(), nullptr, 10), 10000L));
}

// The code PlacePicture places the box by: a float, CENTER, a vertical
// alignment, or none (on the line's bottom, moved with the paragraph).
int PictureCodeOf(int placement, bool fromAlign)
{
    if (!fromAlign)
        return OBJALIGN_NONE;
    switch (placement) {
    case OBJALIGN_LEFT:
        return OBJALIGN_FLOAT_LEFT;
    case OBJALIGN_RIGHT:
        return OBJALIGN_FLOAT_RIGHT;
    default:
        return placement;
    }
}

} // namespace

bool ObjectBox::Floats() const
{
    return placement == OBJALIGN_LEFT || placement == OBJALIGN_RIGHT;
}

void ObjectBox::Measure(CElement& element, const std::string& width, const std::string& height,
                        const std::string& hspace, const std::string& vspace)
{
    CRazoruDoc* doc = element.GetDocument();
    if (doc) {
        doc->GetCharFormat(element.Format());
        element.SetLayoutAlignment(doc->GetAlignment());
    }
    boxWidth = AttributePixels(width) + 2 * AttributePixels(hspace);
    boxHeight = AttributePixels(height) + 2 * AttributePixels(vspace);
    // A word other than LEFT and RIGHT places the box inline; one the
    // editor does not know stays in the page as read and the box takes the
    // paragraph's alignment.
    const int code = CLayoutContext::SidePlacementOfAlign(element.GetAlignText(), OBJALIGN_CLEARED);
    placement =
        code == OBJALIGN_CLEARED ? CLayoutContext::PlacementOfParagraph(doc ? doc->GetAlignment() : ALIGN_LEFT) : code;
    element.Marks()->placement =
        static_cast<signed char>(PictureCodeOf(placement, code != OBJALIGN_CLEARED));
}

CSize ObjectBox::Place(CLayoutContext* view, CElement& element, CDeviceContext* dc) const
{
    const int code = element.Marks()->placement;
    const bool floats = code == OBJALIGN_FLOAT_LEFT || code == OBJALIGN_FLOAT_RIGHT;
    ViewLayoutPass& pass = view->m_pass;
    const int penAdvance = view->PenX() - view->LineStartX();
    element.SetStartLine(view->m_lineTable.m_currentLine);
    CRect box = view->PlacePicture(&element, boxWidth, boxHeight, 0, 0, 0, nullptr, dc, CRect(), code, CLR_INVALID);
    // A table cell being measured learns the box's size.
    if (pass.m_bCellMeasuring1 && !pass.Placing()) {
        pass.m_nMeasuredWidth =
            std::max(pass.m_nMeasuredWidth, pass.m_bCellMeasureMode ? boxWidth : penAdvance + boxWidth);
        pass.m_nMeasuredHeight = std::max(pass.m_nMeasuredHeight, floats ? 1 : boxHeight);
    }
    if (floats)
        box = CRect(box.left, box.top, box.left + 1, box.top + 1);
    element.SetLineRect(view, 0, box, false);
    element.SetEndLine(view->m_lineTable.m_currentLine);
    return floats ? CSize(1, 1) : CSize(boxWidth, boxHeight);
}

CSize ObjectBox::LayOut(CLayoutContext* view, int phase, CDeviceContext* dc, CElement& element, const std::string& width,
                        const std::string& height, const std::string& hspace, const std::string& vspace)
{
    if (!view || phase != LAYOUT_OPEN || (element.GetLayoutFlags() & LAYOUT_SKIPPED))
        return {};
    Measure(element, width, height, hspace, vspace);
    return Place(view, element, dc);
}

// --- The three elements ---------------------------------------------------

CSize CAppletElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext* dc, int, int*)
{
    const CSize size = m_box.LayOut(view, phase, dc, *this, m_strWidth, m_strHeight, m_strHSpace, m_strVSpace);
    if (!view || phase != LAYOUT_OPEN)
        return size;
    static constexpr std::array<int, 2> kComponent{TAG_RAZADI, 0};
    m_pComponent = FindEnclosing(kComponent, true);
    // What follows an applet with an ALIGN of its own knows how it was
    // placed (not while a cell is measured).
    if (!GetAlignText().empty())
        view->m_pass.m_nLastPlacement = view->m_pass.m_bCellMeasuring1 ? -1 : Marks()->placement;
    return size;
}

CSize CObjectElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext* dc, int, int*)
{
    return m_box.LayOut(view, phase, dc, *this, m_strWidth, m_strHeight, {}, {});
}

CSize CEmbedElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext* dc, int, int*)
{
    return m_box.LayOut(view, phase, dc, *this, m_strWidth, m_strHeight, {}, {});
}
