/*
 * Sets up a new IMG, lists the attributes it holds, and copies one image to another together with
 * its picture state. The table ties attribute names to members, with separate read or write
 * functions where plain text handling is not enough. Clone and CopyFrom work together through
 * m_bCloning, which decides where a copied edited picture is kept. CopyFrom otherwise leaves the
 * target with no picture and not marked as loaded, so LoadPicture opens one at the next layout.
 */
#include "elements/ImageElements.h"

#include "model/RazoruDoc.h"
#include "text/Source.h"
#include "util/AppHoldings.h"
#include "util/QuoteText.h"

using V = AttributeValue;
using W = AttributeWrite;

// --- IMG ------------------------------------------------------------------

CImageElement::CImageElement(CRazoruDoc* owner, const TagTableEntry& row) : CElementClass(owner, row)
{
    m_strBorder = "0";
    if (owner)
        SetLayoutAlignment(owner->GetAlignment());
}

std::span<const AttributeRow> CImageElement::OwnAttributes()
{
    // SRC's own read rule: a relative file reference is made absolute
    // against the page folder (StoreFileReference); its writer makes it
    // relative to the file written (ImageWrite.cpp). CLASS and STYLE are
    // among the rows, written after ALIGN.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SRC, "SRC", V::Link, &CImageElement::m_strSrc)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                static_cast<CImageElement&>(e).m_strSrc = StoreFileReference(e, a.value, {.needFolder = true});
            })
            .WrittenBy(&CImageElement::WriteSource),
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
        AttributeRow(ATTR_ALT, "ALT", V::Text, &CImageElement::m_strAlt),
        AttributeRow(ATTR_VSPACE, "VSPACE", V::Number, &CImageElement::m_strVSpace),
        AttributeRow(ATTR_HSPACE, "HSPACE", V::Number, &CImageElement::m_strHSpace),
        AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &CImageElement::m_strWidth),
        AttributeRow(ATTR_HEIGHT, "HEIGHT", V::Length, &CImageElement::m_strHeight),
        AttributeRow(ATTR_BORDER, "BORDER", V::Number, &CImageElement::m_strBorder),
        AttributeRow(ATTR_LOWSRC, "LOWSRC", V::Link, &CImageElement::m_strLowSrc),
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
        CContainerElement::kClassRow,
        CContainerElement::kStyleRow,
        AttributeRow(ATTR_USEMAP, "USEMAP", V::Text, &CImageElement::m_strUseMap),
        AttributeRow(ATTR_ONMOUSEOVER, "onMouseOver", V::Text, &CImageElement::m_strOnMouseOver)
            .WrittenBy(&CImageElement::WriteHandler),
        AttributeRow(ATTR_ONMOUSEOUT, "onMouseOut", V::Text, &CImageElement::m_strOnMouseOut)
            .WrittenBy(&CImageElement::WriteHandler),
        AttributeRow(ATTR_ISMAP, "ISMAP", V::Flag, &CImageElement::m_strIsMap).Written(W::Flag),
        // The paragraph alignment handed to an inserted picture; never
        // written, and not taken by copies.
        AttributeRow(FMT_ATTR_ALIGN, "", V::Number, &CImageElement::m_strParagraphAlign)
            .Written(W::Never)
            .NotCopied(),
    };
    // The rows have static storage, so the returned span stays valid after the call.
    return kRows;
}

// Gives null when no row for the copy can be had. The flag must be up before FinishClone and is
// taken down through the returned element, because copy is empty once it has been moved.
std::unique_ptr<CElement> CImageElement::Clone(int newSerial) const
{
    TagTableEntry row;
    if (!GetCloneRow(row))
        return nullptr;
    auto copy = std::make_unique<CImageElement>(GetDocument(), row);
    copy->m_bCloning = true;
    std::unique_ptr<CElement> done = FinishClone(std::move(copy), newSerial);
    static_cast<CImageElement&>(*done).m_bCloning = false;
    return done;
}

void CImageElement::CopyFrom(const CElement& other)
{
    // An element of another type skips the picture state and goes straight to the base class copy.
    if (const auto* o = dynamic_cast<const CImageElement*>(&other)) {
        m_nBorder = o->m_nBorder;
        m_nWidth = o->m_nWidth;
        m_nHeight = o->m_nHeight;
        m_nVSpace = o->m_nVSpace;
        m_nHSpace = o->m_nHSpace;
        m_nNaturalWidth = o->m_nNaturalWidth;
        m_nNaturalHeight = o->m_nNaturalHeight;
        m_strLocalPicture = o->m_strLocalPicture;
        m_strThemeName = o->m_strThemeName;
        m_strThemeFile = o->m_strThemeFile;
        // The target's font outlives the overlay assignment when the source has none: with hasFont
        // set here and clear in the source, the target gets the source's text but keeps its own
        // font and flag.
        const PictureFont font = m_overlay.font;
        const bool hadFont = m_overlay.hasFont;
        m_overlay = o->m_overlay;
        if (!o->m_overlay.hasFont) {
            m_overlay.font = font;
            m_overlay.hasFont = hadFont;
        }
        m_nPictureEdited = o->m_nPictureEdited;
        m_nPictureModified = o->m_nPictureModified;
        m_nRemote = o->m_nRemote;
        m_nLineIndex = o->m_nLineIndex;
        m_nLineStartSerial = o->m_nLineStartSerial;
        m_nResized = o->m_nResized;
        // The picture is opened again at the next layout, unless it was
        // edited in memory: then this element takes a copy of its own.
        ReleasePicture();
        // ReleasePicture leaves this flag alone, and LoadPicture returns early while it is set.
        m_bPictureLoaded = false;
        // A picture that only has overlay text drawn on it does not need copying: opening it again
        // draws the text from m_overlay. If no copy can be made, the picture is likewise opened
        // again.
        if (o->m_pPicture && o->m_nPictureEdited && GetDocument() && AppHoldings()) {
            CPicture* own = nullptr;
            if (m_bCloning) {
                own = AppHoldings()->CopyElementPicture(*o->m_pPicture);
            } else {
                std::string tempPath;
                own = AppHoldings()->CopyPictureToTemp(*o->m_pPicture, tempPath);
                if (own && !tempPath.empty())
                    m_strLocalPicture = tempPath;
            }
            if (own) {
                m_pPicture = own;
                m_bPictureLoaded = true;
                m_nPictureModified = 1;
                // LoadPicture compares this path with the one SRC resolves to; a mismatch would
                // release the copied picture and open the file, losing the edits.
                m_strPicturePath = o->m_strPicturePath;
            }
        }
    }
    CElementClass::CopyFrom(other);
}
