// The main window's bar menus and commands: View > Toolbars, the panels'
// items, Tools > Customize Toolbar, the bar menu of a right click, the
// menus' button images and the toolbar buttons' states.
#include <dlfcn.h>

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/menu.h>

#include "platform/StringTable.h"
#include "shell/BarLayout.h"
#include "util/CommandIds.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/MainFrameBars.h"
#include "shell/gui/RudToolBar.h"
#include "shell/gui/ToolBarImages.h"

namespace {

constexpr unsigned kCustomizeText = 114; // "Customize Toolbars"

// The show/hide commands and their bars.
constexpr struct {
    // BindCommands gives each row a toggle and an update handler, and AppendMenus builds the
    // Toolbars submenu from the same rows, so a bar added here gets both.
    int command;
    int barId;
    const char* text;
} kBarCommands[] = {
    {ID_VIEW_BAR_MAIN, BAR_STANDARD, "&Main"},
    {ID_VIEW_BAR_TABLE, BAR_TABLE, "&Table"},
    {ID_VIEW_BAR_FONT, BAR_TEXT, "&Font"},
    {ID_VIEW_BAR_FORMAT, BAR_FORMAT, "F&ormat"},
    {ID_VIEW_BAR_COMPONENT, BAR_COMPONENT, "&Component"},
    {ID_VIEW_BAR_FORM, BAR_FORM, "Fo&rm"},
    {ID_VIEW_BAR_IMAGE, BAR_IMAGE_MAP, "&Image"},
    {ID_VIEW_BAR_PROPERTIES, BAR_PROPERTY, "&Properties"},
    {ID_VIEW_BAR_WIZARD, BAR_WIZARD, "&Wizard"},
    {ID_VIEW_BAR_INDEX, BAR_INDEX, "In&dex"},
    {ID_VIEW_BAR_PREVIEW, kPreviewBarId, "Pre&view"},
    {ID_VIEW_TREE_PANEL, kHtmlTreePanelId, "Tree &Panel"},
    {ID_VIEW_INVENTORY_PANEL, kInventoryPanelId, "In&ventory Panel"},
};

// The four style commands with their flags.
bool ToolBarStyle::*StyleFlagOf(int command)
{
    // The default branch stands for ID_TOOLBAR_SWAPPED and would also catch a foreign id, so
    // callers must pass one of the four style commands, as BindCommands does.
    switch (command) {
    case ID_TOOLBAR_LARGE:
        return &ToolBarStyle::bLarge;
    case ID_TOOLBAR_NORMAL:
        return &ToolBarStyle::bNormalImages;
    case ID_TOOLBAR_HIGHLIGHT:
        return &ToolBarStyle::bHighlight;
    default:
        return &ToolBarStyle::bSwapped;
    }
}

// GTK shows a menu item's image only when asked to always show it (its
// menu-images setting is off by default); the toolkit is already loaded,
// so its function is looked up rather than linked.
void AlwaysShowImage(wxMenuItem* item)
{
#ifdef __WXGTK__
    using SetAlwaysShow = void (*)(void* imageMenuItem, int always);
    // Looked up once and kept. Where the symbol is not found the pointer is null and the item is
    // left as it is.
    static const auto setAlwaysShow =
        reinterpret_cast<SetAlwaysShow>(dlsym(RTLD_DEFAULT, "gtk_image_menu_item_set_always_show_image"));
    // The GTK widget belongs to an item that sits in a menu, which is why SetImagesIn inserts the
    // item first and calls this afterwards.
    if (setAlwaysShow && item->GetMenuItem())
        setAlwaysShow(item->GetMenuItem(), 1);
#else
    (void)item;
#endif
}


} // namespace

// Walks a menu by position and goes down into submenus, whose own heading items get no image.
// Removing an item and inserting it at the same position leaves the count and the order unchanged,
// so the loop index stays right. Remove hands the item back without deleting it, and Insert gives
// it to the menu again.
void SetImagesIn(wxMenu* menu)
{
    wxMenuItemList& items = menu->GetMenuItems();
    for (size_t pos = 0; pos < items.GetCount(); ++pos) {
        wxMenuItem* item = items[pos];
        if (wxMenu* sub = item->GetSubMenu()) {
            SetImagesIn(sub);
            continue;
        }
        // Check items, such as the show/hide items of the bars, are passed over here and keep
        // their check mark.
        if (item->GetKind() != wxITEM_NORMAL || item->IsSeparator())
            continue;
        const int command = CommandOfWindowId(item->GetId());
        // A barId of 0 means that no type toolbar has a picture for the command.
        if (FindButtonImage(command).barId == 0)
            continue;
        // The toolkit takes an item's image when the item is added: the
        // item goes back in with its image.
        menu->Remove(item);
        item->SetBitmap(CToolBarImages::Get().Menu(command));
        menu->Insert(pos, item);
        AlwaysShowImage(item);
    }
}

void CMainFrame::AppendBarMenus(wxMenu* view)
{
    GetBars().AppendMenus(view);
}

