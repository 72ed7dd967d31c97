// Format > Style Sheet > Apply: the sorted list of the page's selectors,
// the preview page, Apply giving a class to the nearest element that takes
// one, Remove (a LINK without rules leaves the page), and Cancel giving
// back the page after every kind of change.
#include <gtest/gtest.h>

#include "../util/TempFolder.h"
#include "PropertyDialogFixture.h"
#include "commands/ApplyStyleSheetDlg.h"
#include "commands/ColorPalette.h"
#include "commands/StyleEditorSheet.h"
#include "commands/StyleNamePage.h"
#include "commands/StylePages.h"
#include "commands/PageStyleSheets.h"
#include "commands/StyleSheetCommands.h"
#include "elements/LinkElements.h"
#include "html/SaveDoc.h"
#include "platform/FileNamePrompt.h"
#include "platform/PreviewBrowser.h"
#include "platform/ScriptedPrompts.h"
#include "text/StyleSheet.h"
#include "util/Utf8.h"

namespace {

class RecordingBrowser : public IPreviewBrowser {
public:
    void Navigate(const std::string& path) override { shown.push_back(path); }
    std::vector<std::string> shown;
};

class AnswerFile : public IFileNamePrompt {
public:
    // Installs itself as the program's file name prompt and keeps the one it replaced, which the
    // destructor puts back. Two of these alive at once must therefore be destroyed in reverse
    // order.
    explicit AnswerFile(std::string path) : m_path(std::move(path)), m_previous(SetFileNamePrompt(this)) {}
    ~AnswerFile() override { SetFileNamePrompt(m_previous); }
    bool PromptForFileName(const FileNameRequest&, std::string& path) override
    {
        path = m_path;
        // An empty path makes the prompt report false, so no name was given.
        return !m_path.empty();
    }

private:
    std::string m_path;
    IFileNamePrompt* m_previous;
};

class ApplyStyleSheetTest : public PropertyDialogTest {
protected:
    // The mark ‸ in html stands for the caret and ‹ › for a selection; none of them shows up in
    // the texts the tests expect. The page's path lies in the temp folder, which is where an href
    // such as "site.css" is looked for, so tests write their sheets there before calling this.
    void OpenPage(const std::string& html)
    {
        // The old session is destroyed before the next one is built. The assignment alone would
        // construct the new session while the old one was still alive.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(s->Open(html, 800, folder.File("page.htm"))) << s->error;
    }
    // The list as the dialog showed it first, and its chosen row.
    std::vector<std::string> ShownList()
    {
        // Takes the last dialog shown, so this suits tests where the style editor does not open as
        // well. The Modify test reads the first one instead.
        return dialogs.ShownDialogs().back().initial.items.at(IDC_ASS_LIST);
    }
    // The chosen row comes as the text of its index, "1" for the second row.
    std::string ShownChoice() { return dialogs.ShownDialogs().back().initial.text.at(IDC_ASS_LIST); }
    // Runs the dialog through steps.
    int Run(std::vector<Step> steps)
    {
        // The script must be queued before DoModal, which runs it and returns only when a step
        // closes the dialog.
        dialogs.Expect(CApplyStyleSheetDlg::IDD, std::move(steps));
        CApplyStyleSheetDlg dialog(&View(), s->doc.get());
        const int answer = dialog.DoModal();
        s->Settle();
        return answer;
    }
    static std::string Row(const std::vector<std::string>& list, const std::string& selector)
    {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == selector)
                return std::to_string(i);
        return "-1";
    }

    TempFolder folder;
};

TEST_F(ApplyStyleSheetTest, ListsEverySelectorSortedAndChoosesByPrefix)
{
    TempFolder::Write(folder.File("site.css"), ".linked{color: green}\n.b{color: red}");
    OpenPage(
        "<html><head><style>.x{color: red}\n.{color: red}\n  .ab{color: red}\nH1{color: red}</style>"
        "<link rel=\"stylesheet\" href=\"site.css\"><style>.x{color: blue}\n.a{color: red}</style></head>"
        "<body><p>x‸</p></body></html>");
    Run({{{}, IDCANCEL}});
    // The first STYLE gives .x, .ab and H1, the linked file .linked and .b, the last STYLE .x and
    // .a. In byte order "." (0x2E) sorts before "H" (0x48), and .a comes before .ab because it is
    // a prefix of it.
    const std::vector<std::string> expected = {".a", ".ab", ".b", ".linked", ".x", ".x", "H1"};
    EXPECT_EQ(ShownList(), expected) << "\".\" is left out, leading blanks dropped, .x listed twice";
    EXPECT_EQ(ShownChoice(), "1") << "the prefix search for \".a\" starts after it and finds \".ab\"";
}

