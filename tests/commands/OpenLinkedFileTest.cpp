// Following a link from the page (Ctrl+click, "Link to File"): a "#name"
// link scrolls to its anchor, only a "mailto:" link reaches the mail
// program (a real stub on PATH), a picture link shows Image Link, a folder
// link opens its index page as a document that Back leaves again, and a
// link that leads nowhere says so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../document/DocTestSupport.h"
#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "PageSessionTest.h"
#include "commands/ImagePropertiesDlg.h"
#include "commands/OpenLinkedFile.h"
#include "commands/PageCommands.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/ProgramLauncher.h"
#include "platform/ScriptedDialogs.h"
#include "util/CommandIds.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"

namespace {

class OpenLinkedFile : public PageSessionTest {
protected:
    void TearDown() override
    {
        const std::string errors = dialogs.Check();
        EXPECT_TRUE(errors.empty()) << "dialog script not followed:\n" << errors;
        opened.clear();
    }

    // The page site/page.htm with body, laid out 800 wide.
    void OpenPage(const std::string& body)
    {
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, site / "page.htm")) << s->error;
        s->window.state.client = CSize(800, editing::EditingSession::kClientHeight);
        s->window.state.limit = CPoint(0, 100000);
        // Pages the links open become documents of the test's own.
        s->app.m_OpenPageHook = [this](const std::string& path) -> CRazoruDoc* {
            auto doc = std::make_unique<CRazoruDoc>();
            if (!doc->OnOpenDocument(path))
                return nullptr;
            opened.push_back(std::move(doc));
            return opened.back().get();
        };
    }

    // The first A or AREA whose HREF is href (a relative link is held
    // made absolute against the page's folder).
    CElement* Link(const std::string& href)
    {
        const std::string wanted(AsciiTrim(href));
        for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root())) {
            CElement* e = n->GetElement();
            if (!e || (e->GetTagCode() != TAG_A && e->GetTagCode() != TAG_AREA))
                continue;
            const std::string held(AsciiTrim(StripQuotes(e->GetHref())));
            if (held == wanted || held == ResolveLinkPath(wanted, site.Path() + "/"))
                return e;
        }
        return nullptr;
    }

    // Follows the link as the context menu's "Link to File" does.
    void Follow(const std::string& href)
    {
        CElement* link = Link(href);
        ASSERT_NE(link, nullptr) << href;
        View().m_caret.m_pLinkElement = link;
        const PageCommand* command = FindPageCommand(ID_FOLLOW_LINK);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *command)) << href;
        s->Settle();
    }

    CTestFolder site;
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
    std::vector<std::unique_ptr<CRazoruDoc>> opened;
};

TEST_F(OpenLinkedFile, ACtrlClickOnALinkPostsTheCommandAndNothingElse)
{
    OpenPage("<p>x <a href=\"next.htm\">link</a></p>");
    const CPoint onLink(10 + 8 * 3, 15);
    View().Mouse().OnMouseMove(CInputView::MOUSE_CTRL, onLink);
    EXPECT_EQ(View().m_caret.m_pLinkElement, Link("next.htm"));
    const std::string before = s->Written();
    View().Mouse().OnLButtonDown(CInputView::MOUSE_CTRL | CInputView::MOUSE_LEFT, onLink);
    View().Mouse().OnLButtonUp(CInputView::MOUSE_CTRL, onLink);
    EXPECT_EQ(std::count(s->window.commands.begin(), s->window.commands.end(), ID_FOLLOW_LINK), 1);
    EXPECT_EQ(s->Written(), before);

    // Once Ctrl is let go there is no link to follow: the command is greyed.
    View().Keys().OnKeyUp(CInputView::KEY_CONTROL, 1, 0);
    EXPECT_EQ(PageCommandState(View().CommandTarget(), *FindPageCommand(ID_FOLLOW_LINK)).state,
              CommandState::Disable);
}

