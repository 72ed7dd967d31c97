// Writers of IMG, MAP and AREA.
#include "elements/ImageElements.h"
#include "html/Source.h"
#include "util/QuoteText.h"

namespace {

// The ALIGN keywords a picture lays out by; any other ALIGN is not written.
bool IsPictureAlignKeyword(const std::string& align)
{
    static constexpr const char* kWords[] = {"CENTER", "RIGHT",     "LEFT",   "TOP",       "TEXTTOP",
                                             "MIDDLE", "ABSMIDDLE", "BOTTOM", "ABSBOTTOM", "BASELINE"};
    std::string key = StripQuotes(align);
    UpperCaseName(key);
    for (const char* word : kWords)
        if (key == word)
            return true;
    return false;
}

} // namespace

int CImageElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (phase == WRITE_OPEN && !GetAlignText().empty() && !IsPictureAlignKeyword(GetAlignText()))
        SetAlignText({});
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteLinkAttribute(*this, o, "SRC", m_strSrc);
        WriteValueAttribute(o, "NAME", GetName());
        WriteValueAttribute(o, "ALT", m_strAlt);
        WriteValueAttribute(o, "VSPACE", m_strVSpace);
        WriteValueAttribute(o, "HSPACE", m_strHSpace);
        WriteValueAttribute(o, "WIDTH", m_strWidth);
        WriteValueAttribute(o, "HEIGHT", m_strHeight);
        WriteValueAttribute(o, "BORDER", m_strBorder);
        WriteValueAttribute(o, "LOWSRC", m_strLowSrc);
        WriteValueAttribute(o, "ALIGN", GetAlignText(), PIECE_MARKUP);
        WriteValueAttribute(o, "USEMAP", m_strUseMap);
        WriteValueAttribute(o, "onMouseOver", m_strOnMouseOver);
        WriteValueAttribute(o, "onMouseOut", m_strOnMouseOut);
        if (!m_strIsMap.empty())
            WriteFlagAttribute(o, "ISMAP");
    });
}

int CMapElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine,
                               [this](CSource& o) { WriteValueAttribute(o, "NAME", GetName()); });
}

int CAreaElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "SHAPE", m_strShape, PIECE_MARKUP);
        if (StripQuotes(m_strHref).empty())
            WriteFlagAttribute(o, "NOHREF");
        else
            WriteLinkAttribute(*this, o, "HREF", m_strHref);
        if (!m_strCoords.empty()) {
            WriteFlagAttribute(o, "COORDS");
            o.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
            o.AppendText(m_strCoords, SOURCE_COLOR_COORDS, PIECE_TEXT);
        }
        WriteValueAttribute(o, "ALT", m_strAlt);
        WriteValueAttribute(o, "TARGET", m_strTarget);
    });
}
