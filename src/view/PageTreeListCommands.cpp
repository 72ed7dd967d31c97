// The list commands: paragraphs become list items, items change their
// list's kind or leave their list, and equal neighbouring lists join.
#include "elements/ListElements.h"
#include "model/BlockAttributes.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "util/Utf8.h"
#include "view/InputView.h"

namespace {

constexpr int kListTags[] = {TAG_UL, TAG_OL, 0};
constexpr int kItemOrCellTags[] = {TAG_LI, TAG_TH, TAG_TD, 0};
constexpr int kJoinableTags[] = {TAG_BLOCKQUOTE, TAG_UL, TAG_OL, 0};
// What holds a paragraph's content: moved into a list item as one piece.
constexpr int kParagraphLevelTags[] = {TAG_FONT,   TAG_H1, TAG_H2,  TAG_H3,     TAG_H4, TAG_H5,  TAG_H6,
                                       TAG_B,      TAG_STRONG, TAG_I, TAG_SUB, TAG_SUP, TAG_U,  TAG_STRIKE,
                                       TAG_A,      TAG_BIG, TAG_SMALL, TAG_P, 0};

// The list each command makes: its tag, the list's TYPE (and START for
// an OL) and the TYPE of its items. An item is of the command's kind when
// its TYPE is one of kindTypes (texts read keep their quotes).
struct ListKind {
    int command;
    int listTag;
    const char* type;
    const char* kindTypes[4];
};

constexpr ListKind kListKinds[] = {
    {CPageTree::kNumberListCommand, TAG_OL, "1", {"1", "\"1\"", "\"\"", ""}},
    {CPageTree::kRomanListCommand, TAG_OL, "I", {"I", "\"I\"", nullptr, nullptr}},
    {CPageTree::kBulletListCommand, TAG_UL, "SQUARE", {"SQUARE", "\"SQUARE\"", nullptr, nullptr}},
};

const ListKind* FindListKind(int command)
{
    for (const ListKind& k : kListKinds)
        if (k.command == command)
            return &k;
    return nullptr;
}

bool IsOfKind(const ListKind& kind, const std::string& type)
{
    for (const char* t : kind.kindTypes)
        if (t && type == t)
            return true;
    return false;
}

std::unique_ptr<CElement> MakeList(CRazoruDoc* document, const ListKind& kind)
{
    std::unique_ptr<CElement> list = CreateElementOfTag(document, kind.listTag);
    if (auto* ol = dynamic_cast<COrderedListElement*>(list.get())) {
        ol->m_strType = kind.type;
        ol->m_strStart = "1";
    } else if (auto* ul = dynamic_cast<CUnorderedListElement*>(list.get())) {
        ul->m_strType = kind.type;
        ul->m_nBulletKind = BulletKindOf(kind.type);
    }
    return list;
}

// The node that moves into a new item: the highest of the unbroken chain
// of paragraph-level elements above element, else element's own node.
CTreeNode* ParagraphOf(CElement* element)
{
    CTreeNode* top = element->GetTreeNode();
    for (CTreeNode* up = top->GetParent(); up && up->GetElement() && up->GetElement()->IsTagIn(kParagraphLevelTags);
         up = up->GetParent())
        top = up;
    return top;
}

// The TYPE of a list's first item for the join test: an empty TYPE is
// "\"1\"", any other is put in quotes unless it starts with one; upper-
// cased with upper. Empty when the list's first child is no LI.
std::string FirstItemType(const CTreeNode* list, bool upper, bool* isItem)
{
    const CTreeNode* first = list ? list->GetFirstChild() : nullptr;
    const auto* item = first ? dynamic_cast<const CListItemElement*>(first->GetElement()) : nullptr;
    *isItem = item && item->GetTagCode() == TAG_LI;
    if (!*isItem)
        return {};
    std::string type = item->m_strType.str();
    if (type.empty())
        type = "\"1\"";
    else if (type.front() != '"')
        type = "\"" + type + "\"";
    return upper ? AsciiUpper(type) : type;
}

} // namespace

