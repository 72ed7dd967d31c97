// Text runs drawn from their laid-out pieces, and the selection highlight.
// There is no XOR drawing: a highlight is painted from the elements'
// selection state and taken away by repainting the area without it.
#include <algorithm>

#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/DeviceContext.h"
#include "view/InputView.h"

namespace {

struct PieceText {
    CRect rect;
    size_t offset = 0;
    std::string_view text;
};

// The run's pieces as the last painting walk placed them. A preformatted
// run has one piece per line of its text (tabs expanded); the offsets of
// such pieces are where their lines start.
std::vector<PieceText> RunPieces(CInputView& view, const CElement& run, std::vector<std::string>* expanded = nullptr)
{
    std::vector<PieceText> pieces;
    const std::string& text = run.GetText();
    if (run.Format().preformatted && expanded) {
        const std::vector<CInputView::PreLine> lines = CInputView::SplitPreformatted(text);
        expanded->clear();
        for (const CInputView::PreLine& line : lines)
            expanded->push_back(line.text);
        for (size_t i = 0; i < lines.size() && static_cast<int>(i) < run.GetLineCount(); ++i)
            pieces.push_back({run.GetLineRect(&view, static_cast<int>(i), false), lines[i].start,
                              std::string_view((*expanded)[i])});
        return pieces;
    }
    const auto& placed = run.Marks()->paintKeys->pieces;
    for (size_t i = 0; i < placed.size() && static_cast<int>(i) < run.GetLineCount(); ++i) {
        const size_t offset = placed[i].offset;
        if (offset > text.size())
            break;
        const size_t length = std::min<size_t>(placed[i].length, text.size() - offset);
        pieces.push_back({run.GetLineRect(&view, static_cast<int>(i), false), offset,
                          std::string_view(text).substr(offset, length)});
    }
    return pieces;
}

struct HighlightBand {
    CRect band;
    const PieceText* piece = nullptr;
};

// Bands of the characters [first, end) of the run, one per piece they
// reach: from one pixel right of the character before the range (the
// piece's left when the range starts the piece) to one pixel right of the
// range's last character, over the piece's height.
std::vector<HighlightBand> BandsOf(CDeviceContext& dc, const std::vector<PieceText>& pieces, int first, int end)
{
    std::vector<HighlightBand> bands;
    if (first < 0 || end <= first)
        return bands;
    for (const PieceText& piece : pieces) {
        const int start = static_cast<int>(piece.offset);
        const int stop = start + static_cast<int>(piece.text.size());
        const int b = std::max(first, start) - start;
        const int e = std::min(end, stop) - start;
        if (e <= b)
            continue;
        const std::vector<int> x = dc.GetOffsetPositions(piece.text);
        CRect band = piece.rect;
        band.left = b == 0 ? piece.rect.left : piece.rect.left + x[static_cast<size_t>(b)] + 1;
        band.right = piece.rect.left + x[static_cast<size_t>(e)] + 1;
        bands.push_back({band, &piece});
    }
    return bands;
}

} // namespace

COLORREF CInputView::InverseColor(COLORREF color)
{
    return RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color));
}

void CInputView::DrawRunPieces(CDeviceContext& dc, CElement& run)
{
    TextFormat& format = run.Format();
    // The font the run was laid out in: its slot while that still holds
    // it, else its format described again (fixed pitch when preformatted).
    int slot = format.fontSlot;
    int textHeight = 0;
    CFontCache& cache = FontCacheRef();
    FontSpec spec;
    if (!cache.IsUsableSlot(slot)) {
        spec = DescribeFormatFont(format, format.preformatted);
        slot = -1;
    }
    const FontSpec oldFont = cache.SelectCachedFont(dc, spec, &slot, &textHeight, nullptr);
    // A run inside a link is drawn in the colour the page gives the link's
    // content (the page's LINK colour unless a style or FONT inside the
    // link says otherwise).
    COLORREF colour = format.textColor;
    if (CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr; tree && run.IsLinkText())
        colour = tree->GetInheritedTextColor(run.GetTreeNode());
    const COLORREF oldColor = dc.SetTextColor(colour);
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    std::vector<std::string> expanded;
    for (const PieceText& piece : RunPieces(*this, run, &expanded))
        if (!piece.text.empty())
            dc.TextOut(piece.rect.TopLeft(), piece.text);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    dc.SelectFont(oldFont);
}

