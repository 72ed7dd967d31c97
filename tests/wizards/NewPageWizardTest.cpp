// The New Page Wizard run by the scripted dialog runner: the keywords of
// a title, the order of its pages, the frames' records, "&Show this at
// startup" on Cancel and Finish, and the pages it builds (the heading
// block as a tree golden, META rows, a title with markup characters, the
// panes of a framed page).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../commands/GifHeaderPicture.h"
#include "../commands/PageSessionTest.h"
#include "../document/DocTestSupport.h"
#include "../tools/PageRoundTrip.h"
#include "html/SaveDoc.h"
#include "WizardTestHost.h"
#include "commands/ColorPalette.h"
#include "commands/FramesetPanes.h"
#include "commands/HyperlinkDlg.h"
#include "commands/PictureLinkInserts.h"
#include "commands/RudFontDialog.h"
#include "elements/FrameElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/TreeDump.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "util/FixedMetricsDC.h"
#include "wizards/NewPageWizard.h"

namespace {

using Step = CScriptedDialogs::Step;
using P1 = CRazoruWizPage1;
using P2 = CRazoruWizPage2;
using P3 = CRazoruWizPage3;
using P5 = CRazoruWizPage5;
using P6 = CRazoruWizPage6;

// Counts overlapping matches too, because each search starts one character past the last match:
// "aa" is found twice in "aaa".
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The expected order is the whole title, its shorter prefixes, its shorter suffixes, the single
// words, the words in capitals, the words in small letters, and last the author. For "My Web Page"
// the prefix is "My Web" and the suffix "Web Page". A title of one word is not repeated as its own
// word, but the case variants are kept even when they equal a word: "a b c d" lists a, b, c, d
// twice. Blanks and tabs around the title are dropped.
TEST(NewPageKeywords, TitlesGiveTheirPrefixesSuffixesAndWords)
{
    const struct {
        const char* title;
        const char* author;
        const char* keywords;
    } cases[] = {
        {"My Web Page", "", "My Web Page, My Web, Web Page, My, Web, Page, MY, WEB, PAGE, my, web, page"},
        {"Home", "", "Home, HOME, home"},
        {"Home", "ann", "Home, HOME, home, ann"},
        {"  Two Words \t", "", "Two Words, Two, Words, TWO, WORDS, two, words"},
        {"a b c d", "", "a b c d, a b c, a b, b c d, c d, a, b, c, d, A, B, C, D, a, b, c, d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleKeywords(c.title, c.author), c.keywords) << c.title;
}

// Fixture for running the wizard from scripts. A test either goes through Run, which calls the
// wizard as the program does and leaves the page's view in result, or through PageAfter, which
// runs a sheet the test owns so that its pages and controls can be read afterwards. Further
// dialogs opened from inside the sheet need an Expect of their own before the run starts.
class NewPageWizardRun : public PageSessionTest {
protected:
    // Prepares a setup whose templates are indexed by frame style: entry 0 is blank because style
    // 0 has no frames, and entry 3 is Frame3.RUD. The files are named here but not written, so a
    // test that finishes with a framed style must first put an existing file at that index, unless
    // it wants the failure.
    void SetUp() override
    {
        Open("<p>x</p>");
        setup.frameTemplates = {""};
        for (int style = 1; style <= 8; ++style)
            setup.frameTemplates.push_back(folder / ("Frame" + std::to_string(style) + ".RUD"));
        setup.standardFontName = "Times New Roman";
        // The markup the host uses for a blank page. Its one paragraph matters: a test that wants
        // an empty body has to replace this string before the run.
        host.untitledPage = "<html><head><title></title></head><body><p>Text</p></body></html>";
    }
    // Every test in the fixture fails here if its dialogs departed from the script, even when its
    // own expectations held. A test that provokes such a departure needs a runner of its own.
    void TearDown() override
    {
        const std::string errors = dialogs.Check();
        EXPECT_TRUE(errors.empty()) << "dialog script not followed:\n" << errors;
    }
    // Runs the wizard through steps; its answer.
    int Run(std::vector<Step> steps)
    {
        dialogs.Expect(CRazoruWizSheet::IDD, std::move(steps));
        // Cleared first, since a test may call Run several times and a view from an earlier run
        // must not pass for this run's page.
        result = nullptr;
        return RunNewPageWizard(setup, showAtStartup, &result);
    }
    // The sheet as the steps leave it (ended by Cancel).
    int PageAfter(std::vector<Step> steps, CRazoruWizSheet& sheet)
    {
        steps.push_back(Step({}, IDCANCEL));
        dialogs.Expect(CRazoruWizSheet::IDD, std::move(steps));
        sheet.DoModal();
        return sheet.GetActivePage() ? sheet.GetActivePage()->GetTemplateId() : 0;
    }
    // Starts at the root's first child, so the dump begins with the page's own top element and not
    // with the tree's root.
    std::string Tree(CInputView& view)
    {
        return DumpElementTree(view.GetDocument()->GetPageTree()->GetRoot()->GetFirstChild());
    }

    CTestFolder folder;
    NewPageWizardSetup setup;
    // Passed to the wizard by each run and kept between runs of one test, so a second run starts
    // from what the first one left.
    int showAtStartup = 1;
    CInputView* result = nullptr;
    // Declared before the scope that refers to it, as dialogs is before its own scope below.
    // Members are destroyed in reverse order, so each scope ends while the object it installed
    // still exists.
    CTestWizardHost host;
    CWizardHostScope hostScope{host};
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
};

// The fourth and fifth template pages are alternatives: the choice on page 3 decides which one
// Next leads to, and Back has to return by the same way. With style 0, four Nexts pass pages 2, 3
// and 4 and end on the last page; with style 3 the third Next lands on the frames page instead of
// the theme page.
TEST_F(NewPageWizardRun, PagesWithoutFramesRunThroughTheThemeAndFramedOnesThroughTheFrames)
{
    const Step next({}, ID_WIZNEXT), back({}, ID_WIZBACK);
    const struct {
        const char* name;
        std::vector<Step> steps;
        int page;
    } cases[] = {
        {"style 0, fourth page", {next, next, next}, CRazoruWizPage4::IDD},
        {"style 0, fifth page", {next, next, next, next}, P6::IDD},
        {"style 0, back from the last", {next, next, next, next, back}, CRazoruWizPage4::IDD},
        {"style 3, fourth page", {next, next, Step({{P3::IDC_STYLES, "3"}}, ID_WIZNEXT)}, P5::IDD},
        {"style 3, back from the last",
         {next, next, Step({{P3::IDC_STYLES, "3"}}, ID_WIZNEXT), next, back},
         P5::IDD},
        {"style 3, back from the frames",
         {next, next, Step({{P3::IDC_STYLES, "3"}}, ID_WIZNEXT), back},
         P3::IDD},
    };
    for (const auto& c : cases) {
        // A new sheet for each case, so that no case starts with the style or the page left by the
        // one before.
        CRazoruWizSheet sheet(setup);
        EXPECT_EQ(PageAfter(c.steps, sheet), c.page) << c.name;
    }
}

// The script presses Next on an empty title on purpose, which the runner reports as an error.
// Ending on page 2 after two Next steps shows that the refused one did not move the wizard.
TEST_F(NewPageWizardRun, NextNeedsATitle)
{
    CRazoruWizSheet sheet(setup);
    // Hides the fixture's runner of the same name. The expected error is recorded in this one, so
    // TearDown, which checks the fixture's runner, finds nothing to complain about.
    CScriptedDialogs dialogs;
    CDialogRunnerScope own{dialogs};
    // Emptied, Next greys; one character brings it back.
    dialogs.Expect(CRazoruWizSheet::IDD,
                   {Step({{P1::IDC_TITLE, ""}}, P1::IDC_TITLE), Step({}, ID_WIZNEXT),
                    Step({{P1::IDC_TITLE, "A"}}, P1::IDC_TITLE), Step({}, ID_WIZNEXT), Step({}, IDCANCEL)});
    sheet.DoModal();
    const std::string errors = dialogs.Check();
    // The runner counts steps from 1: step 1 empties the title and step 2 is the Next that must be
    // greyed.
    EXPECT_NE(errors.find("control " + std::to_string(ID_WIZNEXT) + " is greyed at step 2"),
              std::string::npos)
        << errors;
    EXPECT_EQ(sheet.GetActivePage()->GetTemplateId(), P2::IDD);
}

TEST_F(NewPageWizardRun, AnotherFrameStyleResetsTheFrameRecords)
{
    CRazoruWizSheet sheet(setup);
    const Step next({}, ID_WIZNEXT), back({}, ID_WIZBACK);
    // Style 3: the second frame reads from a file; back to step 3 and on
    // again keeps it, another style starts from the defaults.
    PageAfter({next, next, Step({{P3::IDC_STYLES, "3"}}, ID_WIZNEXT),
               Step({{P5::IDC_FRAMES, "1"}}, P5::IDC_FRAMES), Step({{P5::IDC_KIND, "3"}}, P5::IDC_KIND_FILE),
               Step({{P5::IDC_FILE, "side.htm"}}, ID_WIZBACK), next},
              sheet);
    // Style 3 has four frames. The list index "1" chosen in the script counts from 0, so the
    // edited record is that of Left Sidebar.
    ASSERT_EQ(sheet.m_page5.m_names,
              (std::vector<std::string>{"Header", "Left Sidebar", "Content", "Footer"}));
    EXPECT_EQ(sheet.m_page5.m_settings[1].kind, 3);
    EXPECT_EQ(sheet.m_page5.m_settings[1].file, "side.htm");

    // The second sheet gives Left Sidebar, at index 1, the colours kind, then goes back and picks
    // style 4. Index 1 is Content there, so a record carried over by position would show up as
    // kind 2 in the loop below.
    CRazoruWizSheet again(setup);
    PageAfter(
        {next, next, Step({{P3::IDC_STYLES, "3"}}, ID_WIZNEXT), Step({{P5::IDC_FRAMES, "1"}}, P5::IDC_FRAMES),
         Step({{P5::IDC_KIND, "2"}}, P5::IDC_KIND_COLORS), back, Step({{P3::IDC_STYLES, "4"}}, ID_WIZNEXT)},
        again);
    ASSERT_EQ(again.m_page5.m_names, (std::vector<std::string>{"Left Sidebar", "Content"}));
    for (const SubFrameSetting& record : again.m_page5.m_settings) {
        EXPECT_EQ(record.kind, 1);
        // The default record takes its background from the page colours in the setup, not from a
        // fixed value.
        EXPECT_EQ(record.colors.background, setup.colors.background);
    }
}

// The title page is what makes the difference. The first script goes back from the last page to
// page 2 and forward again without touching the title; the second goes one page further back and
// enters another title, after which the edited keywords are replaced.
TEST_F(NewPageWizardRun, KeywordsStayEditedUntilTheTitleChanges)
{
    CRazoruWizSheet sheet(setup);
    const Step next({}, ID_WIZNEXT), back({}, ID_WIZBACK);
    PageAfter({next, next, next, next, Step({{P6::IDC_KEYWORDS, "mine"}}, ID_WIZBACK), back, back, next, next,
               next},
              sheet);
    EXPECT_EQ(sheet.m_controls.text[P6::IDC_KEYWORDS], "mine");
    // The title was left alone in this run, so the description shows the sheet's initial title,
    // followed by a colon.
    EXPECT_EQ(sheet.m_controls.text[P6::IDC_DESCRIPTION], "My Web Page:");

    CRazoruWizSheet retitled(setup);
    PageAfter({next, next, next, next, Step({{P6::IDC_KEYWORDS, "mine"}}, ID_WIZBACK), back, back, back,
               Step({{P1::IDC_TITLE, "Home"}}, ID_WIZNEXT), next, next, next},
              retitled);
    // The text "mine" is gone: keywords and description are both made afresh from the new title.
    EXPECT_EQ(retitled.m_controls.text[P6::IDC_KEYWORDS], "Home, HOME, home");
    EXPECT_EQ(retitled.m_controls.text[P6::IDC_DESCRIPTION], "Home:");
}

// The two runs share showAtStartup, so the second starts from the 0 the first left and has to turn
// it back to 1. The box is changed on the first page in both, and in the second run the value must
// last through the four pages that follow.
TEST_F(NewPageWizardRun, ShowAtStartupIsKeptOnCancelAndOnFinish)
{
    showAtStartup = 1;
    EXPECT_EQ(Run({Step({{IDC_TIP_OF_DAY_SHOW_AT_STARTUP, "0"}}, IDCANCEL)}), IDCANCEL);
    EXPECT_EQ(showAtStartup, 0);
    EXPECT_EQ(host.untitledPages, 0) << "Cancel opens no page";

    EXPECT_EQ(Run({Step({{IDC_TIP_OF_DAY_SHOW_AT_STARTUP, "1"}}, ID_WIZNEXT), Step({}, ID_WIZNEXT),
                   Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({}, ID_WIZFINISH)}),
              ID_WIZFINISH);
    EXPECT_EQ(showAtStartup, 1);
    ASSERT_NE(result, nullptr);
}

// The heading block of a page without frames, for the title Welcome with
// Arial, size 4 and bold, on a blank page holding one paragraph.
TEST_F(NewPageWizardRun, WelcomeInArialBoldGivesTheHeadingBlock)
{
    // Scripts are queued in the order in which the dialogs open. The sheet comes first; its first
    // step presses the font button, which opens the font dialog while the sheet is still running.
    dialogs.Expect(CRazoruWizSheet::IDD, {Step({{P1::IDC_TITLE, "Welcome"}}, P1::IDC_SELECT_FONT),
                                          Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT),
                                          Step({}, ID_WIZNEXT), Step({}, ID_WIZFINISH)});
    dialogs.Expect(CRudFontDialog::IDD,
                   {Step({{IDC_RF_FACE, "Arial"}, {IDC_RF_SIZE_LIST, "4"}}, IDC_RF_SIZE_LIST),
                    Step({{IDC_RF_BOLD, "1"}}, IDOK)});
    ASSERT_EQ(RunNewPageWizard(setup, showAtStartup, &result), ID_WIZFINISH);
    ASSERT_NE(result, nullptr);
    const std::string tree = Tree(*result);
    const std::filesystem::path golden =
        std::filesystem::path(VIVADOV_FIXTURES) / "wizards" / "new-page-welcome.tree";
    // If the golden file can't be opened, expected stays empty and the comparison fails, printing
    // the tree that was built.
    std::ifstream in(golden);
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(tree, expected.str()) << tree;
    EXPECT_TRUE(result->GetDocument()->IsModified());
    // A page fresh from the wizard counts as changed although it has no file yet.
    EXPECT_EQ(result->GetDocument()->GetPathName(), "Untitled");
    const std::string page = WritePagePlain(*result->GetDocument());
    // The whole opening tag is matched, so size has to stand before face and no other attribute
    // may follow them.
    EXPECT_EQ(CountOf(page, "<font size=\"4\" face=\"Arial\">"), 3) << page;
    // Saved, read and saved again, the page gives the same tree and bytes.
    auto reread = MakeEmptyPage();
    ASSERT_TRUE(ReadPageBytes(*reread, page));
    const std::string again = WritePagePlain(*reread);
    auto third = MakeEmptyPage();
    ASSERT_TRUE(ReadPageBytes(*third, again));
    // The comparison starts from the page as read back: reread is written as again, third is read
    // from again, and the two trees and the two writings must agree.
    EXPECT_EQ(DumpElementTree(third->GetPageTree()->GetRoot()->GetFirstChild()),
              DumpElementTree(reread->GetPageTree()->GetRoot()->GetFirstChild()));
    EXPECT_EQ(WritePagePlain(*third), again);
}

// Each case finishes a whole wizard run for the title News and then looks for pieces of text. A
// field given as "-" is left out of the script, so the wizard's own proposal stays, whereas an
// empty string clears the field. The difference decides the result: a proposed description gives a
// META row, a cleared one gives none.
TEST_F(NewPageWizardRun, HeadingAndMetaRowsFollowWhatWasKept)
{
    const struct {
        const char* name;
        std::string heading; // step 2's heading text ("-": left as given)
        std::string author;  // step 5's fields
        std::string description;
        std::string keywords;
        std::string comments;
        // A text in present may be found in either the tree dump or the written page; a text in
        // absent must be missing from both.
        std::vector<std::string> present, absent;
    } cases[] = {
        {"heading cleared",
         "",
         "ann",
         "-",
         "-",
         "",
         {"<p align=center>&nbsp;</p>", "<meta name=\"Author\" content=\"ann\">"},
         {"<h1", "<!--"}},
        {"heading kept", "-", "ann", "-", "-", "", {"<h1 align=\"center\">", "<p align=center>News</p>"}, {}},
        {"no META rows", "-", "", "", "", "", {"<h1"}, {"<meta", "<!--"}},
        {"a comment", "-", "", "", "", "made -- here", {"<!--made - - here-->"}, {"<meta", "made -- here"}},
    };
    for (const auto& c : cases) {
        // Author and comments are entered in every case, empty ones included, while description
        // and keywords are entered only when the case gives them.
        std::map<int, std::string> last = {{P6::IDC_AUTHOR, c.author}, {P6::IDC_COMMENTS, c.comments}};
        if (c.description != "-")
            last[P6::IDC_DESCRIPTION] = c.description;
        if (c.keywords != "-")
            last[P6::IDC_KEYWORDS] = c.keywords;
        // An empty map leaves page 2 untouched, and the heading then follows the title, which is
        // why "heading kept" expects a centred News. A cleared heading leaves a centred paragraph
        // with a no-break space and no h1.
        std::map<int, std::string> second;
        if (c.heading != "-")
            second[P2::IDC_HEADING_TEXT] = c.heading;
        ASSERT_EQ(Run({Step({{P1::IDC_TITLE, "News"}}, ID_WIZNEXT), Step(second, ID_WIZNEXT),
                       Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step(last, ID_WIZFINISH)}),
                  ID_WIZFINISH)
            << c.name;
        ASSERT_NE(result, nullptr) << c.name;
        const std::string page = WritePagePlain(*result->GetDocument());
        const std::string tree = Tree(*result);
        for (const std::string& text : c.present)
            EXPECT_TRUE(tree.find(text) != std::string::npos || page.find(text) != std::string::npos)
                << c.name << ": " << text << "\n"
                << tree << page;
        // In the comment case "made -- here" must come out as "made - - here". Two hyphens in a
        // row belong to the comment's own delimiters in HTML, so they are parted by a blank.
        for (const std::string& text : c.absent)
            EXPECT_TRUE(tree.find(text) == std::string::npos && page.find(text) == std::string::npos)
                << c.name << ": " << text << "\n"
                << tree << page;
        // The title element doesn't depend on the heading: it is written even in the case that
        // cleared the heading.
        EXPECT_NE(page.find("<title>News</title>"), std::string::npos) << c.name;
    }
}

// Quotes, angle brackets and ampersands are markup in the file but plain text to the user. The
// page is written, read and compared with the title as typed, so both a missing escape and a
// double one would fail.
TEST_F(NewPageWizardRun, ATitleWithMarkupCharactersReadsBackUnchanged)
{
    const std::string title = "Say \"hi\" <now> & then";
    ASSERT_EQ(Run({Step({{P1::IDC_TITLE, title}}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT),
                   Step({}, ID_WIZNEXT), Step({{P6::IDC_AUTHOR, "O\"Brien <x>"}}, ID_WIZFINISH)}),
              ID_WIZFINISH);
    ASSERT_NE(result, nullptr);
    auto reread = MakeEmptyPage();
    ASSERT_TRUE(ReadPageBytes(*reread, WritePagePlain(*result->GetDocument())));
    // The title is asked from the element two levels below the root, the first child of the page's
    // top element.
    const CTreeNode* head = reread->GetPageTree()->GetRoot()->GetFirstChild()->GetFirstChild();
    EXPECT_EQ(head->GetElement()->GetText(), title);
    const std::string page = WritePagePlain(*reread);
    // Inside an attribute the quote and the opening bracket are escaped, while the closing bracket
    // stays as it is.
    EXPECT_NE(page.find("content=\"O&quot;Brien &lt;x>\""), std::string::npos) << page;
}

TEST_F(NewPageWizardRun, AnEmptyBodyGetsTheHeadingAndATypingParagraphWithoutWrappedElements)
{
    // Replaces the fixture's page with its one paragraph, so there is no existing content for the
    // chosen font to be put around.
    host.untitledPage = "<html><head><title></title></head><body></body></html>";
    dialogs.Expect(CRazoruWizSheet::IDD, {Step({{P1::IDC_TITLE, "Empty"}}, P1::IDC_SELECT_FONT),
                                          Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT),
                                          Step({}, ID_WIZNEXT), Step({}, ID_WIZFINISH)});
    dialogs.Expect(CRudFontDialog::IDD, {Step({{IDC_RF_FACE, "Arial"}}, IDOK)});
    ASSERT_EQ(RunNewPageWizard(setup, showAtStartup, &result), ID_WIZFINISH);
    ASSERT_NE(result, nullptr);
    const std::string tree = Tree(*result);
    // Indentation is the nesting: the heading's text sits in FONT inside P inside H1, and the
    // paragraph after it has a FONT for text still to be typed. The leading blanks and line ends
    // are part of the match, so a level more or less would fail.
    EXPECT_NE(tree.find("  BODY 5009\n"
                        "    H1 5033 ALIGN=\"CENTER\"\n"
                        "      P 5063 ALIGN=CENTER\n"
                        "        FONT 5027\n"
                        "          #text 5110 \"Empty\"\n"
                        "    P 5063\n"
                        "      FONT 5027\n"),
              std::string::npos)
        << tree;
    // One font for the heading and one for the typing paragraph; a third would mean that something
    // else was wrapped as well.
    EXPECT_EQ(CountOf(WritePagePlain(*result->GetDocument()), "face=\"Arial\""), 2);
}

// Covers choices from the first two pages in one run. The colours are entered as the text a colour
// button holds, and RGB(1, 2, 3) must reach the page as #010203. The applet folder from the setup
// must come out as the applet's codebase.
TEST_F(NewPageWizardRun, TheChosenColoursAndAnAppletHeadingGoIntoThePage)
{
    setup.appletFolder = "/opt/applets/";
    dialogs.Expect(CRazoruWizSheet::IDD,
                   {Step({{P1::IDC_LINK, ColorButtonText(RGB(1, 2, 3))},
                          {P1::IDC_ACTIVE_LINK, ColorButtonText(RGB(4, 5, 6))},
                          {P1::IDC_VISITED_LINK, ColorButtonText(RGB(7, 8, 9))}},
                         ID_WIZNEXT),
                    // The Clock: cancelled, the list goes back to "Select applets";
                    // then made.
                    Step({{P2::IDC_HEADING_KIND, "1"}}, P2::IDC_HEADING_APPLET),
                    Step({{P2::IDC_APPLETS, "Status Bar Clock"}}, P2::IDC_APPLETS),
                    Step({{P2::IDC_APPLETS, "Status Bar Clock"}}, P2::IDC_APPLETS), Step({}, ID_WIZNEXT),
                    Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({}, ID_WIZFINISH)});
    // The applet's own dialog opens once for each choice of the Clock, so two scripts are queued:
    // the first is cancelled, the second accepted.
    dialogs.Expect(248, {Step({}, IDCANCEL)});
    dialogs.Expect(248, {Step({}, IDOK)});
    ASSERT_EQ(RunNewPageWizard(setup, showAtStartup, &result), ID_WIZFINISH);
    ASSERT_NE(result, nullptr);
    const std::string page = WritePagePlain(*result->GetDocument());
    EXPECT_NE(page.find("link=\"#010203\" alink=\"#040506\" vlink=\"#070809\""), std::string::npos) << page;
    EXPECT_NE(page.find("codebase=\"/opt/applets/\""), std::string::npos) << page;
    EXPECT_NE(page.find("<param name=\"font\""), std::string::npos) << page;
}

TEST_F(NewPageWizardRun, CancellingTheAppletDialogShowsSelectAppletsAgain)
{
    CRazoruWizSheet sheet(setup);
    dialogs.Expect(CRazoruWizSheet::IDD,
                   {Step({}, ID_WIZNEXT), Step({{P2::IDC_HEADING_KIND, "1"}}, P2::IDC_HEADING_APPLET),
                    Step({{P2::IDC_APPLETS, "Status Bar Clock"}}, P2::IDC_APPLETS), Step({}, IDCANCEL)});
    // The same dialog as in the test before, but here the sheet is cancelled right after it, so
    // the controls can be read in the state the cancelled choice left.
    dialogs.Expect(248, {Step({}, IDCANCEL)});
    sheet.DoModal();
    EXPECT_EQ(sheet.m_controls.text[P2::IDC_APPLETS], "Select applets");
    // No applet is kept, so the heading kind alone doesn't count as a finished choice.
    EXPECT_FALSE(sheet.m_page2.m_applet.has_value());
    EXPECT_TRUE(sheet.m_controls.disabled.count(P2::IDC_SETUP)) << "Setup is greyed at the first entry";
}

TEST_F(NewPageWizardRun, AThemeFromTheThemeFileOpensTheSamplePageWithThatTheme)
{
    // Each section is a theme, and its rows give a name, a file and a third field, parted by tabs.
    // The sample page below uses BACKGROUND and BULLET as picture addresses, which the theme's
    // rows turn into back.gif and bullet.gif.
    WriteTestFile(folder / "theme.rud", "[Default Theme]\r\n[Vivadov Theme 1]\r\n[Vivadov Theme 2]\r\n"
                                        "RazAdi_style\ttwo.css\t\"\"\r\nBACKGROUND\tback.gif\t\"\"\r\n"
                                        "BULLET\tbullet.gif\t\"\"\r\n");
    WriteTestFile(folder / "two.css", "body{color: #123456}\nh1{color: #654321}\n");
    WriteTestFile(folder / "theme.ornhtm", "<html><head><title>Theme</title></head><body background=\"BACKGROUND\">"
                                           "<p>Sample</p><p><img src=\"BULLET\"></p></body></html>");
    s->app.m_strThemeFolder = folder.Path();
    // Emptied so that the list of themes comes from the test's folder alone.
    s->app.m_strUserThemeFolder.clear();
    setup.themeSamplePage = folder / "theme.ornhtm";
    CRazoruWizSheet sheet(setup);
    // Three Nexts reach the theme page, whose list can then be read from the sheet. Blank comes
    // first and the sections follow in file order, so "Vivadov Theme 2" has index 3, the value the
    // next run chooses.
    PageAfter({Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT)}, sheet);
    EXPECT_EQ(sheet.m_page4.m_themes,
              (std::vector<std::string>{"Blank", "Default Theme", "Vivadov Theme 1", "Vivadov Theme 2"}));

