// The main window's toolbars: making them, their arrangement and saving it.
#include "shell/gui/MainFrameBars.h"

#include <cstdio>
#include <cstdlib>

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/statusbr.h>

#include "commands/PageCommands.h"
#include "dialogs/RectReport.h"
#include "platform/Folders.h"
#include "platform/StringTable.h"
#include "shell/BarLayout.h"
#include "shell/RazoruApp.h"
#include "shell/ToolBarTables.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "shell/gui/EditBar.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/ToolBarImages.h"

namespace {

// Builds the main window's toolbars and panels as AUI panes, arranges them, and carries their
// layout and sizes over from one run to the next. The CMainFrame methods pass the work on to one
// CMainFrameBars object, whose m_style holds the button style preferences. Create makes the panes,
// applies the default arrangement, then lays the saved one over it; Save writes the state back. In
// between, panes are looked up by the name PaneNameOf derives from a bar id, so that name links
// the ids, the manager and the stored layout. Changes to a pane show only after the manager's
// Update.
constexpr unsigned kUserToolBarFileName = IDS_USER_TOOLBAR_FILE; // "UserDefinedToolBar"

// A bar's id is also the string table id of its caption.
wxString CaptionOf(int barId)
{
    return wxString::FromUTF8(LoadString(static_cast<unsigned>(barId)));
}

// The name must come from PaneNameOf, because PaneOf looks the pane up by it and the saved layout
// refers to it. Top is only the starting side; ResetLayout gives the listed bars their real
// places.
wxAuiPaneInfo ToolBarPane(int barId)
{
    return wxAuiPaneInfo()
        .Name(PaneNameOf(barId))
        .Caption(CaptionOf(barId))
        .ToolbarPane()
        .Top()
        .LeftDockable(true)
        .RightDockable(true);
}

} // namespace

// The object is made on the first call, so callers that must not create it, such as GetTextBar,
// IsCustomizing and SaveBars, test m_pBars themselves.
CMainFrameBars& CMainFrame::GetBars()
{
    if (!m_pBars)
        m_pBars = std::make_unique<CMainFrameBars>(*this, m_app);
    return *m_pBars;
}

bool CMainFrame::IsCustomizing() const
{
    return m_pBars && m_pBars->m_bCustomizing;
}

void CMainFrame::CreateBars()
{
    GetBars().Create();
}

void CMainFrame::ResetToolBarLayout(bool redock)
{
    GetBars().ResetLayout(redock);
}

void CMainFrame::ApplyToolBarStyles()
{
    GetBars().ApplyStyles();
}

void CMainFrame::SetTextColorButton(unsigned long colour)
{
    CEditBar* bar = GetTextBar();
    // Without the bar, or when the button is not on it, the current text colour stays unchanged as
    // well.
    if (!bar || !bar->FindTool(WindowIdOf(ID_TEXT_COLOR)))
        return;
    bar->SetColorButtonColor(colour);
    m_app.m_crCurrentTextColor = static_cast<COLORREF>(colour);
    bar->Refresh();
}

CEditBar* CMainFrame::GetTextBar() const
{
    return m_pBars ? m_pBars->m_pTextBar : nullptr;
}

void CMainFrame::SaveBars()
{
    if (m_pBars)
        m_pBars->Save();
}

CMainFrameBars::CMainFrameBars(CMainFrame& frame, CRazoruApp& app) : m_frame(frame), m_app(app)
{
    // The styles are read here, so they are ready for the first ApplyStyles in Create.
    m_style = ReadToolBarPrefs(app.GetSettingsStore());
}

CMainFrameBars::~CMainFrameBars()
{
    // The hook set in Create captures this object; it is cleared so that no later colour update
    // calls into a destroyed one.
    TextColorButtonHook() = nullptr;
}

std::string CMainFrameBars::UserToolBarPath()
{
    CFolders folders;
    return folders.ConfigFolder() + "/" + LoadStringOr(kUserToolBarFileName, "UserDefinedToolBar");
}

