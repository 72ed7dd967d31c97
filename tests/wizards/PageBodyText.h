// Helpers of the wizard tests that read a written page as text.
#pragma once

#include <string>

// The BODY's content as written, line ends dropped (the whole text when it
// has no BODY).
inline std::string Body(std::string page)
{
    std::erase(page, '\r');
    std::erase(page, '\n');
    const size_t open = page.find("<body");
    const size_t close = page.find("</body>");
    if (open == std::string::npos || close == std::string::npos)
        return page;
    const size_t start = page.find('>', open) + 1;
    return page.substr(start, close - start);
}

// How often part stands in text, without overlaps.
inline size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}
