// Printing the page: where a print command goes, the layout for the
// paper's width, and each printed page (title, page number, date, the page
// colour, the background picture and the page's band of the layout). The
// printer's job and its device context are the window side's; this side
// draws on any device context whose mapping gives printer pixels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "html/SaveDoc.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/AppHoldings.h"
#include "util/DeviceContext.h"
#include "util/Picture.h"
#include "view/InputView.h"

namespace {

// The header's and footer's texts.
constexpr const char* kPageNumberFormat = "Page %d of %d";
constexpr const char* kDateFormat = "%d/%d/%d  %d:%02d";
constexpr const char* kHeaderFace = "Times New Roman";

int Ceiling(double value)
{
    return static_cast<int>(std::ceil(value));
}

// How far right the laid-out page reaches: its widest content or the
// right edge of what it placed.
int ContentRight(const ViewLineTable& lines)
{
    return std::max(lines.m_contentRight, lines.m_drawnBounds.right);
}

// The title and "Page n of m" above the printable area and the date below
// it, in a 12-point face, in printer pixels.
void DrawHeadings(CDeviceContext& dc, const PrintGeometry& g, int page, int pageCount,
                  const std::string& title, const std::string& date)
{
    FontSpec font;
    font.faceName = kHeaderFace;
    font.pixelHeight = static_cast<int>(g.resolutionY / 6);
    const FontSpec oldFont = dc.SelectFont(font);
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    const COLORREF oldBack = dc.SetBkColor(RGB(255, 255, 255));
    const COLORREF oldText = dc.SetTextColor(RGB(0, 0, 0));
    dc.ResetClip();
    const int left = static_cast<int>(g.resolutionX / 2);
    const int right = static_cast<int>(g.printWidth + g.resolutionX / 2);
    dc.TextOut(CPoint(left, 2), title);
    char number[64];
    std::snprintf(number, sizeof number, kPageNumberFormat, page, pageCount);
    dc.TextOut(CPoint(right - dc.GetTextExtent(number).cx, 2), number);
    const CSize dateSize = dc.GetTextExtent(date);
    dc.TextOut(
        CPoint(right - dateSize.cx, static_cast<int>(g.resolutionY + g.printPageHeight - 2) - dateSize.cy),
        date);
    dc.SelectFont(oldFont);
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldText);
}

} // namespace

CViewPrinting::PrintRoute CViewPrinting::ChoosePrintRoute(int command, bool browserShown) const
{
    const bool framePane = m_view.GetDocument() && m_view.GetDocument()->m_bFrameset &&
                           m_view.GetDocument()->FindFrameOfView(&m_view) != nullptr;
    if (command == kCmdFilePrintPreview)
        return framePane ? PrintRoute::FramePane : PrintRoute::Page;
    if (m_view.m_screen.m_previewMode && browserShown)
        return PrintRoute::Browser;
    if (m_view.m_screen.m_viewMode == CInputView::VIEWMODE_SOURCE)
        return PrintRoute::Source;
    if (command == kCmdFilePrint && framePane)
        return PrintRoute::FramePane;
    return PrintRoute::Page;
}

bool CViewPrinting::CanPrint() const
{
    const CTreeNode* root = m_view.GetDisplayedRoot();
    const CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    return root && tree && root != tree->GetRoot() && root->GetFirstChild();
}

void CViewPrinting::LayOutForPrinting(CDeviceContext& measure, int layoutWidth)
{
    // A whole layout: the blocks' saved starts hold for the window's width.
    m_view.m_partial.Invalidate();
    m_view.m_pass.m_fullRelayout = true;
    m_view.LayoutPage(measure, CSize(layoutWidth, m_state.m_geometry.printPageHeight), 0, 0);
    m_bLaidOutForPrint = true;
}

int CViewPrinting::PreparePrinting(CDeviceContext& measure, const PrintGeometry& geometry)
{
    m_state.m_pageCount = 0;
    if (!CanPrint() || !geometry.IsValid())
        return 0;
    m_state.m_geometry = geometry;
    const int printWidth = geometry.printWidth;
    float scale = geometry.Scale();
    // The paper's width, or the page's content as wide as it was laid out
    // when that is wider.
    const int contentWidth = static_cast<int>(ContentRight(m_view.m_lineTable) * scale);
    LayOutForPrinting(measure, Ceiling(std::max(printWidth, contentWidth) / static_cast<double>(scale)));
    // Content wider than the paper: the scale shrinks until the widest
    // content fits, and the page is laid out again as wide as the paper
    // then holds, so that nothing runs past its right edge.
    if (const int contentRight = ContentRight(m_view.m_lineTable); contentRight > printWidth / scale) {
        scale = static_cast<float>(printWidth) / contentRight;
        LayOutForPrinting(measure, contentRight);
    }
    m_state.m_printScale = scale;
    const int bottom = std::max(m_view.m_lineTable.m_pageBottom, m_view.m_lineTable.m_drawnBounds.bottom);
    m_state.m_pageCount =
        std::max(1, Ceiling(bottom * static_cast<double>(scale) / geometry.printPageHeight));
    return m_state.m_pageCount;
}

