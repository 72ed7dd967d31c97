/*
 * Recognises metafiles by their headers and draws placeable ones. PlayMetafileFile reports the
 * size and, when given a device context, has RenderPlaceableMetafile produce the pixels. That
 * function loads the file, opens a libwmf session over its bytes, scans and plays it, and collects
 * a PNG in memory, which is then decoded to RGBA. The font table and the font folder are static
 * and shared by all sessions.
 */
#include "platform/MetafilePlayer.h"

#include "util/AtomicFile.h"
#include "util/LittleEndian.h"
#include "util/PlaceableMetafile.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <png.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

// No metafile is rendered into more pixels a side than this; the device
// context stretches the result.
constexpr int kMaxRenderSide = 4096;

// libwmf draws text with the standard PostScript fonts; the Liberation
// faces have their metrics.
const char kFontFolder[] = "/usr/share/fonts/truetype/liberation2";

// Builds the map from PostScript names to font files once, on the first call. The vector is not
// changed afterwards, so the pointer handed out stays good.
wmfMapping* PostScriptFonts()
{
    static const char* const names[][2] = {
        {"Times-Roman", "LiberationSerif-Regular.ttf"},
        {"Times-Bold", "LiberationSerif-Bold.ttf"},
        {"Times-Italic", "LiberationSerif-Italic.ttf"},
        {"Times-BoldItalic", "LiberationSerif-BoldItalic.ttf"},
        {"Helvetica", "LiberationSans-Regular.ttf"},
        {"Helvetica-Bold", "LiberationSans-Bold.ttf"},
        {"Helvetica-Oblique", "LiberationSans-Italic.ttf"},
        {"Helvetica-BoldOblique", "LiberationSans-BoldItalic.ttf"},
        {"Courier", "LiberationMono-Regular.ttf"},
        {"Courier-Bold", "LiberationMono-Bold.ttf"},
        {"Courier-Oblique", "LiberationMono-Italic.ttf"},
        {"Courier-BoldOblique", "LiberationMono-BoldItalic.ttf"},
    };
    static std::vector<wmfMapping> mappings = [] {
        std::vector<wmfMapping> list;
        // libwmf's structure has plain char pointers, hence the casts; the literals behind them
        // must not be written to.
        for (const auto& pair : names)
            list.push_back({const_cast<char*>(pair[0]), const_cast<char*>(pair[1]), FT_ENCODING_NONE});
        // libwmf finds the end of the list by this entry with null names.
        list.push_back({nullptr, nullptr, FT_ENCODING_NONE});
        return list;
    }();
    return mappings.data();
}

// Sink callback for the PNG: context is the vector given as sink.context, and returning length
// tells the writer that all bytes were taken.
int CollectPng(void* context, char* buffer, int length)
{
    auto* png = static_cast<std::vector<std::uint8_t>*>(context);
    png->insert(png->end(), buffer, buffer + length);
    return length;
}

// The PNG libwmf wrote, as RGBA.
CRgbaPixels DecodePng(const std::vector<std::uint8_t>& png)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return {};
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer size from the format. It also
    // makes libpng convert any colour type to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        // Releases what the successful begin call allocated.
        png_image_free(&image);
        return {};
    }
    return CRgbaPixels(static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels));
}

// One libwmf session over the bytes of a file, closed on every way out.
class CWmfSession {
public:
    // libwmf reads the bytes where they are, so the vector must outlive the session and keep its
    // storage. A failure is not thrown; it shows as a null Api().
    explicit CWmfSession(std::vector<std::uint8_t>& bytes)
    {
        // libwmf wants a writable, null-ended list of folders, so the constant is copied; sizeof
        // includes its terminator.
        static char folder[sizeof kFontFolder];
        std::copy(std::begin(kFontFolder), std::end(kFontFolder), folder);
        static char* folders[] = {folder, nullptr};
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        options.fontdirs = folders;
        options.font.ps = PostScriptFonts();
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP |
                                    WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&m_api, flags, &options) != wmf_E_None) {
            // Creation can fail and still leave an API object behind, which has to be destroyed
            // here.
            if (m_api)
                wmf_api_destroy(m_api);
            m_api = nullptr;
            return;
        }
        m_open = wmf_mem_open(m_api, bytes.data(), static_cast<long>(bytes.size())) == wmf_E_None;
    }
    ~CWmfSession()
    {
        // The memory stream is closed before the API object that owns it goes away.
        if (m_open)
            wmf_mem_close(m_api);
        if (m_api)
            wmf_api_destroy(m_api);
    }
    CWmfSession(const CWmfSession&) = delete;
    CWmfSession& operator=(const CWmfSession&) = delete;

    wmfAPI* Api() const { return m_open ? m_api : nullptr; }