void CMainFrame::AppendCustomizeItem(wxMenu* tools)
{
    GetBars().AppendCustomizeItem(tools);
}

void CMainFrame::BindBarCommands()
{
    GetBars().BindCommands();
}

void CMainFrame::SetMenuImages()
{
    GetBars().SetMenuImages();
}

// The check items are added without a state: the update handlers of BindCommands set their marks.
// Each submenu belongs to the menu it is appended to, so nothing is deleted here.
void CMainFrameBars::AppendMenus(wxMenu* view)
{
    auto* style = new wxMenu;
    style->AppendCheckItem(ID_TOOLBAR_LARGE, "&Large");
    style->AppendCheckItem(ID_TOOLBAR_NORMAL, "&Normal");
    style->AppendCheckItem(ID_TOOLBAR_HIGHLIGHT, "&Highlighting");
    style->AppendCheckItem(ID_TOOLBAR_SWAPPED, "S&wapped");
    style->AppendSeparator();
    style->AppendCheckItem(WindowIdOf(ID_VIEW_TOOLBAR), "&Show");
    auto* bars = new wxMenu;
    bars->AppendSubMenu(style, "&Style");
    bars->AppendSeparator();
    // The two panels are left out of the submenu because they get their items directly in the View
    // menu below.
    for (const auto& entry : kBarCommands)
        if (entry.barId != kHtmlTreePanelId && entry.barId != kInventoryPanelId)
            bars->AppendCheckItem(entry.command, entry.text);
    bars->AppendSeparator();
    bars->Append(ID_VIEW_TOOLBARS_SHEET, "Tool&bars...");
    bars->Append(ID_VIEW_TOOLBARS_RESET, "&Reset");
    view->AppendSeparator();
    view->AppendSubMenu(bars, "&Toolbars");
    view->AppendCheckItem(ID_VIEW_TREE_PANEL, "Tree &Panel");
    view->AppendCheckItem(ID_VIEW_INVENTORY_PANEL, "In&ventory Panel");
}

void CMainFrameBars::AppendCustomizeItem(wxMenu* tools)
{
    tools->Append(ID_TOOLS_CUSTOMIZE, "&Customize Toolbar...");
}

// The handlers sit on the frame, so a command works the same from the menu bar, the bar menu or a
// toolbar button. The update handlers also answer the question that UpdateBarButton puts to the
// frame for a button.
void CMainFrameBars::BindCommands()
{
    for (int command : {ID_TOOLBAR_LARGE, ID_TOOLBAR_NORMAL, ID_TOOLBAR_HIGHLIGHT, ID_TOOLBAR_SWAPPED}) {
        m_frame.Bind(
            wxEVT_MENU,
            [this, command](wxCommandEvent&) {
                // RunCustomize sets the flag while its sheet is open. The update handler greys the
                // item, and this test also refuses a command that still arrives.
                if (m_bCustomizing)
                    return;
                bool& flag = m_style.*StyleFlagOf(command);
                flag = !flag;
                ApplyStyles();
            },
            command);
        m_frame.Bind(
            wxEVT_UPDATE_UI,
            [this, command](wxUpdateUIEvent& event) {
                event.Enable(!m_bCustomizing);
                event.Check(m_style.*StyleFlagOf(command));
            },
            command);
    }
    const int showAll = WindowIdOf(ID_VIEW_TOOLBAR);
    m_frame.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            // Flips the value that the update handler below last worked out. With one type bar
            // shown and the others hidden the value is true, so the first use hides that bar and
            // the next one shows them all. User toolbars and panels are not touched.
            m_bToolBarsShown = !m_bToolBarsShown;
            for (int barId : kTypeToolBarIds)
                if (wxAuiPaneInfo& pane = PaneOf(barId); pane.IsOk())
                    pane.Show(m_bToolBarsShown);
            // Showing or hiding a pane changes just its record; the window follows at Update,
            // called once after the loop.
            m_frame.GetAuiManager().Update();
        },
        showAll);
    m_frame.Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) {
            // Worked out afresh from the panes, since a bar can also be shown or hidden by itself.
            // One shown type bar is enough for the check mark.
            m_bToolBarsShown = false;
            for (int barId : kTypeToolBarIds)
                m_bToolBarsShown = m_bToolBarsShown || IsBarShown(barId);
            event.Check(m_bToolBarsShown);
        },
        showAll);
    for (const auto& entry : kBarCommands) {
        const int barId = entry.barId;
        m_frame.Bind(
            wxEVT_MENU, [this, barId](wxCommandEvent&) { ToggleBar(barId); }, entry.command);
        m_frame.Bind(
            wxEVT_UPDATE_UI,
            [this, barId](wxUpdateUIEvent& event) {
                // A bar without a pane has nothing to show, so its item is greyed.
                event.Enable(PaneOf(barId).IsOk());
                event.Check(IsBarShown(barId));
            },
            entry.command);
    }
    m_frame.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) {
            const std::vector<int> bars = MenuBarIds();
            // The position in MenuBarIds is the link between ShowBarMenu and this handler:
            // ID_TOOLBAR_MENU_FIRST + 2 toggles the third bar. The bound range keeps the
            // difference from going below zero, and an index past the list is ignored.
            const size_t index = static_cast<size_t>(event.GetId() - ID_TOOLBAR_MENU_FIRST);
            if (index < bars.size())
                ToggleBar(bars[index]);
        },
        ID_TOOLBAR_MENU_FIRST, ID_TOOLBAR_MENU_LAST);
    m_frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { RunCustomize(false); }, ID_TOOLS_CUSTOMIZE);
    m_frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { RunCustomize(true); }, ID_VIEW_TOOLBARS_SHEET);
    m_frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ResetLayout(false); }, ID_VIEW_TOOLBARS_RESET);
}

