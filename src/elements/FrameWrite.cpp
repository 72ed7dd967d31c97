// Writers of FRAMESET, FRAME and NOFRAMES.
#include "elements/FrameElements.h"
#include "text/Source.h"
#include "util/QuoteText.h"

namespace {

// A margin or scrolling value in the form the frame's own defaults are
// written in: a plain word or number without its quotes (a value read
// from a page holds them), so a page written and read again is written the
// same. Anything else stays as held.
std::string PlainFrameValue(const std::string& value)
{
    if (value.size() < 3 || value.front() != '"' || value.back() != '"')
        return value;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        const char c = value[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '%'))
            return value;
    }
    return value.substr(1, value.size() - 2);
}

} // namespace

void CFrameElement::WritePlainFrameValue(CElement& element, CSource& out, const AttributeRow& row)
{
    CElementAttributes::WriteValue(out, row, PlainFrameValue(CElementAttributes::Value(element, row)));
}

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