    ASSERT_EQ(Run({Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT),
                   Step({{CRazoruWizPage4::IDC_THEMES, "3"}}, ID_WIZNEXT), Step({}, ID_WIZFINISH)}),
              ID_WIZFINISH);
    ASSERT_NE(result, nullptr);
    // With a theme the wizard opens the sample page, not the host's blank one.
    EXPECT_EQ(host.opened.back(), setup.themeSamplePage);
    EXPECT_EQ(result->m_options.m_themeName, "Vivadov Theme 2");
    const std::string page = WritePagePlain(*result->GetDocument());
    EXPECT_NE(page.find("#123456"), std::string::npos) << page;
    EXPECT_NE(page.find("<p>Sample</p>"), std::string::npos) << page;

    // The page is new: Save asks for a name, and the sample page is never
    // written. The theme's pictures are written as the files they stand
    // for, seen from the saved page.
    CFixedMetricsDC dc;
    result->LayoutPage(dc, CSize(800, 600), 0, 0);
    // Read before the save, to be compared with the file's content after it.
    const std::string sample = ReadTestFile(setup.themeSamplePage);
    std::filesystem::create_directories(folder / "user");
    // Answers the file name question with a path one folder below the theme's files. That is what
    // makes the expected addresses start with "../": back.gif lies beside the user folder, not in
    // it.
    CFixedFileName chooser(folder / "user/mine.htm");
    ASSERT_TRUE(result->GetDocument()->OnFileSave());
    EXPECT_EQ(chooser.asked.size(), 1u) << "Save As";
    EXPECT_EQ(ReadTestFile(setup.themeSamplePage), sample);
    EXPECT_FALSE(std::filesystem::exists(setup.themeSamplePage + ".BAK"));
    const std::string mine = ReadTestFile(folder / "user/mine.htm");
    EXPECT_NE(mine.find("#123456"), std::string::npos) << mine;
    EXPECT_NE(mine.find("background=\"../back.gif\""), std::string::npos) << mine;
    EXPECT_NE(mine.find("src=\"../bullet.gif\""), std::string::npos) << mine;
}