void CMainFrameBars::Create()
{
    CToolBarImages::Get().SetDataFolder(m_app.m_strProgramFolder);
    // The Text bar's colour swatch shows the colour of the text at the
    // caret: Text Color's update hands over the document's colour.
    TextColorButtonHook() = [this](COLORREF colour) {
        // SetTextColorButton stores the colour it shows, so repeated updates with the same colour
        // stop here and the bar is not redrawn each time.
        if (colour != m_app.m_crCurrentTextColor)
            m_frame.SetTextColorButton(colour);
    };
    wxAuiManager& aui = m_frame.GetAuiManager();
    // Panels follow the mouse while their edge is dragged.
    aui.SetFlags(aui.GetFlags() | wxAUI_MGR_LIVE_RESIZE);
    // The Text bar has a class of its own and is also kept in m_pTextBar; it still joins
    // m_typeBars, so styles and lookups treat it like the others.
    for (int barId : kTypeToolBarIds) {
        CRudToolBar* bar = nullptr;
        if (barId == BAR_TEXT) {
            m_pTextBar = new CEditBar(&m_frame);
            bar = m_pTextBar;
        } else {
            bar = new CRudToolBar(&m_frame, barId);
        }
        bar->SetName(PaneNameOf(barId));
        m_typeBars.push_back(bar);
        HookBar(bar);
        aui.AddPane(bar, ToolBarPane(barId));
    }
    const ISettingsStore* store = m_app.GetSettingsStore();
    const struct {
        wxWindow* window;
        int id;
        PanelKind kind;
    } panels[] = {{m_frame.CreateHtmlTreePanel(), kHtmlTreePanelId, PanelKind::HtmlTree},
                  {m_frame.CreateInventoryPanel(), kInventoryPanelId, PanelKind::Inventory}};
    for (const auto& panel : panels) {
        if (!panel.window)
            continue;
        // Three sizes are kept per panel: V for docked left or right, H for top or bottom, F for
        // floating. The tree starts from V and the Inventory from H, matching the sides
        // ResetLayout docks them to.
        const PanelSizes sizes = ReadPanelSizes(store, panel.kind);
        const bool tree = panel.kind == PanelKind::HtmlTree;
        aui.AddPane(panel.window, wxAuiPaneInfo()
                                      .Name(PaneNameOf(panel.id))
                                      .Caption(CaptionOf(tree ? 590 : 576))
                                      .MinSize(kPanelMinSize, kPanelMinSize)
                                      .BestSize(tree ? sizes.nWidthV : sizes.nWidthH,
                                                tree ? sizes.nHeightV : sizes.nHeightH)
                                      .FloatingSize(sizes.nWidthF, sizes.nHeightF)
                                      .CloseButton(true)
                                      .MaximizeButton(false));
    }
    // The order matters from here on. ResetLayout adds the Preview bar's pane and LoadUserToolBars
    // comes next, both ahead of LoadPerspective, which matches panes by name and can only place
    // those already managed. With no saved layout the default arrangement stands.
    ApplyStyles();
    ResetLayout(true);
    LoadUserToolBars();
    std::string layout = store ? store->GetString(kBarStateSection, kBarStateKey) : std::string();
    if (!layout.empty()) {
        layout = DropMissingDockedPanes(
            layout, [&aui](const std::string& name) { return aui.GetPane(wxString::FromUTF8(name)).IsOk(); });
        // False puts off the manager's update; the ApplyStyles below does it.
        aui.LoadPerspective(wxString::FromUTF8(layout), false);
    }
    // Needed a second time: a saved layout also carries the best sizes of its day, which may not
    // fit the buttons as they are now.
    ApplyStyles();
    if (const char* path = std::getenv("VIVADOV_BAR_RECTS"); path && *path)
        WriteButtonRectsOnIdle(path);
}

void CMainFrameBars::WriteButtonRectsOnIdle(const std::string& path)
{
    // Window tests find a button's place here: "command x y width height"
    // in screen pixels, one line per shown button of the type bars and the
    // Preview bar, "pages x y width height" for the page area and "status
    // TEXT" for the status bar's message; rewritten on a change.
    m_frame.Bind(wxEVT_IDLE, [this, path, last = std::string()](wxIdleEvent& event) mutable {
        event.Skip();
        std::string text;
        auto line = [&text](const std::string& name, const wxRect& rect) { AppendRectLine(text, name, rect); };
        std::vector<wxAuiToolBar*> bars(m_typeBars.begin(), m_typeBars.end());
        // Asked for on each pass, since the frame can make the Preview bar again.
        if (wxAuiToolBar* preview = m_frame.GetPreviewBar())
            bars.push_back(preview);
        for (wxAuiToolBar* bar : bars) {
            if (!bar->IsShownOnScreen())
                continue;
            for (size_t i = 0; i < bar->GetToolCount(); ++i) {
                const wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
                // Separators, spacers and labels are left out.
                if (tool->GetKind() != wxITEM_NORMAL && tool->GetKind() != wxITEM_CHECK)
                    continue;
                const wxRect rect = bar->GetToolRect(tool->GetId());
                // Tool rectangles are relative to the bar, so the position is converted to screen
                // pixels; the window id is turned back into its command number.
                if (!rect.IsEmpty())
                    line(std::to_string(CommandOfWindowId(tool->GetId())),
                         wxRect(bar->ClientToScreen(rect.GetPosition()), rect.GetSize()));
            }
        }
        if (wxWindow* pages = m_frame.GetClientWindow())
            line("pages", wxRect(pages->GetScreenPosition(), pages->GetSize()));
        // And the text of the status bar's message pane: "status TEXT".
        if (const wxStatusBar* status = m_frame.GetStatusBar())
            text += "status " + status->GetStatusText(0).utf8_string() + "\n";
        WriteRectReport(path, text, last);
    });
}

