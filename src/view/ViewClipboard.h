// The view's clipboard services: the selection as the clipboard takes it
// (its HTML, its plain text, the HTML document other programs read) and
// the end of a command that selects the page (ViewClipboard.cpp), and the
// insertion of an HTML fragment at the caret, as Paste and drops do
// (ViewClipboardFragment.cpp). The view owns one; callers reach it through
// CInputView::Clipboard().
#pragma once

#include <string>
#include <vector>

class CElement;
class CInputView;
class CTreeNode;
struct ElementRange;

class CViewClipboard {
public:
    explicit CViewClipboard(CInputView& view) : m_view(view) {}
    CViewClipboard(const CViewClipboard&) = delete;
    CViewClipboard& operator=(const CViewClipboard&) = delete;

    // Puts the selection on the clipboard as text and HTML; false when the
    // clipboard could not be opened or refused it.
    bool CopySelectionToClipboard();
    // The HTML text of the selection (what a copy's fragment holds).
    void GetSelectionHtml(std::string& out);
    // The plain text of the selection (UTF-8).
    std::string GetSelectionText();
    // The HTML document of the selection that other programs take (the
    // clipboard's and a drag's text/html).
    std::string GetSelectionDocument();

    // After Select All and its kin: the caret goes to caretStop (its end
    // when atEnd), the selected text goes into runs of its own and the
    // page is laid out again.
    void FinishPageSelection(CElement* caretStop, bool atEnd);

    // --- Fragment insertion ---
    void InsertFragmentAtCaret(const std::string& html);
    void InsertParsedFragment(const std::string& html, CElement* anchor, int where);
    // The selected elements of the view's page in document order.
    std::vector<CElement*> SelectedElements();
    // The empty selection range at an element's caret.
    static ElementRange RangeAtCaret(const CElement& element);

private:
    // The selected part of node's subtree (the view's page when null) as
    // the page writer writes it with only the selection written.
    std::string WriteSelectedHtml(CTreeNode* node);

    CInputView& m_view;
};
