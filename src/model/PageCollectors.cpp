// Frameset helpers and the collectors of elements that refer to files and of
// the NAME and ID values a page uses.
#include <algorithm>
#include <tuple>
#include <unordered_set>

#include "elements/FrameElements.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "model/PageTree.h"
#include "model/PictureElement.h"
#include "model/TagTable.h"
#include "util/QuoteText.h"

namespace {

// A picture container (TABLE, TH, TD, INPUT, BODY) with a picture source.
bool HasContainerPicture(const CElement& e)
{
    // The class alone is not enough: the tag must also be in the container list, and the source
    // must not be empty.
    auto* holder = dynamic_cast<const CPictureContainerElement*>(&e);
    return holder && e.IsTagIn(kPictureContainerTags) && !holder->GetPictureSource().empty();
}

// Elements that name a file of their own through SRC or CODE.
constexpr int kFileTags[] = {TAG_IMG, TAG_EMBED, TAG_APPLET, TAG_FRAME, 0};

bool SameNameNoCase(const std::string& a, const std::string& b)
{
    return TagNameCompare(a, b) == 0;
}

// Appends the non-empty values field gives for the elements of node's
// subtree, in document order, quotes stripped.
template <typename Field> void CollectTexts(std::vector<std::string>& out, CTreeNode* node, Field field)
{
    // Passing node as the limit keeps the walk inside its subtree. Emptiness is tested before the
    // quotes are stripped, and repeated values are all kept.
    for (CTreeNode* n = node; n; n = CPageTree::NextInOrder(n, node))
        if (const CElement* e = n->GetElement(); e && !(e->*field)().empty())
            out.push_back(StripQuotes((e->*field)()));
}

} // namespace

CTreeNode* CPageTree::FindFrameset(CTreeNode* node) const
{
    if (!node)
        return nullptr;
    // The walk starts behind node, so a FRAMESET passed in is never its own result; the first one
    // below it in document order is.
    for (CTreeNode* n = NextInOrder(node, node); n; n = NextInOrder(n, node))
        if (n->GetTagCode() == TAG_FRAMESET)
            return n;
    return nullptr;
}

// Turns pane sizes into a quoted percent list, each rounded to the nearest whole. With lastIsPane
// the last entry takes what is left of 100, so rounding cannot leave a gap: sizes 1, 1, 1 of 3
// give "33%,33%,34%".
std::string CPageTree::FormatPaneSizes(std::span<const int> sizes, int total, bool lastIsPane)
{
    std::string text = "\"";
    // A pair of quotes alone is returned here, which also keeps the division below from meeting
    // zero.
    if (total <= 0)
        return text + "\"";
    int sum = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        int value = static_cast<int>(sizes[i] * 100.0 / total + 0.5);
        // Once the earlier entries reach 100 the remainder would be zero or negative, so the last
        // pane then keeps its own rounded value.
        if (lastIsPane && i + 1 == sizes.size() && sum <= 99)
            value = 100 - sum;
        if (i)
            text += ",";
        text += std::to_string(value) + "%";
        sum += value;
    }
    return text + "\"";
}

namespace {

bool IsFramePane(const CTreeNode* node)
{
    return node && (node->GetTagCode() == TAG_FRAME || node->GetTagCode() == TAG_FRAMESET);
}

// Adds node whatever its tag, then looks inside a FRAME for panes nested there and lists them
// right behind it. A nested FRAMESET counts as one item and its own panes stay out.
void AppendFramesetItem(CTreeNode* node, std::vector<CTreeNode*>& items)
{
    items.push_back(node);
    if (node->GetTagCode() != TAG_FRAME)
        return;
    for (CTreeNode* inside = node->GetFirstChild(); inside; inside = inside->GetNextSibling())
        if (IsFramePane(inside))
            AppendFramesetItem(inside, items);
}

} // namespace

std::vector<CTreeNode*> CPageTree::FramesetItems(const CTreeNode* frameset)
{
    std::vector<CTreeNode*> items;
    for (CTreeNode* child = frameset ? frameset->GetFirstChild() : nullptr; child;
         child = child->GetNextSibling())
        AppendFramesetItem(child, items);
    return items;
}

int CPageTree::CountFramesetPanes(const CTreeNode* frameset)
{
    // FramesetItems also returns children that are not panes, so they are filtered out here.
    const std::vector<CTreeNode*> items = FramesetItems(frameset);
    return static_cast<int>(std::count_if(items.begin(), items.end(), IsFramePane));
}

// itemSizes runs parallel to FramesetItems, with a slot for non-pane items too. Returns false and
// changes nothing for a node that is no frameset, for fewer than two panes or for a total that is
// not positive.
bool CPageTree::StoreFramesetPaneSizes(CTreeNode* node, std::span<const int> itemSizes, int total)
{
    auto* frameset = node ? dynamic_cast<CFrameSetElement*>(node->GetElement()) : nullptr;
    if (!frameset || CountFramesetPanes(node) <= 1 || total <= 0)
        return false;
    const std::vector<CTreeNode*> items = FramesetItems(node);
    std::vector<int> sizes;
    bool lastIsPane = false;
    for (size_t i = 0; i < items.size(); ++i) {
        // Items beyond the end of itemSizes are left out of the text.
        const bool pane = IsFramePane(items[i]) && i < itemSizes.size();
        if (pane)
            sizes.push_back(itemSizes[i]);
        // Ends up true only if the very last item is a pane with a size; otherwise the percentages
        // stay as rounded and may not add up to 100.
        lastIsPane = pane && i + 1 == items.size();
    }
    if (sizes.empty())
        return false;
    const std::string text = FormatPaneSizes(sizes, total, lastIsPane);
    frameset->NoteChange();
    // Rows win when both attributes are set; with neither set, the sizes go to the columns.
    if (!frameset->m_strRows.empty())
        frameset->m_strRows = text;
    else
        frameset->m_strCols = text;
    return true;
}

