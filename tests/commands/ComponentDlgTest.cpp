// The frame every component dialog shares: the value formats, the APPLET
// OK builds, the read-back of an existing component (alignment, PARAMs,
// link), the hyperlink option with its recent list, the wizard's caption,
// the colour defaults and the link browse button.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PageSessionTest.h"
#include "TestComponentDlg.h"
#include "commands/ComponentDlg.h"
#include "elements/ObjectElements.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/ProgramLauncher.h"
#include "platform/ScriptedPrompts.h"
#include "shell/RazoruApp.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"

namespace {

// Checks the frame the component dialogs share, first its plain format functions, then whole runs
// of a TestComponentDlg. A run opens a page, constructs the dialog with an existing applet or
// null, calls OnInitDialog, edits m_controls, sends OnCommand and reads GetResult and
// ResultParams. Page, document and recent links come from the session s, so the dialog and the
// assertions look at the same state. OnInitDialog has to come before the edits, as it fills
// members and controls. The link browse rules are checked through a launcher that records
// addresses.
class ComponentDlg : public PageSessionTest {
protected:
    // Searches anew on each call, as a test may open several pages. Null means that the page has
    // no APPLET or that the node's element is of another class.
    CAppletElement* Applet()
    {
        CTreeNode* node = s->doc->GetPageTree()->FindDescendantByTag(TAG_APPLET, s->Root());
        return node ? dynamic_cast<CAppletElement*>(node->GetElement()) : nullptr;
    }
    // Answers a reference into the application's holdings, so a test can plant an entry before the
    // dialog opens and see afterwards what OK put in front.
    RecentStringList& Recent() { return s->app.Recent(CAppHoldings::RecentListId::Linked).entries; }
};

} // namespace

// The rows go from text to code to list entry, the second loop from entry to code to keyword.
// Codes and entries are numbered differently: absmiddle has code 4 but is entry 2.
TEST(ComponentFormats, AlignmentKeywordsAndChoices)
{
    struct Row {
        const char* align; // as an applet holds it
        int code;          // AlignCodeOfText
        int index;         // the drop list's entry it shows
    };
    // Several keywords share an entry, so reading and writing are not mirror images: absbottom and
    // BASELINE both show as entry 3, which writes BOTTOM.
    const Row rows[] = {
        {"absbottom", 5, 3}, {"\"BASELINE\"", 5, 3},
        {"TextTop", 6, 1},   {"absmiddle", 4, 2},
        {"LEFT", 1, 4},      {"\"right\"", 2, 5},  // bare or quoted, any case
        {"CENTER", 3, 0},    {"\"center\"", 3, 0}, // CENTER shows as None
        {"JUSTIFY", 0, 0},   {"", 0, 0},           // no component keyword
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AlignCodeOfText(row.align), row.code) << row.align;
        EXPECT_EQ(AlignIndexOfCode(row.code), row.index) << row.align;
    }
    // Each entry writes its own keyword; None writes none.
    const std::vector<std::string> written{"", "TOP", "MIDDLE", "BOTTOM", "LEFT", "RIGHT"};
    for (int index = 0; index < 6; ++index) {
        const int code = AlignCodeOfIndex(index);
        // AlignKeyword is asked only for a code other than 0; code 0 stands for the empty string
        // here.
        EXPECT_EQ(code ? AlignKeyword(code) : std::string(), written[static_cast<size_t>(index)]);
        // Entry to code and back holds for the six entries. The other direction loses information,
        // since codes 0 and 3 both show as entry 0.
        EXPECT_EQ(AlignIndexOfCode(code), index);
    }
}

