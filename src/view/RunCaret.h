// The caret on a text run's laid-out lines, for the caret keys: where each
// line piece starts and ends in the text, and the caret put on a piece by
// text offset. Read through the element's own column and offset services,
// so that tabs and wrapped blanks count as they do everywhere else.
#pragma once

#include <algorithm>
#include <string>

#include "model/Element.h"
#include "model/RunLines.h"
#include "util/Utf8Boundary.h"

// The text offsets [start, end) a line piece of a run shows.
struct RunLineSpan {
    int start = 0;
    int end = 0;
};

// How many lines the run's line table holds (1 without one).
inline int RunLineCount(const CElement& run)
{
    return std::max(1, static_cast<int>(run.GetLineLengths().size()));
}

inline RunLineSpan RunLineSpanOf(CElement& run, int line)
{
    const int length = static_cast<int>(run.GetText().size());
    if (run.GetLineLengths().empty())
        return {0, length};
    const int column = run.GetCaretColumn();
    const int offset = run.GetCaretOffset();
    const int caretLine = run.GetCaretLine();
    run.SetCaret(0, offset, std::clamp(line, 0, RunLineCount(run) - 1));
    std::string shown;
    run.GetTextTabsExpanded(shown);
    const RunLineSpan span{run.ColumnToOffset(0, false),
                           run.ColumnToOffset(static_cast<int>(shown.size()), false)};
    run.SetCaret(column, offset, caretLine);
    return {span.start, std::max(span.start, std::min(span.end, length))};
}

// Puts the caret at offset on line, its column counted on that line (an
// offset where one piece ends and the next begins belongs to line).
inline void SetRunCaret(CElement& run, int offset, int line)
{
    line = std::clamp(line, 0, RunLineCount(run) - 1);
    const int start = RunLineSpanOf(run, line).start;
    const int column = offset <= start ? 0 : run.PrevCharOffset(offset, false);
    run.SetCaret(column, offset, line);
}

// The line of the run's line table that shows offset (the first such).
inline int RunLineOfOffset(CElement& run, int offset)
{
    return FindRunLine(run, offset, nullptr, nullptr);
}

// A blank the word moves stop at: a space or a no-break space.
inline bool IsWordBlankAt(const std::string& text, int offset)
{
    return text[offset] == ' ' || Utf8CodePointAt(text, offset) == kNoBreakSpaceCode;
}