CRudToolBar* CMainFrameBars::FindTypeBar(int barId) const
{
    for (CRudToolBar* bar : m_typeBars)
        if (bar->GetBarId() == barId)
            return bar;
    return nullptr;
}

// For an unknown bar the manager returns an invalid pane record, so callers check IsOk before
// changing anything. Otherwise the reference is the manager's own record, and edits take effect at
// the next Update.
wxAuiPaneInfo& CMainFrameBars::PaneOf(int barId)
{
    return m_frame.GetAuiManager().GetPane(PaneNameOf(barId));
}

bool CMainFrameBars::IsBarShown(int barId)
{
    const wxAuiPaneInfo& pane = PaneOf(barId);
    return pane.IsOk() && pane.IsShown();
}

void CMainFrameBars::ShowBar(int barId, bool show)
{
    wxAuiPaneInfo& pane = PaneOf(barId);
    if (!pane.IsOk())
        return;
    pane.Show(show);
    m_frame.GetAuiManager().Update();
    // The list is filled again whenever the panel is shown through here.
    if (show && barId == kInventoryPanelId)
        m_frame.RefreshInventory();
}

void CMainFrameBars::ToggleBar(int barId)
{
    ShowBar(barId, !IsBarShown(barId));
}

// With redock, panes are also docked at their default places; without it they stay where they are,
// and only their visibility and the button styles are reset.
void CMainFrameBars::ResetLayout(bool redock)
{
    wxAuiManager& aui = m_frame.GetAuiManager();
    if (redock) {
        if (wxAuiToolBar* preview = m_frame.RebuildPreviewBar()) {
            // The bar handed back may already be managed; it is named, hooked and added only when
            // it has no pane yet.
            if (!aui.GetPane(preview).IsOk()) {
                preview->SetName(PaneNameOf(kPreviewBarId));
                HookBar(preview);
                aui.AddPane(preview, ToolBarPane(kPreviewBarId));
            }
        }
    }
    // Three rows at the top: Standard and the Index; Table, Image Map,
    // Wizard and the Preview bar; the Text and Format bars. Property at
    // the left, Form and Component at the right; the Html tree at the
    // left and the Inventory at the bottom.
    const struct {
        int id;
        int direction;
        int row;
        int position;
    } places[] = {
        {BAR_STANDARD, wxAUI_DOCK_TOP, 0, 0},    {BAR_INDEX, wxAUI_DOCK_TOP, 0, 1},
        {BAR_TABLE, wxAUI_DOCK_TOP, 1, 0},       {BAR_IMAGE_MAP, wxAUI_DOCK_TOP, 1, 1},
        {BAR_WIZARD, wxAUI_DOCK_TOP, 1, 2},      {kPreviewBarId, wxAUI_DOCK_TOP, 1, 3},
        {BAR_TEXT, wxAUI_DOCK_TOP, 2, 0},        {BAR_FORMAT, wxAUI_DOCK_TOP, 2, 1},
        {BAR_PROPERTY, wxAUI_DOCK_LEFT, 0, 0},   {BAR_FORM, wxAUI_DOCK_RIGHT, 0, 0},
        {BAR_COMPONENT, wxAUI_DOCK_RIGHT, 1, 0},
    };
    // Every listed bar is shown first, and those of DefaultHiddenBars are hidden further down, so
    // the two loops must keep this order. Layer 1 lies outside layer 0, where the tree and
    // Inventory go: the Property bar therefore sits at the window's left edge with the tree
    // between it and the pages.
    for (const auto& place : places) {
        wxAuiPaneInfo& pane = PaneOf(place.id);
        if (!pane.IsOk())
            continue;
        pane.Show(true);
        if (!redock)
            continue;
        pane.Dock().Direction(place.direction).Layer(1).Row(place.row).Position(place.position);
        // A bar at a side shows its buttons in a column.
        if (auto* bar = dynamic_cast<CRudToolBar*>(pane.window)) {
            bar->SetVertical(place.direction == wxAUI_DOCK_LEFT || place.direction == wxAUI_DOCK_RIGHT);
            // Measured after SetVertical, because a column of buttons needs a different size from
            // a row.
            pane.BestSize(bar->GetBestSize());
        }
    }
    if (redock) {
        wxAuiPaneInfo& tree = PaneOf(kHtmlTreePanelId);
        if (tree.IsOk())
            tree.Dock().Left().Layer(0).Row(0).Position(0).Show(true);
        wxAuiPaneInfo& inventory = PaneOf(kInventoryPanelId);
        if (inventory.IsOk())
            inventory.Dock().Bottom().Layer(0).Row(0).Position(0).Show(true);
    }
    for (int barId : DefaultHiddenBars()) {
        wxAuiPaneInfo& pane = PaneOf(barId);
        if (pane.IsOk())
            pane.Hide();
    }
    if (!redock) {
        m_bToolBarsShown = false;
        m_style = ToolBarStyle();
        // Pushes the default styles just set in m_style to the bars.
        ApplyStyles();
    }
    aui.Update();
}

