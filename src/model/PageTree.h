// The element tree of one document. Every change of the tree's structure
// goes through this class; for now it can build a tree by appending.
#pragma once

#include <memory>

#include "model/TreeNode.h"

class CRazoruDoc;

class CPageTree {
public:
    // A tree whose root node holds rootElement.
    CPageTree(CRazoruDoc* document, std::unique_ptr<CElement> rootElement);
    ~CPageTree();
    CPageTree(const CPageTree&) = delete;
    CPageTree& operator=(const CPageTree&) = delete;

    CRazoruDoc* GetDocument() const { return m_pDocument; }
    CTreeNode* GetRoot() const { return m_pRoot.get(); }

    // Makes a node for element as the last child of parent; on a tree
    // without a root the node becomes the root and parent is ignored. Sets
    // the element's tree node. Returns the new node (null when element is
    // null, or when the tree has a root and parent is null).
    CTreeNode* AppendChild(CTreeNode* parent, std::unique_ptr<CElement> element);

private:
    CRazoruDoc* m_pDocument;
    std::unique_ptr<CTreeNode> m_pRoot;
};
