// Reading an HTML fragment into a page that is already there (paste and
// drop).
#include "html/RetrieveDoc.h"

#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"

int CRetrieveDoc::InsertFragment(CLayoutContext* view, CElement* element, CPoint point, std::string_view text,
                                 int request)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree || !m_pDocument->BuildPageSkeleton(view, false))
        return 0;
    CElement* body = m_pDocument->GetBodyElement();

    // Where the fragment goes: beside the element, or the element under
    // the point, by which side of it the point lies on.
    CElement* reference = element;
    int placement = 1;
    if (reference) {
        if (reference->GetLineCount() > 0) {
            const CRect line = reference->GetLineRect(view, reference->GetCaretLine(), false);
            placement = point.x >= (line.left + line.right) / 2 ? 1 : -1;
        }
    } else if (CTreeNode* hit = tree->ElementAtViewPoint(view, point, 10, true, 0, false);
               hit && hit->GetElement()) {
        reference = hit->GetElement();
        const CRect line = reference->GetLineRect(view, 0, false);
        if (point.y <= line.top)
            placement = -1;
        else if (point.y >= line.bottom)
            placement = 1;
        else
            placement = point.x > line.left ? 1 : -1;
    } else {
        reference = body;
        placement = 0;
    }
    if (!reference || !reference->GetTreeNode())
        return 0;
    if (request == 0)
        placement = -1;
    else if (request == 1)
        placement = 1;

    // The fragment is read into a BODY of its own beside the reference,
    // which then gives its children up to the page.
    std::unique_ptr<CElement> made = CreateElementOfTag(m_pDocument, TAG_BODY);
    if (!made)
        return 0;
    CTreeNode* referenceNode = reference->GetTreeNode();
    CTreeNode* holder = nullptr;
    if (placement == 0 || reference->GetTagCode() == TAG_P)
        holder = tree->AppendChild(referenceNode, std::move(made));
    else if (placement == -1)
        holder = tree->InsertBefore(std::move(made), referenceNode);
    else
        holder = tree->InsertAfter(std::move(made), referenceNode);
    if (!holder)
        return 0;
    m_nLastBuiltCode = TAG_BODY;
    m_pLastTextRun = nullptr;
    ParseInto(text, holder->GetElement());
    // Rollovers that came with it get their names and the page's script
    // inside the step that inserts it.
    tree->PrepareRollovers(view, holder);
    // What was read comes back selected whole (a run with all its text),
    // the rest of the page not.
    tree->SelectNodeSubtree(view, holder, true);
    tree->SelectWholeSubtree(holder);
    tree->UnwrapNode(holder, -1, view);
    return placement;
}
