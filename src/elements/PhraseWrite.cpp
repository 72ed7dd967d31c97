// Writers of FONT, BASEFONT and the phrase tags.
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

int CPhraseElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // S and STRIKE are one tag (one code): it is written under STRIKE.
    if (GetTagCode() == TAG_STRIKE && GetTagName() != "STRIKE")
        TakeTagRow({"STRIKE", TAG_STRIKE, GetGroup(), GetKind()});
    return CContainerElement::WriteHtml(out, tagCode, phase, depth, indent, newLine);
}
