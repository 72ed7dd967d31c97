// Text-run layout: a run's text measured in its font, broken into pieces
// that fit between the margins, placed by the paragraph alignment and the
// line's object-alignment code, stored in the run, with the lines it fills
// closed in the line table. A run that did not change and did not move is
// not broken again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/DeviceContext.h"
#include "view/InputView.h"

namespace {

// A run that moved less than this keeps its pieces.
constexpr int kReuseTolerance = 2;
// A first piece further than this left of the pen starts a new line.
constexpr int kReuseLeftSlack = 10;

// The vertical shift of sub- and superscript pieces.
int ScriptShift(const TextFormat& format, int height)
{
    if (format.superscript)
        return -(height / 3);
    if (format.subscript)
        return height / 3;
    return 0;
}

size_t FirstNonSpace(std::string_view text)
{
    const size_t p = text.find_first_not_of(' ');
    return p == std::string::npos ? text.size() : p;
}

size_t TextHash(std::string_view text)
{
    return std::hash<std::string_view>{}(text);
}

// A line break right after a PRE's start tag is not shown, as browsers
// drop it; the text keeps it, so that the page is saved as it was read.
// The run stands first in the PRE, or first in an element the editor put
// there for itself (the paragraph an edited PRE's text goes in), which the
// saved page does not hold.
bool StartsPreWithBreak(const CElement* run, const std::string& text)
{
    if (!run || text.empty() || (text[0] != '\n' && text[0] != '\r'))
        return false;
    for (const CTreeNode* node = run->GetTreeNode(); node && !node->GetPrevSibling();) {
        const CTreeNode* parent = node->GetParent();
        if (!parent)
            return false;
        if (parent->GetTagCode() == TAG_PRE)
            return true;
        if (!parent->GetElement() || !parent->GetElement()->IsImplied())
            return false;
        node = parent;
    }
    return false;
}

} // namespace

int CInputView::TextWidth(CDeviceContext& dc, std::string_view text)
{
    return m_pass.m_charWidths ? m_pass.m_charWidths->TextWidth(text, dc) : dc.GetTextExtent(text).cx;
}

void CInputView::WidenContent(const CRect& piece)
{
    m_lineTable.m_contentRight = std::max(m_lineTable.m_contentRight, piece.right);
    m_lineTable.m_drawnBounds.left = std::min(m_lineTable.m_drawnBounds.left, piece.left);
    m_lineTable.m_drawnBounds.top = std::min(m_lineTable.m_drawnBounds.top, piece.top);
    m_lineTable.m_drawnBounds.right = std::max(m_lineTable.m_drawnBounds.right, piece.right);
    m_lineTable.m_drawnBounds.bottom = std::max(m_lineTable.m_drawnBounds.bottom, piece.bottom);
}

void CInputView::ContinueOnNewLine(CElement* run, int keepFlags, int gap)
{
    EndLine(run, 0, m_pass.PaintingWalk() ? 0 : 1, 0, gap, nullptr, ENDLINE_INSERT | keepFlags);
}

void CInputView::StoreCurrentLine()
{
    SetLineRect(m_lineTable.m_lineBox, m_lineTable.m_currentLine);
    m_lineTable.m_pageBottom = std::max(m_lineTable.m_pageBottom, m_lineTable.m_lineBox.top);
}

int CInputView::CurrentAlignment() const
{
    return m_pDocument ? m_pDocument->GetAlignment() : m_charFormat.alignment;
}

