// The selection as the clipboard takes it (its HTML, its plain text, the
// HTML document other programs read), and the end of a command that
// selects the page. The Edit commands themselves are in
// commands/EditMenuCommands.cpp.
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
    // The flag belongs to the document, not to this view, so its earlier value is kept and put
    // back after the write; a caller that had already set it finds it unchanged.
    const bool wasSelectionOnly = m_pDocument->m_bWriteSelectionOnly;
    m_pDocument->m_bWriteSelectionOnly = true;
    // A null node means the whole page the view shows, or the tree's root when no page is
    // displayed.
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

// Joins the selected runs in the order the tree's walk returns them. For a run "ab", a
// line-breaking element and a run "cd", all selected, the result is "ab\r\ncd"; other elements add
// nothing.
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
    // Written before the HEAD's elements are marked below, because the writer goes by the
    // selection marks and would otherwise see those too.
    const std::string fragment = WriteSelectedHtml(nullptr);
    // The page's HEAD (the first child of the page the view shows) goes
    // into the document's head when it holds anything.
    std::string head;
    CTreeNode* root = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
    // From the tree's root the walk goes one level down, so that the first child taken next is the
    // HEAD and not the HTML element.
    if (root && root == tree->GetRoot() && root->GetTagCode() != TAG_HTML)
        root = root->GetFirstChild();
    if (CTreeNode* headNode = root ? root->GetFirstChild() : nullptr; headNode && headNode->GetFirstChild()) {
        // WriteSelectedHtml writes in selection-only mode, so what the HEAD holds is marked for
        // the length of the call. Only elements that were not selected before are remembered, and
        // unmarking them leaves the user's own selection as it was.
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
    // From here on the clipboard is open: a new early return before Close would leave it open.
    if (!clipboard.Open())
        return false;
    const std::string text = GetSelectionText();
    const std::string document = GetSelectionDocument();
    // The result is held so that Close runs whether or not the offer succeeded.
    const bool offered = clipboard.Offer(text, &document);
    clipboard.Close();
    return offered;
}

// --- Selecting the page --------------------------------------------------------------

void CInputView::FinishPageSelection(CElement* caretStop, bool atEnd)
{
    // Without a caret stop the current element and the caret stay, but the selection state and the
    // display are still refreshed.
    if (caretStop) {
        SetCurrentElement(caretStop, true);
        if (atEnd)
            PutCaretAtEnd(caretStop);
        else
            PutCaretAtStart(caretStop);
        m_caret.m_caretResolvePending = true;
    }
    // The remembered first selected element may no longer be right after the page is selected, so
    // it is dropped and marked not valid, as ClearSelection does.
    m_caret.m_pFirstSelected = nullptr;
    m_caret.m_bFirstSelectedValid = false;
    RefreshSelectionRuns();
    InvalidateClientArea();
}

