// The Edit commands that carry the selection through the clipboard (Copy,
// Cut, Paste), the selection's HTML and plain text, and the commands that
// select the page (Select All, and from the caret to the page's start or
// end). In source mode the source pane handles these commands itself.
#include <string>
#include <vector>

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/Clipboard.h"
#include "text/HtmlClipboard.h"
#include "text/Source.h"
#include "util/CharRefs.h"
#include "view/DeleteHelpers.h"
#include "view/InputView.h"

// --- The selection as HTML and as text ----------------------------------------------

std::string CInputView::WriteSelectedHtml(CTreeNode* node)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return {};
    CSource out(m_pDocument, this);
    out.BeginOutput(true);
    // The clipboard's HTML is UTF-8 and says so.
    out.m_spelling = {TextEncoding::Utf8, true, &m_pDocument->m_referenceForms};
    out.m_nAlignment = ALIGN_LEFT;
    const bool wasSelectionOnly = m_pDocument->m_bWriteSelectionOnly;
    m_pDocument->m_bWriteSelectionOnly = true;
    if (!node)
        node = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
    int indent = -1;
    int newLine = 0;
    tree->WriteSubtreeHtml(this, out, node, -1, &indent, &newLine);
    m_pDocument->m_bWriteSelectionOnly = wasSelectionOnly;
    std::string text;
    out.EndOutput(text);
    return text;
}

void CInputView::GetSelectionHtml(std::string& out)
{
    out = WriteSelectedHtml(nullptr);
}

std::string CInputView::GetSelectionText()
{
    std::string text;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return text;
    for (CElement* e = tree->GetFirstSelected(this, true); e; e = tree->GetNextSelected(this, false)) {
        if (CPageTree::IsLineBreakingElement(e, false)) {
            text += "\r\n";
        } else if (e->IsTextRun()) {
            std::string selected;
            e->GetSelectedText(selected);
            text += selected;
        }
    }
    return text;
}

// --- Copy, Cut, Paste ---------------------------------------------------------------

std::string CInputView::GetSelectionDocument()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return {};
    const std::string fragment = WriteSelectedHtml(nullptr);
    // The page's HEAD (the first child of the page the view shows) goes
    // into the document's head when it holds anything.
    std::string head;
    CTreeNode* root = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
    if (root && root == tree->GetRoot() && root->GetTagCode() != TAG_HTML)
        root = root->GetFirstChild();
    if (CTreeNode* headNode = root ? root->GetFirstChild() : nullptr; headNode && headNode->GetFirstChild()) {
        std::vector<CElement*> marked;
        for (CTreeNode* n = CPageTree::NextInOrder(headNode, headNode); n; n = CPageTree::NextInOrder(n, headNode))
            if (CElement* e = n->GetElement(); e && !e->IsSelected()) {
                e->SetSelected(true);
                marked.push_back(e);
            }
        head = WriteSelectedHtml(headNode);
        for (CElement* e : marked)
            e->SetSelected(false);
    }
    return BuildHtmlClipboardDocument(ProtectFragmentEdges(fragment), head);
}

bool CInputView::CopySelectionToClipboard()
{
    if (!m_pDocument || !m_pDocument->GetPageTree())
        return false;
    IClipboard& clipboard = GetClipboard();
    if (!clipboard.Open())
        return false;
    const std::string text = GetSelectionText();
    const std::string document = GetSelectionDocument();
    const bool offered = clipboard.Offer(text, &document);
    clipboard.Close();
    return offered;
}

void CInputView::OnEditCopy()
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE) {
        if (m_pSourcePane)
            m_pSourcePane->Copy();
        return;
    }
    CancelTracking();
    CopySelectionToClipboard();
}

void CInputView::OnEditCut()
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE) {
        if (m_pSourcePane)
            m_pSourcePane->Cut();
        return;
    }
    // What could not be put on the clipboard stays in the page.
    if (CopySelectionToClipboard())
        OnEditDelete();
}

void CInputView::OnEditPaste()
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE) {
        if (m_pSourcePane)
            m_pSourcePane->Paste();
        return;
    }
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    IClipboard& clipboard = GetClipboard();
    if (!clipboard.Open())
        return;
    CancelTracking();
    std::string data;
    const bool html = clipboard.HasHtml() && clipboard.GetHtml(&data);
    if (html || (clipboard.HasText() && clipboard.GetText(&data))) {
        // One undo step takes back the replaced selection and the pasted
        // content together.
        tree->RecordUndo(this, UNDO_ACTION_PAGE, nullptr, 1);
        if (tree->GetFirstSelected(this, false))
            DeleteSelection(false);
        if (html)
            InsertFragmentAtCaret(ExtractPastedHtml(data));
        else if (CharFormat().preformatted)
            // Blanks and line ends stay as they are; only the characters
            // markup would read otherwise are spelled as references.
            InsertFragmentAtCaret(EntityEncodeText(data));
        else
            InsertFragmentAtCaret(PlainTextToHtml(data));
    }
    clipboard.Close();
    m_caret.m_pFirstSelected = nullptr;
    m_caret.m_bFirstSelectedValid = false;
    ClearSelection();
}

// --- Selecting the page --------------------------------------------------------------

