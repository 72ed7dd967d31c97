// Writers of the list elements.
#include "elements/ListElements.h"
#include "text/Source.h"

// The indent and newLine pointers are handed on as received and the shared writer's result is
// returned unchanged, so output special to this one element would have to be added here.
int CUnorderedListElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent,
                                     int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

// Numbering plays no part at this point: no item number or marker text is worked out before the
// shared writer takes over.
int COrderedListElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CDirectoryListElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent,
                                     int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CMenuListElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

// An item is written without a look at the list around it; the call carries neither the list's
// kind nor the item's position.
int CListItemElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CDefinitionListElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent,
                                      int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}
