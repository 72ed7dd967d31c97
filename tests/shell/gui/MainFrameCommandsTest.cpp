// The main window's own commands: Close All asks every page before it
// closes any; the frameset template opens as a new, modified page; View >
// Preview shows the page in a preview page of its own and takes it away
// again; the Preview bar has the Preview button and one per program.
#include "PageFrameFixture.h"

#include <wx/aui/auibar.h>

#include "platform/ScriptedPrompts.h"
#include "shell/CommandIds.h"
#include "util/SectionFile.h"
#include "view/gui/PreviewWindow.h"

namespace {

class MainFrameCommandsTest : public PageFrameTest {
protected:
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, WindowIdOf(id));
        event.SetEventObject(parent);
        parent->ProcessWindowEvent(event);
        Idle();
    }
    bool Checked(int id)
    {
        wxUpdateUIEvent event(WindowIdOf(id));
        event.SetEventObject(parent);
        parent->ProcessWindowEvent(event);
        return event.GetChecked();
    }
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
    prompts.Expect("Save changes to first.htm", IDNO);
    prompts.Expect("Save changes to café.htm", IDCANCEL);
    Command(ID_WINDOW_CLOSE_ALL);
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(manager->GetDocumentsVector().size(), 2u) << "one refusal closes no page";
    EXPECT_TRUE(first->IsModified()) << "the page whose changes were to go keeps them";
    EXPECT_TRUE(second->IsModified());

    prompts.Expect("Save changes to first.htm", IDNO);
    prompts.Expect("Save changes to café.htm", IDNO);
    Command(ID_WINDOW_CLOSE_ALL);
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_TRUE(manager->GetDocumentsVector().empty()) << "all agreed: all close";
    EXPECT_EQ(app.m_pActiveDoc, nullptr);
    EXPECT_EQ(app.m_strActivePath, "");
}

TEST_F(MainFrameCommandsTest, TheFramesetTemplateOpensAsANewModifiedPage)
{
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
    page->GetRazoruDoc()->GetPagePath(local, true);
    EXPECT_EQ(local, "new page 1.htm");
    wxFileHistory* history = manager->GetFileHistory();
    for (size_t i = 0; history && i < history->GetCount(); ++i)
        EXPECT_FALSE(history->GetHistoryFile(i).Contains("Frame0.RUD")) << "the template is no recent file";

    app.m_nFrameTemplate = 2;  // "Split Header": Frame1.RUD
    Command(ID_OPEN_FRAME_TEMPLATE);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    EXPECT_EQ(manager->GetDocumentsVector()[1]->GetTitle(), "new page 2.htm");

    // The normal page has no template file.
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    prompts.Expect("Frame symbol file missing.", IDOK);
    app.m_nFrameTemplate = 0;
    Command(ID_OPEN_FRAME_TEMPLATE);
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(manager->GetDocumentsVector().size(), 2u);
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
    FrameOf(page)->Activate();
    Idle();
    CRazoruDoc* core = page->GetRazoruDoc();

    Command(ID_VIEW_PREVIEW);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    auto* preview = wxDynamicCast(manager->GetDocumentsVector()[1], CPageDocument);
    ASSERT_NE(preview, nullptr);
    CPreviewWindow* window = FrameOf(preview)->GetPreviewWindow();
    ASSERT_NE(window, nullptr) << "the preview page shows a browser";
    EXPECT_EQ(FrameOf(preview)->GetInputView()->m_pane.m_strUrl, (root / "blue.htm").string())
        << "an unmodified page shows its own file";
    EXPECT_TRUE(core->m_bPreviewShown);
    EXPECT_TRUE(preview->GetRazoruDoc()->m_bPreviewDocument);
    EXPECT_EQ(core->m_pPreviewPane, window->GetLivePane()) << "the source view's live preview goes there";
    EXPECT_TRUE(Checked(ID_VIEW_PREVIEW)) << "checked while the preview shows";

    // Pressed again (the preview page is active now): the preview goes.
    Command(ID_VIEW_PREVIEW);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
    EXPECT_FALSE(core->m_bPreviewShown);
    EXPECT_EQ(core->m_pPreviewPane, nullptr);
    EXPECT_EQ(core->m_pPreviewLink, nullptr);
    FrameOf(page)->Activate();
    Idle();
    EXPECT_FALSE(Checked(ID_VIEW_PREVIEW));

    // Closing the previewed page takes its preview along.
    Command(ID_VIEW_PREVIEW);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    manager->CloseDocument(page);
    wxTheApp->ProcessPendingEvents();
    Idle();
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
}

TEST_F(MainFrameCommandsTest, ThePreviewBarHasThePreviewButtonAndOneButtonPerProgram)
{
    std::string list = "[Preview Bar]\n=" + (root / "my.web.viewer").string() + "\n";
    for (int i = 2; i <= 25; ++i)
        list += "P" + std::to_string(i) + "=/opt/p" + std::to_string(i) + "\n";
    std::ofstream(app.GetProgramListPath()) << list;
    wxAuiToolBar* bar = parent->RebuildPreviewBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(parent->GetPreviewBar(), bar);
    ASSERT_EQ(bar->GetToolCount(), 21u);
    EXPECT_EQ(bar->FindToolByIndex(0)->GetId(), WindowIdOf(ID_VIEW_PREVIEW));
    EXPECT_EQ(bar->FindToolByIndex(1)->GetId(), 10050);
    EXPECT_EQ(bar->FindToolByIndex(1)->GetShortHelp(), "my.web") << "no caption: the file name up to its last dot";
    EXPECT_EQ(bar->FindToolByIndex(20)->GetId(), 10069);
    EXPECT_EQ(bar->FindToolByIndex(20)->GetShortHelp(), "P20") << "the 20th program; the rest are left out";
    EXPECT_EQ(app.m_nPreviewPrograms, 20);
}