TEST(ComponentFormats, StylesColoursAndComponentStrings)
{
    EXPECT_EQ(ComponentStyleValue(false, false), "");
    EXPECT_EQ(ComponentStyleValue(true, false), "BOLD");
    EXPECT_EQ(ComponentStyleValue(false, true), "ITALIC");
    EXPECT_EQ(ComponentStyleValue(true, true), "BOLD | ITALIC");
    struct StyleRow {
        const char* value;
        int bold, italic;
    };
    for (const StyleRow& row : {StyleRow{"ITALIC", 0, 1}, StyleRow{"BOLD | ITALIC", 1, 1},
                                StyleRow{"Bold", 0, 0}, StyleRow{"PLAIN", 0, 0}}) {
        // Both flags start at 0 for each row, so a flag set by the row before cannot make the next
        // one pass.
        int bold = 0, italic = 0;
        ReadComponentStyle(row.value, bold, italic);
        EXPECT_EQ(std::make_pair(bold, italic), std::make_pair(row.bold, row.italic)) << row.value;
    }
    // Starts at a value neither keyword gives, which shows that an unknown keyword leaves the
    // variable as it was, while "24" replaces the 7 by 3.
    int size = 7;
    ReadComponentKeyword(ComponentSizeKeywords(), "fitarea", size);
    EXPECT_EQ(size, 7) << "keywords compare exactly";
    ReadComponentKeyword(ComponentSizeKeywords(), "24", size);
    EXPECT_EQ(size, 3);

    // A COLORREF holds red in its low byte, but the text starts with red: RGB(0, 128, 255) is
    // 0x00FF8000 and is written as 00, 80, FF.
    EXPECT_EQ(ColorToHex(RGB(0, 128, 255)), "#0080FF");
    EXPECT_EQ(ColorToHex(0x02FFFFFF), "#FFFFFF") << "the palette byte is not written";
    // PALETTERGB sets 0x02 in the top byte, so the colour read back differs from a plain RGB of
    // the same parts and must not be compared with one.
    EXPECT_EQ(HexToColor("#ff8000"), PALETTERGB(255, 128, 0));
    EXPECT_EQ(HexToColor("#FF8000"), PALETTERGB(255, 128, 0));
    EXPECT_EQ(HexToColor("#FFzz00"), PALETTERGB(255, 0, 0)) << "a character that is no digit counts 0";
    EXPECT_EQ(HexToColor("red"), CLR_INVALID);
    EXPECT_EQ(HexToColor("#FFF"), CLR_INVALID) << "too short to read";

    EXPECT_EQ(ComponentCodeAndName(IDS_COMPONENT_CLOCK),
              std::make_pair(std::string("VivadovClock.class"), std::string("RudClock")));
    EXPECT_EQ(ComponentCodeAndName(IDS_COMPONENT_WORD_WHEEL).second, "RudWheel");
    ASSERT_EQ(ComponentKinds().size(), 7u);
    EXPECT_EQ(FindComponentKindOfCommand(30236)->stringId, IDS_COMPONENT_CLOCK);
    EXPECT_EQ(FindComponentKindOfCommand(30276), nullptr) << "the status bar clock is no component dialog";
}

// A null applet means a new component. The dialog only builds the element and its list of PARAMs;
// neither is in the page when OK returns.
TEST_F(ComponentDlg, OkBuildsTheAppletOutsideThePageWithItsParamsInOrder)
{
    Open("<P>café‸</P>");
    // Set before OnInitDialog, which takes the text colour from the application at that moment.
    s->app.m_crCurrentTextColor = PALETTERGB(0, 0, 255);
    TestComponentDlg dlg(s->doc.get(), 0, nullptr);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_crFore, PALETTERGB(0, 0, 255)) << "the current text colour";
    EXPECT_EQ(dlg.m_crBack, 0x02FFFFFFu);
    EXPECT_EQ(dlg.GetOkCaption(), "OK");
    dlg.m_controls.text[kTestComponentIds.align] = "None";
    dlg.m_nWidth = 400;
    dlg.m_nHeight = 100;
    // The sizes were set in the members, the alignment in its control. This copies the members out
    // to the controls, so that the sizes are there when OK reads the controls.
    dlg.UpdateData(false);
    ASSERT_EQ(dlg.OnCommand(IDOK), IDOK);
    const CAppletElement* applet = dlg.GetResult();
    ASSERT_NE(applet, nullptr);
    EXPECT_EQ(applet->GetTreeNode(), nullptr) << "not in the page";
    EXPECT_EQ(applet->m_strCode.str(), "VivadovClock.class");
    EXPECT_EQ(applet->GetName(), "RudClock");
    // The number is stored with its quotes, as attribute text: 400 becomes "400", quotes included.
    EXPECT_EQ(applet->m_strWidth.str(), "\"400\"");
    EXPECT_EQ(applet->m_strHeight.str(), "\"100\"");
    EXPECT_EQ(applet->GetAlignText(), "") << "None writes no ALIGN";
    // The link option is off, so no link PARAM leads the list. The background 0x02FFFFFF asserted
    // above arrives as #FFFFFF, without its top byte.
    EXPECT_EQ(dlg.ResultParams(), (std::vector<std::pair<std::string, std::string>>{{"font", "TimesRoman"},
                                                                                    {"bgcolor", "#FFFFFF"}}));

    // Bottom writes its keyword; a dialog that refuses its fields builds
    // nothing and stays open.
    dlg.m_controls.text[kTestComponentIds.align] = "Bottom";
    // OK can be sent again to the same dialog: the result is built afresh from what the controls
    // now hold.
    ASSERT_EQ(dlg.OnCommand(IDOK), IDOK);
    EXPECT_EQ(dlg.GetResult()->GetAlignText(), "\"BOTTOM\"");
    dlg.refuse = true;
    // An answer of 0 means the dialog stays open. The applet of the OK before is gone too, so a
    // caller cannot pick up a stale result.
    EXPECT_EQ(dlg.OnCommand(IDOK), 0);
    EXPECT_EQ(dlg.GetResult(), nullptr);
}

