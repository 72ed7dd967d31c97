// The insert commands on a page: an applet, a plug-in or a movie at the
// caret, a date inside its component and the component's properties, the
// status-bar clock and last-modified scripts, and what source mode types,
// each page-mode change one undo step that gives the bytes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "../document/DocTestSupport.h"
#include "PropertyDialogFixture.h"
#include "commands/AppletPropertiesDlg.h"
#include "commands/InsertCommands.h"
#include "commands/SharedDialogs.h"
#include "commands/TextComponentDlgs.h"
#include "elements/ObjectElements.h"
#include "elements/ScriptElements.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "text/MemorySourceControl.h"
#include "util/Clock.h"
#include "util/CommandIds.h"
#include "view/InputView.h"

namespace {

// Counts matches that do not overlap, since each search resumes after the whole match: "aa" occurs
// twice in "aaaa". The part must not be empty, because the search would then never advance.
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// 5 March 2024, noon, local time.
std::time_t FifthOfMarch2024()
{
    // The fields of tm have their own origins: years count from 1900 and months from 0, so 2 is
    // March. With tm_isdst at -1, mktime itself works out whether daylight saving applies.
    std::tm day{};
    day.tm_year = 2024 - 1900;
    day.tm_mon = 2;
    day.tm_mday = 5;
    day.tm_hour = 12;
    day.tm_isdst = -1;
    return std::mktime(&day);
}

// Each test gets a fresh fixture, so the clock is fixed before its body runs and the expected
// dates do not depend on the day of the run. The helpers work on the session s and the scripted
// dialogs, and most of them go through RunId.
class InsertCommands : public PropertyDialogTest {
protected:
    InsertCommands() { SetFixedCurrentTime(FifthOfMarch2024()); }
    ~InsertCommands() override { SetFixedCurrentTime(0); }

    void RunId(int id)
    {
        // The ASSERT leaves only this helper, not the test that called it, so an unknown id is
        // reported and the calling test carries on. Settle comes last so that callers read the
        // page after the session has settled.
        const PageCommand* command = FindPageCommand(id);
        ASSERT_NE(command, nullptr) << id;
        EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *command)) << id;
        s->Settle();
    }
    // Runs id as one undo step that marks the page modified and that one
    // Undo takes back to the bytes before; answers the page after it.
    std::string RunAndUndoId(int id)
    {
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        // Cleared first, so that the modified mark seen below can only come from the command
        // itself.
        s->doc->SetModified(false);
        RunId(id);
        const std::string after = s->Written();
        EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step";
        EXPECT_TRUE(s->doc->IsModified());
        // Undo and Redo run as ordinary commands through RunId. Because Redo comes last, the page
        // is left in its changed state, and callers can go on to look up the new element or run a
        // further command on it.
        RunId(ID_EDIT_UNDO);
        EXPECT_EQ(s->Written(), before) << "Undo gives the page back";
        RunId(ID_EDIT_REDO);
        EXPECT_EQ(s->Written(), after) << "Redo makes the change again";
        return after;
    }
    // The BODY's content as written, line ends dropped.
    static std::string Body(std::string page)
    {
        std::erase(page, '\r');
        std::erase(page, '\n');
        // Searching for "<body" without its bracket also finds a tag with attributes. A page
        // lacking either tag comes back whole, so a failed comparison shows all of it.
        const size_t open = page.find("<body");
        const size_t close = page.find("</body>");
        if (open == std::string::npos || close == std::string::npos)
            return page;
        // The content starts behind the bracket that closes the opening tag. For
        // "<body><p>a</p></body>" that bracket is at 5, so start is 6, close is 14 and the eight
        // characters "<p>a</p>" are returned.
        const size_t start = page.find('>', open) + 1;
        return page.substr(start, close - start);
    }
    CElement* Nth(int tag, int n = 0)
    {
        // The counter goes down only on a node with the right tag, because && skips n-- otherwise.
        // With n = 1 the first match is passed over and the second returned; too few matches give
        // null.
        for (CTreeNode* node = s->Root(); node; node = CPageTree::NextInOrder(node, s->Root()))
            if (node->GetTagCode() == tag && n-- == 0)
                return node->GetElement();
        return nullptr;
    }
    // Tag codes from the root down to element.
    static std::vector<int> Path(const CElement* element)
    {
        // The walk goes upwards from the element, so each code is put in front to get root-first
        // order. A null element gives an empty path.
        std::vector<int> tags;
        for (CTreeNode* node = element ? element->GetTreeNode() : nullptr; node; node = node->GetParent())
            tags.insert(tags.begin(), node->GetTagCode());
        return tags;
    }
    // Source mode with the source editor's caret just after marker.
    CMemorySourceControl& SourceAfter(const std::string& marker)
    {
        RunId(ID_VIEW_SOURCE);
        EXPECT_TRUE(View().InSourceMode());
        CMemorySourceControl& control = s->window.sourceControl;
        const std::string text(control.Text());
        // The offset counts bytes, not letters: "café" takes five bytes in UTF-8, so the caret
        // lands five bytes after the start of the match. The marker must occur in the source text,
        // as find's result is used unchecked.
        const size_t at = text.find(marker) + marker.size();
        // Equal ends make a bare caret, so a command that types here replaces nothing.
        control.SetSelection(at, at);
        return control;
    }
    // Opens the Date and Time dialog's script: entry index chosen, OK.
    void ExpectDateChoice(int index)
    {
        // The runner's script holds control values as text, so the index is passed as a string.
        // This has to be called before the command that opens the dialog.
        dialogs.Expect(CDateTimeDlg::IDD, {Step{{{CDateTimeDlg::IDC_FORMATS, std::to_string(index)}}, IDOK}});
    }
    // The entry index of the Date and Time dialog that ran last.
    std::string ShownDateEntry(int index)
    {
        // Reads the last dialog shown, so it must be called after the command ran and before
        // another dialog opens. The at calls throw if the list or the entry is missing.
        return dialogs.ShownDialogs().back().initial.items.at(CDateTimeDlg::IDC_FORMATS).at(index);
    }
};

