// Where text may break: cutting the part of a text that fits a width, and
// splitting preformatted text into its lines.
#include "util/Utf8.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

constexpr int kTabStop = 8;

// Ideographs, kana, Hangul and full-width forms: text in these scripts may
// break between any two characters.
bool IsBreakAnywhere(char32_t ch)
{
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7A3) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFF00 && ch <= 0xFF60) ||
           (ch >= 0x20000 && ch <= 0x3FFFD);
}

} // namespace

// Adds up character advances until one overflows and returns two byte offsets: where the piece
// ends and where the rest starts. They differ by one when the break is a space that belongs to
// neither. If everything fits, or the text is empty, both are the text's size.
CInputView::FitCut CInputView::FindFittingCut(CDeviceContext& dc, std::string_view text, int width,
                                              CFontAdvances& widths)
{
    int used = 0;
    size_t lastBreak = std::string::npos; // offset where the piece may end
    bool breakAtSpace = false;            // the break is a space the rest skips
    char32_t previous = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t length = 1;
        const char32_t ch = DecodeUtf8(text, pos, &length);
        // This break lies between two characters and drops nothing. Places next to a space are
        // left to the space's own break.
        if (pos > 0 && ch != U' ' && (IsBreakAnywhere(ch) || IsBreakAnywhere(previous)) && previous != U' ') {
            lastBreak = pos;
            breakAtSpace = false;
        }
        const int advance = widths.Advance(ch, dc);
        if (used + advance > width) {
            // The overflowing character is the space: the rest starts with it.
            if (ch == U' ')
                return {pos, pos};
            // With "one two", every character 10 wide and a width of 50, the w overflows; the
            // break at 3 gives {3, 4}, so "one" and "two". A break at offset 0 is refused, since
            // its piece would be empty.
            if (lastBreak != std::string::npos && lastBreak > 0)
                return {lastBreak, breakAtSpace ? lastBreak + 1 : lastBreak};
            // No break seen yet: the first word goes whole, overflowing.
            size_t end = pos + length;
            char32_t prev = ch;
            while (end < text.size()) {
                size_t l = 1;
                const char32_t c = DecodeUtf8(text, end, &l);
                if (c == U' ' || IsBreakAnywhere(c) || IsBreakAnywhere(prev))
                    break;
                prev = c;
                end += l;
            }
            return {end, end};
        }
        used += advance;
        if (ch == U' ') {
            lastBreak = pos;
            breakAtSpace = true;
        }
        previous = ch;
        pos += length;
    }
    return {text.size(), text.size()};
}

// Uses the advances kept for the pass when there are any; otherwise the table lasts for this call
// only.
CInputView::FitCut CInputView::FindFittingCut(CDeviceContext& dc, std::string_view text, int width)
{
    if (m_pass.m_charWidths)
        return FindFittingCut(dc, text, width, *m_pass.m_charWidths);
    CFontAdvances widths;
    return FindFittingCut(dc, text, width, widths);
}

// Removes the piece from text, which is left holding the rest. The piece is copied before the
// erase because both offsets refer to the uncut text. The width is added to sum, not assigned.
std::string CInputView::TakeFittingWords(CDeviceContext& dc, std::string& text, int width,
                                         CFontAdvances& widths, int* sum)
{
    const FitCut cut = FindFittingCut(dc, text, width, widths);
    std::string piece = text.substr(0, cut.pieceEnd);
    text.erase(0, cut.restStart);
    if (sum)
        *sum += widths.TextWidth(piece, dc);
    return piece;
}

std::string CInputView::FitTextByExtent(CDeviceContext& dc, std::string& text, int width)
{
    if (m_pass.m_charWidths)
        return TakeFittingWords(dc, text, width, *m_pass.m_charWidths, nullptr);
    CFontAdvances widths;
    return TakeFittingWords(dc, text, width, widths, nullptr);
}

// start and length refer to bytes of the source, while text has its tabs expanded: "a\tb" has
// length 3 but nine characters of text.
std::vector<CInputView::PreLine> CInputView::SplitPreformatted(const std::string& text)
{
    std::vector<PreLine> lines;
    PreLine line;
    int column = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '\r' || c == '\n') {
            line.length = pos - line.start;
            lines.push_back(std::move(line));
            const char other = c == '\r' ? '\n' : '\r';
            // A CR LF pair in either order is one break, while two equal characters are two breaks
            // with an empty line between.
            pos += (pos + 1 < text.size() && text[pos + 1] == other) ? 2 : 1;
            line = PreLine{};
            line.start = pos;
            column = 0;
            continue;
        }
        if (c == '\t') {
            // At column 3 a tab adds 5 spaces, at column 8 a full 8. The column counts characters,
            // not bytes.
            const int spaces = kTabStop - column % kTabStop;
            line.text.append(static_cast<size_t>(spaces), ' ');
            column += spaces;
            ++pos;
            continue;
        }
        // At least one byte is taken, so the loop advances even if no character length is found.
        const size_t length = std::max<size_t>(1, Utf8CharLengthAt(text, pos));
        line.text.append(text, pos, length);
        ++column;
        pos += length;
    }
    // The last line is added even when empty: "a\n" gives two lines and an empty text gives one.
    line.length = pos - line.start;
    lines.push_back(std::move(line));
    return lines;
}
