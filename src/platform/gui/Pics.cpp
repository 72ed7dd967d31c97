#include "platform/gui/Pics.h"

#include "platform/gui/PictureCodec.h"

#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// How Resize scales a picture: shrinking averages the pixels each new pixel
// covers; enlarging repeats pixels, keeping edges sharp.
constexpr wxImageResizeQuality kScaling = wxIMAGE_QUALITY_BOX_AVERAGE;
// How a picture is drawn at another size: the toolkit's best filter, which
// averages when shrinking and interpolates (bicubic) when enlarging, so
// that text and lines in a picture stay readable at any size.
constexpr wxImageResizeQuality kDrawScaling = wxIMAGE_QUALITY_HIGH;
// How many sizes of one picture are kept as bitmaps: a picture is mostly
// drawn at one or two sizes (its place on the page, a preview).
constexpr std::size_t kScaledSizesKept = 4;

void SetError(PictureError* pError, PictureError error)
{
    if (pError)
        *pError = error;
}

bool SideFits(long side)
{
    return side >= 1 && side <= CPicture::MaxPictureSide;
}

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

// Bits per pixel of a colour table of n entries: 1, 2, 4 ... 8.
int BitsForColours(int n)
{
    int bits = 1;
    while (bits < 8 && (1 << bits) < n)
        ++bits;
    return bits;
}

} // namespace

CPics::CPics(wxImage image, std::string name) : m_image(std::move(image))
{
    m_strFileName = std::move(name);
    if (m_image.HasPalette()) {
        m_nColors = m_image.GetPalette().GetColoursCount();
        m_nBitsPerPixel = BitsForColours(m_nColors);
    } else {
        m_nBitsPerPixel = m_image.HasAlpha() ? 32 : 24;
    }
    if (m_image.HasMask()) {
        m_bTransparent = true;
        m_crTransparent = RGB(m_image.GetMaskRed(), m_image.GetMaskGreen(), m_image.GetMaskBlue());
    }
}

CPics::~CPics() = default;

std::unique_ptr<CPics> CPics::OpenPicture(const std::string& path, std::int16_t /*nMode*/,
                                          const char* /*pszOptions*/, PictureError* pError)
{
    SetError(pError, PictureError::None);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        SetError(pError, PictureError::NotFound);
        return nullptr;
    }
    const auto bytes = ReadFileBytes(path);
    wxImage image;
    if (!bytes || !DecodePicture(*bytes, PictureTypeForName(path) == wxBITMAP_TYPE_TGA, image)) {
        SetError(pError, PictureError::Unreadable);
        return nullptr;
    }
    if (!SideFits(image.GetWidth()) || !SideFits(image.GetHeight())) {
        SetError(pError, PictureError::BadSize);
        return nullptr;
    }
    return std::unique_ptr<CPics>(new CPics(std::move(image), path));
}

std::unique_ptr<CPics> CPics::NewPicture(wxDC& dc, CRect rect, const std::string& name, std::int16_t /*nMode*/,
                                         PictureError* pError)
{
    SetError(pError, PictureError::None);
    if (PictureTypeForName(name) == wxBITMAP_TYPE_INVALID) {
        SetError(pError, PictureError::UnsupportedFormat);
        return nullptr;
    }
    rect.NormalizeRect();
    if (!SideFits(rect.Width()) || !SideFits(rect.Height())) {
        SetError(pError, PictureError::BadSize);
        return nullptr;
    }
    wxBitmap bitmap(rect.Width(), rect.Height(), 24);
    {
        wxMemoryDC copy(bitmap);
        if (!copy.Blit(0, 0, rect.Width(), rect.Height(), &dc, rect.left, rect.top)) {
            SetError(pError, PictureError::Unreadable);
            return nullptr;
        }
    } // the bitmap must leave the memory DC before its pixels are read
    wxImage image = bitmap.ConvertToImage();
    if (image.HasAlpha())
        image.ClearAlpha();
    return std::unique_ptr<CPics>(new CPics(std::move(image), name));
}

