// The Applet Wizard's APPLET: the attributes of the create page's values,
// placed at the caret bare or in a component marker as one undo step; the
// numbers' arrows; a browsed path relative to the page; the sample pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../commands/ViewCommandTest.h"
#include "../platform/TestFolder.h"
#include "elements/ObjectElements.h"
#include "model/RazoruDoc.h"
#include "util/CommandIds.h"
#include "view/InputView.h"
#include "wizards/AppletWizardBuild.h"

namespace {

// Turns an AppletSpec into an APPLET on an open page and compares the written body with the
// expected markup. The spec and the marker choice travel through two globals because InsertSpec,
// run as a command, receives only the command target. Each table row resets the spec, edits it,
// inserts the applet and reads the page back through Body. The remaining tests call the arrow,
// path and sample functions directly.
AppletSpec g_spec;
// True puts the applet between the razadi START and END comments.
bool g_component = false;

void InsertSpec(CCommandTarget& target)
{
    BuiltComponent built;
    built.applet = MakeWizardApplet(target.Document(), g_spec);
    InsertWizardApplet(target, std::move(built), g_component);
}

class AppletWizardBuild : public ViewCommandTest {
protected:
    ~AppletWizardBuild() override
    {
        // The globals outlive the fixture, so they are put back for the next test.
        g_spec = {};
        g_component = false;
    }
    std::string Body()
    {
        std::string page = s->Written();
        // Line breaks are dropped so the expected strings need not follow how the writer wraps
        // lines.
        std::erase(page, '\r');
        std::erase(page, '\n');
        const size_t open = page.find("<body>");
        const size_t close = page.find("</body>");
        // 6 is the length of "<body>". The page must hold that tag without attributes.
        return page.substr(open + 6, close - open - 6);
    }
};

} // namespace

TEST_F(AppletWizardBuild, TheCreatePagesValuesBecomeTheAppletInOneUndoStep)
{
    const struct {
        // A plain function pointer is enough, as the lambdas in the rows capture nothing.
        void (*edit)(AppletSpec&);
        bool component;
        const char* body;
        const char* why;
    } rows[] = {
        {[](AppletSpec&) {}, false, "<p>ab<applet width=\"200\" height=\"200\"></applet>cd</p>",
         "all defaults: WIDTH and HEIGHT 200, no ALIGN, no CODE"},
        {[](AppletSpec& spec) { spec.align = 1; }, false,
         "<p>ab<applet align=\"top\" width=\"200\" height=\"200\"></applet>cd</p>", "Top writes ALIGN TOP"},
        {[](AppletSpec& spec) {
             // Filled by position. Width 5 and hspace 3 are written, while the zeros write no
             // attribute: even height, 200 by default, disappears.
             spec = {"Clock.class", "classes/", "c.jar", "c1", 0, 5, 3, 0, "A clock", 5};
         },
         false,
         "<p>ab<applet codebase=\"classes/\" archive=\"c.jar\" code=\"Clock.class\" name=\"c1\" alt=\"A "
         "clock\" "
         "align=\"right\" width=\"5\" hspace=\"3\"></applet>cd</p>",
         "every text given, a 0 left out"},
        {[](AppletSpec& spec) {
             // The quote becomes &quot; and the < becomes &lt;, so a"b<c.class is written as
             // a&quot;b&lt;c.class.
             spec.code = "a\"b<c.class";
             spec.alt = "say \"hi\"";
         },
         false,
         "<p>ab<applet code=\"a&quot;b&lt;c.class\" alt=\"say &quot;hi&quot;\" width=\"200\" "
         "height=\"200\"></applet>cd</p>",
         "typed quotes cannot end the value"},
        {[](AppletSpec&) {}, true,
         "<p>ab<!--razadi position=START --><applet width=\"200\" height=\"200\"></applet><!--razadi "
         "position=END -->cd</p>",
         "a component marker without a kind"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        Open("<p>ab‸cd</p>");
        // Without this a row would inherit the values of the row before it.
        g_spec = {};
        row.edit(g_spec);
        g_component = row.component;
        // Body is read afterwards and must still show the applet, so RunAndUndo has to end with
        // the insertion in place.
        RunAndUndo(InsertSpec);
        EXPECT_EQ(Body(), row.body);
    }
}

TEST(AppletWizardArrows, DownStopsAtOneAndUpAtTenThousand)
{
    EXPECT_EQ(AppletArrowDown(200), 199);
    EXPECT_EQ(AppletArrowDown(2), 1);
    EXPECT_EQ(AppletArrowDown(1), 1);
    // The lower limit does not lift a smaller number: 0 stays 0 instead of becoming 1.
    EXPECT_EQ(AppletArrowDown(0), 0) << "a typed 0 stays";
    EXPECT_EQ(AppletArrowUp(0), 1);
    EXPECT_EQ(AppletArrowUp(10000), 10000);
}

TEST_F(AppletWizardBuild, ABrowsedPathIsRelativeToThePage)
{
    Open("<p>x</p>");
    // Gives the page a folder, /home/u/site, from which the paths below are counted.
    s->doc->SetPathName("/home/u/site/index.html");
    EXPECT_EQ(PathForPage(s->doc.get(), "/home/u/site/classes/Clock.class"), "classes/Clock.class");
    EXPECT_EQ(PathForPage(s->doc.get(), "/home/u/site/Clock.class"), "Clock.class");
    // The two paths share /home/u, so one step up leaves site before other is entered.
    EXPECT_EQ(PathForPage(s->doc.get(), "/home/u/other/c.jar"), "../other/c.jar");
}

TEST_F(AppletWizardBuild, EverySampleHasItsPageAndTheClockIsFirst)
{
    Open("");
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(AppletSamples().size(), 7u);
    EXPECT_EQ(AppletSamples()[0].command, ID_COMPONENT_CLOCK);
    const std::string applet = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/Applet/";
    EXPECT_EQ(AppletSampleUrl(0), "file://" + applet + "AppletViewClock.html");
    for (int i = 0; i < 7; ++i) {
        const std::string path = AppletSamplePath(i);
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        const std::string text = ReadTestFile(path);
        // The still picture the page shows is there too.
        const size_t src = text.find("src=\"");
        ASSERT_NE(src, std::string::npos) << path;
        // Skips the five characters of src=" and takes the text up to the next quote, a name
        // relative to the Applet folder.
        const std::string picture = text.substr(src + 5, text.find('"', src + 5) - src - 5);
        EXPECT_TRUE(std::filesystem::is_regular_file(applet + picture)) << picture;
    }
    // With seven samples the valid indexes are 0 to 6; one past the end and a negative index both
    // give an empty path.
    EXPECT_EQ(AppletSamplePath(7), "");
    EXPECT_EQ(AppletSamplePath(-1), "");
}
