#include "model/PageTree.h"

#include <new>

#include "elements/FrameElements.h"
#include "elements/PageElements.h"
#include "elements/ScriptElements.h"
#include "model/ElementFactory.h"
#include "model/PictureElement.h"
#include "model/RazoruDoc.h"
#include "model/UndoJournal.h"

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

CPageTree::CPageTree(CRazoruDoc* document, std::unique_ptr<CElement> rootElement)
    : m_pDocument(document), m_journalOwner(std::make_shared<CPageTree*>(this))
{
    AppendChild(nullptr, std::move(rootElement));
}

CPageTree::~CPageTree()
{
    // The views may be gone already: the whole tree goes with its document.
    // Journals that outlive the tree no longer name it; what the open ones
    // kept is found while the page is still whole.
    if (m_pJournal)
        CloseJournal(*m_pJournal);
    if (m_orphanJournal)
        CloseJournal(*m_orphanJournal);
    *m_journalOwner = nullptr;
    m_pJournal = nullptr;
    if (m_pRoot)
        FreeSubtree(m_pRoot, nullptr, nullptr, {});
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
    // A new node starts without the extras an earlier node of the element had.
    if (e->m_side.IsMade())
        e->m_side->nodeExtras = {};
    return node;
}

// A child list keeps no last-child pointer: the first child's back link
// points at the last child instead (see CTreeNode). LinkRun and CutRun are
// the only places that keep that rule.

void CPageTree::LinkRun(CTreeNode* parent, CTreeNode* first, CTreeNode* last, CTreeNode* prev, CTreeNode* next)
{
    CElement::NoteSelectionChange();
    if (m_pJournal)
        JournalRun(JournalOp::LINKED, first, last, parent, prev);
    CTreeNode* oldFirst = parent->m_pFirstChild;
    CTreeNode* oldLast = oldFirst ? oldFirst->m_pPrevLink : nullptr;
    last->m_pNextSibling = next;
    if (prev) {
        prev->m_pNextSibling = first;
        first->m_pPrevLink = prev;
    } else {
        parent->m_pFirstChild = first;
    }
    if (next)
        next->m_pPrevLink = last;
    parent->m_pFirstChild->m_pPrevLink = next ? oldLast : last;
}

void CPageTree::CutRun(CTreeNode* first, CTreeNode* last)
{
    CElement::NoteSelectionChange();
    CTreeNode* parent = first->m_pParent;
    CTreeNode* before = first->GetPrevSibling();
    if (m_pJournal)
        JournalRun(JournalOp::CUT, first, last, parent, before);
    CTreeNode* behind = last->m_pNextSibling;
    CTreeNode* oldLast = parent->m_pFirstChild->m_pPrevLink;
    if (before)
        before->m_pNextSibling = behind;
    else
        parent->m_pFirstChild = behind;
    if (behind)
        behind->m_pPrevLink = before;
    if (parent->m_pFirstChild)
        parent->m_pFirstChild->m_pPrevLink = behind ? oldLast : before;
    first->m_pPrevLink = nullptr;
    last->m_pNextSibling = nullptr;
}

void CPageTree::LinkBetween(CTreeNode* node, CTreeNode* parent, CTreeNode* prev, CTreeNode* next)
{
    node->m_pParent = parent;
    LinkRun(parent, node, node, prev, next);
}

void CPageTree::Unlink(CTreeNode* node)
{
    CElement::NoteSelectionChange();
    if (node->m_pParent)
        CutRun(node, node);
    node->m_pParent = node->m_pPrevLink = node->m_pNextSibling = nullptr;
    if (node == m_pRoot)
        m_pRoot = nullptr;
}

// --- Linking -------------------------------------------------------------------

CTreeNode* CPageTree::AppendChild(CTreeNode* parent, std::unique_ptr<CElement> element)
{
    if (!m_pRoot) {
        CElement::NoteSelectionChange();
        m_pRoot = MakeNode(nullptr, element);
        return m_pRoot;
    }
    if (!parent)
        return nullptr;
    CTreeNode* node = MakeNode(parent, element);
    if (node)
        LinkBetween(node, parent, parent->GetLastChild(), nullptr);
    return node;
}

