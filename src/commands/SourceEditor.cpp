// The source editor's keys, characters, insertions and live preview.
#include "text/Source.h"

#include "text/SourceTextControl.h"

std::string CSource::GetAllText() const { return m_pControl ? std::string(m_pControl->Text()) : std::string(); }
bool CSource::OnKeyDown(int, bool, bool) { return false; }
void CSource::OnChar(char32_t) {}
void CSource::OnLButtonDown() {}
void CSource::OnRButtonDown(CPoint) {}
void CSource::OnSetFocus() {}
void CSource::OnKillFocus(bool, bool) {}
bool CSource::JumpToMatchingTag() { return false; }
bool CSource::OutdentAtLineStart() { return false; }
bool CSource::CarryIndentOnDelete() { return false; }
void CSource::InsertText(const std::string&) {}
void CSource::Paste() {}
void CSource::Cut() {}
void CSource::Copy() {}
void CSource::Delete() {}
void CSource::SelectAll() {}
bool CSource::HasSelection() const { return false; }
void CSource::MoveCaretToStart() {}
void CSource::MoveCaretToEnd() {}
void CSource::UpdatePreview() {}
void CSource::OnPreviewTimer() {}
void CSource::RemovePreviewFile() {}
