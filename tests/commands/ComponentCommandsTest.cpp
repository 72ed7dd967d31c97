// Placing a built component in the page: inside its RAZADI inside a P, at
// the caret (a run split there, a selection replaced, lifted out of a
// link's edge), as one undo step that gives the bytes back; replacing the
// component being edited in place; the wizard's name without a wrapper.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "TestComponentDlg.h"
#include "ViewCommandTest.h"
#include "commands/ComponentCommands.h"
#include "commands/TextComponentDlgs.h"
#include "elements/ComponentElements.h"
#include "platform/ScriptedDialogs.h"
#include "util/CommandIds.h"
#include "elements/ObjectElements.h"
#include "html/SaveDoc.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// The name the next insertion passes (a command takes no arguments).
std::string g_name = "Clock";

// Has the signature of a page command so that RunAndUndo can run it; the name therefore comes from
// g_name. The null argument means that no existing component is being replaced.
void InsertTestComponent(CCommandTarget& target)
{
    InsertComponent(target, BuildTestComponent(target.Document()), nullptr, g_name);
    target.SetModified(true); // as the component commands do
}

class ComponentCommands : public ViewCommandTest {
protected:
    // Restores the default name even when an ASSERT leaves a test early, so a changed name cannot
    // reach the next test.
    ~ComponentCommands() override { g_name = "Clock"; }
    // The BODY's content as written, line ends dropped.
    std::string Body()
    {
        std::string page = s->Written();
        std::erase(page, '\r');
        std::erase(page, '\n');
        // Looks for a plain lower-case tag without attributes; 6 is the length of "<body>". If
        // either tag is absent the whole page is returned, which makes a failed comparison show
        // what was written.
        const size_t open = page.find("<body>");
        const size_t close = page.find("</body>");
        return open == std::string::npos || close == std::string::npos
                   ? page
                   : page.substr(open + 6, close - open - 6);
    }
    // Walks the tree in document order, counting matches from 0. The counter drops only on a node
    // with the right tag, and null comes back when there are too few.
    CElement* Nth(int tag, int n = 0)
    {
        for (CTreeNode* node = s->Root(); node; node = CPageTree::NextInOrder(node, s->Root()))
            if (node->GetTagCode() == tag && n-- == 0)
                return node->GetElement();
        return nullptr;
    }
    // Tag codes from the root down to element.
    static std::vector<int> Path(CElement* element)
    {
        std::vector<int> tags;
        // Climbs from the element to the root, inserting each tag at the front so that the result
        // reads downwards. A null element gives an empty path.
        for (CTreeNode* node = element ? element->GetTreeNode() : nullptr; node; node = node->GetParent())
            tags.insert(tags.begin(), node->GetTagCode());
        return tags;
    }
};

// The expected markup is compared character by character, so the attribute order and the quoting
// in these strings matter.
const std::string kStart = "<!--razadi position=START border=\"Show\" type=\"Clock\" -->";
const std::string kEnd = "<!--razadi position=END -->";
const std::string kApplet =
    "<applet code=\"VivadovClock.class\" name=\"RudClock\" width=\"400\" height=\"100\">"
    "<param name=\"font\" value=\"TimesRoman\"><param name=\"bgcolor\" value=\"#FFFFFF\">"
    "</applet>";

} // namespace