// A picture takes the place of the heading, so no h1 may appear. The relative path stays as typed,
// and the quotes in it are escaped because it is written as an attribute.
TEST_F(NewPageWizardRun, AnImageHeadingKeepsItsPathAsTyped)
{
    ASSERT_EQ(Run({Step({}, ID_WIZNEXT), Step({{P2::IDC_HEADING_KIND, "2"}}, P2::IDC_HEADING_IMAGE_KIND),
                   Step({{P2::IDC_HEADING_IMAGE, "pics/a \"b\".png"}}, ID_WIZNEXT), Step({}, ID_WIZNEXT),
                   Step({}, ID_WIZNEXT), Step({}, ID_WIZFINISH)}),
              ID_WIZFINISH);
    ASSERT_NE(result, nullptr);
    const std::string page = WritePagePlain(*result->GetDocument());
    EXPECT_NE(page.find("<p align=center><img src=\"pics/a &quot;b&quot;.png\""), std::string::npos) << page;
    EXPECT_EQ(page.find("<h1"), std::string::npos) << page;
}

// Uses the template path that SetUp named without writing a file. The wizard still answers with
// Finish, so a caller has to look at result, and not just at the answer, to know whether there is
// a page.
TEST_F(NewPageWizardRun, AMissingFrameTemplateGivesAMessageAndNoPage)
{
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
    prompts.Expect("could not be opened", IDOK);
    EXPECT_EQ(Run({Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({{P3::IDC_STYLES, "7"}}, ID_WIZNEXT),
                   Step({}, ID_WIZNEXT), Step({}, ID_WIZFINISH)}),
              ID_WIZFINISH);
    EXPECT_EQ(result, nullptr);
    // Nothing was opened through the host either, so no half-made page is left behind.
    EXPECT_TRUE(host.pages.empty());
    EXPECT_EQ(prompts.Check(), "");
}

} // namespace

