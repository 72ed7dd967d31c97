// Where the caret stands: the caret point of a view point inside an element
// (the text position nearest to it), the caret point after some characters
// of an element's first line, and text measured in an element's font.
//
// Caret columns count bytes of the line as the view shows it (a tab of
// preformatted text is 4 columns), as CElement::ColumnToOffset reads them;
// the caret walk takes whole characters, so a caret never stands inside a
// multi-byte character.
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "util/DeviceContext.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

// The byte length of the first count characters of text (all of it when
// it has fewer).
size_t PrefixOfCharacters(std::string_view text, int count)
{
    size_t end = 0;
    for (int i = 0; i < count && end < text.size(); ++i)
        end = Utf8NextBoundary(text, end);
    return end;
}

// The line of a text element that a page y falls on: above the first line
// the first, below the last the last, else the line whose box spans y, a
// gap between two lines taking the lower one; failing all that, the line
// whose bottom is nearest among those starting above y.
int LineAtY(const std::vector<CRect>& lines, int y)
{
    const int count = static_cast<int>(lines.size());
    if (y < lines.front().top)
        return 0;
    if (y > lines.back().bottom)
        return count - 1;
    for (int i = 0; i < count; ++i)
        if (lines[i].top <= y && y <= lines[i].bottom)
            return i;
    for (int i = 0; i + 1 < count; ++i)
        if (lines[i].bottom < y && y < lines[i + 1].top)
            return i + 1;
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        if (lines[i].top >= y)
            continue;
        const int distance = std::abs(y - lines[i].bottom);
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// The text of a line as the caret walk reads it: in preformatted text a CR
// or LF ends it and a tab is four blanks.
std::string WalkedLineText(const std::string& text, bool preformatted)
{
    if (!preformatted)
        return text;
    std::string out;
    for (char c : text) {
        if (c == '\r' || c == '\n')
            break;
        if (c == '\t')
            out.append(4, ' ');
        else
            out += c;
    }
    return out;
}

// The bytes at the start of a wrapped run's first line that layout left
// undrawn (white space where the run begins a line): they take columns but
// no width.
size_t UndrawnPrefix(const CElement& run, int line)
{
    if (line != 0 || run.Format().preformatted)
        return 0;
    const auto& pieces = run.Marks()->paintKeys->pieces;
    return pieces.empty() ? 0 : pieces[0].offset;
}

struct CaretStop {
    int column = 0; // bytes of the walked text before the caret
    int width = 0;  // pixels from the line's left
};

// The character boundary of text nearest to target pixels: after a
// character when its end is at least as near as its start; the first
// character only when its end is strictly nearer. Past the end: the end.
CaretStop NearestBoundary(CDeviceContext& dc, std::string_view text, size_t prefix, int target)
{
    const std::string_view drawn = text.substr(std::min(prefix, text.size()));
    const std::vector<int> x = dc.GetOffsetPositions(drawn);
    size_t start = 0;
    while (start < drawn.size()) {
        const size_t end = Utf8NextBoundary(drawn, start);
        const int before = x[start];
        const int after = x[end];
        if (after >= target) {
            const bool takeAfter = start == 0 ? after - target < target - before : after - target <= target - before;
            const size_t at = takeAfter ? end : start;
            return {static_cast<int>(prefix + at), takeAfter ? after : before};
        }
        start = end;
    }
    return {static_cast<int>(prefix + drawn.size()), x.empty() ? 0 : x.back()};
}

} // namespace

CSize CRazoruDoc::MeasureText(const std::string& text, CElement* element, int count, CInputView* view)
{
    CDeviceContext* dc = view ? view->GetMeasuringDC() : nullptr;
    if (!dc)
        return {};
    FontSpec previous;
    if (element && IsTextRunTag(element->GetTagCode())) {
        int slot = element->Format().fontSlot;
        previous = view->SelectFormatFont(*dc, element->Format(), &slot, nullptr);
    } else {
        previous = view->SelectCurrentFormatFont(*dc, nullptr, nullptr);
    }
    const size_t bytes = count < 0 ? 0 : PrefixOfCharacters(text, count);
    const CSize size = dc->GetTextExtent(std::string_view(text).substr(0, bytes));
    dc->SelectFont(previous);
    return size;
}

CPoint CRazoruDoc::CaretPointInFirstLine(CInputView* view, int count, CElement* element, bool flag)
{
    if (!element || element->GetLineCount() < 1)
        return {};
    const CRect first = element->GetLineRect(view, 0, false);
    if (IsTextRunTag(element->GetTagCode()) && count >= 1 && !flag)
        return {first.left + MeasureText(element->GetText(), element, count, view).cx, first.top};
    return {count == 0 ? first.left : first.right, first.top};
}

CPoint CRazoruDoc::ComputeCaretPointInView(CInputView* view, CPoint point, CElement* element)
{
    CDeviceContext* dc = view ? view->GetMeasuringDC() : nullptr;
    return dc ? ComputeCaretPoint(view, point, element, *dc) : CPoint();
}

CPoint CRazoruDoc::ComputeCaretPoint(CInputView* view, CPoint point, CElement* element, CDeviceContext& dc)
{
    if (!view || !element || element->GetLineCount() < 1)
        return {};
    std::vector<CRect> lines;
    for (int i = 0; i < element->GetLineCount(); ++i)
        lines.push_back(element->GetLineRect(view, i, false));

    CPoint caret;
    bool movedPastBreak = false;
    if (IsTextRunTag(element->GetTagCode())) {
        const bool preformatted = element->Format().preformatted;
        int line = LineAtY(lines, point.y);
        element->SetCaret(element->GetCaretColumn(), element->GetCaretOffset(), line);
        std::string text;
        element->GetTextTabsExpanded(text);
        text = WalkedLineText(text, preformatted);

        int slot = element->Format().fontSlot;
        const FontSpec previous = view->SelectFormatFont(dc, element->Format(), &slot, nullptr);
        const CaretStop stop = NearestBoundary(dc, text, UndrawnPrefix(*element, line), point.x - lines[line].left);
        dc.SelectFont(previous);

        element->SetCaret(stop.column, element->GetCaretOffset(), line);
        const int offset = element->ColumnToOffset(stop.column, true);
        int width = stop.width;
        if (preformatted && element->AdjustOffsetAtLineBreak(offset) >= 0) {
            // The offset stands on a line break: the caret goes past it,
            // to the start of the line it then stands on.
            view->SetCurrentElement(element, false);
            view->MoveCaretPastBreak(true);
            movedPastBreak = true;
            if (view->GetCurrentElement() == element)
                line = std::clamp(element->GetCaretLine(), 0, static_cast<int>(lines.size()) - 1);
            width = 0;
        }
        caret = {lines[line].left + width, lines[line].top};
        view->m_caret.m_caretHeight = lines[line].Height();
    } else {
        // Before the element, or after it when the point is strictly nearer
        // its right edge; never after a BR.
        const CRect& box = lines.front();
        const bool after = element->GetTagCode() != TAG_BR && box.right - point.x < point.x - box.left;
        element->SetCaret(after ? 1 : 0, after ? 1 : 0, 0);
        caret = {after ? box.right : box.left, box.top};
        view->m_caret.m_caretHeight = box.Height();
    }
    // Moving past a line break may have made the next caret stop current.
    view->SetCurrentElement(movedPastBreak ? view->GetCurrentElement() : element, true);
    return caret;
}
