// Writers of the style, script and server blocks: their text is written
// exactly as it was read.
#include "elements/ScriptElements.h"
#include "html/Source.h"

int CStyleElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine,
        [this](CSource& o) {
            WriteValueAttribute(o, "TYPE", m_strType);
            WriteValueAttribute(o, "NAME", GetName());
            WriteKeptAttributes(o);
        },
        GetText(), false);
}

int CScriptElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine,
        [this](CSource& o) {
            WriteValueAttribute(o, "LANGUAGE", m_strLanguage);
            WriteValueAttribute(o, "NAME", GetName());
            WriteKeptAttributes(o);
        },
        GetText(), false);
}

int CNoScriptElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine, [this](CSource& o) { WriteKeptAttributes(o); },
        GetText(), false);
}

namespace {

// A server block: "<%", its text as read, "%>", at the open phase only.
int WriteServerBlock(CElement& element, CSource& out, int phase)
{
    if (element.IsLeftOutOfWrite() || phase != WRITE_OPEN)
        return 1;
    out.AppendText("<%", CSource::TagColor(), PIECE_TEXT);
    out.AppendText(element.GetText(), CSource::NormalColor(), PIECE_TEXT);
    out.AppendText("%>", CSource::TagColor(), PIECE_TEXT);
    return 1;
}

} // namespace

int CServerScriptElement::WriteHtml(CSource& out, int, int phase, int, int*, int*)
{
    return WriteServerBlock(*this, out, phase);
}

int CServerTagElement::WriteHtml(CSource& out, int, int phase, int, int*, int*)
{
    return WriteServerBlock(*this, out, phase);
}
