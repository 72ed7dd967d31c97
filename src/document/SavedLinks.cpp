#include "document/SavedLinks.h"

#include "elements/FrameElements.h"
#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "elements/LinkElements.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"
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
    return !link.empty() && link[0] != '#' && link[0] != '/' && link[0] != '\\' &&
           link.find(':') == std::string::npos && GetLinkRoot(link).empty();
}

void Anchor(std::string& field, const std::string& base, CTemporaryLinks& changes)
{
    const std::string link = StripQuotes(field);
    if (IsRelativeLink(link))
        changes.Set(field, "\"" + MakeAbsoluteLink(base, link) + "\"");
}

} // namespace

void AnchorRelativeLinks(CTreeNode* node, const std::string& base, CTemporaryLinks& changes)
{
    if (base.empty() || base.back() != '/')
        return;
    for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (auto* anchor = dynamic_cast<CAnchorElement*>(e))
            Anchor(anchor->m_strHref.Edit(), base, changes);
        else if (auto* area = dynamic_cast<CAreaElement*>(e))
            Anchor(area->m_strHref.Edit(), base, changes);
        else if (auto* frame = dynamic_cast<CFrameElement*>(e)) {
            const std::string src = StripQuotes(frame->m_strSrc);
            if (src != kPlaceholderPageName)
                Anchor(frame->m_strSrc.Edit(), base, changes);
        }
    }
}
