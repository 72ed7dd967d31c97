// The parts of the layout context that need no view: the format face, zoom,
// the style-entry table, float lookup, object placement by ALIGN text and
// font heights.
#include "model/LayoutContext.h"

#include "model/TagTable.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"

CLayoutContext::CLayoutContext() = default;

CLayoutContext::~CLayoutContext() = default;

// The marker is compared exactly, case included. It is resolved at each call, so a format that
// holds the marker follows a later SetDefaultFace.
std::string CLayoutContext::ResolveFaceName(const std::string& name) const
{
    return name == kUseDefaultFace ? m_strDefaultFace : name;
}

bool CLayoutContext::IsZoomed() const
{
    // Zoom that is switched on with both scales at exactly 1.0 counts as not zoomed.
    return m_bZoom && (m_fScaleX != 1.0 || m_fScaleY != 1.0);
}

void CLayoutContext::SetZoom(bool on, double scaleX, double scaleY)
{
    m_bZoom = on;
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
}

// Keys that differ only in case share one entry, and the later call replaces the values.
// RemoveStyleEntry erases the key as given, so it must be passed in upper case.
void CLayoutContext::AddStyleEntry(const std::string& key, const std::string& first, const std::string& second)
{
    std::string upper = key;
    UpperCaseName(upper);
    m_styleEntries[upper] = {first, second};
}

bool CLayoutContext::LookupStyleEntry(const std::string& key, std::string& first, std::string& second) const
{
    std::string upper = key;
    UpperCaseName(upper);
    auto it = m_styleEntries.find(upper);
    if (it == m_styleEntries.end()) {
        // The full key has priority. Only when it fails is the last part tried: "themes/blue.css"
        // is looked up as "THEMES/BLUE.CSS", then as "BLUE.CSS". On failure first and second keep
        // what the caller had in them.
        size_t cut = upper.find_last_of("/\\");
        if (cut == std::string::npos)
            return false;
        it = m_styleEntries.find(upper.substr(cut + 1));
        if (it == m_styleEntries.end())
            return false;
    }
    first = it->second.first;
    second = it->second.second;
    return true;
}

// The pointer leads into the list itself, so changes reach the stored record, and it must not be
// used after the vector grows or loses elements.
FloatRecord* CLayoutContext::FindFloatIn(std::vector<FloatRecord>& list, const CElement* element)
{
    for (FloatRecord& record : list)
        if (record.element == element)
            return &record;
    return nullptr;
}

int CLayoutContext::PlacementOfAlign(const std::string& alignText, int unknown)
{
    const std::string value = AsciiUpper(StripQuotes(alignText));
    if (value == "CENTER")
        return OBJALIGN_CENTER;
    if (value == "RIGHT")
        return OBJALIGN_FLOAT_RIGHT;
    if (value == "LEFT")
        return OBJALIGN_FLOAT_LEFT;
    if (value == "TOP" || value == "TEXTTOP")
        return OBJALIGN_TOP;
    if (value == "MIDDLE" || value == "ABSMIDDLE")
        return OBJALIGN_MIDDLE;
    if (value == "BOTTOM" || value == "ABSBOTTOM" || value == "BASELINE")
        return OBJALIGN_BOTTOM;
    return unknown;
}

int CLayoutContext::SidePlacementOfAlign(const std::string& alignText, int unknown)
{
    // The caller's unknown value goes through the same mapping, so passing OBJALIGN_FLOAT_LEFT as
    // unknown comes back as OBJALIGN_LEFT.
    const int placement = PlacementOfAlign(alignText, unknown);
    if (placement == OBJALIGN_FLOAT_LEFT)
        return OBJALIGN_LEFT;
    if (placement == OBJALIGN_FLOAT_RIGHT)
        return OBJALIGN_RIGHT;
    return placement;
}

int CLayoutContext::PlacementOfParagraph(int alignment)
{
    switch (alignment) {
    case ALIGN_RIGHT:
        return OBJALIGN_RIGHT;
    case ALIGN_CENTER:
        return OBJALIGN_CENTER;
    default:
        return OBJALIGN_LEFT;
    }
}

namespace {

// Height factors of the HTML sizes 0/1 .. 7 (8 to 36 points at 72 to the
// inch), as fractions of an inch.
double SizeFactor(int size)
{
    static constexpr double kFactors[] = {0.11111111, 0.11111111, 0.1388889,  0.16666667,
                                          0.19444445, 0.25,       0.33333334, 0.5};
    if (size <= 0)
        return kFactors[0];
    // Sizes above 7 are held at the last factor, which keeps the index inside the table.
    return kFactors[size >= 7 ? 7 : size];
}

} // namespace

int CLayoutContext::FontHeightForSize(int size, bool lowered, int dpiY)
{
    // A negative size ignores dpiY. Lowered, it is halved and rounded up: -15 gives 15, or (1 +
    // 15) / 2 = 8.
    if (size < 0)
        return lowered ? (1 - size) / 2 : -size;
    double factor = SizeFactor(size);
    // Sizes 1 to 7 step down one entry: at 96 dpi size 3 gives 16 pixels, and lowered it uses the
    // factor of size 2 and gives 13. Size 1 stays at 11, because entries 0 and 1 are equal.
    // Outside that range there is no step to take, so the factor is halved.
    if (lowered)
        factor = size >= 1 && size <= 7 ? SizeFactor(size - 1) : factor / 2;
    return static_cast<int>(factor * dpiY + 0.5);
}