// Opens the dialog on an existing component whose attributes each need some handling, and compares
// the page's text before and after to show that reading is free of side effects.
TEST_F(ComponentDlg, ReadBackTakesSizeAlignmentLinkAndParamsButChangesNothing)
{
    Open("<P ALIGN=\"center\">x‸</P><RAZADI TYPE=\"Clock\"><APPLET CODE=\"VivadovClock.class\" "
         "NAME=\"RudClock\" "
         "WIDTH=\"321\" HEIGHT=\"50%\" ALIGN=\"JUSTIFY\"><PARAM NAME=\"link\" VALUE=\"http://café.example/\">"
         "<PARAM NAME=\"style\" VALUE=\"ITALIC\"><PARAM NAME=\"FONT\" VALUE=\"Courier\">"
         "<PARAM NAME=\"font\" VALUE=\"Courier\"></APPLET></RAZADI>");
    CAppletElement* applet = Applet();
    ASSERT_NE(applet, nullptr);
    // Taken before the dialog exists, so that a change made by its constructor would show as well.
    const std::string before = s->Written();
    TestComponentDlg dlg(s->doc.get(), 0, applet);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_nWidth, 321);
    // The page says 50%; only the number is read.
    EXPECT_EQ(dlg.m_nHeight, 50);
    // A link PARAM alone switches the option on, and with it the link box and the browse button.
    EXPECT_EQ(dlg.m_bLink, 1);
    EXPECT_EQ(dlg.m_strLink, "http://café.example/");
    EXPECT_TRUE(dlg.IsControlEnabled(kTestComponentIds.link));
    EXPECT_TRUE(dlg.IsControlEnabled(kTestComponentIds.browse));
    EXPECT_EQ(dlg.m_controls.text[kTestComponentIds.hyperlink], "1");
    // The link PARAM comes first in the page but is missing here: the frame keeps it and hands on
    // the rest in page order, the two spellings of font as separate entries.
    EXPECT_EQ(dlg.read, (std::vector<std::pair<std::string, std::string>>{
                            {"style", "ITALIC"}, {"FONT", "Courier"}, {"font", "Courier"}}))
        << "names as written; link stays with the base";
    EXPECT_EQ(dlg.font, 2);
    EXPECT_EQ(dlg.italic, 1);
    EXPECT_EQ(applet->GetAlignText(), "\"JUSTIFY\"") << "opening changes nothing";
    EXPECT_EQ(s->Written(), before);
    ASSERT_EQ(dlg.OnCommand(IDCANCEL), IDCANCEL);
    EXPECT_EQ(dlg.GetResult(), nullptr);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(ComponentDlg, AnUnknownAlignShowsTheParagraphsAlignment)
{
    struct Row {
        const char* paragraph;
        int shown;
    };
    // The document's current alignment: left shows Left, right Right,
    // center None.
    for (const Row& row : {Row{"LEFT", 4}, Row{"RIGHT", 5}, Row{"CENTER", 0}}) {
        // The caret mark and the applet are in the same paragraph, so the document's current
        // alignment is the one of this row.
        Open(std::string("<P ALIGN=\"") + row.paragraph +
             "\">x‸<RAZADI><APPLET CODE=\"VivadovClock.class\" ALIGN=\"JUSTIFY\"></APPLET></RAZADI></P>");
        TestComponentDlg dlg(s->doc.get(), 0, Applet());
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.m_nAlign, row.shown) << row.paragraph;
        EXPECT_EQ(dlg.OnCommand(IDOK), IDOK);
        // The JUSTIFY of the page is not carried over: the first row writes LEFT in quotes, and
        // the CENTER row, shown as entry 0, writes no ALIGN.
        EXPECT_EQ(dlg.GetResult()->GetAlignText(), row.shown ? QuotedText(row.paragraph) : std::string())
            << "OK writes what the dialog shows";
    }
}

