// The page paint pass: background colour and tiled picture aligned to the
// page, picture tiling for elements, the scroll-size rule and the paint of
// a damaged area.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "elements/PageElements.h"
#include "text/CssValues.h"
#include "model/ElementStyle.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/AppHoldings.h"
#include "util/DeviceContext.h"
#include "util/Picture.h"
#include "view/InputView.h"

void CInputView::InvalidatePageRect(const CRect& pageArea)
{
    if (m_screen.m_pWindowLink && !pageArea.IsRectEmpty())
        m_screen.m_pWindowLink->RequestRepaint(pageArea);
}

void CInputView::InvalidateViewBelow(CPoint pagePoint)
{
    // Far enough to reach past any page, small enough not to overflow when
    // the window moves it by its scroll origin.
    constexpr int kFar = 1 << 28;
    InvalidatePageRect(CRect(-kFar, pagePoint.y, kFar, kFar));
}

namespace {

// The smallest scale at which the last scroll position, a window's length
// before the end of the scroll range, shows the page's end. A fixed margin
// on the proportional scale runs short on very long pages.
float ScaleReachingEnd(int pageLength, int windowLength)
{
    const int range = CInputView::kScrollLimit - windowLength;
    if (range <= 0 || pageLength <= windowLength)
        return 1.0f;
    return static_cast<float>(static_cast<double>(pageLength - windowLength) / range + 1e-4);
}

// Whether the page colour shows through a picture: a transparent colour,
// or an alpha channel (a PNG whose pixels may be see-through).
bool SeeThrough(const CPicture& picture)
{
    return picture.m_bTransparent || picture.GetBitsPerPixel() == 32;
}

} // namespace

CInputView::ScrollSizes CInputView::ComputeScrollSizes(int pageBottom, int drawnRight, int flowLeft, int flowTop,
                                                       CSize client, int hScrollPos, int hBarHeight)
{
    ScrollSizes sizes;
    // A page beyond the scroll range is mapped onto it through a scale.
    auto limit = [](int& total, float& scale) {
        scale = 1.0f;
        if (total > kScrollLimit) {
            scale = static_cast<float>(total * 0.00003125);
            total = kScrollLimit;
        }
    };
    const int pageHeight = pageBottom + 2 * flowTop;
    const int pageWidth = drawnRight + flowLeft;
    sizes.totalHeight = pageHeight;
    limit(sizes.totalHeight, sizes.scaleY);
    sizes.totalWidth = pageWidth;
    limit(sizes.totalWidth, sizes.scaleX);
    sizes.pageWidth = client.cx - 40;
    sizes.pageHeight = client.cy - 40;
    // The extra 0.05 lets the last scroll position reach the page's end.
    if (sizes.scaleY > 1.0f) {
        sizes.scaleY += 0.05f;
        sizes.scaleY = std::max(sizes.scaleY, ScaleReachingEnd(pageHeight, client.cy));
        sizes.pageHeight = static_cast<int>(sizes.pageHeight / sizes.scaleY);
    }
    if (sizes.scaleX > 1.0f)
        sizes.scaleX = std::max(sizes.scaleX, ScaleReachingEnd(pageWidth, client.cx));
    const int s = (hScrollPos != 0 && sizes.totalWidth >= sizes.pageWidth) ? hBarHeight : 0;
    if (sizes.totalHeight > client.cy + s) {
        sizes.totalHeight += hBarHeight;
        sizes.verticalBarEnabled = true;
    } else {
        sizes.totalHeight = 4 * client.cy;
        sizes.pageHeight = 2 * client.cy;
        sizes.verticalBarEnabled = false;
    }
    for (int* v : {&sizes.totalWidth, &sizes.totalHeight, &sizes.pageWidth, &sizes.pageHeight})
        if (*v < 0 || *v > 100000)
            *v = 0;
    return sizes;
}

CInputView::ScrollSizes CInputView::UpdateScrollSizes(CSize client, int hScrollPos, int hBarHeight)
{
    const ScrollSizes sizes =
        ComputeScrollSizes(m_lineTable.m_pageBottom, m_lineTable.m_drawnBounds.right, m_lineTable.m_flowLeft,
                           m_lineTable.m_flowTop, client, hScrollPos, hBarHeight);
    m_screen.m_scrollScaleX = sizes.scaleX;
    m_screen.m_scrollScaleY = sizes.scaleY;
    return sizes;
}

