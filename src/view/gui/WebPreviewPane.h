// The source editor's live preview shown in a page's preview browser: the
// editor writes its text to a file and has the browser show or reload it.
#pragma once

#include <string>

#include <wx/string.h>

#include "text/SourceTextControl.h"

class wxWebView;

// A local path as a file URL; a web address stays as it is.
wxString PreviewUrlOf(const std::string& location);

class CWebPreviewPane : public ISourcePreviewPane {
public:
    explicit CWebPreviewPane(wxWebView& browser) : m_browser(browser) {}
    void Navigate(const std::string& path) override;
    void Refresh() override;

private:
    wxWebView& m_browser;
};
