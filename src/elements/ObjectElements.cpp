#include "elements/ObjectElements.h"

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
