#include "view/gui/WebPreviewPane.h"

#include <wx/filename.h>
#include <wx/webview.h>

wxString PreviewUrlOf(const std::string& location)
{
    const wxString text = wxString::FromUTF8(location);
    if (!location.empty() && location[0] == '/')
        return wxFileName::FileNameToURL(wxFileName(text));
    return text;
}

void CWebPreviewPane::Navigate(const std::string& path)
{
    m_browser.LoadURL(PreviewUrlOf(path));
}

void CWebPreviewPane::Refresh()
{
    // The file changed under the same name: read it again, not from cache.
    m_browser.Reload(wxWEBVIEW_RELOAD_NO_CACHE);
}