namespace {

// Frameset pages opened with their panes, as the page frame makes them,
// and the empty-frame buttons each pane is left with.
class CFramesetHost : public CTestWizardHost, public IFramesetWindows {
public:
    // The panes were given this host and its documents, so they must go while both are whole. Left
    // to the compiler, buttons, declared after panes, would be destroyed first.
    ~CFramesetHost() override { panes.clear(); }
    // Lets the base open the page, then tries to build panes for it. A page for which Build fails
    // gets no entry in panes, but its view is returned all the same.
    CInputView* OpenPageDocument(const std::string& path) override
    {
        CInputView* view = CTestWizardHost::OpenPageDocument(path);
        if (view) {
            auto made = std::make_unique<CFramesetPanes>(*view->GetDocument(), *view);
            // Set before Build, so the host is already in place for anything Build asks of its
            // windows.
            made->SetWindows(this);
            if (made->Build(800, 600))
                panes.push_back(std::move(made));
        }
        return view;
    }
    void RebuildWindows() override {}
    void FocusPane(CInputView&) override {}
    // Keeps the last state reported for each pane. A pane without an entry was never reported,
    // which tests tell apart with count(), because operator[] would add an entry set to false.
    void ShowEmptyFrameButtons(CInputView& pane, bool show) override { buttons[&pane] = show; }
    bool PaneRect(const CInputView&, CRect&) const override { return false; }