void CPics::ClosePicture(std::unique_ptr<CPicture> picture)
{
    picture.reset();
}

wxPalette CPics::CreateStandardPalettes()
{
    return wxPalette();
}

int CPics::PaintDIB(wxDC& dc, std::span<const std::uint8_t> dib, const CRect& rect)
{
    wxImage image;
    if (rect.IsRectEmpty() || !DecodePackedDib(dib, image))
        return 0;
    if (image.GetWidth() != rect.Width() || image.GetHeight() != rect.Height())
        image.Rescale(rect.Width(), rect.Height(), kDrawScaling);
    dc.DrawBitmap(wxBitmap(image), rect.left, rect.top, true);
    return 1;
}

int CPics::DisplayPicture(wxDC& dc, const CRect& rect) const
{
    if (!IsLoaded() || rect.IsRectEmpty())
        return 0;
    const wxBitmap& bitmap = BitmapAtSize(rect.Width(), rect.Height());
    if (!bitmap.IsOk())
        return 0;
    dc.DrawBitmap(bitmap, rect.left, rect.top, true);
    return 1;
}

unsigned int CPics::SetPal(wxDC& /*dc*/, wxPalette* pPrevious, int /*nFlags*/)
{
    if (pPrevious)
        *pPrevious = wxPalette();
    return 0;
}

std::unique_ptr<CPics> CPics::Copy() const
{
    if (!IsLoaded())
        return nullptr;
    std::unique_ptr<CPics> copy(new CPics(m_image.Copy(), m_strFileName));
    copy->m_nBitsPerPixel = m_nBitsPerPixel;
    copy->m_nColors = m_nColors;
    copy->m_dwDrawFlags = m_dwDrawFlags;
    copy->m_bTransparent = m_bTransparent;
    copy->m_crTransparent = m_crTransparent;
    copy->m_bBackground = m_bBackground;
    copy->m_crBackground = m_crBackground;
    copy->m_bConverted = m_bConverted;
    return copy;
}

void CPics::SetTransparency(bool transparent, COLORREF colour)
{
    m_bTransparent = transparent;
    m_crTransparent = colour;
    if (!IsLoaded())
        return;
    if (transparent)
        m_image.SetMaskColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    else
        m_image.SetMask(false);
    PixelsChanged();
}

int CPics::GetWidth() const
{
    return m_image.IsOk() ? m_image.GetWidth() : 0;
}

int CPics::GetHeight() const
{
    return m_image.IsOk() ? m_image.GetHeight() : 0;
}

const std::uint8_t* CPics::GetRgbaPixels() const
{
    if (!IsLoaded())
        return nullptr;
    if (m_rgba.empty()) {
        const std::size_t n = std::size_t(m_image.GetWidth()) * m_image.GetHeight();
        const unsigned char* rgb = m_image.GetData();
        const unsigned char* alpha = m_image.HasAlpha() ? m_image.GetAlpha() : nullptr;
        const bool mask = m_image.HasMask();
        const unsigned char mr = m_image.GetMaskRed(), mg = m_image.GetMaskGreen(), mb = m_image.GetMaskBlue();
        m_rgba.resize(n * 4);
        for (std::size_t i = 0; i < n; ++i, rgb += 3) {
            std::uint8_t* out = &m_rgba[i * 4];
            out[0] = rgb[0];
            out[1] = rgb[1];
            out[2] = rgb[2];
            out[3] = alpha ? alpha[i] : 255;
            if (mask && rgb[0] == mr && rgb[1] == mg && rgb[2] == mb)
                out[3] = 0;
        }
    }
    return m_rgba.data();
}

