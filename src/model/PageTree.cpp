#include "model/PageTree.h"

CPageTree::CPageTree(CRazoruDoc* document, std::unique_ptr<CElement> rootElement) : m_pDocument(document)
{
    AppendChild(nullptr, std::move(rootElement));
}

CPageTree::~CPageTree() = default;

CTreeNode* CPageTree::AppendChild(CTreeNode* parent, std::unique_ptr<CElement> element)
{
    if (!element)
        return nullptr;
    if (!m_pRoot) {
        CElement* e = element.get();
        m_pRoot = std::make_unique<CTreeNode>(nullptr, std::move(element));
        e->SetTreeNode(m_pRoot.get());
        return m_pRoot.get();
    }
    if (!parent)
        return nullptr;
    CElement* e = element.get();
    auto node = std::make_unique<CTreeNode>(parent, std::move(element));
    CTreeNode* raw = node.get();
    if (CTreeNode* last = parent->m_pLastChild) {
        raw->m_pPrevSibling = last;
        last->m_pNextSibling = std::move(node);
    } else {
        parent->m_pFirstChild = std::move(node);
    }
    parent->m_pLastChild = raw;
    e->SetTreeNode(raw);
    return raw;
}
