// Style metrics: CSS lengths in pixels for the view's device and font, the
// box metrics of style rules and STYLE texts (converted by the element
// style code with the metrics measured here), and fonts from face lists.
#include <cstdlib>

#include "text/StyleRecord.h"
#include "model/ElementStyle.h"
#include "util/DeviceContext.h"
#include "view/InputView.h"

namespace {

// Gathers the font measurements that CSS lengths depend on and passes them to the global
// conversion functions of the same names, which do the arithmetic. The box functions get their
// "ex" width through the member CssLengthToPixels, so all three measure it alike. Separately, a
// font is given the first usable face of a comma-separated list.
constexpr int kPixelsPerInch = 96; // logical pixels of every device context
constexpr size_t kMaxFaceName = 31;
constexpr size_t kMaxFaceList = 255;

} // namespace

int CInputView::CssLengthToPixels(const std::string& text, CDeviceContext* dc, const TextFormat& format)
{
    CssLengthMetrics metrics;
    metrics.formatSize = format.size;
    metrics.pixelsPerInch = kPixelsPerInch;
    // The em is the height held in the view's current character format, not in the format passed
    // in; abs drops its sign.
    metrics.emHeight = std::abs(m_charFormat.fontSlotCompanion);
    metrics.smallerHeight = FontHeightForSize(format.size - 1, false, kPixelsPerInch);
    metrics.largerHeight = FontHeightForSize(format.size + 1, false, kPixelsPerInch);
    // Half an em serves as the "ex" width when there is no device context to measure with.
    metrics.exWidth = metrics.emHeight / 2;
    if (dc) {
        // "x" is measured in the format's own font.
        TextFormat measured = format;
        // Clearing the slot in a copy makes the selection start without a remembered font and
        // leaves the caller's format alone.
        measured.fontSlot = -1;
        const FontSpec previous = SelectFormatFont(*dc, measured, nullptr, nullptr);
        metrics.exWidth = dc->GetTextExtent("x").cx;
        // The caller's font goes back, so converting a length does not disturb text being measured
        // or drawn.
        dc->SelectFont(previous);
    }
    // The :: is needed because the member hides the global function.
    return ::CssLengthToPixels(text, metrics);
}

void CInputView::ComputeBoxMetrics(const StyleRecord* record, ElementStyle* style, CDeviceContext* dc,
                                   const TextFormat& format, bool onlyMissing)
{
    if (!record || !style || !dc)
        return;
    CssLengthMetrics metrics = CssMetricsForFormat(format);
    metrics.emHeight = std::abs(m_charFormat.fontSlotCompanion);
    metrics.exWidth = CssLengthToPixels("1ex", dc, format);
    ::ComputeBoxMetrics(*record, *style, metrics, onlyMissing);
}

bool CInputView::ComputeInlineBoxMetrics(const std::string& styleText, ElementStyle* style, CDeviceContext* dc,
                                         const TextFormat& format)
{
    if (!style || !dc)
        return false;
    CssLengthMetrics metrics = CssMetricsForFormat(format);
    metrics.emHeight = std::abs(m_charFormat.fontSlotCompanion);
    metrics.exWidth = CssLengthToPixels("1ex", dc, format);
    return ::ComputeInlineBoxMetrics(styleText, *style, metrics);
}

void CInputView::CreateFontFromFaceList(FontSpec& font, const std::string& faceList,
                                        const std::function<bool(const std::string&)>& canCreate)
{
    const std::string list = faceList.substr(0, kMaxFaceList);
    // A single name is only cut to length: it is neither trimmed nor tried with canCreate.
    if (list.find(',') == std::string::npos) {
        font.faceName = list.substr(0, kMaxFaceName);
        return;
    }
    size_t start = 0;
    // After the last name start becomes size + 1, which ends the loop.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        std::string face = list.substr(start, end - start);
        // Blanks and quotes are stripped from both ends, so ' "Courier New"' becomes Courier New;
        // an entry of nothing else is skipped.
        const size_t first = face.find_first_not_of(" \t\"'");
        const size_t last = face.find_last_not_of(" \t\"'");
        face = first == std::string::npos ? std::string() : face.substr(first, last - first + 1);
        face = face.substr(0, kMaxFaceName);
        if (!face.empty() && canCreate && canCreate(face)) {
            font.faceName = face;
            return;
        }
        start = end + 1;
    }
    // Reached when no name was accepted, or when canCreate is empty.
    font.faceName = "Times New Roman";
}