TEST_F(OpenLinkedFile, AFragmentLinkScrollsItsAnchorToTheTopOfTheWindow)
{
    std::string body = "<p><a href=\"#intro\">to intro</a> <a href=\"#nowhere\">lost</a></p>";
    for (int i = 0; i < 80; ++i)
        body += "<p>line " + std::to_string(i) + "</p>";
    body += "<p><a name=\"Intro\">Intro</a> caf\xC3\xA9</p>";
    for (int i = 0; i < 80; ++i)
        body += "<p>more " + std::to_string(i) + "</p>";
    OpenPage(body);

    Follow("#intro");
    ASSERT_FALSE(s->window.scrolls.empty());
    CElement* anchor = nullptr;
    ASSERT_TRUE(s->doc->FindElementNamed(&View(), 4, "intro", &anchor));
    const int top = anchor->GetLineRect(&View(), 0, false).top;
    ASSERT_GT(top, 1000);
    const int room = View().m_caret.m_caretHeight + CLayoutContext::FontHeightForSize(1, false);
    EXPECT_EQ(View().PageOriginAt(s->window.state.position).y, top - room)
        << "names are matched ignoring case";
    EXPECT_TRUE(opened.empty());

    // A name the page lacks: said, nothing opened, nothing scrolled.
    const CPoint scrolled = s->window.state.position;
    CPromptScript prompts;
    prompts.Expect("This hyperlink [#nowhere] is invalid!", IDOK);
    Follow("#nowhere");
    EXPECT_EQ(s->window.state.position, scrolled);
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpenLinkedFile, OnlyAMailtoSchemeReachesTheMailProgramAsOneArgument)
{
    // A stub xdg-email that records its arguments, one per line.
    const std::string bin = site / "bin";
    ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
    const std::string record = site / "args.txt";
    WriteTestFile(bin + "/xdg-email",
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + record + "'\n");
    chmod((bin + "/xdg-email").c_str(), 0755);
    std::string savedPath;
    SetEnv("PATH", bin + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""), savedPath);
    OpenPage("<p><a href=\"mailto:jos\xC3\xA9@example.com?subject=a b;c\">m1</a>"
             "<a href=\" MAILTO:ann@example.com\">m2</a><a href=\"x mailto:y\">m3</a></p>");
    s->app.SetProgramLauncher(std::make_unique<CWaitingLauncher>());

    Follow("mailto:jos\xC3\xA9@example.com?subject=a b;c");
    Follow(" MAILTO:ann@example.com");
    EXPECT_EQ(ReadTestFile(record), "mailto:jos\xC3\xA9@example.com?subject=a b;c\nMAILTO:ann@example.com\n")
        << "each address whole, in any case, leading blanks trimmed";
    {
        // A link that only holds "mailto:" is an ordinary (here missing)
        // page.
        CPromptScript prompts;
        prompts.Expect("x mailto:y] is invalid!", IDOK);
        Follow("x mailto:y");
    }
    EXPECT_EQ(ReadTestFile(record), "mailto:jos\xC3\xA9@example.com?subject=a b;c\nMAILTO:ann@example.com\n");
    EXPECT_TRUE(opened.empty());
    RestoreEnv("PATH", savedPath);
}

TEST_F(OpenLinkedFile, APictureLinkShowsImageLinkWithTheResolvedPath)
{
    OpenPage("<p><a href=\"img/photo.JPEG\">p</a><a href=\"pics/a.gif#x\">f</a>"
             "<map name=\"m\"><area href=\"../up.bmp\" shape=\"rect\" coords=\"0,0,1,1\"></map></p>");
    dialogs.Expect(CImageLinkDlg::IDD, {{{}, IDOK}});
    Follow("img/photo.JPEG");
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(IDC_IL_NAME), site / "img/photo.JPEG");

    // An AREA links the same way, against the page's folder.
    dialogs.Expect(CImageLinkDlg::IDD, {{{}, IDOK}});
    Follow("../up.bmp");
    const std::string parent = site.Path().substr(0, site.Path().rfind('/'));
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(IDC_IL_NAME), parent + "/up.bmp");

    // With a fragment the link is a page's: the page opens, the fragment cut.
    {
        CPromptScript prompts;
        prompts.Expect("This hyperlink [" + site / "pics/a.gif" + "] is invalid!", IDOK);
        Follow("pics/a.gif#x");
    }
    EXPECT_EQ(dialogs.ShownDialogs().size(), 2u);
}

TEST_F(OpenLinkedFile, AFolderLinkOpensItsIndexPageAndBackReturns)
{
    ASSERT_EQ(mkdir((site / "sub").c_str(), 0755), 0);
    WriteTestFile(site / "sub/index.htm", "<html><body><p>the index</p></body></html>");
    WriteTestFile(site / "other.htm", "<html><body><p>other</p></body></html>");
    OpenPage("<p><a href=\"sub/\">folder</a> <a href=\"other.htm#part\">other</a></p>");
    ASSERT_EQ(s->app.GetHistoryCount(), 0);

    Follow("sub/");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->GetPathName(), site / "sub/index.htm");
    // The page it was followed from came first.
    EXPECT_EQ(s->app.GetHistoryCount(), 2);
    EXPECT_EQ(s->app.NavigateHistory(opened[0].get(), false), s->doc.get());
    EXPECT_EQ(s->app.NavigateHistory(s->doc.get(), true), opened[0].get());

    Follow("other.htm#part");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1]->GetPathName(), site / "other.htm");
    EXPECT_EQ(s->app.GetHistoryCount(), 3);
    EXPECT_EQ(s->app.NavigateHistory(opened[1].get(), false), opened[0].get());
}

TEST_F(OpenLinkedFile, APageThatCannotOpenIsReportedWithItsPath)
{
    OpenPage("<p><a href=\"gone.htm\">gone</a></p>");
    CPromptScript prompts;
    prompts.Expect("This hyperlink [" + site / "gone.htm" + "] is invalid!", IDOK);
    Follow("gone.htm");
    EXPECT_TRUE(opened.empty());
}

TEST(PictureLinks, TheExtensionDecidesAndAFragmentCounts)
{
    struct Row {
        const char* link;
        bool picture;
        const char* why;
    } rows[] = {
        {"a.jpg", true, "lower case"},      {"A.JPEG", true, "four letters"},
        {"x/y.Gif", true, "mixed case"},    {"m.wmf", true, "a metafile"},
        {"a.jpg#top", false, "a fragment"}, {"a.png", false, "not in the list"},
        {"jpg", false, "no dot"},           {"", false, "empty"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsPictureLink(row.link), row.picture) << row.why;
}

} // namespace
