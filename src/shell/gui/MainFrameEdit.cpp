// The main window's Edit menu, and the routing of every page command
// (commands/PageCommands.h) to the page view of the window that sent it,
// else of the active page: menus, bars, shortcuts, the context menu and
// posted commands all come here.
#include <wx/accel.h>
#include <wx/menu.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "commands/PageCommands.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageFrame.h"
#include "view/gui/InputViewWindow.h"

namespace {

// Shortcuts besides the one a menu text shows.
struct Shortcut {
    int flags;
    int key;
    int command;
};
const Shortcut kOtherShortcuts[] = {
    {wxACCEL_ALT, WXK_BACK, ID_EDIT_UNDO},
    {wxACCEL_SHIFT, WXK_DELETE, ID_EDIT_CUT},
    {wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY},
    {wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE},
    {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_END, ID_SELECT_TO_END},
    {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_HOME, ID_SELECT_TO_START},
    {wxACCEL_CTRL, WXK_BACK, ID_DELETE_WORD_BACK},
    {wxACCEL_CTRL, WXK_DELETE, ID_DELETE_WORD_FORWARD},
    {wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', ID_EDIT_REDO},
    {wxACCEL_CTRL, WXK_HOME, ID_DOCUMENT_START},
    {wxACCEL_CTRL, WXK_END, ID_DOCUMENT_END},
    // The page document's Redraw and Show Current Element
    // (shell/gui/PageDocumentCommands.cpp). Ctrl+W closes and Ctrl+Q quits
    // (the File menu), as on every desktop.
    {wxACCEL_CTRL, 'R', ID_REDRAW},
    // From the page to the site panel (the panel's Ctrl+D comes back).
    {wxACCEL_CTRL, 'D', ID_FOCUS_SITE_PANEL},
    {wxACCEL_CTRL | wxACCEL_SHIFT, 'Q', ID_SHOW_CURRENT_ELEMENT},
    // The next and previous page besides the Window menu's Ctrl+Page Down
    // and Ctrl+Page Up.
    {wxACCEL_CTRL, WXK_TAB, wxID_MDI_WINDOW_NEXT},
    {wxACCEL_CTRL | wxACCEL_SHIFT, WXK_TAB, wxID_MDI_WINDOW_PREV},
    // The character formats of the Text bar (commands/PageCommands.h).
    {wxACCEL_CTRL, 'B', ID_TOGGLE_BOLD},
    {wxACCEL_CTRL, 'I', ID_TOGGLE_ITALIC},
    {wxACCEL_CTRL, 'U', ID_TOGGLE_UNDERLINE},
    {wxACCEL_CTRL, ']', ID_FONT_BIGGER},
    {wxACCEL_CTRL, '[', ID_FONT_SMALLER},
    // The property dialog of the current element.
    {wxACCEL_ALT, WXK_RETURN, ID_ELEMENT_PROPERTIES},
};

const int kSearchCommands[] = {ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_REPLACE};

bool IsSearchCommand(int command)
{
    return std::find(std::begin(kSearchCommands), std::end(kSearchCommands), command) != std::end(kSearchCommands);
}

// The menu starts a group of its items before these.
bool StartsGroup(int command)
{
    return command == ID_EDIT_CUT || command == ID_EDIT_SELECT_ALL;
}

void CollectShortcuts(const wxMenu& menu, std::vector<wxAcceleratorEntry>& entries)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (const wxMenu* sub = item->GetSubMenu()) {
            CollectShortcuts(*sub, entries);
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (accel && accel->IsOk())
            entries.emplace_back(accel->GetFlags(), accel->GetKeyCode(), item->GetId());
    }
}

} // namespace

