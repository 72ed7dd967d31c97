#include "dialogs/PreviewBrowserWindow.h"

#include <wx/webview.h>

#include "view/gui/WebPreviewPane.h"

CPreviewBrowserWindow::CPreviewBrowserWindow(wxWindow* parent, const wxRect& rect)
{
    if (!parent || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return;
    m_pBrowser =
        wxWebView::New(parent, kBrowserId, wxWebViewDefaultURLStr, rect.GetPosition(), rect.GetSize());
    if (m_pBrowser)
        m_pBrowser->EnableContextMenu(false);
}

void CPreviewBrowserWindow::Navigate(const std::string& path)
{
    if (!m_pBrowser)
        return;
    if (path == m_strShown) {
        m_pBrowser->Reload(wxWEBVIEW_RELOAD_NO_CACHE);
        return;
    }
    m_strShown = path;
    m_pBrowser->LoadURL(PreviewUrlOf(path));
}
