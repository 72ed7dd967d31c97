// The in-memory text control of tests and benchmarks.
#include "text/MemorySourceControl.h"

#include <algorithm>

#include "util/Utf8.h"
#include "util/Utf8Boundary.h"

// Colours are padded with zero bytes or cut to the text's length, because the other methods index
// both strings with the same positions. The text counts as modified afterwards, so a caller that
// wants a clean state must call SetModified(false) after this.
void CMemorySourceControl::SetText(std::string_view text, std::string_view colours)
{
    m_text.assign(text);
    m_colours.assign(m_text.size(), '\0');
    std::copy_n(colours.begin(), std::min(colours.size(), m_colours.size()), m_colours.begin());
    m_selStart = m_selEnd = 0;
    m_firstLine = 0;
    m_bModified = true;
}

// Positions past the text are pulled back, and an end before start becomes a plain insertion at
// start. The selection collapses behind the new text. Typing and deleting both go through here,
// which keeps text and colours equally long.
void CMemorySourceControl::Replace(size_t start, size_t end, std::string_view text)
{
    start = std::min(start, m_text.size());
    end = std::clamp(end, start, m_text.size());
    // New bytes take the colour of the byte before them until SetColours repaints them; at the
    // start of the text they get zero.
    const char colour = start > 0 ? m_colours[start - 1] : '\0';
    m_text.replace(start, end - start, text);
    m_colours.replace(start, end - start, text.size(), colour);
    m_selStart = m_selEnd = start + text.size();
    m_bModified = true;
}

std::string CMemorySourceControl::Colours(size_t start, size_t end) const
{
    start = std::min(start, m_colours.size());
    end = std::clamp(end, start, m_colours.size());
    return m_colours.substr(start, end - start);
}

void CMemorySourceControl::SetColours(size_t start, std::string_view colours)
{
    // Also keeps the subtraction below from wrapping around. Colours that would run past the text
    // are dropped.
    if (start >= m_colours.size())
        return;
    const size_t n = std::min(colours.size(), m_colours.size() - start);
    std::copy_n(colours.begin(), n, m_colours.begin() + static_cast<std::ptrdiff_t>(start));
    // Counts bytes written, even those that already had the same colour. Colouring does not mark
    // the text as modified.
    m_nColoursSet += n;
}

// The ends are not sorted: start may lie after end, as after extending a selection backwards, so
// users of the range take the minimum and maximum. Each end moves back to the start of a character
// if it falls inside one.
void CMemorySourceControl::SetSelection(size_t start, size_t end)
{
    m_selStart = Utf8FloorBoundary(m_text, std::min(start, m_text.size()));
    m_selEnd = Utf8FloorBoundary(m_text, std::min(end, m_text.size()));
}

void CMemorySourceControl::SetFirstVisibleLine(int line)
{
    const int last = LineFromPosition(m_text.size());
    m_firstLine = std::clamp(line, 0, last);
}