// A date component is written as this pair of comments with its text between them. The tests
// compare it byte for byte, including the space before the closing "-->".
const std::string kDateStart = "<!--razadi position=START type=\"DATE TIME\" -->";
const std::string kEnd = "<!--razadi position=END -->";

} // namespace

// --- Applet, plug-in and movie at the caret -----------------------------------

TEST_F(InsertCommands, AnAppletOrPluginGoesInAtTheCaretInsideAP)
{
    // The script below sets neither hspace nor vspace, yet both are expected as 0, and the choice
    // "Middle" is written in lower case.
    const std::string applet =
        "<applet codebase=\"classes/\" code=\"Hello.class\" name=\"hi\" align=\"middle\" "
        "width=\"120\" height=\"60\" hspace=\"0\" vspace=\"0\"></applet>";
    const std::string embed = "<embed src=\"movie.avi\" width=\"100\" height=\"50\">";
    // In the bodies ‸ marks the caret, and ‹ and › mark the ends of a selection. The expected text
    // has no marks, so they never reach the written page.
    const struct {
        const char* body;
        int command;
        std::string expected;
        const char* why;
    } rows[] = {
        {"<p>ab‸cd</p>", ID_INSERT_APPLET, "<p>ab" + applet + "cd</p>", "the run splits at the caret"},
        {"<table><tr><td>ab‸cd</td></tr></table>", ID_INSERT_APPLET,
         "<table><tr><td>ab<p>" + applet + "</p>cd</td></tr></table>", "a cell without a P gets one"},
        {"<p>‸abc</p>", ID_INSERT_PLUGIN, "<p>" + embed + "abc</p>", "at a run's start: before it"},
        {"<p>abc‸</p>", ID_INSERT_PLUGIN, "<p>abc" + embed + "</p>", "at a run's end: after it"},
        {"<p>a‹bc›d</p>", ID_INSERT_PLUGIN, "<p>a" + embed + "d</p>", "the selection gives its place"},
        {"<ul><li>ab‸</li></ul>", ID_INSERT_PLUGIN, "<ul><li>ab<p>" + embed + "</p></li></ul>",
         "a list item without a P gets one"},
    };
    CFixedFileName file("/tmp/movie.avi"); // beside the page
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        Open(row.body);
        // Only the applet rows script a dialog. The plug-in rows get their file name from the
        // fixed answer above, and their size of 100 by 50 without being asked.
        if (row.command == ID_INSERT_APPLET)
            dialogs.Expect(CAppletPropertiesDlg::IDD, {Step{{{IDC_AP_CODE, "Hello.class"},
                                                             {IDC_AP_CODEBASE, "classes/"},
                                                             {IDC_AP_NAME, "hi"},
                                                             {IDC_AP_HEIGHT, "60"},
                                                             {IDC_AP_WIDTH, "120"},
                                                             {IDC_AP_ALIGN, "Middle"}},
                                                            IDOK}});
        EXPECT_EQ(Body(RunAndUndoId(row.command)), row.expected);
        // The element is looked up only now because Undo and Redo have run in between. The check
        // on the current element therefore holds for the state after Redo, not just after the
        // first insertion.
        CElement* placed = Nth(row.command == ID_INSERT_APPLET ? TAG_APPLET : TAG_EMBED);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(View().GetCurrentElement(), placed) << "the new element is current";
    }
    // The first dialog shown belongs to the first row, where the caret was in plain text and no
    // applet existed yet.
    ASSERT_FALSE(dialogs.ShownDialogs().empty());
    EXPECT_TRUE(dialogs.ShownDialogs().front().initial.disabled.count(IDC_AP_PARAMETERS))
        << "no parameters without an applet";
}