TEST_F(ComponentDlg, TheHyperlinkOptionAndTheRecentLinks)
{
    Open("<P>x‸</P>");
    Recent()[0] = "earlier.example/";
    // The second argument is 1 for a run from the wizard. It changes the caption of the OK button.
    TestComponentDlg dlg(s->doc.get(), 1, nullptr);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetOkCaption(), "&Finish") << "from a wizard";
    EXPECT_EQ(dlg.m_controls.items[kTestComponentIds.link],
              (std::vector<std::string>{"http://", "http://earlier.example/"}));
    EXPECT_FALSE(dlg.IsControlEnabled(kTestComponentIds.link)) << "both start greyed";
    EXPECT_FALSE(dlg.IsControlEnabled(kTestComponentIds.browse));
    dlg.m_controls.text[kTestComponentIds.hyperlink] = "1";
    // Setting the control's text only imitates the tick; the two controls are enabled by the
    // command that follows it.
    EXPECT_EQ(dlg.OnCommand(kTestComponentIds.hyperlink), 0);
    EXPECT_TRUE(dlg.IsControlEnabled(kTestComponentIds.link));
    EXPECT_TRUE(dlg.IsControlEnabled(kTestComponentIds.browse));

    struct Row {
        const char* typed;
        const char* front; // the recent list's first entry afterwards
    };
    const Row rows[] = {
        {"HTTP://Café.example/a", "Café.example/a"}, // any case; the rest goes first
        {"ftp://files.example/", "Café.example/a"},  // written, not remembered
    };
    // The order of the rows matters: the ftp row expects the front entry the row before it left
    // there.
    for (const Row& row : rows) {
        dlg.m_controls.text[kTestComponentIds.link] = row.typed;
        ASSERT_EQ(dlg.OnCommand(IDOK), IDOK);
        ASSERT_FALSE(dlg.ResultParams().empty());
        EXPECT_EQ(dlg.ResultParams().front(), std::make_pair(std::string("link"), std::string(row.typed)))
            << "first, as typed";
        EXPECT_EQ(Recent()[0], row.front) << row.typed;
    }
    // Switched off, or empty, the link is not written.
    dlg.m_controls.text[kTestComponentIds.link] = "http://kept.example/";
    // The address stays in its box while the option is off, so this shows that the option decides
    // and not the text.
    dlg.m_controls.text[kTestComponentIds.hyperlink] = "0";
    ASSERT_EQ(dlg.OnCommand(IDOK), IDOK);
    EXPECT_EQ(dlg.ResultParams().front().first, "font");
    dlg.m_controls.text[kTestComponentIds.hyperlink] = "1";
    dlg.m_controls.text[kTestComponentIds.link] = "";
    ASSERT_EQ(dlg.OnCommand(IDOK), IDOK);
    EXPECT_EQ(dlg.ResultParams().front().first, "font");
}

namespace {

// Answers success without starting anything. RunProgram records nothing, so a link sent that way
// would be missing from opened.
class BrowserRecorder : public IProgramLauncher {
public:
    bool RunProgram(const std::vector<std::string>&) override { return false; }
    bool OpenInBrowser(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class BrowserApp : public CRazoruApp {
public:
    // Read through a pointer the test can change, so one application serves both the case with a
    // browser and the case without. The launcher is not owned.
    IProgramLauncher* GetProgramLauncher() const override { return launcher; }
    IProgramLauncher* launcher = nullptr;
};

} // namespace

TEST(ComponentLinkBrowse, OnlyWebFtpAndFileAddressesGoToTheBrowser)
{
    // BrowseComponentLink is given only the link and finds the launcher through the application,
    // so this object has to exist before the calls.
    BrowserApp app;
    BrowserRecorder recorder;
    app.launcher = &recorder;
    const std::vector<std::string> opened{"http://a.example/", "https://b.example/x?y=1", "FTP://c.example/",
                                          "file:///tmp/café.htm"};
    const std::vector<std::string> refused{
        "", "http://", "javascript:alert(1)", "/etc/passwd", "--help", "mailto:a@b.example", "page.htm"};
    for (const std::string& link : opened)
        BrowseComponentLink(link);
    for (const std::string& link : refused)
        BrowseComponentLink(link);
    EXPECT_EQ(recorder.opened, opened);

    // Without a browser to run it says so.
    app.launcher = nullptr;
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    prompts.Expect("Can not find the Web Browser!", IDOK);
    BrowseComponentLink("http://a.example/");
    EXPECT_EQ(prompts.Check(), "");
}

TEST_F(ComponentDlg, BrowseOpensTheLinkTextShown)
{
    Open("<P>x‸</P>");
    TestComponentDlg dlg(s->doc.get(), 0, nullptr);
    dlg.OnInitDialog();
    dlg.m_controls.text[kTestComponentIds.hyperlink] = "1";
    dlg.OnCommand(kTestComponentIds.hyperlink);
    dlg.m_controls.text[kTestComponentIds.link] = "javascript:alert(1)";
    // No prompt is scripted, so a message box would show up in Check.
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    EXPECT_EQ(dlg.OnCommand(kTestComponentIds.browse), 0) << "stays open, opens nothing, says nothing";
    EXPECT_EQ(prompts.Check(), "");
    // The button first reads the box into the member and then judges the address, so the refused
    // text is still taken over.
    EXPECT_EQ(dlg.m_strLink, "javascript:alert(1)");
}
