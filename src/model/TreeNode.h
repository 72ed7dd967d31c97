// One node of a page's element tree. A node owns its element; the parent,
// child and sibling links are plain non-owning pointers. Nodes themselves
// are made and freed only by CPageTree, which keeps the links consistent.
#pragma once

#include <memory>
#include <utility>

#include "model/Element.h"
#include "util/ObjectPool.h"

class CPageTree;

class CTreeNode {
public:
    // A node holding element under parent. It is not linked into the
    // parent's child list and does not set the element's tree node: the
    // linking operations of CPageTree do both.
    CTreeNode(CTreeNode* parent, std::unique_ptr<CElement> element);
    // Destroys the element (the tree frees the nodes of a subtree itself).
    ~CTreeNode();
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;
    VIVADOV_POOLED_ALLOCATION

    // Clears every link and field and drops the element: an empty
    // placeholder node.
    void InitEmpty();

    CElement* GetElement() const { return m_pElement.get(); }
    CTreeNode* GetParent() const { return m_pParent; }
    CTreeNode* GetFirstChild() const { return m_pFirstChild; }
    CTreeNode* GetLastChild() const { return m_pFirstChild ? m_pFirstChild->m_pPrevLink : nullptr; }
    CTreeNode* GetPrevSibling() const
    {
        return m_pParent && m_pParent->m_pFirstChild == this ? nullptr : m_pPrevLink;
    }
    CTreeNode* GetNextSibling() const { return m_pNextSibling; }
    bool HasChildren() const { return m_pFirstChild != nullptr; }
    int GetTagCode() const { return m_pElement ? m_pElement->GetTagCode() : 0; }

    // Serials of the parent's and previous sibling's elements recorded on
    // the nodes of undo copies; 0 when none. (Kept with the node's element,
    // out of line: few nodes ever have them. A node without element has
    // none.)
    int GetSavedParentSerial() const { return Extras().savedParentSerial; }
    void SetSavedParentSerial(int serial)
    {
        if (m_pElement)
            m_pElement->m_side->nodeExtras.savedParentSerial = serial;
    }
    int GetSavedPrevSerial() const { return Extras().savedPrevSerial; }
    void SetSavedPrevSerial(int serial)
    {
        if (m_pElement)
            m_pElement->m_side->nodeExtras.savedPrevSerial = serial;
    }

    // The Html Tree panel's item for this node; null when none.
    void* GetHtmlTreeItem() const { return Extras().htmlTreeItem; }
    void SetHtmlTreeItem(void* item)
    {
        if (m_pElement)
            m_pElement->m_side->nodeExtras.htmlTreeItem = item;
    }

private:
    friend class CPageTree;

    std::unique_ptr<CElement> m_pElement;
    CTreeNode* m_pParent = nullptr;
    CTreeNode* m_pFirstChild = nullptr;
    // The previous sibling; for a first child, the last child of the list
    // (so a list needs no last-child pointer). Null on a node without parent.
    CTreeNode* m_pPrevLink = nullptr;
    CTreeNode* m_pNextSibling = nullptr;
    const CElement::NodeExtras& Extras() const
    {
        static const CElement::NodeExtras none;
        return m_pElement ? std::as_const(m_pElement->m_side)->nodeExtras : none;
    }
};