CSize CInputView::LayoutTextRun(const std::string& text, bool preformatted, CDeviceContext* dc, CElement* run,
                                int pass, const FontSpec* font)
{
    (void)pass;
    if (!dc)
        return {};
    CSize result;
    // A cell measuring its content needs each run's word widths afresh.
    const bool cellMeasure = m_pass.m_bCellMeasuring1 && !m_pass.PaintingWalk();
    if (!m_pass.PaintPass() && !m_pass.m_fullRelayout && !preformatted && run && !cellMeasure &&
        TryReuseRun(run, result))
        return result;
    if (!m_pass.PaintPass())
        ++m_pass.m_nRunMeasureCount;

    CFontCache& cache = FontCacheRef();
    int ownSlot = -1;
    int ownHeight = 0;
    int* slot = run ? &run->Format().fontSlot : &ownSlot;
    int* height = run ? &run->Format().fontSlotCompanion : &ownHeight;
    FontSpec previous;
    if (font) {
        int index = -1;
        previous = cache.SelectCachedFont(*dc, *font, &index, height, nullptr);
        m_pass.m_charWidths = cache.GetAdvances(index);
    } else {
        if (run && !run->AreWidthsValid())
            *slot = -1;
        previous = SelectCurrentFormatFont(*dc, slot, height);
        m_pass.m_charWidths = cache.GetAdvances(*slot);
        if (run)
            run->SetWidthsValid(true);
    }
    const int fontHeight = *height > 0 ? *height : dc->GetFontMetrics().height;

    COLORREF previousColor = dc->GetTextColor();
    BkMode previousMode = dc->GetBkMode();
    if (m_pass.PaintingWalk()) {
        dc->SetBkMode(BkMode::Transparent);
        dc->SetTextColor(run ? run->Format().textColor : m_charFormat.textColor);
    }
    result = preformatted ? LayoutPreformattedText(text, *dc, run, fontHeight)
                          : LayoutFlowingText(text, *dc, run, fontHeight);
    if (m_pass.PaintingWalk()) {
        dc->SetBkMode(previousMode);
        dc->SetTextColor(previousColor);
    }
    dc->SelectFont(previous);
    m_pass.m_charWidths = nullptr;
    return result;
}

bool CInputView::TryReuseRun(CElement* run, CSize& result)
{
    CElement::RunLayoutKeys& keys =
        m_pass.PaintingWalk() ? *run->Marks()->paintKeys : *run->Marks()->measureKeys;
    if (!keys.valid || keys.alignment != CurrentAlignment())
        return false;
    // A centred or right-aligned line is placed by all it holds, also what
    // follows the run, which the keys do not tell: the pieces are placed again.
    if (m_pass.PaintingWalk() && (keys.alignment == ALIGN_CENTER || keys.alignment == ALIGN_RIGHT))
        return false;
    if (std::abs(m_lineTable.m_lineBox.right - keys.pen) >= kReuseTolerance ||
        std::abs(m_lineTable.m_layoutRect.left - keys.layoutLeft) >= kReuseTolerance ||
        std::abs(m_lineTable.m_layoutRect.right - keys.layoutRight) >= kReuseTolerance)
        return false;
    const std::string& text = run->GetText();
    if (!run->Format().IsSameFormat(keys.format) || text.empty() || text.size() != keys.textLength ||
        keys.pieceCount <= 0 || TextHash(text) != keys.textHash)
        return false;
    if (!m_pass.PaintingWalk()) {
        result = keys.result;
        return true;
    }

    const int gap = -(m_lineTable.m_lineSpacing / 2);
    const CRect first = run->GetLineRect(this, 0, false);
    if (keys.startOnNewLine || first.left < m_lineTable.m_lineBox.right - kReuseLeftSlack)
        ContinueOnNewLine(run, 0, gap);
    run->SetStartLine(m_lineTable.m_currentLine);
    for (int i = 0; i < keys.pieceCount; ++i) {
        if (i > 0)
            ContinueOnNewLine(run, 0, gap);
        CRect piece = run->GetLineRect(this, i, false);
        int& lineTop = keys.pieces[static_cast<size_t>(i)].lineTop;
        piece.OffsetRect(0, m_lineTable.m_lineBox.top - lineTop);
        run->SetLineRect(this, i, piece, false);
        lineTop = m_lineTable.m_lineBox.top;
        const int shift = ScriptShift(run->Format(), piece.Height());
        m_lineTable.m_lineBox.bottom = std::max(m_lineTable.m_lineBox.bottom, piece.bottom - shift);
        m_lineTable.m_lineBox.right += piece.Width();
        WidenContent(piece);
    }
    StoreCurrentLine();
    run->SetEndLine(m_lineTable.m_currentLine);
    // The horizontal keys stay those the pieces were measured at, so that
    // small moves cannot add up to a large one without a new layout.
    result = keys.result;
    return true;
}

