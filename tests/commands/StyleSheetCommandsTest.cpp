// Format > Style Sheet on a page: Import (sheet files and pages, read
// whole, bad files reported), Export (greyed without a STYLE, asking
// before a file is replaced, a failed write reported), Links (relative in
// or below the page's folder, else file:///), and the STYLE writer that
// keeps a typed "</style" from ending the element.
#include <gtest/gtest.h>

#include <filesystem>

#include "../util/TempFolder.h"
#include "PropertyDialogFixture.h"
#include "commands/ColorPalette.h"
#include "commands/PageStyleSheets.h"
#include "commands/StyleEditorSheet.h"
#include "commands/StyleNamePage.h"
#include "commands/StylePages.h"
#include "commands/StyleSheetCommands.h"
#include "elements/LinkElements.h"
#include "elements/ScriptElements.h"
#include "platform/FileNamePrompt.h"
#include "platform/ScriptedPrompts.h"
#include "util/Utf8.h"

namespace {

// Answers every file dialog with one path (empty: cancelled).
class AnswerFile : public IFileNamePrompt {
public:
    // Takes over the file prompt for its lifetime and restores the previous one at the end. A test
    // must keep the object alive while its commands run, or they would ask the prompt that was
    // there before.
    explicit AnswerFile(std::string path) : m_path(std::move(path)), m_previous(SetFileNamePrompt(this)) {}
    ~AnswerFile() override { SetFileNamePrompt(m_previous); }
    bool PromptForFileName(const FileNameRequest& request, std::string& path) override
    {
        // The whole request is kept, so tests can check the title, whether it was an open or a
        // save dialog, and how often it was asked.
        asked.push_back(request);
        path = m_path;
        // An empty path doubles as the user's Cancel.
        return !m_path.empty();
    }
    std::vector<FileNameRequest> asked;

private:
    std::string m_path;
    IFileNamePrompt* m_previous;
};

class StyleSheetCommandsTest : public PropertyDialogTest {
protected:
    void TearDown() override
    {
        PropertyDialogTest::TearDown();
        // Runs after the base has finished, so a mismatch between the scripted prompts and those
        // that appeared fails the test even if its own checks passed.
        const std::string errors = prompts.Check();
        EXPECT_TRUE(errors.empty()) << errors;
    }

    // Opens a whole page saved at folder/page.htm.
    void OpenPage(const std::string& html)
    {
        // Ends the old session before the next one is built, so two of them never exist side by
        // side and each case starts without undo steps from the last.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        // The path gives the page its folder, and the links test depends on that: what counts as
        // relative is measured from here.
        ASSERT_TRUE(s->Open(html, 800, folder.File("page.htm"))) << s->error;
    }

    std::string FirstStyleText()
    {
        CStyleElement* style = FirstStyleElement(PageHeadOf(View()));
        // The text in brackets cannot be mistaken for CSS, so a missing STYLE fails a comparison
        // with a readable message instead of a null pointer.
        return style ? style->GetText() : "(no STYLE)";
    }

    CCommandTarget& Target() { return View().CommandTarget(); }

