/*
 * Asks for the name to save a page under with the toolkit's modal save dialog, whose overwrite
 * prompt confirms replacing an existing file; path is written only after OK, so cancelling leaves
 * it untouched.
 */
#include "shell/gui/WxFileNamePrompt.h"

#include <wx/app.h>
#include <wx/filedlg.h>

bool CWxFileNamePrompt::PromptForFileName(const FileNameRequest& request, std::string& path)
{
    wxFileDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxString::FromUTF8(request.title),
                        wxString::FromUTF8(request.initialFolder), wxString::FromUTF8(request.proposedName),
                        "All HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath().utf8_string();
    return true;
}
