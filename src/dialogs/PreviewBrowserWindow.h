// The preview browser of a dialog window: a web view child (id 4096) that
// shows the preview page the dialog's core writes.
#pragma once

#include <string>

#include <wx/gdicmn.h>

#include "platform/PreviewBrowser.h"

class wxWebView;
class wxWindow;

class CPreviewBrowserWindow : public IPreviewBrowser {
public:
    enum : int { kBrowserId = 4096 };
    // Makes the browser as a child of parent in rect (parent's client
    // coordinates); without a web engine there is none and Navigate does
    // nothing. The parent owns the child window.
    CPreviewBrowserWindow(wxWindow* parent, const wxRect& rect);

    // Loads the file, or reloads it without the cache when it is shown
    // already (the dialog rewrote it under the same name); a reload asked
    // for while the page loads follows when it has loaded.
    void Navigate(const std::string& path) override;
    wxWebView* Browser() const { return m_pBrowser; }

private:
    wxWebView* m_pBrowser = nullptr;
    std::string m_strShown;
    // From LoadURL until the web view says the page loaded (or failed): the
    // web view may not call itself busy yet right after LoadURL.
    bool m_bLoading = false;
    bool m_bReloadPending = false;
};