// Starts from an empty document, so the command has to create HTML, HEAD, BODY and P before the
// plug-in has a place, and one Undo has to take all of it away again.
TEST_F(InsertCommands, APluginOnAPageWithoutBodyBuildsTheSkeleton)
{
    s = std::make_unique<editing::EditingSession>();
    ASSERT_TRUE(s->Open("", 800)) << s->error;
    CFixedFileName file("/tmp/sound.wav");
    const std::string after = RunAndUndoId(ID_INSERT_PLUGIN);
    CElement* embed = Nth(TAG_EMBED);
    ASSERT_NE(embed, nullptr);
    const std::vector<int> path = Path(embed);
    // Guards the iterator arithmetic below, which needs at least four entries. Only the last four
    // are compared, so nodes above HTML do not matter.
    ASSERT_GE(path.size(), 4u);
    EXPECT_EQ(std::vector<int>(path.end() - 4, path.end()),
              (std::vector<int>{TAG_HTML, TAG_BODY, TAG_P, TAG_EMBED}));
    EXPECT_NE(Nth(TAG_HEAD), nullptr);
    EXPECT_NE(after.find("<embed src=\"sound.wav\""), std::string::npos) << after;
}

// The page lies in /tmp, so a file below that folder is linked by its relative path: "/tmp/media/a
// b.wav" becomes "media/a b.wav", its space kept as it is. A file outside, such as one in
// /srv/other, gets a full file URL.
TEST_F(InsertCommands, PluginAndMovieFilesAreLinkedFromThePagesFolder)
{
    const struct {
        int command;
        const char* chosen;
        const char* src;
        int kind;
        unsigned filter;
    } rows[] = {
        {ID_INSERT_PLUGIN, "/tmp/media/a b.wav", "media/a b.wav", EMBED_PLUGIN, 140},
        {ID_INSERT_MOVIE, "/tmp/clip.avi", "clip.avi", EMBED_MOVIE, 142},
        {ID_INSERT_MOVIE, "/srv/other/clip.avi", "file:///srv/other/clip.avi", EMBED_MOVIE, 142},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chosen);
        Open("<p>x‸</p>"); // the page is /tmp/editing-case.html
        // A new answer object for each row keeps its list of questions at one entry, so the row's
        // own filter is the one checked.
        CFixedFileName file(row.chosen);
        RunId(row.command);
        ASSERT_EQ(file.asked.size(), 1u);
        EXPECT_EQ(file.asked[0].filterId, row.filter);
        EXPECT_TRUE(file.asked[0].openDialog);
        auto* embed = dynamic_cast<CEmbedElement*>(Nth(TAG_EMBED));
        ASSERT_NE(embed, nullptr);
        // The element keeps its source together with the surrounding quotes, so the expected value
        // has to add them.
        EXPECT_EQ(embed->m_strSrc.str(), "\"" + std::string(row.src) + "\"");
        EXPECT_EQ(embed->m_nKind, row.kind);
    }
    // A cancelled file dialog changes nothing.
    Open("<p>x‸</p>");
    const std::string before = s->Written();
    CFixedFileName cancel("");
    RunId(ID_INSERT_MOVIE);
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
}

