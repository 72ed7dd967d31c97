// The page document of the document manager (owner of the core page
// document CRazoruDoc) and its view, which lives in a page child frame.
#pragma once

#include <memory>
#include <string>

#include <wx/docview.h>

class CRazoruDoc;
class CBaseVariableFrame;

class CPageDocument : public wxDocument {
public:
    CPageDocument();
    ~CPageDocument() override;
    CRazoruDoc* GetRazoruDoc() const { return m_pDoc.get(); }

    bool OnNewDocument() override;
    // File > Save and Save As go through the page document's own save
    // (its file dialog, ".BAK" copy, autosave copy and failure messages).
    bool Save() override;
    bool SaveAs() override;
    // The modified state is the page document's.
    bool IsModified() const override;
    void Modify(bool modified) override;
    // Asks (through the prompt service) whether to save a modified page:
    // Yes saves, No drops the changes, Cancel keeps the page open.
    bool OnSaveModified() override;
    // The same question without dropping anything: IDYES once a modified
    // page is saved (or when it has no changes), IDNO when its changes may
    // go, IDCANCEL to keep it open (also when the save failed).
    int AskSaveModified();
    // Before Reload drops the page's changes: true when the page has none
    // or the user agrees to discard them.
    bool ConfirmDiscardForReload();

    // Reads a page file into the document; false (after a message) when it
    // cannot be read or is not a page.
    bool ReadPageFile(const std::string& path);
    // Opens a page file under the busy cursor, the status bar saying what
    // runs: the file is read, then the page is laid out in its frame, which
    // shows only then.
    bool OnOpenDocument(const wxString& file) override;

protected:
    bool DoOpenDocument(const wxString& file) override;
    bool DoSaveDocument(const wxString& file) override;

private:
    // The page commands (PageDocumentCommands.cpp): bound once; the view a
    // command is for (the sending view window's, else the frame's); Back
    // and Next; the preview browser of a preview page.
    void BindPageCommands();
    class CInputView* CommandView(const wxEvent& event) const;
    void OnHistoryStep(class CInputView* view, bool forward);
    class CPreviewWindow* GetPreviewWindow() const;

    // Takes the page document's name after a save.
    void TakeSavedName();
    // The editing view of the document's frame, or null.
    class CInputView* GetInputView() const;

    std::unique_ptr<CRazoruDoc> m_pDoc;
    wxDECLARE_DYNAMIC_CLASS(CPageDocument);
};

// The view of a page in its child frame. The frame owns the editing view
// (CInputView) and its window; this object ties them to the document.
class CPageView : public wxView {
public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;
    // A page shown again is checked against its file (changed on disk).
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    // Closing asks to save a modified page first; only once the close is
    // confirmed are the autosave timer stopped and the autosave copy
    // discarded (a cancelled close keeps both).
    bool OnClose(bool deleteWindow) override;
    // From now on a page that closes keeps its autosaved copy listed (the
    // run ends on a signal).
    static void KeepAutoSavedCopies();
    CBaseVariableFrame* GetPageFrame() const;

private:
    // Hook for the page view window.
    wxWindow* CreatePageWindow(CBaseVariableFrame* frame);
    wxDECLARE_DYNAMIC_CLASS(CPageView);
};

// The document manager of the program: its recent-file list keeps
// `recentFiles` entries.
class CPageDocManager : public wxDocManager {
public:
    explicit CPageDocManager(int recentFiles) : wxDocManager(0, false), m_nRecentFiles(recentFiles) { Initialize(); }
    wxFileHistory* OnCreateFileHistory() override { return new wxFileHistory(m_nRecentFiles); }
    // Every file opens as a page, whatever its name ends in: the reader
    // decides from its bytes whether it is one.
    wxDocTemplate* FindTemplateForPath(const wxString& path) override;

private:
    // Constructed without initialising, so that Initialize() runs with
    // m_nRecentFiles set.
    int m_nRecentFiles;
};