CTreeNode* CPageTree::InsertBefore(std::unique_ptr<CElement> element, CTreeNode* sibling)
{
    if (!sibling || !sibling->m_pParent)
        return nullptr;
    CTreeNode* node = MakeNode(sibling->m_pParent, element);
    if (node)
        LinkBetween(node, sibling->m_pParent, sibling->GetPrevSibling(), sibling);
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
    CTreeNode* prev = node->GetPrevSibling();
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
    if (where == PLACE_AFTER)
        return InsertAfter(std::move(element), parentNode->GetLastChild());
    return InsertBefore(std::move(element), parentNode->m_pFirstChild);
}

// --- Deletion ------------------------------------------------------------------

// --- Elements leaving the tree ---------------------------------------------------

std::vector<CLayoutContext*> CPageTree::ViewsOfPage() const
{
    std::vector<CLayoutContext*> views;
    if (!m_pDocument)
        return views;
    if (CLayoutContext* view = m_pDocument->GetLayoutContext())
        views.push_back(view);
    // Only a frameset page has panes; the walk is left out on other pages.
    CPageTree* page = m_pDocument->GetPageTree();
    if (!m_pDocument->m_bFrameset || !page)
        return views;
    CTreeNode* root = page->GetRoot();
    for (CTreeNode* n = root; n; n = NextInOrder(n, root))
        if (n->GetTagCode() == TAG_FRAME)
            if (auto* frame = dynamic_cast<CFrameElement*>(n->GetElement()); frame && frame->m_pView)
                views.push_back(frame->m_pView);
    return views;
}

void CPageTree::ForgetRemovedNode(const CTreeNode* node, std::span<CLayoutContext* const> views)
{
    const CElement* e = node->GetElement();
    if (node == m_walkCursor.node)
        m_walkCursor = {};
    if (!e)
        return;
    if (m_pTypingElement == e)
        m_pTypingElement = nullptr;
    for (CLayoutContext* view : views)
        ForgetElementInView(view, e);
}

void CPageTree::NoteElementLeaving(CTreeNode* node, CLayoutContext* view, bool checkScript,
                                   std::span<CLayoutContext* const> views)
{
    ForgetRemovedNode(node, views);
    CElement* e = node->m_pElement.get();
    if (!e)
        return;
    // A SCRIPT that put its load call into the BODY's OnLoad takes it back.
    auto* script = checkScript && e->GetTagCode() == TAG_SCRIPT ? dynamic_cast<CScriptElement*>(e) : nullptr;
    if (script && !script->m_strLoadCall.empty()) {
        static constexpr int kBody[] = {TAG_BODY, 0};
        auto* body = dynamic_cast<CBodyElement*>(e->FindEnclosing(kBody, false));
        if (body && body->m_strOnLoad == script->m_strLoadCall) {
            body->NoteChange();
            body->m_strOnLoad.clear();
        }
    }
    if (view && IsListedInInventory(*e))
        RequestInventoryRefresh(view);
}

void CPageTree::DisposeElement(CTreeNode* node, CLayoutContext* view, bool checkScript,
                               std::span<CLayoutContext* const> views)
{
    NoteElementLeaving(node, view, checkScript, views);
    CElement* e = node->m_pElement.get();
    if (!e)
        return;
    // The tag code is cleared just before the element goes.
    e->m_nTagCode = 0;
    e->SetTreeNode(nullptr);
    node->m_pElement.reset();
}

void CPageTree::KeepRemovedSubtree(CTreeNode* top, CLayoutContext* view,
                                   std::span<CLayoutContext* const> views)
{
    std::size_t bytes = 0;
    for (CTreeNode* n = top; n; n = NextInOrder(n, top)) {
        NoteElementLeaving(n, view, true, views);
        if (const CElement* e = n->GetElement())
            bytes += sizeof(CTreeNode) + sizeof(CElement) + e->GetText().size();
    }
    m_pJournal->bytes += bytes;
    Unlink(top);
}

