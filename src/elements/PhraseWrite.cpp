// Writers of FONT and BASEFONT.
#include "elements/PhraseElements.h"
#include "html/Source.h"
#include "util/QuoteText.h"

int CFontElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteQuotedIfSet(o, "SIZE", m_font.size);
        // A colour is a keyword or a hexadecimal number: written unquoted,
        // and kept so from then on.
        m_font.color = StripQuotes(m_font.color);
        WriteValueAttribute(o, "COLOR", m_font.color, PIECE_MARKUP);
        if (m_font.face != "USE_DEFAULT")
            WriteQuotedIfSet(o, "FACE", m_font.face);
    });
}

int CBaseFontElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "SIZE", m_font.size);
        WriteValueAttribute(o, "COLOR", m_font.color, PIECE_MARKUP);
        WriteQuotedIfSet(o, "FACE", m_font.face);
    });
}
