#include "elements/ComponentElements.h"

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/QuoteText.h"

void CUnknownElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_NAME)
            SetName(StripQuotes(row.value));
        KeepAttribute(row); // NAME too: it is written back from here
    }
}

void CUnknownElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CUnknownElement*>(&other))
        m_nNoEndTag = o->m_nNoEndTag;
    CTagElement::CopyFrom(other);
}

namespace {

std::string UpperName(const std::string& name)
{
    std::string upper = name;
    UpperCaseName(upper);
    return upper;
}

} // namespace

void CBotElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_BORDER) {
            m_strBorder = row.value;
        } else if (row.code == ATTR_NAME) {
            SetName(row.value);
        } else {
            // POSITION belongs to the comment pair itself, and a "--" is the
            // comment's own end read as a name: the writer makes both anew.
            const std::string name = UpperName(row.name);
            if (name != "POSITION" && name != "--")
                TakeRootAttribute(*this, row);
        }
    }
}

void CBotElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CBotElement*>(&other)) {
        m_strBorder = o->m_strBorder;
        m_nExtra = o->m_nExtra;
    }
    CTagElement::CopyFrom(other);
}

std::string CBotElement::GetKeptAttribute(const std::string& name) const
{
    for (const ParsedAttribute& a : GetKeptAttributes())
        if (UpperName(a.name) == name)
            return a.value;
    return {};
}

CRect SubtreeBounds(CInputView* view, CElement& element)
{
    CTreeNode* node = element.GetTreeNode();
    CRazoruDoc* doc = element.GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    if (!tree || !node || !view)
        return {};
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    tree->GetSubtreeBounds(view, node, &top, &bottom, &left, &right, true, true);
    return CRect(left, top, right, bottom);
}