// Appends to list without clearing it. The pointers are borrowed from the tree, so they hold only
// while the elements stay alive.
void CPageTree::CollectFileReferences(std::vector<CElement*>& list, CTreeNode* node) const
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e)
            continue;
        if (e->IsTagIn(kFileTags))
            list.push_back(e);
        if (auto* link = dynamic_cast<CLinkElement*>(e); link && link->m_nRemoteSheet)
            list.push_back(e);
        if (HasContainerPicture(*e))
            list.push_back(e);
    }
}

void CPageTree::CollectEditedImageElements(std::vector<CElement*>& list, CTreeNode* node) const
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        // A node without an element needs no check of its own, since dynamic_cast of a null
        // pointer gives null.
        if (auto* img = dynamic_cast<CImageElement*>(e)) {
            if (img->m_nPictureEdited)
                list.push_back(e);
        } else if (auto* anchor = dynamic_cast<CAnchorElement*>(e)) {
            // A link that holds a picture of its own: it lives only in memory.
            if (anchor->m_nPictureEdited || anchor->m_pLinkedPicture)
                list.push_back(e);
        }
    }
}

// Searches from node onward in document order, comparing names with and without quotes. The first
// match ends the search even if that frame has no view, so null can also mean a frame was found.
CLayoutContext* CPageTree::FindFrameViewByName(const std::string& name, CTreeNode* node) const
{
    // Resume points for the searches that enter a FRAMESET standing in a
    // FRAME's place; each such FRAMESET is entered once, so the walk ends.
    std::vector<std::pair<CTreeNode*, const CTreeNode*>> resume;
    std::unordered_set<const CTreeNode*> entered;
    const std::string quotedName = "\"" + name + "\"";
    CTreeNode* n = node;
    // With the parent as limit, the siblings behind node and their subtrees are searched as well.
    const CTreeNode* scope = node ? node->GetParent() : nullptr;
    for (;;) {
        if (!n) {
            if (resume.empty())
                return nullptr;
            // A saved point may itself be null, when the FRAME was the last in its scope; the next
            // pass then pops the one before it.
            std::tie(n, scope) = resume.back();
            resume.pop_back();
            continue;
        }
        auto* frame = dynamic_cast<CFrameElement*>(n->GetElement());
        if (!frame) {
            n = NextInOrder(n, scope);
            continue;
        }
        // Taken before any jump, because the resume point must lie in the tree and scope being
        // left.
        CTreeNode* after = NextInOrder(n, scope);
        if (frame->m_pReplacement) {
            CTreeNode* stand = frame->m_pReplacement->GetTreeNode();
            if (stand && entered.insert(stand).second) {
                resume.emplace_back(after, scope);
                n = stand;
                scope = stand->GetParent();
                continue;
            }
        } else {
            const std::string& own = frame->GetName();
            // Either side may carry the quotes: a stored "main" with quotes matches a plain main,
            // and the other way round.
            if (SameNameNoCase(own, name) || SameNameNoCase(own, quotedName) ||
                SameNameNoCase("\"" + own + "\"", name))
                return frame->m_pView;
        }
        n = after;
    }
}

// Looks only at the siblings behind node, not at node itself or below them. The plain name goes
// through SameNameNoCase, while the quoted form must match exactly.
bool CPageTree::IsFrameNameTaken(CTreeNode* node, const std::string& name,
                                 const std::string& quotedName) const
{
    auto taken = [&](const CElement& frame) {
        return SameNameNoCase(frame.GetName(), name) || frame.GetName() == quotedName;
    };
    std::unordered_set<const CTreeNode*> seen;
    // The jump below can lead to another sibling list, so a node met a second time ends the loop.
    for (CTreeNode* n = node ? node->GetNextSibling() : nullptr; n && seen.insert(n).second;) {
        CElement* e = n->GetElement();
        if (e && e->GetTagCode() == TAG_FRAME && taken(*e))
            return true;
        auto* frameset = dynamic_cast<CFrameSetElement*>(e);
        if (frameset && frameset->m_pReplacedFrame) {
            if (taken(*frameset->m_pReplacedFrame))
                return true;
            // The FRAMESET stands for the FRAME it replaced, so the walk continues behind that
            // FRAME's node; without a node it stays in the current list.
            if (CTreeNode* frameNode = frameset->m_pReplacedFrame->GetTreeNode()) {
                n = frameNode->GetNextSibling();
                continue;
            }
        }
        n = n->GetNextSibling();
    }
    return false;
}

void CPageTree::CollectElementNames(std::vector<std::string>& names, CTreeNode* node)
{
    CollectTexts(names, node, &CElement::GetName);
}

void CPageTree::CollectElementIds(std::vector<std::string>& ids, CTreeNode* node)
{
    CollectTexts(ids, node, &CElement::GetId);
}
