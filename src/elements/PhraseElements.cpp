/*
 * Ties the SIZE, COLOR and FACE of FONT and BASEFONT to the members that layout reads, with a
 * value kind and, where needed, a write rule for each row.
 */
#include "elements/PhraseElements.h"

#include "text/Source.h"
#include "util/QuoteText.h"

using V = AttributeValue;
using W = AttributeWrite;

std::span<const AttributeRow> CFontElement::OwnAttributes()
{
    // COLOR's own write rule: a colour is a keyword or a hexadecimal
    // number, written unquoted and kept so from then on. FACE's: the
    // placeholder face "USE_DEFAULT" is not written.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SIZE, "SIZE", V::Number, &CFontElement::m_strSize).Written(W::QuotedIfBare),
        AttributeRow(ATTR_COLOR, "COLOR", V::Colour, &CFontElement::m_strColor)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                // The cast holds only while this row stays in CFontElement's own table.
                LeanString& color = static_cast<CFontElement&>(e).m_strColor;
                // Writing changes the element here; layout strips quotes itself, so "red" with or
                // without them gives the same colour.
                color = StripQuotes(color);
                CElementAttributes::WriteValue(out, row, color);
            })
            .Markup(),
        AttributeRow(ATTR_FACE, "FACE", V::Text, &CFontElement::m_strFace)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                const LeanString& face = static_cast<CFontElement&>(e).m_strFace;
                const std::string value = StripQuotes(face);
                // The stripped copy serves only this test: a FACE holding nothing but quotes is
                // left out too, while the held text is what gets written.
                if (value != kUseDefaultFace && !value.empty())
                    CElementAttributes::WriteQuoted(out, row, face);
            }),
    };
    return kRows;
}

std::span<const AttributeRow> CBaseFontElement::OwnAttributes()
{
    // Static because the returned span only points at the rows, which must outlive the call.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SIZE, "SIZE", V::Number, &CBaseFontElement::m_strSize),
        AttributeRow(ATTR_COLOR, "COLOR", V::Colour, &CBaseFontElement::m_strColor).Markup(),
        AttributeRow(ATTR_FACE, "FACE", V::Text, &CBaseFontElement::m_strFace).Written(W::QuotedIfBare),
    };
    return kRows;
}
