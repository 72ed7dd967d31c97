// What the main window keeps of its toolbars, and the work on them: the
// type toolbars, the user toolbars, the panes' arrangement, the four
// style preferences, the bar menus and the customise sheet.
#pragma once

#include <string>
#include <vector>

#include <wx/gdicmn.h>

#include "dialogs/CustomizeSheet.h"
#include "shell/ToolBarTables.h"
#include "shell/UserToolBarFile.h"
#include "util/CommandIds.h"

class CEditBar;
class CMainFrame;
class CRazoruApp;
class CRudToolBar;
class wxAuiPaneInfo;
class wxAuiToolBar;
class wxCommandEvent;
class wxMenu;
class wxUpdateUIEvent;
class wxWindow;

class CMainFrameBars : public ICustomizeTarget {
public:
    CMainFrameBars(CMainFrame& frame, CRazoruApp& app);
    // Lets go of the Text Color swatch's hook.
    ~CMainFrameBars() override;

    // --- Making and arranging (MainFrameBars.cpp) ---
    // The type toolbars, the panels and the Preview bar as panes, the
    // default arrangement, the user toolbars and the saved arrangement.
    void Create();
    void ResetLayout(bool redock);
    // Every bar takes the style preferences; the panes take the new sizes.
    void ApplyStyles();
    // Preferences, arrangement, panel sizes and the user toolbars' file.
    void Save();
    CRudToolBar* FindTypeBar(int barId) const;
    // The bar or panel pane of barId (invalid when there is none).
    wxAuiPaneInfo& PaneOf(int barId);
    bool IsBarShown(int barId);
    void ShowBar(int barId, bool show) override;
    void ToggleBar(int barId);
    // The user toolbars' file.
    static std::string UserToolBarPath();
    // With VIVADOV_BAR_RECTS set: the shown buttons' places go to that file.
    void WriteButtonRectsOnIdle(const std::string& path);

    // --- User toolbars (MainFrameBarsUser.cpp) ---
    int NewUserToolBar() override;
    void DeleteUserToolBar(int barId) override;
    std::vector<int> UserBarCommands(int barId) override;
    void AddUserButton(int barId, int command) override;
    void RemoveUserButton(int barId, size_t index) override;
    std::vector<CustomizeBarInfo> CustomizeBars() override;
    // Makes a user toolbar pane from a record (false when no window).
    wxAuiToolBar* MakeUserToolBar(const UserToolBarRecord& record);
    void LoadUserToolBars();
    void SaveUserToolBars();

    // --- Menus and commands (MainFrameBarsMenus.cpp) ---
    void AppendMenus(wxMenu* view);
    void AppendCustomizeItem(wxMenu* tools);
    void BindCommands();
    void SetMenuImages();
    // The bar menu: one item per bar with a caption from ID_TOOLBAR_MENU_FIRST on, checked
    // while shown, then "Customize Toolbars".
    void ShowBarMenu(wxWindow* bar, const wxPoint& screenPoint);
    // Opens the customise sheet (toolbarsOnly: the Toolbars page only).
    void RunCustomize(bool toolbarsOnly);
    // A toolbar button's state: its command's update handler decides; a
    // command that no handler updates and no menu holds is greyed.
    void UpdateBarButton(wxUpdateUIEvent& event);
    // The bars of the bar menu, in its order: every toolbar and panel with a
    // caption.
    std::vector<int> MenuBarIds();
    // Every toolbar window (type, user, Preview) gets the bar menu and the
    // button updates.
    void HookBar(wxWindow* bar);

    CMainFrame& m_frame;
    CRazoruApp& m_app;
    std::vector<CRudToolBar*> m_typeBars; // owned by the frame's window tree
    CEditBar* m_pTextBar = nullptr;
    struct UserBar {
        wxAuiToolBar* pBar = nullptr;
        UserToolBarRecord record;
    };
    std::vector<UserBar> m_userBars; // creation order
    ToolBarStyle m_style;
    bool m_bToolBarsShown = true;
    bool m_bCustomizing = false;
    int m_nShowTooltips = 1;
};
