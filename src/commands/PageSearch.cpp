// Searching and replacing the page's text, and the caret jumps to the
// page's start and end.
#include "view/InputView.h"

int CInputView::FindText(const std::string&, bool) { return 0; }
int CInputView::SearchFromPosition(const std::string&, bool, int, bool) { return 0; }
int CInputView::MatchInRuns(const std::vector<CElement*>&, const std::string&, bool) { return 0; }
void CInputView::GatherLineRuns(std::vector<CElement*>& group, CElement*&, int, bool) { group.clear(); }
void CInputView::ReplaceSelectedText(const std::string&, const std::string&, bool) {}
void CInputView::GetRunSelectionRange(CElement*, int& start, int& end) { start = end = 0; }
void CInputView::ReplaceAll(const std::string&, const std::string&) {}
void CInputView::ScrollToFoundText(CElement*) {}
void CInputView::LocateSelectionPieces(CElement*) {}
void CInputView::GatherTextLine(std::vector<CElement*>& list, CElement*) { list.clear(); }
void CInputView::OnFind() {}
void CInputView::OnFindNext() {}
void CInputView::OnReplace() {}
void CInputView::OnDocumentStart() {}
void CInputView::OnDocumentEnd() {}
CInputView::CommandState CInputView::OnUpdateFind() { return CommandState::Enable; }