void CViewPrinting::BeginPrinting()
{
    m_state.m_printing = true;
}

void CViewPrinting::EndPrinting()
{
    m_state.m_printing = false;
    m_state.m_postPrint = true;
    m_bLaidOutForPrint = false;
    m_view.m_partial.Invalidate();
    m_view.m_pass.m_needsLayout = true;
    m_view.m_pass.m_fullRelayout = true;
    m_view.InvalidateClientArea();
}

std::string CViewPrinting::SavePaneForPrinting()
{
    const std::string folder = AppHoldings() ? AppHoldings()->m_strTempFolder : std::string();
    if (folder.empty() || !m_view.GetDocument())
        return {};
    const std::string path = folder + "/" + kPrintPageName;
    CSaveDoc saver(m_view.GetDocument());
    return saver.Save(&m_view, path, true) ? path : std::string();
}

std::string CViewPrinting::FormatPrintDate(const std::tm& now)
{
    char text[64];
    std::snprintf(text, sizeof text, kDateFormat, now.tm_mon + 1, now.tm_mday, now.tm_year + 1900,
                  now.tm_hour, now.tm_min);
    return text;
}

void CViewPrinting::PrintPage(CDeviceContext& dc, int page, const std::string& title, const std::tm& now)
{
    const PrintGeometry& g = m_state.m_geometry;
    const float scale = m_state.m_printScale;
    if (!g.IsValid() || scale <= 0.0f || page < 1)
        return;
    // The mapping on entry gives printer pixels (a preview's shrinks them
    // onto its bitmap); the page's own mapping goes on top of it.
    const CPoint baseOrigin = dc.GetOrigin();
    const double baseX = dc.GetScaleX();
    const double baseY = dc.GetScaleY();
    const double halfX = g.resolutionX / 2;
    const double halfY = g.resolutionY / 2;

    DrawHeadings(dc, g, page, m_state.m_pageCount, title, FormatPrintDate(now));

    // The printable area in the page's colour; nothing is drawn outside it.
    const CRect printable(
        static_cast<int>((g.resolutionX + 1) / 2), static_cast<int>((g.resolutionY + 1) / 2),
        static_cast<int>(g.printWidth + halfX + 0.5), static_cast<int>(g.printPageHeight + halfY + 0.5));
    dc.SetClipRect(printable);
    CInputView::FillRectSafe(dc, printable, m_view.PageBackColor());

    // Layout pixels onto the paper: the page's left edge at the left
    // margin, this page's band at the top margin.
    const double s = static_cast<int>(scale * 100 + 0.5) / 100.0;
    const int top = static_cast<int>((page - 1) * g.printPageHeight / scale + 0.5);
    const int windowX = static_cast<int>(-halfX / scale);
    const int windowY = static_cast<int>(-halfY / scale) + top;
    dc.SetScale(baseX * s, baseY * s);
    dc.SetOrigin(CPoint(baseOrigin.x + static_cast<int>(std::lround(-windowX * s * baseX)),
                        baseOrigin.y + static_cast<int>(std::lround(-windowY * s * baseY))));

    // The background picture's tiles start at multiples of its height, so
    // they line up across page breaks.
    if (const CPicture* picture = m_view.PageBackPicture()) {
        const int width = Ceiling(g.printWidth / scale);
        const int height = Ceiling(g.printPageHeight / scale);
        const int tileTop = top / picture->GetHeight() * picture->GetHeight();
        dc.TilePicture(*picture, CRect(0, tileTop, width, top + height), CPoint(0, 0));
    }

    const bool printing = m_state.m_printing;
    m_state.m_printing = true;
    PrintPageBody(dc, page - 1);
    m_state.m_printing = printing;
    dc.ResetClip();
    dc.SetScale(baseX, baseY);
    dc.SetOrigin(baseOrigin);
}

void CViewPrinting::PrintPageBody(CDeviceContext& dc, int index)
{
    const PrintGeometry& g = m_state.m_geometry;
    const double scale = m_state.m_printScale;
    const int top = Ceiling(index * g.printPageHeight / scale);
    const CRect band(0, top, Ceiling(g.printWidth / scale), top + Ceiling(g.printPageHeight / scale));
    const LayoutWalk walk = m_view.m_pass.m_walk;
    m_view.m_pass.m_walk = LayoutWalk::Painting;
    m_view.m_pass.m_pRelayoutStart = nullptr;
    m_view.m_pass.m_bDrawStop = false;
    m_view.DrawPageElements(dc, band);
    m_view.m_pass.m_bDrawStop = false;
    m_view.m_pass.m_walk = walk;
}