TEST_F(ComponentCommands, TheComponentLandsAtTheCaretInOneUndoStep)
{
    // In the bodies ‸ marks the caret and ‹ › enclose a selection. The rows cover the places where
    // the insertion has to treat the surrounding text differently.
    const struct {
        const char* body;
        std::string expected;
        const char* why;
    } rows[] = {
        {"", "<p>" + kStart + kApplet + kEnd + "</p>", "an empty page: BODY, P, RAZADI, APPLET, PARAMs"},
        {"<p>abc‸def</p>", "<p>abc" + kStart + kApplet + kEnd + "def</p>", "the run splits at the caret"},
        {"<p>‸café</p>", "<p>" + kStart + kApplet + kEnd + "café</p>", "at a run's start: before it"},
        {"<p>日本語‸</p>", "<p>日本語" + kStart + kApplet + kEnd + "</p>", "at a run's end: after it"},
        {"<p>a‹bc›d</p>", "<p>a" + kStart + kApplet + kEnd + "d</p>", "the selection gives its place"},
        {"<p><a href=\"x.html\">link‸</a></p>",
         "<p><a href=\"x.html\">link</a>" + kStart + kApplet + kEnd + "</p>",
         "lifted out of the link it would end"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        Open(row.body);
        RunAndUndo(InsertTestComponent);
        EXPECT_EQ(Body(), row.expected);
        CElement* applet = Nth(TAG_APPLET);
        ASSERT_NE(applet, nullptr);
        const std::vector<int> path = Path(applet);
        // Stops the test before the indexing below, where size() - 3 would wrap around on a
        // shorter path.
        ASSERT_GE(path.size(), 3u);
        EXPECT_EQ(path[path.size() - 2], TAG_RAZADI);
        // Holds for the empty page as well, where the P has to be created along with the
        // component.
        EXPECT_EQ(path[path.size() - 3], TAG_P);
        EXPECT_EQ(View().GetCurrentElement(), Nth(TAG_RAZADI)) << "the component is current";
    }
}

TEST_F(ComponentCommands, TheWizardsNameMakesNoWrapperAndAnEmptyNameABareOne)
{
    Open("<p>abc‸def</p>");
    // This special name leaves the RAZADI out altogether, so the APPLET itself becomes the current
    // element. An empty name is a different case: the wrapper stays, but its start comment loses
    // border and type.
    g_name = kNoComponentWrapper;
    RunAndUndo(InsertTestComponent);
    EXPECT_EQ(Body(), "<p>abc" + kApplet + "def</p>");
    EXPECT_EQ(View().GetCurrentElement(), Nth(TAG_APPLET));

    Open("");
    // g_name still holds the no-wrapper name here, so the new paragraph directly encloses the
    // APPLET.
    RunAndUndo(InsertTestComponent);
    EXPECT_EQ(Body(), "<p>" + kApplet + "</p>") << "a P around the APPLET itself";

    Open("<p>abc‸</p>");
    g_name = "";
    RunAndUndo(InsertTestComponent);
    EXPECT_EQ(Body(), "<p>abc<!--razadi position=START -->" + kApplet + kEnd + "</p>");
}

TEST_F(ComponentCommands, AComponentBeingEditedIsReplacedInItsPlace)
{
    // The caret stands in the first paragraph, away from the component. The result thus shows that
    // the position comes from the element passed in and not from the caret.
    Open("<p>x‸</p><p>before" + kStart +
         "<applet code=\"vivadovclock.CLASS\" width=\"50\" height=\"50\"><param name=\"font\" "
         "value=\"Courier\">"
         "</applet>" +
         kEnd + "after</p>");
    auto* old = dynamic_cast<CAppletElement*>(Nth(TAG_APPLET));
    ASSERT_NE(old, nullptr);
    const std::string before = s->Written();
    // Called directly because the command wrapper above always passes null for the component being
    // edited.
    InsertComponent(View().CommandTarget(), BuildTestComponent(s->doc.get()), old, "Clock");
    s->Settle();
    // One start and one end comment remain: the new APPLET goes into the existing wrapper and does
    // not bring a second one.
    EXPECT_EQ(Body(), "<p>x</p><p>before" + kStart + kApplet + kEnd + "after</p>");
    CElement* applet = Nth(TAG_APPLET);
    EXPECT_EQ(View().GetCurrentElement(), applet) << "the new one is current";
    // No second APPLET may remain, so the old one was removed and not merely joined by the new
    // one.
    EXPECT_EQ(Nth(TAG_APPLET, 1), nullptr);
    Run(OnEditUndo);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(ComponentCommands, NothingBuiltChangesNothing)
{
    Open("<p>abc‸def</p>");
    const std::string before = s->Written();
    // An empty BuiltComponent must leave no undo step either, or the user would get an Undo that
    // does nothing.
    InsertComponent(View().CommandTarget(), BuiltComponent{}, nullptr, "Clock");
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
}

// --- Insert > Components > Clock, and its properties ---------------------------------

namespace {

constexpr int kClockAlign = 2033;

// Runs the real Clock commands with scripted dialog answers. The script is declared before the
// scope that refers to it, so it outlives the scope, and TearDown checks it after each test.
class ClockCommand : public ComponentCommands {
protected:
    // Runs Insert > Components > Clock with the dialog answered by steps.
    void RunClock(std::vector<CScriptedDialogs::Step> steps)
    {
        // The answers must be queued first, since the dialog opens while the command is running.
        dialogs.Expect(CClockDlg::IDD, std::move(steps));
        const PageCommand* command = FindPageCommand(ID_COMPONENT_CLOCK);
        // An ASSERT in a helper leaves only the helper; the calling test goes on, and its own
        // checks have to cope with a page that has no clock.
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *command));
        s->Settle();
    }
    // The properties command on the page's first APPLET.
    void EditApplet(std::vector<CScriptedDialogs::Step> steps)
    {
        // Queues steps for the same dialog as insertion does: editing reopens it, filled from the
        // existing APPLET.
        dialogs.Expect(CClockDlg::IDD, std::move(steps));
        ::ShowProperties(View().CommandTarget(), Nth(TAG_APPLET), 0, 0, 0);
        s->Settle();
    }
    void TearDown() override { EXPECT_EQ(dialogs.Check(), ""); }

    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
};

// The parameters the dialog writes with its initial settings, in written order. Unlike kApplet,
// the list includes size and fgcolor.
const std::string kClockParams =
    "<param name=\"font\" value=\"TimesRoman\"><param name=\"size\" value=\"FitArea\">"
    "<param name=\"bgcolor\" value=\"#FFFFFF\"><param name=\"fgcolor\" value=\"#000000\">";

} // namespace

