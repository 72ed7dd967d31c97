// The "&Hyperlink" page of the page analysis sheet: every link of the page
// with its type and state, and their sums. The rows are collected here on
// the interface thread; a worker tests their targets and hands each result
// to the page's inbox, which the sheet's window empties when the worker
// wakes it (tests empty it with the same command). The user may stop the
// check, run it again with remote links asked, edit a link in place (one
// undo step) or open the Hyperlink dialog on it.
#pragma once

#include <string>
#include <vector>

#include "platform/PropertySheetCore.h"
#include "wizards/PageAnalysis.h"
#include "wizards/PageAnalysisInbox.h"

class CCommandTarget;
class CTreeNode;

class LinkAnalyzerPro : public CPropertyPageCore {
public:
    static constexpr int IDD = 445;
    enum : int {
        IDC_MODIFY = 1781,
        IDC_LINK_LIST = 2147,
        IDC_CHECK_REMOTE = 2148,
        IDC_STOP = 2149,
        IDC_PROGRESS = 2153,
        // The summary's six values in one text, tab-separated: total,
        // remote, local, bad, bad remote, bad local; empty while hidden.
        IDC_SUMMARY = 2156,
        // Not controls: a row's label edited in place ("row\ttext"), and
        // the worker's news waiting in the inbox.
        IDC_LABEL_EDITED = 2190,
        IDC_LINK_NEWS = 2191,
    };
    // The columns of a row in the list's entries, tab-separated.
    static std::string RowEntry(const LinkRow& row);

    // target: the active page's commands; null when no page is active.
    explicit LinkAnalyzerPro(CCommandTarget* target) : m_pTarget(target) {}
    ~LinkAnalyzerPro() override { m_check.Stop(); }

    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    int OnCommand(int id) override;
    // The sheet's OK and Cancel: a running check is stopped.
    void OnOK() override { OnStop(); }
    void OnReset() override { OnStop(); }

    // Empties the list and starts a check (a running one stopped first);
    // checkRemote asks the server of every remote link.
    void StartCheck(bool checkRemote);
    // Stops a running check: its rows stay, no summary is written.
    void OnStop();
    // Opens the Hyperlink dialog on the chosen row's element; the row
    // shows its link anew after OK.
    void OnModify();
    // The row's label was edited to text: the element's HREF becomes it,
    // as one undo step.
    void OnEndLabelEdit(int row, const std::string& text);

    // How the inbox wakes the interface thread (the window's CallAfter):
    // set before the first check.
    void SetWake(CPageAnalysisInbox::WakeFn wake) { m_inbox.SetWake(std::move(wake)); }
    // Runs the results the worker handed over (the news command does).
    void RunPosted() { m_inbox.RunPosted(); }

    bool IsRunning() const { return m_check.IsRunning(); }
    const std::vector<LinkRow>& Rows() const { return m_rows; }
    // The element node a row shows (null for "No links" and for a row
    // whose element left the page).
    CTreeNode* RowNode(int row) const;

private:
    bool HasPage() const;
    void ShowRow(size_t row);
    void ShowRows();
    void ShowNoLinks();
    // A result of the check with serial: ignored once another check began.
    void ApplyResult(int serial, int row, const std::string& status);
    void FinishCheck(int serial, bool completed);
    int SelectedRow() const;
    // Whether node still lies in the page (the Hyperlink dialog may have
    // taken its A away).
    bool InPage(const CTreeNode* node) const;

    CCommandTarget* m_pTarget;
    std::vector<LinkRow> m_rows;
    CLinkCheck m_check;
    CPageAnalysisInbox m_inbox;
    int m_nSerial = 0;
    bool m_bCheckRemote = false;
};
