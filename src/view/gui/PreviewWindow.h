// A view made while the application's preview request flag is set: a web
// browser over the view's client area showing the preview page, instead of
// the editing window. The browser keeps its default settings, so a page
// shown from a file URL gets no access to other local files.
#pragma once

#include <memory>
#include <string>

#include <wx/panel.h>

class CInputView;
class CRazoruDoc;
class CWebPreviewPane;
class ISourcePreviewPane;
class wxWebView;
class wxWebViewEvent;

class CPreviewWindow : public wxPanel {
public:
    // The control id of the browser.
    static constexpr int kBrowserId = 4096;
    // Makes the view's window in parent: the preview browser when the
    // application asks for one (the request is then cleared), else the
    // editing window. Null when a preview cannot be shown (after telling
    // the user).
    static wxWindow* CreateViewWindow(wxWindow* parent, CInputView& view, CRazoruDoc* doc);
    // The preview of url in parent; null (after telling the user) when it
    // cannot be shown.
    static CPreviewWindow* Create(wxWindow* parent, CInputView& view, const std::string& url);
    ~CPreviewWindow() override;
    wxWebView* GetBrowser() const { return m_pBrowser; }
    // The browser as the pane of a source editor's live preview.
    ISourcePreviewPane* GetLivePane() const;

private:
    CPreviewWindow(wxWindow* parent, CInputView& view);
    void OnSize(wxSizeEvent& event);
    void OnBrowserError(wxWebViewEvent& event);

    CInputView& m_view;
    wxWebView* m_pBrowser = nullptr;
    std::unique_ptr<CWebPreviewPane> m_pLivePane;
};
