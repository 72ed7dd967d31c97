// Writer of MARQUEE.
#include "elements/MarqueeElements.h"
#include "text/Source.h"

int CMarqueeElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}
