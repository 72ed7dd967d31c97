/*
 * Holds the attribute handling and copying of unknown tags and components, plus the measuring of a
 * laid-out subtree. Parsed attributes are matched against an element's own rows, and those without
 * a row go to the kept attributes, from which the writers later restore them. Components first
 * drop the parts of their comment that the writer produces itself. The subtree bounds tell a
 * component's layout whether it has any content.
 */
#include "elements/ComponentElements.h"

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/QuoteText.h"

using V = AttributeValue;
using W = AttributeWrite;

std::span<const AttributeRow> CUnknownElement::OwnAttributes()
{
    // NAME's own read rule: taken without quotes and kept too, since it is
    // written back from the kept attributes.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                // The cast relies on this row being used only through the table of
                // CUnknownElement.
                auto& unknown = static_cast<CUnknownElement&>(e);
                unknown.SetName(StripQuotes(a.value));
                unknown.KeepAttribute(a);
            })
            .Written(W::Never),
    };
    return kRows;
}

void CUnknownElement::CopyFrom(const CElement& other)
{
    // A source of another class leaves the end tag state as it is; the base copy below runs either
    // way.
    if (const auto* o = dynamic_cast<const CUnknownElement*>(&other))
        m_nNoEndTag = o->m_nNoEndTag;
    CElementClass::CopyFrom(other);
}

namespace {

std::string UpperName(const std::string& name)
{
    std::string upper = name;
    UpperCaseName(upper);
    return upper;
}

} // namespace

std::span<const AttributeRow> CBotElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
        AttributeRow(ATTR_BORDER, "BORDER", V::Number, &CBotElement::m_strBorder),
    };
    return kRows;
}

void CBotElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    // Rows are passed on one at a time so that single ones can be left out while the rest keep
    // their order.
    for (const ParsedAttribute& row : rows) {
        // POSITION belongs to the comment pair itself, and a "--" is the
        // comment's own end read as a name: the writer makes both anew.
        if (!CElementAttributes::Find(OwnAttributes(), row.code)) {
            const std::string name = UpperName(row.name);
            if (name == "POSITION" || name == "--")
                continue;
        }
        CElementAttributes::Take(*this, OwnAttributes(), kOtherAttributes, {&row, 1});
    }
}

void CBotElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CBotElement*>(&other))
        m_nExtra = o->m_nExtra;
    CElementClass::CopyFrom(other);
}

std::string CBotElement::GetKeptAttribute(const std::string& name) const
{
    // Only the stored name is converted, so the caller must pass name in upper case: SRC finds an
    // attribute read as Src.
    for (const ParsedAttribute& a : GetKeptAttributes())
        if (UpperName(a.name) == name)
            return a.value;
    return {};
}

CRect SubtreeBounds(CLayoutContext* view, CElement& element)
{
    CTreeNode* node = element.GetTreeNode();
    CRazoruDoc* doc = element.GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    // The empty rectangle returned here has equal edges, which CBotElement::Layout takes as a
    // component without content.
    if (!tree || !node || !view)
        return {};
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    // The tree fills top, bottom, left, right, while CRect takes left, top, right, bottom; mind
    // the order when changing either line.
    tree->GetSubtreeBounds(view, node, &top, &bottom, &left, &right, true, true);
    return CRect(left, top, right, bottom);
}