    TempFolder folder;
    CScriptedPrompts prompts;
    // Declared after the prompts because members are built in order and destroyed in reverse: the
    // scope refers to them and has to be gone before they are.
    CPromptServiceScope promptScope{prompts};
};

// The imported text goes straight behind the existing text with no separator, giving ".a{color:
// red}.b{color: blue}". When the file is itself a page, only the contents of its STYLE elements
// are taken, joined by a line feed. A page without a STYLE gets a new one.
TEST_F(StyleSheetCommandsTest, ImportAppendsTheWholeTextAsOneStep)
{
    // A sheet longer than 10000 bytes comes in whole.
    std::string longSheet;
    // Adds whole rules until the text has at least 20000 bytes, well past the 10000 named above,
    // so a cut anywhere would show in the comparison.
    for (int i = 0; longSheet.size() < 20000; ++i)
        longSheet += ".r" + std::to_string(i) + "{color: red}\n";
    struct Case {
        const char* name;
        std::string page;
        std::string file;
        std::string content;
        std::string expected; // the first STYLE's text afterwards
    };
    const Case cases[] = {
        {"a sheet, directly after the text",
         "<html><head><style>.a{color: red}</style></head><body><p>x‸</p></body></html>", "add.css",
         ".b{color: blue}", ".a{color: red}.b{color: blue}"},
        {"a page's two STYLEs joined by a line feed",
         "<html><head><style>.a{color: red}</style></head><body><p>x‸</p></body></html>", "two.htm",
         "<html><head><STYLE type=\"text/css\">.b{color: blue}</STYLE><style>.c{color: "
         "green}</style></head></html>",
         ".a{color: red}.b{color: blue}\n.c{color: green}"},
        {"a page without a STYLE gets one",
         "<html><head><title>t</title></head><body><p>x‸</p></body></html>", "tiny.css", "p{x:y}", "p{x:y}"},
        {"a long sheet whole", "<html><body><p>x‸</p></body></html>", "long.css", longSheet, longSheet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPage(c.page);
        TempFolder::Write(folder.File(c.file), c.content);
        AnswerFile answer(folder.File(c.file));
        // The text and the modified flag are checked inside the lambda, while the import is in
        // effect.
        const std::string after = RunAndUndo([&] {
            OnStyleSheetImport(Target());
            EXPECT_EQ(FirstStyleText(), c.expected);
            EXPECT_TRUE(s->doc->IsModified());
            return IDOK;
        });
        // Lower case on both sides, so the test does not depend on how the writer spells the tag.
        EXPECT_NE(AsciiLower(after).find("<style>"), std::string::npos) << after;
        ASSERT_EQ(answer.asked.size(), 1u);
        EXPECT_EQ(answer.asked[0].title, "Import Hyper Text Style Sheet");
        EXPECT_TRUE(answer.asked[0].openDialog);
    }
}

// The five names fail in different ways: no such file, no bytes, only white space, a page without
// a STYLE, and a folder that merely has a sheet's name. All must end in the same message, a false
// result, the same page text and no new undo step.
TEST_F(StyleSheetCommandsTest, ImportReportsAFileThatGivesNoStyleAndChangesNothing)
{
    TempFolder::Write(folder.File("empty.css"), "");
    TempFolder::Write(folder.File("blank.css"), " \r\n\t\r\n");
    TempFolder::Write(folder.File("plain.htm"), "<html><body><p>no style here</p></body></html>");
    std::filesystem::create_directory(folder.File("dir.css"));
    for (const char* name : {"missing.css", "empty.css", "blank.css", "plain.htm", "dir.css"}) {
        SCOPED_TRACE(name);
        OpenPage("<html><head><style>.a{color: red}</style></head><body><p>x‸</p></body></html>");
        // Taken after the page is opened, because each round has its own session.
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        AnswerFile answer(folder.File(name));
        prompts.Expect("No style sheet could be read from " + folder.File(name), IDOK);
        EXPECT_FALSE(ImportStyleSheet(Target()));
        EXPECT_EQ(s->Written(), before);
        EXPECT_EQ(UndoSteps(), steps);
    }
}

// The command follows the page: greyed while there is no STYLE, enabled once there is one. Of two
// STYLEs only the first is written, and its carriage return and line feed reach the file
// unchanged.
TEST_F(StyleSheetCommandsTest, ExportIsGreyedWithoutAStyleAndWritesTheFirstOne)
{
    OpenPage("<html><head><title>t</title></head><body><p>x‸</p></body></html>");
    EXPECT_EQ(OnUpdateStyleSheetExport(Target()).state, CommandState::Disable);

    OpenPage("<html><head><style>.a{color: red}\r\n</style><style>.b{color: blue}</style></head>"
             "<body><p>x‸</p></body></html>");
    EXPECT_EQ(OnUpdateStyleSheetExport(Target()).state, CommandState::Enable);
    const std::string path = folder.File("out.css");
    AnswerFile answer(path);
    OnStyleSheetExport(Target());
    EXPECT_EQ(TempFolder::Read(path), ".a{color: red}\r\n");
    ASSERT_EQ(answer.asked.size(), 1u);
    EXPECT_FALSE(answer.asked[0].openDialog);
}

// No must leave the old content and Yes must replace it. The default answer is checked too, since
// pressing Enter by habit must not destroy a file.
TEST_F(StyleSheetCommandsTest, ExportAsksBeforeReplacingAFileAndKeepsItByDefault)
{
    OpenPage("<html><head><style>.a{color: red}</style></head><body><p>x‸</p></body></html>");
    const std::string path = folder.File("old.css");
    AnswerFile answer(path);
    for (const int reply : {IDNO, IDYES}) {
        // Written afresh in each round, so that the question comes up again and the result of one
        // answer cannot pass for that of the other.
        TempFolder::Write(path, "old");
        prompts.Expect(path + " already exists", reply);
        OnStyleSheetExport(Target());
        ASSERT_FALSE(prompts.Shown().empty());
        EXPECT_EQ(prompts.Shown().back().defaultAnswer, IDNO) << "Enter keeps the file";
        EXPECT_EQ(TempFolder::Read(path), reply == IDYES ? ".a{color: red}" : "old");
    }
}

// The folder in the path does not exist, so the file cannot be created. Nothing is there to
// replace either, so the error is the only prompt scripted.
TEST_F(StyleSheetCommandsTest, ExportReportsAFailedWrite)
{
    OpenPage("<html><head><style>.a{color: red}</style></head><body><p>x‸</p></body></html>");
    const std::string path = folder.File("no-such-folder/out.css");
    AnswerFile answer(path);
    prompts.Expect("Cannot save to the file '" + path + "'", IDOK);
    OnStyleSheetExport(Target());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(StyleSheetCommandsTest, LinksAddsALinkRelativeInOrBelowThePagesFolder)
{
    // A second folder beside the page's own, so that a sheet in it cannot be reached by a path
    // below the page.
    TempFolder outside;
    std::filesystem::create_directory(folder.File("css"));
    // A sheet in or below the page's folder is linked relative to it; one
    // elsewhere by its file:/// address (which the page's writer then
    // writes as it writes every local link).
    struct Case {
        std::string sheet;
        std::string written; // the HREF the page is saved with ("": not checked)
        std::string held;    // the HREF the LINK holds ("": not checked)
    };
    const Case cases[] = {
        {folder.File("site.css"), "href=\"site.css\"", ""},
        {folder.File("css/site.css"), "href=\"css/site.css\"", ""},
        {outside.File("far.css"), "", "\"file://" + outside.File("far.css") + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // The file has to exist before the command runs, because the linked sheet is read at once
        // and its rule is checked below.
        TempFolder::Write(c.sheet, ".linked{color: green}");
        // The HEAD already has a TITLE and a META, so being the last child really means that the
        // LINK was appended.
        OpenPage("<html><head><title>t</title><meta name=\"a\" "
                 "content=\"b\"></head><body><p>x‸</p></body></html>");
        AnswerFile answer(c.sheet);
        const std::string after = RunAndUndo([&] {
            OnStyleSheetLinks(Target());
            CTreeNode* head = PageHeadOf(View())->GetTreeNode();
            auto* link = dynamic_cast<CLinkElement*>(head->GetLastChild()->GetElement());
            EXPECT_TRUE(link) << "the LINK is the HEAD's last child";
            EXPECT_TRUE(link && link->m_styleRules.size() == 1 && link->m_styleRules[0].selector == ".linked")
                << "the sheet is read";
            if (link && !c.held.empty())
                EXPECT_EQ(link->m_strHref.str(), c.held);
            return IDOK;
        });
        // For the outside sheet the second part is empty, so only the start of the tag is looked
        // for in the page.
        const std::string tag = "<link rel=\"stylesheet\" " + c.written;
        EXPECT_NE(AsciiLower(after).find(tag), std::string::npos) << after;
    }
}

// One cancelling prompt serves all three commands. None may touch the page or leave an undo step,
// which would make the user undo something that never happened.
TEST_F(StyleSheetCommandsTest, CancelledFileDialogsChangeNothing)
{
    OpenPage("<html><head><style>.a{color: red}</style></head><body><p>x‸</p></body></html>");
    const std::string before = s->Written();
    AnswerFile cancel("");
    OnStyleSheetImport(Target());
    OnStyleSheetLinks(Target());
    OnStyleSheetExport(Target());
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
}

// The sheet's text holds an end tag inside a CSS string. Written as it is, it would end the STYLE
// there and spill "<p>gone" into the page, so it is saved as "<\/STYLE>". Reading the result must
// give two rules, .a and .b.
TEST_F(StyleSheetCommandsTest, ATypedStyleEndIsWrittenEscapedAndReadsBackWhole)
{
    OpenPage("<html><head><style>.a{color: red}</style></head><body><p>x‸</p></body></html>");
    TempFolder::Write(folder.File("end.css"), ".b{content: \"</STYLE><p>gone\"}");
    AnswerFile answer(folder.File("end.css"));
    OnStyleSheetImport(Target());
    const std::string written = s->Written();
    // The "</" straight after the closing brace is the element's real end, so the whole rule
    // stands before it.
    EXPECT_NE(written.find(".b{content: \"<\\/STYLE><p>gone\"}</"), std::string::npos) << written;

    editing::EditingSession again;
    ASSERT_TRUE(again.Open(written, 800, folder.File("again.htm")));
    CStyleElement* style = FirstStyleElement(PageHeadOf(again.view));
    ASSERT_TRUE(style);
    ASSERT_EQ(style->m_styleRules.size(), 2u) << style->GetText();
    // Saving a second time must not add another backslash, or the text would grow with each save.
    EXPECT_EQ(again.Written(), written) << "the escaped text saves as it reads";
}

// The style editor's steps: the name typed on the Name page (none: left
// empty), then the text colour red on the Colors page, then OK.
std::vector<Step> RedRule(const std::string& name = {})
{
    // Stays empty when no name is given, so the step leaves the name box alone instead of typing
    // an empty text into it.
    std::map<int, std::string> typed;
    if (!name.empty())
        typed[StylesheetNamePage::IDC_NAME] = name;
    // The colour step both sets the button's value and sends its command; without the command the
    // sheet would not learn of the pick.
    return {
        Step{typed, CPropertySheetCore::SelectPageCommand(CStyleEditorSheet::kColorTab)},
        Step{{{ColorStylePage::IDC_TEXT_COLOR, ColorButtonText(0x020000FF)}}, ColorStylePage::IDC_TEXT_COLOR},
        Step{{}, IDOK}};
}

// Without a typed name the rule is called .StyleSheet plus the first free number: with 0 and 1
// taken it gets 2. Unlike an import, a new rule is set off from existing text by a line feed, and
// none is written when the STYLE is new.
TEST_F(StyleSheetCommandsTest, DefineAppendsTheRuleToTheFirstStyleAsOneStep)
{
    struct Case {
        const char* name;
        std::string head;
        std::string typed;    // on the Name page
        std::string expected; // the first STYLE's text afterwards
    };
    // In the last row the first STYLE carries a name and the second is plain. The rule still goes
    // into the first, where a test that skipped named blocks would find it missing.
    const Case cases[] = {
        {"the next free number", "<style>.StyleSheet0{color: blue}\n.StyleSheet1{color: blue}</style>", "",
         ".StyleSheet0{color: blue}\n.StyleSheet1{color: blue}\n.StyleSheet2{color: red}"},
        {"a page without a STYLE", "<title>t</title>", "", ".StyleSheet0{color: red}"},
        {"a chosen name", "<style>.a{color: blue}</style>", "td.big", ".a{color: blue}\ntd.big{color: red}"},
        {"the theme's block first", "<style name=\"RazAdi_style\">p{color: blue}</style><style>.b{}</style>",
         "", "p{color: blue}\n.StyleSheet0{color: red}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPage("<html><head>" + c.head + "</head><body><p>x‸</p></body></html>");
        // Scripted anew for each case, since the command opens the sheet once per call.
        dialogs.Expect(CStyleEditorSheet::IDD, RedRule(c.typed));
        RunAndUndo([&] {
            OnStyleSheetDefine(Target());
            EXPECT_EQ(FirstStyleText(), c.expected);
            EXPECT_TRUE(s->doc->IsModified());
            return IDOK;
        });
    }
}

// The two scripts are used in order: first an OK with nothing set, then a picked colour that is
// cancelled. An OK alone is not enough to add a rule; it needs at least one property, or an empty
// rule would end up in the page.
TEST_F(StyleSheetCommandsTest, DefineWithoutAPropertyOrCancelledChangesNothing)
{
    OpenPage("<html><head><style>.a{color: blue}</style></head><body><p>x‸</p></body></html>");
    const std::string before = s->Written();
    dialogs.Expect(CStyleEditorSheet::IDD, {Step{{}, IDOK}});
    dialogs.Expect(CStyleEditorSheet::IDD,
                   {Step{{}, CPropertySheetCore::SelectPageCommand(CStyleEditorSheet::kColorTab)},
                    Step{{{ColorStylePage::IDC_TEXT_COLOR, ColorButtonText(0x020000FF)}},
                         ColorStylePage::IDC_TEXT_COLOR},
                    Step{{}, IDCANCEL}});
    OnStyleSheetDefine(Target());
    OnStyleSheetDefine(Target());
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u) << "\"{}\" leaves no undo step";
    EXPECT_FALSE(s->doc->IsModified());
}

} // namespace
