// The main window: an MDI parent frame holding the page frames, with the
// menus, the status bar and the source view's colour table. Toolbars and
// docking panels are placed around the page area by the AUI manager.
#pragma once

#include <wx/aui/framemanager.h>
#include <wx/docmdi.h>

#include <memory>
#include <vector>

#include "platform/StatusNotice.h"
#include "shell/PageOpening.h"
#include "shell/SourceColorTable.h"

class CAutoListPopup;
class CEditBar;
class CMainFrameBars;
class CInputView;
class CRazoruDoc;
class wxAuiToolBar;
class wxMenu;
class CRazoruApp;
struct PageCommand;

class CMainFrame : public wxDocMDIParentFrame, public IOpenProgress, public IStatusNotice {
public:
    CMainFrame(wxDocManager* manager, CRazoruApp& app);
    ~CMainFrame() override;

    // The source view's colour table (the application keeps it).
    const SourceColorTable& GetColorTable() const;
    // Pane 0: the help text, followed by " <path>" of the active page.
    void UpdateStatusText();
    // The help text stays that of the active page (another page made
    // active, new, closed or saved under another name) while pane 0 shows
    // it, not a notice or the source view's line and column.
    void KeepStatusTextCurrent();
    wxString HelpStatusText();
    // The insert/overwrite pane: the source editor's insert flag while the
    // active view shows its source, else the application's.
    void UpdateInsertPane();
    // The title: the active page's tab label and the program's name.
    void UpdateTitle();
    // Pane 0 while the active view shows its source: the caret's line and
    // column (when nothing is selected); else the usual text.
    void UpdateLineColumn(CInputView* view);
    // Another copy of the program asked for this window: 2 when it was
    // brought to the front, 1 when it is hidden and stays so.
    int AnswerOtherInstance();
    // Applies the saved placement ("Window Size") and shows the window.
    void RestorePlacement();

    // While a page opens: the busy cursor over every window and the step
    // in pane 0, drawn at once; the end puts the usual text back.
    void BeginBusy() override;
    void ShowStatus(const std::string& text) override;
    void EndBusy() override;
    // A notice about the page being read: in pane 0, after the open's
    // steps when one runs.
    void ShowNotice(const std::string& text) override;

    // The page view an Edit command goes to: the view of the window that
    // sent it, else the active page's; null when no page shows its view.
    CInputView* EditTargetView(const wxEvent& event) const;
    // The view of the active page frame, or null.
    CInputView* ActiveView() const;
    wxAuiManager& GetAuiManager() { return m_auiManager; }

    // --- Toolbars, bar layout and menu images (MainFrameBars.cpp) -------
    // Builds the type toolbars, adds the panels and the Preview bar as
    // panes, applies the default arrangement, then the saved one.
    void CreateBars();
    // The default arrangement; with redock false (View > Toolbars > Reset)
    // the button styles go back to their defaults too.
    void ResetToolBarLayout(bool redock);
    // Every toolbar takes the four style preferences.
    void ApplyToolBarStyles();
    // The Text bar's colour button shows colour, which becomes the current
    // text colour.
    void SetTextColorButton(unsigned long colour);
    // The Text bar, or null before the bars are made.
    CEditBar* GetTextBar() const;
    // Writes the bar preferences, the layout and the user toolbars (at close).
    void SaveBars();
    // The toolbars' state and work (made on first use).
    CMainFrameBars& GetBars();
    // While the customise sheet is open every frame command is swallowed.
    bool IsCustomizing() const;

    // --- Docking panels (MainFramePanels.cpp) ---------------------------
    // The Html Tree and Inventory panels, made once as children of the
    // frame; CreateBars adds them as panes.
    wxWindow* CreateHtmlTreePanel();
    wxWindow* CreateInventoryPanel();
    // The Inventory lists the active page's files again.
    void RefreshInventory();
    // The Html tree follows the active page (a refresh after input rests).
    void RebuildHtmlTree();
    // The tree selects the item of the view's current element.
    void SyncTreeSelection(CInputView* view);
    // A key or click in a page: a tree refresh under way starts over later.
    void NotePageInput();
    // The panels follow the active page: another page or a closed one
    // rebuilds both; the page's Inventory request refills the list.
    void FollowActivePage();