void CMainFrameBars::SetMenuImages()
{
    if (wxMenuBar* menus = m_frame.GetMenuBar())
        for (size_t i = 0; i < menus->GetMenuCount(); ++i)
            SetImagesIn(menus->GetMenu(i));
}

// Takes the order from the AUI manager's panes. A pane whose name gives id 0 is no bar and is left
// out. CustomizeBars uses the same list, so the sheet and the bar menu agree.
std::vector<int> CMainFrameBars::MenuBarIds()
{
    std::vector<int> ids;
    wxAuiPaneInfoArray& panes = m_frame.GetAuiManager().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const int barId = BarIdOfPaneName(panes[i].name.ToStdString());
        if (barId != 0 && !panes[i].caption.empty())
            ids.push_back(barId);
    }
    return ids;
}

void CMainFrameBars::ShowBarMenu(wxWindow* bar, const wxPoint& screenPoint)
{
    wxMenu menu;
    const std::vector<int> bars = MenuBarIds();
    // Bars beyond the id range get no item, as their commands would not reach the handler bound in
    // BindCommands.
    for (size_t i = 0; i < bars.size() && ID_TOOLBAR_MENU_FIRST + static_cast<int>(i) <= ID_TOOLBAR_MENU_LAST;
         ++i) {
        const int command = ID_TOOLBAR_MENU_FIRST + static_cast<int>(i);
        menu.AppendCheckItem(command, PaneOf(bars[i]).caption);
        // These ids have no update handler in BindCommands, so the mark is set by hand each time
        // the menu is built.
        menu.Check(command, IsBarShown(bars[i]));
    }
    menu.Append(ID_TOOLS_CUSTOMIZE, wxString::FromUTF8(LoadStringOr(kCustomizeText, "Customize")));
    // PopupMenu wants client coordinates and returns once the menu is closed, so the menu can live
    // on the stack.
    bar->PopupMenu(&menu, bar->ScreenToClient(screenPoint));
}

void CMainFrameBars::HookBar(wxWindow* bar)
{
    bar->Bind(wxEVT_RIGHT_DOWN, [this, bar](wxMouseEvent& event) {
        ShowBarMenu(bar, bar->ClientToScreen(event.GetPosition()));
        // Lets the bar's own handling of the right button go on as well.
        event.Skip();
    });
    // The Preview bar gets the bar menu alone; its buttons' states are not decided by
    // UpdateBarButton.
    if (bar != m_frame.GetPreviewBar())
        bar->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { UpdateBarButton(event); });
}

void CMainFrameBars::UpdateBarButton(wxUpdateUIEvent& event)
{
    // The bar's own update (its window id) is not a button's.
    // A control in a button's place (the Text bar's lists) keeps its own
    // update.
    auto* bar = wxDynamicCast(event.GetEventObject(), wxAuiToolBar);
    wxAuiToolBarItem* tool = bar ? bar->FindTool(event.GetId()) : nullptr;
    if (!tool || tool->GetWindow()) {
        event.Skip();
        return;
    }
    // A second event goes to the frame so that the answer of ProcessEvent tells whether a handler
    // took the command. What that handler set is then copied to the button, and a state it did not
    // set is left alone.
    wxUpdateUIEvent probe(event.GetId());
    probe.SetEventObject(event.GetEventObject());
    if (m_frame.GetEventHandler()->ProcessEvent(probe)) {
        if (probe.GetSetEnabled())
            event.Enable(probe.GetEnabled());
        if (probe.GetSetChecked())
            event.Check(probe.GetChecked());
        // Returning without Skip ends the event here, so the frame is not asked a second time.
        return;
    }
    wxMenuBar* menus = m_frame.GetMenuBar();
    // With no update handler, a command found in the menu bar is enabled. Without a menu bar the
    // button is greyed.
    event.Enable(menus && menus->FindItem(event.GetId()));
}

// The sheet works on the bars through the ICustomizeTarget methods of this object. The inner block
// destroys the sheet before the flag is cleared, so the style commands stay off for its whole
// life.
void CMainFrameBars::RunCustomize(bool toolbarsOnly)
{
    m_bCustomizing = true;
    {
        CCustomizeSheet sheet(&m_frame, *this, toolbarsOnly);
        sheet.ShowModal();
    }
    m_bCustomizing = false;
}
