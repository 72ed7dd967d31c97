// One node of a page's element tree. A node owns its element and, through
// the first-child / next-sibling chain, its children; the parent, last-child
// and previous-sibling links do not own. Only CPageTree links and unlinks
// nodes, so the links stay consistent.
#pragma once

#include <memory>

#include "model/Element.h"

class CPageTree;

class CTreeNode {
public:
    CTreeNode(CTreeNode* parent, std::unique_ptr<CElement> element);
    ~CTreeNode();
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;

    CElement* GetElement() const { return m_pElement.get(); }
    CTreeNode* GetParent() const { return m_pParent; }
    CTreeNode* GetFirstChild() const { return m_pFirstChild.get(); }
    CTreeNode* GetLastChild() const { return m_pLastChild; }
    CTreeNode* GetPrevSibling() const { return m_pPrevSibling; }
    CTreeNode* GetNextSibling() const { return m_pNextSibling.get(); }

private:
    friend class CPageTree;

    std::unique_ptr<CElement> m_pElement;
    CTreeNode* m_pParent = nullptr;
    std::unique_ptr<CTreeNode> m_pFirstChild;
    CTreeNode* m_pLastChild = nullptr;
    CTreeNode* m_pPrevSibling = nullptr;
    std::unique_ptr<CTreeNode> m_pNextSibling;
};
