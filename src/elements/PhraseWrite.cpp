// Writers of FONT and BASEFONT.
#include "elements/PhraseElements.h"
#include "text/Source.h"
#include "util/QuoteText.h"

int CFontElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CBaseFontElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}
