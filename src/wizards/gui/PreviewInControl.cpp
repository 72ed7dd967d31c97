// Theme previews and the sunken edge of the wizards' preview controls.
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "platform/PagePreviewService.h"
#include "platform/gui/WxDeviceContext.h"
#include "text/ThemeFile.h"
#include "wizards/ThemePropertiesDlg.h"
#include "wizards/gui/WizardWindows.h"

// Paints a theme preview into a rectangle and puts a two-pixel bevel around it.
// DrawPreviewInControl fills the area with the button face colour, has the preview service render
// the sample page into an off-screen bitmap of the same size, and copies that bitmap only if
// rendering succeeded. DrawSunkenEdge comes last, so the edge lies over the picture and shows even
// when no page was drawn.
void DrawSunkenEdge(wxDC& dc, const wxRect& area)
{
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const int left = area.x, top = area.y, right = area.GetRight(), bottom = area.GetBottom();
    auto frame = [&](int inset, const wxColour& topLeft, const wxColour& bottomRight) {
        dc.SetPen(wxPen(topLeft));
        dc.DrawLine(left + inset, top + inset, right - inset, top + inset);
        dc.DrawLine(left + inset, top + inset, left + inset, bottom - inset);
        dc.SetPen(wxPen(bottomRight));
        // DrawLine leaves out its end point, hence the + 1: with left 0 and right 9 the outer
        // bottom line runs to 10 and so covers the corner pixel 9.
        dc.DrawLine(left + inset, bottom - inset, right - inset + 1, bottom - inset);
        dc.DrawLine(right - inset, top + inset, right - inset, bottom - inset);
    };
    frame(0, shadow, light);
    frame(1, dark, face);
}

void DrawPreviewInControl(wxDC& dc, const wxRect& area, const std::string& themeName)
{
    IPagePreviewService& previews = GetPagePreviewService();
    const std::string page = ThemeFilePath(RunThemeFolders(), kThemeSamplePage);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(area);
    if (!page.empty() && area.width > 0 && area.height > 0) {
        wxBitmap bitmap(area.width, area.height, 24);
        wxMemoryDC mem(bitmap);
        mem.SetBackground(*wxWHITE_BRUSH);
        mem.Clear();
        bool drawn = false;
        {
            wxBusyCursor wait;
            CWxDeviceContext target(mem);
            drawn = previews.RenderPage(page, themeName, CSize(area.width, area.height), target);
        }
        // The bitmap must leave the memory DC before another DC may draw it; the block above has
        // already ended the target that wraps this DC.
        mem.SelectObject(wxNullBitmap);
        if (drawn)
            dc.DrawBitmap(bitmap, area.x, area.y);
    }
    DrawSunkenEdge(dc, area);
}