    // --- Main window commands and the Preview bar (MainFrameCommands.cpp)
    // The Preview bar, made again from the program list; null when it
    // cannot be made. The caller places it.
    wxAuiToolBar* RebuildPreviewBar();
    wxAuiToolBar* GetPreviewBar() const { return m_pPreviewBar; }
    // The active page's document, remembered by the application.
    void UpdateActiveDocument();
    // A page document closes: its preview, or the page it previews, lets
    // go of it (the previewed page's preview closes too).
    void OnPageDocumentClosing(class CPageDocument* doc);
    // The open site's folder; empty: none.
    const std::string& GetSiteFolder() const { return m_strSiteFolder; }
    void SetSiteFolder(const std::string& folder) { m_strSiteFolder = folder; }

private:
    // Menus and commands of the three parts above.
    void AppendBarMenus(wxMenu* view);      // MainFrameBars.cpp
    void AppendCustomizeItem(wxMenu* tools);
    void BindBarCommands();
    // Each menu command that sits on a toolbar shows that button's image.
    void SetMenuImages();
    void BindPanelCommands();               // MainFramePanels.cpp
    void AppendSiteMenu(wxMenu* file);      // MainFrameCommands.cpp
    void AppendToolsItems(wxMenu* tools);
    // Tools > Option... and the Options pages' host (MainFrameOptions.cpp).
    void AppendOptionsItem(wxMenu* tools);
    wxMenu* BuildWindowMenu();
    // The Window menu lists the open pages, the active one checked.
    void UpdateWindowMenu();
    // The page after (step 1) or before (step -1) the active one, round.
    void ActivateNeighbourPage(int step);
    void ActivatePage(class wxMDIChildFrame* page);
    // When the active page changed and the keyboard went nowhere, it goes
    // to the page.
    void FocusNewActivePage();
    wxMenu* BuildHelpMenu();
    void BindFrameCommands();
    // File > File Transfers: Upload a File and Download a File
    // (MainFrameTransfers.cpp).
    void BindTransferCommands();
    void OnUploadFile();
    void OnDownloadFile();
    // File > File Transfers > FTP browse...: the two-pane File Transfer
    // (MainFrameTransfers.cpp).
    void OnFileTransfer();
    // File > Web Site: Open Site and Upload Site (MainFrameSite.cpp).
    void BindSiteDialogCommands();
    void OnOpenSite();
    void OnUploadSite();
    void OnHelpPage(const char* page);
    void OnWebAddress(int command);
    void OnOpenFrameTemplate(wxCommandEvent& event);
    void OnCloseAll(wxCommandEvent& event);
    void OnPreviewProgram(wxCommandEvent& event);
    void OnViewPreview(wxCommandEvent& event);
    void OnUpdateViewPreview(wxUpdateUIEvent& event);
    void OnUpdateFramesetSource(wxUpdateUIEvent& event);
    // Edit Preview Bar, Preview With (MainFramePreview.cpp), Tip of the Day
    // (MainFrameCommands.cpp).
    void OnEditPreviewBar();
    void OnPreviewWith();
    void OnTipOfTheDay();
    // Commands on the open site go to the site panel; without one they are
    // dropped.
    void ForwardToSitePanel(int command);
    // Shows the page's preview copy in a preview page of its own; null when
    // it could not be shown.
    class CPageDocument* OpenInternalPreview(class CPageDocument* source, const std::string& path);
    class CPageDocument* ActivePageDocument() const;

    // File > Print, Print Preview and printing without the dialog, routed
    // to the active page (MainFramePrint.cpp).
    void AppendPrintItems(wxMenu* file);
    void BindPrintCommands();
    void BuildMenus();
    // The Edit menu, and every page command (commands/PageCommands.h)
    // routed to the page views (MainFrameEdit.cpp).
    wxMenu* BuildEditMenu();
    void BindPageCommands();
    void OnPageCommand(const PageCommand& command, wxCommandEvent& event);
    void OnUpdatePageCommand(const PageCommand& command, wxUpdateUIEvent& event);
    // EditTargetView, with Undo and Redo of a frameset page routed by its
    // page frame.
    CInputView* CommandTargetView(const PageCommand& command, const wxEvent& event) const;
    // The Frame menu of frameset pages and View Frameset Source
    // (MainFrameFrameMenu.cpp).
    wxMenu* BuildFrameMenu();
    void BindFrameMenuCommands();
    // Every shortcut of the menus, and the Edit commands' other shortcuts,
    // go to their commands before the focused window sees the key (the
    // page's window never types or moves on them).
    void BuildShortcuts();
    // The View menu: View Source, its text by the view's mode
    // (MainFrameView.cpp).
    wxMenu* BuildViewMenu();
    void BindViewCommands();
    // The Format and Insert menus, and the Edit menu's property and image
    // items (MainFrameViewCommands.cpp).
    void AppendPropertyItems(wxMenu* edit);
    wxMenu* BuildFormatMenu();
    wxMenu* BuildInsertMenu();
    wxMenu* BuildTableMenu();
    // The run's tag list for the source editors, from the data folder's
    // tag index (none when it gives no entry).
    void CreateAutoList();
    void DestroyAutoList();
    void BuildStatusBar();
    void OnClose(wxCloseEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnMoveOrSize(wxEvent& event);

    CRazoruApp& m_app;
    std::unique_ptr<CAutoListPopup> m_pAutoList;
    wxAuiManager m_auiManager;
    wxRect m_normalRect;  // the last rectangle while neither maximised nor minimised
    // Pages being opened: a close asked for meanwhile waits for the end,
    // so no page is closed while it is read and laid out.
    int m_nOpening = 0;
    std::string m_strOpeningNotice; // shown once the open ends
    bool m_bCloseAfterOpening = false;
    bool m_bStatusDrawn = false; // the status bar has been drawn once
    wxString m_shownHelpText;    // what UpdateStatusText last put in pane 0

    // --- Members of MainFrameBars.cpp ---
    std::unique_ptr<class CMainFrameBars> m_pBars;

    // --- Members of MainFramePanels.cpp ---
    wxWindow* m_pHtmlTreePanel = nullptr;
    wxWindow* m_pInventoryPanel = nullptr;
    // The view the panels last followed (compared only, never used: it may
    // be gone).
    const CInputView* m_pPanelsView = nullptr;

    // --- Members of MainFrameCommands.cpp ---
    wxAuiToolBar* m_pPreviewBar = nullptr;
    std::string m_strSiteFolder;        // the open site's folder; empty: none
    std::string m_webAddresses[3];      // the three web commands' addresses
    wxMenu* m_pWindowMenu = nullptr;
    const class wxMDIChildFrame* m_pFocusedPage = nullptr; // compared only: it may be gone
    std::vector<wxString> m_windowMenuPages; // the page list the Window menu shows
};

// The main window of the run (null before it is made and after it is gone).
extern CMainFrame* g_pMainFrame;
