// The Symbol (281) and Applet Parameters (284) dialogs, core halves: a
// grid of special characters typed at the view's caret, and an applet's
// parameters edited as name and value rows.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CInputView;

enum SymbolParamControl : int {
    IDC_PARAM_GET_FILE = 1019,
    IDC_SYMBOL_LIST = 1714,
    IDC_SYMBOL_INSERT = 1715,
    IDC_PARAM_NAME = 1732,
    IDC_PARAM_VALUE = 1733,
    IDC_PARAM_LIST = 1734,
    IDC_PARAM_INSERT = 1735,
    IDC_PARAM_DELETE = 1736,
    IDC_PARAM_REPLACE = 1737,
};

// One character of the Symbol grid: its Windows-1252 code and the Unicode
// character that code stands for.
struct SymbolCell {
    int code = 0;
    char32_t character = 0;
};

class CSymbolDlg : public CDialogCore {
public:
    static constexpr int IDD = 281;
    static constexpr int kColumns = 32;
    static constexpr int kRows = 6;
    explicit CSymbolDlg(CInputView* view) : m_pView(view) {}
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // IDC_SYMBOL_INSERT (also a double click in the grid) types the chosen
    // character and leaves the dialog open; a choice alone does nothing.
    int OnCommand(int id) override;

    // The grid in code order: 32 to 126, 145, 160 to 255 (6 rows of 32).
    static const std::vector<SymbolCell>& Cells();

    CInputView* m_pView = nullptr;
    int m_nSelected = -1; // the chosen cell, -1 none
};

struct NameValuePair {
    std::string name;
    std::string value;
    friend bool operator==(const NameValuePair&, const NameValuePair&) = default;
};

class CAppletParametersDlg : public CDialogCore {
public:
    static constexpr int IDD = 284;
    // params: the caller's list, rewritten only by an OK after a change.
    explicit CAppletParametersDlg(std::vector<NameValuePair>* params) : m_pParams(params) {}
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The row buttons, IDC_PARAM_LIST (a click on a row), the file button
    // and OK (IDCANCEL when nothing changed).
    int OnCommand(int id) override;

    std::vector<NameValuePair>* m_pParams = nullptr;
    // The rows as the list shows them, and the chosen row (-1 none).
    std::vector<NameValuePair> m_rows;
    int m_nSelected = -1;
    std::string m_strName;
    std::string m_strValue;
    int m_bChanged = 0;
    // Counts every change of the rows, so that the list shows them again.
    int m_nRevision = 0;

private:
    void OnInsert();
    void OnReplace();
    void OnDelete();
};
