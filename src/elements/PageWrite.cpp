// Writers of TITLE, META and BODY.
#include "elements/PageElements.h"
#include "html/Source.h"

int CTitleElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine, [this](CSource& o) { WriteKeptAttributes(o); },
        GetText(), false);
}

int CMetaElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "HTTP-EQUIV", m_strHttpEquiv);
        WriteValueAttribute(o, "NAME", GetName());
        WriteValueAttribute(o, "CONTENT", GetText());
    });
}

int CBodyElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "BGCOLOR", m_strBgColor, PIECE_MARKUP);
        WriteLinkAttribute(*this, o, "BACKGROUND", GetPictureSource());
        WriteValueAttribute(o, "TEXT", m_strText, PIECE_MARKUP);
        WriteValueAttribute(o, "LINK", m_strLink, PIECE_MARKUP);
        WriteValueAttribute(o, "VLINK", m_strVLink, PIECE_MARKUP);
        WriteValueAttribute(o, "ALINK", m_strALink, PIECE_MARKUP);
        WriteValueAttribute(o, "TOPMARGIN", m_strTopMargin);
        WriteValueAttribute(o, "LEFTMARGIN", m_strLeftMargin);
        WriteValueAttribute(o, "onLoad", m_strOnLoad);
    });
}
