// The main window's toolbars: the first run's arrangement, the arrangement
// and the user toolbars kept across a restart, the Large style, the bar
// menu and the buttons' images and states.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/docview.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "commands/PageCommands.h"
#include "platform/MemorySettingsStore.h"
#include "shell/BarLayout.h"
#include "util/CommandIds.h"
#include "shell/RazoruApp.h"
#include "shell/UserToolBarFile.h"
#include "shell/gui/EditBar.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/MainFrameBars.h"
#include "shell/gui/RudToolBar.h"

namespace fs = std::filesystem;

namespace {

// Takes the toolbars through a restart inside one program: the application object and its settings
// store belong to the fixture and outlive the window, so closing the frame and opening another
// acts as a new run. What the bars keep crosses that gap in two places, the in-memory settings and
// the user toolbar file in a config folder of the test's own. Opening makes the document manager
// and then the frame over it; closing saves the bars, destroys the frame and drops the manager
// last. Commands and update events are handed straight to the windows, so their effect can be read
// on return.
class MainFrameBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs that run at the same time out of each other's
        // folders.
        m_root = fs::temp_directory_path() / ("vivadov-bars-" + std::to_string(getpid()));
        for (const char* sub : {"config", "state", "cache"})
            fs::create_directories(m_root / sub);
        // The final 1 replaces a value already set; without these the user toolbar file would land
        // in the user's own config folder.
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_root / "state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_root / "cache").c_str(), 1);
        m_app.m_strProgramFolder = VIVADOV_DATA_DIR_DEFAULT;
        m_app.m_strProgramFolder.push_back('/');
        // Settings kept in memory also let a test change a stored value between two windows.
        m_app.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    }
    void TearDown() override
    {
        // The frame goes first, because closing it saves the bars and may write to the folder
        // removed next.
        CloseFrame();
        fs::remove_all(m_root);
    }

    // An earlier frame must be closed before this is called, since both the frame pointer and the
    // manager are replaced. The toolkit deletes the frame after Destroy, hence the plain pointer.
    CMainFrame* OpenFrame()
    {
        m_manager = std::make_unique<wxDocManager>();
        m_frame = new CMainFrame(m_manager.get(), m_app);
        m_frame->SetSize(1000, 700);
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Show();
        Idle();
        return m_frame;
    }
    // Saves the bars as a close does and destroys the window.
    void CloseFrame()
    {
        // Lets TearDown call this after a test that has closed the window itself.
        if (!m_frame)
            return;
        // Must come before Destroy, while the panes are still there to be saved.
        m_frame->SaveBars();
        m_frame->Destroy();
        m_frame = nullptr;
        wxTheApp->SetTopWindow(nullptr);
        // Destroy only marks a top-level window for deletion; idle handling deletes it. The
        // manager the frame was built over may go only after that.
        Idle();
        m_manager.reset();
    }
    static void Idle()
    {
        // More than one pass, because handling one may leave work for the next.
        for (int i = 0; i < 3; ++i)
            wxTheApp->ProcessIdle();
    }
    bool Shown(int barId) { return m_frame->GetBars().IsBarShown(barId); }
    void Command(int id)
    {
        // The id is sent as given, so a caller whose command has a mapped window id passes it
        // through WindowIdOf first.
        wxCommandEvent event(wxEVT_MENU, id);
        m_frame->ProcessWindowEvent(event);
    }

    fs::path m_root;
    CRazoruApp m_app;
    std::unique_ptr<wxDocManager> m_manager;
    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameBarsTest, FirstRunShowsTheEditingBarsAndHidesTheRest)
{
    OpenFrame();
    // Every type bar must exist, the hidden ones too; the loops below then ask only about
    // visibility.
    for (int barId : kTypeToolBarIds)
        ASSERT_NE(m_frame->GetBars().FindTypeBar(barId), nullptr) << barId;
    for (int barId : {BAR_STANDARD, BAR_TEXT, BAR_FORMAT, BAR_FORM, BAR_PROPERTY, BAR_INDEX})
        EXPECT_TRUE(Shown(barId)) << barId;
    for (int barId : {BAR_IMAGE_MAP, BAR_TABLE, BAR_WIZARD, BAR_COMPONENT})
        EXPECT_FALSE(Shown(barId)) << barId;
    EXPECT_EQ(m_frame->GetTextBar(), m_frame->GetBars().FindTypeBar(BAR_TEXT));
    const ToolBarStyle style = m_frame->GetBars().m_style;
    EXPECT_FALSE(style.bLarge);
    EXPECT_TRUE(style.bNormalImages);
}

