// Writers of APPLET, PARAM, OBJECT, EMBED and BGSOUND.
#include "elements/ObjectElements.h"
#include "text/Source.h"

// Passes its arguments on and returns the shared writer's result, so no phase is singled out here,
// unlike in the writers of TITLE and META.
int CAppletElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CParamElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CObjectElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // The indent and newLine pointers go on as they came, so what the shared writer stores there
    // reaches the caller.
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CEmbedElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CBgSoundElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}
