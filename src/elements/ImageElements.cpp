#include "elements/ImageElements.h"

// --- IMG ------------------------------------------------------------------

void CImageElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ALIGN:
            SetAlignText(row.value);
            break;
        case ATTR_ALT:
            m_strAlt = row.value;
            break;
        case ATTR_BORDER:
            m_strBorder = row.value;
            break;
        case ATTR_HEIGHT:
            m_strHeight = row.value;
            break;
        case ATTR_HSPACE:
            m_strHSpace = row.value;
            break;
        case ATTR_ISMAP:
            m_strIsMap = kFlagSet;
            break;
        case ATTR_LOWSRC:
            m_strLowSrc = row.value;
            break;
        case ATTR_NAME:
            SetName(row.value);
            break;
        case ATTR_SRC:
            m_strSrc = row.value;
            break;
        case ATTR_USEMAP:
            m_strUseMap = row.value;
            break;
        case ATTR_VSPACE:
            m_strVSpace = row.value;
            break;
        case ATTR_WIDTH:
            m_strWidth = row.value;
            break;
        case ATTR_ONMOUSEOUT:
            m_strOnMouseOut = row.value;
            break;
        case ATTR_ONMOUSEOVER:
            m_strOnMouseOver = row.value;
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CImageElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CImageElement*>(&other)) {
        m_strSrc = o->m_strSrc;
        m_strUseMap = o->m_strUseMap;
        m_strAlt = o->m_strAlt;
        m_strBorder = o->m_strBorder;
        m_strWidth = o->m_strWidth;
        m_strHeight = o->m_strHeight;
        m_strHSpace = o->m_strHSpace;
        m_strVSpace = o->m_strVSpace;
        m_strLowSrc = o->m_strLowSrc;
        m_strIsMap = o->m_strIsMap;
        m_strOnMouseOver = o->m_strOnMouseOver;
        m_strOnMouseOut = o->m_strOnMouseOut;
        m_strLocalPicture = o->m_strLocalPicture;
        m_nRemote = o->m_nRemote;
        m_nPictureEdited = o->m_nPictureEdited;
        m_nLineIndex = o->m_nLineIndex;
        m_nLineStartSerial = o->m_nLineStartSerial;
        m_nResized = o->m_nResized;
    }
    CContainerElement::CopyFrom(other);
}

// --- MAP and AREA ---------------------------------------------------------

void CMapElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_NAME)
            SetName(row.value);
        else
            TakeRootAttribute(*this, row);
    }
}

int AreaShapeOf(const std::string& shape)
{
    static constexpr const char* kShapes[] = {"RECT", "CIRCLE", "POLY", "DEFAULT"};
    return MatchKeywordPrefix(shape, kShapes);
}

void CAreaElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ALT:
            m_strAlt = row.value;
            break;
        case ATTR_COORDS:
            m_strCoords = row.value;
            break;
        case ATTR_HREF:
            m_strHref = row.value;
            break;
        case ATTR_SHAPE:
            m_strShape = row.value;
            m_nShape = AreaShapeOf(row.value);
            break;
        case ATTR_TARGET:
            m_strTarget = row.value;
            break;
        case ATTR_NOHREF:
            break; // written back whenever HREF is empty
        default:
            TakeRootAttribute(*this, row);
            break;
        }
    }
}

void CAreaElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CAreaElement*>(&other)) {
        m_strShape = o->m_strShape;
        m_strHref = o->m_strHref;
        m_strCoords = o->m_strCoords;
        m_strAlt = o->m_strAlt;
        m_strTarget = o->m_strTarget;
        m_nShape = o->m_nShape;
        m_ptImageOrigin = o->m_ptImageOrigin;
    }
    CTagElement::CopyFrom(other);
}
