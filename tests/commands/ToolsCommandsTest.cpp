// The tools services on small pages in an editing view: ReplaceTextSpan
// over runs of several formats, InsertOnclickButton, and which file Preview
// in Default Browser hands the browser (the real launcher with a real
// opener is tested in tests/commands/gui/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/TestFolder.h"
#include "../view/EditedPageFixture.h"
#include "commands/PageCommands.h"
#include "commands/ToolsCommands.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/UndoStep.h"
#include "platform/ProgramLauncher.h"
#include "platform/ScriptedPrompts.h"
#include "util/CommandIds.h"

namespace fs = std::filesystem;

namespace {

// Runs the tools services on pages opened for each test and compares what the page writes
// afterwards. In the bodies ‸ marks the caret and ‹ › the selection; a test calls a service,
// settles the view and reads Body(). The preview tests share this fixture but replace the
// application's launcher with one that notes URLs, so no browser starts. There the order matters:
// path and modified flag are set after the page is opened, and the noted URLs add up through a
// test.
class ToolsServices : public EditedPageTest {
protected:
    void Settled() { Settle(); }
    // The text runs of the page, in document order.
    std::vector<CElement*> Runs()
    {
        std::vector<CElement*> runs;
        // The walk starts at the root and ends when NextInOrder answers null. The pointers belong
        // to the open page's tree, so collect them anew after each Open and before a replacement
        // that may drop runs.
        for (CTreeNode* n = Root(); n; n = CPageTree::NextInOrder(n, Root()))
            if (n->GetElement() && n->GetElement()->IsTextRun())
                runs.push_back(n->GetElement());
        return runs;
    }
};

TEST_F(ToolsServices, ReplaceTextSpanKeepsTheFirstRunsHeadAndTheLastRunsTail)
{
    struct Case {
        const char* why;
        const char* body;
        // Start and length count UTF-8 bytes over the runs' joined text: in "café au lait" the é
        // takes two, so "au" starts at 6, not 5.
        int start;
        int length;
        const char* text;
        const char* after;
        const char* caret;
    };
    // In the first case "xx wo" is 5 bytes long, so the range 3 to 7 takes "wo" from it and "rd"
    // from the second run, leaving "xx world" and " yy". In the second, caret offset 9 is 3 bytes
    // for "xx ", 1 for w, 2 for ö and 3 for "rld". That body is split into two literals because a
    // d directly after \xB8 would be read as part of the hex escape.
    const Case cases[] = {
        {"a word whose first two letters end one run: the second run keeps its tail",
         "<p>xx wo<b>rd yy</b></p>", 3, 4, "world", "<p>xx world<b> yy</b></p>", nullptr},
        {"nothing left of the second run: it goes, and the caret it held goes to the first",
         "<p>xx wo<b>r\xE2\x80\xB8"
         "d</b> z</p>",
         3, 4, "w\xC3\xB6rld", "<p>xx w&ouml;rld<b></b> z</p>", "#text \"xx w\xC3\xB6rld\" offset 9"},
        {"inside one run, around non-ASCII text", "<p>caf\xC3\xA9 au lait</p>", 6, 2, "\xC3\xA0",
         "<p>caf\xC3\xA9 &agrave; lait</p>", nullptr},
        {"the runs between go whole", "<p>ab<i>cd</i><u>ef</u><b>gh</b></p>", 1, 6, "X",
         "<p>aX<i></i><u></u><b>h</b></p>", nullptr},
        {"a run that ends where the range starts keeps its text and its format stays off the new text",
         "<p>Hello <b>wrold</b> there</p>", 6, 5, "world", "<p>Hello <b>world</b> there</p>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.body);
        const std::string before = Body();
        // The caller (the spell checker) records the step.
        View().CommandTarget().RecordUndo(UNDO_ACTION_PAGE, nullptr);
        const std::vector<CElement*> runs = Runs();
        ReplaceTextSpan(View().CommandTarget(), runs, c.start, c.length, c.text);
        Settle();
        EXPECT_EQ(Body(), c.after);
        if (c.caret) {
            EXPECT_EQ(Caret(), c.caret);
        }
        // A single Undo has to restore cut texts and dropped runs alike, so the step must be
        // recorded before the replacement.
        OnEditUndo(View().CommandTarget());
        Settle();
        EXPECT_EQ(Body(), before) << "Undo gives the runs back";
    }
}

TEST_F(ToolsServices, ReplaceTextSpanClearsTheSelection)
{
    Open("<p>one \xE2\x80\xB9two\xE2\x80\xBA three</p>");
    CPageTree* tree = Doc()->GetPageTree();
    // Without this check the null expected at the end would also pass on a page where nothing had
    // been selected.
    ASSERT_NE(tree->GetFirstSelected(&View(), false), nullptr);
    // The range 0 to 3 is "one", outside the selected "two": the selection has to go even when the
    // replacement does not touch it.
    ReplaceTextSpan(View().CommandTarget(), Runs(), 0, 3, "ONE");
    Settle();
    EXPECT_EQ(tree->GetFirstSelected(&View(), false), nullptr);
    EXPECT_EQ(Body(), "<p>ONE two three</p>");
}

TEST_F(ToolsServices, InsertOnclickButtonPutsAFieldWithItsScriptAfterTheAnchor)
{
    struct Case {
        const char* script;
        const char* written;
    };
    // A script that arrives quoted is written as it is; a bare one gets its quotes on writing,
    // single ones here because it holds double quotes.
    const Case cases[] = {
        {"\"next(1)\"", "onclick=\"next(1)\""},
        // A bare script holding double quotes stays one value.
        {"alert(\"caf\xC3\xA9\")", "onclick='alert(\"caf\xC3\xA9\")'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Open("<form><p>caf\xE2\x80\xB8\xC3\xA9</p><p>end</p></form>");
        // The caret stands inside "café", yet the button is expected behind the whole run: the
        // anchor is not split at the caret.
        CElement* anchor = View().GetCurrentElement();
        ASSERT_NE(anchor, nullptr);
        CElement* button = InsertOnclickButton(View().CommandTarget(), anchor, "\"Nav1\"", "\"BUTTON\"",
                                               "\"Next\"", c.script);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetParentElement(), anchor->GetParentElement());
        View().m_pass.m_needsLayout = true;
        Settle();
        const std::string body = Body();
        const size_t input = body.find("<input");
        ASSERT_NE(input, std::string::npos) << body;
        EXPECT_EQ(body.substr(0, input), "<form><p>caf\xC3\xA9");
        const std::string tag =
            body.substr(input, body.find('>', input + std::string(c.written).size()) - input + 1);
        for (const char* part : {"type=\"button\"", "value=\"Next\"", "name=\"Nav1\"", c.written})
            EXPECT_NE(tag.find(part), std::string::npos) << part << " in " << tag;
        EXPECT_EQ(body.substr(body.find('>', input + tag.size() - 1) + 1), "</p><p>end</p></form>") << body;
    }
    Open("<p>x</p>");
    EXPECT_EQ(InsertOnclickButton(View().CommandTarget(), nullptr, "a", "BUTTON", "b", "c()"), nullptr);
}

// Records what it is asked to open; answers as told.
class RecordingLauncher : public IProgramLauncher {
public:
    bool RunProgram(const std::vector<std::string>&) override { return false; }
    bool OpenInBrowser(const std::string& url) override
    {
        urls.push_back(url);
        return answer;
    }
    std::vector<std::string> urls;
    bool answer = true;
};

class PreviewInDefaultBrowser : public ToolsServices {
protected:
    void OpenPage(const std::string& body)
    {
        std::ofstream(folder / "page.html") << "<html><body>" << body << "</body></html>";
        Open(body);
        Doc()->SetLocalPath(folder / "page.html");
        Doc()->SetModified(false);
        Session().app.m_strTempFolder = runFolder.Path();
        auto made = std::make_unique<RecordingLauncher>();
        // The application takes over the launcher below; this plain pointer is good as long as the
        // application keeps that launcher.
        launcher = made.get();
        Session().app.SetProgramLauncher(std::move(made));
    }
    void Preview()
    {
        const PageCommand* row = FindPageCommand(ID_PREVIEW_IN_DEFAULT_BROWSER);
        ASSERT_NE(row, nullptr);
        // Expected true in the failing case as well: a browser that does not start still leaves
        // the command handled.
        EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *row));
    }

