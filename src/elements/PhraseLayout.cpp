// How the phrase tags set the current format for their content while it is
// laid out, and put it back after it.
#include <algorithm>

#include "elements/PhraseElements.h"
#include "model/RazoruDoc.h"

namespace {

// Sets (open) or restores (from saved) the format field of a phrase tag.
void ApplyPhraseField(CRazoruDoc& doc, int tagCode, bool open, const TextFormat& saved)
{
    switch (tagCode) {
    case TAG_B: doc.SetBold(open || saved.bold); break;
    case TAG_I: doc.SetItalic(open || saved.italic); break;
    case TAG_U:
    case TAG_INS: doc.SetUnderline(open || saved.underline); break;
    case TAG_STRIKE:
    case TAG_DEL: doc.SetStrikeOut(open || saved.strike); break;
    case TAG_STRONG: doc.SetStrong(open || saved.strong); break;
    case TAG_SUB: doc.SetSubscript(open || saved.subscript); break;
    case TAG_SUP: doc.SetSuperscript(open || saved.superscript); break;
    case TAG_TT: doc.SetTeletype(open || saved.teletype); break;
    case TAG_BLINK: doc.SetBlink(open || saved.blink); break;
    case TAG_BIG: doc.SetFontSize(open ? std::min(saved.size + 1, 7) : saved.size); break;
    case TAG_SMALL: doc.SetFontSize(open ? std::max(saved.size - 1, 1) : saved.size); break;
    default: break;
    }
}

} // namespace

CSize CPhraseElement::Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                             int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    if (phase == LAYOUT_OPEN) {
        SetLayoutFlags(GetLayoutFlags() | LAYOUT_LAID_OUT);
        doc->GetCharFormat(*m_savedFormat);
        ApplyPhraseField(*doc, GetTagCode(), true, *m_savedFormat);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    ApplyPhraseField(*doc, GetTagCode(), false, *m_savedFormat);
    // An empty phrase asks to be removed (the walk keeps one with content).
    if (removeRequest)
        *removeRequest = 1;
    return {};
}