// --- Date and time, and the component's properties ------------------------------

TEST_F(InsertCommands, DateAndTimeInsertsADateComponentThatComponentPropertiesRewrites)
{
    Open("<p>ab‸cd</p>");
    // Entry 1 is taken here so that entry 0 can serve as a different choice when the component is
    // rewritten below.
    ExpectDateChoice(1);
    const std::string after = Body(RunAndUndoId(ID_INSERT_DATE_TIME));
    // The wording of the entries is not fixed in the test; the page is compared with what the
    // dialog really offered. The copy is needed because the later dialog becomes the last one
    // shown.
    const std::string first = ShownDateEntry(1);
    const std::vector<std::string> entries =
        dialogs.ShownDialogs().back().initial.items.at(CDateTimeDlg::IDC_FORMATS);
    // One entry with the year is enough, so formats that leave it out do not fail the check.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const std::string& e) {
        return e.find("2024") != std::string::npos;
    })) << "the dialog offers the clock's day";
    EXPECT_EQ(after, "<p>ab" + kDateStart + first + kEnd + "cd</p>");
    ASSERT_NE(View().GetCurrentElement(), nullptr);
    EXPECT_EQ(View().GetCurrentElement()->GetText(), first) << "the date's run is current";

    // Component Properties from the date's run: another entry replaces the
    // text, in one step.
    CElement* component = Nth(TAG_RAZADI);
    // The component is looked up in the page as Redo left it. Its first child, the date's text, is
    // made current, so the command has to find the component from inside it.
    ASSERT_NE(component, nullptr);
    ASSERT_NE(component->GetTreeNode()->GetFirstChild(), nullptr);
    View().SetCurrentElement(component->GetTreeNode()->GetFirstChild()->GetElement(), true);
    ExpectDateChoice(0);
    const std::string changed = Body(RunAndUndoId(ID_COMPONENT_PROPERTIES));
    EXPECT_EQ(changed, "<p>ab" + kDateStart + ShownDateEntry(0) + kEnd + "cd</p>");
    EXPECT_NE(ShownDateEntry(0), first);
}

// Covers current elements that give no position for the date. In both cases it is appended after
// the last P, directly in the BODY and without a P of its own, and must still be a single undo
// step.
TEST_F(InsertCommands, DateAndTimeWithoutAPlaceForItRecordsTheWholePage)
{
    // No current element: the BODY takes the date, as a whole-page step.
    Open("<p>abc</p>");
    View().SetCurrentElement(nullptr, false);
    ExpectDateChoice(0);
    {
        const std::string after = Body(RunAndUndoId(ID_INSERT_DATE_TIME));
        EXPECT_EQ(after, "<p>abc</p>" + kDateStart + ShownDateEntry(0) + kEnd);
    }

    // The page's HTML element current: it has no grandparent to record.
    Open("<p>abc‸</p>");
    View().SetCurrentElement(Nth(TAG_HTML), false);
    ExpectDateChoice(0);
    {
        const std::string after = Body(RunAndUndoId(ID_INSERT_DATE_TIME));
        EXPECT_EQ(after, "<p>abc</p>" + kDateStart + ShownDateEntry(0) + kEnd);
    }

    // Cancel changes nothing.
    Open("<p>abc‸</p>");
    const std::string before = s->Written();
    // The script sets no control and closes with Cancel. The checks then cover the bytes and the
    // undo list, so an empty step would be noticed too.
    dialogs.Expect(CDateTimeDlg::IDD, {Step{{}, IDCANCEL}});
    RunId(ID_INSERT_DATE_TIME);
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
}

