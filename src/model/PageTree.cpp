#include "model/PageTree.h"

#include <new>

#include "elements/PageElements.h"
#include "elements/ScriptElements.h"
#include "model/ElementFactory.h"
#include "model/PictureElement.h"
#include "view/InputView.h"

namespace {

// Elements that the Inventory panel lists; deleting one asks it to refill.
constexpr int kInventoryTags[] = {TAG_A, TAG_IMG, TAG_APPLET, TAG_EMBED, TAG_FORM, TAG_SCRIPT, TAG_AREA, 0};

bool IsListedInInventory(const CElement& e)
{
    if (e.IsTagIn(kInventoryTags))
        return true;
    auto* pictureHolder = dynamic_cast<const CPictureContainerElement*>(&e);
    return pictureHolder && !pictureHolder->GetPictureSource().empty();
}

} // namespace

CPageTree::CPageTree(CRazoruDoc* document, std::unique_ptr<CElement> rootElement) : m_pDocument(document)
{
    AppendChild(nullptr, std::move(rootElement));
}

CPageTree::~CPageTree()
{
    if (m_pRoot)
        FreeSubtree(m_pRoot, nullptr, nullptr);
}

// --- Link primitives ---------------------------------------------------------

CTreeNode* CPageTree::MakeNode(CTreeNode* parent, std::unique_ptr<CElement>& element)
{
    if (!element)
        return nullptr;
    CElement* e = element.get();
    CTreeNode* node = nullptr;
    try {
        node = new CTreeNode(parent, std::move(element));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    e->SetTreeNode(node);
    return node;
}

void CPageTree::LinkBetween(CTreeNode* node, CTreeNode* parent, CTreeNode* prev, CTreeNode* next)
{
    node->m_pParent = parent;
    node->m_pPrevSibling = prev;
    node->m_pNextSibling = next;
    if (prev)
        prev->m_pNextSibling = node;
    else
        parent->m_pFirstChild = node;
    if (next)
        next->m_pPrevSibling = node;
    else
        parent->m_pLastChild = node;
}

void CPageTree::Unlink(CTreeNode* node)
{
    CTreeNode* parent = node->m_pParent;
    CTreeNode* prev = node->m_pPrevSibling;
    CTreeNode* next = node->m_pNextSibling;
    if (prev)
        prev->m_pNextSibling = next;
    else if (parent)
        parent->m_pFirstChild = next;
    if (next)
        next->m_pPrevSibling = prev;
    else if (parent)
        parent->m_pLastChild = prev;
    node->m_pParent = node->m_pPrevSibling = node->m_pNextSibling = nullptr;
    if (node == m_pRoot)
        m_pRoot = nullptr;
}

// --- Linking -------------------------------------------------------------------

CTreeNode* CPageTree::AppendChild(CTreeNode* parent, std::unique_ptr<CElement> element)
{
    if (!m_pRoot) {
        m_pRoot = MakeNode(nullptr, element);
        return m_pRoot;
    }
    if (!parent)
        return nullptr;
    CTreeNode* node = MakeNode(parent, element);
    if (node)
        LinkBetween(node, parent, parent->m_pLastChild, nullptr);
    return node;
}

CTreeNode* CPageTree::InsertBefore(std::unique_ptr<CElement> element, CTreeNode* sibling)
{
    if (!sibling || !sibling->m_pParent)
        return nullptr;
    CTreeNode* node = MakeNode(sibling->m_pParent, element);
    if (node)
        LinkBetween(node, sibling->m_pParent, sibling->m_pPrevSibling, sibling);
    return node;
}

CTreeNode* CPageTree::InsertAfter(std::unique_ptr<CElement> element, CTreeNode* sibling)
{
    if (!sibling || !sibling->m_pParent)
        return nullptr;
    CTreeNode* node = MakeNode(sibling->m_pParent, element);
    if (node)
        LinkBetween(node, sibling->m_pParent, sibling, sibling->m_pNextSibling);
    return node;
}

CTreeNode* CPageTree::WrapNode(std::unique_ptr<CElement> element, CTreeNode* node)
{
    if (!node || !node->m_pParent)
        return nullptr;
    CTreeNode* parent = node->m_pParent;
    CTreeNode* wrapper = MakeNode(parent, element);
    if (!wrapper)
        return nullptr;
    CTreeNode* prev = node->m_pPrevSibling;
    CTreeNode* next = node->m_pNextSibling;
    Unlink(node);
    LinkBetween(wrapper, parent, prev, next);
    LinkBetween(node, wrapper, nullptr, nullptr);
    return wrapper;
}

CTreeNode* CPageTree::AddChildElement(CElement* parent, std::unique_ptr<CElement> element, int where)
{
    CTreeNode* parentNode = parent ? NodeOfElement(parent) : nullptr;
    if (!parentNode)
        return nullptr;
    if (!parentNode->m_pFirstChild)
        return AppendChild(parentNode, std::move(element));
    if (where == 3)
        return InsertAfter(std::move(element), parentNode->m_pLastChild);
    return InsertBefore(std::move(element), parentNode->m_pFirstChild);
}

// --- Deletion ------------------------------------------------------------------

void CPageTree::DisposeElement(CTreeNode* node, CInputView* view, bool checkScript)
{
    CElement* e = node->m_pElement.get();
    if (!e)
        return;
    // A SCRIPT that put its load call into the BODY's OnLoad takes it back.
    auto* script = dynamic_cast<CScriptElement*>(e);
    if (checkScript && script && !script->m_strLoadCall.empty()) {
        static constexpr int kBody[] = {TAG_BODY, 0};
        auto* body = dynamic_cast<CBodyElement*>(e->FindEnclosing(kBody, false));
        if (body && body->m_strOnLoad == script->m_strLoadCall)
            body->m_strOnLoad.clear();
    }
    if (view && IsListedInInventory(*e))
        view->m_nRefreshFlags |= 1;
    // The tag code is cleared just before the element goes.
    e->m_nTagCode = 0;
    e->SetTreeNode(nullptr);
    node->m_pElement.reset();
}

void CPageTree::FreeSubtree(CTreeNode* top, CInputView* view, std::vector<std::unique_ptr<CElement>>* kept)
{
    // Children go from the last to the first, each subtree depth first: from
    // the current node, go down the last-child chain, free that leaf and
    // continue from its parent. No recursion, so depth does not matter.
    CTreeNode* node = top;
    for (;;) {
        while (node->m_pLastChild)
            node = node->m_pLastChild;
        if (!kept)
            DisposeElement(node, view, true);
        if (node == top)
            break;
        CTreeNode* parent = node->m_pParent;
        Unlink(node);
        delete node;
        node = parent;
    }
    Unlink(top);
    delete top;
}

void CPageTree::DeleteNode(CTreeNode* node, CInputView* view)
{
    if (node)
        FreeSubtree(node, view, nullptr);
}

std::vector<std::unique_ptr<CElement>> CPageTree::FreeNodes(CTreeNode* node)
{
    std::vector<std::unique_ptr<CElement>> elements;
    if (!node)
        return elements;
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        if (!n->m_pElement)
            continue;
        n->m_pElement->SetTreeNode(nullptr);
        elements.push_back(std::move(n->m_pElement));
    }
    FreeSubtree(node, nullptr, &elements);
    return elements;
}

