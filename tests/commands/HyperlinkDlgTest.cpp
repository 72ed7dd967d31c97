// The Hyperlink dialog on a page: the A it makes, edits and removes for
// the caret's element and for selections within one paragraph or across
// several, the bookmarks of the linked file, the recent links, the links
// it lets a browser open; and when Insert > Hyperlink may run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PropertyDialogFixture.h"
#include "commands/HyperlinkDlg.h"
#include "model/TagTable.h"
#include "platform/OutsidePrograms.h"
#include "platform/ProgramLauncher.h"
#include "platform/ScriptedPrompts.h"
#include "util/AppHoldings.h"
#include "util/CommandIds.h"

namespace {

namespace fs = std::filesystem;

// Runs the Hyperlink dialog from scripted steps against pages held in an editing session and
// compares the written BODY with the markup expected. SetUp puts a small linked file in a
// temporary folder, and OpenPage opens a body as a page of that folder, where ‹ › mark the
// selection and ‸ the caret. A test then queues the dialog's steps, runs the command or the dialog
// itself, and reads back the page, the recent links or the controls as first shown. The steps must
// be queued before the dialog opens, and a page must be open before any other helper is used.
class Hyperlink : public PropertyDialogTest {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folders.
        // Tests within one process use the same name, so TearDown has to remove the folder.
        m_dir = fs::temp_directory_path() / ("vivadov-links-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        // Two named anchors, one quoted and one in capitals without quotes, and an A with only an
        // HREF, which must not turn up as a bookmark. The unnamed stream closes at the end of the
        // statement, so the file is complete before a dialog reads it.
        std::ofstream(m_dir / "page2.htm") << "<html><body><a name=\"top\"></a><p>x</p><A NAME=intro>y</A>"
                                              "<a href=\"#top\">back</a></body></html>";
    }
    void TearDown() override
    {
        PropertyDialogTest::TearDown();
        // With an error code, a folder that can't be deleted is passed over instead of throwing
        // out of TearDown.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    void OpenPage(const std::string& body)
    {
        // The old session goes before the new one is built; the assignment alone would have both
        // alive for a moment.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        // The path given places the page in m_dir, which is what lets a link such as page2.htm be
        // found beside it. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, (m_dir / "page.htm").string()))
            << s->error;
    }
    std::string Body()
    {
        const std::string page = s->Written();
        const size_t open = page.find("<body>");
        const size_t close = page.find("</body>");
        // Skips the 6 characters of "<body>". If either tag is not found, the whole page is
        // returned, so a failed comparison shows what was written.
        std::string body = open == std::string::npos || close == std::string::npos
                               ? page
                               : page.substr(open + 6, close - open - 6);
        // Lines end as the page's do; the body's own first and last line
        // ends are left out.
        std::erase(body, '\r');
        while (!body.empty() && body.front() == '\n')
            body.erase(0, 1);
        while (!body.empty() && body.back() == '\n')
            body.pop_back();
        return body;
    }
    // Insert > Hyperlink with the steps; the BODY after OK, checked to be
    // one undo step that Undo takes back byte for byte.
    std::string Link(std::vector<Step> steps)
    {
        dialogs.Expect(CHyperlinkDlg::IDD, std::move(steps));
        std::string after;
        RunAndUndo([&] {
            OnHyperlink(View().CommandTarget());
            EXPECT_TRUE(s->doc->IsModified());
            // Read inside the callback, while the link is still there: by the time RunAndUndo
            // returns, the change has been undone.
            after = Body();
            return IDOK;
        });
        return after;
    }
    // The controls as the latest dialog opened, before its steps typed anything. At least one
    // dialog must have been shown.
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }
    RecentStringList& Recent() { return s->app.Recent(CAppHoldings::RecentListId::Linked).entries; }

