// Drawing of MARQUEE: its style's background and borders, then the box
// with the text of its content on the marquee's background colour.
#include "elements/MarqueeElements.h"
#include "text/WhiteSpace.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "model/LayoutContext.h"

std::string CMarqueeElement::ContentText() const
{
    std::string text;
    const CTreeNode* node = GetTreeNode();
    for (const CTreeNode* n = CPageTree::NextInOrder(node, node); n; n = CPageTree::NextInOrder(n, node))
        if (const CElement* e = n->GetElement(); e && e->IsTextRun())
            text += e->GetText();
    CollapseWhitespace(text, true);
    return text;
}

void CMarqueeElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || phase != LAYOUT_OPEN || GetLineCount() == 0)
        return;
    // Drawn in the format it was laid out with; the document's comes back.
    doc->GetCharFormat(m_savedFormat);
    doc->SetCharFormat(Format());
    const CRect box = GetLineRect(view, 0, false);
    if (IsStyleBuilt())
        SetBox(box);
    CContainerElement::Draw(view, dc, LAYOUT_OPEN);
    view->DrawMarqueeBox(dc, m_crBackground, box, m_nHSpace, m_nVSpace, ContentText());
    CContainerElement::Draw(view, dc, LAYOUT_CLOSE);
    doc->SetCharFormat(m_savedFormat);
}
