// The document's element-level editing operations: linking beside and
// under elements already in the page, the page skeleton, searches by kind
// and the attribute setters that go through an element's own SetAttributes.
#include <cmath>

#include "elements/BlockElements.h"
#include "elements/ImageElements.h"
#include "elements/PageElements.h"
#include "model/ElementFactory.h"
#include "model/RazoruDoc.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"

namespace {

// The USEMAP value of an IMG.
std::string UseMapOf(const CElement& img)
{
    auto* image = dynamic_cast<const CImageElement*>(&img);
    return image ? image->GetUseMap() : std::string();
}

} // namespace

// --- Linking -------------------------------------------------------------------

CElement* CRazoruDoc::GetTopElement() const
{
    CTreeNode* root = m_pPageTree ? m_pPageTree->GetRoot() : nullptr;
    return root ? root->GetElement() : nullptr;
}

CTreeNode* CRazoruDoc::AppendChild(CElement* parent, std::unique_ptr<CElement> element)
{
    CTreeNode* node = m_pPageTree ? m_pPageTree->NodeOfElement(parent) : nullptr;
    return node ? m_pPageTree->AppendChild(node, std::move(element)) : nullptr;
}

CTreeNode* CRazoruDoc::InsertBefore(CElement* reference, std::unique_ptr<CElement> element)
{
    CTreeNode* node = m_pPageTree ? m_pPageTree->NodeOfElement(reference) : nullptr;
    return node ? m_pPageTree->InsertBefore(std::move(element), node) : nullptr;
}

CTreeNode* CRazoruDoc::InsertAfter(CElement* reference, std::unique_ptr<CElement> element)
{
    CTreeNode* node = m_pPageTree ? m_pPageTree->NodeOfElement(reference) : nullptr;
    return node ? m_pPageTree->InsertAfter(std::move(element), node) : nullptr;
}

CTreeNode* CRazoruDoc::WrapElement(CElement* reference, std::unique_ptr<CElement> element)
{
    CTreeNode* node = m_pPageTree ? m_pPageTree->NodeOfElement(reference) : nullptr;
    return node ? m_pPageTree->WrapNode(std::move(element), node) : nullptr;
}

int CRazoruDoc::AttachNode(CElement* parent, std::unique_ptr<CElement> element, int where)
{
    return m_pPageTree && m_pPageTree->AddChildElement(parent, std::move(element), where) ? 1 : 0;
}

// --- Page skeleton ---------------------------------------------------------------

std::unique_ptr<CElement> CRazoruDoc::MakeSkeletonElement(int tagCode)
{
    return CreateElementOfTag(this, tagCode);
}

std::string CRazoruDoc::PageFolderText() const
{
    if (!m_strFramePageFolder.empty())
        return m_strFramePageFolder;
    // The folder of the page's own file: never the process's current
    // directory, which the program does not depend on. A page read from
    // the program's data folder (a frames template, a theme's sample page)
    // is a new page of the user's: no address in it may name a place in
    // that folder, so it has none until it is saved.
    if (AppHoldings() && AppHoldings()->IsProgramFile(m_strLocalPath))
        return {};
    const size_t slash = m_strLocalPath.rfind('/');
    return slash == std::string::npos ? std::string() : m_strLocalPath.substr(0, slash + 1);
}

// --- Searches by kind ---------------------------------------------------------------

CElement* CRazoruDoc::WalkElementsOfKind(CTreeNode* node, CElement* after, bool& passed, int kind,
                                         const std::string& name)
{
    if (!node || !node->GetFirstChild() || kind < 0 || kind > 4)
        return nullptr;
    auto matches = [&](CElement& e) {
        switch (kind) {
        case 0:
            return e.IsSelected();
        case 1:
            return e.IsLinkText();
        case 2:
            return e.GetTagCode() == TAG_MAP && !name.empty() && StripQuotes(e.GetName()) == name;
        case 3:
            return e.GetTagCode() == TAG_IMG && !name.empty() && StripQuotes(UseMapOf(e)) == name;
        default:
            return e.GetTagCode() == TAG_A;
        }
    };
    for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e || !matches(*e))
            continue;
        if (passed && e != after)
            return e;
        if (e == after)
            passed = true;
    }
    return nullptr;
}

// --- Measuring and attributes ----------------------------------------------------------

int CRazoruDoc::PointDistance(int x1, int y1, int x2, int y2)
{
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double s = dx * dx + dy * dy;
    return s > 0 ? static_cast<int>(std::sqrt(s)) : 0;
}

void CRazoruDoc::SetElementSize(CElement* element, int width, int height, int vspace, int hspace, int border)
{
    if (!element)
        return;
    // A picture's size is its own: the margins, borders and padding its
    // style puts around it are not part of WIDTH and HEIGHT.
    if (auto* picture = dynamic_cast<CContainerElement*>(element); picture && element->GetTagCode() == TAG_IMG) {
        const BoxSides& box = picture->GetBoxWidths();
        if (width != -1)
            width = std::max(1, width - box.left - box.right);
        if (height != -1)
            height = std::max(1, height - box.top - box.bottom);
    }
    std::vector<ParsedAttribute> rows;
    auto add = [&](int code, const char* attrName, int value) {
        if (value != -1)
            rows.push_back({code, attrName, QuotedNumber(value)});
    };
    add(1058, "WIDTH", width);
    add(1020, "HEIGHT", height);
    add(1057, "VSPACE", vspace);
    add(1022, "HSPACE", hspace);
    add(1007, "BORDER", border);
    element->SetAttributes(rows);
}

void CRazoruDoc::SetRuleAttributes(CElement* rule, int width, int size, int noshade, const std::string& align)
{
    auto* hr = dynamic_cast<CHorizontalRuleElement*>(rule);
    if (!hr)
        return;
    std::vector<ParsedAttribute> rows;
    if (width != -1)
        rows.push_back({1058, "WIDTH", width <= 0 ? QuotedPercent(-width) : QuotedNumber(width)});
    if (size != -1)
        rows.push_back({1045, "SIZE", QuotedNumber(size)});
    hr->m_strNoShade = QuotedNumber(noshade);
    if (!align.empty())
        rows.push_back({1002, "ALIGN", align});
    if (!rows.empty())
        hr->SetAttributes(rows);
}

void CRazoruDoc::ApplyTextFormatToRun(CElement* run, const TextFormatChange* change, const TextFormat* format)
{
    if (!run || change || !format)
        return;
    const TextFormat& f = *format;
    const std::vector<ParsedAttribute> rows = {
        {FMT_ATTR_FACE, "", "\"" + f.faceName + "\""},
        {FMT_ATTR_COLOR, "", f.textColor == 0 ? std::string(kUseDefaultFace) : FormatHtmlColor(f.textColor)},
        {FMT_ATTR_UNDERLINE, "", QuotedNumber(f.underline)},
        {FMT_ATTR_SIZE, "", QuotedNumber(f.size)},
        {FMT_ATTR_BOLD, "", QuotedNumber(f.bold || f.strong)},
        {FMT_ATTR_ITALIC, "", QuotedNumber(f.italic)},
        {FMT_ATTR_EMPHASIS, "", QuotedNumber(f.emphasis)},
        {FMT_ATTR_STRIKE, "", QuotedNumber(f.strike)},
        {FMT_ATTR_STRONG, "", QuotedNumber(f.strong)},
        {FMT_ATTR_SUBSCRIPT, "", QuotedNumber(f.subscript)},
        {FMT_ATTR_SUPERSCRIPT, "", QuotedNumber(f.superscript)},
    };
    run->SetAttributes(rows);
}