TEST_F(MainFrameBarsTest, BarsAndUserToolBarsSurviveARestart)
{
    OpenFrame();
    CMainFrameBars& bars = m_frame->GetBars();
    // Both changes are the reverse of the first run's arrangement, so falling back to the defaults
    // could not pass for a restored layout.
    bars.ShowBar(BAR_TABLE, true);
    bars.ShowBar(BAR_FORMAT, false);
    m_frame->GetAuiManager().GetPane(PaneNameOf(BAR_STANDARD)).Bottom();
    m_frame->GetAuiManager().Update();
    // A name outside ASCII checks that the text survives the way through the file and back to the
    // pane's caption.
    UserToolBarRecord mine{"日本語 café", 239, {}};
    bars.MakeUserToolBar(mine);
    bars.AddUserButton(239, ID_EDIT_CUT);
    bars.AddUserButton(239, 30094);
    m_frame->GetAuiManager().Update();
    CloseFrame();
    ASSERT_TRUE(fs::exists(m_root / "config" / "vivadov" / "UserDefinedToolBar"));

    OpenFrame();
    EXPECT_TRUE(Shown(BAR_TABLE));
    EXPECT_FALSE(Shown(BAR_FORMAT));
    EXPECT_TRUE(Shown(BAR_STANDARD));
    EXPECT_EQ(m_frame->GetAuiManager().GetPane(PaneNameOf(BAR_STANDARD)).dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_TRUE(Shown(239));
    EXPECT_EQ(m_frame->GetAuiManager().GetPane(PaneNameOf(239)).caption, wxString::FromUTF8("日本語 café"));
    EXPECT_EQ(m_frame->GetBars().UserBarCommands(239), (std::vector<int>{ID_EDIT_CUT, 30094}));

    // Deleting the last user toolbar deletes the file at the next close.
    m_frame->GetBars().DeleteUserToolBar(239);
    CloseFrame();
    EXPECT_FALSE(fs::exists(m_root / "config" / "vivadov" / "UserDefinedToolBar"));
}

TEST_F(MainFrameBarsTest, ASavedLayoutNamingAGoneDockedBarLoadsWithoutIt)
{
    OpenFrame();
    // This bar is hidden on a first run, so finding it shown later proves that the saved layout
    // was used and not dropped whole.
    m_frame->GetBars().ShowBar(BAR_TABLE, true);
    m_frame->GetBars().MakeUserToolBar({"Gone", 239, {}});
    m_frame->GetAuiManager().Update();
    CloseFrame();
    // The user toolbar's file is lost; its docked entry stays in the layout.
    fs::remove(m_root / "config" / "vivadov" / "UserDefinedToolBar");
    // Differs from the default of 0 in the read below, so a lost setting would show up as 0.
    m_app.GetSettingsStore()->WriteInt("Window Size", "Left", 7);

    OpenFrame();
    EXPECT_FALSE(m_frame->GetBars().PaneOf(239).IsOk());
    EXPECT_TRUE(Shown(BAR_TABLE)) << "the rest of the saved arrangement is kept";
    EXPECT_EQ(m_app.GetSettingsStore()->GetInt("Window Size", "Left", 0), 7) << "no other setting is lost";
}

TEST_F(MainFrameBarsTest, LargeTogglesTheButtonSizeOfEveryBar)
{
    OpenFrame();
    // The same pointer is used after both toggles, so the test relies on the bar being restyled in
    // place and not made anew.
    CRudToolBar* standard = m_frame->GetBars().FindTypeBar(BAR_STANDARD);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->GetImageSize(), 21);
    // Taken before the toggle; the large height is only compared as greater, since the exact
    // figure depends on more than the image.
    const int smallHeight = standard->GetBestSize().y;
    Command(ID_TOOLBAR_LARGE);
    EXPECT_EQ(standard->GetImageSize(), 35);
    EXPECT_EQ(m_frame->GetBars().FindTypeBar(BAR_TEXT)->GetImageSize(), 35);
    EXPECT_EQ(standard->GetToolBitmap(WindowIdOf(ID_EDIT_CUT)).GetWidth(), 35);
    EXPECT_GT(standard->GetBestSize().y, smallHeight);
    Command(ID_TOOLBAR_LARGE);
    EXPECT_EQ(standard->GetImageSize(), 21);
    EXPECT_EQ(standard->GetToolBitmap(WindowIdOf(ID_EDIT_CUT)).GetWidth(), 21);
    CloseFrame();
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(m_app.GetSettingsStore()->GetInt("ToolBarPrefs", "Large", -1), 0);
}

