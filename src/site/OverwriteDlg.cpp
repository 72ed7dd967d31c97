// The overwrite question of the FTP transfers.
#include "site/OverwriteDlg.h"

#include "site/FtpTransfer.h"

void COverwriteDlg::OnInitDialog()
{
    CDialogCore::OnInitDialog();
    m_controls.focus = kDefaultButton;
}

void COverwriteDlg::DoDataExchange(CDataExchange& dx)
{
    // The message only travels to the control; nothing is read back from it.
    if (!dx.m_bSaveAndValidate)
        dx.Text(IDC_MESSAGE, m_strMessage);
}

// Each answer closes the dialog with IDCANCEL, so the caller has to read m_nChoice to tell them
// apart. Other ids, IDOK among them, return 0 and do not reach the base class.
int COverwriteDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_YES:
        m_nChoice = kAnswerYes;
        return IDCANCEL;
    case IDC_NO:
        m_nChoice = kAnswerNo;
        return IDCANCEL;
    case IDC_YES_TO_ALL:
        m_nChoice = kAnswerYesToAll;
        return IDCANCEL;
    case IDCANCEL:
        m_nChoice = kAnswerCancel;
        return IDCANCEL;
    default:
        return 0;
    }
}
