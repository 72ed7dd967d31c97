/*
 * Extends the Html tree's image list with six 16 by 16 icons drawn at run time. DrawIcon paints
 * each one on a magenta ground, which then becomes the transparent part. An icon's number is its
 * place in the list, so the order of the Add calls must agree with SitePanelIcon.
 */
#include "site/gui/SitePanelImages.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include "site/SitePanelTabs.h"
#include "site/gui/WxTreeControl.h"

namespace {

constexpr int kSize = 16;

// One icon: a shape on the mask colour.
enum class Shape { Sheet, Folder, Badge };

wxBitmap DrawIcon(Shape shape, const wxColour& fill, const char* mark)
{
    const wxColour mask(255, 0, 255);
    wxBitmap bitmap(kSize, kSize, 24);
    {
        // The inner block ends the DC's life, and so releases the bitmap, before the mask is made
        // from it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(mask));
        dc.Clear();
        dc.SetPen(wxPen(fill.ChangeLightness(50)));
        dc.SetBrush(wxBrush(fill));
        switch (shape) {
        case Shape::Sheet: {
            const wxPoint sheet[] = {{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}};
            dc.DrawPolygon(5, sheet);
            dc.SetPen(wxPen(wxColour(120, 120, 140)));
            // Draws three lines, at y = 6, 8 and 10; the next value, 12, ends the loop.
            for (int y = 6; y <= 11; y += 2)
                dc.DrawLine(5, y, 11, y);
            break;
        }
        case Shape::Folder: {
            const wxPoint folder[] = {{1, 4}, {6, 4}, {7, 5}, {14, 5}, {14, 13}, {1, 13}};
            dc.DrawPolygon(6, folder);
            break;
        }
        case Shape::Badge:
            dc.DrawRoundedRectangle(1, 1, kSize - 2, kSize - 2, 3);
            break;
        }
        if (mark && *mark) {
            dc.SetFont(wxFont(wxFontInfo(7).Family(wxFONTFAMILY_SWISS).Bold()));
            dc.SetTextForeground(*wxWHITE);
            const wxSize extent = dc.GetTextExtent(mark);
            // Centres the mark: a text of 6 by 10 starts at (5, 3).
            dc.DrawText(mark, (kSize - extent.x) / 2, (kSize - extent.y) / 2);
        }
    }
    bitmap.SetMask(new wxMask(bitmap, mask));
    return bitmap;
}

} // namespace

wxImageList* MakeSitePanelImages()
{
    wxImageList* images = CWxTreeControl::MakeHtmlTreeImages();
    // The four tabs: Html, Group, Gallery, Site (the Site tab's icon is
    // also the site root's), then a page and a folder.
    images->Add(DrawIcon(Shape::Badge, wxColour(200, 90, 40), "<>"));
    images->Add(DrawIcon(Shape::Badge, wxColour(110, 70, 160), "G"));
    images->Add(DrawIcon(Shape::Badge, wxColour(40, 140, 120), "*"));
    images->Add(DrawIcon(Shape::Badge, wxColour(40, 100, 190), "W"));
    images->Add(DrawIcon(Shape::Sheet, wxColour(245, 245, 250), ""));
    images->Add(DrawIcon(Shape::Folder, wxColour(230, 190, 80), ""));
    // Checks only the number of icons; two swapped Add calls would pass unnoticed.
    wxASSERT(images->GetImageCount() == SitePanelIcon::kCount);
    return images;
}
