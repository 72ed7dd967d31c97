#include "elements/MarqueeElements.h"

#include "util/HtmlColor.h"
#include "util/QuoteText.h"

using V = AttributeValue;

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

// An upper-cased keyword attribute: its text and index, or empty and -1
// when it names none of words.
void TakeKeyword(std::string& text, int& index, const std::string& value, std::initializer_list<const char*> words)
{
    index = KeywordIndex(value, words);
    text = value;
    UpperCaseName(text);
    if (index < 0)
        text.clear();
}

} // namespace

std::span<const AttributeRow> CMarqueeElement::OwnAttributes()
{
    // Own read rules: BEHAVIOR and DIRECTION are held upper-cased with the
    // index of the keyword they name (emptied when they name none); ALIGN
    // keeps only TOP, MIDDLE or BOTTOM, in double quotes; BGCOLOR is read
    // as a colour too.
    static constexpr AttributeRow kRows[] = {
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
        AttributeRow(ATTR_BGCOLOR, "BGCOLOR", V::Colour, &CMarqueeElement::m_strBgColor)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& m = static_cast<CMarqueeElement&>(e);
                m.m_strBgColor = a.value;
                m.m_crBackground = ParseHtmlColor(a.value);
            })
            .Markup(),
        AttributeRow(ATTR_SCROLLAMOUNT, "SCROLLAMOUNT", V::Number, &CMarqueeElement::m_strScrollAmount),
        AttributeRow(ATTR_SCROLLDELAY, "SCROLLDELAY", V::Number, &CMarqueeElement::m_strScrollDelay),
        AttributeRow(ATTR_LOOP, "LOOP", V::Number, &CMarqueeElement::m_strLoop),
        AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &CMarqueeElement::m_strWidth),
        AttributeRow(ATTR_HEIGHT, "HEIGHT", V::Length, &CMarqueeElement::m_strHeight),
        AttributeRow(ATTR_HSPACE, "HSPACE", V::Number, &CMarqueeElement::m_strHSpace),
        AttributeRow(ATTR_VSPACE, "VSPACE", V::Number, &CMarqueeElement::m_strVSpace),
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, &CMarqueeElement::m_strAlign)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& m = static_cast<CMarqueeElement&>(e);
                const int index = KeywordIndex(a.value, {"TOP", "MIDDLE", "BOTTOM"});
                if (index >= 0) { // any other value is dropped
                    static constexpr const char* kWords[] = {"\"TOP\"", "\"MIDDLE\"", "\"BOTTOM\""};
                    m.m_strAlign = kWords[index];
                    m.m_nAlign = index;
                }
            })
            .Markup(),
    };
    return kRows;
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