void CPageTree::ApplyListCommand(CElement* element, int command, CInputView* view, CTreeNode* root)
{
    const ListKind* kind = FindListKind(command);
    if (!kind)
        return;
    if (element && element->IsSelected()) {
        // A selected element inside another selected one is done with it.
        CElement* parent = element->GetParentElement();
        if (parent && parent->IsSelected() && !parent->IsTagIn(kListTags))
            return;
    }
    if (element && element->GetTagCode() == TAG_BODY)
        element = nullptr;
    if (element && !element->GetTreeNode())
        return;

    std::unique_ptr<CElement> newList = MakeList(m_pDocument, *kind);
    std::unique_ptr<CElement> newItem = CreateElementOfTag(m_pDocument, TAG_LI);
    if (!newList || !newItem)
        return;
    if (auto* li = dynamic_cast<CListItemElement*>(newItem.get()))
        li->m_strType = kind->type;
    CElement* list = newList.get();
    CElement* item = newItem.get();

    if (!element) {
        // An empty page: a list with one empty item at the BODY's end.
        CTreeNode* body = FindDescendantByTag(TAG_BODY, root ? root : m_pRoot);
        if (!body || !AddChildElement(body->GetElement(), std::move(newList), PLACE_AFTER) ||
            !AddChildElement(list, std::move(newItem), PLACE_AFTER))
            return;
        FillEmptyListItem(item);
        CTreeNode* p = item->GetTreeNode()->GetFirstChild();
        if (!p || !p->GetFirstChild())
            return;
        SetElementAlignment(p->GetElement(), -1);
        if (view)
            view->SetCurrentElement(p->GetFirstChild()->GetElement(), true);
        return;
    }

    CElement* listOfItem = nullptr; // the list the element's item stood in
    bool listUsed = false;
    auto deleteListWhenEmpty = [&] {
        if (listOfItem && !listOfItem->GetTreeNode()->HasChildren()) {
            DeleteNode(listOfItem->GetTreeNode(), nullptr);
            listOfItem = nullptr;
        }
    };

    CElement* enclosing = element->FindEnclosing(kItemOrCellTags, true);
    auto* enclosingItem = enclosing && enclosing->GetTagCode() == TAG_LI && enclosing->GetTreeNode()
                              ? dynamic_cast<CListItemElement*>(enclosing)
                              : nullptr;
    if (enclosingItem) {
        CListItemElement& it = *enclosingItem;
        CTreeNode* itNode = it.GetTreeNode();
        listOfItem = it.FindEnclosing(kListTags, false);
        CTreeNode* listNode = listOfItem ? listOfItem->GetTreeNode() : nullptr;
        // The items after this one go on in a copy of the list, so that the
        // item ends its list.
        if (listNode && itNode->GetParent() == listNode && itNode->GetNextSibling()) {
            CTreeNode* first = itNode->GetNextSibling();
            CTreeNode* last = listNode->GetLastChild();
            if (CTreeNode* copy = m_pDocument->InsertAfter(listOfItem, listOfItem->Clone(0)))
                MoveNodes(copy, first, last, nullptr, true);
        }

        if (IsOfKind(*kind, it.m_strType.str())) {
            // Out of the list: the item's content takes its place beside
            // the list, the item goes.
            CTreeNode* top = ParagraphOf(element);
            if (top == element->GetTreeNode() && element == &it) {
                if (itNode->HasChildren()) {
                    CTreeNode* first = itNode->GetFirstChild();
                    CTreeNode* last = itNode->GetLastChild();
                    if (listNode && itNode->GetParent() == listNode)
                        MoveNodes(listNode->GetParent(), first, last, listNode,
                                  listNode->GetLastChild() == itNode);
                    else // an item outside a list: its content stays in place
                        MoveNodes(itNode->GetParent(), first, last, itNode, true);
                }
                DeleteNode(itNode, nullptr);
                deleteListWhenEmpty();
            } else {
                if (listNode && itNode->HasChildren()) {
                    MoveNodes(listNode->GetParent(), itNode->GetFirstChild(), itNode->GetLastChild(), listNode,
                              true);
                    DeleteNode(itNode, nullptr);
                    deleteListWhenEmpty();
                }
                // Loose text gets its paragraph again.
                NormalizeSubtree(top, nullptr);
            }
        } else {
            // Into a new list of the command's kind right after the old
            // one (in place of an item that stood outside any list).
            CElement* anchor = listOfItem ? listOfItem : &it;
            if (CTreeNode* made = m_pDocument->InsertAfter(anchor, std::move(newList))) {
                MoveNodes(made, itNode, itNode, nullptr, true);
                it.m_strType = kind->type;
                listUsed = true;
            }
        }
    } else {
        // A paragraph (or what stands for one) becomes the only content of
        // a new item of a new list in its place.
        CTreeNode* top = ParagraphOf(element);
        if (CTreeNode* itemNode = m_pDocument->InsertAfter(top->GetElement(), std::move(newItem))) {
            MoveNodes(itemNode, top, top, nullptr, true);
            // A plain P goes on in the item for the editor alone, as in an
            // item read without one: browsers would show its margins.
            if (CElement* p = top->GetElement(); p->GetTagCode() == TAG_P && !HoldsBlockAttributes(*p))
                p->SetImplied(true);
            FillEmptyListItem(item);
            if (CTreeNode* made = m_pDocument->InsertAfter(item, std::move(newList))) {
                MoveNodes(made, itemNode, itemNode, nullptr, true);
                listUsed = true;
            }
        }
    }

    deleteListWhenEmpty();
    if (listUsed) {
        NormalizeSubtree(list->GetTreeNode(), nullptr);
        MergeAdjacentLists(list);
    }
}

void CPageTree::MergeAdjacentLists(CElement* element)
{
    CElement* joined = element ? element->FindEnclosing(kJoinableTags, true) : nullptr;
    CTreeNode* node = joined ? joined->GetTreeNode() : nullptr;
    if (!node)
        return;
    const int tag = node->GetTagCode();
    CTreeNode* previous = node->GetPrevSibling();
    CTreeNode* next = node->GetNextSibling();
    bool joinPrevious = previous && previous->GetTagCode() == tag;
    bool joinNext = next && next->GetTagCode() == tag;
    if (tag != TAG_BLOCKQUOTE) {
        // Lists join when their first items have the same TYPE; against
        // the next list the case counts.
        bool own = false, other = false;
        if (joinPrevious) {
            const std::string a = FirstItemType(node, true, &own);
            const std::string b = FirstItemType(previous, true, &other);
            joinPrevious = own && other && a == b;
        }
        if (joinNext) {
            const std::string a = FirstItemType(node, false, &own);
            const std::string b = FirstItemType(next, false, &other);
            joinNext = own && other && a == b;
        }
    }
    CTreeNode* target = node;
    if (joinPrevious) {
        if (node->HasChildren())
            MoveNodes(previous, node->GetFirstChild(), node->GetLastChild(), nullptr, true);
        DeleteNode(node, nullptr);
        target = previous;
    }
    if (joinNext) {
        if (next->HasChildren())
            MoveNodes(target, next->GetFirstChild(), next->GetLastChild(), nullptr, true);
        DeleteNode(next, nullptr);
    }
}
