// The line end a page's writers put between tags.
#pragma once

#include <string_view>

class CRazoruDoc;

// "\n" for a page whose file ended most of its lines so, or one File > New
// made; "\r\n" for other pages, for one built in code and never read, and
// without a document.
std::string_view PageLineEnd(const CRazoruDoc* doc);