int CMemorySourceControl::LineFromPosition(size_t position) const
{
    position = std::min(position, m_text.size());
    return static_cast<int>(std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

size_t CMemorySourceControl::PositionFromLine(int line) const
{
    size_t pos = 0;
    for (int i = 0; i < line; ++i) {
        const size_t next = m_text.find('\n', pos);
        if (next == std::string::npos)
            return m_text.size();
        pos = next + 1;
    }
    return pos;
}

void CMemorySourceControl::ScrollCaretIntoView()
{
    const int line = LineFromPosition(m_selStart);
    if (line < m_firstLine)
        m_firstLine = line;
    else if (line >= m_firstLine + m_linesOnScreen)
        m_firstLine = line - m_linesOnScreen + 1;
}

CPoint CMemorySourceControl::PointFromPosition(size_t position) const
{
    const int line = LineFromPosition(position);
    const size_t start = PositionFromLine(line);
    const int column = static_cast<int>(Utf8CharCount(std::string_view(m_text).substr(start, position - start)));
    return {column * kCharWidth, (line - m_firstLine) * kLineHeight};
}

// Enter (13) is written as CR LF. A selection is replaced by the character in either mode;
// overtype matters only when nothing is selected.
void CMemorySourceControl::TypeChar(char32_t ch)
{
    const std::string bytes = ch == 13 ? std::string("\r\n") : ToUtf8(ch);
    size_t start = std::min(m_selStart, m_selEnd);
    size_t end = std::max(m_selStart, m_selEnd);
    // Overtype replaces the character at the caret, never a line end.
    if (m_bOvertype && start == end && end < m_text.size() && m_text[end] != '\r' && m_text[end] != '\n' &&
        ch != 13)
        end = Utf8NextBoundary(m_text, end);
    Replace(start, end, bytes);
}

// Returns true for each key it knows, even when nothing can move or be deleted, and false for
// others. m_selStart is the anchor and m_selEnd the moving end, so Shift changes only the latter.
bool CMemorySourceControl::ProcessKey(int key, bool shift, bool ctrl)
{
    enum { BACK = 8, END = 35, HOME = 36, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, DEL = 46 };
    const size_t start = std::min(m_selStart, m_selEnd);
    const size_t end = std::max(m_selStart, m_selEnd);
    auto moveTo = [&](size_t pos) {
        if (shift)
            m_selEnd = pos;
        else
            m_selStart = m_selEnd = pos;
    };
    // A CR LF pair is one step, as the control treats a line end.
    auto prev = [&](size_t pos) {
        if (pos >= 2 && m_text.compare(pos - 2, 2, "\r\n") == 0)
            return pos - 2;
        return pos ? Utf8PrevBoundary(m_text, pos) : 0;
    };
    // compare throws for a position past the text, so pos must not exceed its size; the size
    // itself is allowed and is returned unchanged.
    auto next = [&](size_t pos) {
        if (m_text.compare(pos, 2, "\r\n") == 0)
            return pos + 2;
        return pos < m_text.size() ? Utf8NextBoundary(m_text, pos) : pos;
    };
    switch (key) {
    case BACK:
        if (start != end)
            Replace(start, end, {});
        else if (start > 0)
            Replace(prev(start), start, {});
        return true;
    case DEL:
        if (start != end)
            Replace(start, end, {});
        else if (start < m_text.size())
            Replace(start, next(start), {});
        return true;
    case LEFT:
        // Without Shift, a selection collapses to its left edge instead of moving a step further;
        // Right does the same with the right edge.
        moveTo(shift ? prev(m_selEnd) : (start != end ? start : prev(start)));
        return true;
    case RIGHT:
        moveTo(shift ? next(m_selEnd) : (start != end ? end : next(end)));
        return true;
    case HOME:
        moveTo(ctrl ? 0 : PositionFromLine(LineFromPosition(m_selEnd)));
        return true;
    case END: {
        if (ctrl) {
            moveTo(m_text.size());
            return true;
        }
        size_t pos = m_text.find('\n', m_selEnd);
        pos = pos == std::string::npos ? m_text.size() : pos;
        // Stops before the CR of a CR LF: in "ab\r\ncd" the "\n" is at 3 and the caret goes to 2.
        // At the end of the text there is no step back.
        if (pos > 0 && pos < m_text.size() && m_text[pos - 1] == '\r')
            --pos;
        moveTo(pos);
        return true;
    }
    case UP:
    case DOWN: {
        const int line = LineFromPosition(m_selEnd) + (key == UP ? -1 : 1);
        if (line < 0 || line > LineFromPosition(m_text.size()))
            return true;
        // The column is a distance in bytes, taken afresh at each key press.
        const size_t column = m_selEnd - PositionFromLine(LineFromPosition(m_selEnd));
        const size_t lineStart = PositionFromLine(line);
        size_t lineEnd = m_text.find('\n', lineStart);
        lineEnd = lineEnd == std::string::npos ? m_text.size() : lineEnd;
        // A shorter line stops the caret at its end: in "abcd\nx", Down from 3 aims at 8 and lands
        // at 6. Since byte columns can fall inside a character, the result is moved back to its
        // start.
        moveTo(Utf8FloorBoundary(m_text, std::min(lineStart + column, lineEnd)));
        return true;
    }
    default:
        return false;
    }
}

// An empty list leaves the same state as HideAutoList; otherwise the first item starts out
// selected.
void CMemorySourceControl::ShowAutoList(const std::vector<std::string>& items)
{
    m_autoList = items;
    m_bAutoListShown = !items.empty();
    m_nAutoListSelection = items.empty() ? -1 : 0;
}
