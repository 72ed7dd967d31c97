/*
 * Converts between picture bytes in memory and wxImage. Reading tries the image handlers
 * registered with wxImage, so those must be registered before the first call; a packed DIB is
 * first turned into a complete BMP file in memory and then takes the same loading path. Writing
 * settles transparency first, then for GIF cuts the image down to a colour table, and only then
 * runs the encoder. The steps hand their results on by value or through output parameters that are
 * set on success, and they keep no state between calls.
 */
#include "platform/gui/PictureCodec.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

struct ExtensionType {
    const char* extension;
    wxBitmapType type;
};

// The formats the library writes, by file-name extension.
constexpr ExtensionType kWritableFormats[] = {
    {"bmp", wxBITMAP_TYPE_BMP},  {"dib", wxBITMAP_TYPE_BMP},  {"gif", wxBITMAP_TYPE_GIF},
    {"jpg", wxBITMAP_TYPE_JPEG}, {"jpeg", wxBITMAP_TYPE_JPEG}, {"jpe", wxBITMAP_TYPE_JPEG},
    {"pcx", wxBITMAP_TYPE_PCX},  {"tga", wxBITMAP_TYPE_TGA},  {"tif", wxBITMAP_TYPE_TIF},
    {"tiff", wxBITMAP_TYPE_TIF}, {"png", wxBITMAP_TYPE_PNG},
};

std::uint32_t ReadLe32(std::span<const std::uint8_t> b, std::size_t at)
{
    // No bounds check here: callers make sure that at + 4 bytes exist. The top byte is widened
    // first, because shifting it as an int could reach the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

unsigned ReadLe16(std::span<const std::uint8_t> b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool LoadAs(std::span<const std::uint8_t> bytes, wxBitmapType type, wxImage& image)
{
    // Loads into a local image, so the caller's image stays as it was when the handler fails
    // halfway.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage loaded;
    if (!loaded.LoadFile(in, type) || !loaded.IsOk())
        return false;
    image = loaded;
    return true;
}

// A colour table holding exactly the image's colours (at most 256).
wxPalette ExactPalette(const wxImage& image)
{
    wxImageHistogram histogram;
    image.ComputeHistogram(histogram);
    std::vector<unsigned char> r, g, b;
    // A histogram key packs a colour as 0xRRGGBB: 0x102030 gives red 0x10, green 0x20, blue 0x30.
    for (const auto& entry : histogram) {
        r.push_back(static_cast<unsigned char>(entry.first >> 16));
        g.push_back(static_cast<unsigned char>(entry.first >> 8));
        b.push_back(static_cast<unsigned char>(entry.first));
    }
    return wxPalette(static_cast<int>(r.size()), r.data(), g.data(), b.data());
}

// Reduces the image to 255 colours. Pixels of the transparent colour stay
// transparent: they get a colour the reduced image does not use, which
// takes the 256th entry.
wxImage ReduceColours(const wxImage& image)
{
    // Noted before quantizing, which may change the mask colour itself and so make these pixels
    // impossible to find afterwards.
    std::vector<bool> masked;
    if (image.HasMask()) {
        const unsigned char* p = image.GetData();
        const std::size_t n = std::size_t(image.GetWidth()) * image.GetHeight();
        masked.resize(n);
        for (std::size_t i = 0; i < n; ++i, p += 3)
            masked[i] = p[0] == image.GetMaskRed() && p[1] == image.GetMaskGreen() && p[2] == image.GetMaskBlue();
    }
    wxImage reduced;
    if (!wxQuantize::Quantize(image, reduced, 255, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE))
        return image; // the GIF encoder then refuses it
    unsigned char r = 0, g = 0, b = 0;
    if (!masked.empty() && reduced.FindFirstUnusedColour(&r, &g, &b)) {
        unsigned char* p = reduced.GetData();
        for (std::size_t i = 0; i < masked.size(); ++i, p += 3)
            if (masked[i]) {
                p[0] = r;
                p[1] = g;
                p[2] = b;
            }
        reduced.SetMaskColour(r, g, b);
    }
    return reduced;
}

// The GIF encoder needs a colour table that holds every pixel's colour and
// marks transparency by a mask colour, never by an alpha channel.
wxImage PrepareForGif(wxImage image, std::optional<COLORREF> transparent)
{
    // Done before the colours are counted, since the mask colour can add one more to the table.
    if (image.HasAlpha()) {
        if (transparent)
            image.ConvertAlphaToMask(GetRValue(*transparent), GetGValue(*transparent), GetBValue(*transparent));
        else
            image.ConvertAlphaToMask();
    }
    // Counting stops once the limit is passed, so a photo gives 257 here rather than its full
    // count.
    if (image.CountColours(256) > 256)
        image = ReduceColours(image);
    image.SetPalette(ExactPalette(image));
    return image;
}

} // namespace

wxBitmapType PictureTypeForName(const std::string& name)
{
    const auto dot = name.rfind('.');
    const auto slash = name.rfind('/');
    // A dot before the last slash belongs to a folder: "/a.b/pic" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return wxBITMAP_TYPE_INVALID;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& f : kWritableFormats)
        if (ext == f.extension)
            return f.type;
    return wxBITMAP_TYPE_INVALID;
}

bool DecodePicture(std::span<const std::uint8_t> bytes, bool bTgaName, wxImage& image)
{
    wxLogNull quiet;
    if (bytes.empty())
        return false;
    // A failure here is not final: a PNG named *.tga still reaches the handlers below.
    if (bTgaName && LoadAs(bytes, wxBITMAP_TYPE_TGA, image))
        return true;
    for (auto node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext()) {
        auto* handler = static_cast<wxImageHandler*>(node->GetData());
        if (handler->GetType() == wxBITMAP_TYPE_TGA)
            continue;
        // The probe has its own stream, and LoadAs opens another, so loading starts at the first
        // byte. A handler that accepts the signature but fails to load just passes the turn to the
        // next.
        wxMemoryInputStream probe(bytes.data(), bytes.size());
        if (handler->CanRead(probe) && LoadAs(bytes, handler->GetType(), image))
            return true;
    }
    return false;
}

bool EncodePicture(wxImage image, wxBitmapType type, std::optional<COLORREF> transparent, std::string& bytes)
{
    wxLogNull quiet;
    // The caller's choice replaces any mask the image already has. Other formats go to the encoder
    // with the image unchanged.
    if (type == wxBITMAP_TYPE_GIF || type == wxBITMAP_TYPE_PNG) {
        if (transparent)
            image.SetMaskColour(GetRValue(*transparent), GetGValue(*transparent), GetBValue(*transparent));
        else
            image.SetMask(false);
    }
    if (type == wxBITMAP_TYPE_GIF)
        image = PrepareForGif(image, transparent);
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, type))
        return false;
    bytes.resize(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return true;
}

