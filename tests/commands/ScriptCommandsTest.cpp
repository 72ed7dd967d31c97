// The script commands on a page: the Script dialog's skeletons, Insert
// Script in source and page mode, Script Properties, DHtml commands, Set
// Swap Image, Highlight Text and Page Load Effect as the page writes them,
// each one undo step; every script and handler they write passes
// `node --check`.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "PropertyDialogFixture.h"
#include "commands/ColorPalette.h"
#include "commands/DhtmlCommandsDlg.h"
#include "commands/ScriptCommands.h"
#include "commands/ScriptDlg.h"
#include "commands/ScriptEffectDlgs.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "elements/PageElements.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/ScriptedPrompts.h"
#include "platform/StringTable.h"
#include "text/MemorySourceControl.h"
#include "util/AppHoldings.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"

namespace {

// Lets the tests ignore the case of tags and attributes. Names and script text are folded too, so
// expected strings are in lower case: O'Brien is looked for as o'brien.
std::string Lower(std::string text)
{
    // The cast is needed because tolower is undefined for the negative values that bytes of é or 日
    // give where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Counts matches that do not overlap. part must hold at least one character, or the search would
// never move on.
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// A handler as a browser runs it: the attribute value without its quotes
// and with its character references decoded.
std::string HandlerCode(const std::string& stored)
{
    return UserTextOfValue(stored);
}

// What `node --check` says about code ("" when it parses), as a script or,
// with asHandler, as the body of an event handler.
std::string NodeCheck(const std::string& code, bool asHandler)
{
    // The process id keeps test processes running at the same time apart, the counter the calls
    // within one process.
    static int serial = 0;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("vivadov-node-check-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".js");
    {
        // The inner block closes the file, so its whole content is written before node reads it.
        std::ofstream out(file, std::ios::binary);
        // A handler may use return, which is a syntax error at the top level of a script, so its
        // code is checked inside a function.
        out << (asHandler ? "function handler(event) {\n" + code + "\n}\n" : code);
    }
    const std::string log = file.string() + ".log";
    const std::string command = "node --check '" + file.string() + "' >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::string output;
    if (status != 0) {
        std::ifstream in(log);
        output.assign(std::istreambuf_iterator<char>(in), {});
        // An empty result means success, so a failure without a message needs a text of its own.
        if (output.empty())
            output = "node failed";
    }
    std::filesystem::remove(file);
    std::filesystem::remove(log);
    return output;
}

bool HaveNode()
{
    return std::system("node --version >/dev/null 2>&1") == 0;
}

// Adds scripted prompts to the dialog script of the base class. RunId looks a command up by its
// number, runs it and lets the page settle, so a test can read the page right after it.
class ScriptCommands : public PropertyDialogTest {
protected:
    void TearDown() override
    {
        PropertyDialogTest::TearDown();
        EXPECT_EQ(prompts.Check(), "");
    }
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }
    // The page as written, lower case, line ends dropped.
    std::string Page()
    {
        std::string page = s->Written();
        std::erase(page, '\r');
        std::erase(page, '\n');
        return Lower(page);
    }
    // Answers the text from the start of HEAD up to its end tag, or nothing if either tag is
    // missing, so a search in it cannot match the body by mistake.
    std::string Head()
    {
        const std::string page = Page();
        const size_t open = page.find("<head>");
        const size_t close = page.find("</head>");
        return open == std::string::npos || close == std::string::npos ? std::string()
                                                                       : page.substr(open, close - open);
    }
    void RunId(int id)
    {
        const PageCommand* command = FindPageCommand(id);
        // ASSERT leaves this helper, not the test that called it; it keeps a null command from
        // being used below.
        ASSERT_NE(command, nullptr) << id;
        EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *command)) << id;
        s->Settle();
    }
    void MakeCurrent(int tag, int n = 0)
    {
        // n goes down only on elements with the tag, since the tag is compared first: with n as 1
        // the first match is passed over and the second taken.
        for (CTreeNode* node = s->Root(); node; node = CPageTree::NextInOrder(node, s->Root()))
            if (node->GetTagCode() == tag && n-- == 0) {
                View().SetCurrentElement(node->GetElement(), true);
                return;
            }
        ADD_FAILURE() << "no element " << tag;
    }
    // Every element of tag, in page order.
    std::vector<CElement*> All(int tag)
    {
        std::vector<CElement*> found;
        for (CTreeNode* node = s->Root(); node; node = CPageTree::NextInOrder(node, s->Root()))
            if (node->GetTagCode() == tag)
                found.push_back(node->GetElement());
        return found;
    }

    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
};

