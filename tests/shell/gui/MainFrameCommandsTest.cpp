// The main window's own commands: Close All asks every page before it
// closes any; the frameset template opens as a new, modified page; View >
// Preview shows the page in a preview page of its own and takes it away
// again; the Preview bar has the Preview button and one per program; Help
// opens our own pages; the site commands wait for a site.
#include "PageFrameFixture.h"

#include <wx/aui/auibar.h>

#include "platform/ScriptedPrompts.h"
#include "shell/gui/MainFrameBars.h"
#include "shell/gui/RudToolBar.h"
#include "util/CommandIds.h"
#include "util/SectionFile.h"
#include "view/gui/PreviewWindow.h"

namespace {

class RecordingLauncher : public IProgramLauncher {
public:
    bool RunProgram(const std::vector<std::string>& argv) override
    {
        runs.push_back(argv);
        return true;
    }
    // One entry per run, the program first and its arguments after it.
    std::vector<std::vector<std::string>> runs;
    bool OpenInBrowser(const std::string& url) override
    {
        urls.push_back(url);
        return true;
    }
    std::vector<std::string> urls;
};

class MainFrameCommandsTest : public PageFrameTest {
protected:
    // An update that no handler answers also reads as unchecked, so false alone does not show that
    // the command was handled.
    bool Checked(int id) { return UpdateOf(id).GetChecked(); }
    bool Enabled(int id) { return UpdateOf(id).GetEnabled(); }
    // Returned by value, with the handlers' answers in it.
    wxUpdateUIEvent UpdateOf(int id)
    {
        wxUpdateUIEvent event(WindowIdOf(id));
        event.SetEventObject(parent);
        parent->ProcessWindowEvent(event);
        return event;
    }
    // Gives a page that asks before it closes. A failure is reported without stopping, because a
    // fatal check cannot be used in a function that returns a value; callers test for null.
    CPageDocument* OpenModified(const std::string& name)
    {
        std::ofstream(root / name) << "<HTML><BODY><P>café 日本語</P></BODY></HTML>";
        CPageDocument* doc = wxDynamicCast(
            manager->CreateDocument(wxString::FromUTF8((root / name).string()), wxDOC_SILENT), CPageDocument);
        EXPECT_NE(doc, nullptr) << name;
        if (doc)
            doc->Modify(true);
        return doc;
    }
};

} // namespace

TEST_F(MainFrameCommandsTest, CloseAllClosesNothingWhenOnePageSaysCancel)
{
    CPageDocument* first = OpenModified("first.htm");
    CPageDocument* second = OpenModified("café.htm");
    ASSERT_TRUE(first && second);
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    // The order of the answers is the point: were each page closed as soon as it was asked, the
    // first would be gone by the time the second says Cancel.
    prompts.Expect("Save changes to first.htm", IDNO);
    prompts.Expect("Save changes to café.htm", IDCANCEL);
    Command(ID_WINDOW_CLOSE_ALL);
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(manager->GetDocumentsVector().size(), 2u) << "one refusal closes no page";
    EXPECT_TRUE(first->IsModified()) << "the page whose changes were to go keeps them";
    EXPECT_TRUE(second->IsModified());

    // The same two questions come again, since the refused round left both pages open and
    // modified.
    prompts.Expect("Save changes to first.htm", IDNO);
    prompts.Expect("Save changes to café.htm", IDNO);
    Command(ID_WINDOW_CLOSE_ALL);
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_TRUE(manager->GetDocumentsVector().empty()) << "all agreed: all close";
    // The application must let go of the active page too, or it would point at a document that has
    // been destroyed.
    EXPECT_EQ(app.m_pActiveDoc, nullptr);
    EXPECT_EQ(app.m_strActivePath, "");
}

TEST_F(MainFrameCommandsTest, TheFramesetTemplateOpensAsANewModifiedPage)
{
    // The number chooses a template, not a file of the same number: 7 leads to Frame0 and 2 to
    // Frame1.
    app.m_nFrameTemplate = 7;  // "Title Header": Frame0.RUD
    Command(ID_OPEN_FRAME_TEMPLATE);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    auto* page = wxDynamicCast(manager->GetDocumentsVector()[0], CPageDocument);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTitle(), "new page 1.htm");
    EXPECT_EQ(page->GetRazoruDoc()->GetPathName(), "new page 1.htm");
    EXPECT_TRUE(page->IsModified());
    EXPECT_FALSE(page->GetRazoruDoc()->m_bHasFile) << "Save asks for a name";
    std::string local;
    // With no file behind the page, its path is the bare name, without a folder.
    page->GetRazoruDoc()->GetPagePath(local, true);
    EXPECT_EQ(local, "new page 1.htm");
    wxFileHistory* history = manager->GetFileHistory();
    // The manager may have no history at all, hence the test for null in the condition.
    for (size_t i = 0; history && i < history->GetCount(); ++i)
        EXPECT_FALSE(history->GetHistoryFile(i).Contains("Frame0.RUD")) << "the template is no recent file";

    app.m_nFrameTemplate = 2;  // "Split Header": Frame1.RUD
    Command(ID_OPEN_FRAME_TEMPLATE);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    // The count moves on although the first new page was never saved.
    EXPECT_EQ(manager->GetDocumentsVector()[1]->GetTitle(), "new page 2.htm");

    // The normal page has no template file.
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    prompts.Expect("Frame symbol file missing.", IDOK);
    app.m_nFrameTemplate = 0;
    Command(ID_OPEN_FRAME_TEMPLATE);
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(manager->GetDocumentsVector().size(), 2u);
    // A modified page asks before it closes; clearing the flag lets these go without a question.
    for (wxDocument* doc : manager->GetDocumentsVector())
        doc->Modify(false);
}

