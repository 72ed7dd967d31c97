// Writers of TABLE, TR, TD and TH, and CAPTION.
#include "elements/AlignmentHold.h"
#include "elements/TableElements.h"
#include "text/Source.h"

// The table alone has a step before its tag is written: Follow gets the output, the element and
// the phase, on whatever phase this is called with, ahead of the shared attribute writer. The row,
// cell and caption writers below pass straight to WriteWithAttributes and return its result.
int CTableElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    alignmenthold::Follow(out, *this, phase);
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CTableRowElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CTableCellElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CCaptionElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}