// --- The Script dialog -------------------------------------------------------------

TEST(ScriptDlg, SwapsTheSkeletonsUntilTheScriptIsEdited)
{
    const std::string vb = CScriptDlg::Skeleton(CScriptDlg::LANGUAGE_VBSCRIPT);
    const std::string js = CScriptDlg::Skeleton(CScriptDlg::LANGUAGE_JAVASCRIPT);
    // The closing line has to be a comment in the script's own language: an apostrophe starts one
    // in VBScript, two slashes in JavaScript.
    ASSERT_TRUE(vb.ends_with("end sub\r\n\r\n' -->")) << "a VBScript comment closes the VBScript skeleton";
    ASSERT_TRUE(js.ends_with(" }\r\n\r\n// -->"));
    CScriptDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_controls.text[IDC_SC_TEXT], vb) << "a new script starts as VBScript";
    EXPECT_FALSE(dialog.IsControlEnabled(IDC_SC_OTHER_TEXT));
    // The three radio buttons share one value, stored under the first of them: 0 VBScript, 1
    // JavaScript, 2 other. It is set before the command is sent, so the dialog finds the new
    // choice when it handles the command.
    auto choose = [&](int radio, int index) {
        dialog.m_controls.text[IDC_SC_VBSCRIPT] = std::to_string(index);
        EXPECT_EQ(dialog.OnCommand(radio), 0);
        return dialog.m_controls.text[IDC_SC_TEXT];
    };
    EXPECT_EQ(choose(IDC_SC_JAVASCRIPT, 1), js);
    EXPECT_EQ(choose(IDC_SC_VBSCRIPT, 0), vb);
    EXPECT_EQ(choose(IDC_SC_OTHER, 2), vb) << "another language leaves the text";
    EXPECT_TRUE(dialog.IsControlEnabled(IDC_SC_OTHER_TEXT));
    // After the detour through another language the text is still the VBScript skeleton, so it
    // counts as unedited and is swapped.
    EXPECT_EQ(choose(IDC_SC_JAVASCRIPT, 1), js);
    EXPECT_FALSE(dialog.IsControlEnabled(IDC_SC_OTHER_TEXT));
    // A text box hands lines back with "\n" alone: still the skeleton.
    std::string plain = js;
    std::erase(plain, '\r');
    dialog.m_controls.text[IDC_SC_TEXT] = plain;
    EXPECT_EQ(choose(IDC_SC_VBSCRIPT, 0), vb);
    // One typed character makes it the user's script.
    dialog.m_controls.text[IDC_SC_TEXT] = vb + "x";
    EXPECT_EQ(choose(IDC_SC_JAVASCRIPT, 1), vb + "x");
    EXPECT_EQ(choose(IDC_SC_VBSCRIPT, 0), vb + "x");
    // Enter does not close the dialog; its "OK" does.
    EXPECT_EQ(dialog.OnCommand(IDOK), 0);
    // An answer of 0 keeps the dialog open; another value ends it with that value.
    EXPECT_EQ(dialog.OnCommand(IDC_SC_OK), IDOK);
    EXPECT_EQ(dialog.m_strScript, vb + "x");
}

TEST(ScriptDlg, ReadsTheLanguageAttribute)
{
    // A name other than the two known ones comes back in other, without quotes and in its own
    // case. JScript is not taken for JavaScript.
    const struct {
        const char* value;
        int language;
        const char* other;
    } rows[] = {
        {"\"vbscript\"", CScriptDlg::LANGUAGE_VBSCRIPT, ""}, // any case, quotes stripped
        {"JAVASCRIPT", CScriptDlg::LANGUAGE_JAVASCRIPT, ""},
        {"\"JScript\"", CScriptDlg::LANGUAGE_OTHER, "JScript"},
    };
    for (const auto& row : rows) {
        std::string other;
        EXPECT_EQ(CScriptDlg::LanguageOf(row.value, other), row.language) << row.value;
        EXPECT_EQ(other, row.other) << row.value;
    }
}

// --- Insert Script and Script Properties ------------------------------------------------