    fs::path m_dir;
};

TEST_F(Hyperlink, ASelectedWordGetsOneNewLink)
{
    OpenPage("<p>see ‹café› now</p>");
    // A step holds the texts to put in controls, then the control or button it acts on: here the
    // URL is typed and OK pressed.
    EXPECT_EQ(Link({{{{IDC_HL_URL, "page2.htm"}}, IDOK}}), "<p>see <a href=\"page2.htm\">café</a> now</p>");
    EXPECT_EQ(Recent()[0], "page2.htm") << "a link goes first in the recent list";
}

TEST_F(Hyperlink, WhatTheLinkGetsFromTheDialog)
{
    const struct {
        const char* url;
        const char* target;
        const char* expected;
        const char* why;
    } rows[] = {
        {"www.x.org", "", "<a href=\"http://www.x.org\">b</a>", "a typed web address without its scheme"},
        {"\"page2.htm\"", "", "<a href=\"page2.htm\">b</a>", "quotes typed around the URL"},
        {"page2.htm", "_blank", "<a href=\"page2.htm\" target=\"_blank\">b</a>", "a typed target"},
        {"#intro", "", "<a href=\"#intro\">b</a>", "a place in the page"},
    };
    for (const auto& row : rows) {
        OpenPage("<p>a‹b›c</p>");
        // The target is set in each row, so the rows with "" also check that an empty target
        // writes no TARGET attribute.
        const std::string after = Link({{{{IDC_HL_URL, row.url}, {IDC_HL_TARGET, row.target}}, IDOK}});
        EXPECT_EQ(after, std::string("<p>a") + row.expected + "c</p>") << row.why;
    }
    // Relies on "#intro" being the last row: a remembered link goes first, so it would stand at
    // index 0 here.
    EXPECT_NE(Recent()[0], "#intro") << "a place in the page is not remembered";
}

TEST_F(Hyperlink, ASelectionInOneParagraphGetsOneLink)
{
    OpenPage("<p>x‹ab<img src=\"a.gif\">cd›y</p>");
    EXPECT_EQ(Link({{{{IDC_HL_URL, "page2.htm"}}, IDOK}}),
              "<p>x<a href=\"page2.htm\">ab<img src=\"a.gif\">cd</a>y</p>");
}

TEST_F(Hyperlink, ASelectionAcrossParagraphsLinksEachInOneWholePageStep)
{
    OpenPage("<p>one ‹two</p><p>three› four</p>");
    // Each paragraph gets its own A around just its selected part, while Link still checks that a
    // single undo takes both back.
    EXPECT_EQ(Link({{{{IDC_HL_URL, "page2.htm"}}, IDOK}}),
              "<p>one <a href=\"page2.htm\">two</a></p>\n<p><a href=\"page2.htm\">three</a> four</p>");
}

TEST_F(Hyperlink, AnExistingLinkIsEditedWhereTheCaretIs)
{
    OpenPage("<p>a <a href=\"old.htm\" target=\"_top\">li‸nk</a> b</p>");
    const std::string after = Link({{{{IDC_HL_URL, "page2.htm"}}, IDOK}});
    EXPECT_EQ(Shown().text.at(IDC_HL_URL), "old.htm") << "shown as the page has it";
    EXPECT_EQ(Shown().text.at(IDC_HL_TARGET), "_top");
    // The step typed only a URL, so the target must come through from the old link unchanged.
    EXPECT_EQ(after, "<p>a <a href=\"page2.htm\" target=\"_top\">link</a> b</p>");
}

TEST_F(Hyperlink, AnEmptiedUrlRemovesTheLinkButNotANamedAnchor)
{
    OpenPage("<p>a <a href=\"old.htm\">li‸nk</a> b</p>");
    EXPECT_EQ(Link({{{{IDC_HL_URL, ""}}, IDOK}}), "<p>a link b</p>");
    OpenPage("<p>a <a name=\"here\" href=\"old.htm\">li‸nk</a> b</p>");
    // The A still serves as an anchor through its NAME, so only the HREF goes; without a NAME, as
    // above, the whole tag goes and its text stays.
    EXPECT_EQ(Link({{{{IDC_HL_URL, ""}}, IDOK}}), "<p>a <a name=\"here\">link</a> b</p>");
    OpenPage("<p>a <a href=\"old.htm\">‹link›</a> b</p>");
    EXPECT_EQ(Link({{{{IDC_HL_URL, ""}}, IDOK}}), "<p>a link b</p>") << "a selected link";
}

TEST_F(Hyperlink, AnEmptyUrlAndTargetMakeNoLink)
{
    OpenPage("<p>a‹b›c</p>");
    // Link can't be used here, as it expects the page to be modified and an undo step to be made.
    dialogs.Expect(CHyperlinkDlg::IDD, {{{{IDC_HL_URL, ""}}, IDOK}});
    const std::string before = Body();
    RunPageCommand(View().CommandTarget(), *FindPageCommand(ID_HYPERLINK));
    s->Settle();
    EXPECT_EQ(Body(), before);
}

TEST_F(Hyperlink, ABookmarkReplacesTheUrlsPlace)
{
    OpenPage("<p>a‹b›c</p>");
    // Choosing a bookmark replaces what follows the #: "page2.htm#old" becomes "page2.htm#intro".
    // OK is a step of its own, so the URL is already rewritten when the dialog closes.
    const std::string after = Link({
        {{{IDC_HL_URL, "page2.htm#old"}}, IDC_HL_URL},
        {{{IDC_HL_BOOKMARK, "intro"}}, IDC_HL_BOOKMARK},
        {{}, IDOK},
    });
    EXPECT_EQ(after, "<p>a<a href=\"page2.htm#intro\">b</a>c</p>");
}

TEST_F(Hyperlink, TheBookmarksAreTheLinkedFilesAnchorNames)
{
    OpenPage("<p>a‹b›c</p>");
    dialogs.Expect(CHyperlinkDlg::IDD, {{{{IDC_HL_URL, "page2.htm"}}, IDC_HL_URL}, {{}, IDCANCEL}});
    // Built directly rather than through the command, so that its controls can still be examined
    // after it closes.
    CHyperlinkDlg dialog(View().GetCurrentElement(), &View());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // A blank entry comes first, then the names in file order, found whatever the case of the tag
    // or its quoting.
    EXPECT_EQ(dialog.m_controls.items.at(IDC_HL_BOOKMARK), (std::vector<std::string>{" ", "top", "intro"}));
    EXPECT_TRUE(dialog.IsControlEnabled(IDC_HL_BOOKMARK));
    const struct {
        const char* url;
        const char* why;
    } none[] = {{"missing.htm", "no such file"},
                {"http://example.com/page2.htm", "a web address"},
                {"#top", "a place in this page"}};
    // The closed dialog is used again without its window: the URL is set by hand and the list
    // refreshed. The first row also shows that the names left from page2.htm are cleared. "#top"
    // finds nothing because this page has no anchors of its own.
    for (const auto& row : none) {
        dialog.m_controls.text[IDC_HL_URL] = row.url;
        dialog.RefreshBookmarks();
        EXPECT_TRUE(dialog.m_controls.items.at(IDC_HL_BOOKMARK).empty()) << row.why;
        EXPECT_FALSE(dialog.IsControlEnabled(IDC_HL_BOOKMARK)) << row.why;
    }
}

TEST_F(Hyperlink, ALinkWithinThePageChoosesAmongThePagesOwnAnchors)
{
    // An ordinary page: the named anchors as the page has them now, in
    // page order, for a new link and for one to a place in the page.
    const char* const page = "<p><a name=\"top\">T</a> a‹b›c <a name=\"end\">E</a> <a href=\"x.htm\" "
                             "name=\"both\">z</a> <a name=\"top\">again</a></p>";
    OpenPage(page);
    EXPECT_EQ(Link({{{}, IDC_HL_URL}, {{{IDC_HL_BOOKMARK, "end"}}, IDC_HL_BOOKMARK}, {{}, IDOK}}),
              "<p><a name=\"top\">T</a> a<a href=\"#end\">b</a>c <a name=\"end\">E</a> <a href=\"x.htm\" "
              "name=\"both\">z</a> <a name=\"top\">again</a></p>");
    // "top" is named twice but listed once, at its first place, and an A with both HREF and NAME
    // counts as an anchor.
    const std::vector<std::string> anchors = {" ", "top", "end", "both"};
    EXPECT_EQ(Shown().items.at(IDC_HL_BOOKMARK), anchors);
    EXPECT_EQ(Shown().disabled.count(IDC_HL_BOOKMARK), 0u);

    OpenPage("<p><a name=\"top\">T</a> <a href=\"#top\">ba‸ck</a> <a name=\"end\">E</a></p>");
    // No URL step is needed first: the list is already filled when the dialog opens on a link to a
    // place in the page.
    EXPECT_EQ(Link({{{{IDC_HL_BOOKMARK, "end"}}, IDC_HL_BOOKMARK}, {{}, IDOK}}),
              "<p><a name=\"top\">T</a> <a href=\"#end\">back</a> <a name=\"end\">E</a></p>");
    EXPECT_EQ(Shown().text.at(IDC_HL_URL), "#top");
    EXPECT_EQ(Shown().items.at(IDC_HL_BOOKMARK), (std::vector<std::string>{" ", "top", "end"}));

    OpenPage("<p>a‹b›c</p>");
    dialogs.Expect(CHyperlinkDlg::IDD, {{{}, IDCANCEL}});
    RunPageCommand(View().CommandTarget(), *FindPageCommand(ID_HYPERLINK));
    EXPECT_EQ(Shown().disabled.count(IDC_HL_BOOKMARK), 1u) << "a page without anchors";
}

TEST_F(Hyperlink, CancelChangesNothing)
{
    OpenPage("<p>a‹b›c</p>");
    // The whole written page is compared, not just the BODY, so a change outside it would show
    // too.
    const std::string before = s->Written();
    const size_t steps = UndoSteps();
    dialogs.Expect(CHyperlinkDlg::IDD, {{{{IDC_HL_URL, "page2.htm"}}, IDCANCEL}});
    RunPageCommand(View().CommandTarget(), *FindPageCommand(ID_HYPERLINK));
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(Hyperlink, ANewLinkOffersTheLastLinkUsed)
{
    OpenPage("<p>a‹b›c</p>");
    // Link undoes its change to the page, but the recent list keeps the entry, and that is what
    // the next dialog offers.
    Link({{{{IDC_HL_URL, "page2.htm"}}, IDOK}});
    dialogs.Expect(CHyperlinkDlg::IDD, {{{}, IDCANCEL}});
    // No element is passed, so the dialog has no existing link to show and starts as for a new
    // one.
    CHyperlinkDlg dialog(nullptr, &View());
    dialog.DoModal();
    EXPECT_EQ(Shown().text.at(IDC_HL_URL), "page2.htm");
    EXPECT_EQ(Shown().items.at(IDC_HL_URL)[0], "page2.htm");
    EXPECT_EQ(Shown().disabled.count(IDC_HL_SELECT_TARGET), 1u) << "choosing a frame waits for the panes";
}

TEST_F(Hyperlink, OnlyAPageModeViewWithASelectedElementMayLink)
{
    OpenPage("<p>a‹b›c</p>");
    CCommandTarget& target = View().CommandTarget();
    const PageCommand& link = *FindPageCommand(ID_HYPERLINK);
    EXPECT_EQ(PageCommandState(target, link).state, CommandState::Enable);
    // An empty range stands for an element without a selection; the command must then be greyed
    // although the view is still in page mode.
    View().GetCurrentElement()->Selection() = ElementRange();
    EXPECT_EQ(PageCommandState(target, link).state, CommandState::Disable) << "an element never selected";
    OnViewSource(target);
    s->Settle();
    EXPECT_EQ(PageCommandState(target, link).state, CommandState::Disable);
    for (int id : {int(ID_INSERT_ANCHOR), int(ID_TEXT_PROPERTIES)})
        EXPECT_EQ(PageCommandState(target, *FindPageCommand(id)).state, CommandState::Disable) << id;
    EXPECT_EQ(PageCommandState(target, *FindPageCommand(ID_INSERT_IMAGE)).state, CommandState::Enable)
        << "Insert Image types its tag in source mode";
}

TEST_F(Hyperlink, ANameLongerThanSixtyCharactersKeepsTheDialogOpen)
{
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope(prompts);
    prompts.Expect("no more than 60 characters", IDOK);
    // 61 characters is one over the limit. OK must be refused for the second step to be reached,
    // so a result of IDCANCEL shows that the dialog stayed open.
    dialogs.Expect(CNamedAnchorDlg::IDD, {{{{IDC_NA_NAME, std::string(61, 'n')}}, IDOK}, {{}, IDCANCEL}});
    CNamedAnchorDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(prompts.Check().empty()) << prompts.Check();
}

// A browser is started only for web, FTP and file addresses and for files
// that exist; each as a URL, so that no text reaches the opener as one of
// its options.
TEST_F(Hyperlink, RunBrowserOpensOnlySafeLinks)
{
    const std::string folder = m_dir.string() + "/";
    const std::string page2 = folder + "page2.htm";
    const struct {
        std::string link;
        std::string opened;
        const char* why;
    } rows[] = {
        {"http://example.com/a.htm", "http://example.com/a.htm", "a web page"},
        {"HTTPS://example.com/", "HTTPS://example.com/", "the scheme in any case"},
        {"ftp://example.com/f.zip", "ftp://example.com/f.zip", "an FTP file"},
        {"file://" + page2, "file://" + page2, "a file URL"},
        {page2, "file://" + page2, "an existing file"},
        {"page2.htm#intro", "file://" + page2 + "#intro", "a relative link beside the page"},
        {"missing.htm", "", "a file that does not exist"},
        {"--help", "", "an option of the opener"},
        {"javascript:alert(1)", "", "a script"},
        {"mailto:a@example.com", "", "another scheme"},
        {"http://", "", "a scheme alone"},
        {"", "", "nothing"},
    };
    // An empty expected text means the link is refused. For "page2.htm#intro" the file has to be
    // found without its "#intro", which is then put back on the URL.
    for (const auto& row : rows)
        EXPECT_EQ(BrowsableLink(row.link, folder), row.opened) << row.why;

    // Records the URLs it is handed instead of starting a browser.
    struct Launcher : IProgramLauncher {
        bool RunProgram(const std::vector<std::string>&) override { return false; }
        bool OpenInBrowser(const std::string& url) override
        {
            opened.push_back(url);
            return true;
        }
        std::vector<std::string> opened;
    } launcher;
    EXPECT_TRUE(OpenLinkInBrowser(&launcher, "page2.htm", folder));
    EXPECT_FALSE(OpenLinkInBrowser(&launcher, "-x", folder));
    // One entry only: "-x" was turned down before it reached the launcher, and the relative link
    // arrived as a full file URL.
    EXPECT_EQ(launcher.opened, std::vector<std::string>{"file://" + page2});
}

} // namespace
