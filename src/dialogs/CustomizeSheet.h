// The toolbar customise sheet: a Commands page (the commands of each type
// toolbar by category, added to or removed from a user toolbar) and a
// Toolbars page (show or hide each bar, make and delete user toolbars).
// The sheet works on the main window's bars through ICustomizeTarget.
#pragma once

#include <string>
#include <vector>

#include "dialogs/PropertySheet.h"

class wxCheckListBox;
class wxChoice;
class wxListBox;
class wxButton;

struct CustomizeBarInfo {
    int nId = 0;
    std::string strCaption;
    bool bShown = false;
    bool bUserBar = false;
    // The commands of a type toolbar (separators left out), listed as its
    // category; empty for panels and user toolbars.
    std::vector<int> commands;
};

class ICustomizeTarget {
public:
    virtual ~ICustomizeTarget() = default;
    // Every bar with a caption, in the frame's order.
    virtual std::vector<CustomizeBarInfo> CustomizeBars() = 0;
    virtual void ShowBar(int barId, bool show) = 0;
    // Asks for a name and makes the bar; its identifier, 0 when cancelled.
    virtual int NewUserToolBar() = 0;
    virtual void DeleteUserToolBar(int barId) = 0;
    virtual std::vector<int> UserBarCommands(int barId) = 0;
    virtual void AddUserButton(int barId, int command) = 0;
    virtual void RemoveUserButton(int barId, size_t index) = 0;
};

class CCustomizeSheet : public NPropertySheet {
public:
    // toolbarsOnly: only the Toolbars page (View > Toolbars...).
    CCustomizeSheet(wxWindow* parent, ICustomizeTarget& target, bool toolbarsOnly);

    // The pages' controls (tests drive them).
    wxListBox* m_pCategories = nullptr;
    wxListBox* m_pCommands = nullptr;
    wxChoice* m_pUserBars = nullptr;
    wxListBox* m_pUserButtons = nullptr;
    wxCheckListBox* m_pBars = nullptr;

    void AddSelectedCommand();
    void RemoveSelectedButton();
    void NewBar();
    void DeleteSelectedBar();
    void ShowCategory(int index);

private:
    wxWindow* BuildCommandsPage();
    wxWindow* BuildToolbarsPage();
    void FillBars();
    void FillUserBars(int selectId);
    void FillUserButtons();
    int SelectedUserBar() const;

    ICustomizeTarget& m_target;
    std::vector<CustomizeBarInfo> m_bars; // as the Toolbars page lists them
    std::vector<CustomizeBarInfo> m_categories;
    std::vector<int> m_userBarIds; // as the user toolbar choice lists them
};
