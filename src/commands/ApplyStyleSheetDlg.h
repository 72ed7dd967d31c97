// The Apply Style Sheet dialog, core half: the selectors of the page's
// STYLE and LINK sheets in a sorted list, a preview of the chosen class,
// and buttons that make, change, import and remove rules through the style
// editor and give the chosen class to the selected elements. Its changes
// reach the page at once; Cancel takes them all back.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CCommandTarget;
class CElement;
class CInputView;
class CRazoruDoc;
class CTreeNode;
class IPreviewBrowser;

enum ApplyStyleSheetControl : int {
    IDC_ASS_PREVIEW = 1065,
    IDC_ASS_LIST = 2018,
    IDC_ASS_NEW = 2058,
    IDC_ASS_MODIFY = 2059,
    IDC_ASS_REMOVE = 2060,
    IDC_ASS_IMPORT = 2092,
    IDC_ASS_APPLY = 2225,
};

class CApplyStyleSheetDlg : public CDialogCore {
public:
    static constexpr int IDD = 400;
    CApplyStyleSheetDlg(CInputView* view, CRazoruDoc* document);

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    // The buttons, the list's choice (IDC_ASS_LIST), OK and Cancel.
    int OnCommand(int id) override;

    // The window's browser, made in the preview's place before the dialog
    // starts; without one the preview file is written all the same.
    void SetPreviewBrowser(IPreviewBrowser* browser) { m_pBrowser = browser; }
    // "stylePreview.htm" in the run's temporary folder (empty without one).
    const std::string& PreviewPath() const { return m_strPreviewPath; }
    // Writes the preview page: the page's sheets and a paragraph of the
    // class (none for an empty name, one leading "." dropped).
    void WritePreview(const std::string& className);

    // A list entry: a selector and the STYLE or LINK element holding it.
    struct Entry {
        std::string selector;
        CTreeNode* node = nullptr;
    };
    const std::vector<Entry>& Entries() const { return m_entries; }
    // The chosen entry's index, -1 for none.
    int Selected() const;

private:
    void FillList();
    void ShowList(int selected);
    // Adds an entry at its sorted place; its index.
    int AddEntry(const std::string& selector, CTreeNode* node);
    // The first entry from after `after` on (round to the top) that begins
    // with prefix, letter case aside; -1 when none.
    int FindPrefix(const std::string& prefix, int after) const;
    void OnSelectionChange();
    void OnNew();
    void OnModify();
    void OnRemove();
    void OnImport();
    int OnApply();
    int OnOK();
    int OnCancel();
    // The dialog's one undo step, recorded before its first change.
    void RecordDialogStep();
    // Gives element (the current element when null) the class.
    void ApplyClass(CElement* element, const std::string& className);
    // The page's HTML element's subtree laid out again, modified, repainted
    // and the current element made current again.
    void FinishChange();
    CCommandTarget& Target();

    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    IPreviewBrowser* m_pBrowser = nullptr;
    std::string m_strPreviewPath;
    std::vector<Entry> m_entries;
    // The undo steps the dialog's changes recorded (its own and
    // Import's): Cancel undoes them all.
    bool m_bUndoRecorded = false;
    int m_nStepsRecorded = 0;
};
