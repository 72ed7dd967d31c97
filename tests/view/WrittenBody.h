// The BODY of a written page on one line, for comparing an edited page with
// what a case expects.
#pragma once

#include <string>

namespace editing {

// BODY's content as written, without line breaks and the indentation that
// starts a line.
inline std::string BodyOf(const std::string& page)
{
    const size_t open = page.find("<body>");
    const size_t close = page.rfind("</body>");
    if (open == std::string::npos || close == std::string::npos || close < open)
        return page;
    std::string out;
    bool lineStart = false;
    for (size_t i = open + 6; i < close; ++i) {
        const char c = page[i];
        if (c == '\r' || c == '\n')
            lineStart = true;
        else if (!(lineStart && (c == ' ' || c == '\t'))) {
            lineStart = false;
            out += c;
        }
    }
    return out;
}

} // namespace editing
