/*
 * Makes and caches the pictures for toolbar buttons and menus. Button and Menu first look in the
 * bitmap cache; on a miss they take the command's master image, scale it and store the result, and
 * Button also applies the highlight drawing. Master reads the picture file or falls back to a
 * drawn glyph, and keeps either one. Both caches belong to the current data folder, so changing
 * the folder empties them together.
 */
#include "shell/gui/ToolBarImages.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

// The size of drawn glyphs only; pictures from files may have other sizes, since masters are
// scaled before use.
constexpr int kMasterSize = 32;
// The background a glyph is drawn on, made transparent afterwards.
const wxColour kGlyphKey(255, 0, 255);

// Moves value the given percentage of the way to target, up or down: Mix(100, 255, 35) is 100 + 54
// = 154, and Mix(200, 40, 30) is 200 - 48 = 152. With percent from 0 to 100 the result stays
// between the two, so the cast cannot wrap.
unsigned char Mix(unsigned char value, int target, int percent)
{
    return static_cast<unsigned char>(value + (target - value) * percent / 100);
}

// The initials of up to two words of name ("Add Row After" -> "AR").
wxString Initials(const std::string& name)
{
    wxString letters;
    bool atWordStart = true;
    for (char c : name) {
        if (c == ' ' || c == '/') {
            atWordStart = true;
            continue;
        }
        if (atWordStart && letters.length() < 2)
            letters += wxUniChar(static_cast<unsigned char>(c));
        // Separators in a row leave the flag set, so "Save / Close" gives "SC".
        atWordStart = false;
    }
    return letters.empty() ? wxString("?") : letters;
}

} // namespace

CToolBarImages& CToolBarImages::Get()
{
    static CToolBarImages images;
    return images;
}

void CToolBarImages::SetDataFolder(const std::string& folder)
{
    if (folder == m_folder)
        return;
    m_folder = folder;
    m_masters.clear();
    m_bitmaps.clear();
}

wxImage CToolBarImages::Master(int command)
{
    const auto found = m_masters.find(command);
    if (found != m_masters.end())
        return found->second;
    wxImage image;
    const wxString path = wxString::FromUTF8(m_folder + "toolbar/" + std::to_string(command) + ".png");
    // With no folder set, the path would be relative to the working directory, so the file is not
    // looked for.
    if (!m_folder.empty() && wxFileName::FileExists(path)) {
        // Silences the toolkit's error message for an unreadable picture; the glyph takes its
        // place.
        wxLogNull quiet;
        image.LoadFile(path, wxBITMAP_TYPE_PNG);
    }
    if (!image.IsOk())
        image = DrawGlyph(ToolButtonName(command));
    if (!image.HasAlpha())
        image.InitAlpha();
    m_masters[command] = image;
    return image;
}

wxImage CToolBarImages::DrawGlyph(const std::string& name)
{
    wxBitmap bitmap(kMasterSize, kMasterSize, 24);
    {
        // The inner block ends the DC's hold on the bitmap before the bitmap is converted to an
        // image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kGlyphKey));
        dc.Clear();
        dc.SetPen(wxPen(wxColour(52, 101, 164), 2));
        dc.SetBrush(wxBrush(wxColour(220, 232, 246)));
        dc.DrawRoundedRectangle(2, 3, kMasterSize - 4, kMasterSize - 6, 4);
        wxFont font(wxFontInfo(wxSize(0, 15)).Bold().Family(wxFONTFAMILY_SWISS));
        dc.SetFont(font);
        dc.SetTextForeground(wxColour(32, 74, 135));
        const wxString text = Initials(name);
        const wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, (kMasterSize - extent.x) / 2, (kMasterSize - extent.y) / 2);
    }
    wxImage image = bitmap.ConvertToImage();
    image.InitAlpha();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == kGlyphKey.Red() && image.GetGreen(x, y) == kGlyphKey.Green() &&
                image.GetBlue(x, y) == kGlyphKey.Blue())
                image.SetAlpha(x, y, 0);
    return image;
}

wxImage CToolBarImages::Derive(const wxImage& image, ImageVariant variant)
{
    if (variant == ImageVariant::Normal)
        return image;
    // wxImage copies share their pixels and GetData gives direct access to them, so writing
    // without this deep copy would alter the caller's image too.
    wxImage result = image.Copy();
    unsigned char* rgb = result.GetData();
    const size_t pixels = static_cast<size_t>(result.GetWidth()) * result.GetHeight();
    // Alpha is stored apart from the RGB bytes, so the drawing's transparency is unchanged.
    for (size_t i = 0; i < pixels; ++i) {
        unsigned char* p = rgb + 3 * i;
        if (variant == ImageVariant::HighlightA) {
            // Brightened towards white.
            for (int c = 0; c < 3; ++c)
                p[c] = Mix(p[c], 255, 35);
        } else {
            // Tinted towards a warm amber.
            p[0] = Mix(p[0], 255, 30);
            // A grey pixel (100, 100, 100) comes out as (146, 127, 82).
            p[1] = Mix(p[1], 190, 30);
            p[2] = Mix(p[2], 40, 30);
        }
    }
    return result;
}

wxBitmap CToolBarImages::Button(int command, int size, ImageVariant variant)
{
    const auto key = std::make_tuple(command, size, static_cast<int>(variant));
    const auto found = m_bitmaps.find(key);
    if (found != m_bitmaps.end())
        return found->second;
    // Scaling first means Derive works on the final pixels, 441 of them for a small button.
    wxImage image = Master(command).Scale(size, size, wxIMAGE_QUALITY_HIGH);
    const wxBitmap bitmap(Derive(image, variant));
    m_bitmaps[key] = bitmap;
    return bitmap;
}

wxBitmap CToolBarImages::Menu(int command)
{
    // A size of -1 keeps menu pictures apart from button pictures in the shared cache.
    const auto key = std::make_tuple(command, -1, 0);
    const auto found = m_bitmaps.find(key);
    if (found != m_bitmaps.end())
        return found->second;
    const wxImage scaled = Master(command).Scale(kMenuImageHeight, kMenuImageHeight, wxIMAGE_QUALITY_HIGH);
    wxImage image(kMenuImageWidth, kMenuImageHeight);
    image.InitAlpha();
    // The canvas starts fully transparent; the 15 x 15 picture is pasted at the left, so the
    // sixteenth column stays clear.
    std::fill_n(image.GetAlpha(), kMenuImageWidth * kMenuImageHeight, 0);
    image.Paste(scaled, 0, 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
    const wxBitmap bitmap(image);
    m_bitmaps[key] = bitmap;
    return bitmap;
}
