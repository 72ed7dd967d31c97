// Fonts built from a character format and selected through the shared
// font cache.
#include "platform/FontFaces.h"
#include "util/DeviceContext.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

constexpr const char* kFixedFace = "Courier New";
constexpr size_t kFaceLimit = 32;

} // namespace

std::string CInputView::CutFaceName(const std::string& face)
{
    // A name of up to 32 bytes is kept whole, or up to its first comma if it has one.
    if (face.find(',') == std::string::npos && face.size() <= kFaceLimit)
        return face;
    if (face.size() <= kFaceLimit)
        return face.substr(0, face.find(','));
    // A longer name is cut to at most 31 bytes without looking for a comma. If byte 31 falls
    // inside a character, the cut moves back to that character's start.
    return face.substr(0, Utf8FloorBoundary(face, kFaceLimit - 1));
}

FontSpec CInputView::DescribeFormatFont(const TextFormat& format, bool current) const
{
    FontSpec spec;
    spec.pixelHeight = FontHeightForSize(format.size, format.subscript || format.superscript, m_nDpiY);
    spec.italic = format.italic || format.emphasis;
    spec.underline = format.underline || (format.link && !format.plainLink);
    spec.strike = format.strike;
    FaceChoice face = ChooseFace(ResolveFaceName(format.faceName));
    // A list with no face that is there falls back to the page's default.
    if (face.face.empty())
        face.face = ChooseFace(ResolveFaceName(kUseDefaultFace)).face;
    // Fixed-pitch text is drawn smaller, as browsers draw their monospace
    // family.
    if (format.teletype)
        face = ChooseFace(kFixedFace);
    // Integer arithmetic: a height of 16 becomes 80 / 6 = 13. A face chosen as generic monospace
    // shrinks like teletype text, but only once if both hold.
    if (format.teletype || face.genericMonospace)
        spec.pixelHeight = spec.pixelHeight * 5 / 6;
    spec.faceName = CutFaceName(face.face);
    // Bold and strong add up to 900; a heading gives 700 on its own and adds nothing to either.
    if (format.bold && format.strong)
        spec.weight = 900;
    else if (format.bold || format.strong || format.heading)
        spec.weight = 700;
    else
        spec.weight = 400;
    // Comes last so that it overrides the face chosen above. It leaves the height alone, so
    // preformatted text without teletype is not shrunk here.
    if (current && format.preformatted)
        spec.faceName = ChooseFace(kFixedFace).face;
    return spec;
}

CFontCache& CInputView::FontCacheRef()
{
    // A cache set from outside wins over the view's own, which is made on first need. Slot indexes
    // mean something only in the cache that gave them.
    if (m_pFontCache)
        return *m_pFontCache;
    if (!m_pOwnFontCache)
        m_pOwnFontCache = std::make_unique<CFontCache>();
    return *m_pOwnFontCache;
}

FontSpec CInputView::SelectCurrentFormatFont(CDeviceContext& dc, int* slot, int* textHeight)
{
    FontSpec spec;
    spec.faceName = kFixedFace;
    // With a usable slot the costly description is skipped; the cache then selects by index and
    // ignores the placeholder spec.
    if (!(slot && FontCacheRef().IsUsableSlot(*slot)))
        spec = DescribeFormatFont(m_charFormat, true);
    FontSpec previous = FontCacheRef().SelectCachedFont(dc, spec, slot, textHeight, nullptr);
    // Keeps the font dc reports after the selection, while the replaced one goes back to the
    // caller. SelectFormatFont leaves m_currentFont untouched.
    m_currentFont = dc.GetFont();
    return previous;
}

FontSpec CInputView::SelectFormatFont(CDeviceContext& dc, TextFormat& format, int* slot, int* textHeight)
{
    FontSpec spec;
    spec.faceName = kFixedFace;
    if (!(slot && FontCacheRef().IsUsableSlot(*slot)))
        spec = DescribeFormatFont(format, false);
    return FontCacheRef().SelectCachedFont(dc, spec, slot, textHeight, nullptr);
}
