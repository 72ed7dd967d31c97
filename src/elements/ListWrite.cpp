// Writers of the list elements.
#include "elements/ListElements.h"
#include "text/Source.h"

int CUnorderedListElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent,
                                     int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "TYPE", m_strType, PIECE_MARKUP);
        if (m_nCompact)
            WriteFlagAttribute(o, "COMPACT");
    });
}

int COrderedListElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "TYPE", m_strType);
        WriteValueAttribute(o, "START", m_strStart);
        if (m_nCompact)
            WriteFlagAttribute(o, "COMPACT");
    });
}

int CDirectoryListElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent,
                                     int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        if (m_nCompact)
            WriteFlagAttribute(o, "COMPACT");
    });
}

int CMenuListElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        if (m_nCompact)
            WriteFlagAttribute(o, "COMPACT");
    });
}

int CListItemElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "TYPE", m_strType);
        WriteValueAttribute(o, "VALUE", m_strValue);
    });
}

int CDefinitionListElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent,
                                      int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        if (m_nCompact)
            WriteFlagAttribute(o, "COMPACT");
    });
}
