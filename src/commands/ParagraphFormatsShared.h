// What the paragraph format and indent commands share: the elements a
// command treats, the page's BODY to insert into, and the marks and
// relayout notes around a change of the block structure.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "view/InputView.h"

namespace paragraph_formats {

inline bool InSourceMode(const CInputView& view)
{
    return view.InSourceMode();
}

// Source mode: text replaces the source editor's selection.
inline void TypeIntoSource(CInputView& view, const std::string& text)
{
    if (CSourceEditor* pane = SourceEditorOf(view))
        pane->InsertText(text);
}

inline CPageTree* TreeOf(const CInputView& view)
{
    return view.GetDocument() ? view.GetDocument()->GetPageTree() : nullptr;
}

inline bool IsBody(const CElement* element)
{
    return element && element->GetTagCode() == TAG_BODY;
}

// A childless copy of element with a serial of its own.
inline std::unique_ptr<CElement> CopyWithoutChildren(const CElement& element)
{
    std::unique_ptr<CElement> copy = element.Clone(1);
    if (copy)
        copy->SetFromPage(element.IsFromPage());
    return copy;
}

// The child of ancestor's node that holds node (node itself when it is one).
inline CTreeNode* ChildHolding(CTreeNode* ancestor, CTreeNode* node)
{
    while (node && node->GetParent() != ancestor)
        node = node->GetParent();
    return node;
}

// The BODY a command inserts into when there is no current element: the
// view's page's, its skeleton made first when the page has none. Null when
// the skeleton cannot be made.
inline CElement* BodyForInsert(CInputView& view)
{
    CRazoruDoc* doc = view.GetDocument();
    if (!doc)
        return nullptr;
    if (CElement* body = view.GetPaneBodyElement())
        return body;
    if (!doc->BuildPageSkeleton(&view, false))
        return nullptr;
    if (CElement* body = view.GetPaneBodyElement())
        return body;
    return doc->GetBodyElement();
}

// The elements a command treats: the selected elements in document order,
// else the current element alone. The selection is taken before the
// command changes the page and each element is found again by its serial
// when its turn comes, since the command moves and removes elements.
class CParagraphSubjects {
public:
    explicit CParagraphSubjects(CInputView& view) : m_view(view)
    {
        CPageTree* tree = TreeOf(view);
        if (tree)
            for (CElement* e = tree->GetFirstSelected(&view, true); e; e = tree->GetNextSelected(&view, false))
                m_serials.push_back(e->GetSerial());
        m_bSelection = !m_serials.empty();
        if (!m_bSelection)
            m_pCurrent = view.GetCurrentElement();
        // The walk above marked the selected elements visited: the command's
        // own marks start afresh.
        CPageTree::ClearVisitedMarks(nullptr);
    }
    bool FromSelection() const { return m_bSelection; }
    // The next subject still in the page; null at the end.
    CElement* Next()
    {
        if (!m_bSelection) {
            CElement* e = m_pCurrent;
            m_pCurrent = nullptr;
            return e && e->GetTreeNode() ? e : nullptr;
        }
        while (m_next < m_serials.size()) {
            const int serial = m_serials[m_next++];
            if (CElement* e = m_view.GetDocument()->FindElementBySerial(&m_view, serial))
                return e;
        }
        return nullptr;
    }

private:
    CInputView& m_view;
    std::vector<int> m_serials;
    std::size_t m_next = 0;
    CElement* m_pCurrent = nullptr;
    bool m_bSelection = false;
};

// Tells the view's saved layout states that element's block changes (call
// before the element moves or leaves).
inline void NoteLeavingBlock(CInputView& view, const CElement* element)
{
    if (element)
        view.m_partial.ForgetElement(element);
}

// After a change: element's subtree is laid out again with fonts resolved
// afresh, and the next layout starts again at its block.
inline void NoteChangedBlock(CInputView& view, CElement* element)
{
    CPageTree* tree = TreeOf(view);
    if (!element || !element->GetTreeNode() || !tree)
        return;
    tree->InvalidateSubtree(element->GetTreeNode(), true);
    view.InvalidateElement(element, false, false, false);
}

// The end of a command that changed the page: modified, laid out again.
inline void FinishParagraphChange(CInputView& view)
{
    view.m_pass.m_needsLayout = true;
    view.SetModified(true);
    if (CRazoruDoc* doc = view.GetDocument())
        doc->SetModified(true);
    view.InvalidateClientArea();
}

} // namespace paragraph_formats
