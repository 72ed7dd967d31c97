// What the page search files share (PageSearch.cpp and
// PageSearchReplace.cpp).
#pragma once

#include <string>
#include <vector>

#include "commands/PageCommands.h"
#include "view/InputView.h"

// The search walks (PageSearch.cpp): the next match from the search
// position, the runs of one visual line, a match within them, and the
// runs of the caret's line.
int SearchFromPosition(CCommandTarget& target, const std::string& text, bool forward, int pass, bool quiet);
void GatherLineRuns(CCommandTarget& target, std::vector<CElement*>& group, CElement*& position, int tag,
                    bool forward);
int MatchInRuns(CCommandTarget& target, const std::vector<CElement*>& group, const std::string& text,
                bool forward);
void GatherTextLine(CCommandTarget& target, std::vector<CElement*>& list, CElement* startRun);
// A found run (PageSearchJumps.cpp, PageSearchReplace.cpp): scrolled into
// view, its selected byte range, and its selection located in its pieces.
void ScrollToFoundText(CCommandTarget& target, CElement* run);
void GetRunSelectionRange(CElement* run, int& start, int& end);
void LocateSelectionPieces(CElement* run);

namespace pagesearch {

// The selection changed: the view's first-selected cache is dropped, so
// the next walk finds the selection afresh. The runs are left as they are
// (a search selects within runs without splitting them).
inline void ForgetFirstSelected(CInputView& view)
{
    view.m_caret.m_pFirstSelected = nullptr;
    view.m_caret.m_bFirstSelectedValid = false;
}

// A run's selection from flat offset from to to, in its first line piece
// (the pieces are located afterwards).
inline void SetRunSelection(CElement* run, int from, int to)
{
    ElementRange range;
    range.startOffset = range.startColumn = from;
    range.endOffset = range.endColumn = to;
    range.startLine = range.endLine = 0;
    run->Selection() = range;
}

} // namespace pagesearch