private:
    wmfAPI* m_api = nullptr;
    bool m_open = false;
};

} // namespace

int IsEnhancedMetafile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::uint8_t header[44] = {};
    // The 44 bytes reach just past the signature at offset 40, so a shorter file gives 0.
    if (!in || !in.read(reinterpret_cast<char*>(header), sizeof header))
        return 0;
    return ReadLE32(header) == 1 && ReadLE32(header + 40) == 0x464D4520u ? 1 : 0;
}

CRgbaPixels RenderPlaceableMetafile(const std::string& path, int width, int height)
{
    int boxWidth = 0, boxHeight = 0, x = 0, y = 0, unitsPerInch = 0;
    if (width < 1 || height < 1 || !IsPlaceableMetafile(path) ||
        !ReadPlaceableMetafile(path, &boxWidth, &boxHeight, &x, &y, &unitsPerInch))
        return {};
    if (boxWidth == 0 || boxHeight == 0)
        return {};
    // Without a usable resolution the box is taken as twips, 1440 to the inch.
    if (unitsPerInch <= 0)
        unitsPerInch = 1440;
    std::string text;
    if (ReadWholeFile(path, text))
        return {};
    // Declared before the session, so it is destroyed after it.
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    CWmfSession session(bytes);
    wmfAPI* api = session.Api();
    if (!api)
        return {};
    // libwmf needs the scan before it can play. The box it finds is not used: all its corners are
    // replaced below.
    wmfD_Rect bbox;
    if (wmf_scan(api, 0, &bbox) != wmf_E_None)
        return {};
    // The picture is the placeable box, in points as libwmf measures.
    bbox.TL.x = 0;
    bbox.TL.y = 0;
    // A box 2880 units wide at 1440 to the inch is 2880 * 72 / 1440 = 144 points. The absolute
    // value allows for a box with its corners swapped.
    bbox.BR.x = static_cast<float>(std::abs(boxWidth) * 72.0 / unitsPerInch);
    bbox.BR.y = static_cast<float>(std::abs(boxHeight) * 72.0 / unitsPerInch);
    std::vector<std::uint8_t> png;
    wmf_gd_t* device = WMF_GD_GetData(api);
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER; // the PNG goes to the sink
    // The sink writes into the local png vector, which therefore has to live until wmf_play
    // returns.
    device->sink.context = &png;
    device->sink.function = CollectPng;
    device->bbox = bbox;
    device->width = static_cast<unsigned>(width);
    device->height = static_cast<unsigned>(height);
    if (wmf_play(api, 0, &bbox) != wmf_E_None || png.empty())
        return {};
    CRgbaPixels pixels = DecodePng(png);
    // Pixels of another size than asked for are treated as a failure.
    if (pixels.GetWidth() != width || pixels.GetHeight() != height)
        return {};
    return pixels;
}

bool PlayMetafileFile(const std::string& path, CSize* pSize, CDeviceContext* pDC, const CRect& rect)
{
    // Cleared before any test, so an early return leaves (0, 0) and not an old size.
    if (pSize)
        *pSize = CSize(0, 0);
    if (IsEnhancedMetafile(path))
        return true;
    if (!IsPlaceableMetafile(path))
        return false;
    int width = 0, height = 0, x = 0, y = 0, unitsPerInch = 0;
    if (!ReadPlaceableMetafile(path, &width, &height, &x, &y, &unitsPerInch))
        return false;
    if (pSize)
        *pSize = CSize(width, height);
    if (!pDC)
        return true;
    // The size has been stored by now, so false here means only that nothing was drawn.
    if (rect.IsRectEmpty())
        return false;
    // Each side is capped by itself: a 6000 by 3000 rect is rendered at 4096 by 3000. DrawPicture
    // still gets the full rect, which evens out the changed proportions.
    const CRgbaPixels pixels = RenderPlaceableMetafile(path, std::min(rect.Width(), kMaxRenderSide),
                                                       std::min(rect.Height(), kMaxRenderSide));
    if (!pixels.GetRgbaPixels())
        return false;
    pDC->DrawPicture(pixels, rect);
    return true;
}