TEST_F(MainFrameCommandsTest, PreviewShowsThePageInItsOwnFrameAndASecondPressClosesIt)
{
    // WebKit's own switches for a display without compositing or a sandbox.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
    CPageDocument* page = Open(root / "blue.htm");
    ASSERT_NE(page, nullptr);
    // The command works on the active page, so the page is made active and idle handling done
    // before it is sent.
    FrameOf(page)->Activate();
    Idle();
    CRazoruDoc* core = page->GetRazoruDoc();

    Command(ID_VIEW_PREVIEW);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    // The source page was opened first and stays at index 0; the preview is added after it.
    auto* preview = wxDynamicCast(manager->GetDocumentsVector()[1], CPageDocument);
    ASSERT_NE(preview, nullptr);
    CPreviewWindow* window = FrameOf(preview)->GetPreviewWindow();
    ASSERT_NE(window, nullptr) << "the preview page shows a browser";
    EXPECT_EQ(FrameOf(preview)->GetInputView()->Pane().State().m_strUrl, (root / "blue.htm").string())
        << "an unmodified page shows its own file";
    EXPECT_TRUE(core->m_bPreviewShown);
    EXPECT_TRUE(preview->GetRazoruDoc()->m_bPreviewDocument);
    EXPECT_EQ(core->m_pPreviewPane, window->GetLivePane()) << "the source view's live preview goes there";
    EXPECT_TRUE(Checked(ID_VIEW_PREVIEW)) << "checked while the preview shows";

    // A program button on the preview page shows the file the preview shows.
    auto launcher = std::make_unique<RecordingLauncher>();
    RecordingLauncher* programs = launcher.get();
    app.SetProgramLauncher(std::move(launcher));
    // Program list and count are set by hand and must agree, as the bar that would read them from
    // a file is not rebuilt here.
    app.m_previewPrograms = {"/bin/sh"};
    app.m_nPreviewPrograms = 1;
    FrameOf(preview)->Activate();
    Idle();
    Command(ID_PREVIEW_PROGRAM_FIRST);
    ASSERT_EQ(programs->runs.size(), 1u);
    // The preview page is active, yet the program is given the source page's file.
    EXPECT_EQ(programs->runs[0], (std::vector<std::string>{"/bin/sh", (root / "blue.htm").string()}));

    // Pressed again (the preview page is active now): the preview goes.
    Command(ID_VIEW_PREVIEW);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
    EXPECT_FALSE(core->m_bPreviewShown);
    // Both pointers must be cleared with the preview, or the source page would go on using a pane
    // that no longer exists.
    EXPECT_EQ(core->m_pPreviewPane, nullptr);
    EXPECT_EQ(core->m_pPreviewLink, nullptr);
    // The check mark is asked for with the source page active again, now that its preview has
    // gone.
    FrameOf(page)->Activate();
    Idle();
    EXPECT_FALSE(Checked(ID_VIEW_PREVIEW));

    // Closing the previewed page takes its preview along.
    Command(ID_VIEW_PREVIEW);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    // Neither page nor core may be used from here on. Pending events and idle handling run before
    // the count, so that closing work put off until then is done.
    manager->CloseDocument(page);
    wxTheApp->ProcessPendingEvents();
    Idle();
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
}

