// The main window's user toolbars: making, deleting, their buttons, and
// their file.
#include <algorithm>

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>

#include "commands/NewToolbarNameDlg.h"
#include "platform/StringTable.h"
#include "shell/BarLayout.h"
#include "util/CommandIds.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/MainFrameBars.h"
#include "shell/gui/RudToolBar.h"
#include "shell/gui/ToolBarImages.h"

namespace {

// The kit button of command for a user toolbar: its image is the command's
// image in the set of the type toolbar that holds it.
UserToolButton ButtonFor(int command)
{
    // The bar's id is also the id of the string that names its image set. For a command without a
    // picture barId is 0 and the set name stays empty.
    UserToolButton button;
    button.nCommand = command;
    const ButtonImageRef image = FindButtonImage(command);
    button.nImage = image.nIndex;
    if (image.barId != 0)
        button.strImageSet = LoadString(static_cast<unsigned>(image.barId));
    return button;
}

// Adds command's button at the size in use.
void AddUserTool(wxAuiToolBar* bar, int command, bool large)
{
    // The picture is as wide as the button less its fixed extra width. The tool carries the window
    // id, by which UpdateBarButton finds it again. The caller must Realize the bar afterwards.
    const int image = UserToolBarButtonSize(large).cx - kButtonExtraWidth;
    const wxString name = wxString::FromUTF8(ToolButtonName(command));
    bar->AddTool(WindowIdOf(command), name,
                 CToolBarImages::Get().Button(command, image, ImageVariant::Normal), name);
}

// The bar's pane takes the size of its buttons after a change.
void Refit(wxAuiManager& aui, wxAuiToolBar* bar)
{
    // The order matters: Realize lays out the buttons, the cached best size is dropped, and the
    // size then measured goes to the pane before Update arranges the panes. Without the second
    // step the pane could keep the old size.
    bar->Realize();
    bar->InvalidateBestSize();
    aui.GetPane(bar).BestSize(bar->GetBestSize());
    aui.Update();
}

} // namespace

// Makes the window, fills it from the record, adds its pane and keeps a copy of the record beside
// the window. It does not call Update: NewUserToolBar does that itself, and LoadUserToolBars
// leaves it to its caller. The frame owns the window.
wxAuiToolBar* CMainFrameBars::MakeUserToolBar(const UserToolBarRecord& record)
{
    auto* bar =
        new wxAuiToolBar(&m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE);
    // MenuBarIds reads the id back from the pane's name, so the name must come from PaneNameOf.
    bar->SetName(PaneNameOf(record.nId));
    for (const UserToolButton& button : record.buttons)
        AddUserTool(bar, button.nCommand, m_style.bLarge);
    bar->Realize();
    HookBar(bar);
    m_frame.GetAuiManager().AddPane(bar, wxAuiPaneInfo()
                                             .Name(PaneNameOf(record.nId))
                                             .Caption(wxString::FromUTF8(record.strName))
                                             .ToolbarPane()
                                             .Top()
                                             .Layer(1)
                                             .Row(3)
                                             .LeftDockable(true)
                                             .RightDockable(true));
    m_userBars.push_back({bar, record});
    return bar;
}

// Returns the new bar's id, or 0 when the name dialog is cancelled; no bar has the id 0. The
// dialog is given the captions of the present bars.
int CMainFrameBars::NewUserToolBar()
{
    std::vector<std::string> captions;
    for (const CustomizeBarInfo& bar : CustomizeBars())
        captions.push_back(bar.strCaption);
    const std::optional<std::string> name = AskNewToolbarName(captions);
    if (!name)
        return 0;
    UserToolBarRecord record;
    record.strName = *name;
    // The count alone does not tell which ids are free: after three bars are made and the first is
    // deleted it is 2, while the others keep their ids. The predicate reports an id as taken when
    // a pane has it.
    record.nId =
        NextUserToolBarId(static_cast<int>(m_userBars.size()), [this](int id) { return PaneOf(id).IsOk(); });
    MakeUserToolBar(record);
    m_frame.GetAuiManager().Update();
    return record.nId;
}