TEST_F(ApplyStyleSheetTest, PreviewShowsThePagesSheetsAndTheChosenClassWithoutScripts)
{
    // A style text as typed or imported may hold "</style"; one read from
    // a page never does.
    OpenPage("<html><head><style>.a{}</style></head><body><p>x‸</p></body></html>");
    // Set on the element after opening: in the page's own html the first "</style" would end the
    // STYLE and leave the rest of the rule as body text.
    SetStyleSheetText(*FirstStyleElement(PageHeadOf(View())), ".big{font-size: 20px; content: \"</style>\"}");
    // The preview file goes to the program's temp folder. Here that is also the page's folder, so
    // one path serves for finding the file and for the expected BASE.
    s->app.m_strTempFolder = folder.Path();
    RecordingBrowser browser;
    // Run is not used here, because the browser has to be set between construction and DoModal and
    // the preview's path is read from the dialog afterwards.
    CApplyStyleSheetDlg dialog(&View(), s->doc.get());
    dialog.SetPreviewBrowser(&browser);
    dialogs.Expect(CApplyStyleSheetDlg::IDD, {{{}, IDCANCEL}});
    dialog.DoModal();
    const std::string path = folder.File("stylePreview.htm");
    EXPECT_EQ(dialog.PreviewPath(), path);
    // The first check wants position 0, so nothing may stand ahead of the meta tag that turns
    // scripts off, and BASE comes before the STYLE whose relative addresses it serves.
    const std::string page = TempFolder::Read(path);
    // The page's folder is the preview's base: a STYLE's relative pictures show.
    EXPECT_EQ(page.find(std::string("<HTML><HEAD>") + kPreviewNoScriptMeta + "<BASE HREF=\"file://" +
                        folder.Path() + "/\"><STYLE>"),
              0u)
        << page;
    // The backslash keeps an HTML reader from taking the text as the end tag, while inside a CSS
    // string "\/" still means "/".
    EXPECT_NE(page.find(".big{font-size: 20px; content: \"<\\/style>\"}</STYLE></HEAD>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("<BODY><P CLASS=\"big\">Style Sheet Preview</P></BODY></HTML>"), std::string::npos)
        << page;
    // No step picks a row, so both navigations come from opening the dialog with its first choice
    // already made.
    ASSERT_EQ(browser.shown.size(), 2u) << "the empty preview, then the chosen class";
    EXPECT_EQ(browser.shown.back(), path);
}

TEST_F(ApplyStyleSheetTest, ApplyGivesTheClassToTheNearestElementThatTakesOne)
{
    struct Case {
        const char* body;
        const char* selector;
        const char* written; // what the page then holds
    };
    const Case cases[] = {
        // The cell, not the paragraph the editor keeps around its text.
        {"<table><tr><td>cell‸</td></tr></table>", ".big", "<td class=\"big\">cell</td>"},
        {"<p>a <b>bo‸ld</b></p>", ".big", "<p>a <b class=\"big\">bold</b></p>"},
        {"<p>‹one›</p><p>two</p>", ".big", "<p class=\"big\">one</p>\n<p>two</p>"},
        // Tag selectors are not applied.
        {"<p>plain‸</p>", "h1", "<p>plain</p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        OpenPage(
            std::string("<html><head><style>.big{font-size: 20px}\nh1{color: red}</style></head><body>") +
            c.body + "</body></html>");
        // The text is taken after opening and before the dialog, so the undo check below compares
        // two outputs of the same writer.
        const std::string before = s->Written();
        // The page has two selectors, sorted as .big and h1, so a class selector is row 0 and the
        // tag selector row 1. Apply itself closes the dialog with IDOK.
        EXPECT_EQ(
            Run({{{{IDC_ASS_LIST, c.selector[0] == '.' ? "0" : "1"}}, IDC_ASS_LIST}, {{}, IDC_ASS_APPLY}}),
            IDOK);
        const std::string after = s->Written();
        EXPECT_NE(after.find(c.written), std::string::npos) << after;
        // This holds for the h1 case too: its paragraph gets no class, yet the page counts as
        // modified and one undo step is recorded.
        EXPECT_TRUE(s->doc->IsModified());
        EXPECT_EQ(UndoSteps(), 1u);
        OnEditUndo(View().CommandTarget());
        s->Settle();
        EXPECT_EQ(s->Written(), before);
    }
}