// The applet is current, not the component around it, so the command has to go from the applet to
// its component and choose the dialog from the component's type. The dialog is cancelled, which
// shows that the memory of the edited component is cleared without an OK as well.
TEST_F(InsertCommands, ComponentPropertiesOnAnAppletComponentReopensItsDialog)
{
    Open("<p>café‸</p><RAZADI TYPE=\"Clock\"><APPLET CODE=\"VivadovClock.class\" WIDTH=\"50\" "
         "HEIGHT=\"50\"></APPLET></RAZADI>");
    View().SetCurrentElement(Nth(TAG_APPLET), true);
    dialogs.Expect(CClockDlg::IDD, {{{}, IDCANCEL}});
    RunId(ID_COMPONENT_PROPERTIES);
    EXPECT_EQ(dialogs.ShownDialogs().at(0).initial.text.at(1556), "50") << "the dialog reads the applet";
    EXPECT_EQ(View().m_commandMemory.m_pComponentBeingEdited, nullptr) << "cleared afterwards";

    // A component of another kind opens nothing.
    Open("<RAZADI TYPE=\"DSN DATABASE\"><p>ab‸c</p></RAZADI>");
    // No dialog is scripted for this type, and the page must come through the command unchanged.
    const std::string before = s->Written();
    RunId(ID_COMPONENT_PROPERTIES);
    EXPECT_EQ(s->Written(), before);
}

// --- Scripts ------------------------------------------------------------------------

TEST_F(InsertCommands, LastModifiedWritesTheClocksDateAfterTheEmptyComment)
{
    Open("<p>ab‸</p>");
    const std::string after = Body(RunAndUndoId(ID_COMPONENT_LAST_MODIFIED));
    // Body drops line ends, so the date and the following "<!--" stand next to each other here.
    // The script's own text, checked further down, still has its line breaks.
    EXPECT_NE(after.find("<p>abThis page was last updated on: "
                         "<!--razadi position=START name=\"Date\" border=\"Show\" -->"
                         "<script language=\"JavaScript\"><!-- -->3/5/2024<!--"),
              std::string::npos)
        << after;
    EXPECT_NE(after.find("</script>" + kEnd + "</p>"), std::string::npos) << after;
    auto* script = dynamic_cast<CScriptElement*>(Nth(TAG_SCRIPT));
    ASSERT_NE(script, nullptr);
    const std::string code = script->GetText();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(code.rfind("<!-- -->3/5/2024\r\n<!--\r\n", 0), 0u) << code;
    // A line feed followed by a carriage return would mean either swapped line ends or two line
    // ends in a row, so zero rules out blank lines too.
    EXPECT_EQ(Count(code, "\n\r"), 0u) << "lines end in CR LF";
    EXPECT_EQ(Count(code, "\r\n"), 9u);
    // The path ends with the script itself, so the entry before the last is its parent.
    EXPECT_EQ(Path(script)[Path(script).size() - 2], TAG_RAZADI);
}

// The second run starts from the page that the first run's Redo left, so it meets a BODY that
// already has the onload call. A second script and component are added, while the attribute must
// stay as it is.
TEST_F(InsertCommands, StatusBarClockTwiceGivesTwoScriptsAndOneOnLoad)
{
    Open("<p>ab‸</p>");
    RunAndUndoId(ID_COMPONENT_STATUS_BAR_CLOCK);
    const std::string page = RunAndUndoId(ID_COMPONENT_STATUS_BAR_CLOCK);
    EXPECT_EQ(Count(page, "<script"), 2u);
    EXPECT_EQ(Count(page, "<!--razadi position=START"), 2u);
    EXPECT_EQ(Count(page, "onload="), 1u) << "OnLoad holds the call once";
    EXPECT_NE(page.find("<body onload=\"startClock()\">"), std::string::npos) << page;
    for (int n = 0; n < 2; ++n) {
        auto* script = dynamic_cast<CScriptElement*>(Nth(TAG_SCRIPT, n));
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->GetText(), StatusBarClockScript());
        EXPECT_EQ(script->GetParentElement()->GetTagCode(), TAG_RAZADI);
    }
}

// --- Source mode and the update rules --------------------------------------------

