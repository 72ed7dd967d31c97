#include "text/WhiteSpace.h"

void CollapseWhitespace(std::string& text, bool trim)
{
    // The result is never longer than the text, so it is written over the
    // text as it is read.
    char* const s = text.data();
    const size_t n = text.size();
    size_t w = 0;
    bool inBlanks = false;
    for (size_t i = 0; i < n; ++i) {
        const bool blank = IsHtmlBlank(s[i]);
        if (!blank)
            s[w++] = s[i];
        else if (!inBlanks)
            s[w++] = ' ';
        inBlanks = blank;
    }
    text.resize(w);
    if (trim) {
        size_t b = 0;
        while (b < text.size() && text[b] == ' ')
            ++b;
        size_t e = text.size();
        while (e > b && text[e - 1] == ' ')
            --e;
        text.resize(e);
        text.erase(0, b);
    }
}