void CMainFrameBars::DeleteUserToolBar(int barId)
{
    const auto found = std::find_if(m_userBars.begin(), m_userBars.end(),
                                    [barId](const UserBar& user) { return user.record.nId == barId; });
    if (found == m_userBars.end())
        return;
    // The pointer is copied out first because erase makes the iterator invalid.
    wxAuiToolBar* bar = found->pBar;
    m_userBars.erase(found);
    // The manager must let go of the pane before the window is destroyed, or it would keep a
    // pointer to a dead window.
    m_frame.GetAuiManager().DetachPane(bar);
    bar->Destroy();
    m_frame.GetAuiManager().Update();
}

// Gives the commands in button order, so a position in the result is the index that
// RemoveUserButton takes. An unknown id gives an empty list.
std::vector<int> CMainFrameBars::UserBarCommands(int barId)
{
    std::vector<int> commands;
    for (const UserBar& user : m_userBars)
        if (user.record.nId == barId)
            for (const UserToolButton& button : user.record.buttons)
                commands.push_back(button.nCommand);
    return commands;
}

void CMainFrameBars::AddUserButton(int barId, int command)
{
    for (UserBar& user : m_userBars) {
        if (user.record.nId != barId)
            continue;
        // The record and the window grow together at the end, which keeps button n of the record
        // at tool n of the bar.
        user.record.buttons.push_back(ButtonFor(command));
        AddUserTool(user.pBar, command, m_style.bLarge);
        Refit(m_frame.GetAuiManager(), user.pBar);
    }
}

void CMainFrameBars::RemoveUserButton(int barId, size_t index)
{
    for (UserBar& user : m_userBars) {
        if (user.record.nId != barId || index >= user.record.buttons.size())
            continue;
        user.record.buttons.erase(user.record.buttons.begin() + static_cast<long>(index));
        // Deleting by index keeps the two lists in step: with index 1 of three buttons, both lose
        // the middle one. An id would not do, since nothing here stops a command from being added
        // twice.
        user.pBar->DeleteByIndex(static_cast<int>(index));
        Refit(m_frame.GetAuiManager(), user.pBar);
    }
}

std::vector<CustomizeBarInfo> CMainFrameBars::CustomizeBars()
{
    std::vector<CustomizeBarInfo> bars;
    for (int barId : MenuBarIds()) {
        CustomizeBarInfo info;
        info.nId = barId;
        info.strCaption = PaneOf(barId).caption.ToStdString(wxConvUTF8);
        info.bShown = IsBarShown(barId);
        info.bUserBar = std::any_of(m_userBars.begin(), m_userBars.end(),
                                    [barId](const UserBar& user) { return user.record.nId == barId; });
        // Only type toolbars list their commands here, without the 0 entries, which are no
        // commands. A user toolbar's buttons come from UserBarCommands.
        if (FindTypeBar(barId))
            for (int command : ToolBarCommands(barId))
                if (command != 0)
                    info.commands.push_back(command);
        bars.push_back(std::move(info));
    }
    return bars;
}

void CMainFrameBars::LoadUserToolBars()
{
    const UserToolBarFile file = LoadUserToolBarFile(UserToolBarPath());
    for (const UserToolBarRecord& record : file.bars) {
        // A bar whose identifier a pane already has cannot be made again.
        if (PaneOf(record.nId).IsOk())
            break;
        MakeUserToolBar(record);
    }
    // A file without bars leaves the tooltip setting at the value it had.
    if (!file.bars.empty())
        m_nShowTooltips = file.nShowTooltips;
}

void CMainFrameBars::SaveUserToolBars()
{
    UserToolBarFile file;
    file.nShowTooltips = m_nShowTooltips;
    for (const UserBar& user : m_userBars) {
        UserToolBarRecord record = user.record;
        // The name is taken from the pane's caption, so the file holds what the bar shows.
        record.strName = m_frame.GetAuiManager().GetPane(user.pBar).caption.ToStdString(wxConvUTF8);
        file.bars.push_back(std::move(record));
    }
    // A file that cannot be written leaves the old one; the bars are made
    // again from it next time.
    (void)SaveUserToolBarFile(UserToolBarPath(), file);
}
