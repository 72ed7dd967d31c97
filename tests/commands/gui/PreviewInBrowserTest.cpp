// Preview in Default Browser in the main window with the program's own
// launcher: the command the preview page posts to the main window (when it
// has no browser of its own) reaches the active page, whose preview copy a
// stub xdg-open first on PATH receives as its one argument.
#include <wx/app.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../../shell/gui/PageFrameFixture.h"
#include "../../view/gui/PumpEvents.h"
#include "shell/gui/WxProgramLauncher.h"
#include "util/CommandIds.h"

namespace {

class PreviewInBrowserWindow : public PageFrameTest {
protected:
    PreviewInBrowserWindow()
    {
        // The opener writes how many arguments it got, then each on a line.
        fs::create_directories(root / "bin");
        const fs::path opener = root / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n{ echo $#; for a in \"$@\"; do echo \"$a\"; done; } >'"
                              << (root / "opened.tmp").string() << "'\nmv '" << (root / "opened.tmp").string()
                              << "' '" << opened.string() << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
        const char* old = std::getenv("PATH");
        m_oldPath = old ? old : "";
        setenv("PATH", ((root / "bin").string() + ":" + m_oldPath).c_str(), 1);
        app.SetProgramLauncher(std::make_unique<CWxProgramLauncher>());
    }
    ~PreviewInBrowserWindow() override { setenv("PATH", m_oldPath.c_str(), 1); }

    // Posts the command to the main window as the preview page does and
    // waits for the opener; the arguments it got.
    std::vector<std::string> PostAndWait()
    {
        fs::remove(opened);
        wxQueueEvent(wxTheApp->GetTopWindow(), new wxCommandEvent(wxEVT_MENU, ID_PREVIEW_IN_DEFAULT_BROWSER));
        EXPECT_TRUE(PumpUntil([&] { return fs::exists(opened); })) << "the opener ran";
        std::vector<std::string> lines;
        std::ifstream in(opened);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path opened = root / "opened";

private:
    std::string m_oldPath;
};

TEST_F(PreviewInBrowserWindow, ANeverSavedPageIsCopiedIntoTheRunsFolderAndOpened)
{
    auto* page = wxDynamicCast(manager->CreateDocument(wxString(), wxDOC_NEW), CPageDocument);
    ASSERT_NE(page, nullptr);
    FrameOf(page)->Activate();
    Idle();
    const std::vector<std::string> got = PostAndWait();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], "1") << "one argument";
    const fs::path copy = got[1];
    EXPECT_EQ(copy.parent_path(), fs::path(app.m_strTempFolder)) << "in the run's folder";
    EXPECT_TRUE(std::regex_match(copy.filename().string(), std::regex("Vivadov[0-9]+\\.htm"))) << copy;
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_FALSE(page->IsModified()) << "the page itself is not saved or changed";
}

TEST_F(PreviewInBrowserWindow, AnUnmodifiedPageWithAFileOpensItsOwnFile)
{
    CPageDocument* page = Open(root / "blue.htm");
    ASSERT_NE(page, nullptr);
    FrameOf(page)->Activate();
    Idle();
    const std::vector<std::string> got = PostAndWait();
    EXPECT_EQ(got, (std::vector<std::string>{"1", (root / "blue.htm").string()}));
}

TEST_F(PreviewInBrowserWindow, APreviewPageHandsOnTheFileItsBrowserShows)
{
    // WebKit's own switches for a display without compositing or a sandbox.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
    CPageDocument* page = Open(root / "blue.htm");
    ASSERT_NE(page, nullptr);
    page->GetRazoruDoc()->SetModified(true);
    FrameOf(page)->Activate();
    Idle();
    wxCommandEvent show(wxEVT_MENU, WindowIdOf(ID_VIEW_PREVIEW));
    show.SetEventObject(parent);
    parent->ProcessWindowEvent(show);
    Idle();
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    auto* preview = wxDynamicCast(manager->GetDocumentsVector()[1], CPageDocument);
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(FrameOf(preview)->GetPreviewWindow(), nullptr) << "the preview page shows a browser";
    const std::string shown = FrameOf(preview)->GetInputView()->Pane().State().m_strUrl;
    EXPECT_EQ(fs::path(shown).parent_path(), fs::path(app.m_strTempFolder)) << "a copy of the modified page";
    FrameOf(preview)->Activate();
    Idle();

    const std::vector<std::string> got = PostAndWait();
    EXPECT_EQ(got, (std::vector<std::string>{"1", shown})) << "no second copy";
    page->GetRazoruDoc()->SetModified(false);
    page->Modify(false);
}

} // namespace
