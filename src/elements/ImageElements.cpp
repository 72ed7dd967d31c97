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

// --- MAP and AREA ---------------------------------------------------------

std::span<const AttributeRow> CMapElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
    };
    return kRows;
}

int AreaShapeOf(const std::string& shape)
{
    static constexpr const char* kShapes[] = {"RECT", "CIRCLE", "POLY", "DEFAULT"};
    return MatchKeywordPrefix(shape, kShapes);
}

std::span<const AttributeRow> CAreaElement::OwnAttributes()
{
    // SHAPE's own read rule: the shape it names is read too. NOHREF is
    // not held: it is written in HREF's place whenever HREF is empty.
    // COORDS is written in its own colour.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SHAPE, "SHAPE", V::Keyword, &CAreaElement::m_strShape)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& area = static_cast<CAreaElement&>(e);
                area.m_strShape = a.value;
                area.m_nShape = AreaShapeOf(a.value);
            })
            .Markup(),
        AttributeRow(ATTR_HREF, "HREF", V::Link, &CAreaElement::m_strHref).Written(W::Link),
        AttributeRow(ATTR_NOHREF, "NOHREF", V::Flag, AttributeHome::None)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                if (StripQuotes(static_cast<CAreaElement&>(e).m_strHref).empty())
                    CElementAttributes::WriteFlag(out, row);
            }),
        AttributeRow(ATTR_COORDS, "COORDS", V::Text, &CAreaElement::m_strCoords)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                const LeanString& coords = static_cast<CAreaElement&>(e).m_strCoords;
                if (coords.empty())
                    return;
                CElementAttributes::WriteFlag(out, row);
                out.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
                out.AppendText(coords, SOURCE_COLOR_COORDS, PIECE_TEXT);
            }),
        AttributeRow(ATTR_ALT, "ALT", V::Text, &CAreaElement::m_strAlt),
        AttributeRow(ATTR_TARGET, "TARGET", V::Text, &CAreaElement::m_strTarget),
    };
    return kRows;
}

void CAreaElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CAreaElement*>(&other)) {
        m_nShape = o->m_nShape;
        m_ptImageOrigin = o->m_ptImageOrigin;
    }
    CElementClass::CopyFrom(other);
}