void CInputView::StoreRunKeys(CElement* run, const std::string& text, const RunStart& start, CSize result,
                              int pieceCount, bool startOnNewLine)
{
    if (!run)
        return;
    CElement::RunLayoutKeys& keys =
        m_pass.PaintingWalk() ? *run->Marks()->paintKeys : *run->Marks()->measureKeys;
    keys.valid = true;
    keys.pen = start.lineBox.right;
    keys.layoutLeft = start.layoutRect.left;
    keys.layoutRight = start.layoutRect.right;
    keys.format = run->Format();
    keys.textLength = text.size();
    keys.textHash = TextHash(text);
    keys.alignment = static_cast<signed char>(CurrentAlignment());
    keys.result = result;
    keys.pieceCount = pieceCount;
    keys.startOnNewLine = startOnNewLine;
}

int CInputView::TextTopOnLine(int code, int fontHeight) const
{
    const int lineTop = m_lineTable.m_lineBox.top;
    const int q = std::max(m_lineTable.m_lineBox.Height() - GetLineRecord().extraDepth, fontHeight);
    switch (code) {
    case OBJALIGN_CLEARED:
    case OBJALIGN_LEFT:
    case OBJALIGN_BOTTOM:
        return lineTop + q - fontHeight;
    case OBJALIGN_MIDDLE:
        return lineTop + q / 2 - fontHeight / 2;
    case OBJALIGN_TOP:
        return lineTop;
    default:
        return lineTop + std::max(q, m_lineTable.m_lineBox.Height()) - fontHeight;
    }
}

int CInputView::LineAlignCode(const TextFormat& format, int* keepFlags) const
{
    const LineRecord record = GetLineRecord();
    int code = record.ObjectAlignFor(CurrentAlignment());
    *keepFlags = code == OBJALIGN_NONE ? 0 : ENDLINE_KEEP_ALL;
    if (code == OBJALIGN_FLOAT_LEFT)
        code = OBJALIGN_LEFT;
    else if (code == OBJALIGN_FLOAT_RIGHT)
        code = OBJALIGN_CLEARED;
    else if (code == OBJALIGN_NONE)
        code = record.leftFloatBand.IsRectNull() ? OBJALIGN_CLEARED : OBJALIGN_LEFT;
    if (format.subscript)
        code = OBJALIGN_BOTTOM;
    else if (format.superscript)
        code = OBJALIGN_TOP;
    return code;
}

