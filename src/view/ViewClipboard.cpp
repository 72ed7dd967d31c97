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

std::string CViewClipboard::WriteSelectedHtml(CTreeNode* node)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return {};
    // The source writer is bound to both the document and the view. It gathers everything in
    // memory between BeginOutput and EndOutput, which hands the finished text over.
    CSource out(m_view.GetDocument(), &m_view);
    out.BeginOutput(true);
    // The clipboard's HTML is UTF-8 and says so.
    out.m_spelling = {TextEncoding::Utf8, true, &m_view.GetDocument()->m_referenceForms};
    out.m_nAlignment = ALIGN_LEFT;
    // The flag belongs to the document, not to this writer, so its old value is saved and put back
    // after the write. Left on, it would make a later write of the page hold only the selection.
    // No return stands between the two assignments, and a new one must not be put there.
    const bool wasSelectionOnly = m_view.GetDocument()->m_bWriteSelectionOnly;
    m_view.GetDocument()->m_bWriteSelectionOnly = true;
    if (!node)
        node = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    // Both values are the writer's running state and start afresh on each call, so the HEAD
    // written after the fragment inherits none of the fragment's layout.
    int indent = -1;
    int newLine = 0;
    tree->WriteSubtreeHtml(&m_view, out, node, -1, &indent, &newLine);
    m_view.GetDocument()->m_bWriteSelectionOnly = wasSelectionOnly;
    std::string text;
    out.EndOutput(text);
    return text;
}

void CViewClipboard::GetSelectionHtml(std::string& out)
{
    out = WriteSelectedHtml(nullptr);
}

std::string CViewClipboard::GetSelectionText()
{
    std::string text;
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return text;
    // Only two kinds of element add text: a line-breaking one gives CR LF, a run gives its
    // selected part. Two runs "ab" and "cd" with a line break between them give "ab\r\ncd"; a
    // selected picture gives nothing.
    for (CElement* e = tree->GetFirstSelected(&m_view, true); e; e = tree->GetNextSelected(&m_view, false)) {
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

std::string CViewClipboard::GetSelectionDocument()
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return {};
    // Written before the HEAD is touched, because the marks set below would otherwise count as
    // selected content here.
    const std::string fragment = WriteSelectedHtml(nullptr);
    // The page's HEAD (the first child of the page the view shows) goes
    // into the document's head when it holds anything.
    std::string head;
    CTreeNode* root = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    // When the tree's root is not the HTML element itself, its first child is taken for the page,
    // so that the first child of root is the HEAD in both cases.
    if (root && root == tree->GetRoot() && root->GetTagCode() != TAG_HTML)
        root = root->GetFirstChild();
    if (CTreeNode* headNode = root ? root->GetFirstChild() : nullptr; headNode && headNode->GetFirstChild()) {
        // The writer passes over what is not selected, so the HEAD's content is selected just for
        // this write. Only elements that were not selected before are remembered, and so the
        // user's own selection in the HEAD survives the clearing.
        std::vector<CElement*> marked;
        for (CTreeNode* n = CPageTree::NextInOrder(headNode, headNode); n;
             n = CPageTree::NextInOrder(n, headNode))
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

bool CViewClipboard::CopySelectionToClipboard()
{
    if (!m_view.GetDocument() || !m_view.GetDocument()->GetPageTree())
        return false;
    IClipboard& clipboard = GetClipboard();
    if (!clipboard.Open())
        return false;
    // Once the clipboard is open, every path must reach Close; the result of Offer is therefore
    // kept and returned after it.
    const std::string text = GetSelectionText();
    const std::string document = GetSelectionDocument();
    const bool offered = clipboard.Offer(text, &document);
    clipboard.Close();
    return offered;
}

// --- Selecting the page --------------------------------------------------------------

void CViewClipboard::FinishPageSelection(CElement* caretStop, bool atEnd)
{
    // Without a caret stop the caret stays where it is, but the selection is still refreshed
    // below.
    if (caretStop) {
        m_view.SetCurrentElement(caretStop, true);
        if (atEnd)
            PutCaretAtEnd(caretStop);
        else
            PutCaretAtStart(caretStop);
        m_view.m_caret.m_caretResolvePending = true;
    }
    // The remembered first selected element dates from before the command. It is dropped before
    // the runs are refreshed, so that no walk starts from it.
    m_view.m_caret.m_pFirstSelected = nullptr;
    m_view.m_caret.m_bFirstSelectedValid = false;
    m_view.RefreshSelectionRuns();
    m_view.InvalidateClientArea();
}
