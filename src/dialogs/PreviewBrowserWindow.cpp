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
        // The first blank page may report its load after ours began.
        if (event.GetURL() != PreviewUrlOf(m_strShown))
            return;
        m_bLoading = false;
        if (m_bReloadPending) {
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
        // A reload before the page has loaded would reload the page shown
        // before it and lose this one: it waits for the load to end.
        if (m_bLoading)
            m_bReloadPending = true;
        else
            m_pBrowser->Reload(wxWEBVIEW_RELOAD_NO_CACHE);
        return;
    }
    m_strShown = path;
    m_bLoading = true;
    m_pBrowser->LoadURL(PreviewUrlOf(path));
}