CSize CInputView::LayoutFlowingText(const std::string& text, CDeviceContext& dc, CElement* run,
                                    int fontHeight)
{
    if (m_pass.PaintPass())
        return DrawStoredPieces(dc, run, fontHeight, false);
    const RunStart start{m_lineTable.m_lineBox, m_lineTable.m_layoutRect};
    const int rightLimit =
        std::min(m_lineTable.m_layoutWidth - m_lineTable.m_flowLeft, m_lineTable.m_layoutRect.right);
    const int leftLimit = std::max(m_lineTable.m_layoutRect.left, m_lineTable.m_flowLeft);
    const TextFormat format = run ? run->Format() : m_charFormat;

    if (!m_pass.PaintingWalk()) {
        // The measuring walk only reports the width the text needs.
        const int whole = TextWidth(dc, text);
        const CSize result{whole + (m_lineTable.m_lineBox.right - m_lineTable.m_lineBox.left), fontHeight};
        m_lineTable.m_contentRight =
            std::max(m_lineTable.m_contentRight, m_lineTable.m_lineBox.left + result.cx);
        if (m_pass.m_bCellMeasuring1)
            MeasureTextInCell(m_pass.m_bCellMeasureMode ? WidestWord(dc, text) : result.cx, whole, fontHeight);
        StoreRunKeys(run, text, start, result, 1, false);
        return result;
    }

    int keepFlags = 0;
    const int code = LineAlignCode(format, &keepFlags);
    const int gap = -(m_lineTable.m_lineSpacing / 2);
    const int alignment = CurrentAlignment();
    // The pieces go straight into the painting walk's keys.
    FirstInlineList<CElement::RunPiece>* placed = nullptr;
    if (run) {
        run->ClearLines();
        run->ClearLineLengths();
        placed = &run->Marks()->paintKeys->pieces;
        placed->clear();
    }

    // A first word that does not fit in the room left starts a new line.
    // The text not yet placed is all[restStart, end): pieces are cut from
    // it in place, so a long run costs time in proportion to its length.
    bool startOnNewLine = false;
    const std::string_view all(text);
    size_t restStart = 0;
    // Floats beside the line narrow it: a line starts right of the left
    // floats it meets and ends left of the right ones.
    int lineLeft = leftLimit;
    int lineRight = rightLimit;
    auto narrowForFloats = [&] {
        lineLeft = leftLimit;
        lineRight = rightLimit;
        const int top = m_lineTable.m_lineBox.top;
        if (!m_lineTable.m_leftFloats.empty())
            lineLeft = std::max(lineLeft, LeftFloatEdge(0, top, run, fontHeight));
        if (!m_lineTable.m_rightFloats.empty())
            if (const int edge = RightFloatEdge(0, top, run, fontHeight); edge > lineLeft)
                lineRight = std::min(lineRight, edge);
        if (m_lineTable.m_lineBox.right < lineLeft && m_lineTable.m_lineBox.right <= leftLimit)
            m_lineTable.m_lineBox.right = lineLeft;
    };
    narrowForFloats();
    if (!m_pass.m_noWrap && m_lineTable.m_lineBox.right > lineLeft) {
        const std::string_view probe = all.substr(FirstNonSpace(all));
        const std::string_view firstWord = probe.substr(0, FindFittingCut(dc, probe, 0).pieceEnd);
        if (TextWidth(dc, firstWord) > lineRight - m_lineTable.m_lineBox.right) {
            ContinueOnNewLine(run, keepFlags, gap);
            startOnNewLine = true;
        }
    }
    if (run)
        run->SetStartLine(m_lineTable.m_currentLine);

    const int shift = ScriptShift(format, fontHeight);
    int pieces = 0;
    int lastWidth = 0;
    int heights = 0;
    bool closedLine = false;
    while (restStart < all.size()) {
        narrowForFloats();
        // White space at the start of a line is not drawn.
        if (m_lineTable.m_lineBox.right <= lineLeft)
            restStart += FirstNonSpace(all.substr(restStart));
        if (restStart >= all.size())
            break;
        const int pen = m_lineTable.m_lineBox.right;
        const size_t offset = restStart;
        const FitCut cut =
            FindFittingCut(dc, all.substr(restStart), m_pass.m_noWrap ? 100000 : lineRight - pen);
        const std::string_view piece = all.substr(restStart, cut.pieceEnd);
        if (FirstNonSpace(piece) == piece.size() && piece.size() < all.size() - restStart && pen > lineLeft) {
            // Only blanks fit: the text goes on at the start of a new line.
            // (A run of blanks alone, between two tags, stays on the line.)
            ContinueOnNewLine(run, keepFlags, gap);
            closedLine = true;
            continue;
        }
        restStart += cut.restStart;
        // The first line's length counts from the run's start, so that
        // offsets on it stay offsets into the text.
        if (run)
            run->AppendLineLength(
                text.substr(pieces == 0 ? 0 : offset, piece.size() + (pieces == 0 ? offset : 0)));
        const int w = TextWidth(dc, piece);
        const bool lastPiece = restStart + FirstNonSpace(all.substr(restStart)) >= all.size();
        const bool aligned = alignment == ALIGN_CENTER || alignment == ALIGN_RIGHT;
        int x = pieces == 0 ? pen : lineLeft;
        if (aligned) {
            // The line so far, from its start to the piece's end, moves in
            // the free room; what comes later on the line moves it again.
            const int used = pen - lineLeft + w;
            const int free = lineRight - lineLeft;
            if (free >= used)
                x = pen + (alignment == ALIGN_CENTER ? (free - used) / 2 : free - used);
        }
        const int top = TextTopOnLine(code, fontHeight);
        CRect box(x, top, x + w, top + fontHeight);
        if (placed)
            placed->push_back({m_lineTable.m_lineBox.top, static_cast<std::uint32_t>(offset),
                               static_cast<std::uint32_t>(piece.size())});
        m_lineTable.m_lineBox.right = pen + w;
        m_lineTable.m_lineBox.bottom = std::max(m_lineTable.m_lineBox.bottom, box.bottom);
        box.OffsetRect(0, shift);
        if (run) {
            run->SetLineRect(this, pieces, box, false);
            if (aligned)
                AlignWithLine(run, pieces, x - pen);
        }
        dc.TextOut(box.TopLeft(), piece);
        m_lineTable.m_textX = x;
        m_lineTable.m_textY = box.top;
        WidenContent(box);
        lastWidth = w;
        heights += fontHeight;
        ++pieces;
        if (lastPiece)
            restStart = all.size();
        if (restStart < all.size()) {
            ContinueOnNewLine(run, keepFlags, gap);
            closedLine = true;
        }
    }
    StoreCurrentLine();
    if (run)
        run->SetEndLine(m_lineTable.m_currentLine);
    const CSize result{lastWidth, closedLine ? fontHeight : heights};
    StoreRunKeys(run, text, start, result, pieces, startOnNewLine);
    return result;
}

