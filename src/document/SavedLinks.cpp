#include "document/SavedLinks.h"

#include "elements/FrameElements.h"
#include "elements/ScriptElements.h"
#include "model/AttributeRows.h"
#include "model/AttributeValues.h"
#include "model/ContainerElement.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"
#include "util/AddressAttributes.h"
#include "util/AsciiText.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"

void CTemporaryLinks::Set(std::string& field, std::string value)
{
    m_changes.push_back([&field, old = field] { field = old; });
    field = std::move(value);
}

void CTemporaryLinks::Set(const std::string& old, std::string value, std::function<void(std::string)> set)
{
    m_changes.push_back([set, old] { set(old); });
    set(std::move(value));
}

void CTemporaryLinks::Restore()
{
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
        (*it)();
    m_changes.clear();
}

namespace {

// A link that names a place relative to the page's folder.
bool IsRelativeLink(const std::string& link)
{
    return !link.empty() && link[0] != '#' && link[0] != '?' && link[0] != '/' && link[0] != '\\' &&
           link.find(':') == std::string::npos && GetLinkRoot(link).empty();
}

class CRebase {
public:
    CRebase(const std::string& base, const std::string& target, CTemporaryLinks& changes)
        : m_base(base), m_target(target), m_changes(changes)
    {
    }

    // The address as seen from the target folder; link itself when it is
    // no relative one.
    std::string Rebased(const std::string& link) const
    {
        if (!IsRelativeLink(link))
            return link;
        const std::string absolute = MakeAbsoluteLink(m_base, link);
        const std::string relative = MakeRelativeLink(m_target, absolute);
        return relative.empty() ? absolute : relative;
    }

    // A held value (in its quotes, if it had them). One the writer writes
    // as a link (relative to wherever the page goes) is made absolute.
    void Value(std::string& field, bool writtenAsLink) const
    {
        std::string link = StripQuotes(field);
        // "file:" before a relative path (file:notes.txt) names a place
        // relative to the page all the same, as browsers read it.
        std::string scheme;
        if (link.size() > 5 && ascii::StartsWithNoCase(link, "file:") && link[5] != '/' && link[5] != '\\') {
            scheme = link.substr(0, 5);
            link.erase(0, 5);
            writtenAsLink = false;
        }
        if (!IsRelativeLink(link))
            return;
        const std::string rebased = writtenAsLink ? MakeAbsoluteLink(m_base, link) : Rebased(link);
        if (rebased != link)
            m_changes.Set(field, WritableAttributeValue("\"" + scheme + rebased + "\""));
    }

    void Style(std::string& field) const
    {
        std::string rebased = RebaseStyleUrls(field, [this](const std::string& url) { return Rebased(url); });
        if (rebased != field)
            m_changes.Set(field, std::move(rebased));
    }

    // A STYLE element's sheet: its text, and the rules read from it.
    void Sheet(CStyleElement& style) const
    {
        const std::string old = style.GetText();
        std::string rebased = RebaseSheetUrls(old, [this](const std::string& url) { return Rebased(url); });
        if (rebased == old)
            return;
        const auto put = [&style](const std::string& text) {
            style.SetText(text);
            style.m_styleRules.clear();
            ParseStyleSheet(text, style.m_styleRules);
        };
        put(rebased);
        m_changes.OnRestore([put, old] { put(old); });
    }

    // The element's own fields and kept attributes that hold addresses,
    // and its STYLE.
    void Element(CElement& e) const
    {
        if (auto* style = dynamic_cast<CStyleElement*>(&e))
            Sheet(*style);
        const std::string& tag = e.GetTagName();
        for (const AttributeRow& row : e.GetAttributeRows())
            if (row.home == AttributeHome::Field && !row.name.empty() && HoldsAddress(tag, row.name))
                if (!(e.GetTagCode() == TAG_FRAME && StripQuotes(e.*row.text) == kPlaceholderPageName))
                    Value((e.*row.text).Edit(), row.write == AttributeWrite::Link);
        if (dynamic_cast<CContainerElement*>(&e)) {
            // Held with absolute url()s when the page's folder was known.
            std::string& style = (e.*CContainerElement::kStyleRow.text).Edit();
            if (!style.empty())
                Style(style);
        }
        if (std::vector<ParsedAttribute>* kept = KeptAttributesToEdit(e))
            for (ParsedAttribute& attribute : *kept) {
                if (HoldsAddress(tag, attribute.name))
                    Value(attribute.value, false);
                else if (ascii::EqualsNoCase(attribute.name, "STYLE"))
                    Style(attribute.value);
            }
    }

private:
    const std::string& m_base;
    const std::string& m_target;
    CTemporaryLinks& m_changes;
};

} // namespace

void RebaseRelativeLinks(CTreeNode* node, const std::string& base, const std::string& targetFolder,
                         CTemporaryLinks& changes)
{
    if (base.empty() || base.back() != '/')
        return;
    const CRebase rebase(base, targetFolder, changes);
    for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
        if (CElement* e = n->GetElement(); e && e->GetTreeNode())
            rebase.Element(*e);
}
