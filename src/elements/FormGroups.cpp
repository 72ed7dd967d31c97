// LABEL, LEGEND and FIELDSET: kept so that forms holding them load and save
// faithfully. They break no lines; a FIELDSET takes the bounds of its
// content as its box.
#include "elements/ComponentElements.h"
#include "elements/FormElements.h"
#include "text/Source.h"

namespace {

// The common start and end tag with CLASS, STYLE and the kept attributes;
// the content is not indented one more level in source mode.
int WriteGroupTag(CContainerElement& element, CSource& out, int tagCode, int phase, int depth, int* indent,
                  int* newLine)
{
    const int result = element.CContainerElement::WriteHtml(out, tagCode, phase, depth, indent, newLine);
    if (phase == WRITE_OPEN)
        *newLine = 0;
    return result;
}

} // namespace

int CLabelElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteGroupTag(*this, out, tagCode, phase, depth, indent, newLine);
}

int CLegendElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteGroupTag(*this, out, tagCode, phase, depth, indent, newLine);
}

int CFieldSetElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteGroupTag(*this, out, tagCode, phase, depth, indent, newLine);
}
