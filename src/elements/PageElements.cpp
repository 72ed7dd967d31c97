/*
 * Carries the state of the page's structure elements through reading and copying. A title that has
 * been read is cleaned and handed up to its HEAD, whose text the writer later puts out as the
 * title line; later titles are flagged to write themselves. META and BODY describe their
 * attributes as tables of rows that tie a name to a field, and BODY's colour rows also fill a
 * parsed colour beside the text. Each CopyFrom here takes over its class's extra fields and then
 * calls the base copy.
 */
#include "elements/PageElements.h"

#include <array>

#include "elements/FrameElements.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/AppHoldings.h"
#include "util/HtmlColor.h"

using V = AttributeValue;
using W = AttributeWrite;

// The cast gives null when the source is another kind of element; the folder then stays as it is
// and the base copy still runs.
void CHtmlElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CHtmlElement*>(&other))
        m_strFolder = o->m_strFolder;
    CElementClass::CopyFrom(other);
}

void CHeadElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CHeadElement*>(&other)) {
        m_strPageFile = o->m_strPageFile;
        // Copies the pointer, not the facts: both HEADs share one read-only object, which lives
        // until the last of them lets go.
        m_pPageFacts = o->m_pPageFacts;
    }
    CElementClass::CopyFrom(other);
}

CHeadElement* CHeadElement::OfPage(CTreeNode* pageRoot)
{
    // Only direct children are searched, in order, and the first HEAD wins. A null root gives
    // null.
    for (CTreeNode* n = pageRoot ? pageRoot->GetFirstChild() : nullptr; n; n = n->GetNextSibling())
        if (auto* head = dynamic_cast<CHeadElement*>(n->GetElement()))
            return head;
    return nullptr;
}

// --- TITLE ----------------------------------------------------------------

void CTitleElement::CopyFrom(const CElement& other)
{
    // TakeReadTitle settles this flag from the place in the tree at reading time. A copy without
    // it would count as the naming title, and the writer would drop its text.
    if (const auto* o = dynamic_cast<const CTitleElement*>(&other))
        m_bExtraTitle = o->m_bExtraTitle;
    CElementClass::CopyFrom(other);
}

void CTitleElement::TakeReadTitle()
{
    std::string title;
    // Nothing is put in place of a dropped character: "My", a line end and "Page" give "MyPage".
    // Spaces stay.
    for (char c : GetText())
        if (c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r')
            title += c;
    // Leaves before anything is stored, so this element's text, its flag and the HEAD's text all
    // stay as they were.
    if (title == kPlaceholderPageName)
        return;
    SetText(title);
    // Browsers name the page after its first TITLE; a later one, or one in
    // the body, is kept as it stands and written where it stood.
    static constexpr std::array<int, 2> kHead{TAG_HEAD, 0};
    CElement* head = FindEnclosing(kHead, true);
    const CTreeNode* node = GetTreeNode();
    // A missing HEAD or tree node settles it at once, and the sibling walk below is then skipped.
    m_bExtraTitle = !head || !node;
    // Walks back from this element, so with TITLE, META, TITLE the second title passes the META,
    // meets the first and is marked extra, whatever text the first one has.
    for (const CTreeNode* before = node ? node->GetPrevSibling() : nullptr; before && !m_bExtraTitle;
         before = before->GetPrevSibling())
        if (before->GetElement() && before->GetElement()->GetTagCode() == TAG_TITLE)
            m_bExtraTitle = true;
    // A false flag also proves that head is not null, since line of reasoning above sets it when
    // no HEAD was found.
    if (!m_bExtraTitle)
        head->SetText(title);
}

// --- META -----------------------------------------------------------------

std::span<const AttributeRow> CMetaElement::OwnAttributes()
{
    // LANG and SCHEME are set by the properties dialog, not read (a page's
    // own are kept as read); CONTENT is the element's text.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_HTTP_EQUIV, "HTTP-EQUIV", V::Text, &CMetaElement::m_strHttpEquiv),
        AttributeRow(0, "LANG", V::Text, &CMetaElement::m_strLang).Read(AttributeRead::Never),
        AttributeRow(0, "SCHEME", V::Text, &CMetaElement::m_strScheme).Read(AttributeRead::Never),
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
        AttributeRow(ATTR_CONTENT, "CONTENT", V::Text, AttributeHome::Content),
    };
    return kRows;
}

