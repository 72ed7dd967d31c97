#include "platform/gui/WxFolderPrompt.h"

#include <wx/app.h>
#include <wx/dirdlg.h>

bool CWxFolderPrompt::BrowseForFolder(const std::string& title, const std::string& start, std::string& folder)
{
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    wxDirDialog dialog(parent, wxString::FromUTF8(title), wxString::FromUTF8(start),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    folder = dialog.GetPath().utf8_string();
    return !folder.empty();
}
