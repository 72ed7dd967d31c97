/*
 * Paints file previews and writes page snapshots. Pages take one path: RenderPageBitmap has the
 * page painted into an off-screen bitmap, which DrawFilePreview stretches into a control and
 * SavePageSnapshot turns into a picture file. Web pictures of link targets skip that bitmap and
 * are fitted straight onto the target. An invalid bitmap is the sign of failure between these
 * steps.
 */
#include "shell/gui/WxFilePreview.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <memory>

#include "platform/gui/Pics.h"
#include "platform/gui/WxDeviceContext.h"
#include "platform/FileNamePrompt.h"
#include "shell/FilePreview.h"
#include "shell/RazoruApp.h"
#include "util/PictureFitting.h"
#include "util/UrlHelpers.h"

void DrawFilePreview(CRazoruApp& app, const std::string& path, wxDC& dc, const wxRect& area,
                     const CRect& rect, unsigned kind, const std::string& themeName)
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    if (kind == FILE_KIND_LINK && IsWebImageFileName(path)) {
        // wxRect's right and bottom edges are inclusive and CRect's are exclusive, hence the + 1:
        // x 10 with width 100 gives GetRight() 109 and a right edge of 110.
        const CRect into = rect.IsRectEmpty() ? CRect(area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1) : rect;
        dc.SetBrush(wxBrush(face));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(into.left, into.top, into.Width(), into.Height());
        wxBusyCursor wait;
        CWxDeviceContext target(dc);
        DrawPictureFitted(app.OpenPictureFile(path.c_str(), 0, "-fast"), into, target);
        return;
    }
    wxBitmap page;
    {
        wxBusyCursor wait;
        page = RenderPageBitmap(app, path, PagePreviewSize(rect), themeName);
    }
    // An empty area has to stop here too, since an image cannot be scaled to a zero width or
    // height.
    if (!page.IsOk() || area.IsEmpty()) {
        dc.SetBrush(wxBrush(face));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(area);
        return;
    }
    const wxImage scaled = page.ConvertToImage().Scale(area.width, area.height, wxIMAGE_QUALITY_HIGH);
    dc.DrawBitmap(wxBitmap(scaled), area.x, area.y);
}

wxBitmap RenderPageBitmap(CRazoruApp& app, const std::string& path, CSize size, const std::string& themeName)
{
    if (size.cx < 1 || size.cy < 1)
        return wxBitmap();
    wxBitmap bitmap(size.cx, size.cy, 24);
    wxMemoryDC mem(bitmap);
    mem.SetBackground(*wxWHITE_BRUSH);
    mem.Clear();
    CWxDeviceContext dc(mem);
    const bool drawn = RenderPageFile(app, path, size, dc, themeName);
    // The bitmap must leave the device context before it is converted or selected elsewhere.
    mem.SelectObject(wxNullBitmap);
    return drawn ? bitmap : wxBitmap();
}

bool SavePageSnapshot(CRazoruApp& app, const std::string& pagePath, const std::string& picturePath)
{
    const wxBitmap page = RenderPageBitmap(app, pagePath, kPageSnapshotSize);
    if (!page.IsOk())
        return false;
    wxBitmap copy(page);
    wxMemoryDC mem(copy);
    std::unique_ptr<CPics> picture = CPics::NewPicture(mem, CRect(CPoint(0, 0), kPageSnapshotSize), picturePath);
    mem.SelectObject(wxNullBitmap);
    if (!picture)
        return false;
    const bool saved = picture->SavePictureAs(picturePath) == 1;
    // The picture is handed back for closing whether or not saving succeeded, so the result is
    // kept first.
    CPics::ClosePicture(std::move(picture));
    return saved;
}

namespace {

class CAppPagePreviews : public IPagePreviewService {
public:
    explicit CAppPagePreviews(CRazoruApp& app) : m_app(app) {}
    bool RenderPage(const std::string& path, const std::string& themeName, CSize size,
                    CDeviceContext& dc) override
    {
        return RenderPageFile(m_app, path, size, dc, themeName);
    }
    bool SavePageSnapshot(const std::string& pagePath, const std::string& picturePath) override
    {
        // The leading :: is needed: the member of the same name hides the free function.
        return ::SavePageSnapshot(m_app, pagePath, picturePath);
    }

private:
    // Not owned; the application must outlive the service.
    CRazoruApp& m_app;
};

} // namespace

std::unique_ptr<IPagePreviewService> MakePagePreviewService(CRazoruApp& app)
{
    return std::make_unique<CAppPagePreviews>(app);
}