void CMainFrameBars::ApplyStyles()
{
    wxAuiManager& aui = m_frame.GetAuiManager();
    for (CRudToolBar* bar : m_typeBars) {
        bar->m_bHighlight = m_style.bHighlight;
        bar->m_bSwapped = m_style.bSwapped;
        bar->m_bNormalImages = m_style.bNormalImages;
        bar->ApplyStyles(m_style.bLarge);
    }
    const ButtonSize button = UserToolBarButtonSize(m_style.bLarge);
    // The images are as wide as a button less its extra width.
    const int image = button.cx - kButtonExtraWidth;
    CToolBarImages& images = CToolBarImages::Get();
    for (UserBar& user : m_userBars) {
        for (const UserToolButton& button : user.record.buttons)
            user.pBar->SetToolBitmap(WindowIdOf(button.nCommand),
                                     images.Button(button.nCommand, image, ImageVariant::Normal));
        // Realize lays the bar out again for the new image size.
        user.pBar->Realize();
    }
    // Toolbar panes take the size their buttons now need.
    wxAuiPaneInfoArray& panes = aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (panes[i].IsToolbar() && panes[i].window) {
            // A window caches its best size; without this the pane would be given the size from
            // before the style change.
            panes[i].window->InvalidateBestSize();
            const wxSize best = panes[i].window->GetBestSize();
            panes[i].BestSize(best);
        }
    aui.Update();
}

void CMainFrameBars::Save()
{
    ISettingsStore* store = m_app.GetSettingsStore();
    WriteToolBarPrefs(store, m_style);
    wxAuiManager& aui = m_frame.GetAuiManager();
    // Written as UTF-8, as Create reads it back.
    if (store)
        store->WriteString(kBarStateSection, kBarStateKey, aui.SavePerspective().ToStdString(wxConvUTF8));
    SaveUserToolBars();
    const struct {
        int id;
        PanelKind kind;
    } panels[] = {{kHtmlTreePanelId, PanelKind::HtmlTree}, {kInventoryPanelId, PanelKind::Inventory}};
    for (const auto& panel : panels) {
        const wxAuiPaneInfo& pane = PaneOf(panel.id);
        if (!pane.IsOk() || !pane.window)
            continue;
        // Starts from the stored sizes, so only the pair for the panel's present placement
        // changes. An Inventory docked at the bottom at 900 by 150 sets nWidthH to 900 and
        // nHeightH to 150, and leaves the V and F pairs alone.
        PanelSizes sizes = ReadPanelSizes(store, panel.kind);
        // A floating panel is measured by its floating frame, a docked one by its own window.
        const wxSize size = pane.IsFloating() && pane.frame ? pane.frame->GetSize() : pane.window->GetSize();
        // A hidden or empty panel has no useful size, so the stored values are written back as
        // they were.
        if (size.x > 0 && size.y > 0 && pane.IsShown()) {
            if (pane.IsFloating()) {
                sizes.nWidthF = size.x;
                sizes.nHeightF = size.y;
            } else if (pane.dock_direction == wxAUI_DOCK_LEFT || pane.dock_direction == wxAUI_DOCK_RIGHT) {
                sizes.nWidthV = size.x;
                sizes.nHeightV = size.y;
            } else {
                sizes.nWidthH = size.x;
                sizes.nHeightH = size.y;
            }
        }
        WritePanelSizes(store, panel.kind, sizes);
    }
}