    std::vector<std::unique_ptr<CFramesetPanes>> panes;
    std::map<const CInputView*, bool> buttons;
};

// Adds a host that builds panes. It is installed after the fixture's plain host, since base
// members are constructed first, and it is removed before that one.
class NewFramedPage : public NewPageWizardRun {
protected:
    // The page a pane shows, as a save writes it.
    static std::string PaneTree(CInputView& pane)
    {
        std::string page;
        PageWriteSpec spec;
        spec.view = &pane;
        spec.root = pane.GetDisplayedRoot();
        spec.copy = true;
        CSaveDoc(pane.GetDocument()).GeneratePage(spec, page);
        return page;
    }

    CFramesetHost frames;
    CWizardHostScope framesScope{frames};
};

TEST_F(NewFramedPage, TitleHeaderPanesTakeThePageColoursAndTheHeadingGoesToTheHeader)
{
    const std::filesystem::path data = std::filesystem::path(VIVADOV_FIXTURES) / ".." / ".." / "data";
    // Puts a real template at the index of style 7, which the script then picks.
    setup.frameTemplates[7] = (data / "Frame0.RUD").string();
    setup.colors.background = RGB(255, 255, 0);
    ASSERT_EQ(Run({Step({{P1::IDC_TITLE, "Framed"}}, ID_WIZNEXT), Step({}, ID_WIZNEXT),
                   Step({{P3::IDC_STYLES, "7"}}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({}, ID_WIZFINISH)}),
              ID_WIZFINISH);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(frames.panes.size(), 1u);
    const std::vector<CInputView*> panes = frames.panes[0]->Panes();
    ASSERT_EQ(panes.size(), 2u);
    for (size_t i = 0; i < panes.size(); ++i) {
        const std::string tree = PaneTree(*panes[i]);
        EXPECT_NE(tree.find("bgcolor=\"#ffff00\""), std::string::npos) << "pane " << i << "\n" << tree;
        // One comparison checks both sides: the first pane must have the heading and the second
        // must not.
        EXPECT_EQ(tree.find("<h1") != std::string::npos, i == 0) << "pane " << i << "\n" << tree;
        // Passes for a pane whose buttons were hidden and for one that was never reported; count()
        // guards the lookup so that it adds no entry.
        EXPECT_FALSE(frames.buttons.count(panes[i]) && frames.buttons[panes[i]]) << "pane " << i;
    }
    // Named by the running counter, without a file of its own.
    EXPECT_EQ(result->GetDocument()->GetPathName().rfind("new page ", 0), 0u)
        << result->GetDocument()->GetPathName();
    EXPECT_FALSE(result->GetDocument()->m_bHasFile);
}

// A frame read from a page of the user's keeps that page's addresses:
// saved in place they stay as the page wrote them, saved elsewhere they
// name the same files from there. A frame never saved has no folder of its
// own: a link typed there and a picture put there are written relative to
// the file it is first saved as. No address names the program's folder.
TEST_F(NewFramedPage, AFramesAddressesFollowItsOwnFileNeverTheProgramsFolder)
{
    // Resolved to a path without ".." steps, because it also serves as the program folder here.
    const std::filesystem::path data = std::filesystem::canonical(std::filesystem::path(VIVADOV_FIXTURES) / ".." / ".." / "data");
    s->app.m_strProgramFolder = data.string() + "/";
    setup.frameTemplates[7] = (data / "Frame0.RUD").string();
    std::filesystem::create_directories(folder / "user/images");
    std::filesystem::create_directories(folder / "copy");
    std::filesystem::copy_file(std::filesystem::path(VIVADOV_FIXTURES) / "pictures/corner.gif",
                               folder / "user/images/down.gif");
    WriteTestFile(folder / "user/style.css", "p{color: red}\n");
    // The user's page has three relative addresses, a stylesheet, a picture and a link, which are
    // followed through both saves below.
    const std::string page = folder / "user/page.htm";
    WriteTestFile(page, "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head><body><p>"
                        "<img src=\"images/down.gif\"> <a href=\"other.htm\">other</a></p></body></html>");
    // Index 1 picks the second frame, the content one, and gives it the user's page by its full
    // path. The header frame keeps its defaults and so has no file.
    ASSERT_EQ(Run({Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({{P3::IDC_STYLES, "7"}}, ID_WIZNEXT),
                   Step({{P5::IDC_FRAMES, "1"}}, P5::IDC_FRAMES), Step({{P5::IDC_KIND, "3"}}, P5::IDC_KIND_FILE),
                   Step({{P5::IDC_FILE, page}}, ID_WIZNEXT), Step({}, ID_WIZFINISH)}),
              ID_WIZFINISH);
    ASSERT_EQ(frames.panes.size(), 1u);
    const std::vector<CInputView*> panes = frames.panes[0]->Panes();
    ASSERT_EQ(panes.size(), 2u);
    CRazoruDoc& doc = *result->GetDocument();
    // Checks the three addresses in a saved file with the given prefix in front. Saved in place
    // the prefix is empty; saved in the copy folder, images/down.gif must read
    // ../user/images/down.gif. The program folder's name may not occur in either file.
    const auto expectLinks = [&](const std::string& file, const std::string& prefix) {
        const std::string written = ReadTestFile(file);
        for (const std::string link : {"src=\"" + prefix + "images/down.gif\"", "href=\"" + prefix + "style.css\"",
                                       "href=\"" + prefix + "other.htm\""})
            EXPECT_NE(written.find(link), std::string::npos) << file << ": " << link << "\n" << written;
        EXPECT_EQ(written.find(data.filename().string() + "/"), std::string::npos) << written;
    };
    ASSERT_TRUE(doc.SaveFramePage(panes[1], false));
    expectLinks(page, "");
    {
        // Lives just for this save, the one that asks for a name.
        CFixedFileName chooser(folder / "copy/content.htm");
        ASSERT_TRUE(doc.SaveFramePage(panes[1], true));
    }
    expectLinks(folder / "copy/content.htm", "../user/");

    // The header frame, never saved: a link typed there and a picture put
    // there, while the frameset page has a file in another folder (whose
    // folder is not the frame's).
    doc.SetPathName(folder / "copy/index.htm");
    doc.SetLocalPath(folder / "copy/index.htm");
    // From here on the frameset page has a file in the copy folder. If the header borrowed that
    // folder, its addresses would come out relative to copy and the expectations at the end would
    // fail.
    doc.m_bHasFile = true;
    CInputView& header = *panes[0];
    CElement* run = nullptr;
    // Walks the header's part of the tree in order and stops at the first text run, which serves
    // as the place for the picture and as the text of the link.
    for (CTreeNode* n = header.GetDisplayedRoot(); n && !run; n = CPageTree::NextInOrder(n, header.GetDisplayedRoot()))
        if (n->GetElement() && n->GetElement()->IsTextRun())
            run = n->GetElement();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(PageFolderOfView(header), "");
    s->app.SetPictureOpener(std::make_unique<GifHeaderOpener>());
    header.SetCurrentElement(run, false);
    FileOrUrlResult picture;
    // A full path this time. It can become images/down.gif only once the header has a file of its
    // own in the user folder.
    picture.address = folder / "user/images/down.gif";
    InsertImage(header.CommandTarget(), picture);
    CFixedMetricsDC dc;
    header.LayoutPage(dc, CSize(800, 300), 0, 0);
    // Selects the run's whole text on one line, so that the hyperlink dialog has a text to link.
    ElementRange all;
    all.startOffset = all.startColumn = all.startLine = all.endLine = 0;
    all.endOffset = all.endColumn = static_cast<int>(run->GetText().size());
    run->Selection() = all;
    run->SetSelected(true);
    header.SetCurrentElement(run, false);
    dialogs.Expect(CHyperlinkDlg::IDD, {{{{IDC_HL_URL, "more.htm"}}, IDOK}});
    RunHyperlinkDlg(header, run);
    // A picture named relative, as typed into its properties.
    std::unique_ptr<CElement> made = CreateElementOfTag(&doc, TAG_IMG);
    // Kept because AppendChild takes over the ownership, while the attributes are set after the
    // element is in the page.
    CElement* typed = made.get();
    ASSERT_NE(doc.AppendChild(run->GetParentElement(), std::move(made)), nullptr);
    // The value carries its own quotes, as an attribute does when it is read from markup.
    const ParsedAttribute src{ATTR_SRC, "SRC", "\"images/typed.gif\""};
    typed->SetAttributes(std::span(&src, 1));
    {
        // The header has no file yet, so even a plain save asks for a name.
        CFixedFileName chooser(folder / "user/header.htm");
        ASSERT_TRUE(doc.SaveFramePage(&header, false));
    }
    const std::string written = ReadTestFile(folder / "user/header.htm");
    EXPECT_NE(written.find("href=\"more.htm\""), std::string::npos) << written;
    // The picture put in by its full path is now named from header.htm's folder, while the two
    // addresses typed as relative stay as they were.
    EXPECT_NE(written.find("src=\"images/down.gif\""), std::string::npos) << written;
    EXPECT_NE(written.find("src=\"images/typed.gif\""), std::string::npos) << written;
    EXPECT_EQ(PageFolderOfView(header), folder / "user/") << "saved, it has the folder of its file";
}

// The first frame is set to read from a file, but no name is entered. It gets neither the page
// colours nor the heading, while the second frame still gets its colours, so the empty name
// affects that one frame alone.
TEST_F(NewFramedPage, AFrameReadFromAnEmptyFileNameOnlyLosesItsButtons)
{
    const std::filesystem::path data = std::filesystem::path(VIVADOV_FIXTURES) / ".." / ".." / "data";
    setup.frameTemplates[7] = (data / "Frame0.RUD").string();
    ASSERT_EQ(
        Run({Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({{P3::IDC_STYLES, "7"}}, ID_WIZNEXT),
             Step({{P5::IDC_KIND, "3"}}, P5::IDC_KIND_FILE), Step({}, ID_WIZNEXT), Step({}, ID_WIZFINISH)}),
        ID_WIZFINISH);
    ASSERT_EQ(frames.panes.size(), 1u);
    const std::vector<CInputView*> panes = frames.panes[0]->Panes();
    ASSERT_EQ(panes.size(), 2u);
    // Looked up with count() before the value is read, since operator[] would add a false entry
    // and hide that the pane was never reported.
    EXPECT_TRUE(frames.buttons.count(panes[0]));
    EXPECT_FALSE(frames.buttons[panes[0]]);
    EXPECT_EQ(PaneTree(*panes[0]).find("bgcolor"), std::string::npos) << PaneTree(*panes[0]);
    EXPECT_EQ(PaneTree(*panes[0]).find("<h1"), std::string::npos) << PaneTree(*panes[0]);
    EXPECT_NE(PaneTree(*panes[1]).find("bgcolor"), std::string::npos) << PaneTree(*panes[1]);
}

} // namespace
