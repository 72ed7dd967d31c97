// The line table: one record per visual line, the pending line being
// filled, and EndLine, which closes it and opens the next line below.
#include <algorithm>

#include "model/RazoruDoc.h"
#include "view/InputView.h"

namespace {

// The table starts with room for this many records.
constexpr size_t kLineBlock = 100;

} // namespace

void CInputView::ResetLineTable()
{
    m_lineTable.m_lines.clear();
    m_lineTable.m_lines.reserve(kLineBlock);
    m_lineTable.m_currentLine = 0;
    m_lineTable.m_pendingLine = LineRecord::Empty();
    // The right band starts with no width at the layout's right edge, the left one as Empty()
    // leaves it; EndLine restores the same right band for a new line.
    m_lineTable.m_pendingLine.rightFloatBand =
        CRect(m_lineTable.m_layoutWidth, 0, m_lineTable.m_layoutWidth, 0);
    // The line box starts without width or height; its right edge then serves as the pen that
    // moves along the line.
    const int left = std::max(m_lineTable.m_flowLeft, m_lineTable.m_layoutRect.left);
    m_lineTable.m_lineBox = CRect(left, m_lineTable.m_flowTop, left, m_lineTable.m_flowTop);
    m_lineTable.m_pageBottom = 0;
    m_lineTable.m_alignedPieces.clear();
    m_lineTable.m_alignedLine = -1;
}

// Only makes room and adds no record, so the line count stays the same. Growing can move the
// table, which ends the life of references into it. With a capacity of 100, index 100 needs 101
// and reserves 200.
void CInputView::EnsureLineIndex(int index)
{
    // The room doubles, so that filling a table of n lines copies records
    // in proportion to n, not n squared.
    std::vector<LineRecord>& lines = m_lineTable.m_lines;
    const size_t needed = static_cast<size_t>(index) + 1;
    if (needed > lines.capacity())
        lines.reserve(std::max({needed, 2 * lines.capacity(), kLineBlock}));
}

// Stores a copy; the pending line keeps its values until EndLine resets them.
void CInputView::AppendPendingLine()
{
    EnsureLineIndex(GetLineCount());
    m_lineTable.m_lines.push_back(m_lineTable.m_pendingLine);
}

void CInputView::SetLineRect(const CRect& box, int index)
{
    if (index < 0)
        return;
    if (index >= GetLineCount()) {
        // A line past the end is added at the end: the table never has gaps.
        m_lineTable.m_pendingLine.SetBox(box);
        AppendPendingLine();
        return;
    }
    m_lineTable.m_lines[static_cast<size_t>(index)].SetBox(box);
}

void CInputView::InsertLineRect(const CRect& box, int index)
{
    if (index < 0)
        return;
    if (index >= GetLineCount()) {
        SetLineRect(box, index);
        return;
    }
    // Without a document the alignment comes from the current character format.
    const int alignment = m_pDocument ? m_pDocument->GetAlignment() : m_charFormat.alignment;
    // The new record starts as a copy of the line it pushes down, and then gets its own box and
    // object alignment. It is held by value because EnsureLineIndex may move the table.
    LineRecord record = m_lineTable.m_lines[static_cast<size_t>(index)];
    record.SetBox(box);
    record.ObjectAlignFor(alignment) = m_lineTable.m_currentObjectAlign;
    EnsureLineIndex(GetLineCount());
    m_lineTable.m_lines.insert(m_lineTable.m_lines.begin() + index, record);
}

LineRecord CInputView::GetLineRecord() const
{
    if (m_lineTable.m_currentLine >= 0 && m_lineTable.m_currentLine < GetLineCount())
        return m_lineTable.m_lines[static_cast<size_t>(m_lineTable.m_currentLine)];
    // The line being built has no record yet: it is still the pending one.
    if (m_lineTable.m_currentLine == GetLineCount())
        return m_lineTable.m_pendingLine;
    return LineRecord::Empty();
}