TEST_F(ClockCommand, OnAnEmptyPageTheClockBuildsThePageAndOneUndoTakesItAllBack)
{
    Open("");
    const std::string before = s->Written();
    // Cleared first, so that the modified flag checked below must have been set by the command.
    s->doc->SetModified(false);
    RunClock({{{}, IDOK}});
    EXPECT_TRUE(s->doc->IsModified());
    CElement* applet = Nth(TAG_APPLET);
    ASSERT_NE(applet, nullptr);
    // The 0 at the front is the root node's tag code. HEAD is a sibling of BODY and not on this
    // path, so it is checked separately.
    EXPECT_EQ(Path(applet), (std::vector<int>{0, TAG_HTML, TAG_BODY, TAG_P, TAG_RAZADI, TAG_APPLET}));
    EXPECT_NE(Nth(TAG_HEAD), nullptr);
    auto* wrapper = dynamic_cast<CBotElement*>(Nth(TAG_RAZADI));
    ASSERT_NE(wrapper, nullptr);
    // Attribute values are kept with their quotes, hence the escaped quotes inside the expected
    // strings.
    EXPECT_EQ(wrapper->GetKeptAttribute("TYPE"), "\"Clock\"");
    EXPECT_EQ(wrapper->m_strBorder.str(), "\"Show\"");
    EXPECT_EQ(Body(),
              "<p>" + kStart +
                  "<applet code=\"VivadovClock.class\" name=\"RudClock\" width=\"400\" height=\"100\">" +
                  kClockParams + "</applet>" + kEnd + "</p>");
    // Page structure, paragraph, wrapper and applet together must count as a single step, since
    // one Undo has to restore the empty page.
    EXPECT_EQ(UndoSteps(), 1u);
    Run(OnEditUndo);
    EXPECT_EQ(s->Written(), before) << "the page as it was, byte for byte";
}

