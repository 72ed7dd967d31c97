// One node of a page's element tree. A node owns its element; the parent,
// child and sibling links are plain non-owning pointers. Nodes themselves
// are made and freed only by CPageTree, which keeps the links consistent.
#pragma once

#include <memory>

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
    CTreeNode* GetLastChild() const { return m_pLastChild; }
    CTreeNode* GetPrevSibling() const { return m_pPrevSibling; }
    CTreeNode* GetNextSibling() const { return m_pNextSibling; }
    bool HasChildren() const { return m_pFirstChild != nullptr; }
    int GetTagCode() const { return m_pElement ? m_pElement->GetTagCode() : 0; }

    // Serials of the parent's and previous sibling's elements recorded on
    // the nodes of undo copies; 0 when none.
    int GetSavedParentSerial() const { return m_nSavedParentSerial; }
    void SetSavedParentSerial(int serial) { m_nSavedParentSerial = serial; }
    int GetSavedPrevSerial() const { return m_nSavedPrevSerial; }
    void SetSavedPrevSerial(int serial) { m_nSavedPrevSerial = serial; }

    // The Html Tree panel's item for this node; null when none.
    void* GetHtmlTreeItem() const { return m_pHtmlTreeItem; }
    void SetHtmlTreeItem(void* item) { m_pHtmlTreeItem = item; }

private:
    friend class CPageTree;

    std::unique_ptr<CElement> m_pElement;
    CTreeNode* m_pParent = nullptr;
    CTreeNode* m_pFirstChild = nullptr;
    CTreeNode* m_pLastChild = nullptr;
    CTreeNode* m_pPrevSibling = nullptr;
    CTreeNode* m_pNextSibling = nullptr;
    int m_nSavedParentSerial = 0;
    int m_nSavedPrevSerial = 0;
    void* m_pHtmlTreeItem = nullptr;
};
