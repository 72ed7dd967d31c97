#include "model/TreeNode.h"

CTreeNode::CTreeNode(CTreeNode* parent, std::unique_ptr<CElement> element)
    : m_pElement(std::move(element)), m_pParent(parent)
{
}

CTreeNode::~CTreeNode()
{
    // Free the children one by one, so a long sibling chain does not
    // recurse once per sibling.
    while (m_pFirstChild) {
        std::unique_ptr<CTreeNode> child = std::move(m_pFirstChild);
        m_pFirstChild = std::move(child->m_pNextSibling);
    }
    if (m_pElement)
        m_pElement->SetTreeNode(nullptr);
}
