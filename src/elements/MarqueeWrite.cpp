// Writer of MARQUEE: the start tag with its attributes, the content as
// read (written by the walk as children), the end tag. The format around
// the marquee is written by the elements that make it.
#include "elements/MarqueeElements.h"
#include "text/Source.h"

int CMarqueeElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (phase == WRITE_OPEN && !IsLeftOutOfWrite()) {
        // An inserted marquee given a paragraph alignment other than the
        // one the writers are in starts a paragraph with it.
        if (const int own = EditorParagraphAlignment(); own != 0 && own != out.m_nAlignment) {
            out.m_nAlignment = own;
            BeginSourceLine(out, indent, newLine);
            out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
            out.AppendText("P", CSource::NormalColor(), PIECE_MARKUP);
            out.AppendText(" ", CSource::NormalColor(), PIECE_TEXT);
            out.AppendText("ALIGN", CSource::AttributeColor(), PIECE_MARKUP);
            out.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
            const char* value = own == ALIGN_RIGHT ? "\"RIGHT\"" : own == ALIGN_CENTER ? "\"CENTER\"" : "\"LEFT\"";
            out.AppendText(value, SOURCE_COLOR_VALUE, PIECE_MARKUP);
            out.AppendText(">", CSource::TagColor(), PIECE_TEXT);
        }
    }
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine);
}
