/*
 * Drives two dialogs through their members: UpdateData(true) brings the controls' state into them,
 * a handler works on the members, and UpdateData(false) shows the result. The symbol grid and the
 * character typed both come from one fixed cell table, joined by the cell's index. The parameter
 * editor changes a copy of the caller's rows and writes it back only on an OK after a change, so
 * leaving without OK drops the edits.
 */
#include "commands/SymbolParamDlgs.h"

#include <algorithm>

#include "platform/FileNamePrompt.h"
#include "util/Utf8.h"
#include "view/InputView.h"

// --- Symbol ------------------------------------------------------------------

const std::vector<SymbolCell>& CSymbolDlg::Cells()
{
    // Built once, on the first call. The selection is an index into this list, not a code: index 0
    // is code 32, 95 is 145 and 96 is 160.
    static const std::vector<SymbolCell> cells = [] {
        std::vector<SymbolCell> all;
        for (int code = 32; code <= 126; ++code)
            all.push_back({code, static_cast<char32_t>(code)});
        // Windows-1252 145 is the left single quotation mark.
        all.push_back({145, U'\u2018'});
        // 160 to 255 are the same characters in Windows-1252 and Unicode.
        for (int code = 160; code <= 255; ++code)
            all.push_back({code, static_cast<char32_t>(code)});
        return all;
    }();
    return cells;
}

void CSymbolDlg::OnInitDialog()
{
    std::vector<std::string> items;
    for (const SymbolCell& cell : Cells())
        items.push_back(ToUtf8(cell.character));
    // The items keep the order of Cells(), since OnCommand looks the chosen index up there.
    m_controls.items[IDC_SYMBOL_LIST] = std::move(items);
    UpdateData(false);
}

void CSymbolDlg::DoDataExchange(CDataExchange& dx)
{
    dx.ListIndex(IDC_SYMBOL_LIST, m_nSelected);
}

int CSymbolDlg::OnCommand(int id)
{
    if (id == IDC_SYMBOL_LIST)
        return 0;
    if (id != IDC_SYMBOL_INSERT)
        return CDialogCore::OnCommand(id);
    UpdateData(true);
    const auto& cells = Cells();
    if (m_pView && m_nSelected >= 0 && m_nSelected < static_cast<int>(cells.size()))
        m_pView->TypeCharacter(cells[m_nSelected].character);
    return 0;
}

// --- Applet Parameters --------------------------------------------------------

void CAppletParametersDlg::OnInitDialog()
{
    if (m_pParams)
        m_rows = *m_pParams;
    ++m_nRevision;
    UpdateData(false);
}

void CAppletParametersDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_PARAM_NAME, m_strName);
    dx.Text(IDC_PARAM_VALUE, m_strValue);
    dx.ListIndex(IDC_PARAM_LIST, m_nSelected);
    // The handlers test only for a negative index before using it on m_rows, so one past the end
    // becomes -1 here.
    if (m_nSelected >= static_cast<int>(m_rows.size()))
        m_nSelected = -1;
}

int CAppletParametersDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_PARAM_INSERT:
        UpdateData(true);
        OnInsert();
        break;
    case IDC_PARAM_REPLACE:
        UpdateData(true);
        OnReplace();
        break;
    case IDC_PARAM_DELETE:
        UpdateData(true);
        OnDelete();
        break;
    case IDC_PARAM_LIST:
        UpdateData(true);
        if (m_nSelected >= 0) {
            m_strName = m_rows[m_nSelected].name;
            m_strValue = m_rows[m_nSelected].value;
        }
        break;
    case IDC_PARAM_GET_FILE: {
        UpdateData(true);
        FileNameRequest request;
        request.filterId = FILE_KIND_PICTURE;
        request.openDialog = true;
        std::string path;
        if (GetFileNamePrompt().PromptForFileName(request, path))
            m_strValue = path;
        break;
    }
    case IDOK:
        UpdateData(true);
        // Text still waiting in the name and value boxes is no change; only Insert, Replace and
        // Delete set the flag.
        if (!m_bChanged)
            return IDCANCEL;
        if (m_pParams)
            *m_pParams = m_rows;
        return IDOK;
    default:
        return CDialogCore::OnCommand(id);
    }
    UpdateData(false);
    return 0;
}

void CAppletParametersDlg::OnInsert()
{
    if (m_strName.empty())
        return;
    // A name with exactly the same spelling, case included, gets the new value in its old place
    // instead of a second row.
    const auto same = std::find_if(m_rows.begin(), m_rows.end(),
                                   [&](const NameValuePair& row) { return row.name == m_strName; });
    if (same != m_rows.end())
        same->value = m_strValue;
    else
        m_rows.push_back({m_strName, m_strValue});
    m_bChanged = 1;
    ++m_nRevision;
}

void CAppletParametersDlg::OnReplace()
{
    if (m_strName.empty() || m_nSelected < 0)
        return;
    m_rows[m_nSelected] = {m_strName, m_strValue};
    m_bChanged = 1;
    ++m_nRevision;
}

void CAppletParametersDlg::OnDelete()
{
    if (m_nSelected < 0)
        return;
    m_rows.erase(m_rows.begin() + m_nSelected);
    // The old index would now mean the following row, or lie past the end.
    m_nSelected = -1;
    m_bChanged = 1;
    ++m_nRevision;
}
