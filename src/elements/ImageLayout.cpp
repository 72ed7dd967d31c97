// An IMG on the page: its picture from the application's picture cache (or
// the theme's picture list), its box placed on the current line or
// floating beside the lines, and the alignment it takes and gives back.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "elements/ImageElements.h"
#include "model/RazoruDoc.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/LinkRules.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"
#include "model/LayoutContext.h"

namespace {

// A pixel count as written in an attribute ("12", "\"12\"", "12px");
// fallback for an empty, negative or non-numeric value, or a percentage.
int ParsePixels(const std::string& text, int fallback)
{
    const std::string value = StripQuotes(text);
    if (value.empty() || value[0] < '0' || value[0] > '9' || value.find('%') != std::string::npos)
        return fallback;
    const long n = std::strtol(value.c_str(), nullptr, 10);
    return n > 10000 ? 10000 : static_cast<int>(n);
}

bool IsHttpAddress(const std::string& path)
{
    return ascii::StartsWithNoCase(path, "http://") || ascii::StartsWithNoCase(path, "https://");
}

// The placement an unknown ALIGN gives: the paragraph's alignment, left
// and right becoming floats.
int PlacementOfParagraph(int alignment)
{
    switch (alignment) {
    case ALIGN_LEFT:
        return OBJALIGN_FLOAT_LEFT;
    case ALIGN_RIGHT:
        return OBJALIGN_FLOAT_RIGHT;
    default:
        return alignment;
    }
}

} // namespace

CImageElement::~CImageElement()
{
    ReleasePicture();
}

bool CImageElement::IsFloat() const
{
    const int placement = Marks()->placement;
    return placement == OBJALIGN_FLOAT_LEFT || placement == OBJALIGN_FLOAT_RIGHT;
}

void CImageElement::ReleasePicture()
{
    // A fetch still on its way is called off: it never reports to an
    // element that moved on or is gone.
    if (m_nPictureFetch && AppHoldings())
        AppHoldings()->CancelPictureFetch(m_nPictureFetch);
    m_nPictureFetch = 0;
    if (AppHoldings()) {
        if (m_pBasePicture && m_pBasePicture != m_pPicture)
            AppHoldings()->ReleasePicture(m_pBasePicture);
        if (m_pPicture)
            AppHoldings()->ReleasePicture(m_pPicture);
    }
    m_pBasePicture = nullptr;
    m_pPicture = nullptr;
}

void CImageElement::TakeOpenedPicture(CLayoutContext* view, CPicture* picture)
{
    m_pPicture = picture;
    if (!picture)
        return;
    // With overlay text the opened picture is kept as the base and a copy
    // with the text on it is shown.
    if (!m_overlay.text.empty()) {
        if (CPicture* drawn = RenderOverlay(view, *picture)) {
            m_pBasePicture = picture;
            m_pPicture = drawn;
            m_nPictureModified = 1;
        }
    }
    m_nNaturalWidth = m_pPicture->GetWidth();
    m_nNaturalHeight = m_pPicture->GetHeight();
    if (!m_nPictureModified && !m_strSrc.empty() && !IsImageFileName(StripQuotes(m_strSrc)))
        m_nPictureModified = 1;
}

void CImageElement::FetchWebPicture(const std::string& url)
{
    m_nPictureFetch = AppHoldings()->FetchRemotePicture(url, AppHoldings()->m_strLocalCopyFolder,
                                                 [this](CPicture* picture, const std::string& localCopy) {
        m_nPictureFetch = 0;
        if (!picture)
            return;
        CLayoutContext* view = GetDocument() ? GetDocument()->GetLayoutContext() : nullptr;
        m_strLocalPicture = localCopy;
        TakeOpenedPicture(view, picture);
        // The page is laid out again with the picture's own size.
        if (view)
            view->LayOutAgainForArrival();
    });
}

