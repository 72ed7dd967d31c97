// Writers of APPLET, PARAM, OBJECT, EMBED, BGSOUND and MARQUEE.
#include "elements/ObjectElements.h"
#include "text/Source.h"

int CAppletElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteLinkAttribute(*this, o, "CODEBASE", m_strCodeBase);
        WriteQuotedIfSet(o, "CODE", m_strCode);
        WriteValueAttribute(o, "ARCHIVE", m_strArchive);
        WriteQuotedIfSet(o, "NAME", GetName());
        WriteValueAttribute(o, "ALT", m_strAlt);
        WriteValueAttribute(o, "ALIGN", GetAlignText(), PIECE_MARKUP);
        WriteValueAttribute(o, "WIDTH", m_strWidth);
        WriteValueAttribute(o, "HEIGHT", m_strHeight);
        WriteValueAttribute(o, "HSPACE", m_strHSpace);
        WriteValueAttribute(o, "VSPACE", m_strVSpace);
    });
}

int CParamElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteQuotedIfSet(o, "NAME", GetName());
        WriteQuotedIfSet(o, "VALUE", m_strValue);
    });
}

namespace {

// SRC, WIDTH, HEIGHT and ALIGN of OBJECT and EMBED.
void WriteObjectBox(CElement& element, CSource& out, const std::string& src, const ObjectBox& box,
                    void (*write)(CSource&, std::string_view, const std::string&, int))
{
    WriteLinkAttribute(element, out, "SRC", src);
    write(out, "WIDTH", box.width, PIECE_TEXT);
    write(out, "HEIGHT", box.height, PIECE_TEXT);
    write(out, "ALIGN", element.GetAlignText(), PIECE_MARKUP);
}

} // namespace

int CObjectElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteObjectBox(*this, o, m_strSrc, m_box, &WriteValueAttribute);
    });
}

int CEmbedElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteObjectBox(*this, o, m_strSrc, m_box, &WriteValueAttribute);
    });
}

int CBgSoundElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteLinkAttribute(*this, o, "SRC", m_strSrc);
        WriteValueAttribute(o, "LOOP", m_strLoop);
    });
}

int CMarqueeElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "BEHAVIOR", m_strBehavior, PIECE_MARKUP);
        WriteValueAttribute(o, "DIRECTION", m_strDirection, PIECE_MARKUP);
        WriteValueAttribute(o, "BGCOLOR", m_strBgColor, PIECE_MARKUP);
        WriteValueAttribute(o, "SCROLLAMOUNT", m_strScrollAmount);
        WriteValueAttribute(o, "SCROLLDELAY", m_strScrollDelay);
        WriteValueAttribute(o, "LOOP", m_strLoop);
        WriteValueAttribute(o, "WIDTH", m_strWidth);
        WriteValueAttribute(o, "HEIGHT", m_strHeight);
        WriteValueAttribute(o, "HSPACE", m_strHSpace);
        WriteValueAttribute(o, "VSPACE", m_strVSpace);
        WriteValueAttribute(o, "ALIGN", m_strAlign, PIECE_MARKUP);
    });
}