void CInputView::AlignWithLine(CElement* element, int index, int shift)
{
    std::vector<ViewLineTable::AlignedPiece>& line = m_lineTable.m_alignedPieces;
    if (m_lineTable.m_alignedLine != m_lineTable.m_currentLine) {
        line.clear();
        m_lineTable.m_alignedLine = m_lineTable.m_currentLine;
    }
    for (ViewLineTable::AlignedPiece& placed : line) {
        if (placed.shift == shift || placed.index >= placed.element->GetLineCount())
            continue;
        CRect box = placed.element->GetLineRect(this, placed.index, false);
        box.OffsetRect(shift - placed.shift, 0);
        placed.element->SetLineRect(this, placed.index, box, false);
        placed.shift = shift;
    }
    if (element)
        line.push_back({element, index, shift});
}

int CInputView::WidestWord(CDeviceContext& dc, std::string_view text)
{
    int widest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start)
            widest = std::max(widest, TextWidth(dc, text.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

void CInputView::MeasureTextInCell(int piece, int whole, int height)
{
    // The widest piece the cell cannot break is its minimum; the text laid
    // out unbroken from the pen is its natural extent.
    m_pass.m_nMeasuredWidth = std::max(m_pass.m_nMeasuredWidth, piece);
    const CRect box(PenX(), LineTop(), PenX() + whole, LineTop() + height);
    m_lineTable.m_lineBox.right = box.right;
    m_lineTable.m_lineBox.bottom = std::max(m_lineTable.m_lineBox.bottom, box.bottom);
    if (m_pass.m_bCellMeasuring2)
        m_pass.WidenCellExtent(box);
}

CSize CInputView::LayoutPreformattedText(const std::string& text, CDeviceContext& dc, CElement* run,
                                         int fontHeight)
{
    if (m_pass.PaintPass())
        return DrawStoredPieces(dc, run, fontHeight, true);
    const std::vector<PreLine> lines = SplitPreformatted(text);
    if (!m_pass.PaintingWalk()) {
        int widest = 0;
        for (const PreLine& line : lines)
            widest = std::max(widest, TextWidth(dc, line.text));
        const CSize result{widest + (m_lineTable.m_lineBox.right - m_lineTable.m_lineBox.left), fontHeight};
        m_lineTable.m_contentRight =
            std::max(m_lineTable.m_contentRight, m_lineTable.m_lineBox.left + result.cx);
        if (m_pass.m_bCellMeasuring1)
            MeasureTextInCell(widest, widest, fontHeight * static_cast<int>(std::max<std::size_t>(lines.size(), 1)));
        return result;
    }
    const RunStart start{m_lineTable.m_lineBox, m_lineTable.m_layoutRect};
    const TextFormat format = run ? run->Format() : m_charFormat;
    int keepFlags = 0;
    const int code = LineAlignCode(format, &keepFlags);
    const int alignment = CurrentAlignment();
    const int fullWidth = m_lineTable.m_layoutWidth - 2 * m_lineTable.m_flowLeft;
    if (run) {
        run->ClearLines();
        run->ClearLineLengths();
        run->SetStartLine(m_lineTable.m_currentLine);
    }
    // The dropped break keeps an empty first line that takes no room, so
    // that the run's lines still follow its text.
    const bool dropFirstLine = lines.size() > 1 &&
                               m_lineTable.m_lineBox.bottom <= m_lineTable.m_lineBox.top &&
                               StartsPreWithBreak(run, text);
    int lastWidth = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            ContinueOnNewLine(run, ENDLINE_KEEP_LEFT | ENDLINE_KEEP_RIGHT, 0);
        const PreLine& line = lines[i];
        if (i == 0 && dropFirstLine) {
            const int pen = m_lineTable.m_lineBox.right;
            run->SetLineRect(this, 0, CRect(pen, m_lineTable.m_lineBox.top, pen, m_lineTable.m_lineBox.top),
                             false);
            run->AppendLineLength(text.substr(line.start, line.length));
            continue;
        }
        const int w = TextWidth(dc, line.text);
        const int pen = m_lineTable.m_lineBox.right;
        const int d = pen - m_lineTable.m_lineBox.left;
        int x = pen;
        if (w < fullWidth) {
            if (alignment == ALIGN_RIGHT)
                x = m_lineTable.m_layoutWidth - m_lineTable.m_flowLeft - w + d;
            else if (alignment == ALIGN_CENTER)
                x = (m_lineTable.m_layoutWidth - w) / 2 + d;
        }
        const int lineHeight = std::max(m_lineTable.m_lineBox.Height(), fontHeight);
        int top = m_lineTable.m_lineBox.top + lineHeight - fontHeight;
        if (code == OBJALIGN_MIDDLE)
            top = m_lineTable.m_lineBox.top + (lineHeight - fontHeight) / 2;
        else if (code == OBJALIGN_TOP)
            top = m_lineTable.m_lineBox.top;
        const CRect box(x, top, x + w, top + fontHeight);
        if (run) {
            run->SetLineRect(this, static_cast<int>(i), box, false);
            run->AppendLineLength(text.substr(line.start, line.length));
        }
        if (!line.text.empty())
            dc.TextOut(box.TopLeft(), line.text);
        m_lineTable.m_lineBox.right = x + w;
        m_lineTable.m_lineBox.bottom = std::max(m_lineTable.m_lineBox.bottom, box.bottom);
        if (w < fullWidth)
            WidenContent(box);
        lastWidth = w;
    }
    StoreCurrentLine();
    if (run)
        run->SetEndLine(m_lineTable.m_currentLine);
    // The keys tell the line relayout of typing what text the lines hold.
    StoreRunKeys(run, text, start, {lastWidth, fontHeight}, static_cast<int>(lines.size()), false);
    return {lastWidth, fontHeight};
}

CSize CInputView::DrawStoredPieces(CDeviceContext& dc, CElement* run, int fontHeight, bool preformatted)
{
    (void)fontHeight;
    if (!run)
        return {};
    // Pieces are drawn where the last painting walk put them.
    const std::string& text = run->GetText();
    if (preformatted) {
        const std::vector<PreLine> lines = SplitPreformatted(text);
        for (size_t i = 0; i < lines.size() && static_cast<int>(i) < run->GetLineCount(); ++i)
            if (!lines[i].text.empty())
                dc.TextOut(run->GetLineRect(this, static_cast<int>(i), false).TopLeft(), lines[i].text);
        return {};
    }
    const auto& pieces = run->Marks()->paintKeys->pieces;
    for (size_t i = 0; i < pieces.size() && static_cast<int>(i) < run->GetLineCount(); ++i) {
        if (pieces[i].offset >= text.size())
            break;
        dc.TextOut(run->GetLineRect(this, static_cast<int>(i), false).TopLeft(),
                   std::string_view(text).substr(pieces[i].offset, pieces[i].length));
    }
    return run->Marks()->paintKeys->valid ? run->Marks()->paintKeys->result : CSize{};
}
