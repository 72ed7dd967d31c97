#include "elements/ObjectElements.h"

#include "util/HtmlColor.h"
#include "util/QuoteText.h"

using V = AttributeValue;
using W = AttributeWrite;

// --- APPLET and PARAM -----------------------------------------------------

std::span<const AttributeRow> CAppletElement::OwnAttributes()
{
    // CODEBASE's own read rule: a relative folder is made absolute against
    // the page folder (StoreFileReference), else kept without quotes.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_CODEBASE, "CODEBASE", V::Link, &CAppletElement::m_strCodeBase)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                static_cast<CAppletElement&>(e).m_strCodeBase =
                    StoreFileReference(e, a.value, {.stripWhenKept = true, .dropFileScheme = false});
            })
            .Written(W::Link),
        AttributeRow(ATTR_CODE, "CODE", V::Text, &CAppletElement::m_strCode)
            .Read(AttributeRead::WithoutQuotes)
            .Written(W::QuotedIfBare),
        AttributeRow(ATTR_ARCHIVE, "ARCHIVE", V::Text, &CAppletElement::m_strArchive),
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name)
            .Read(AttributeRead::WithoutQuotes)
            .Written(W::QuotedIfBare),
        AttributeRow(ATTR_ALT, "ALT", V::Text, &CAppletElement::m_strAlt),
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
        AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &CAppletElement::m_strWidth),
        AttributeRow(ATTR_HEIGHT, "HEIGHT", V::Length, &CAppletElement::m_strHeight),
        AttributeRow(ATTR_HSPACE, "HSPACE", V::Number, &CAppletElement::m_strHSpace),
        AttributeRow(ATTR_VSPACE, "VSPACE", V::Number, &CAppletElement::m_strVSpace),
    };
    return kRows;
}

std::span<const AttributeRow> CParamElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name)
            .Read(AttributeRead::WithoutQuotes)
            .Written(W::QuotedIfBare),
        AttributeRow(ATTR_VALUE, "VALUE", V::Text, &CParamElement::m_strValue)
            .Read(AttributeRead::WithoutQuotes)
            .Written(W::QuotedIfBare),
    };
    return kRows;
}

// --- OBJECT, EMBED and BGSOUND --------------------------------------------

namespace {

// SRC, WIDTH, HEIGHT and ALIGN, as OBJECT and EMBED (T) hold them.
template <typename T>
constexpr AttributeRow kObjectBoxRows[] = {
    AttributeRow(ATTR_SRC, "SRC", V::Link, &T::m_strSrc).Written(W::Link),
    AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &T::m_strWidth),
    AttributeRow(ATTR_HEIGHT, "HEIGHT", V::Length, &T::m_strHeight),
    AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
};

} // namespace

std::span<const AttributeRow> CObjectElement::OwnAttributes()
{
    return kObjectBoxRows<CObjectElement>;
}

void CObjectElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CObjectElement*>(&other))
        m_box = o->m_box;
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> CEmbedElement::OwnAttributes()
{
    return kObjectBoxRows<CEmbedElement>;
}

void CEmbedElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CEmbedElement*>(&other)) {
        m_box = o->m_box;
        m_nKind = o->m_nKind;
    }
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> CBgSoundElement::OwnAttributes()
{
    // SRC's own read rule: a relative file reference is made absolute
    // against the page folder (StoreFileReference).
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SRC, "SRC", V::Link, &CBgSoundElement::m_strSrc)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                static_cast<CBgSoundElement&>(e).m_strSrc = StoreFileReference(e, a.value, {});
            })
            .Written(W::Link),
        AttributeRow(ATTR_LOOP, "LOOP", V::Number, &CBgSoundElement::m_strLoop),
    };
    return kRows;
}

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
