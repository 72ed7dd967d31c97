// The child frame of one open page: it shows the page's view window,
// builds its title with the modified mark and runs the page's autosave
// timer. A frameset page shows its frames instead: splitters of pane
// windows built from the page's pane model (PageFrameFrameset.cpp).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include <wx/docmdi.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "commands/FramesetPanes.h"
#include "shell/PageFrameRules.h"
#include "shell/gui/FramesetSplitter.h"

class CInputView;
class CInputViewWindow;
class CPreviewWindow;
class CRazoruDoc;
class wxButton;

class CBaseVariableFrame : public wxDocMDIChildFrame, public IFramesetWindows, public IFramesetSashListener {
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

    // --- The frames of a frameset page (PageFrameFrameset.cpp) ---
    // The view commands go to: the active pane while the frames show, else
    // the page's own view.
    CInputView* GetActiveView() const;
    // The window typing goes to: the active pane's, else the page's.
    wxWindow* GetFocusWindow() const;
    // The page's panes (null for an ordinary page or before they are made).
    CFramesetPanes* GetFramesetPanes() const { return m_pPanes.get(); }
    CFramesetSplitter* GetFramesetSplitter() const { return m_pTopSplitter; }
    CInputViewWindow* GetPaneWindow(const CInputView* pane) const;
    // Makes the panes of a frameset page when there are none yet; true
    // when the frames show.
    bool SetUpFrameset();
    // Builds the pane model anew from the page's FRAMESET and places the
    // windows (after an undo or redo, or the Frameset Properties).
    void RebuildFrameset();
    // Drops the windows of the frames and the pane model (before the page
    // closes, or its edited frameset source is applied).
    void TearDownFrameset();
    // Moves the page's own view over the client area.
    void FitPageView();
    // View Frameset Source: the frameset page's HTML in its own view, or
    // its frames again.
    void OnViewFramesetSource();
    // Whether the frameset page's source is shown (the command's check).
    bool IsFramesetSourceShown() const;
    // The undo or redo command of a frameset page goes to the page's own
    // view when the active pane has no step and the page's view has one.
    CInputView* UndoTargetView(CInputView* view, bool redo) const;
    // After an undo or redo on the page's own view the frames are built anew.
    void AfterUndoCommand(CInputView* view);

    // IFramesetWindows
    void RebuildWindows() override;
    void FocusPane(CInputView& pane) override;
    void ShowEmptyFrameButtons(CInputView& pane, bool show) override;
    bool PaneRect(const CInputView& pane, CRect& rect) const override;

    // IFramesetSashListener: a drag is one whole-page undo step of the
    // page's own view, writing ROWS or COLS back as it moves.
    void OnSashPress(CFramesetSplitter& splitter) override;
    void OnSashMove(CFramesetSplitter& splitter) override;
    void OnSashRelease(CFramesetSplitter& splitter, bool moved) override;

private:
    CRazoruDoc* GetRazoruDoc() const;
    // The frameset half (PageFrameFrameset.cpp).
    void OnFrameSize(wxSizeEvent& event);
    // The client area's size for the pane model.
    wxSize FramesetClientSize() const;
    // Makes or reuses the splitter of split (key: its place in the tree of
    // splitters) and fills it; pane windows are made for new panes.
    CFramesetSplitter* PlaceSplit(const FramesetSplit& split, wxWindow* parent, const std::string& key,
                                  std::map<std::string, CFramesetSplitter*>& kept);
    CInputViewWindow* PaneWindowFor(CInputView& pane, wxWindow* parent);
    // Marks pane active in its splitter and clears every other mark.
    void MarkActivePane(CInputView* pane);
    // The split the splitter shows, in the current model.
    const FramesetSplit* SplitOf(const CFramesetSplitter& splitter) const;
    void PlaceEmptyFrameButtons(CInputView& pane);
    void DeleteRetiredWindows();
    void WriteFramesetReport();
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

    // The frames: the pane model, the top splitter, the splitter of each
    // split by its place ("" the top, "0.1" the second cell of the first),
    // the window of each pane, an empty pane's three buttons, the pane
    // active before the frames were hidden, and whether the page's own
    // view is selected as the whole frameset.
    std::unique_ptr<CFramesetPanes> m_pPanes;
    CFramesetSplitter* m_pTopSplitter = nullptr;
    std::map<std::string, CFramesetSplitter*> m_splitters;
    std::map<const CInputView*, CInputViewWindow*> m_paneWindows;
    // Windows of panes set aside, deleted once the events are done.
    std::vector<wxWeakRef<wxWindow>> m_retiredWindows;
    std::map<const CInputView*, std::array<wxButton*, 3>> m_paneButtons;
    CInputView* m_pSavedActivePane = nullptr;
    bool m_bFramesetSelected = false;
    bool m_bFramesetTried = false;
    bool m_bSashDragging = false;
    std::string m_strFramesetReport;
};