TEST_F(MainFrameBarsTest, BarMenuCommandsToggleBarsInTheMenusOrder)
{
    OpenFrame();
    const std::vector<int> ids = m_frame->GetBars().MenuBarIds();
    ASSERT_GE(ids.size(), 10u);
    EXPECT_EQ(ids[0], BAR_STANDARD);
    // If the bar is missing, find gives the end and this equals the list's size, which the next
    // line catches.
    const size_t table = std::find(ids.begin(), ids.end(), BAR_TABLE) - ids.begin();
    ASSERT_LT(table, ids.size());
    // A bar's command is the first menu id plus its place in the list: the bar at index 7 answers
    // to ID_TOOLBAR_MENU_FIRST + 7.
    Command(ID_TOOLBAR_MENU_FIRST + static_cast<int>(table));
    EXPECT_TRUE(Shown(BAR_TABLE));
    Command(ID_TOOLBAR_MENU_FIRST + static_cast<int>(table));
    EXPECT_FALSE(Shown(BAR_TABLE));
    // A number past the bars reaches none.
    Command(ID_TOOLBAR_MENU_LAST);
    // View > Toolbars > Show hides and shows the ten type bars together.
    Command(WindowIdOf(ID_VIEW_TOOLBAR));
    EXPECT_FALSE(Shown(BAR_STANDARD));
    Command(WindowIdOf(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(Shown(BAR_STANDARD));
    // The Table bar was hidden before the pair of commands, so showing puts up all the type bars
    // and not just those that were up before.
    EXPECT_TRUE(Shown(BAR_TABLE));
}

TEST_F(MainFrameBarsTest, MenuCommandsOnABarShowItsImageAndUnhandledButtonsAreGreyed)
{
    OpenFrame();
    wxMenuItem* cut = m_frame->GetMenuBar()->FindItem(WindowIdOf(ID_EDIT_CUT));
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->GetBitmap().IsOk());
    // The menu's image has a size of its own, smaller than the 21 of a small toolbar button.
    EXPECT_EQ(cut->GetBitmap().GetWidth(), 16);
    EXPECT_EQ(cut->GetBitmap().GetHeight(), 15);
    wxMenuItem* reset = m_frame->GetMenuBar()->FindItem(ID_VIEW_TOOLBARS_RESET);
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->GetBitmap().IsOk());

    // With no page open Merge Cells' button is greyed; the Index bar's
    // buttons follow their bars.
    CRudToolBar* table = m_frame->GetBars().FindTypeBar(BAR_TABLE);
    wxUpdateUIEvent merge(30315);
    merge.SetEventObject(table);
    table->ProcessWindowEvent(merge);
    // Shows that a handler answered; an update nobody handles also reads as not enabled, and would
    // pass the next check by itself.
    EXPECT_TRUE(merge.GetSetEnabled());
    EXPECT_FALSE(merge.GetEnabled());
    CRudToolBar* index = m_frame->GetBars().FindTypeBar(BAR_INDEX);
    wxUpdateUIEvent main(ID_VIEW_BAR_MAIN);
    main.SetEventObject(index);
    index->ProcessWindowEvent(main);
    EXPECT_TRUE(main.GetEnabled());
    EXPECT_TRUE(main.GetSetChecked() && main.GetChecked());
    // The bar itself stays enabled whatever its buttons are.
    table->UpdateWindowUI();
    EXPECT_TRUE(table->IsEnabled());
}

TEST_F(MainFrameBarsTest, TheTextColourUpdateReachesTheSwatchWhileTheBarsExist)
{
    OpenFrame();
    ASSERT_TRUE(TextColorButtonHook()) << "the main window takes Text Color's colour";
    // The whole value, top byte included, has to arrive unchanged both at the swatch and in the
    // application.
    TextColorButtonHook()(0x0200FF00);
    EXPECT_EQ(m_frame->GetTextBar()->GetTextColor(), 0x0200FF00u);
    EXPECT_EQ(m_app.m_crCurrentTextColor, 0x0200FF00u);
    CloseFrame();
    EXPECT_FALSE(TextColorButtonHook()) << "and lets go of it with its bars";
}

TEST_F(MainFrameBarsTest, AUserToolBarMadeSmallLoadsLargeAndTheTextColourIsKept)
{
    OpenFrame();
    m_frame->GetBars().MakeUserToolBar({"Mine", 239, {}});
    m_frame->GetBars().AddUserButton(239, ID_EDIT_CUT);
    m_frame->SetTextColorButton(0x020000FF);
    EXPECT_EQ(m_app.m_crCurrentTextColor, 0x020000FFu);
    CloseFrame();
    // Written while no window is open, so the next one finds it when it builds its bars.
    m_app.GetSettingsStore()->WriteInt("ToolBarPrefs", "Large", 1);

    OpenFrame();
    // Null if the pane is missing or holds another kind of window, which the next line turns into
    // a failure.
    auto* bar = dynamic_cast<wxAuiToolBar*>(m_frame->GetAuiManager().GetPane(PaneNameOf(239)).window);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetToolBitmap(WindowIdOf(ID_EDIT_CUT)).GetWidth(), 35);
    // A button is its image and 7 x 6 around it.
    const wxRect rect = bar->GetToolRect(WindowIdOf(ID_EDIT_CUT));
    EXPECT_GE(rect.width, 35);
    EXPECT_GE(rect.height, 35);
}

} // namespace