TEST_F(ApplyStyleSheetTest, RemovingALinksLastRuleTakesTheLinkOut)
{
    TempFolder::Write(folder.File("site.css"), ".only{color: green}");
    OpenPage("<html><head><style>.a{color: red}\n.b{color: blue}</style>"
             "<link rel=\"stylesheet\" href=\"site.css\"></head><body><p>x‸</p></body></html>");
    // Row numbers count the list as it stands at that step. It starts as .a, .b, .only, so row 2
    // is the linked file's single rule; once that is gone, row 0 is .a.
    Run({{{{IDC_ASS_LIST, "2"}}, IDC_ASS_LIST},
         {{}, IDC_ASS_REMOVE},
         {{{IDC_ASS_LIST, "0"}}, IDC_ASS_LIST},
         {{}, IDC_ASS_REMOVE},
         {{}, IDOK}});
    const std::string after = s->Written();
    // Lower-cased first, so the check finds a LINK tag however its name is written.
    EXPECT_EQ(AsciiLower(after).find("<link"), std::string::npos) << after;
    EXPECT_NE(after.find(".b{color: blue}"), std::string::npos) << after;
    EXPECT_EQ(after.find(".a{"), std::string::npos) << after;
    EXPECT_EQ(UndoSteps(), 1u) << "the dialog's changes are one step";
}

// Removing one rule of a LINKed sheet keeps the LINK; the page's save takes
// that rule out of the sheet's file and leaves every other byte of it.
TEST_F(ApplyStyleSheetTest, RemovingOneRuleOfALinkedSheetWritesItsFile)
{
    // The data URL has an unquoted ";" in it, which must not be taken for the end of a
    // declaration, and the spacing in .keep differs from the form the editor writes, so any
    // rewriting of the neighbours would show.
    const std::string sheet = "/* site */\n.keep { color:blue }\n.gone{color: red}\n"
                              ".x{background:url(data:image/png;base64,iVBORw0KGgo=)}\n";
    TempFolder::Write(folder.File("site.css"), sheet);
    OpenPage("<html><head><link rel=\"stylesheet\" href=\"site.css\"></head><body><p>x‸</p></body></html>");
    // Sorted, the list is .gone, .keep, .x, so row 0 is the rule in the middle of the file. The
    // check of the list below confirms this.
    ASSERT_EQ(Run({{{{IDC_ASS_LIST, "0"}}, IDC_ASS_LIST}, {{}, IDC_ASS_REMOVE}, {{}, IDOK}}), IDOK);
    ASSERT_EQ(ShownList(), (std::vector<std::string>{".gone", ".keep", ".x"}));
    CSaveDoc saver(s->doc.get());
    ASSERT_EQ(saver.Save(&View(), folder.File("page.htm"), false), 1);
    // The line break after .gone goes with the rule; the comment and both other rules stay as they
    // were.
    EXPECT_EQ(TempFolder::Read(folder.File("site.css")),
              "/* site */\n.keep { color:blue }\n.x{background:url(data:image/png;base64,iVBORw0KGgo=)}\n");
    const std::string saved = TempFolder::Read(folder.File("page.htm"));
    EXPECT_NE(saved.find("<link rel=\"stylesheet\" href=\"site.css\">"), std::string::npos) << saved;
    // The sheet's remaining rules must not be copied into the page as a STYLE.
    EXPECT_EQ(AsciiLower(saved).find("<style"), std::string::npos) << saved;
}

