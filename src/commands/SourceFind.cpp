// Find and replace in the source editor.
#include "text/Source.h"

void CSource::FindNext() {}
void CSource::ShowFindDialog() {}
void CSource::ShowReplaceDialog() {}
long CSource::FindString(int, const std::string&) { return -1; }
long CSource::FindStringBackward(const std::string&) { return -1; }
void CSource::ReplaceRange(size_t, size_t, const std::string&, bool) {}