TEST_F(InsertCommands, SourceModeTypesEachCommandsText)
{
    // Used by the plug-in row alone. The file lies in the page's folder, so the typed tag holds
    // just "x.avi".
    CFixedFileName file("/tmp/x.avi");
    const struct {
        int command;
        std::string typed;
    } rows[] = {
        {ID_INSERT_APPLET, "<APPLET CODEBASE=\"\" CODE=\"\" HEIGHT=200 WIDTH=200></APPLET>"},
        {ID_INSERT_PLUGIN, "<EMBED SRC=\"x.avi\" HEIGHT=50 WIDTH=100>"},
        {ID_COMPONENT_LAST_MODIFIED,
         "<P>This page was last updated on: <SCRIPT LANGUAGE=\"JavaScript\">\n<!-- -->3/5/2024\n<!--\n"
         "document.write(document.lastModified)\n// -->\n</SCRIPT></P>"},
        {ID_COMPONENT_STATUS_BAR_CLOCK, StatusBarClockScript()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        Open("<p>café‸</p>");
        const std::string page = s->Written();
        // This switches to source mode and sets the caret, so the reference text below must be
        // taken after it and before the command types.
        CMemorySourceControl& control = SourceAfter("café");
        const std::string text(control.Text());
        const size_t at = text.find("café") + std::string("café").size();
        RunId(row.command);
        // The expected text is the old source with the row's text put in at the caret. Comparing
        // the whole of it also shows that nothing before or after the caret changed.
        EXPECT_EQ(std::string(control.Text()), text.substr(0, at) + row.typed + text.substr(at));
    }
    Open("<p>café‸</p>");
    CMemorySourceControl& control = SourceAfter("café");
    const std::string text(control.Text());
    // The date stands outside the table because its text is known only once the dialog has run. In
    // source mode the bare entry directly follows the caret position, with no component comment in
    // between.
    ExpectDateChoice(0);
    RunId(ID_INSERT_DATE_TIME);
    EXPECT_NE(std::string(control.Text()).find("café" + ShownDateEntry(0)), std::string::npos);
}

// Each row makes one element current and checks the commands listed for it. A command missing from
// both lists, such as the plug-in properties in the DATE TIME row, is not checked there.
TEST_F(InsertCommands, ObjectCommandsAreEnabledOnlyOnTheirElement)
{
    const struct {
        const char* body;
        int tag; // made current
        std::vector<int> enabled;
        std::vector<int> greyed;
    } rows[] = {
        {"<p>a<applet code=\"A.class\"></applet></p>",
         TAG_APPLET,
         {ID_APPLET_PROPERTIES},
         {ID_PLUGIN_PROPERTIES, ID_SAVE_IMAGE_AS, ID_COMPONENT_PROPERTIES}},
        {"<p>a<embed src=\"a.avi\"></p>",
         TAG_EMBED,
         {ID_PLUGIN_PROPERTIES},
         {ID_APPLET_PROPERTIES, ID_SAVE_IMAGE_AS, ID_COMPONENT_PROPERTIES}},
        {"<p>a<img src=\"a.gif\"></p>",
         TAG_IMG,
         {ID_SAVE_IMAGE_AS},
         {ID_APPLET_PROPERTIES, ID_PLUGIN_PROPERTIES, ID_COMPONENT_PROPERTIES}},
        {"<RAZADI TYPE=\"DATE TIME\">today</RAZADI>",
         TAG_TEXT,
         {ID_COMPONENT_PROPERTIES, ID_INSERT_DATE_TIME},
         {ID_APPLET_PROPERTIES, ID_SAVE_IMAGE_AS}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        Open(row.body);
        // These bodies carry no caret mark, so the current element is set by hand before the
        // states are asked for.
        View().SetCurrentElement(Nth(row.tag), true);
        for (int id : row.enabled)
            EXPECT_EQ(PageCommandState(View().CommandTarget(), *FindPageCommand(id)).state,
                      CommandState::Enable)
                << id;
        for (int id : row.greyed)
            EXPECT_EQ(PageCommandState(View().CommandTarget(), *FindPageCommand(id)).state,
                      CommandState::Disable)
                << id;
    }
    // Source mode: the commands that type there stay enabled.
    Open("<p>a<img src=\"a.gif\">‸</p>");
    // The page holds an image, yet Save Image As must be greyed once the source is shown, while
    // the inserting commands stay available.
    RunId(ID_VIEW_SOURCE);
    for (int id : {ID_INSERT_DATE_TIME, ID_INSERT_APPLET, ID_INSERT_PLUGIN, ID_INSERT_MOVIE, ID_INSERT_SYMBOL,
                   ID_COMPONENT_STATUS_BAR_CLOCK, ID_COMPONENT_LAST_MODIFIED})
        EXPECT_EQ(PageCommandState(View().CommandTarget(), *FindPageCommand(id)).state, CommandState::Enable)
            << id;
    EXPECT_EQ(PageCommandState(View().CommandTarget(), *FindPageCommand(ID_SAVE_IMAGE_AS)).state,
              CommandState::Disable);
}
