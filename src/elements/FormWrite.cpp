// Writers of FORM and the form fields.
#include "elements/FormElements.h"
#include "text/Source.h"
#include "model/TreeNode.h"

int CFormElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CInputElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // A field outside every FORM stays where it stands: browsers show it
    // there, and a FORM around it would start a block of its own.
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int CSelectElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}

int COptionElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine,
        [this](CSource& o) {
            WriteOwnAttributes(o);
            WriteKeptAttributes(o);
        },
        m_strOptionText, true);
}

int CTextAreaElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine,
        [this](CSource& o) {
            WriteOwnAttributes(o);
            WriteOtherAttributes(o);
        },
        GetText(), false);
}

int CIsIndexElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}