TEST_F(ScriptCommands, SourceModeTypesAnEmptyScriptWithoutADialog)
{
    Open("<p>café‸</p>");
    // Taken before the switch to source view, to show that typing there does not reach the page
    // yet.
    const std::string page = s->Written();
    RunId(ID_VIEW_SOURCE);
    ASSERT_TRUE(View().InSourceMode());
    CMemorySourceControl& control = s->window.sourceControl;
    const std::string text(control.Text());
    // Positions are byte offsets: café is five bytes in UTF-8, so its size is measured and not
    // counted in letters.
    const size_t at = text.find("café") + std::string("café").size();
    control.SetSelection(at, at);
    RunId(ID_INSERT_SCRIPT);
    EXPECT_EQ(std::string(control.Text()),
              text.substr(0, at) + "<SCRIPT TYPE=\"text/javascript\"></SCRIPT>" + text.substr(at));
    EXPECT_EQ(s->Written(), page) << "the page is not touched";
}

TEST_F(ScriptCommands, PageModeInsertsTheScriptAtTheCaretWithItsLanguage)
{
    // The mark ‸ in the opened page is the caret. The second row chooses no language and gets
    // VBScript, the starting choice. The third needs two steps, because the box for the name is
    // greyed until the third button is chosen.
    const struct {
        std::vector<Step> steps;
        const char* start; // the SCRIPT's start tag as written
        const char* text;
    } rows[] = {
        {{{{{IDC_SC_VBSCRIPT, "1"}, {IDC_SC_TEXT, "go();"}}, IDC_SC_OK}},
         "<script language=\"javascript\">",
         "go();"},
        {{{{{IDC_SC_TEXT, "MsgBox 1"}}, IDC_SC_OK}}, "<script language=\"vbscript\">", "msgbox 1"},
        // Another language's name is written as typed, escaped.
        {{{{{IDC_SC_VBSCRIPT, "2"}}, IDC_SC_OTHER},
          {{{IDC_SC_OTHER_TEXT, "Tcl\"x"}, {IDC_SC_TEXT, "t"}}, IDC_SC_OK}},
         "<script language=\"tcl&quot;x\">",
         "t"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start);
        Open("<p>ab日‸def</p>");
        dialogs.Expect(CScriptDlg::IDD, row.steps);
        const std::string after = Lower(RunAndUndo([&] {
            RunId(ID_INSERT_SCRIPT);
            return IDOK;
        }));
        // The run is split at the caret, behind a character of several bytes, and the script
        // stands between the two halves.
        EXPECT_TRUE(Has(after, std::string("<p>ab日") + row.start + row.text + "</script>def</p>")) << after;
        EXPECT_FALSE(Has(after.substr(0, after.find("<body")), "<script")) << "never in HEAD";
    }
    // At the start of a run the script goes before it; Cancel adds nothing.
    Open("<p>‸abc</p>");
    dialogs.Expect(CScriptDlg::IDD, {{{{IDC_SC_TEXT, "x"}}, IDC_SC_OK}});
    RunId(ID_INSERT_SCRIPT);
    EXPECT_TRUE(Has(Page(), "<p><script language=\"vbscript\">x</script>abc</p>")) << Page();
    const std::string before = s->Written();
    dialogs.Expect(CScriptDlg::IDD, {{{}, IDCANCEL}});
    RunId(ID_INSERT_SCRIPT);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(ScriptCommands, ScriptPropertiesChangesOnlyTheLanguageAndTheTextInOneStep)
{
    // The ID shows that an attribute the dialog does not edit stays as it is.
    Open("<p>x‸</p><script language=\"vbscript\" id=\"s1\">MsgBox 1</script>");
    MakeCurrent(TAG_SCRIPT);
    s->doc->SetModified(false);
    dialogs.Expect(CScriptDlg::IDD, {{{{IDC_SC_VBSCRIPT, "1"}, {IDC_SC_TEXT, "alert(1);"}}, IDC_SC_OK}});
    const std::string after = Lower(RunAndUndo([&] {
        RunId(ID_SCRIPT_PROPERTIES);
        return IDOK;
    }));
    EXPECT_EQ(Shown().text.at(IDC_SC_VBSCRIPT), "0") << "vbscript in quotes opens as VBScript";
    EXPECT_EQ(Shown().text.at(IDC_SC_TEXT), "MsgBox 1");
    EXPECT_TRUE(Has(after, "<script language=\"javascript\" id=\"s1\">alert(1);</script>")) << after;
    // An OK with nothing changed keeps the page's bytes and records nothing.
    MakeCurrent(TAG_SCRIPT);
    // RunAndUndo has taken the change back, so the dialog opens on the VBScript text again and OK
    // hands back the same values.
    const std::string page = s->Written();
    const size_t steps = UndoSteps();
    // Cleared so that the check at the end sees the effect of this OK alone.
    s->doc->SetModified(false);
    dialogs.Expect(CScriptDlg::IDD, {{{}, IDC_SC_OK}});
    RunId(ID_SCRIPT_PROPERTIES);
    EXPECT_EQ(s->Written(), page);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(s->doc->IsModified());
}

// --- DHtml commands ----------------------------------------------------------------------

TEST_F(ScriptCommands, DhtmlAddsTheHandlerAndOneHeadScriptAndAsksBeforeReplacingIt)
{
    Open("<p>a‸<img src=\"p.gif\" alt=\"p\"></p>");
    MakeCurrent(TAG_IMG);
    const int onMouseOver = 13;
    // Pins the event's position and the length of the list, so a changed order or a lost entry is
    // noticed before the dialog runs.
    ASSERT_EQ(CDhtmlCommandsDlg::EventNames().at(onMouseOver), "OnMouseOver");
    ASSERT_EQ(CDhtmlCommandsDlg::EventNames().size(), 16u);
    // The first step chooses the event and sends the list's command; the second accepts the
    // function the dialog then offers.
    dialogs.Expect(CDhtmlCommandsDlg::IDD, {{{{IDC_DH_COMMAND, "OnMouseOver"}}, IDC_DH_COMMAND}, {{}, IDOK}});
    const std::string after = Lower(RunAndUndo([&] {
        RunId(ID_DHTML);
        return IDOK;
    }));
    EXPECT_EQ(Shown().text.at(IDC_DH_TAG), "IMG");
    EXPECT_TRUE(Has(after, "<img src=\"p.gif\" alt=\"p\" onmouseover=\"rud_onmouseover()\">")) << after;
    // Cut from the text RunAndUndo returned, since the page itself is undone by now and Head would
    // read it without the script.
    std::string head = after.substr(0, after.find("</head>"));
    std::erase(head, '\r');
    std::erase(head, '\n');
    EXPECT_EQ(Count(head, "<script"), 1u) << head;
    EXPECT_TRUE(Has(head, "<script language=\"javascript\">function rud_onmouseover()"
                          "{ return alert(\"add your code here.\"); }"))
        << head;

    // Again: the question; No keeps the dialog open, Yes rewrites the one script.
    RunId(ID_EDIT_REDO);
    MakeCurrent(TAG_IMG);
    prompts.Expect("The same function name already exists", IDNO);
    prompts.Expect("The same function name already exists", IDYES);
    // The edited function stays in the dialog after No, so the last step presses OK with nothing
    // typed and Yes writes that text.
    dialogs.Expect(CDhtmlCommandsDlg::IDD,
                   {{{{IDC_DH_COMMAND, "OnMouseOver"}}, IDC_DH_COMMAND},
                    {{{IDC_DH_CONTENTS, "function Rud_OnMouseOver()\r\n{ window.status = 'x'; }\r\n"}}, IDOK},
                    {{}, IDOK}});
    RunId(ID_DHTML);
    EXPECT_EQ(Count(Head(), "<script"), 1u) << Head();
    EXPECT_TRUE(Has(Head(), "window.status = 'x';")) << Head();
    EXPECT_EQ(Count(Page(), "onmouseover="), 1u) << Page();
}

TEST_F(ScriptCommands, DhtmlOnPlainTextGoesToItsCellAndSaysSo)
{
    Open("<table><tr><td>ce‸ll</td></tr></table>");
    // The caret is in text, which cannot carry a handler, so the cell around it gets the handler
    // and the prompt names that cell.
    prompts.Expect("Rud_OnClick() has been placed in <TD>.", IDOK);
    dialogs.Expect(CDhtmlCommandsDlg::IDD, {{{{IDC_DH_COMMAND, "OnClick"}}, IDC_DH_COMMAND}, {{}, IDOK}});
    RunId(ID_DHTML);
    EXPECT_TRUE(Has(Page(), "<td onclick=\"rud_onclick()\">cell</td>")) << Page();
}

// --- Set Swap Image -------------------------------------------------------------------------

TEST_F(ScriptCommands, SwapImageLinksTheImageNamesItAndAddsTheScript)
{
    const struct {
        const char* body;
        const char* name; // the NAME the IMG gets
    } rows[] = {
        {"<p>a‸<img src=\"p.gif\"></p>", "imageobj0"},
        // The smallest number no element of the page has.
        {"<p><img name=\"ImageObj0\" src=\"q.gif\">a‸<img src=\"p.gif\"></p>", "imageobj1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        Open(row.body);
        // The last image is the one without a name: index 0 in the first page, 1 in the second.
        MakeCurrent(TAG_IMG, static_cast<int>(All(TAG_IMG).size()) - 1);
        // The picture is in the page's own folder, so the handler gets its name without the path.
        dialogs.Expect(CSetSwapImageDlg::IDD, {{{{IDC_SE_SWAP_IMAGE, "/tmp/O'Brien.gif"}}, IDOK}});
        const std::string after = Lower(RunAndUndo([&] {
            RunId(ID_SET_SWAP_IMAGE);
            return IDOK;
        }));
        // The handler's strings are in single quotes, so the apostrophe in the file name needs a
        // backslash or the string would end at O. Moving the mouse out puts back the image's own
        // SRC, p.gif.
        EXPECT_TRUE(Has(after, "<a href=\"javascript:void(0)\" onmouseover=\"swapimage('document." +
                                   std::string(row.name) +
                                   "','o\\'brien.gif')\" onmouseout=\"swapimage('document." + row.name +
                                   "','p.gif')\"><img src=\"p.gif\" name=\"" + row.name + "\"></a>"))
            << after;
        EXPECT_EQ(Count(after, "function swapimage()"), 1u) << after;
    }
    // An empty swap image clears the link's handlers and keeps the link.
    Open("<p><a href=\"x.htm\" onmouseover=\"SwapImage('document.i','a.gif')\" "
         "onmouseout=\"SwapImage('document.i','b.gif')\"><img name=\"i\" src=\"b.gif\"></a>‸</p>");
    MakeCurrent(TAG_IMG);
    dialogs.Expect(CSetSwapImageDlg::IDD, {{{{IDC_SE_SWAP_IMAGE, ""}}, IDOK}});
    RunId(ID_SET_SWAP_IMAGE);
    EXPECT_EQ(Shown().text.at(IDC_SE_SWAP_IMAGE), "a.gif") << "the picture swapped in shows first";
    EXPECT_EQ(Shown().text.at(IDC_SE_LINK), "/tmp/x.htm") << "the link as the page's folder resolves it";
    // NAME stays although the swap is gone, and HREF stays as it was written, not in the resolved
    // form the dialog showed.
    EXPECT_TRUE(Has(Page(), "<a href=\"x.htm\"><img src=\"b.gif\" name=\"i\"></a>")) << Page();
}

TEST(SwapImageList, KeepsAtMost29PicturesAndNoTwins)
{
    // Of the 31 pictures, p0 to p28 fill slots 0 to 28; p29 and p30 are dropped because a full
    // list takes no more.
    RecentList list;
    for (int i = 0; i < 31; ++i)
        CSetSwapImageDlg::AddSwapImage("p" + std::to_string(i) + ".gif", list);
    CSetSwapImageDlg::AddSwapImage("p3.gif", list);
    EXPECT_EQ(list.count, 29);
    EXPECT_EQ(list.entries[28], "p28.gif");
    EXPECT_TRUE(list.entries[29].empty());

    RecentStringList links;
    // The empty link and the repeated one are both ignored, so slot 1 is still free after three
    // calls.
    AddLinkToRecentList("a.htm", links);
    AddLinkToRecentList("", links);
    AddLinkToRecentList("a.htm", links);
    EXPECT_EQ(links[0], "a.htm");
    EXPECT_TRUE(links[1].empty());
    // a.htm holds slot 0, so l0 to l28 fill slots 1 to 29. From l29 on each link overwrites slot
    // 29, which ends with l39.
    for (int i = 0; i < 40; ++i)
        AddLinkToRecentList("l" + std::to_string(i), links);
    EXPECT_EQ(links[29], "l39") << "a full list takes the newest link in its last slot";
}

// --- Highlight Text -------------------------------------------------------------------------

TEST_F(ScriptCommands, HighlightTextWrapsTheRunInALinkWithItsColours)
{
    Open("<p>plain te‸xt</p>");
    dialogs.Expect(CHighlightTextDlg::IDD, {{{}, IDOK}});
    const std::string after = Lower(RunAndUndo([&] {
        RunId(ID_HIGHLIGHT_COLOR);
        return IDOK;
    }));
    EXPECT_EQ(Shown().text.at(IDC_SE_HIGHLIGHT_COLOR), ColorButtonText(255)) << "red at first";
    EXPECT_TRUE(Shown().disabled.count(IDC_SE_LINK)) << "no selection: no new link";
    // The expected text stops before the mouse-out colour, which this test leaves open.
    EXPECT_TRUE(Has(after, "<a href=\"javascript:void(0)\" onmouseover=\"this.style.color='red'\" "
                           "onmouseout=\"this.style.color='"))
        << after;

    // A typed link is written quoted and escaped.
    Open("<p>‹go› on</p>");
    dialogs.Expect(CHighlightTextDlg::IDD, {{{{IDC_SE_LINK, "a.htm?x=\"1\"&y=2"}}, IDOK}});
    RunId(ID_HIGHLIGHT_COLOR);
    EXPECT_TRUE(Has(Page(), "<a href=\"a.htm?x=&quot;1&quot;&amp;y=2\" onmouseover=")) << Page();
    // The recent list keeps the link as typed, not in the escaped form written to the page.
    EXPECT_EQ(AppHoldings()->Recent(CAppHoldings::RecentListId::Linked).entries[0], "a.htm?x=\"1\"&y=2");
}

// --- Page Load Effect -----------------------------------------------------------------------

TEST(PageLoadEffectIds, ParseKindAndDirection)
{
    // An ID is the prefix RudPageLoad, a kind (Flyin 0, Elast 1), three letters for the direction
    // and a number; here BTT is 0, TTB 3 and RTT 5. XYZ gives a valid kind with direction -1. The
    // prefix must match in case, and an unknown kind gives -1 for both.
    const struct {
        const char* id;
        int kind;
        int direction;
    } rows[] = {
        {"RudPageLoadFlyinBTT0", 0, 0},
        {"RudPageLoadElastTTB3", 1, 3},
        {"RudPageLoadFlyinRTT12", 0, 5},
        {"RudPageLoadFlyinXYZ0", 0, -1},
        {"RudPageLoad", -1, -1},
        {"rudpageloadFlyinBTT0", -1, -1},
        {"Photo", -1, -1},
        {"RudPageLoadOther", -1, -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CPageLoadEffectDlg::ParseEffectKind(row.id), row.kind) << row.id;
        EXPECT_EQ(CPageLoadEffectDlg::ParseEffectDirection(row.id), row.direction) << row.id;
    }
}

TEST_F(ScriptCommands, FlyInGivesEachBlockItsIdAndStyleAndDeleteTakesThemOff)
{
    Open("<p>one</p><p>two</p>");
    // Each group of radio buttons keeps its choice under its first button: effect 0 is fly in, and
    // direction 4 is from the left, written as LTR in the ID.
    const std::map<int, std::string> flyInFromLeft = {{IDC_PL_FLY_IN, "0"}, {IDC_PL_FROM_BOTTOM, "4"}};
    for (const char* text : {"one", "two"}) {
        View().SetCurrentElement(s->Run(text), true);
        dialogs.Expect(CPageLoadEffectDlg::IDD, {{flyInFromLeft, IDOK}});
        RunAndUndo([&] {
            RunId(ID_PAGE_LOAD_EFFECT);
            return IDOK;
        });
        // RunAndUndo leaves the page undone. Redo puts the effect back, because the second block
        // gets number 1 only if number 0 is in use.
        RunId(ID_EDIT_REDO);
    }
    const std::string page = Page();
    EXPECT_TRUE(
        Has(page, "<p id=\"rudpageloadflyinltr0\" style=\"position: relative; visibility: hidden\">one</p>"))
        << page;
    EXPECT_TRUE(
        Has(page, "<p id=\"rudpageloadflyinltr1\" style=\"position: relative; visibility: hidden\">two</p>"))
        << page;
    EXPECT_EQ(Count(Head(), "<script"), 1u);
    EXPECT_TRUE(Has(Head(), "<script language=\"javascript\" name=\"rudpageload\">")) << Head();
    EXPECT_TRUE(Has(page, "<body onload=\"rudpageload();\">")) << page;

    // The dialog on the second block shows its effect; Delete empties the
    // ID and the STYLE and leaves the script.
    View().SetCurrentElement(s->Run("two"), true);
    dialogs.Expect(CPageLoadEffectDlg::IDD, {{{{IDC_PL_DELETE, "1"}}, IDOK}});
    RunId(ID_PAGE_LOAD_EFFECT);
    EXPECT_EQ(Shown().text.at(IDC_PL_FROM_BOTTOM), "4");
    // The attributes are gone altogether, not written with empty values.
    EXPECT_TRUE(Has(Page(), "<p>two</p>")) << Page();
    // The first block keeps its effect and still needs the script.
    EXPECT_TRUE(Has(Page(), "rudpageloadflyinltr0"));
    EXPECT_TRUE(Has(Head(), "name=\"rudpageload\">")) << Head();
}

TEST_F(ScriptCommands, PageLoadEffectOpensOnTheBlocksEffect)
{
    // Photo is an ID but no effect, so the dialog opens with the same defaults as for a block
    // without an ID, and Delete is greyed.
    const struct {
        const char* body;
        const char* effect;
        const char* direction;
        bool canDelete;
    } rows[] = {
        {"<p id=\"RudPageLoadElastTTB3\">x‸</p>", "1", "3", true},
        {"<p id=\"Photo\">x‸</p>", "0", "0", false},
        {"<p>x‸</p>", "0", "0", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        Open(row.body);
        dialogs.Expect(CPageLoadEffectDlg::IDD, {{{}, IDCANCEL}});
        RunId(ID_PAGE_LOAD_EFFECT);
        EXPECT_EQ(Shown().text.at(IDC_PL_FLY_IN), row.effect);
        EXPECT_EQ(Shown().text.at(IDC_PL_FROM_BOTTOM), row.direction);
        EXPECT_EQ(Shown().disabled.count(IDC_PL_DELETE) == 0, row.canDelete);
        // Compares two conditions: From left must be greyed exactly when the effect is Elastic.
        EXPECT_EQ(Shown().disabled.count(IDC_PL_FROM_LEFT) == 1, std::string(row.effect) == "1")
            << "Elastic moves only up or down";
    }
    // Choosing Elastic while From right is chosen goes to From bottom.
    CPageLoadEffectDlg dialog(nullptr);
    dialog.OnInitDialog();
    // Direction 1 is From right. Both values are set before the command, which then moves the
    // direction to 0.
    dialog.m_controls.text[IDC_PL_FROM_BOTTOM] = "1";
    dialog.m_controls.text[IDC_PL_FLY_IN] = "1";
    EXPECT_EQ(dialog.OnCommand(IDC_PL_ELASTIC), 0);
    EXPECT_EQ(dialog.m_controls.text[IDC_PL_FROM_BOTTOM], "0");
    EXPECT_FALSE(dialog.IsControlEnabled(IDC_PL_FROM_RIGHT));
    EXPECT_TRUE(dialog.IsControlEnabled(IDC_PL_FROM_TOP));
}

TEST_F(ScriptCommands, AnEffectOnTextInACellGetsASpanAndThePagesOnLoadStays)
{
    Open("<table><tr><td>ce‸ll</td></tr></table>");
    // The value is given with its quotes, since that is how attribute values are stored.
    s->view.GetPaneBodyElement()->SetAttributes(
        std::vector<ParsedAttribute>{{ATTR_ONLOAD, "onload", "\"init()\""}});
    dialogs.Expect(CPageLoadEffectDlg::IDD, {{{}, IDOK}});
    RunId(ID_PAGE_LOAD_EFFECT);
    // The text lies directly in the cell, so a SPAN is put around it to carry ID and STYLE, and
    // the cell gets no attributes. An OK with nothing set gives fly in from the bottom, BTT.
    EXPECT_TRUE(Has(Page(),
                    "<td><span id=\"rudpageloadflyinbtt0\" style=\"position: relative; visibility: hidden\">"
                    "cell</span></td>"))
        << Page();
    // The page's own code is kept and comes first, joined by a semicolon, so it runs before the
    // effect.
    EXPECT_TRUE(Has(Page(), "<body onload=\"init(); rudpageload();\">")) << Page();
}

// --- Every generated script parses ---------------------------------------------------------------

TEST_F(ScriptCommands, EveryGeneratedScriptAndHandlerPassesNodeCheck)
{
    if (!HaveNode())
        GTEST_SKIP() << "node is not installed (Debian package nodejs): the scripts are not checked";
    std::vector<std::pair<std::string, bool>> codes; // code, is a handler
    codes.push_back({CScriptDlg::Skeleton(CScriptDlg::LANGUAGE_JAVASCRIPT), false});

    // Swap image with a quote in the picture's name, DHtml, highlight, page
    // load: the page's head scripts and the handlers they set.
    Open("<p>a‸<img src=\"p.gif\"> text</p><p>two</p>");
    // The commands run on the same page without Undo, so that it ends up with all their scripts
    // and handlers.
    MakeCurrent(TAG_IMG);
    // The apostrophe could end the script's string, and the double quotes could end the attribute
    // around it.
    dialogs.Expect(CSetSwapImageDlg::IDD, {{{{IDC_SE_SWAP_IMAGE, "/tmp/O'Brien \"x\".gif"}}, IDOK}});
    RunId(ID_SET_SWAP_IMAGE);
    MakeCurrent(TAG_IMG);
    dialogs.Expect(CDhtmlCommandsDlg::IDD, {{{{IDC_DH_COMMAND, "OnClick"}}, IDC_DH_COMMAND}, {{}, IDOK}});
    RunId(ID_DHTML);
    View().SetCurrentElement(s->Run(" text"), true);
    dialogs.Expect(CHighlightTextDlg::IDD, {{{}, IDOK}});
    RunId(ID_HIGHLIGHT_COLOR);
    View().SetCurrentElement(s->Run("two"), true);
    dialogs.Expect(CPageLoadEffectDlg::IDD, {{{}, IDOK}});
    RunId(ID_PAGE_LOAD_EFFECT);

    for (CElement* script : All(TAG_SCRIPT))
        codes.push_back({script->GetText(), false});
    // Every event handler of the written page.
    const std::string written = s->Written();
    // Matches attributes in double quotes whose name starts with on. The second group keeps the
    // quotes, because HandlerCode takes the value as stored.
    const std::regex handler("\\s(on[a-z]+)=(\"[^\"]*\")", std::regex::icase);
    size_t handlers = 0;
    for (std::sregex_iterator it(written.begin(), written.end(), handler), end; it != end; ++it, ++handlers)
        codes.push_back({HandlerCode((*it)[2].str()), true});
    // The fixed count shows that the pattern found all the handlers; one that matched nothing
    // would leave the loop below with none to check.
    EXPECT_EQ(handlers, 6u) << "swap in and out, click, highlight over and out, load:\n" << written;
    EXPECT_EQ(All(TAG_SCRIPT).size(), 3u) << "SwapImage, Rud_OnClick and RudPageLoad";
    for (const auto& [code, isHandler] : codes) {
        // Empty code would parse without an error, so it is ruled out first.
        EXPECT_FALSE(code.empty());
        EXPECT_EQ(NodeCheck(code, isHandler), "") << code;
    }
    // A broken handler is caught, so the check checks.
    EXPECT_NE(NodeCheck("SwapImage('document.a','O'Brien.gif')", true), "");
}

// Two blocks flown in from the left: each has its own ID and STYLE, and the
// page is the one tests/scripts/page_load_browser.sh opens in Chromium (it
// names the file in VIVADOV_PAGE_LOAD_PAGE).
TEST_F(ScriptCommands, TwoBlocksFlyInWithTheirOwnIds)
{
    Open("<p>first block</p><div>second block</div>");
    // Nothing is undone between the rounds, so the second block finds number 0 in use and takes 1.
    // P and DIV both carry the attributes themselves, without a SPAN.
    for (const char* text : {"first block", "second block"}) {
        View().SetCurrentElement(s->Run(text), true);
        dialogs.Expect(CPageLoadEffectDlg::IDD, {{{{IDC_PL_FROM_BOTTOM, "4"}}, IDOK}});
        RunId(ID_PAGE_LOAD_EFFECT);
    }
    const std::string page = s->Written();
    const std::string hidden = " style=\"position: relative; visibility: hidden\">";
    // The folded copy is for comparing; the file below gets the page as written.
    EXPECT_TRUE(Has(Lower(page), "<p id=\"rudpageloadflyinltr0\"" + hidden + "first block</p>")) << page;
    EXPECT_TRUE(Has(Lower(page), "<div id=\"rudpageloadflyinltr1\"" + hidden + "second block</div>")) << page;
    if (const char* out = std::getenv("VIVADOV_PAGE_LOAD_PAGE"))
        std::ofstream(out, std::ios::binary) << page;
}

} // namespace
