// Writers of the style, script and server blocks: their text is written
// exactly as it was read (a STYLE's url() references follow the page's
// folder).
#include "elements/ScriptElements.h"
#include "text/Source.h"
#include "text/StyleSheet.h"

int CStyleElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    // The sheet is written as read (its url() references following the
    // page's folder), with the line ends it came with; a "</style" typed or
    // imported into it is written "<\/style", so that it cannot end the
    // element early (a sheet read from a page never holds one).
    const std::string text =
        phase == WRITE_OPEN && !IsLeftOutOfWrite() ? EscapeStyleEnd(TextForOutput(out)) : std::string();
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine,
        [this](CSource& o) {
            WriteOwnAttributes(o);
            WriteKeptAttributes(o);
        },
        text, false);
}

int CScriptElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteRawContent(
        out, tagCode, phase, depth, indent, newLine,
        [this](CSource& o) {
            WriteOwnAttributes(o);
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

// "<%", the code as read, "%>". No line end follows: a block standing in
// running text must not add a break to the page it produces.
int CServerScriptElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent,
                                    int* newLine)
{
    if (IsLeftOutOfWrite() || phase != WRITE_OPEN)
        return 1;
    WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
    BeginSourceLine(out, indent, newLine);
    out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
    out.AppendText("%", CSource::NormalColor(), PIECE_MARKUP);
    out.AppendText(GetText(), CSource::NormalColor(), PIECE_TEXT);
    out.AppendText("%", CSource::NormalColor(), PIECE_MARKUP);
    out.AppendText(">", CSource::TagColor(), PIECE_TEXT);
    return 1;
}

// "<%", the kept attributes, " %>".
int CServerTagElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (IsLeftOutOfWrite() || phase != WRITE_OPEN)
        return 1;
    WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
    BeginSourceLine(out, indent, newLine);
    out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
    out.AppendText("%", CSource::NormalColor(), PIECE_MARKUP);
    WriteKeptAttributes(out);
    out.AppendText(" ", CSource::NormalColor(), PIECE_TEXT);
    out.AppendText("%", CSource::NormalColor(), PIECE_MARKUP);
    WriteTagEnd(out, newLine, WRITE_CLOSE);
    return 1;
}