void CInputView::SelectRunRange(CElement* run, int from, int to)
{
    ElementRange range;
    range.startOffset = from;
    range.startColumn = from;
    range.startLine = 0;
    range.endOffset = to;
    range.endColumn = to;
    range.endLine = 0;
    run->Selection() = range;
    run->SetSelected(from != to);
}

void CInputView::FinishPageSelection(CElement* caretStop, bool atEnd)
{
    if (caretStop) {
        SetCurrentElement(caretStop, true);
        if (atEnd)
            PutCaretAtEnd(caretStop);
        else
            PutCaretAtStart(caretStop);
        m_caret.m_caretResolvePending = true;
    }
    m_caret.m_pFirstSelected = nullptr;
    m_caret.m_bFirstSelectedValid = false;
    RefreshSelectionRuns();
    InvalidateClientArea();
}

void CInputView::OnEditSelectAll()
{
    if (m_screen.m_viewMode == VIEWMODE_SOURCE) {
        if (m_pSourcePane)
            m_pSourcePane->SelectAll();
        return;
    }
    m_caret.m_pFirstSelected = nullptr;
    m_caret.m_bFirstSelectedValid = false;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    CElement* body = GetPaneBodyElement();
    if (!tree || !body || m_screen.m_viewMode == VIEWMODE_SOURCE)
        return;
    for (CTreeNode* child = body->GetTreeNode()->GetFirstChild(); child; child = child->GetNextSibling())
        tree->SelectWholeSubtree(child);
    FinishPageSelection(nullptr, false);
}

CElement* CInputView::SelectionToPageEdgeStart()
{
    CElement* current = GetCurrentElement();
    CElement* body = GetPaneBodyElement();
    if (!current || !body || current == body || !current->GetTreeNode() ||
        !CPageTree::IsAncestorOf(body->GetTreeNode(), current->GetTreeNode()))
        return nullptr;
    return current;
}

void CInputView::OnSelectToStart()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    CElement* current = SelectionToPageEdgeStart();
    if (!tree || !current || m_screen.m_viewMode == VIEWMODE_SOURCE)
        return;
    CTreeNode* node = current->GetTreeNode();
    CTreeNode* first = GetPaneBodyElement()->GetTreeNode()->GetFirstChild();
    if (first == node || CPageTree::IsAncestorOf(first, node)) {
        // Each level from the current element up to the first child, with
        // everything before it on that level.
        for (CTreeNode* n = node;; n = n->GetParent()) {
            n->GetElement()->SelectWhole(1);
            for (CTreeNode* before = n->GetPrevSibling(); before; before = before->GetPrevSibling())
                tree->SelectWholeSubtree(before);
            if (n == first)
                break;
        }
    } else {
        tree->SelectWholeSubtree(first);
        tree->SelectBetween(first, node);
    }
    first->GetElement()->SelectWhole(1);
    // The current element's own part: up to the caret.
    const int caret = current->GetCaretOffset();
    if (current->IsTextRun())
        SelectRunRange(current, 0, caret);
    else
        current->SelectWhole(caret != 0 ? 1 : 0);
    // The caret goes to the selection's start.
    CElement* stop = nullptr;
    for (CTreeNode* n = first; n && !stop; n = n->GetNextSibling())
        if (n->GetElement() && (n->GetElement()->GetLayoutFlags() & LAYOUT_LAID_OUT) && n->GetTagCode() != TAG_P)
            stop = n->GetElement();
        else if (CTreeNode* inside = FirstStopNode(*tree, n->GetElement()))
            stop = inside->GetElement();
    FinishPageSelection(stop, false);
}

void CInputView::OnSelectToEnd()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    CElement* current = SelectionToPageEdgeStart();
    if (!tree || !current || m_screen.m_viewMode == VIEWMODE_SOURCE)
        return;
    CTreeNode* bodyNode = GetPaneBodyElement()->GetTreeNode();
    CTreeNode* last = CPageTree::DeepestLastChild(bodyNode);
    if (!last)
        return;
    tree->SelectBetween(current->GetTreeNode(), last);
    last->GetElement()->SelectWhole(1);
    // The current element's own part: from the caret on.
    const int caret = current->GetCaretOffset();
    if (current->IsTextRun())
        SelectRunRange(current, caret, static_cast<int>(current->GetText().size()));
    else
        current->SelectWhole(caret == 0 ? 1 : 0);
    // The caret goes to the last caret stop, found from the deepest last
    // node upwards.
    CElement* stop = nullptr;
    for (CTreeNode* n = last; n && !stop && n != bodyNode->GetParent(); n = n->GetParent())
        if (n != bodyNode && n->GetTagCode() != TAG_P && n->GetElement() &&
            (n->GetElement()->GetLayoutFlags() & LAYOUT_LAID_OUT) && !n->GetFirstChild())
            stop = n->GetElement();
        else if (CTreeNode* inside = LastStopNode(*tree, n->GetElement()))
            stop = inside->GetElement();
    FinishPageSelection(stop, true);
    if (CViewWindowLink* link = m_screen.m_pWindowLink) {
        const CViewWindowLink::ScrollState state = link->GetScrollState();
        link->ScrollToPosition(CPoint(state.position.x, state.limit.y));
    }
}