int CInputView::PageToScrollY(int pageY) const
{
    return static_cast<int>(pageY / m_screen.m_scrollScaleY);
}

int CInputView::ScrollToPageY(int scrollY) const
{
    return static_cast<int>(std::lround(scrollY * static_cast<double>(m_screen.m_scrollScaleY)));
}

CSize CInputView::OffscreenSizeFor(CSize client)
{
    return CSize(std::abs(client.cx) + 30, std::abs(client.cy) + 30);
}

CBodyElement* CInputView::FindBodyElement() const
{
    const CTreeNode* root = GetDisplayedRoot();
    if (!root)
        return nullptr;
    for (CTreeNode* node = root->GetFirstChild(); node; node = node->GetNextSibling())
        if (node->GetTagCode() == TAG_BODY)
            return dynamic_cast<CBodyElement*>(node->GetElement());
    return nullptr;
}

COLORREF CInputView::DefaultBackColor() const
{
    return AppHoldings() ? AppHoldings()->m_crPageBack : RGB(255, 255, 255);
}

COLORREF CInputView::PageBackColor() const
{
    const CBodyElement* body = FindBodyElement();
    if (!body)
        return DefaultBackColor();
    COLORREF fill = body->m_crBackground;
    const ElementStyle* style = body->GetElementStyle();
    COLORREF styleColor = 0;
    if (style && !style->backgroundColor.empty() && ParseCssColor(style->backgroundColor, styleColor))
        fill = styleColor;
    return fill;
}

const CPicture* CInputView::PageBackPicture()
{
    CBodyElement* body = FindBodyElement();
    if (!body)
        return nullptr;
    if (!body->GetPictureSource().empty())
        body->LoadPicture(this);
    const ElementStyle* style = body->GetElementStyle();
    const bool styleHasPicture = style && !style->backgroundImage.empty() && body->GetBackgroundPicture();
    const CPicture* picture = styleHasPicture ? body->GetBackgroundPicture() : body->GetPicture();
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return nullptr;
    return picture;
}

void CInputView::PaintBackground(CDeviceContext& dc, const CRect& area)
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE)
        return;
    const CRect box = (area.Width() == 0 || area.Height() == 0) ? dc.GetClipBox() : area;
    CBodyElement* body = FindBodyElement();
    const ElementStyle* style = body ? body->GetElementStyle() : nullptr;
    const bool styleHasPicture = style && !style->backgroundImage.empty() && body->GetBackgroundPicture();
    const CPicture* picture = PageBackPicture();
    const COLORREF fill = PageBackColor();
    const CPicture* own = body ? body->GetPicture() : nullptr;
    const bool skipFill = (own && !SeeThrough(*own)) || styleHasPicture;
    if (!skipFill)
        FillRectSafe(dc, box, fill);
    if (!picture)
        return;
    if (SeeThrough(*picture))
        FillRectSafe(dc, box, fill);
    // Tiles sit on the page's grid, so separate repaints line up.
    dc.TilePicture(*picture, box, CPoint(0, 0));
}

void CInputView::DrawPicture(CDeviceContext& dc, const CPictureSource* picture, const CRect& rect, CPoint first,
                             CPoint last, bool clip)
{
    if (!picture || rect.IsRectEmpty() || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return;
    auto inside = [&rect](CPoint p) {
        return p.x > rect.left && p.x < rect.right && p.y > rect.top && p.y < rect.bottom;
    };
    const bool none = first.x == -10000 && first.y == -10000 && last.x == -10000 && last.y == -10000;
    const bool cutFirst = clip && !none && inside(first);
    const bool cutLast = clip && !none && inside(last);
    // The shape is cut into horizontal bands: above the first point the
    // band starts at its x; below the last point it ends at its x.
    std::vector<int> ys{rect.top, rect.bottom};
    if (cutFirst)
        ys.push_back(first.y);
    if (cutLast)
        ys.push_back(last.y);
    std::sort(ys.begin(), ys.end());
    const CPoint origin = rect.TopLeft();
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        CRect band(rect.left, ys[i], rect.right, ys[i + 1]);
        if (cutFirst && band.bottom <= first.y)
            band.left = first.x;
        if (cutLast && band.top >= last.y)
            band.right = last.x;
        if (!band.IsRectEmpty())
            dc.TilePicture(*picture, band, origin);
    }
}