TEST_F(ApplyStyleSheetTest, CancelGivesBackThePageAfterEveryChange)
{
    TempFolder::Write(folder.File("more.css"), ".more{color: green}");
    TempFolder::Write(folder.File("site.css"), ".only{color: green}");
    // Stays installed for the whole loop, so both imports of the third case are given the same
    // file.
    AnswerFile answer(folder.File("more.css"));
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the third case the list is .a, .more, .only after the first import, so row 1 is the
    // imported rule. Removing it and importing again checks that Cancel can go back through an
    // element that came, went and came again.
    const Case cases[] = {
        {"remove", {{{{IDC_ASS_LIST, "0"}}, IDC_ASS_LIST}, {{}, IDC_ASS_REMOVE}, {{}, IDCANCEL}}},
        {"import", {{{}, IDC_ASS_IMPORT}, {{}, IDCANCEL}}},
        {"import, remove and import",
         {{{}, IDC_ASS_IMPORT},
          {{{IDC_ASS_LIST, "1"}}, IDC_ASS_LIST},
          {{}, IDC_ASS_REMOVE},
          {{}, IDC_ASS_IMPORT},
          {{}, IDCANCEL}}},
        {"nothing", {{{}, IDCANCEL}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session for each case keeps one case's changes and undo steps out of the next.
        OpenPage("<html><head><style>.a{color: red}</style><link rel=\"stylesheet\" href=\"site.css\"></head>"
                 "<body><p>te‸xt</p></body></html>");
        const std::string before = s->Written();
        EXPECT_EQ(Run(c.steps), IDCANCEL);
        EXPECT_EQ(s->Written(), before);
        // Cancel leaves no undo step behind, not even an empty one.
        EXPECT_EQ(UndoSteps(), 0u);
    }
}

// The style editor's steps: a name on the Name page (none: left empty),
// the text colour red on the Colors page, OK.
std::vector<Step> RedRule(const std::string& name = {})
{
    std::map<int, std::string> typed;
    if (!name.empty())
        typed[StylesheetNamePage::IDC_NAME] = name;
    // The name and the change of page share the first step: the values are set, then the command
    // moves to the Colors page, where the colour control of the second step lives.
    return {
        Step{typed, CPropertySheetCore::SelectPageCommand(CStyleEditorSheet::kColorTab)},
        Step{{{ColorStylePage::IDC_TEXT_COLOR, ColorButtonText(0x020000FF)}}, ColorStylePage::IDC_TEXT_COLOR},
        Step{{}, IDOK}};
}

TEST_F(ApplyStyleSheetTest, NewNamesARuleNoEntryBeginsWithAndAppendsItToTheLastStyle)
{
    OpenPage(
        "<html><head><style>.StyleSheet0{color: blue}</style><style>.StyleSheet10{color: blue}</style></head>"
        "<body><p>x‸</p></body></html>");
    dialogs.Expect(CApplyStyleSheetDlg::IDD, {{{}, IDC_ASS_NEW}, {{}, IDOK}});
    dialogs.Expect(CStyleEditorSheet::IDD, RedRule());
    CApplyStyleSheetDlg dialog(&View(), s->doc.get());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    s->Settle();
    // Number 0 is taken, and ".StyleSheet1" is passed over because ".StyleSheet10" begins with it,
    // so the name gets 2. It is listed last, since "1" sorts before "2" whatever digits follow.
    const std::vector<std::string> listed = {".StyleSheet0", ".StyleSheet10", ".StyleSheet2"};
    // m_controls holds the values at the end of the dialog, whereas ShownList gives those it
    // opened with.
    EXPECT_EQ(dialog.m_controls.items[IDC_ASS_LIST], listed);
    EXPECT_EQ(dialog.m_controls.text[IDC_ASS_LIST], "2") << "the new rule is chosen";
    const std::string after = s->Written();
    EXPECT_NE(after.find("<style>.StyleSheet10{color: blue}\n.StyleSheet2{color: red}</style>"),
              std::string::npos)
        << after;
    EXPECT_EQ(UndoSteps(), 1u);
}

// Modify writes only the edited rule anew: the other rules keep their text
// (an unquoted data URL, an "@media" block and the rule after it, which is
// listed by its own selector). A LINKed sheet stays linked, and the next
// save writes its file.
TEST_F(ApplyStyleSheetTest, ModifyRewritesOnlyTheEditedRuleAndTheSaveWritesTheLinkedFile)
{
    const std::string sheet = "/* site */\n.linked { color:blue; cursor: wait }\n"
                              ".other{background:url(data:image/png;base64,iVBORw0KGgo=)}\n";
    TempFolder::Write(folder.File("site.css"), sheet);
    const std::string style = ".a{color: blue}\n.x{background:url(data:image/png;base64,iVBORw0KGgo=)}\n"
                              "@media print {\n  .p { color:red }\n}\n.b{color: green}";
    OpenPage("<html><head><style>" + style + "</style><link rel=\"stylesheet\" href=\"site.css\"></head>"
             "<body><p>x‸</p></body></html>");
    // .b renamed .c and made red; the LINK's rule made red.
    dialogs.Expect(CApplyStyleSheetDlg::IDD, {{{{IDC_ASS_LIST, "1"}}, IDC_ASS_LIST},
                                              {{}, IDC_ASS_MODIFY},
                                              {{{IDC_ASS_LIST, "2"}}, IDC_ASS_LIST},
                                              {{}, IDC_ASS_MODIFY},
                                              {{}, IDOK}});
    // The editor's scripts are used in the order it is opened: the first for .b at row 1, the
    // second for .linked at row 2. Renaming .b to .c keeps its place in the sorted list, so row 2
    // is still .linked.
    dialogs.Expect(CStyleEditorSheet::IDD, RedRule(".c"));
    dialogs.Expect(CStyleEditorSheet::IDD, RedRule());
    CApplyStyleSheetDlg dialog(&View(), s->doc.get());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    s->Settle();
    // The first dialog shown is the style sheet dialog; the last would be a style editor. This is
    // the list before the rename.
    EXPECT_EQ(dialogs.ShownDialogs().front().initial.items.at(IDC_ASS_LIST),
              (std::vector<std::string>{".a", ".b", ".linked", ".other", ".p", ".x"}));
    const std::vector<std::string> listed = {".a", ".c", ".linked", ".other", ".p", ".x"};
    EXPECT_EQ(dialog.m_controls.items[IDC_ASS_LIST], listed);
    std::string edited = style;
    // The 16 characters replaced are the whole .b rule. Everything else in the expected text is
    // the original, so a change to any other byte of the STYLE fails the check.
    edited.replace(edited.find(".b{color: green}"), 16, ".c{color: red}");
    const std::string after = s->Written();
    EXPECT_NE(after.find("<style>" + edited + "</style>"), std::string::npos) << after;
    EXPECT_NE(after.find("<link rel=\"stylesheet\" href=\"site.css\">"), std::string::npos)
        << "the sheet stays linked\n"
        << after;
    // The file has ".linked {" with a blank, the rewritten rule none; finding this form would mean
    // the edited rule had been put into the page.
    EXPECT_EQ(after.find(".linked{"), std::string::npos) << after;
    EXPECT_EQ(TempFolder::Read(folder.File("site.css")), sheet) << "written when the page is saved";

    CSaveDoc saver(s->doc.get());
    ASSERT_EQ(saver.Save(&View(), folder.File("page.htm"), false), 1);
    // The edited rule is written in the editor's own spacing. Only the colour was scripted, and
    // the cursor declaration it did not touch is still there.
    EXPECT_EQ(TempFolder::Read(folder.File("site.css")),
              "/* site */\n.linked{color: red; cursor: wait}\n"
              ".other{background:url(data:image/png;base64,iVBORw0KGgo=)}\n");
    const std::string saved = TempFolder::Read(folder.File("page.htm"));
    EXPECT_NE(saved.find("<link rel=\"stylesheet\" href=\"site.css\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<style>" + edited + "</style>"), std::string::npos) << saved;
}

// Apply ends the dialog as OK does; Cancel takes back everything the
// buttons that leave it open did, Import's own step too.
TEST_F(ApplyStyleSheetTest, CancelAfterNewImportModifyAndRemoveGivesBackThePage)
{
    TempFolder::Write(folder.File("more.css"), ".more{color: green}");
    AnswerFile answer(folder.File("more.css"));
    // The page starts with neither STYLE nor LINK, so Cancel also has to take out any element that
    // New and Import added to hold their rules.
    OpenPage("<html><head><title>t</title></head><body><p>te‸xt</p></body></html>");
    const std::string before = s->Written();
    dialogs.Expect(CApplyStyleSheetDlg::IDD, {{{}, IDC_ASS_NEW},
                                              {{}, IDC_ASS_IMPORT},
                                              {{{IDC_ASS_LIST, "0"}}, IDC_ASS_LIST},
                                              {{}, IDC_ASS_MODIFY},
                                              {{{IDC_ASS_LIST, "1"}}, IDC_ASS_LIST},
                                              {{}, IDC_ASS_REMOVE},
                                              {{}, IDCANCEL}});
    // The first script answers New, the second Modify.
    dialogs.Expect(CStyleEditorSheet::IDD, RedRule("big"));
    dialogs.Expect(CStyleEditorSheet::IDD, RedRule("bigger"));
    CApplyStyleSheetDlg dialog(&View(), s->doc.get());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    s->Settle();
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
}

} // namespace
