// The Find (193) and Replace (196) dialogs' core halves: their fields,
// the search settings they read and write on the application, their
// histories, and the Replace dialog's buttons, which search and replace
// in the page view or the source editor while the dialog stays open.
#pragma once

#include <string>

#include "platform/DialogCore.h"
#include "util/StringIds.h"

class CSourceEditor;
class CInputView;
class ISourceTextControl;

// Control ids of the two dialogs.
enum FindDialogControl : int {
    IDC_FIND_TEXT = 1318,
    IDC_WHOLE_WORD = 1319,
    IDC_MATCH_CASE = 1320,
    IDC_REPLACE_TEXT = 1321,
    IDC_REPLACE = 1322,
    IDC_REPLACE_ALL = 1323,
    IDC_FIND_NEXT = 1324,
    IDC_RECURSIVE = 1429,
    IDC_DIRECTION_DOWN = 1702,
    IDC_DIRECTION_UP = 1779,
};

// The searches' messages, with the information icon: the text was not
// found (IDS_SEARCH_NOT_FOUND), and how many replacements a Replace All made (IDS_REPLACE_COUNT,
// ending "." for one and "s." for more).
void ShowSearchNotFound(const std::string& text);
void ShowReplacementCount(long count);

class CFindDlg : public CDialogCore {
public:
    static constexpr int IDD = 193;
    // initialText: the text to search for, or null to offer the last one.
    // view: the page view it searches while it stays open (null: the
    // caller searches after OK).
    explicit CFindDlg(const std::string* initialText = nullptr, CInputView* view = nullptr);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // IDOK stores the settings and the history; with a view it then finds
    // the next match there and the dialog stays open (Cancel ends it).
    // IDC_RECURSIVE stores the wrap-around setting at once.
    int OnCommand(int id) override;

    int m_bWholeWord = 0;
    int m_bMatchCase = 0;
    std::string m_strFindText;
    const std::string* m_pInitialText = nullptr;
    int m_bRecursive = 0;
    int m_nDirection = 0;
    CInputView* m_pView = nullptr;
};

class CReplaceDlg : public CDialogCore {
public:
    static constexpr int IDD = 196;
    // source: the source editor it searches, or null; view: the page view
    // it searches (null when it serves the source editor).
    CReplaceDlg(CSourceEditor* source, const std::string* initialText, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Find next, Replace and Replace all run in the dialog's loop; Cancel
    // (and OK) end it.
    int OnCommand(int id) override;

    void OnFindNext();
    void OnReplace();
    void OnReplaceAll();

    int m_bWholeWord = 0;
    int m_bMatchCase = 0;
    std::string m_strFindText;
    std::string m_strReplaceText;
    CSourceEditor* m_pSource = nullptr;
    const std::string* m_pInitialText = nullptr;
    int m_nSearchOptions = 0;
    long m_nLastFound = 0;
    CInputView* m_pView = nullptr;
    int m_bRecursive = 0;
    int m_nDirection = 0;

private:
    // Writes the settings back to the application after a source-editor
    // action.
    void CommitSettings();
    // The source editor's text control when the dialog serves it.
    ISourceTextControl* SourceControl() const;
    // Before a page-view replacement: the options and both texts.
    void StorePageSettings();
    // Where the source editor's next search begins after a match ending
    // or starting at lastFound.
    long SearchStartAfter(long lastFound) const;
};
