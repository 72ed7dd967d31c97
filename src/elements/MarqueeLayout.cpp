// Layout of MARQUEE: a still box placed in the line in the format the
// marquee stands in. Its content takes no place in the flow (the walk does
// not enter it); the box shows its text.
#include "elements/MarqueeElements.h"
#include "text/LengthValues.h"
#include "model/RazoruDoc.h"
#include "model/LayoutContext.h"

namespace {

constexpr int kDefaultWidth = 120;
constexpr int kDefaultHeight = 30;

// The number a text gives (a leading sign is no relative size), or
// fallback for an empty text; with percent, a percentage is negated.
int NumberOf(const std::string& text, int fallback, bool percent)
{
    if (text.empty())
        return fallback;
    int value = 0;
    if (ParseLength(text, value, true) == LENGTH_PERCENT && percent)
        value = -value;
    return value;
}

} // namespace

void CMarqueeElement::ReadNumbers()
{
    m_nWidth = NumberOf(m_strWidth, kDefaultWidth, true);
    m_nHeight = NumberOf(m_strHeight, kDefaultHeight, true);
    m_nHSpace = NumberOf(m_strHSpace, 0, false);
    m_nVSpace = NumberOf(m_strVSpace, 0, false);
    m_nScrollAmount = NumberOf(m_strScrollAmount, -1, false);
    m_nScrollDelay = NumberOf(m_strScrollDelay, -1, false);
}

CSize CMarqueeElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                              int* removeRequest)
{
    (void)removeRequest;
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || std::as_const(*this).Marks()->skipLayout)
        return {};
    if (phase != LAYOUT_OPEN) {
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        doc->SetCharFormat(m_savedFormat);
        return {};
    }
    // An inserted marquee sets its own paragraph alignment; any other takes
    // the one it stands in.
    if (const int own = EditorParagraphAlignment(); own != 0) {
        SetLayoutAlignment(own);
        if (own != doc->GetAlignment())
            doc->SetAlignment(own);
    } else {
        SetLayoutAlignment(doc->GetAlignment());
    }
    // The box is measured and drawn in the format around the marquee, with
    // its style applied; the format is put back at the close phase.
    doc->GetCharFormat(m_savedFormat);
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    doc->GetCharFormat(Format());
    if (!m_strAlign.empty()) {
        // A marquee never floats: LEFT and RIGHT are sides of the line.
        const int placement = CLayoutContext::SidePlacementOfAlign(m_strAlign, OBJALIGN_CLEARED);
        view->m_pass.m_nLastPlacement =
            placement == OBJALIGN_CLEARED ? CLayoutContext::PlacementOfParagraph(doc->GetAlignment()) : placement;
    }
    ReadNumbers();
    SetLayoutFlags(LAYOUT_LAID_OUT);
    const CRect box = view->PlaceMarqueeBox(dc, *this);
    SetStartLine(view->m_lineTable.m_currentLine);
    SetLineRect(view, 0, box, false);
    return {box.Width(), box.Height()};
}