TEST_F(ClockCommand, AClockOnThePageReopensAndIsReplacedInPlaceOnlyOnOk)
{
    const std::string clock = "<applet code=\"vivadovclock.CLASS\" width=\"120\" height=\"60\" align=\"%s\">"
                              "<param name=\"font\" value=\"Courier\"></applet>";
    struct Row {
        const char* align;   // as the page has it
        const char* shown;   // the drop list's entry
        const char* written; // ALIGN after OK
    };
    // Editing may change the alignment: absbottom is shown as Bottom and written back as bottom,
    // while JUSTIFY is shown as None and OK leaves the attribute out.
    const Row rows[] = {
        {"absbottom", "Bottom", " align=\"bottom\""},
        {"\"center\"", "None", ""},
        {"JUSTIFY", "None", ""}, // the paragraph is centred
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.align);
        std::string applet = clock;
        applet.replace(applet.find("%s"), 2, row.align);
        Open("<p align=\"center\">x‸</p><p>before" + kStart + applet + kEnd + "after</p>");
        const std::string before = s->Written();
        // Cancel comes first on the same page. It must leave text and undo steps untouched, so
        // that the OK run below starts from the original state and counts exactly one step.
        EditApplet({{{}, IDCANCEL}});
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        EXPECT_EQ(dialogs.ShownDialogs()[0].initial.text.at(kClockAlign), row.shown);
        EXPECT_EQ(s->Written(), before) << "Cancel changes nothing, JUSTIFY included";
        EXPECT_EQ(UndoSteps(), 0u);

        EditApplet({{{}, IDOK}});
        // What the page already had survives: width 120, height 60 and the Courier font. The
        // PARAMs it lacked are filled in from the dialog's initial settings, which is why
        // kClockParams is used from its size entry on.
        EXPECT_EQ(Body(), "<p align=\"center\">x</p><p>before" + kStart +
                              "<applet code=\"VivadovClock.class\" name=\"RudClock\"" + row.written +
                              " width=\"120\" height=\"60\"><param name=\"font\" value=\"Courier\">" +
                              kClockParams.substr(kClockParams.find("<param name=\"size\"")) + "</applet>" +
                              kEnd + "after</p>");
        EXPECT_EQ(View().GetCurrentElement(), Nth(TAG_APPLET)) << "the new one is current";
        // The marker for the edited component must be cleared after OK; otherwise it would still
        // name a component that has been replaced.
        EXPECT_EQ(View().m_commandMemory.m_pComponentBeingEdited, nullptr);
        EXPECT_EQ(UndoSteps(), 1u);
        Run(OnEditUndo);
        EXPECT_EQ(s->Written(), before);
        // A fresh script empties the list of shown dialogs, so the next row again finds exactly
        // one after its Cancel.
        dialogs = CScriptedDialogs();
    }
}

