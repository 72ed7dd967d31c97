// How the page's structure elements take part in layout: HEAD and TITLE
// take no room, a REFRESH META queues its redirect notice, and BODY puts
// the page's text colour, background and style in force for its content.
#include <cstdio>

#include "elements/PageElements.h"
#include "model/RazoruDoc.h"
#include "platform/StringTable.h"
#include "util/AsciiText.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"
#include "util/StringIds.h"

namespace {

constexpr unsigned kStrRedirectPage = IDS_REDIRECT_PAGE; // "This file is redirect page for %s."

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

} // namespace

void NoteZeroSizePosition(CElement& element, CLayoutContext* view, int phase)
{
    if (view && phase == LAYOUT_OPEN)
        element.SetStartLine(view->m_lineTable.m_currentLine);
}

CSize CHeadElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*)
{
    NoteZeroSizePosition(*this, view, phase);
    return {};
}

CSize CTitleElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*)
{
    NoteZeroSizePosition(*this, view, phase);
    return {};
}

// --- META -----------------------------------------------------------------

bool CMetaElement::IsRefresh() const
{
    std::string equiv = StripQuotes(m_strHttpEquiv);
    for (char& c : equiv)
        c = ascii::ToUpper(c);
    return equiv == "REFRESH";
}

std::string CMetaElement::GetRedirectAddress() const
{
    std::string content = GetText();
    for (char& c : content)
        c = ascii::ToUpper(c);
    const size_t url = content.find("URL");
    if (url == std::string::npos)
        return {};
    const size_t n = content.size();
    size_t p = url + 3;
    while (p < n && content[p] != '=') {
        if (n - p < 2)
            return {};
        ++p;
    }
    if (n - p < 2)
        return {};
    ++p; // past "="
    bool quoted = false;
    while (p < n && (content[p] == ' ' || IsQuote(content[p]))) {
        quoted = quoted || IsQuote(content[p]);
        ++p;
    }
    size_t end = p;
    while (end < n && !IsQuote(content[end]) && (quoted || content[end] != ' '))
        ++end;
    return content.substr(p, end - p);
}

CSize CMetaElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*)
{
    NoteZeroSizePosition(*this, view, phase);
    CRazoruDoc* doc = GetDocument();
    if (phase != LAYOUT_OPEN || !doc || !doc->m_bLayoutPass || doc->m_bRedirectNoticeQueued ||
        GetText().empty() || !IsRefresh())
        return {};
    const std::string address = GetRedirectAddress();
    if (address.empty())
        return {};
    // Once per loaded page, and only queued: a message box from inside
    // layout would stop the walk (and repeat on every pass).
    std::string pattern = LoadString(kStrRedirectPage);
    if (pattern.empty())
        pattern = "This file is redirect page for %s.";
    std::string notice;
    if (const size_t at = pattern.find("%s"); at != std::string::npos)
        notice = pattern.substr(0, at) + address + pattern.substr(at + 2);
    else
        notice = pattern;
    doc->m_pageNotices.push_back(notice);
    doc->m_bRedirectNoticeQueued = true;
    return {};
}

// --- BODY -----------------------------------------------------------------

CSize CBodyElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                           int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (phase == LAYOUT_OPEN) {
        if (doc) {
            m_crSavedText = doc->GetTextColor();
            if (!m_strText.empty())
                doc->SetTextColor(ParseHtmlColor(m_strText));
        }
        if (!GetPicture() && !GetPictureSource().empty())
            LoadPicture(view);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        // The page's font family is the face that the default face stands for.
        const ElementStyle* style = GetElementStyle();
        if (view && style && !style->fontFamily.empty())
            view->SetDefaultFace(style->fontFamily);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    if (doc)
        doc->SetTextColor(m_crSavedText);
    return {};
}
