/*
 * Supplies the picture cache with pictures opened, copied or drawn through CPics. The two drawing
 * methods share one path: a 24-bit bitmap is selected into a memory context, cleared to a ground
 * colour and painted, and CPics::NewPicture then makes the result from that context under the
 * given name. Text rendering and copying need a CPics source and give null for any other.
 * InstallPictureServices hands the opener to the application.
 */
#include "shell/gui/PicsOpener.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include "platform/gui/Pics.h"
#include "platform/gui/WxDeviceContext.h"
#include "shell/RazoruApp.h"

std::unique_ptr<CPicture> CPicsOpener::OpenPicture(const std::string& path, int mode, const char* options)
{
    return CPics::OpenPicture(path, static_cast<std::int16_t>(mode), options);
}

int CPicsOpener::GetScreenDepth() const
{
    const int depth = wxDisplayDepth();
    return depth > 0 ? depth : 24;
}

namespace {

// A font without a pixel height takes the toolkit's normal size.
wxFont OverlayFont(const PictureFont& font)
{
    // Width 0 lets the toolkit choose the width that suits the pixel height.
    wxFontInfo info = font.pixelHeight > 0 ? wxFontInfo(wxSize(0, font.pixelHeight))
                                           : wxFontInfo(wxNORMAL_FONT->GetPointSize());
    if (!font.face.empty())
        info.FaceName(wxString::FromUTF8(font.face));
    info.Weight(font.weight).Italic(font.italic).Underlined(font.underline).Strikethrough(font.strike);
    return wxFont(info);
}

// The name with its extension (what follows the last ".") replaced by
// "png"; a name without one gets ".png".
std::string PngFormOfName(const std::string& name)
{
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    // A dot before the last slash belongs to a directory: "a.b/pic" becomes "a.b/pic.png", while
    // "img/logo.gif" becomes "img/logo.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name + ".png";
    return name.substr(0, dot + 1) + "png";
}

} // namespace

std::unique_ptr<CPicture> CPicsOpener::RenderTextOnPicture(const CPicture& source, int width, int height,
                                                           const OverlayText& overlay, const std::string& name)
{
    const auto* pics = dynamic_cast<const CPics*>(&source);
    if (!pics || width < 1 || height < 1 || width > CPicture::MaxPictureSide || height > CPicture::MaxPictureSide)
        return nullptr;
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    const CRect area(0, 0, width, height);
    const COLORREF back = source.m_bTransparent ? source.m_crTransparent : RGB(255, 255, 255);
    dc.SetBackground(wxBrush(ToWxColour(back)));
    dc.Clear();
    pics->DisplayPicture(dc, area);
    if (overlay.hasFont)
        dc.SetFont(OverlayFont(overlay.font));
    dc.SetTextForeground(ToWxColour(overlay.color));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    wxString text = wxString::FromUTF8(overlay.text);
    // Pairs go first; replacing lone returns first would turn each "\r\n" into two line breaks.
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    wxCoord textWidth = 0;
    wxCoord textHeight = 0;
    dc.GetMultiLineTextExtent(text, &textWidth, &textHeight);
    // Without a top the text is left out, but the picture is still made.
    if (const auto top = OverlayTextTop(overlay, height, textHeight)) {
        const int align = overlay.horizontal == 0   ? wxALIGN_LEFT
                          : overlay.horizontal == 1 ? wxALIGN_CENTER_HORIZONTAL
                                                    : wxALIGN_RIGHT;
        // Placed text: a rectangle of the picture's width whose left edge,
        // middle or right edge is at the anchor.
        int left = 0;
        // With width 200 and anchor x 150, left becomes 150, 50 or -50; the last rectangle ends at
        // -50 + 200 = 150.
        if (overlay.anchor)
            left = overlay.horizontal == 0   ? overlay.anchor->x
                   : overlay.horizontal == 1 ? overlay.anchor->x - width / 2
                                             : overlay.anchor->x - width;
        dc.DrawLabel(text, wxRect(left, *top, width, height + 1000), align | wxALIGN_TOP);
    }
    // When NewPicture gives nothing for the name, the same pixels are tried once more under its
    // png form; null is returned if that fails too.
    std::unique_ptr<CPics> made = CPics::NewPicture(dc, area, name);
    if (!made)
        made = CPics::NewPicture(dc, area, PngFormOfName(name));
    // For a transparent source the ground was filled with this same colour, so restoring the mark
    // also covers the pixels left unpainted.
    if (made)
        made->SetTransparency(source.m_bTransparent, source.m_crTransparent);
    return made;
}

std::unique_ptr<CPicture> CPicsOpener::CopyPicture(const CPicture& picture)
{
    const auto* pics = dynamic_cast<const CPics*>(&picture);
    return pics ? pics->Copy() : nullptr;
}

std::unique_ptr<CPicture> CPicsOpener::MakePicture(const CPictureSource& pixels, const std::string& name)
{
    const int width = pixels.GetWidth();
    const int height = pixels.GetHeight();
    if (width < 1 || height < 1 || !pixels.GetRgbaPixels())
        return nullptr;
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CWxDeviceContext(dc).DrawPicture(pixels, CRect(0, 0, width, height));
    return CPics::NewPicture(dc, CRect(0, 0, width, height), name);
}

void InstallPictureServices(CRazoruApp& app)
{
    app.SetPictureOpener(std::make_unique<CPicsOpener>());
    // The function is queued and runs later on the interface thread; without a wx application
    // object it is dropped.
    app.m_PostToInterfaceThread = [](std::function<void()> function) {
        if (wxTheApp)
            wxTheApp->CallAfter(std::move(function));
    };
}