TEST_F(ClockCommand, SavingCopiesTheDataFoldersClassFilesOnlyWhenItHasThem)
{
    CTestFolder folder;
    std::filesystem::create_directories(folder / "program/Applet");
    std::filesystem::create_directories(folder / "with");
    std::filesystem::create_directories(folder / "without");
    Open("<p>x‸</p>");
    // Set before the Clock is inserted, because the new APPLET's default code base is compared
    // with the folder derived from this one. The Applet folder exists but is still empty.
    s->app.m_strProgramFolder = folder / "program/";
    RunClock({{{}, IDOK}});
    auto* applet = dynamic_cast<CAppletElement*>(Nth(TAG_APPLET));
    ASSERT_NE(applet, nullptr);
    EXPECT_EQ(StripQuotes(applet->m_strDefaultCodeBase), s->app.GetAppletFolder())
        << "the class files' folder is the data folder's";

    // Collects names into a set, since a directory iterator returns entries in no particular
    // order.
    const auto files = [&](const std::string& dir) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder / dir))
            names.insert(entry.path().filename().string());
        return names;
    };
    {
        // The program has no class files: nothing is copied or asked.
        CPromptScript prompts;
        // Saving succeeds although the class files are absent; the page still names the class in
        // its CODE attribute. The prompt script has no answers queued, as no question is expected.
        EXPECT_EQ(CSaveDoc(s->doc.get()).Save(nullptr, folder / "without/page.htm", false), 1);
        EXPECT_EQ(files("without"), std::set<std::string>{"page.htm"});
        EXPECT_NE(ReadTestFile(folder / "without/page.htm").find("code=\"VivadovClock.class\""),
                  std::string::npos);
    }
    // A test data folder with placeholder class files: the CODE's and the
    // shared one go along, once each, without a question.
    WriteTestFile(folder / "program/Applet/VivadovClock.class", "clock");
    WriteTestFile(folder / "program/Applet/VivadovUtils.class", "utils");
    // The clock does not use this class, so it must stay behind even though it lies in the same
    // folder.
    WriteTestFile(folder / "program/Applet/VivadovWheelItem.class", "wheel item");
    CPromptScript prompts;
    // The same document is saved again into another folder. Only the contents of the data folder
    // have changed, so they alone account for the extra files.
    EXPECT_EQ(CSaveDoc(s->doc.get()).Save(nullptr, folder / "with/page.htm", false), 1);
    EXPECT_EQ(files("with"), (std::set<std::string>{"page.htm", "VivadovClock.class", "VivadovUtils.class"}));
    EXPECT_EQ(ReadTestFile(folder / "with/VivadovClock.class"), "clock");
    EXPECT_EQ(ReadTestFile(folder / "with/VivadovUtils.class"), "utils");
}

// A text that holds both kinds of quote is written with "&quot;" inside
// its PARAM; saved, opened again and edited, the dialog shows the text as
// typed, and OK writes the same PARAM again.
TEST_F(ComponentCommands, ATextWithBothQuotesReadsBackAsTypedFromTheSavedPage)
{
    CTestFolder folder;
    const std::string typed = "it's \"new\" & <b>";
    const std::string path = folder / "page.htm";
    Open("<p>x‸</p>");
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
    // The first step types the text and reports the change of that field, which leaves the dialog
    // open; the second presses OK.
    dialogs.Expect(CNervousTextDlg::IDD, {{{{IDC_NT_TEXT, typed}}, IDC_NT_TEXT}, {{}, IDOK}});
    ASSERT_TRUE(RunPageCommand(View().CommandTarget(), *FindPageCommand(ID_COMPONENT_NERVOUS_TEXT)));
    s->Settle();
    ASSERT_EQ(CSaveDoc(s->doc.get()).Save(nullptr, path, false), 1);
    const std::string written = ReadTestFile(path);
    // Remembers where the PARAM begins so that its exact spelling can be compared after the second
    // save. The assertion prints the whole page if it is absent.
    const size_t param = written.find("<param name=\"text\"");
    ASSERT_NE(param, std::string::npos) << written;

    // Reopening from disk replaces the document's content, so the dialog below can only get the
    // text by reading the saved PARAM.
    ASSERT_TRUE(s->doc->OnOpenDocument(path));
    s->Settle();
    dialogs.Expect(CNervousTextDlg::IDD, {{{}, IDOK}});
    ::ShowProperties(View().CommandTarget(), Nth(TAG_APPLET), 0, 0, 0);
    s->Settle();
    // Entry 1 is the reopened dialog, entry 0 the one that inserted the component; the size is
    // asserted before indexing.
    ASSERT_EQ(dialogs.ShownDialogs().size(), 2u);
    EXPECT_EQ(dialogs.ShownDialogs()[1].initial.text.at(IDC_NT_TEXT), typed);
    ASSERT_EQ(CSaveDoc(s->doc.get()).Save(nullptr, path, false), 1);
    const std::string again = ReadTestFile(path);
    // Compares sixty characters from the start of each PARAM and not the whole pages, so the check
    // is about the escaping: quotes must be neither escaped twice nor lost on the second pass.
    EXPECT_EQ(again.substr(again.find("<param name=\"text\""), 60), written.substr(param, 60));
    EXPECT_EQ(dialogs.Check(), "");
}
