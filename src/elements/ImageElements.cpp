#include "elements/ImageElements.h"

#include "text/Source.h"
#include "util/QuoteText.h"

using V = AttributeValue;
using W = AttributeWrite;

// --- IMG ------------------------------------------------------------------

std::span<const AttributeRow> CImageElement::OwnAttributes()
{
    // SRC's own read rule: a relative file reference is made absolute
    // against the page folder (StoreFileReference).
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SRC, "SRC", V::Link, &CImageElement::m_strSrc)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                static_cast<CImageElement&>(e).m_strSrc = StoreFileReference(e, a.value, {.needFolder = true});
            })
            .Written(W::Link),
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
        AttributeRow(ATTR_ALT, "ALT", V::Text, &CImageElement::m_strAlt),
        AttributeRow(ATTR_VSPACE, "VSPACE", V::Number, &CImageElement::m_strVSpace),
        AttributeRow(ATTR_HSPACE, "HSPACE", V::Number, &CImageElement::m_strHSpace),
        AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &CImageElement::m_strWidth),
        AttributeRow(ATTR_HEIGHT, "HEIGHT", V::Length, &CImageElement::m_strHeight),
        AttributeRow(ATTR_BORDER, "BORDER", V::Number, &CImageElement::m_strBorder),
        AttributeRow(ATTR_LOWSRC, "LOWSRC", V::Link, &CImageElement::m_strLowSrc),
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
        AttributeRow(ATTR_USEMAP, "USEMAP", V::Text, &CImageElement::m_strUseMap),
        AttributeRow(ATTR_ONMOUSEOVER, "onMouseOver", V::Text, &CImageElement::m_strOnMouseOver),
        AttributeRow(ATTR_ONMOUSEOUT, "onMouseOut", V::Text, &CImageElement::m_strOnMouseOut),
        AttributeRow(ATTR_ISMAP, "ISMAP", V::Flag, &CImageElement::m_strIsMap).Written(W::Flag),
    };
    return kRows;
}

void CImageElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CImageElement*>(&other)) {
        m_strLocalPicture = o->m_strLocalPicture;
        m_nRemote = o->m_nRemote;
        m_nPictureEdited = o->m_nPictureEdited;
        m_nLineIndex = o->m_nLineIndex;
        m_nLineStartSerial = o->m_nLineStartSerial;
        m_nResized = o->m_nResized;
    }
    CElementClass::CopyFrom(other);
}
