// White space of HTML text as browsers collapse it.
#pragma once

#include <string>

// Blanks, tabs, line breaks and form feeds.
inline bool IsHtmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Cleans up the white space of text read between tags, in place, as
// browsers collapse it: every run of blanks, tabs, line breaks and form
// feeds becomes one blank. With trim, leading and trailing blanks go as
// well.
void CollapseWhitespace(std::string& text, bool trim);
