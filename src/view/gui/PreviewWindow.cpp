/*
 * Builds a view's window, either the editing window or a browser panel, and keeps the browser as
 * large as its panel. CreateViewWindow uses up the application's request and picks the address;
 * Create then checks the backend and the address before it makes a window. The view is switched to
 * preview mode only after the browser exists, so a failure in Create never sets that mode.
 * Commands for the main window are queued rather than run in place.
 */
#include "view/gui/PreviewWindow.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/webview.h>

#include "model/RazoruDoc.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/gui/InputViewWindow.h"
#include "view/gui/WebPreviewPane.h"

namespace {

constexpr const char* kCannotBrowse = "can't browse!!";

void PostToMainWindow(int command)
{
    // The event queue takes ownership of the event, so it is made with new and not deleted here.
    // The command runs later from the event loop, after the caller has returned; without a top
    // window it is dropped.
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (top)
        wxQueueEvent(top, new wxCommandEvent(wxEVT_MENU, command));
}

} // namespace

wxWindow* CPreviewWindow::CreateViewWindow(wxWindow* parent, CInputView& view, CRazoruDoc* doc)
{
    if (!theApp || !theApp->m_bPreviewRequest)
        return new CInputViewWindow(parent, view);
    // Cleared before anything can fail, so the next view gets an editing window even when this
    // preview is not shown.
    theApp->m_bPreviewRequest = false;
    std::string url = theApp->m_strPreviewPath;
    if (url.empty() && doc)
        url = doc->SavePreviewCopy();
    return Create(parent, view, url);
}

CPreviewWindow::CPreviewWindow(wxWindow* parent, CInputView& view)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), parent->GetClientSize()), m_view(view)
{
}

CPreviewWindow::~CPreviewWindow() = default;

CPreviewWindow* CPreviewWindow::Create(wxWindow* parent, CInputView& view, const std::string& url)
{
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
        if (GetPromptService().MessageBox(LoadString(IDS_NO_BROWSER_COMPONENT), PromptButtons::OKCancel,
                                          PromptIcon::Question) == IDOK)
            PostToMainWindow(ID_PREVIEW_IN_DEFAULT_BROWSER);
        return nullptr;
    }
    // Only an address that starts with "/" is looked up on disk. Any other goes to the browser
    // unchecked, and a failure to load it is reported by OnBrowserError.
    const bool localFile = !url.empty() && url[0] == '/';
    if (url.empty() || (localFile && !wxFileName::FileExists(wxString::FromUTF8(url)))) {
        GetPromptService().MessageBox(kCannotBrowse);
        return nullptr;
    }
    auto* window = new CPreviewWindow(parent, view);
    window->m_pBrowser =
        wxWebView::New(window, kBrowserId, PreviewUrlOf(url), wxPoint(0, 0), window->GetClientSize());
    if (!window->m_pBrowser) {
        window->Destroy();
        if (GetPromptService().MessageBox(LoadString(IDS_NO_BROWSER_COMPONENT), PromptButtons::OKCancel,
                                          PromptIcon::Question) == IDOK)
            PostToMainWindow(ID_PREVIEW_IN_DEFAULT_BROWSER);
        return nullptr;
    }
    // The browser's own context menu (reload, back, inspect) has no place
    // in a preview.
    window->m_pBrowser->EnableContextMenu(false);
    // The pane holds on to the browser, which is a child of this window. As a member it is
    // destroyed before the base class deletes the children, so it goes first.
    window->m_pLivePane = std::make_unique<CWebPreviewPane>(*window->m_pBrowser);
    window->Bind(wxEVT_SIZE, &CPreviewWindow::OnSize, window);
    window->m_pBrowser->Bind(wxEVT_WEBVIEW_ERROR, &CPreviewWindow::OnBrowserError, window);
    view.m_screen.m_previewMode = true;
    view.Pane().State().m_strUrl = url;
    PostToMainWindow(ID_UPDATE_LINE_COLUMN);
    return window;
}

void CPreviewWindow::OnSize(wxSizeEvent& event)
{
    if (m_pBrowser)
        m_pBrowser->SetSize(GetClientSize());
    event.Skip();
}

void CPreviewWindow::OnBrowserError(wxWebViewEvent& event)
{
    // A navigation that fails after the browser started.
    (void)event;
    GetPromptService().MessageBox(kCannotBrowse);
}

ISourcePreviewPane* CPreviewWindow::GetLivePane() const
{
    return m_pLivePane.get();
}