// --- BODY -----------------------------------------------------------------

CBodyElement::CBodyElement(CRazoruDoc* owner, const TagTableEntry& row) : CElementClass(owner, row)
{
    // Without the application's holdings the colours keep the 0 of their declarations.
    if (AppHoldings()) {
        m_crBackground = AppHoldings()->m_crPageBack;
        m_crText = AppHoldings()->m_crPageText;
        m_crLink = AppHoldings()->m_crLink;
        m_crALink = AppHoldings()->m_crALink;
        m_crVLink = AppHoldings()->m_crVLink;
    }
}

namespace {

// A BODY colour's own read rule: the text as read, and the colour it names.
template <LeanString CBodyElement::*text, COLORREF CBodyElement::*colour>
void ReadBodyColour(CElement& element, const ParsedAttribute& attribute)
{
    // The cast is unchecked, so this rule may only stand in rows of a BODY element.
    auto& body = static_cast<CBodyElement&>(element);
    body.*text = attribute.value;
    body.*colour = ParseHtmlColor(attribute.value);
}

} // namespace

std::span<const AttributeRow> CBodyElement::OwnAttributes()
{
    // The colours are read as colours too (TEXT becomes the document's text
    // colour as well); TOPMARGIN and LEFTMARGIN are written, not read.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_BACKGROUND, "BACKGROUND", V::Link, AttributeHome::Picture).Written(W::Link),
        AttributeRow(ATTR_BGCOLOR, "BGCOLOR", V::Colour, &CBodyElement::m_strBgColor)
            .ReadBy(&ReadBodyColour<&CBodyElement::m_strBgColor, &CBodyElement::m_crBackground>)
            .Markup(),
        AttributeRow(ATTR_TEXT, "TEXT", V::Colour, &CBodyElement::m_strText)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                // Must come first: the next step hands the freshly parsed m_crText to the
                // document.
                ReadBodyColour<&CBodyElement::m_strText, &CBodyElement::m_crText>(e, a);
                if (e.GetDocument())
                    e.GetDocument()->SetTextColor(static_cast<CBodyElement&>(e).m_crText);
            }),
        AttributeRow(ATTR_ONLOAD, "OnLoad", V::Text, &CBodyElement::m_strOnLoad),
        AttributeRow(ATTR_LINK, "LINK", V::Colour, &CBodyElement::m_strLink)
            .ReadBy(&ReadBodyColour<&CBodyElement::m_strLink, &CBodyElement::m_crLink>),
        AttributeRow(ATTR_ALINK, "ALINK", V::Colour, &CBodyElement::m_strALink)
            .ReadBy(&ReadBodyColour<&CBodyElement::m_strALink, &CBodyElement::m_crALink>),
        AttributeRow(ATTR_VLINK, "VLINK", V::Colour, &CBodyElement::m_strVLink)
            .ReadBy(&ReadBodyColour<&CBodyElement::m_strVLink, &CBodyElement::m_crVLink>),
        AttributeRow(0, "TOPMARGIN", V::Length, &CBodyElement::m_strTopMargin).Read(AttributeRead::Never),
        AttributeRow(0, "LEFTMARGIN", V::Length, &CBodyElement::m_strLeftMargin).Read(AttributeRead::Never),
    };
    return kRows;
}

void CBodyElement::CopyFrom(const CElement& other)
{
    // m_crSavedText is left out because the open phase of Layout fills it before the closing phase
    // reads it.
    if (const auto* o = dynamic_cast<const CBodyElement*>(&other)) {
        m_crBackground = o->m_crBackground;
        m_crText = o->m_crText;
        m_crLink = o->m_crLink;
        m_crALink = o->m_crALink;
        m_crVLink = o->m_crVLink;
    }
    CElementClass::CopyFrom(other);
}
