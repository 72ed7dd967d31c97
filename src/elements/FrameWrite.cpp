// Writers of FRAMESET, FRAME and NOFRAMES.
#include "elements/FrameElements.h"
#include "html/Source.h"

int CFrameSetElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "COLS", m_strCols);
        WriteValueAttribute(o, "ROWS", m_strRows);
        WriteValueAttribute(o, "BORDER", m_strBorder);
        WriteValueAttribute(o, "FRAMEBORDER", m_strFrameBorder);
        WriteValueAttribute(o, "FRAMESPACING", m_strFrameSpacing);
    });
}

int CFrameElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteLinkAttribute(*this, o, "SRC", m_strSrc);
        WriteValueAttribute(o, "NAME", GetName());
        WriteValueAttribute(o, "MARGINWIDTH", m_strMarginWidth);
        WriteValueAttribute(o, "MARGINHEIGHT", m_strMarginHeight);
        WriteValueAttribute(o, "SCROLLING", m_strScrolling, PIECE_MARKUP);
        if (!m_strNoResize.empty())
            WriteFlagAttribute(o, "NORESIZE");
    });
}

int CNoFramesElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine, [this](CSource& o) { WriteKeptAttributes(o); },
        GetText(), false);
}
