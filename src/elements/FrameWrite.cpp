// Writers of FRAMESET, FRAME and NOFRAMES.
#include "elements/FrameElements.h"
#include "text/Source.h"
#include "util/QuoteText.h"

void CFrameElement::WriteFrameSource(CElement& element, CSource& out, const AttributeRow& row)
{
    const std::string& value = CElementAttributes::Value(element, row);
    if (StripQuotes(value) != kPlaceholderPageName)
        WriteLinkAttribute(element, out, row.name, value);
}

int CFrameSetElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CFrameElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CNoFramesElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine, [this](CSource& o) { WriteKeptAttributes(o); },
        GetText(), false);
}
