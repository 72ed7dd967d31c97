// Fonts built from a character format and selected through the shared
// font cache.
#include "util/DeviceContext.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

constexpr const char* kFixedFace = "Courier New";
constexpr size_t kFaceLimit = 32;

// Height factors of the HTML sizes 0/1 .. 7 (8 to 36 points at 72 to the
// inch), as fractions of an inch.
double SizeFactor(int size)
{
    static constexpr double kFactors[] = {0.11111111, 0.11111111, 0.1388889,  0.16666667,
                                          0.19444445, 0.25,       0.33333334, 0.5};
    if (size <= 0)
        return kFactors[0];
    return kFactors[size >= 7 ? 7 : size];
}

} // namespace

int CInputView::FontHeightForSize(int size, bool lowered, int dpiY)
{
    if (size < 0)
        return lowered ? (1 - size) / 2 : -size;
    double factor = SizeFactor(size);
    if (lowered)
        factor = size >= 1 && size <= 7 ? SizeFactor(size - 1) : factor / 2;
    return static_cast<int>(factor * dpiY + 0.5);
}

std::string CInputView::CutFaceName(const std::string& face)
{
    if (face.find(',') == std::string::npos && face.size() <= kFaceLimit)
        return face;
    if (face.size() <= kFaceLimit)
        return face.substr(0, face.find(','));
    return face.substr(0, Utf8FloorBoundary(face, kFaceLimit - 1));
}

FontSpec CInputView::DescribeFormatFont(const TextFormat& format, bool current) const
{
    FontSpec spec;
    spec.pixelHeight = FontHeightForSize(format.size, format.subscript || format.superscript, m_nDpiY);
    spec.italic = format.italic || format.emphasis;
    spec.underline = format.underline || format.link;
    spec.strike = format.strike;
    std::string face = ResolveFaceName(format.faceName);
    if (format.teletype) {
        face = kFixedFace;
        spec.pixelHeight = spec.pixelHeight * 5 / 6;
    }
    spec.faceName = CutFaceName(face);
    if (format.bold && format.strong)
        spec.weight = 900;
    else if (format.bold || format.strong || format.heading)
        spec.weight = 700;
    else
        spec.weight = 400;
    if (current && format.preformatted)
        spec.faceName = kFixedFace;
    return spec;
}

CFontCache& CInputView::FontCacheRef()
{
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
    if (!(slot && FontCacheRef().IsUsableSlot(*slot)))
        spec = DescribeFormatFont(m_charFormat, true);
    FontSpec previous = FontCacheRef().SelectCachedFont(dc, spec, slot, textHeight, nullptr);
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