void CPageTree::FreeSubtree(CTreeNode* top, CLayoutContext* view, std::vector<std::unique_ptr<CElement>>* kept,
                            std::span<CLayoutContext* const> views)
{
    if (m_pJournal && !kept && top->m_pParent) {
        KeepRemovedSubtree(top, view, views);
        return;
    }
    // Children go from the last to the first, each subtree depth first: from
    // the current node, go down the last-child chain, free that leaf and
    // continue from its parent. No recursion, so depth does not matter.
    CTreeNode* node = top;
    for (;;) {
        while (node->m_pFirstChild)
            node = node->GetLastChild();
        if (!kept)
            DisposeElement(node, view, true, views);
        else if (node == m_walkCursor.node)
            m_walkCursor = {};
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

void CPageTree::DeleteNode(CTreeNode* node, CLayoutContext* view)
{
    if (node)
        FreeSubtree(node, view, nullptr, ViewsOfPage());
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
    FreeSubtree(node, nullptr, &elements, {});
    return elements;
}

CElement* CPageTree::UnwrapNode(CTreeNode* node, int mode, CLayoutContext* view)
{
    if (!node)
        return nullptr;
    CTreeNode* prev = node->GetPrevSibling();
    CTreeNode* first = node->m_pFirstChild;
    if (mode != -1 && node->GetTagCode() == TAG_P && prev && prev->GetTagCode() == TAG_P &&
        !(first && first->GetTagCode() == TAG_P))
        return JoinParagraphs(node, prev, view);

    CTreeNode* parent = node->m_pParent;
    CTreeNode* last = node->GetLastChild();
    if (!parent) {
        // A root keeps its place unless a single child can take it.
        if (first != last)
            return nullptr;
    }
    CElement* result = nullptr;
    if (first) {
        result = (mode == 3 ? last : first)->GetElement();
        if (!(m_pJournal && parent))
            node->m_pFirstChild = nullptr;
        if (!parent) {
            CElement::NoteSelectionChange();
            first->m_pParent = nullptr;
            first->m_pPrevLink = nullptr; // an only child linked back to itself
            m_pRoot = first;
        } else if (m_pJournal) {
            // The children take the node's place and the node leaves
            // childless, each a change the journal can take back.
            CutRun(first, last);
            for (CTreeNode* c = first; c; c = c->m_pNextSibling)
                c->m_pParent = parent;
            LinkRun(parent, first, last, node->GetPrevSibling(), node);
            KeepRemovedSubtree(node, view, ViewsOfPage());
            return result;
        } else {
            CTreeNode* before = node->GetPrevSibling();
            CTreeNode* behind = node->m_pNextSibling;
            CutRun(node, node);
            for (CTreeNode* c = first; c; c = c->m_pNextSibling)
                c->m_pParent = parent;
            LinkRun(parent, first, last, before, behind);
        }
        node->m_pParent = node->m_pPrevLink = node->m_pNextSibling = nullptr;
    } else if (m_pJournal && parent) {
        KeepRemovedSubtree(node, view, ViewsOfPage());
        return result;
    } else {
        Unlink(node);
    }
    DisposeElement(node, view, false, ViewsOfPage());
    delete node;
    return result;
}

CElement* CPageTree::JoinParagraphs(CTreeNode* node, CTreeNode* prevP, CLayoutContext* view)
{
    if (!prevP->m_pFirstChild) {
        DeleteNode(prevP, nullptr);
        return node->GetElement();
    }
    if (!node->m_pFirstChild) {
        DeleteNode(node, nullptr);
        return prevP->GetLastChild()->GetElement();
    }
    MoveNodes(prevP, node->m_pFirstChild, node->GetLastChild(), nullptr, true);
    DeleteNode(node, view);
    return prevP->GetLastChild()->GetElement();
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

    CutRun(first, last);
    for (CTreeNode* n = first; n; n = n->m_pNextSibling)
        n->m_pParent = newParent;

    CTreeNode* prev;
    CTreeNode* next;
    if (anchor) {
        prev = after ? anchor : anchor->GetPrevSibling();
        next = after ? anchor->m_pNextSibling : anchor;
    } else {
        prev = after ? newParent->GetLastChild() : nullptr;
        next = after ? nullptr : newParent->m_pFirstChild;
    }
    LinkRun(newParent, first, last, prev, next);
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