// Works in three steps: store the finished line as the mode in the low bits of flags asks, clear
// the pending line except for what the keep flags hold, and place an empty line box below. Returns
// the top of that next line.
int CInputView::EndLine(CElement* element, int reserved, int layoutPass, int nextLeft, int gap,
                        const CRect* include, int flags)
{
    (void)element;
    (void)reserved;
    const int mode = flags & 0xFFF;
    const bool keepAll = (flags & ENDLINE_KEEP_ALL) != 0;
    const bool keepLeft = keepAll || (flags & ENDLINE_KEEP_LEFT) != 0;
    const bool keepRight = keepAll || (flags & ENDLINE_KEEP_RIGHT) != 0;
    // Taken before the table changes, because storing a line raises the count it is compared with.
    const bool atEnd = m_lineTable.m_currentLine >= GetLineCount();

    if (layoutPass) {
        if (include) {
            m_lineTable.m_lineBox.right = std::max(m_lineTable.m_lineBox.right, include->right);
            m_lineTable.m_lineBox.bottom = std::max(m_lineTable.m_lineBox.bottom, include->bottom);
        }
        if (mode == ENDLINE_INSERT) {
            InsertLineRect(m_lineTable.m_lineBox, m_lineTable.m_currentLine);
        } else if (mode == ENDLINE_REPLACE || mode == ENDLINE_MERGE) {
            if (atEnd) {
                m_lineTable.m_pendingLine.SetBox(m_lineTable.m_lineBox);
                AppendPendingLine();
            } else {
                LineRecord& record = m_lineTable.m_lines[static_cast<size_t>(m_lineTable.m_currentLine)];
                CRect box = m_lineTable.m_lineBox;
                // A merge keeps the area the stored line already covered; a replace takes the new
                // box alone.
                if (mode == ENDLINE_MERGE)
                    box.UnionRect(record.Box(), m_lineTable.m_lineBox);
                record.SetBox(box);
            }
        } else {
            // In the remaining modes the pending record goes in with the box it already holds;
            // m_lineBox is not copied into it.
            AppendPendingLine();
        }
    } else if (mode == ENDLINE_INSERT) {
        // Outside a layout pass only insert and replace touch the table, and include is ignored.
        InsertLineRect(m_lineTable.m_lineBox, m_lineTable.m_currentLine);
    } else if (mode == ENDLINE_REPLACE) {
        SetLineRect(m_lineTable.m_lineBox, m_lineTable.m_currentLine);
    }

    // The next pending line.
    m_lineTable.m_alignedPieces.clear();
    m_lineTable.m_alignedLine = -1;
    m_lineTable.m_pendingLine.SetBox(CRect());
    if (!keepAll)
        m_lineTable.m_pendingLine.objectAlignLeft = m_lineTable.m_pendingLine.objectAlignCenter =
            m_lineTable.m_pendingLine.objectAlignRight = OBJALIGN_NONE;
    if (!keepLeft) {
        m_lineTable.m_pendingLine.spare = -1;
        m_lineTable.m_pendingLine.leftFloatBand = CRect();
    }
    if (!keepRight) {
        m_lineTable.m_pendingLine.spare = -1;
        m_lineTable.m_pendingLine.rightFloatBand =
            CRect(m_lineTable.m_layoutWidth, 0, m_lineTable.m_layoutWidth, 0);
    }
    EnsureLineIndex(m_lineTable.m_currentLine);

    // Horizontal start.
    int pen = std::max(nextLeft, m_lineTable.m_flowLeft);
    // The box's left edge ignores nextLeft; only the pen, stored as the right edge, starts there.
    m_lineTable.m_lineBox.left = std::max(m_lineTable.m_flowLeft, m_lineTable.m_layoutRect.left);
    pen = std::min(pen, m_lineTable.m_layoutRect.right);
    // The left limit is applied last, so it wins if the layout rectangle is narrower than nothing.
    // In a layout from 10 to 500, a nextLeft of 600 ends at 500.
    pen = std::max(pen, m_lineTable.m_layoutRect.left);
    m_lineTable.m_lineBox.right = pen;

    // Vertical start.
    if (m_lineTable.m_lineBox.bottom > m_lineTable.m_lineBox.top) {
        // Line spacing is added only below a line that has height. A line from 100 to 120 with
        // spacing 4 and gap 6 puts the next top at 130.
        m_lineTable.m_lineBox.top =
            std::max(0, m_lineTable.m_lineBox.bottom) + m_lineTable.m_lineSpacing + gap;
    } else if (gap >= 0) {
        // An empty line adds the gap without spacing, and a negative gap leaves its top where it
        // was.
        m_lineTable.m_lineBox.top = std::max(0, m_lineTable.m_lineBox.bottom) + gap;
    }
    // With no height yet, the new line counts as empty if it is ended before anything enlarges it.
    m_lineTable.m_lineBox.bottom = m_lineTable.m_lineBox.top;

    // A replace stays on the same index, so the caller has to advance it to reach the next line.
    if (mode != ENDLINE_REPLACE)
        ++m_lineTable.m_currentLine;
    // The page bottom follows the top of the next line, so it includes the spacing and gap just
    // added, and it never moves up here.
    m_lineTable.m_pageBottom = std::max(m_lineTable.m_pageBottom, m_lineTable.m_lineBox.top);
    return m_lineTable.m_lineBox.top;
}