    CTestFolder folder;
    CTestFolder runFolder;
    RecordingLauncher* launcher = nullptr;
};

TEST_F(PreviewInDefaultBrowser, TheBrowserGetsThePagesFileOrAFreshCopy)
{
    OpenPage("<p>caf\xC3\xA9</p>");
    Preview();
    EXPECT_EQ(launcher->urls, std::vector<std::string>{folder / "page.html"}) << "unmodified: its own file";

    // Modified: a copy in the run's folder, a new one each time.
    Doc()->SetModified(true);
    Preview();
    Preview();
    // One URL from the unmodified page and two from the modified one. The first preview made no
    // copy, so the copies count from 1.
    ASSERT_EQ(launcher->urls.size(), 3u);
    EXPECT_EQ(launcher->urls[1], runFolder / "Vivadov1.htm");
    EXPECT_EQ(launcher->urls[2], runFolder / "Vivadov2.htm");
    EXPECT_NE(ReadTestFile(runFolder / "Vivadov1.htm").find("caf\xC3\xA9"), std::string::npos);

    // A preview page's view hands on the file its browser shows.
    View().m_screen.m_previewMode = true;
    // The page is still marked modified here, so the preview view's URL must win over making a
    // copy.
    View().Pane().State().m_strUrl = folder / "shown.htm";
    Preview();
    EXPECT_EQ(launcher->urls.back(), folder / "shown.htm");
}

TEST_F(PreviewInDefaultBrowser, NoBrowserStartedIsTold)
{
    OpenPage("<p>caf\xC3\xA9</p>");
    launcher->answer = false;
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    prompts.Expect("Can not find the Web Browser!", IDOK);
    Preview();
    EXPECT_EQ(prompts.Check(), "");
}

} // namespace
