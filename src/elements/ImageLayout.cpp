// An IMG on the page: its picture from the application's picture cache,
// its box placed on the current line (or floating beside the lines), and
// the picture drawn in that box.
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
#include "view/InputView.h"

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

bool IsWebAddress(const std::string& path)
{
    return ascii::StartsWithNoCase(path, "http://") || ascii::StartsWithNoCase(path, "https://");
}

// A placed image's frame takes the page's link colour.
COLORREF BorderColor()
{
    return AppHoldings() ? AppHoldings()->m_crLink : RGB(0, 0, 255);
}

} // namespace

CImageElement::~CImageElement()
{
    ReleasePicture();
}

void CImageElement::ReleasePicture()
{
    // A fetch still on its way is called off: it never reports to an
    // element that moved on or is gone.
    if (m_nPictureFetch && AppHoldings())
        AppHoldings()->CancelPictureFetch(m_nPictureFetch);
    m_nPictureFetch = 0;
    if (m_pPicture && AppHoldings())
        AppHoldings()->ReleasePicture(m_pPicture);
    m_pPicture = nullptr;
}

void CImageElement::FetchWebPicture(const std::string& url)
{
    m_nPictureFetch = AppHoldings()->FetchRemotePicture(url, AppHoldings()->m_strLocalCopyFolder,
                                                 [this](CPicture* picture, const std::string& localCopy) {
        m_nPictureFetch = 0;
        if (!picture)
            return;
        m_pPicture = picture;
        m_strLocalPicture = localCopy;
        // The page is laid out again with the picture's own size.
        CInputView* view = GetDocument() ? GetDocument()->GetInputView() : nullptr;
        if (view) {
            view->m_needsLayout = true;
            view->InvalidatePageRect(CRect(0, 0, 100000, 100000));
        }
    });
}

void CImageElement::LoadPicture(CInputView* view)
{
    (void)view;
    if (!AppHoldings())
        return;
    const std::string source = StripQuotes(m_strSrc);
    const std::string path = source.empty() ? std::string() : ResolveLinkPath(source, GetPageFolder());
    if (m_bPictureLoaded && path == m_strPicturePath)
        return;
    ReleasePicture();
    m_strPicturePath = path;
    m_bPictureLoaded = true;
    // A web picture arrives through the application's fetch, never by
    // blocking the layout; a local one is opened at once.
    if (IsWebAddress(path))
        FetchWebPicture(path);
    else if (!path.empty() && path[0] == '/')
        m_pPicture = AppHoldings()->OpenPicture(path, -1, 0);
}

CSize CImageElement::Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                            int* removeRequest)
{
    (void)tagCode;
    (void)depth;
    (void)removeRequest;
    if (!view || phase != LAYOUT_OPEN || (GetLayoutFlags() & LAYOUT_SKIPPED && !view->m_paintingWalk))
        return {};
    m_nBorder = ParsePixels(m_strBorder, 0);
    m_nVSpace = ParsePixels(m_strVSpace, 0);
    m_nHSpace = ParsePixels(m_strHSpace, 0);
    Marks()->placement = CInputView::PlacementOfAlign(GetAlignText(), OBJALIGN_NONE);
    LoadPicture(view);
    m_nWidth = ParsePixels(m_strWidth, -1);
    m_nHeight = ParsePixels(m_strHeight, -1);
    int border = m_nBorder;
    if (m_pPicture) {
        if (m_nWidth < 0)
            m_nWidth = m_pPicture->GetWidth();
        if (m_nHeight < 0)
            m_nHeight = m_pPicture->GetHeight();
    } else {
        // The placeholder: 20 by 20 unless a size is given, always framed.
        if (m_nWidth < 0)
            m_nWidth = 20;
        if (m_nHeight < 0)
            m_nHeight = 20;
        border = std::max(border, 1);
    }
    SetLayoutFlags(LAYOUT_LAID_OUT);
    SetStartLine(view->m_currentLine);
    const CRect box = view->PlacePicture(this, m_nWidth + 2 * m_nHSpace, m_nHeight + 2 * m_nVSpace, m_nVSpace,
                                         m_nHSpace, border, m_pPicture, dc, CRect(), Marks()->placement, BorderColor());
    SetStartLine(view->m_currentLine);
    SetLineRect(view, 0, box, false);
    return {box.Width(), box.Height()};
}

void CImageElement::Draw(CInputView* view, CDeviceContext& dc, int phase)
{
    if (!view || GetLineCount() < 1)
        return;
    const bool isFloat = Marks()->placement == OBJALIGN_FLOAT_LEFT || Marks()->placement == OBJALIGN_FLOAT_RIGHT;
    CRect box = GetLineRect(view, 0, false);
    if (isFloat) {
        const FloatRecord* record = view->FindFloat(this);
        if (!record)
            return;
        box = record->box;
    }
    CContainerElement::Draw(view, dc, phase);
    if (phase != LAYOUT_OPEN)
        return;
    const int border = m_pPicture ? m_nBorder : std::max(m_nBorder, 1);
    CRect inner = box;
    inner.DeflateRect(m_nHSpace, m_nVSpace);
    view->DrawPlacedPicture(dc, m_pPicture, inner, 0, 0, border, BorderColor());
}