void CImageElement::LoadPicture(CLayoutContext* view)
{
    if (!AppHoldings())
        return;
    // A picture opened under another theme is opened again.
    if (view && m_strThemeName != view->m_options.m_themeName) {
        ReleasePicture();
        m_bPictureLoaded = false;
        m_strThemeName = view->m_options.m_themeName;
    }
    const std::string source = StripQuotes(m_strSrc);
    const std::string path = source.empty() ? std::string() : ResolveLinkPath(source, StripQuotes(GetPageFolder()));
    // A new SRC opens its picture.
    if (m_bPictureLoaded && path != m_strPicturePath) {
        ReleasePicture();
        m_bPictureLoaded = false;
    }
    if (m_pPicture || m_bPictureLoaded || m_nPictureFetch)
        return;
    m_strPicturePath = path;
    m_strThemeFile = {};
    m_bPictureLoaded = true;
    if (path.empty())
        return;
    // A file name with an extension is a file (or a web picture, which
    // arrives through the application's fetch, never by blocking layout).
    if (HasShortExtension(path)) {
        if (IsHttpAddress(path)) {
            FetchWebPicture(path);
            return;
        }
        if (CPicture* picture = AppHoldings()->OpenPicture(path, -1, 0)) {
            m_strLocalPicture = path;
            TakeOpenedPicture(view, picture);
            return;
        }
    }
    // Otherwise the theme's list of pictures may name it, with a text to
    // draw on it.
    std::string file;
    std::string text;
    if (view && view->LookupStyleEntry(path, file, text)) {
        if (!text.empty() && text != "\"\"") {
            m_nPictureModified = 1;
            if (m_overlay.text.empty())
                m_overlay.text = StripQuotes(text);
        }
        file = StripQuotes(file);
        m_strThemeFile = file;
        if (CPicture* picture = AppHoldings()->OpenPicture(file, -1, 0)) {
            m_strLocalPicture = file;
            TakeOpenedPicture(view, picture);
        }
        return;
    }
    std::string decoded = path;
    DecodeUrlText(decoded);
    if (CPicture* picture = AppHoldings()->OpenPicture(decoded, -1, 0)) {
        m_strLocalPicture = decoded;
        TakeOpenedPicture(view, picture);
    }
}

void CImageElement::AdoptPicture(CPicture* picture, const std::string& source, bool keepBase)
{
    NoteChange();
    // Text drawn on a picture without text: that picture is the one kept.
    if (keepBase && !m_pBasePicture && m_pPicture != picture)
        m_pBasePicture = m_pPicture;
    if (AppHoldings()) {
        if (m_pPicture && m_pPicture != m_pBasePicture && m_pPicture != picture)
            AppHoldings()->ReleasePicture(m_pPicture);
        if (!keepBase && m_pBasePicture && m_pBasePicture != picture)
            AppHoldings()->ReleasePicture(m_pBasePicture);
    }
    if (!keepBase)
        m_pBasePicture = nullptr;
    const ParsedAttribute src{ATTR_SRC, "SRC", source};
    SetAttributes({&src, 1});
    const std::string stored = StripQuotes(m_strSrc);
    m_strPicturePath = stored.empty() ? std::string() : ResolveLinkPath(stored, StripQuotes(GetPageFolder()));
    m_pPicture = picture;
    m_bPictureLoaded = true;
    if (picture) {
        m_nNaturalWidth = picture->GetWidth();
        m_nNaturalHeight = picture->GetHeight();
    }
}

int CImageElement::TakePlacement(CLayoutContext* view)
{
    CRazoruDoc* doc = GetDocument();
    const std::string& align = GetAlignText();
    int placement = OBJALIGN_NONE;
    if (!align.empty()) {
        placement = Marks()->placement;
        if (view->m_pass.MeasuringPass() || placement == OBJALIGN_CLEARED) {
            placement = CLayoutContext::PlacementOfAlign(align, OBJALIGN_CLEARED);
            if (placement == OBJALIGN_CLEARED) {
                SetAlignText({});
                placement = PlacementOfParagraph(doc ? doc->GetAlignment() : ALIGN_LEFT);
            }
        }
    }
    Marks()->placement = static_cast<signed char>(placement);
    view->m_pass.m_nLastPlacement = view->m_pass.m_bCellMeasuring1 || GetAlignText().empty() ? -1 : placement;
    return placement;
}

