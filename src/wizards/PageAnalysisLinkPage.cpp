/*
 * Runs the link list of the page analysis: it shows the rows, starts and stops the check and
 * writes edited addresses back into the page. StartCheck collects the rows on the interface thread
 * and starts the worker, whose callbacks do nothing but queue work in m_inbox. That work carries
 * the serial of its check, and ApplyResult and FinishCheck ignore it once a newer check has begun.
 * List items and m_rows share their indexes, so a change to a row is followed by ShowRow or
 * ShowRows.
 */
#include "wizards/PageAnalysisLinkPage.h"

#include <cstdlib>
#include <span>

#include "commands/HyperlinkDlg.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "util/QuoteText.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"

namespace {

constexpr const char* kNoLinks = "No links";
// The summary before the first check: nothing counted, remote links not
// verified.
constexpr const char* kInitialSummary = "0\t0\t0\t0\t-\t0";

bool IsLinkElement(const CElement* element)
{
    return element && (element->GetTagCode() == TAG_A || element->GetTagCode() == TAG_AREA);
}

// A row's text in the list: one line, no tab (tabs part the columns).
std::string Cell(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

std::string LinkAnalyzerPro::RowEntry(const LinkRow& row)
{
    // Only the link text can hold tabs or line breaks; type and status are fixed words. A tested
    // row reads "a.html", tab, "Local", tab, "Good".
    return Cell(row.text) + "\t" + row.type + "\t" + row.status;
}

std::vector<int> LinkAnalyzerPro::GetControlIds() const
{
    return {IDC_LINK_LIST, IDC_CHECK_REMOTE, IDC_STOP,         IDC_MODIFY,
            IDC_PROGRESS,  IDC_SUMMARY,      IDC_LABEL_EDITED, IDC_LINK_NEWS};
}

bool LinkAnalyzerPro::HasPage() const
{
    // The tests run left to right, each guarding the next, so callers may use GetHtmlNode without
    // a null check once this is true.
    return m_pTarget && m_pTarget->HasPage() && m_pTarget->Document() && m_pTarget->Document()->GetHtmlNode();
}

void LinkAnalyzerPro::OnInitDialog()
{
    m_controls.items[IDC_LINK_LIST].clear();
    m_controls.text[IDC_LINK_LIST] = "-1";
    m_controls.text[IDC_PROGRESS] = "";
    m_controls.text[IDC_SUMMARY] = kInitialSummary;
    m_controls.text[IDC_LABEL_EDITED] = "";
    EnableControl(IDC_STOP, false);
    EnableControl(IDC_MODIFY, false);
    if (!HasPage()) {
        ShowNoLinks();
        return;
    }
    // The first check leaves remote links untested, so opening the page asks no server.
    StartCheck(false);
}

int LinkAnalyzerPro::OnCommand(int id)
{
    switch (id) {
    case IDC_CHECK_REMOTE:
        StartCheck(true);
        return 0;
    case IDC_STOP:
        OnStop();
        return 0;
    case IDC_MODIFY:
        OnModify();
        return 0;
    case IDC_LINK_NEWS:
        RunPosted();
        return 0;
    case IDC_LABEL_EDITED: {
        const std::string& edit = m_controls.text[IDC_LABEL_EDITED];
        // The edit arrives as row, tab, new text: "3", tab, "b.html" sets row 3 to "b.html". Only
        // the first tab splits, and an edit without a tab is ignored. The text is cleared
        // afterwards so that it is not applied again.
        const size_t tab = edit.find('\t');
        if (tab != std::string::npos)
            OnEndLabelEdit(std::atoi(edit.substr(0, tab).c_str()), edit.substr(tab + 1));
        m_controls.text[IDC_LABEL_EDITED].clear();
        return 0;
    }
    default:
        return CPropertyPageCore::OnCommand(id);
    }
}

void LinkAnalyzerPro::StartCheck(bool checkRemote)
{
    if (!HasPage())
        return;
    m_check.Stop();
    // What the stopped check handed over belongs to it: dropped below.
    m_inbox.RunPosted();
    m_bCheckRemote = checkRemote;
    // The drained work above still had the current serial and went to the old rows, which are
    // replaced next. Work queued from here on carries the new number.
    const int serial = ++m_nSerial;

    CTreeNode* root = m_pTarget->Document()->GetHtmlNode();
    m_rows = CollectLinkRows(root, StripQuotes(root->GetElement()->GetPageFolder()));
    m_controls.text[IDC_PROGRESS] = checkRemote ? "Summary:" : "";
    if (checkRemote)
        m_controls.text[IDC_SUMMARY].clear();
    ShowRows();
    if (m_rows.empty()) {
        // No worker runs for an empty list, so the check is finished directly, which shows the "No
        // links" entry and a summary of zeros.
        FinishCheck(serial, true);
        return;
    }
    EnableControl(IDC_STOP, true);
    // m_rows is passed by value, so the page can change its own rows while the worker reads the
    // copy. The callbacks run on the worker and capture this, so the page has to outlive the
    // check.
    m_check.Start(
        m_rows, checkRemote,
        [this, serial](int row, const std::string& status) {
            m_inbox.Post([this, serial, row, status] { ApplyResult(serial, row, status); });
        },
        [this, serial](bool completed) {
            m_inbox.Post([this, serial, completed] { FinishCheck(serial, completed); });
        },
        [this, serial](int row) {
            m_inbox.Post([this, serial, row] {
                // The index belongs to the rows of this serial; after a newer StartCheck m_rows
                // may be shorter.
                if (serial == m_nSerial)
                    m_controls.text[IDC_PROGRESS] = "Verifying " + m_rows[row].target;
            });
        });
}

void LinkAnalyzerPro::OnStop()
{
    // Stop waits for the worker, so its last results are queued by now. They are applied before
    // m_bCheckRemote is cleared, because ApplyResult and FinishCheck still need to know which kind
    // of check they came from.
    m_check.Stop();
    // The results of the rows tested before the stop.
    m_inbox.RunPosted();
    m_bCheckRemote = false;
    EnableControl(IDC_STOP, false);
}

void LinkAnalyzerPro::ApplyResult(int serial, int row, const std::string& status)
{
    if (serial != m_nSerial || row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return;
    m_rows[row].status = status;
    ShowRow(static_cast<size_t>(row));
    if (m_rows[row].type == "Remote" && m_bCheckRemote)
        m_controls.text[IDC_PROGRESS] = "Finished verifying " + m_rows[row].target;
}

void LinkAnalyzerPro::FinishCheck(int serial, bool completed)
{
    if (serial != m_nSerial)
        return;
    EnableControl(IDC_STOP, false);
    if (m_rows.empty())
        ShowNoLinks();
    // A stopped check has rows without a status, so the summary is not filled with partial counts.
    if (!completed)
        return;
    m_controls.text[IDC_PROGRESS] = "";
    const LinkSummary sum = SummarizeLinks(m_rows);
    // The order is total, remote, local, all bad, remote bad, local bad. Two remote and three
    // local links with one broken of each give 5, 2, 3, 2, 1, 1; with remote links unverified the
    // same page gives 5, 2, 3, 1, "-", 1.
    m_controls.text[IDC_SUMMARY] =
        std::to_string(sum.total) + "\t" + std::to_string(sum.remote) + "\t" + std::to_string(sum.local) +
        "\t" + std::to_string(sum.remoteBroken + sum.localBroken) + "\t" +
        RemoteBrokenText(sum, m_bCheckRemote) + "\t" + std::to_string(sum.localBroken);
}

void LinkAnalyzerPro::ShowRow(size_t row)
{
    std::vector<std::string>& items = m_controls.items[IDC_LINK_LIST];
    if (row < items.size())
        items[row] = RowEntry(m_rows[row]);
}

void LinkAnalyzerPro::ShowRows()
{
    std::vector<std::string>& items = m_controls.items[IDC_LINK_LIST];
    items.clear();
    for (const LinkRow& row : m_rows)
        items.push_back(RowEntry(row));
    m_controls.text[IDC_LINK_LIST] = m_rows.empty() ? "-1" : "0";
    EnableControl(IDC_MODIFY, !m_rows.empty());
}

void LinkAnalyzerPro::ShowNoLinks()
{
    // The list gets one entry while m_rows is empty, so choosing "No links" yields no node in
    // RowNode.
    m_rows.clear();
    m_controls.items[IDC_LINK_LIST] = {kNoLinks};
    m_controls.text[IDC_LINK_LIST] = "-1";
    EnableControl(IDC_MODIFY, false);
}

int LinkAnalyzerPro::SelectedRow() const
{
    const auto chosen = m_controls.text.find(IDC_LINK_LIST);
    return chosen == m_controls.text.end() ? -1 : std::atoi(chosen->second.c_str());
}

CTreeNode* LinkAnalyzerPro::RowNode(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < m_rows.size() ? m_rows[row].node : nullptr;
}

bool LinkAnalyzerPro::InPage(const CTreeNode* node) const
{
    CTreeNode* root = HasPage() ? m_pTarget->Document()->GetHtmlNode() : nullptr;
    // Only the pointer is compared and node itself is never read, so this can be asked about a
    // node the page may have dropped. It walks the whole page when the node is not there.
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (n == node)
            return true;
    return false;
}

void LinkAnalyzerPro::OnModify()
{
    const int row = SelectedRow();
    CTreeNode* node = RowNode(row);
    if (!node || !IsLinkElement(node->GetElement()) || !InPage(node))
        return;
    CInputView& view = m_pTarget->View();
    // The dialog works on the page's selection or the caret's element: the
    // caret goes into the row's A, as a click there puts it, and no
    // selection stays (an AREA is given to the dialog itself).
    view.ClearSelection();
    if (node->GetElement()->GetTagCode() == TAG_A) {
        // An A without children, or whose first child has no element, takes the caret itself.
        CTreeNode* inside = node->GetFirstChild();
        view.SetCurrentElement(inside && inside->GetElement() ? inside->GetElement() : node->GetElement(),
                               false);
    }
    if (RunHyperlinkDlg(view, node->GetElement()) != IDOK)
        return;
    // An empty address takes the link away, and with it an A: the row then
    // names nothing the page holds.
    if (!InPage(node) || !IsLinkElement(node->GetElement())) {
        // With a null node, later Modify commands and label edits on this row do nothing, while
        // its text stays in the list.
        m_rows[row].node = nullptr;
        return;
    }
    // Only the text is read again; target, type and status remain those of the last check.
    m_rows[row].text = LinkValueOf(node->GetElement());
    ShowRow(static_cast<size_t>(row));
}

void LinkAnalyzerPro::OnEndLabelEdit(int row, const std::string& text)
{
    CTreeNode* node = RowNode(row);
    // Unchanged text returns here, so ending an edit without a change records no undo step and
    // does not mark the document modified.
    if (!node || text == m_rows[row].text || !InPage(node))
        return;
    CElement* element = node->GetElement();
    if (!IsLinkElement(element))
        return;
    m_rows[row].text = text;
    ShowRow(static_cast<size_t>(row));
    // The undo step is recorded while the element still has its old HREF, so it has to stay ahead
    // of SetAttributes.
    m_pTarget->RecordUndo(UNDO_ACTION_ELEMENT, element);
    // Row texts are kept without quotes, so they are put back for the attribute.
    const ParsedAttribute href{ATTR_HREF, "HREF", QuotedText(text)};
    element->NoteChange();
    element->SetAttributes(std::span<const ParsedAttribute>(&href, 1));
    m_pTarget->SetModified(true);
    m_pTarget->InvalidateElement(element, false, false, true);
}
