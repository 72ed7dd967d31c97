/*
 * Carries the prompt and the value between the dialog's controls and its members, and empties the
 * value on Cancel.
 */
#include "commands/SimpleEditDlg.h"

void CSimpleEditDlg::OnInitDialog()
{
    CDialogCore::OnInitDialog();
    m_controls.focus = IDC_VALUE;
}

void CSimpleEditDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_PROMPT, m_strPrompt);
    dx.Text(IDC_VALUE, m_strValue);
}

int CSimpleEditDlg::OnCommand(int id)
{
    if (id == IDCANCEL)
        m_strValue.clear();
    return CDialogCore::OnCommand(id);
}
