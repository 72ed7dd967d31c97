// Inserting an HTML fragment at the caret, as Paste and drops do: the
// fragment goes beside the caret's element (a run split at the caret, the
// inline formatting around it split too), and the caret goes to the end of
// what was inserted.
#include <string>
#include <vector>

#include "html/RetrieveDoc.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/DeleteHelpers.h"
#include "view/InputView.h"

namespace {

constexpr const char* kNoBreakSpaceText = "\xC2\xA0";

// Elements that hold no caret: what a page reads but does not show.
bool IsUnshownTag(int tag)
{
    return tag == TAG_COMMENT || tag == TAG_SCRIPT || tag == TAG_STYLE || tag == TAG_META || tag == TAG_TITLE;
}

// Where the caret goes in inserted content that is not laid out yet: the
// last (first) childless element among elements that shows.
CElement* InsertedEdgeStop(const std::vector<CElement*>& inserted, bool last)
{
    const int n = static_cast<int>(inserted.size());
    for (int i = last ? n - 1 : 0; last ? i >= 0 : i < n; i += last ? -1 : 1) {
        CElement* e = inserted[static_cast<size_t>(i)];
        if (!e->GetTreeNode() || e->GetTreeNode()->GetFirstChild() || IsUnshownTag(e->GetTagCode()))
            continue;
        // Inside something unshown (a SCRIPT's text) is no place either.
        bool shown = true;
        for (CElement* up = e->GetParentElement(); up && shown; up = up->GetParentElement())
            shown = !IsUnshownTag(up->GetTagCode());
        if (shown)
            return e;
    }
    return nullptr;
}

} // namespace

std::vector<CElement*> CViewClipboard::SelectedElements()
{
    std::vector<CElement*> selected;
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return selected;
    m_view.m_caret.m_bFirstSelectedValid = false;
    for (CElement* e = tree->GetFirstSelected(&m_view, false); e; e = tree->GetNextSelected(&m_view, false))
        selected.push_back(e);
    return selected;
}

ElementRange CViewClipboard::RangeAtCaret(const CElement& element)
{
    ElementRange range;
    range.startColumn = range.endColumn = element.GetCaretColumn();
    range.startOffset = range.endOffset = element.GetCaretOffset();
    range.startLine = range.endLine = element.GetCaretLine();
    return range;
}

void CViewClipboard::InsertParsedFragment(const std::string& html, CElement* anchor, int where)
{
    if (!m_view.GetDocument() || !m_view.GetDocument()->GetPageTree())
        return;
    int result = 2;
    {
        CRetrieveDoc reader(m_view.GetDocument());
        result = reader.InsertFragment(&m_view, anchor,
                                       CPoint(m_view.m_caret.m_caretX, m_view.m_caret.m_caretY), html, where);
    }
    const std::vector<CElement*> inserted = SelectedElements();
    m_view.m_pass.m_needsLayout = true;
    m_view.InvalidateElement(nullptr, true, false, false);
    m_view.SetModified(true);
    if (inserted.empty() || result < -1 || result > 1)
        return;
    // The caret at the end of what went before the anchor, else at the
    // start of what went after it; it is placed once the page is laid out.
    CElement* target = result == 1 ? inserted.front() : inserted.back();
    m_view.SetCurrentElement(target, true);
    if (result == 1)
        PutCaretAtStart(target);
    else
        PutCaretAtEnd(target);
    m_view.m_caret.m_caretResolvePending = true;
}

void CViewClipboard::InsertFragmentAtCaret(const std::string& html)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    if (CElement* body = m_view.GetPaneBodyElement())
        body->SetRelayout(true);
    CElement* current = m_view.GetCurrentElement();

    // Without a caret in the page, the fragment goes at the BODY's end.
    if (!current || current->GetTagCode() == TAG_BODY) {
        if (!m_view.GetDocument()->BuildPageSkeleton(&m_view, false) || !m_view.GetPaneBodyElement())
            return;
        CElement* body = m_view.GetPaneBodyElement();
        std::unique_ptr<CElement> made = m_view.MakeTextRun(kNoBreakSpaceText, m_view.CharFormat(), true);
        CElement* placeholder = made.get();
        if (!made || !tree->AppendChild(body->GetTreeNode(), std::move(made)))
            return;
        m_view.SetCurrentElement(placeholder, false);
        InsertParsedFragment(html, placeholder, 1);
        CElement* stop = InsertedEdgeStop(SelectedElements(), true);
        tree->DeleteNode(placeholder->GetTreeNode(), &m_view);
        m_view.SetCurrentElement(stop ? stop : body, true);
        PutCaretAtEnd(m_view.GetCurrentElement());
        tree->NormalizeViewBody(&m_view, &m_view);
        m_view.m_caret.m_caretResolvePending = true;
        return;
    }

    // An element that holds no caret hands it to the next one that does.
    if (!(current->GetLayoutFlags() & LAYOUT_LAID_OUT)) {
        CElement* stop = current;
        if (m_view.NextCaretElement(&stop, CPageTree::CARET_STOP_ANY) != CPageTree::STEP_FOUND)
            stop = m_view.GetPaneBodyElement();
        current = stop;
        m_view.SetCurrentElement(current, true);
        PutCaretAtStart(current);
    }

    // The run is split at the caret: the fragment goes between its halves.
    const int caret = current->GetCaretOffset();
    current->Selection() = RangeAtCaret(*current);
    int atStart = 0;
    CElement* split = m_view.SplitTextRunAtCaret(current, &atStart);
    if (split != current) {
        // The caret stands at the start of the second half.
        current = split;
        atStart = 1;
    } else if (current->IsTextRun()) {
        atStart = caret == 0 ? 1 : 0;
    }
    // The fragment goes outside the inline formatting around the caret.
    tree->IsolateInlineAncestors(&m_view);
    CElement* anchor = current;
    for (CElement* up = current->GetParentElement(); up && up->IsTagIn(kInlineWrapperTags);
         up = up->GetParentElement())
        anchor = up;

    InsertParsedFragment(html, anchor, atStart ? 0 : 1);
    CElement* stop = InsertedEdgeStop(SelectedElements(), true);
    if (!stop) {
        // Nothing was inserted: the caret stays where it was.
        m_view.SetCurrentElement(current, true);
        tree->NormalizeViewBody(&m_view, &m_view);
        return;
    }
    // A placeholder gives its place up to the content.
    if (current->IsPlaceholder() && current != stop && current->GetTreeNode()) {
        CTreeNode* parent = current->GetTreeNode()->GetParent();
        tree->DeleteNode(current->GetTreeNode(), &m_view);
        DeleteEmptiedWrappers(*tree, parent, &m_view, nullptr);
    }
    if (stop->IsTextRun() && stop->GetText().empty()) {
        stop->SetText(kNoBreakSpaceText);
        stop->SetPlaceholder(true);
    }
    m_view.SetCurrentElement(stop, true);
    PutCaretAtEnd(stop);
    tree->NormalizeViewBody(&m_view, &m_view);
    m_view.m_caret.m_caretResolvePending = true;
}
