/*
 * Ties a node to the element it owns and drops the element's link back before the element is
 * destroyed.
 */
#include "model/TreeNode.h"

CTreeNode::CTreeNode(CTreeNode* parent, std::unique_ptr<CElement> element)
    : m_pElement(std::move(element)), m_pParent(parent)
{
}

CTreeNode::~CTreeNode()
{
    // An element that names another node keeps that link.
    if (m_pElement && m_pElement->GetTreeNode() == this)
        m_pElement->SetTreeNode(nullptr);
}

void CTreeNode::InitEmpty()
{
    if (m_pElement && m_pElement->GetTreeNode() == this)
        m_pElement->SetTreeNode(nullptr);
    m_pElement.reset();
    m_pParent = m_pFirstChild = m_pPrevLink = m_pNextSibling = nullptr;
    // (The node's extras went with its element.)
}
