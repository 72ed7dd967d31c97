// Writer of IMG.
#include "elements/ImageElements.h"
#include "text/Source.h"
#include "util/QuoteText.h"

namespace {

// The ALIGN keywords a picture lays out by; any other ALIGN is not written.
bool IsPictureAlignKeyword(const std::string& align)
{
    static constexpr const char* kWords[] = {"CENTER", "RIGHT",     "LEFT",   "TOP",       "TEXTTOP",
                                             "MIDDLE", "ABSMIDDLE", "BOTTOM", "ABSBOTTOM", "BASELINE"};
    std::string key = StripQuotes(align);
    UpperCaseName(key);
    for (const char* word : kWords)
        if (key == word)
            return true;
    return false;
}

} // namespace

int CImageElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (phase == WRITE_OPEN && !GetAlignText().empty() && !IsPictureAlignKeyword(GetAlignText()))
        SetAlignText({});
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}