int CPics::Resize(float fFactor)
{
    if (!IsLoaded() || !std::isfinite(fFactor) || fFactor <= 0)
        return 0;
    const double w = std::max(1.0, std::round(double(m_image.GetWidth()) * fFactor));
    const double h = std::max(1.0, std::round(double(m_image.GetHeight()) * fFactor));
    if (w > MaxPictureSide || h > MaxPictureSide)
        return 0;
    if (w == m_image.GetWidth() && h == m_image.GetHeight())
        return 1;
    // Scale a transparent colour as coverage, so that edges blend with what
    // lies behind instead of with the transparent colour, then turn it back
    // into the same colour.
    const bool mask = m_image.HasMask() && !m_image.HasAlpha();
    const unsigned char mr = m_image.GetMaskRed(), mg = m_image.GetMaskGreen(), mb = m_image.GetMaskBlue();
    if (mask)
        m_image.InitAlpha();
    m_image.Rescale(int(w), int(h), kScaling);
    if (mask)
        m_image.ConvertAlphaToMask(mr, mg, mb);
    // Blending makes new colours: the colour table no longer holds them all.
    m_nBitsPerPixel = m_image.HasAlpha() ? 32 : 24;
    m_nColors = 0;
    PixelsChanged();
    return 1;
}

int CPics::FlipHorz()
{
    if (!IsLoaded())
        return 0;
    m_image = m_image.Mirror(true);
    PixelsChanged();
    return 1;
}

int CPics::FlipVert()
{
    if (!IsLoaded())
        return 0;
    m_image = m_image.Mirror(false);
    PixelsChanged();
    return 1;
}

int CPics::DoSavePictureAs(const std::string& path, std::int16_t /*nFormat*/, PictureError* pError)
{
    SetError(pError, PictureError::None);
    if (!IsLoaded()) {
        SetError(pError, PictureError::NoPicture);
        return 0;
    }
    if (path.empty() || path.front() != '/') {
        SetError(pError, PictureError::InvalidPath);
        return 0;
    }
    const wxBitmapType type = PictureTypeForName(path);
    if (type == wxBITMAP_TYPE_INVALID) {
        SetError(pError, PictureError::UnsupportedFormat);
        return 0;
    }
    std::optional<COLORREF> transparent;
    if (m_bTransparent)
        transparent = m_crTransparent;
    std::string bytes;
    if (!EncodePicture(m_image, type, transparent, bytes)) {
        SetError(pError, PictureError::WriteFailed);
        return 0;
    }
    // The new file is written beside the old one and renamed over it only
    // when complete, so a failed save leaves the old file whole.
    wxLogNull quiet;
    wxTempFile file;
    if (!file.Open(wxString::FromUTF8(path)) || !file.Write(bytes.data(), bytes.size()) || !file.Flush() ||
        !file.Commit()) {
        file.Discard();
        SetError(pError, PictureError::WriteFailed);
        return 0;
    }
    m_strFileName = path;
    return 1;
}

const wxBitmap& CPics::BitmapAtSize(int width, int height) const
{
    static const wxBitmap kNone;
    if (!IsLoaded() || width <= 0 || height <= 0)
        return kNone;
    for (auto it = m_scaled.begin(); it != m_scaled.end(); ++it)
        if (it->GetWidth() == width && it->GetHeight() == height) {
            std::rotate(m_scaled.begin(), it, it + 1);
            return m_scaled.front();
        }
    wxBitmap bitmap;
    if (width == m_image.GetWidth() && height == m_image.GetHeight()) {
        bitmap = wxBitmap(m_image);
    } else {
        // A transparent colour is scaled as coverage, so that the edges of
        // what shows blend with what lies behind, not with that colour.
        wxImage source = m_image;
        if (source.HasMask() && !source.HasAlpha()) {
            source = m_image.Copy();
            source.InitAlpha();
        }
        bitmap = wxBitmap(source.Scale(width, height, kDrawScaling));
    }
    m_scaled.insert(m_scaled.begin(), bitmap);
    if (m_scaled.size() > kScaledSizesKept)
        m_scaled.pop_back();
    return m_scaled.front();
}

void CPics::PixelsChanged()
{
    m_rgba.clear();
    m_scaled.clear();
}