bool DecodePackedDib(std::span<const std::uint8_t> dib, wxImage& image)
{
    // Covers the fixed-offset reads up to byte 15; the fields further on are read only once the
    // whole header is known to be there.
    if (dib.size() < 16)
        return false;
    const std::uint32_t headerSize = ReadLe32(dib, 0);
    std::size_t tableBytes = 0;
    if (headerSize == 12) {
        const unsigned bits = ReadLe16(dib, 10);
        // This old header has 3-byte table entries and no count field: 8 bits give 256 * 3 = 768
        // bytes.
        tableBytes = bits <= 8 ? (std::size_t(1) << bits) * 3 : 0;
    } else if ((headerSize == 40 || headerSize == 108 || headerSize == 124) && dib.size() >= headerSize) {
        const unsigned bits = ReadLe16(dib, 14);
        const std::uint32_t compression = ReadLe32(dib, 16);
        const std::uint32_t used = ReadLe32(dib, 32);
        // A count of zero means a full table for the depth: 4 bits give 16 entries, 64 bytes.
        // Above 8 bits it means no table.
        const std::size_t colours = used ? used : (bits <= 8 ? std::size_t(1) << bits : 0);
        tableBytes = colours * 4;
        // A plain info header is followed by its colour masks (BI_BITFIELDS).
        if (headerSize == 40 && compression == 3)
            tableBytes += 12;
    } else {
        return false;
    }
    if (headerSize + tableBytes > dib.size())
        return false;
    // Put a BMP file header in front and let the BMP reader do the rest.
    std::vector<std::uint8_t> file = {'B', 'M'};
    AppendLe32(file, static_cast<std::uint32_t>(14 + dib.size()));
    AppendLe32(file, 0);
    // Offset of the pixel rows from the start of the file: a 40-byte header with 256 colours gives
    // 14 + 40 + 1024 = 1078.
    AppendLe32(file, static_cast<std::uint32_t>(14 + headerSize + tableBytes));
    file.insert(file.end(), dib.begin(), dib.end());
    wxLogNull quiet;
    return LoadAs(file, wxBITMAP_TYPE_BMP, image);
}
