// Layout of links: the anchor's content in the link format, a named
// anchor's bookmark box, and the page laid out again when a LINK's web
// sheet arrives.
#include "elements/LinkElements.h"
#include "model/RazoruDoc.h"
#include "model/ElementStyle.h"
#include "model/TreeNode.h"
#include "util/AppHoldings.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"
#include "model/LayoutContext.h"

namespace {

// A named anchor without the bookmark picture.
constexpr int kBareBookmarkSide = 12;

} // namespace

CSize CAnchorElement::BookmarkSize()
{
    const CPicture* bookmark = AppHoldings() ? AppHoldings()->m_pBookmarkPicture : nullptr;
    if (bookmark && bookmark->GetWidth() > 0 && bookmark->GetHeight() > 0)
        return {bookmark->GetWidth(), bookmark->GetHeight()};
    return {kBareBookmarkSide, kBareBookmarkSide};
}

bool CAnchorElement::StyleDropsUnderline() const
{
    const ElementStyle* style = IsStyleBuilt() ? GetElementStyle() : nullptr;
    return style && AsciiUpper(style->textDecoration).find("NONE") != std::string::npos;
}

void CAnchorElement::EnterLinkFormat()
{
    CRazoruDoc* doc = GetDocument();
    m_nSavedLink = doc->GetLink() ? 1 : 0;
    m_bSavedPlainLink = doc->GetPlainLink();
    if (!StripQuotes(m_strHref).empty()) {
        doc->SetLink(true);
        // Each link is underlined unless its own style says otherwise.
        doc->SetPlainLink(StyleDropsUnderline());
    }
}

void CAnchorElement::LeaveLinkFormat()
{
    CRazoruDoc* doc = GetDocument();
    doc->SetLink(m_nSavedLink != 0);
    doc->SetPlainLink(m_bSavedPlainLink);
}

void CAnchorElement::SaveLinkFormat()
{
    m_crSavedText = GetDocument()->GetTextColor();
    EnterLinkFormat();
}

void CAnchorElement::RestoreLinkFormat()
{
    LeaveLinkFormat();
    GetDocument()->SetTextColor(m_crSavedText);
}

CSize CAnchorElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                             int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    if (phase != LAYOUT_OPEN) {
        LeaveLinkFormat();
        // An empty A that neither links nor names a place in the page (NAME
        // or ID) goes when the editing left it behind. An empty link stays:
        // the reader repeats a link left open across blocks as empty
        // copies, which the page is written back with.
        if (removeRequest && !IsNamedAnchor() && StripQuotes(GetId()).empty() && m_strHref.empty() &&
            !(GetTreeNode() && GetTreeNode()->HasChildren()))
            *removeRequest = 1;
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        doc->SetTextColor(m_crSavedText);
        return {};
    }
    if (view->m_pass.MeasuringPass())
        doc->GetCharFormat(Format());
    m_crSavedText = doc->GetTextColor();
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    EnterLinkFormat();
    if (!IsNamedAnchor())
        return {};
    // The bookmark: a box of its own in the line, placed with no
    // alignment of its own.
    const CSize size = BookmarkSize();
    doc->GetCharFormat(Format());
    SetLayoutFlags(GetLayoutFlags() | LAYOUT_LAID_OUT);
    Marks()->placement = -1;
    SetStartLine(view->m_lineTable.m_currentLine);
    const CRect box = view->PlaceAlignedObject(this, size.cx, size.cy, 0, dc, nullptr, 0);
    SetLineRect(view, 0, box, false);
    return {box.Width(), box.Height()};
}

void CLinkElement::FetchWebSheet(const std::string& url)
{
    CAppHoldings* app = AppHoldings();
    if (!app || app->m_bDrawingPreview || m_nSheetFetch)
        return;
    // The fetch hands over the local copy it wrote; reading the page goes
    // on meanwhile, and the page is laid out again with the sheet.
    m_nSheetFetch = app->FetchRemotePicture(url, app->m_strLocalCopyFolder,
                                            [this](CPicture* picture, const std::string& localCopy) {
        m_nSheetFetch = 0;
        if (picture && AppHoldings())
            AppHoldings()->ReleasePicture(picture);
        if (localCopy.empty() || !ReadSheetFile(localCopy))
            return;
        m_nRemoteSheet = 1;
        CLayoutContext* view = GetDocument() ? GetDocument()->GetLayoutContext() : nullptr;
        if (view)
            view->LayOutAgainForArrival();
    });
}
