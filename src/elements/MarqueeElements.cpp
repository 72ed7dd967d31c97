#include "elements/MarqueeElements.h"

#include <charconv>

#include "util/HtmlColor.h"
#include "util/QuoteText.h"

using V = AttributeValue;
using W = AttributeWrite;

// --- MARQUEE --------------------------------------------------------------

namespace {

// The index of value (quotes removed, upper-cased) among words, or -1.
int KeywordIndex(const std::string& value, std::initializer_list<const char*> words)
{
    std::string key = StripQuotes(value);
    UpperCaseName(key);
    int index = 0;
    for (const char* word : words) {
        if (key == word)
            return index;
        ++index;
    }
    return -1;
}

// A keyword attribute: the index of the word it names among words, held
// upper-cased; a value that names none is kept as read (a browser may know
// it) with the index -1.
void TakeKeyword(std::string& text, int& index, const std::string& value, std::initializer_list<const char*> words)
{
    index = KeywordIndex(value, words);
    text = value;
    if (index >= 0)
        UpperCaseName(text);
}

} // namespace

std::span<const AttributeRow> CMarqueeElement::OwnAttributes()
{
    // Own read rules: BEHAVIOR and DIRECTION are held with the index of
    // the keyword they name; ALIGN holds TOP, MIDDLE or BOTTOM as the word
    // in double quotes; other values of the three stay as read. BGCOLOR is
    // read as a colour too. The rows are in the order they are written.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_BGCOLOR, "BGCOLOR", V::Colour, &CMarqueeElement::m_strBgColor)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& m = static_cast<CMarqueeElement&>(e);
                m.m_strBgColor = a.value;
                m.m_crBackground = ParseHtmlColor(a.value);
            })
            .Markup(),
        AttributeRow(ATTR_BEHAVIOR, "BEHAVIOR", V::Keyword, &CMarqueeElement::m_strBehavior)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& m = static_cast<CMarqueeElement&>(e);
                TakeKeyword(m.m_strBehavior.Edit(), m.m_nBehavior, a.value, {"SCROLL", "SLIDE", "ALTERNATE"});
            })
            .Markup(),
        AttributeRow(ATTR_DIRECTION, "DIRECTION", V::Keyword, &CMarqueeElement::m_strDirection)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& m = static_cast<CMarqueeElement&>(e);
                TakeKeyword(m.m_strDirection.Edit(), m.m_nDirection, a.value, {"LEFT", "RIGHT"});
            })
            .Markup(),
        AttributeRow(ATTR_SCROLLAMOUNT, "SCROLLAMOUNT", V::Number, &CMarqueeElement::m_strScrollAmount),
        AttributeRow(ATTR_SCROLLDELAY, "SCROLLDELAY", V::Number, &CMarqueeElement::m_strScrollDelay),
        AttributeRow(ATTR_HEIGHT, "HEIGHT", V::Length, &CMarqueeElement::m_strHeight),
        AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &CMarqueeElement::m_strWidth),
        AttributeRow(ATTR_HSPACE, "HSPACE", V::Number, &CMarqueeElement::m_strHSpace),
        AttributeRow(ATTR_VSPACE, "VSPACE", V::Number, &CMarqueeElement::m_strVSpace),
        AttributeRow(ATTR_LOOP, "LOOP", V::Number, &CMarqueeElement::m_strLoop),
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, &CMarqueeElement::m_strAlign)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& m = static_cast<CMarqueeElement&>(e);
                m.m_nAlign = KeywordIndex(a.value, {"TOP", "MIDDLE", "BOTTOM"});
                static constexpr const char* kWords[] = {"\"TOP\"", "\"MIDDLE\"", "\"BOTTOM\""};
                m.m_strAlign = m.m_nAlign >= 0 ? std::string(kWords[m.m_nAlign]) : a.value;
            })
            .Markup(),
        // The paragraph alignment handed to an inserted marquee; never
        // written.
        AttributeRow(FMT_ATTR_ALIGN, "", V::Number, &CMarqueeElement::m_strParagraphAlign).Written(W::Never),
    };
    return kRows;
}

int CMarqueeElement::EditorParagraphAlignment() const
{
    const std::string value = StripQuotes(m_strParagraphAlign);
    int alignment = 0;
    std::from_chars(value.data(), value.data() + value.size(), alignment);
    return alignment;
}

void CMarqueeElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CMarqueeElement*>(&other)) {
        m_crBackground = o->m_crBackground;
        m_nBehavior = o->m_nBehavior;
        m_nDirection = o->m_nDirection;
        m_nScrollAmount = o->m_nScrollAmount;
        m_nScrollDelay = o->m_nScrollDelay;
        m_nHeight = o->m_nHeight;
        m_nWidth = o->m_nWidth;
        m_nHSpace = o->m_nHSpace;
        m_nVSpace = o->m_nVSpace;
        m_nAlign = o->m_nAlign;
    }
    CElementClass::CopyFrom(other);
}