TEST_F(MainFrameCommandsTest, ThePreviewBarHasThePreviewButtonAndOneButtonPerProgram)
{
    // The first entry has nothing before its equals sign, so it has no caption; with P2 to P25 the
    // file lists 25 programs.
    std::string list = "[Preview Bar]\n=" + (root / "my.web.viewer").string() + "\n";
    for (int i = 2; i <= 25; ++i)
        list += "P" + std::to_string(i) + "=/opt/p" + std::to_string(i) + "\n";
    std::ofstream(app.GetProgramListPath()) << list;
    wxAuiToolBar* bar = parent->RebuildPreviewBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(parent->GetPreviewBar(), bar);
    // One Preview button and 20 programs make 21.
    ASSERT_EQ(bar->GetToolCount(), 21u);
    EXPECT_EQ(bar->FindToolByIndex(0)->GetId(), WindowIdOf(ID_VIEW_PREVIEW));
    // Program buttons count up from 10050: index 1 has 10050, and index 20 has 10050 + 19 = 10069.
    EXPECT_EQ(bar->FindToolByIndex(1)->GetId(), 10050);
    EXPECT_EQ(bar->FindToolByIndex(1)->GetShortHelp(), "my.web") << "no caption: the file name up to its last dot";
    EXPECT_EQ(bar->FindToolByIndex(20)->GetId(), 10069);
    EXPECT_EQ(bar->FindToolByIndex(20)->GetShortHelp(), "P20") << "the 20th program; the rest are left out";
    EXPECT_EQ(app.m_nPreviewPrograms, 20);
}

TEST_F(MainFrameCommandsTest, HelpOpensOurOwnPagesAndSiteCommandsWaitForASite)
{
    auto launcher = std::make_unique<RecordingLauncher>();
    RecordingLauncher* opened = launcher.get();
    app.SetProgramLauncher(std::move(launcher));
    Command(ID_HELP_CONTENTS);
    Command(ID_HELP_TUTORIAL);
    Command(ID_HELP_FINDER);
    // Fatal, because the lines below index the list.
    ASSERT_EQ(opened->urls.size(), 3u);
    // A search allowed to match only at position 0 is a test for the beginning of the text.
    EXPECT_EQ(opened->urls[0].rfind("file://", 0), 0u) << opened->urls[0];
    EXPECT_TRUE(opened->urls[0].ends_with("/help/contents.htm")) << opened->urls[0];
    EXPECT_TRUE(opened->urls[1].ends_with("/help/tutorial.htm")) << opened->urls[1];
    EXPECT_EQ(opened->urls[2], opened->urls[0]) << "Help Topics shows the contents";
    // The launcher only notes the address, so a page absent from the data folder would go
    // unnoticed without this.
    for (const std::string name : {"contents.htm", "tutorial.htm"})
        EXPECT_TRUE(fs::exists(fs::path(VIVADOV_DATA_DIR_DEFAULT) / "help" / name)) << name;

    EXPECT_FALSE(Enabled(ID_UPLOAD_SITE)) << "no site is open";
    EXPECT_FALSE(Enabled(ID_OPEN_SITE));
    EXPECT_FALSE(Enabled(ID_HELP_PRODUCT_ONLINE)) << "no address: greyed";
    Command(ID_SITE_REFRESH_ALL);  // no site panel: dropped
    // Set directly, without a site: the check mark is expected to follow this number, on one of
    // the two refresh commands and not on the other.
    app.m_nFileType = 1;
    EXPECT_TRUE(Checked(ID_SITE_REFRESH_HTML));
    EXPECT_FALSE(Checked(ID_SITE_REFRESH_ALL));
}

// The status bar describes the menu item or toolbar button under the
// pointer, and says its usual text again once the pointer leaves.
TEST_F(MainFrameCommandsTest, TheStatusBarDescribesTheItemUnderThePointer)
{
    const wxString usual = parent->GetStatusBar()->GetStatusText(0);
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, WindowIdOf(ID_FILE_SAVE));
    highlight.SetEventObject(parent);
    parent->ProcessWindowEvent(highlight);
    EXPECT_EQ(parent->GetStatusBar()->GetStatusText(0), "Saves the page");

    CRudToolBar* bar = parent->GetBars().FindTypeBar(BAR_STANDARD);
    ASSERT_NE(bar, nullptr);
    // The menu part left its description in the status bar; the usual text goes back so the
    // toolbar part has something to return to.
    parent->SetStatusText(usual, 0);
    const wxRect button = bar->GetToolRect(WindowIdOf(ID_EDIT_UNDO));
    // A button that was not laid out has an empty rectangle, and the point worked out from it
    // would hit nothing.
    ASSERT_FALSE(button.IsEmpty());
    wxMouseEvent over(wxEVT_MOTION);
    // The middle of the button, in the bar's own coordinates: a button 28 wide is entered 14 from
    // its left edge.
    over.SetPosition(button.GetPosition() + wxSize(button.width / 2, button.height / 2));
    over.SetEventObject(bar);
    bar->ProcessWindowEvent(over);
    EXPECT_EQ(parent->GetStatusBar()->GetStatusText(0), "Takes back the last change");
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(bar);
    bar->ProcessWindowEvent(leave);
    EXPECT_EQ(parent->GetStatusBar()->GetStatusText(0), usual);
}
