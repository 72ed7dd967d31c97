// The element tree of one document. Every change of the tree's structure
// goes through this class; for now it can build a tree by appending.
#pragma once

#include <memory>

#include "model/TreeNode.h"

class CRazoruDoc;
class CInputView;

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

    // --- Writing HTML (PageTreeWrite.cpp) ------------------------------
    // Writes node's subtree through out: each element's WriteHtml at
    // WRITE_OPEN, then its children (depth + 1), then at WRITE_CLOSE, in
    // document order. The walk is a loop, so deep pages cannot exhaust the
    // stack. out's current-element flag is set while view's current element
    // is written. On a frameset page a BODY holding a FRAMESET writes no
    // tags of its own. indent and newLine are shared by every writer.
    // Returns 1.
    int WriteSubtreeHtml(CInputView* view, class CSource& out, CTreeNode* node, int depth, int* indent,
                         int* newLine);
    // Writes the page (startNode null: the root's first child, the HTML
    // node) at depth -1 in the mode out is in; nothing when there is no
    // node to write. Returns 1.
    int WriteSourceRtf(CInputView* view, CTreeNode* startNode, CSource& out);

private:
    CRazoruDoc* m_pDocument;
    std::unique_ptr<CTreeNode> m_pRoot;
};