void CImageElement::FeedCellMeasure(CLayoutContext* view, const CRect& box, int penAdvance)
{
    ViewLayoutPass& pass = view->m_pass;
    if (!pass.m_bCellMeasuring1 || pass.Placing())
        return;
    pass.m_nMeasuredWidth =
        std::max(pass.m_nMeasuredWidth, pass.m_bCellMeasureMode ? box.Width() : penAdvance + box.Width());
    pass.m_nMeasuredHeight = std::max(pass.m_nMeasuredHeight, box.Height());
    if (IsFloat())
        pass.m_nMeasuredWidth = std::max(pass.m_nMeasuredWidth, m_nWidth + 1);
}

CSize CImageElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                            int* removeRequest)
{
    (void)tagCode;
    (void)depth;
    (void)removeRequest;
    if (!view || (GetLayoutFlags() & LAYOUT_SKIPPED && !view->m_pass.PaintingWalk()))
        return {};
    CRazoruDoc* doc = GetDocument();
    if (phase != LAYOUT_OPEN) {
        if (doc)
            doc->SetAlignment(m_nSavedAlignment);
        // The text after a float starts right of the left floats it
        // meets; the float keeps a 1 x 1 place in the text at its corner.
        if (IsFloat() && view->m_pass.Placing() && GetLineCount() > 0) {
            CRect box = GetLineRect(view, 0, false);
            CRect& line = view->m_lineTable.m_lineBox;
            const int edge = view->LeftFloatEdge(0, view->LineTop(), this, 20);
            if (edge > line.right) {
                line.right = edge + 1;
                line.left = edge;
                box.left = std::max(box.left, edge);
            }
            SetLineRect(view, 0, CRect(box.left, box.top, box.left + 1, box.top + 1), false);
        }
        return {};
    }
    if (view->m_pass.MeasuringPass()) {
        BuildStyle(view);
        if (doc)
            doc->GetCharFormat(Format());
        UpdateLinkState();
    }
    m_nBorder = ParsePixels(m_strBorder, 0);
    m_nVSpace = ParsePixels(m_strVSpace, 0);
    m_nHSpace = ParsePixels(m_strHSpace, 0);
    m_nWidth = ParsePixels(m_strWidth, -1);
    m_nHeight = ParsePixels(m_strHeight, -1);
    const int placement = TakePlacement(view);

    // The paragraph alignment: an inserted picture's own, else the image
    // takes the document's.
    m_nSavedAlignment = doc ? doc->GetAlignment() : ALIGN_LEFT;
    if (doc && !m_strParagraphAlign.empty())
        doc->SetAlignment(ParsePixels(m_strParagraphAlign, m_nSavedAlignment));
    else if (view->m_pass.MeasuringPass())
        SetLayoutAlignment(m_nSavedAlignment);

    LoadPicture(view);
    int border = m_nBorder;
    if (m_pPicture) {
        if (m_nWidth < 0)
            m_nWidth = m_nNaturalWidth;
        if (m_nHeight < 0)
            m_nHeight = m_nNaturalHeight;
    } else {
        // The placeholder: 20 by 20 unless a size is given, always framed.
        if (m_nWidth < 0)
            m_nWidth = 20;
        if (m_nHeight < 0)
            m_nHeight = 20;
        border = std::max(border, 1);
    }
    const BoxSides& insets = GetBoxWidths();
    const int penAdvance = view->PenX() - view->LineStartX();
    SetLayoutFlags(LAYOUT_LAID_OUT);
    SetStartLine(view->m_lineTable.m_currentLine);
    CRect box = view->PlacePicture(this, insets.left + insets.right + m_nWidth + 2 * m_nHSpace,
                                   insets.top + insets.bottom + m_nHeight + 2 * m_nVSpace, m_nVSpace, m_nHSpace,
                                   border, m_pPicture, dc, CRect(), placement, FrameColor(*view));
    FeedCellMeasure(view, box, penAdvance);
    m_nLineIndex = view->m_lineTable.m_currentLine + 1;
    SetStartLine(view->m_lineTable.m_currentLine);
    // Never left of or above the layout rectangle.
    const CRect layout = view->GetLayoutRect();
    box.OffsetRect(std::max(0, layout.left - box.left), std::max(0, layout.top - box.top));
    SetLineRect(view, 0, box, false);

    return {box.Width(), box.Height()};
}
