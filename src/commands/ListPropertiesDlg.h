// The List Properties dialog (167), core half: a SELECT's name, size and
// multiple choice, and its options with their SELECTED marks. The option
// list's rows live here, so inserting, deleting, renaming, marking and
// moving rows work without a window; the list window shows them.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CElement;
class CInputView;
class COptionElement;
class CRazoruDoc;
class CSelectElement;

enum ListPropertiesControl : int {
    IDC_LP_NAME = 1202,
    IDC_LP_MULTIPLE = 1212,
    IDC_LP_OPTIONS = 1268,
    IDC_LP_INSERT = 1269,
    IDC_LP_DELETE = 1270,
    IDC_LP_FORM = 1720,
    IDC_LP_SIZE = 1770,
    IDC_LP_MODIFY = 1781,
};

// One row of the option list: the option's text and its SELECTED mark.
struct OptionRow {
    std::string text;
    int selected = 0;
    bool operator==(const OptionRow&) const = default;
};

class CListPropertiesDlg : public CDialogCore {
public:
    static constexpr int IDD = 167;
    static constexpr int kMaxSize = 111111;

    // select: the SELECT edited (anything else: three default options, and
    // OK changes no page). view: the view whose undo list takes the step.
    CListPropertiesDlg(CElement* select, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // --- The option list ------------------------------------------------
    // The rows chosen in the list (the controls' selection), ascending.
    std::vector<int> ChosenRows() const;
    // A row "OptionN" with no mark at the first chosen row (the end when
    // none is chosen); N is the row's number unless a row has that text
    // already, then the first number from 1 that none has.
    void InsertOption();
    // Deletes every chosen row with its mark; false (with a message) when
    // no row is chosen.
    bool DeleteOptions();
    // The Input name dialog on the first chosen row's text; false (with a
    // message) when no row is chosen.
    bool ModifyOption();
    // The row's text edited in place.
    void RenameOption(int row, const std::string& text);
    // A click on a row's mark: toggles it; without multiple choice every
    // other mark goes first.
    void ClickMark(int row);
    // Moves row dragged to just above row drop, with its mark; false when
    // nothing moves (no such rows, or a row dropped onto itself).
    bool MoveOption(int dragged, int drop);

    const std::vector<OptionRow>& Options() const { return m_options; }
    // Changes with every change of the rows: the window shows them anew.
    int RowsRevision() const { return m_nRowsRevision; }

    CSelectElement* m_pSelect = nullptr;
    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    std::string m_strName;
    int m_nSize = 1;
    int m_nMultiple = 0;

private:
    int OnOK();
    void OnMultipleClicked();
    void ReadSelect();
    // Hands the rows and the chosen rows to the controls.
    void ShowRows();
    void SetChosenRows(std::vector<int> rows);
    void WriteOptions();

    std::vector<OptionRow> m_options;
    // The OPTION children the SELECT had when the dialog opened.
    std::vector<COptionElement*> m_originalOptions;
    std::string m_strNameRead;
    int m_nRowsRevision = 0;
};

// The text an OPTION shows and writes: its display text and its one text
// run (made in the document's character format when it has none) take
// text together, any other run goes.
void SetOptionText(COptionElement& option, const std::string& text, CInputView* view);

// List Properties on the SELECT at or around element: the dialog's answer.
int RunListPropertiesDlg(CInputView& view, CElement* element);
