// Writers of MAP and AREA.
#include "elements/MapElements.h"
#include "text/Source.h"

// Both writers pass each phase, with the caller's indent and newLine pointers, straight to
// WriteWithAttributes and return its result, adding no output themselves.
int CMapElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CAreaElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}
