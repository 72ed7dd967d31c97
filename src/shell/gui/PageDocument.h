// The page document of the document manager (owner of the core page
// document CRazoruDoc) and its view, which lives in a page child frame.
#pragma once

#include <memory>

#include <wx/docview.h>

class CRazoruDoc;

class CPageDocument : public wxDocument {
public:
    CPageDocument();
    ~CPageDocument() override;
    CRazoruDoc* GetRazoruDoc() const { return m_pDoc.get(); }

    bool OnNewDocument() override;

protected:
    // Checks that the file can be read and keeps its name; the page reader
    // fills the document's tree from it.
    bool DoOpenDocument(const wxString& file) override;
    bool DoSaveDocument(const wxString& file) override;

private:
    std::unique_ptr<CRazoruDoc> m_pDoc;
    wxDECLARE_DYNAMIC_CLASS(CPageDocument);
};

// The view of a page in its child frame. The page view window (the
// scrolled canvas that draws and edits through CInputView) takes the
// frame's client area in CreatePageWindow; until then the frame shows an
// empty white window.
class CPageView : public wxView {
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    bool OnClose(bool deleteWindow) override;

private:
    // Hook for the page view window.
    wxWindow* CreatePageWindow(wxWindow* parent);
    wxDECLARE_DYNAMIC_CLASS(CPageView);
};

// The document manager of the program: its recent-file list keeps
// `recentFiles` entries.
class CPageDocManager : public wxDocManager {
public:
    explicit CPageDocManager(int recentFiles) : wxDocManager(0, false), m_nRecentFiles(recentFiles) { Initialize(); }
    wxFileHistory* OnCreateFileHistory() override { return new wxFileHistory(m_nRecentFiles); }

private:
    // Constructed without initialising, so that Initialize() runs with
    // m_nRecentFiles set.
    int m_nRecentFiles;
};