CElement* CPageTree::UnwrapNode(CTreeNode* node, int mode, CInputView* view)
{
    if (!node)
        return nullptr;
    CTreeNode* prev = node->m_pPrevSibling;
    CTreeNode* first = node->m_pFirstChild;
    if (mode != -1 && node->GetTagCode() == TAG_P && prev && prev->GetTagCode() == TAG_P &&
        !(first && first->GetTagCode() == TAG_P))
        return JoinParagraphs(node, prev, view);

    CTreeNode* parent = node->m_pParent;
    CTreeNode* last = node->m_pLastChild;
    if (!parent) {
        // A root keeps its place unless a single child can take it.
        if (first != last)
            return nullptr;
    }
    CElement* result = nullptr;
    if (first) {
        result = (mode == 3 ? last : first)->GetElement();
        for (CTreeNode* c = first; c; c = c->m_pNextSibling)
            c->m_pParent = parent;
        if (!parent) {
            m_pRoot = first;
        } else {
            first->m_pPrevSibling = node->m_pPrevSibling;
            last->m_pNextSibling = node->m_pNextSibling;
            if (node->m_pPrevSibling)
                node->m_pPrevSibling->m_pNextSibling = first;
            else
                parent->m_pFirstChild = first;
            if (node->m_pNextSibling)
                node->m_pNextSibling->m_pPrevSibling = last;
            else
                parent->m_pLastChild = last;
        }
        node->m_pFirstChild = node->m_pLastChild = nullptr;
        node->m_pParent = node->m_pPrevSibling = node->m_pNextSibling = nullptr;
    } else {
        Unlink(node);
    }
    DisposeElement(node, view, false);
    delete node;
    return result;
}

