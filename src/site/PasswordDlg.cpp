/*
 * Ties the password and user id controls to their fields.
 */
#include "site/PasswordDlg.h"

void CPasswordDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_PASSWORD_TEXT, m_strPassword);
    dx.Text(IDC_PASSWORD_USER, m_strUserId);
}
