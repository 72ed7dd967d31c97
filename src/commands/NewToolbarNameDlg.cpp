/*
 * Asks for a toolbar name and repeats the question until the name is new or the user gives up. The
 * dialog itself only refuses an empty name; the check against existing captions happens in
 * AskNewToolbarName after it closes.
 */
#include "commands/NewToolbarNameDlg.h"

#include <algorithm>

#include "platform/StringTable.h"
#include "util/StringIds.h"

void CNewToolbarNameDlg::OnInitDialog()
{
    CDialogCore::OnInitDialog();
    m_controls.focus = IDC_TOOLBAR_NAME;
}

void CNewToolbarNameDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_TOOLBAR_NAME, m_strName);
}

int CNewToolbarNameDlg::OnCommand(int id)
{
    if (id == IDOK) {
        UpdateData(true);
        return m_strName.empty() ? 0 : IDOK;
    }
    return CDialogCore::OnCommand(id);
}

std::optional<std::string> AskNewToolbarName(const std::vector<std::string>& captions)
{
    for (;;) {
        // A fresh dialog each round, so the name starts empty again after Retry.
        CNewToolbarNameDlg dlg;
        if (dlg.DoModal() != IDOK)
            return std::nullopt;
        if (std::find(captions.begin(), captions.end(), dlg.m_strName) == captions.end())
            return dlg.m_strName;
        std::string text = LoadString(IDS_NAME_USED);
        if (text.empty())
            text = "The tool bar name is already used!";
        if (GetPromptService().MessageBox(text, PromptButtons::RetryCancel, PromptIcon::Warning) != IDRETRY)
            return std::nullopt;
    }
}