CElement* CPageTree::JoinParagraphs(CTreeNode* node, CTreeNode* prevP, CInputView* view)
{
    if (!prevP->m_pFirstChild) {
        DeleteNode(prevP, nullptr);
        return node->GetElement();
    }
    if (!node->m_pFirstChild) {
        DeleteNode(node, nullptr);
        return prevP->m_pLastChild->GetElement();
    }
    MoveNodes(prevP, node->m_pFirstChild, node->m_pLastChild, nullptr, true);
    DeleteNode(node, view);
    return prevP->m_pLastChild->GetElement();
}

void CPageTree::ReplaceNode(CTreeNode* oldNode, CTreeNode* newNode)
{
    if (!oldNode || !newNode || oldNode == newNode || !oldNode->m_pParent ||
        SubtreeContains(newNode, oldNode))
        return;
    Unlink(newNode);
    LinkBetween(newNode, oldNode->m_pParent, oldNode, oldNode->m_pNextSibling);
    // The old node is expected to be a leaf; any children go with it rather
    // than being left without an owner.
    DeleteNode(oldNode, nullptr);
}

// --- Moving --------------------------------------------------------------------

void CPageTree::MoveNodes(CTreeNode* newParent, CTreeNode* first, CTreeNode* last, CTreeNode* anchor,
                          bool after)
{
    if (!newParent || !first || !last || first->m_pParent != last->m_pParent || !first->m_pParent)
        return;
    if (anchor && anchor->m_pParent != newParent)
        return;
    // first..last must be a run of one child list, the anchor outside it,
    // and no node of the run may hold the new parent (not only the two
    // ends: a middle node above the new parent would make a cycle).
    bool reached = false;
    for (CTreeNode* n = first; n; n = n->m_pNextSibling) {
        if (n == anchor || SubtreeContains(n, newParent))
            return;
        if (n == last) {
            reached = true;
            break;
        }
    }
    if (!reached)
        return;

    CTreeNode* oldParent = first->m_pParent;
    CTreeNode* before = first->m_pPrevSibling;
    CTreeNode* behind = last->m_pNextSibling;
    if (before)
        before->m_pNextSibling = behind;
    else
        oldParent->m_pFirstChild = behind;
    if (behind)
        behind->m_pPrevSibling = before;
    else
        oldParent->m_pLastChild = before;
    for (CTreeNode* n = first;; n = n->m_pNextSibling) {
        n->m_pParent = newParent;
        if (n == last)
            break;
    }

    CTreeNode* prev;
    CTreeNode* next;
    if (anchor) {
        prev = after ? anchor : anchor->m_pPrevSibling;
        next = after ? anchor->m_pNextSibling : anchor;
    } else {
        prev = after ? newParent->m_pLastChild : nullptr;
        next = after ? nullptr : newParent->m_pFirstChild;
    }
    first->m_pPrevSibling = prev;
    last->m_pNextSibling = next;
    if (prev)
        prev->m_pNextSibling = first;
    else
        newParent->m_pFirstChild = first;
    if (next)
        next->m_pPrevSibling = last;
    else
        newParent->m_pLastChild = last;
}

CTreeNode* CPageTree::MoveElementBeside(CTreeNode* anchor, CTreeNode* node, bool after)
{
    if (!anchor || !node || !node->GetElement())
        return nullptr;
    // A childless copy of the same class keeping the serial number.
    std::unique_ptr<CElement> copy = CopyElement(*node->GetElement(), 0);
    if (!copy)
        return nullptr;
    CTreeNode* made = after ? InsertAfter(std::move(copy), anchor) : InsertBefore(std::move(copy), anchor);
    if (made)
        UnwrapNode(node, 0, nullptr);
    return made;
}

CTreeNode* CPageTree::MoveElementBefore(CTreeNode* anchor, CTreeNode* node)
{
    return MoveElementBeside(anchor, node, false);
}

CTreeNode* CPageTree::MoveElementAfter(CTreeNode* anchor, CTreeNode* node)
{
    return MoveElementBeside(anchor, node, true);
}
