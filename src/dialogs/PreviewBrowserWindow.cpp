#include "dialogs/PreviewBrowserWindow.h"

#include <wx/webview.h>

#include "view/gui/WebPreviewPane.h"

CPreviewBrowserWindow::CPreviewBrowserWindow(wxWindow* parent, const wxRect& rect)
{
    if (!parent || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return;
    m_pBrowser =
        wxWebView::New(parent, kBrowserId, wxWebViewDefaultURLStr, rect.GetPosition(), rect.GetSize());
    if (!m_pBrowser)
        return;
    m_pBrowser->EnableContextMenu(false);
    // A change that came while the page was loading shows once it loaded.
    const auto reloadPending = [this](wxWebViewEvent& event) {
        event.Skip();
        if (m_bReloadPending && !m_pBrowser->IsBusy()) {
            m_bReloadPending = false;
            m_pBrowser->Reload(wxWEBVIEW_RELOAD_NO_CACHE);
        }
    };
    m_pBrowser->Bind(wxEVT_WEBVIEW_LOADED, reloadPending);
    m_pBrowser->Bind(wxEVT_WEBVIEW_ERROR, reloadPending);
}

void CPreviewBrowserWindow::Navigate(const std::string& path)
{
    if (!m_pBrowser)
        return;
    if (path == m_strShown) {
        // A reload while the page still loads would be lost: it waits.
        if (m_pBrowser->IsBusy())
            m_bReloadPending = true;
        else
            m_pBrowser->Reload(wxWEBVIEW_RELOAD_NO_CACHE);
        return;
    }
    m_strShown = path;
    m_pBrowser->LoadURL(PreviewUrlOf(path));
}