void CInputView::DrawPageElements(CDeviceContext& dc, const CRect& area)
{
    if (m_screen.m_pDrawElements) {
        m_screen.m_pDrawElements(*this, dc, area);
        return;
    }
    CTreeNode* root = GetDisplayedRoot();
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!root || !tree)
        return;
    // Drawing applies the styles of containers to the document's current
    // format on the way down and takes them off on the way up; what the
    // format was before is kept whatever happens in between.
    TextFormat saved;
    m_pDocument->GetCharFormat(saved);
    tree->LayoutPage(this, &dc, area, root);
    m_pDocument->SetCharFormat(saved);
}

CInputView::ScrollSizes CInputView::LayoutPage(CDeviceContext& dc, CSize client, int hScrollPos, int hBarHeight,
                                               int shownBottom)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (tree) {
        TextFormat saved;
        m_pDocument->GetCharFormat(saved);
        saved.fontSlot = -1;
        m_lineTable.m_layoutWidth = client.cx;
        // The walk starts from the page's own format: typing in bold text
        // must not make the text laid out before it bold.
        if (m_pLayoutBaseRoot != GetDisplayedRoot() || !m_pLayoutBaseRoot) {
            m_layoutBaseFormat = saved;
            m_pLayoutBaseRoot = GetDisplayedRoot();
        }
        m_pDocument->SetCharFormat(m_layoutBaseFormat);
        // A change the view could bound is laid out from the block that
        // holds it; anything else lays the whole page out.
        if (!m_partial.HasChange() || !tree->RelayoutWithSavedLines(this, &dc)) {
            m_lineTable.m_leftFloats.clear();
            m_lineTable.m_rightFloats.clear();
            m_pass.m_walk = LayoutWalk::Placing;
            tree->LayoutWholeViewFirstPart(this, &dc, m_partial.layOutShownFirst ? shownBottom : -1);
        }
        m_pDocument->SetCharFormat(saved);
        ++m_pass.m_nPageLayouts;
    }
    m_pass.m_needsLayout = false;
    m_partial.layOutShownFirst = false;
    return UpdateScrollSizes(client, hScrollPos, hBarHeight);
}

void CInputView::PaintSelection(CDeviceContext& dc)
{
    // The highlight, with the handles of a single selected object.
    if (CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr)
        tree->DrawSingleObjectHandles(dc, this, GetDisplayedRoot(), 0);
    else
        DrawSelection(dc);
}

void CInputView::PaintPage(CDeviceContext& dc, const CRect& area)
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE || m_screen.m_previewMode || area.IsRectEmpty() ||
        m_printing.State().m_printing)
        return;
    dc.SaveClip();
    dc.IntersectClipRect(area);
    const CRect box = dc.GetClipBox();
    if (!box.IsRectEmpty()) {
        PaintBackground(dc, box);
        m_pass.m_walk = LayoutWalk::Painting;
        // After a layout that changed one block only, a paint inside what
        // it changed ends with that block.
        const CRect& changed = m_partial.changedArea;
        if (changed.IsRectEmpty() || box.top < changed.top || box.bottom > changed.bottom)
            m_pass.m_pRelayoutStart = nullptr;
        // A page laid out as far as it shows is drawn that far.
        if (m_partial.unfinished)
            m_pass.m_pRelayoutStart = m_partial.LastBlockLaidOut();
        m_pass.m_bDrawStop = false;
        DrawPageElements(dc, box);
        m_pass.m_pRelayoutStart = nullptr;
        m_pass.m_bDrawStop = false;
        if (m_screen.m_drawingSelection)
            PaintSelection(dc);
        // A running drag's lines lie over everything.
        m_mouse.PaintFeedback(dc);
        m_screen.m_paintedOnce = true;
    }
    dc.RestoreClip();
    // Runs have looked their fonts up again by the end of a paint, and the
    // repaint after Undo or Redo is over.
    if (AppHoldings()) {
        AppHoldings()->m_bFontCacheReset = false;
        AppHoldings()->m_bUndoRedoRepaint = 0;
    }
}
