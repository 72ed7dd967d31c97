// The child frame of one open page: it shows the page's view window,
// builds its title with the modified mark and runs the page's autosave
// timer.
#pragma once

#include <memory>

#include <wx/docmdi.h>
#include <wx/timer.h>

#include "shell/PageFrameRules.h"

class CInputView;
class CInputViewWindow;
class CPreviewWindow;
class CRazoruDoc;

class CBaseVariableFrame : public wxDocMDIChildFrame {
public:
    CBaseVariableFrame(wxDocument* doc, wxView* view, wxMDIParentFrame* parent, const wxString& title);
    ~CBaseVariableFrame() override;

    // Starts, restarts or stops the autosave timer with the application's
    // "Save"/"AutoSaveTime" minutes; starting autosaves once at once.
    void SetAutoSave(bool enable);
    // Stops the timer without touching the autosave copy.
    void KillAutoSaveTimer();
    // Writes the title from the document's name and modified state.
    void UpdateFrameTitle();
    int GetAutoSaveTimerId() const { return m_autoSave.timerId; }
    bool IsAutoSaveRunning() const { return m_timer.IsRunning(); }

    // Makes the page's view and its window over the client area: the
    // editing window, or the preview browser when the application asked
    // for one (then null is answered, as when no window could be made).
    CInputViewWindow* CreatePageWindow();
    CInputView* GetInputView() const { return m_pInputView.get(); }
    CInputViewWindow* GetPageWindow() const { return m_pWindow; }
    CPreviewWindow* GetPreviewWindow() const { return m_pPreview; }
    // Asks for a fresh layout of the page before the next paint.
    void InvalidateLayout();
    // Lays the page out for the window's width and updates the scroll bars.
    void LayOutPage();
    // Gives the view the page's HTML node to show when it has none yet.
    void ShowPageRoot();
    // Shows the hidden frame of a page just read and returns once its page
    // is laid out and drawn: until then only size and paint events are
    // handled, so input waits and no half-drawn page shows.
    void ShowLaidOut();

private:
    CRazoruDoc* GetRazoruDoc() const;
    void OnAutoSaveTimer(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnPagePaint(wxPaintEvent& event);

    wxTimer m_timer;
    AutoSaveTimerState m_autoSave;
    wxString m_shownTitle;
    // The editing view outlives its window: the destructor destroys the
    // child windows before the members go.
    std::unique_ptr<CInputView> m_pInputView;
    CInputViewWindow* m_pWindow = nullptr;
    CPreviewWindow* m_pPreview = nullptr;
};