wxMenu* CMainFrame::BuildEditMenu()
{
    auto* edit = new wxMenu;
    for (const PageCommand& command : PageCommands()) {
        // View Source stands in the View menu, the search commands after
        // the rest.
        if (!command.inEditMenu || command.id == ID_VIEW_SOURCE || IsSearchCommand(command.id))
            continue;
        if (StartsGroup(command.id) && edit->GetMenuItemCount() > 0)
            edit->AppendSeparator();
        edit->Append(WindowIdOf(command.id), wxString::FromUTF8(LoadString(MenuTextIdOf(command.id))));
    }
    // The search commands, a group of their own at the end.
    bool searchGroup = false;
    for (const int id : kSearchCommands) {
        if (!FindPageCommand(id))
            continue;
        if (!searchGroup && edit->GetMenuItemCount() > 0)
            edit->AppendSeparator();
        searchGroup = true;
        edit->Append(WindowIdOf(id), wxString::FromUTF8(LoadString(MenuTextIdOf(id))));
    }
    return edit;
}

void CMainFrame::BindPageCommands()
{
    for (const PageCommand& command : PageCommands()) {
        const int id = WindowIdOf(command.id);
        Bind(wxEVT_MENU, [this, &command](wxCommandEvent& event) { OnPageCommand(command, event); }, id);
        Bind(wxEVT_UPDATE_UI, [this, &command](wxUpdateUIEvent& event) { OnUpdatePageCommand(command, event); },
             id);
    }
}

void CMainFrame::BuildShortcuts()
{
    std::vector<wxAcceleratorEntry> entries;
    if (const wxMenuBar* bar = GetMenuBar())
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            CollectShortcuts(*bar->GetMenu(i), entries);
    for (const Shortcut& shortcut : kOtherShortcuts)
        entries.emplace_back(shortcut.flags, shortcut.key, WindowIdOf(shortcut.command));
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

CInputView* CMainFrame::EditTargetView(const wxEvent& event) const
{
    if (auto* window = dynamic_cast<CInputViewWindow*>(event.GetEventObject()))
        return &window->GetView();
    return ActiveView();
}

CInputView* CMainFrame::ActiveView() const
{
    // A frameset page's active pane, else the page's own view.
    auto* frame = dynamic_cast<CBaseVariableFrame*>(GetActiveChild());
    return frame && frame->GetPageWindow() ? frame->GetActiveView() : nullptr;
}

CInputView* CMainFrame::CommandTargetView(const PageCommand& command, const wxEvent& event) const
{
    CInputView* view = EditTargetView(event);
    // Undo and Redo of a frameset page reach the page's own view for its
    // steps of the frameset (split, removed frame, dragged border).
    if (command.id == ID_EDIT_UNDO || command.id == ID_EDIT_REDO)
        if (auto* frame = dynamic_cast<CBaseVariableFrame*>(GetActiveChild()))
            return frame->UndoTargetView(view, command.id == ID_EDIT_REDO);
    // Preview in Default Browser also serves a preview page, whose view
    // shows a browser instead of the page and knows the file it shows.
    if (!view && command.id == ID_PREVIEW_IN_DEFAULT_BROWSER)
        if (auto* frame = dynamic_cast<CBaseVariableFrame*>(GetActiveChild()))
            return frame->GetInputView();
    return view;
}

void CMainFrame::OnPageCommand(const PageCommand& command, wxCommandEvent& event)
{
    CInputView* view = CommandTargetView(command, event);
    if (!view)
        return;
    RunPageCommand(view->CommandTarget(), command);
    if (command.id == ID_EDIT_UNDO || command.id == ID_EDIT_REDO)
        if (auto* frame = dynamic_cast<CBaseVariableFrame*>(GetActiveChild()))
            frame->AfterUndoCommand(view);
}

void CMainFrame::OnUpdatePageCommand(const PageCommand& command, wxUpdateUIEvent& event)
{
    CInputView* view = CommandTargetView(command, event);
    if (!view) {
        event.Enable(false);
        return;
    }
    const CommandUi ui = PageCommandState(view->CommandTarget(), command);
    if (ui.state != CommandState::Leave)
        event.Enable(ui.state == CommandState::Enable);
    if (ui.check >= 0 && event.IsCheckable())
        event.Check(ui.check != 0);
}