std::vector<CRect> CInputView::SelectionBands(CDeviceContext& dc, CElement& run)
{
    int slot = run.Format().fontSlot;
    int textHeight = 0;
    const FontSpec oldFont = SelectFormatFont(dc, run.Format(), &slot, &textHeight);
    const std::vector<PieceText> pieces = RunPieces(*this, run);
    std::vector<CRect> result;
    for (const HighlightBand& b : BandsOf(dc, pieces, run.Selection().startOffset, run.Selection().endOffset))
        result.push_back(b.band);
    dc.SelectFont(oldFont);
    return result;
}

void CInputView::DrawTextRun(CDeviceContext& dc, CElement& run, int first, int end)
{
    TextFormat& format = run.Format();
    int slot = format.fontSlot;
    int textHeight = 0;
    const FontSpec oldFont = SelectFormatFont(dc, format, &slot, &textHeight);
    const COLORREF oldColor = dc.SetTextColor(InverseColor(format.textColor));
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    const std::vector<PieceText> pieces = RunPieces(*this, run);
    for (const HighlightBand& b : BandsOf(dc, pieces, first, end)) {
        // The band in the text colour, the characters over it in the
        // inverse colour.
        dc.SaveClip();
        dc.IntersectClipRect(b.band);
        FillRectSafe(dc, b.band, format.textColor);
        dc.TextOut(b.piece->rect.TopLeft(), b.piece->text);
        dc.RestoreClip();
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
    dc.SelectFont(oldFont);
}

void CInputView::DrawTextRunSelection(CDeviceContext& dc, CElement& run)
{
    if (m_caret.m_caretShown)
        m_caret.m_caretShown = false;
    if (!run.IsSelected())
        return;
    DrawTextRun(dc, run, run.Selection().startOffset, run.Selection().endOffset);
}

void CInputView::DrawElementSelection(CDeviceContext& dc, CElement& element)
{
    if (!element.IsSelected())
        return;
    CRect box;
    for (int i = 0; i < element.GetLineCount(); ++i)
        box.UnionRect(box, element.GetLineRect(this, i, false));
    for (const auto* floats : {&m_lineTable.m_leftFloats, &m_lineTable.m_rightFloats})
        for (const FloatRecord& f : *floats)
            if (f.element == &element)
                box.UnionRect(box, f.box);
    if (box.IsRectEmpty())
        return;
    box.right += 1;
    CRect inner = box;
    switch (element.GetTagCode()) {
    case TAG_IMG:
        // A blue frame marks a selected picture.
        dc.FrameRect(box, RGB(0, 0, 204));
        inner.DeflateRect(1, 1);
        dc.FrameRect(inner, RGB(0, 0, 204));
        break;
    case TAG_TABLE:
    case TAG_TD:
    case TAG_TH:
        inner.DeflateRect(1, 1);
        dc.FrameRect(inner, RGB(255, 0, 0));
        inner.DeflateRect(1, 1);
        dc.FrameRect(inner, RGB(255, 0, 0));
        break;
    default:
        dc.FrameRect(box, RGB(0, 0, 0));
        break;
    }
}

void CInputView::DrawSelection(CDeviceContext& dc)
{
    // Depth-first over the shown page; FORM and OPTION show no highlight.
    CTreeNode* root = GetDisplayedRoot();
    CTreeNode* node = root ? root->GetFirstChild() : nullptr;
    while (node) {
        CElement* element = node->GetElement();
        if (element && element->IsSelected()) {
            const int tag = element->GetTagCode();
            if (IsTextRunTag(tag))
                DrawTextRunSelection(dc, *element);
            else if (tag != TAG_FORM && tag != TAG_OPTION)
                DrawElementSelection(dc, *element);
        }
        if (node->GetFirstChild()) {
            node = node->GetFirstChild();
            continue;
        }
        while (node && node != root && !node->GetNextSibling())
            node = node->GetParent();
        node = (node && node != root) ? node->GetNextSibling() : nullptr;
    }
}

CRect CInputView::RepaintLinesNow(CElement& run, int firstLine, int lastLine)
{
    CRect area;
    for (int i = std::max(0, firstLine); i <= lastLine && i < run.GetLineCount(); ++i)
        area.UnionRect(area, run.GetLineRect(this, i, false));
    if (area.IsRectEmpty())
        return area;
    const int grow = run.GetLineRect(this, 0, false).Height() / 2;
    area.InflateRect(grow, grow);
    // The window repaints the area from the current selection state.
    InvalidatePageRect(area);
    return area;
}
