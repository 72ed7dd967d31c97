// The Page Properties dialog on a page: what it opens with, that OK
// writes only what changed (one undo step, an unchanged OK keeps the
// page's bytes), the background sound, the picture box and its parked
// path, the loop arrows and the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "../document/DocTestSupport.h"
#include "GifHeaderPicture.h"
#include "PropertyDialogFixture.h"
#include "commands/ColorPalette.h"
#include "commands/PagePropertiesDlg.h"
#include "model/TagTable.h"
#include "platform/FileNamePrompt.h"
#include "platform/PictureCache.h"
#include "platform/StringTable.h"
#include "util/FixedMetricsDC.h"
#include "util/Picture.h"
#include "util/Utf8.h"

namespace {

// Tests the dialog in two ways on a page built by OpenPage. Some tests queue scripted steps and
// run the real command, then compare the written page, the undo steps and the modified mark.
// Others build the dialog over the view, call OnInitDialog, put text in its control map and call
// OnCommand by hand, so that the state between two commands can be read. Page text is mostly
// compared without regard to case, so these checks don't fix the case of tags or attributes.
bool Has(const std::string& page, const std::string& text)
{
    return AsciiLower(page).find(AsciiLower(text)) != std::string::npos;
}

// The preview test depends on this picture being 7 by 5, so replacing the file changes the
// rectangle expected there.
const std::string kPicture = std::string(VIVADOV_FIXTURES) + "/pictures/corner.gif";

class PagePropertiesTest : public PropertyDialogTest {
protected:
    // The body tag is passed whole, with its attributes, since the cases differ mainly in what it
    // carries. The default body only gives the caret a place to stand.
    void OpenPage(const std::string& head, const std::string& bodyTag, const std::string& body = "<p>x‸</p>")
    {
        // The old session must be gone before the next is built. Assigning alone would construct
        // the new one first, and two application objects would exist for a moment.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        // The opener goes in before the page is opened, so a background picture named by the body
        // tag meets it from the start.
        s->app.SetPictureOpener(std::make_unique<GifHeaderOpener>());
        ASSERT_TRUE(s->Open("<html><head>" + head + "</head>" + bodyTag + body + "</body></html>", 800))
            << s->error;
    }
    // Runs the dialog through Edit > Page Properties with steps ending in
    // OK: the page after it, with its one undo step and modified mark.
    std::string RunOk(std::vector<Step> steps)
    {
        // The steps are queued first because the dialog runs inside the command, which returns
        // only when the script has closed it.
        dialogs.Expect(CPagePropertiesDlg::IDD, std::move(steps));
        // The modified mark is checked inside the callback, straight after the command and before
        // RunAndUndo goes on.
        return RunAndUndo([&] {
            OnPageProperties(View().CommandTarget());
            EXPECT_TRUE(s->doc->IsModified()) << "OK marks the page modified";
            return IDOK;
        });
    }
    // Reads the controls as the latest dialog opened, before its scripted steps changed them. A
    // dialog must have been shown already, as back() needs an entry.
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }
};

TEST_F(PagePropertiesTest, OpensWithThePageAndAnUnchangedOkKeepsItsBytes)
{
    const std::string title(70, 't');
    OpenPage("<title>" + title + "</title>",
             "<body bgcolor=red text=#00ff00 link=\"blue\" background=\"" + kPicture + "\">",
             "<bgsound src=\"tune.mid\" loop=INFINITE><p>x‸</p>");
    s->Settle();
    // The baseline is taken after Settle, so work left over from opening the page can't pass for a
    // change made by the dialog.
    const std::string before = s->Written();
    const size_t steps = UndoSteps();
    // One step that sets no control and presses OK: this is the unchanged OK.
    dialogs.Expect(CPagePropertiesDlg::IDD, {{{}, IDOK}});
    OnPageProperties(View().CommandTarget());
    s->Settle();

    EXPECT_EQ(Shown().text.at(IDC_PP_TITLE), title) << "a long title opens whole";
    // The mask drops the top byte of the colour value, where palette flags are kept, and leaves
    // the three colour bytes. Red is then 0x0000FF, as a COLORREF holds red in its lowest byte.
    EXPECT_EQ(ColorButtonValue(Shown().text.at(IDC_PP_BACKGROUND)) & 0xFFFFFF, RGB(255, 0, 0));
    EXPECT_EQ(ColorButtonValue(Shown().text.at(IDC_PP_TEXT)) & 0xFFFFFF, RGB(0, 255, 0));
    EXPECT_EQ(Shown().text.at(IDC_PP_IMAGE), "1");
    EXPECT_TRUE(Has(Shown().text.at(IDC_PP_IMAGE_PATH), "corner.gif"));
    EXPECT_TRUE(Shown().text.at(IDC_PP_SOUND).ends_with("tune.mid")) << Shown().text.at(IDC_PP_SOUND);
    EXPECT_EQ(Shown().text.at(IDC_PP_INFINITE), "1") << "INFINITE in any case checks Infinite";
    // INFINITE is no number, so the greyed box shows 1.
    EXPECT_EQ(Shown().text.at(IDC_PP_LOOP), "1");
    EXPECT_TRUE(Shown().disabled.count(IDC_PP_LOOP)) << "the loop box is greyed";
    // The control has no entry at all, which differs from an entry with empty text.
    EXPECT_FALSE(Shown().text.count(IDC_PP_MAIN_TITLE)) << "only a frame pane edits the main title";

    EXPECT_EQ(s->Written(), before) << "an unchanged OK keeps the page's bytes";
    EXPECT_EQ(UndoSteps(), steps) << "nothing changed: no undo step";
    EXPECT_FALSE(s->doc->IsModified());
}

TEST_F(PagePropertiesTest, OkWritesOnlyWhatChanged)
{
    // PALETTERGB sets a flag in the top byte. The case below expects plain #FFFF00, so that flag
    // must not reach the page.
    const COLORREF yellow = PALETTERGB(255, 255, 0);
    struct Case {
        const char* name;
        std::map<int, std::string> set;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::string longTitle(70, 'L');
    // The page opens with bgcolor=red unquoted, and an untouched colour must come back as the name
    // red, not as #FF0000. Looking for LINK= also catches VLINK= and ALINK=, so its absence rules
    // out all three. The link colour case expects LINK= and therefore has to name the other two
    // itself.
    const Case cases[] = {
        {"a title alone adds no colour",
         {{IDC_PP_TITLE, "Sunny"}},
         {"<TITLE>Sunny</TITLE>", "BGCOLOR=\"red\""},
         {"LINK=", "TEXT=", "BACKGROUND="}},
        {"a long title is kept whole", {{IDC_PP_TITLE, longTitle}}, {"<TITLE>" + longTitle + "</TITLE>"}, {}},
        {"a new background is a quoted #RRGGBB",
         {{IDC_PP_BACKGROUND, ColorButtonText(yellow)}},
         {"BGCOLOR=\"#FFFF00\"", "<TITLE>Old</TITLE>"},
         {"LINK=", "TEXT=", "BGCOLOR=\"red\""}},
        {"a new link colour leaves the others",
         {{IDC_PP_LINK, ColorButtonText(RGB(0, 0, 128))}},
         {"LINK=\"#000080\"", "BGCOLOR=\"red\""},
         {"VLINK=", "ALINK=", "TEXT="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a page of its own, so a colour or title written by one can't satisfy or
        // spoil the next.
        OpenPage("<title>Old</title>", "<body bgcolor=red>");
        std::map<int, std::string> set = c.set;
        const std::string after = RunOk({{set, IDOK}});
        for (const std::string& text : c.present)
            EXPECT_TRUE(Has(after, text)) << text << "\n" << after;
        for (const std::string& text : c.absent)
            EXPECT_FALSE(Has(after, text)) << text << "\n" << after;
    }
}

TEST_F(PagePropertiesTest, BackgroundSound)
{
    struct Case {
        const char* name;
        std::string body;
        std::map<int, std::string> set;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // An empty source takes the whole element away even though the loop box still holds 3.
    // Checking Infinite replaces that 3 and keeps the source. In the last case the page has no
    // BGSOUND, so one is created, and the missing colour attributes show that a sound change
    // writes nothing else.
    const Case cases[] = {
        {"clearing the source removes the BGSOUND",
         "<bgsound src=\"tune.mid\" loop=\"3\"><p>x‸</p>",
         {{IDC_PP_SOUND, ""}},
         {},
         {"BGSOUND"}},
        {"Infinite writes the loop infinite",
         "<bgsound src=\"tune.mid\" loop=\"3\"><p>x‸</p>",
         {{IDC_PP_INFINITE, "1"}},
         {"SRC=\"tune.mid\"", "LOOP=\"infinite\""},
         {}},
        {"a new source makes a BGSOUND with the loop",
         "<p>x‸</p>",
         {{IDC_PP_SOUND, "rain.wav"}, {IDC_PP_LOOP, "2"}},
         {"<BGSOUND", "SRC=\"rain.wav\"", "LOOP=\"2\""},
         {"BGCOLOR", "LINK="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPage("<title>t</title>", "<body>", c.body);
        std::map<int, std::string> set = c.set;
        const std::string after = RunOk({{set, IDOK}});
        for (const std::string& text : c.present)
            EXPECT_TRUE(Has(after, text)) << text << "\n" << after;
        for (const std::string& text : c.absent)
            EXPECT_FALSE(Has(after, text)) << text << "\n" << after;
    }
}

TEST_F(PagePropertiesTest, PictureBoxParksItsPath)
{
    OpenPage("<title>t</title>", "<body background=\"" + kPicture + "\">");
    s->Settle();
    // Unchecked: the path is greyed and emptied, and OK drops BACKGROUND.
    const std::string after = RunOk({{{{IDC_PP_IMAGE, "0"}}, IDC_PP_IMAGE}, {{}, IDOK}});
    // The opening quote is part of the searched text, so only a written attribute value counts.
    EXPECT_FALSE(Has(after, "BACKGROUND=\"")) << after;
    EXPECT_FALSE(Has(after, "corner.gif")) << after;

    // Unchecked and checked again: the parked path comes back, and the
    // page stays as it was.
    OpenPage("<title>t</title>", "<body background=\"" + kPicture + "\">");
    s->Settle();
    const std::string before = s->Written();
    // Every step sets the box and then sends the box's own command, so the dialog handles the
    // uncheck and the check one after the other before OK arrives.
    dialogs.Expect(
        CPagePropertiesDlg::IDD,
        {{{{IDC_PP_IMAGE, "0"}}, IDC_PP_IMAGE}, {{{IDC_PP_IMAGE, "1"}}, IDC_PP_IMAGE}, {{}, IDOK}});
    OnPageProperties(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(s->Written(), before);
}

// The window-free handlers, driven as the window drives them.
class PagePropertiesCore : public PagePropertiesTest {
protected:
    // Gives each test a white page with no picture and no sound, so the loop starts enabled and
    // whatever a test sets is the only difference.
    void SetUp() override { OpenPage("<title>t</title>", "<body bgcolor=\"#FFFFFF\">"); }
};

TEST_F(PagePropertiesCore, LoopArrowsStopAtOne)
{
    struct Case {
        const char* typed;
        const char* arrow;
        const char* shown;
    };
    // The arrow control's text carries the step. Text that is no number counts as 0, so an empty
    // box goes to 0 + 1 = 1 upwards, and downwards to -1, which is raised to 1. In the same way 1
    // - 1 = 0 becomes 1, while 5 moves freely to 6 or 4.
    const Case cases[] = {{"1", "-1", "1"}, {"", "-1", "1"},  {"", "1", "1"},
                          {"5", "1", "6"},  {"5", "-1", "4"}, {"abc", "1", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.arrow);
        CPagePropertiesDlg dialog(&View());
        dialog.OnInitDialog();
        // Typed after OnInitDialog, which fills the controls from the page and would overwrite it.
        dialog.m_controls.text[IDC_PP_LOOP] = c.typed;
        dialog.m_controls.text[IDC_PP_LOOP_ARROWS] = c.arrow;
        EXPECT_EQ(dialog.OnCommand(IDC_PP_LOOP_ARROWS), 0);
        EXPECT_EQ(dialog.m_controls.text[IDC_PP_LOOP], c.shown);
    }
}

TEST_F(PagePropertiesCore, InfiniteGreysTheLoop)
{
    CPagePropertiesDlg dialog(&View());
    dialog.OnInitDialog();
    // Shows that the box starts enabled, so the greying below is the work of Infinite.
    EXPECT_TRUE(dialog.IsControlEnabled(IDC_PP_LOOP));
    dialog.m_controls.text[IDC_PP_INFINITE] = "1";
    dialog.OnCommand(IDC_PP_INFINITE);
    EXPECT_FALSE(dialog.IsControlEnabled(IDC_PP_LOOP));
    EXPECT_FALSE(dialog.IsControlEnabled(IDC_PP_LOOP_ARROWS));
    dialog.m_controls.text[IDC_PP_INFINITE] = "0";
    dialog.OnCommand(IDC_PP_INFINITE);
    EXPECT_TRUE(dialog.IsControlEnabled(IDC_PP_LOOP));
}

TEST_F(PagePropertiesCore, PreviewFollowsTheBackgroundButton)
{
    CPagePropertiesDlg dialog(&View());
    dialog.OnInitDialog();
    // This is a copy, so it keeps the old text when the command changes the control.
    const std::string token = dialog.m_controls.text[IDC_PP_PREVIEW];
    dialog.m_controls.text[IDC_PP_BACKGROUND] = ColorButtonText(RGB(255, 255, 0));
    dialog.OnCommand(IDC_PP_BACKGROUND);
    EXPECT_NE(dialog.m_controls.text[IDC_PP_PREVIEW], token) << "the window paints the preview again";
    CFixedMetricsDC dc;
    dialog.DrawPreview(dc, CRect(0, 0, 160, 80));
    // Guards the two front() calls below, which need at least one record.
    ASSERT_FALSE(dc.GetRecords().empty());
    // The fill has to be the first thing drawn, as it would cover anything painted before it.
    EXPECT_EQ(dc.GetRecords().front().kind, DrawKind::FillRect);
    EXPECT_EQ(dc.GetRecords().front().color & 0xFFFFFF, RGB(255, 255, 0));
}

TEST_F(PagePropertiesCore, BrowsedPictureFillsThePreviewCentred)
{
    // Answers the file prompt with this path and notes what was asked. It is created before the
    // browse command, which needs the answer at once.
    CFixedFileName files(kPicture);
    CPagePropertiesDlg dialog(&View());
    dialog.OnInitDialog();
    dialog.OnCommand(IDC_PP_IMAGE_BROWSE);
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].filterId, static_cast<unsigned>(FILE_KIND_PICTURE));
    // The page had no picture, so browsing must also check the box and enable the path, not only
    // fill it in.
    EXPECT_EQ(dialog.m_controls.text[IDC_PP_IMAGE], "1");
    EXPECT_EQ(dialog.m_controls.text[IDC_PP_IMAGE_PATH], kPicture);
    EXPECT_TRUE(dialog.IsControlEnabled(IDC_PP_IMAGE_PATH));
    CFixedMetricsDC dc;
    // A 7 x 5 picture in a 156 x 76 area: 15.2 times, 106 x 76, centred.
    dialog.DrawPreview(dc, CRect(0, 0, 160, 80));
    const auto& records = dc.GetRecords();
    // Other drawing may come before the picture, so it is looked up by kind and not by position.
    const auto picture = std::find_if(records.begin(), records.end(),
                                      [](const DrawRecord& r) { return r.kind == DrawKind::Picture; });
    ASSERT_NE(picture, records.end());
    // The area is inset by 2 on each side. The scale is the smaller of 156 / 7 = 22.3 and 76 / 5 =
    // 15.2, so the height fills 2 to 78. The width 106 leaves 50 over, 25 on each side: the left
    // edge is 2 + 25 = 27 and the right edge 27 + 106 = 133.
    EXPECT_EQ(picture->rect, CRect(27, 2, 133, 78));
}

TEST_F(PagePropertiesCore, SoundBrowseFiltersBySemicolons)
{
    CFixedFileName files("/tmp/rain.wav");
    CPagePropertiesDlg dialog(&View());
    dialog.OnInitDialog();
    // The name already in the box must be offered by the prompt, and then be replaced by the
    // chosen path.
    dialog.m_controls.text[IDC_PP_SOUND] = "old.au";
    dialog.OnCommand(IDC_PP_SOUND_BROWSE);
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_TRUE(files.asked[0].openDialog);
    EXPECT_EQ(files.asked[0].proposedName, "old.au");
    EXPECT_EQ(dialog.m_controls.text[IDC_PP_SOUND], "/tmp/rain.wav");
    // Each pattern list of the filter (every second field) is split by ';'.
    const std::string filter = LoadStringOr(files.asked[0].filterId, "");
    // An empty filter would let the loop below pass without checking a single pattern.
    ASSERT_FALSE(filter.empty());
    size_t field = 0;
    // A field is counted when its closing bar is found. In "Sounds|*.wav;*.mid|" field 0 is the
    // label, ending at bar 6, and field 1 runs from 7 to the bar at 18. Only odd fields are
    // checked, as a label may well contain a comma.
    for (size_t start = 0, bar; (bar = filter.find('|', start)) != std::string::npos;
         start = bar + 1, ++field)
        if (field % 2 == 1)
            EXPECT_EQ(filter.substr(start, bar - start).find(','), std::string::npos) << filter;
}

TEST_F(PagePropertiesTest, CancelWritesNothingAndTheBodyOpensIt)
{
    OpenPage("<title>t</title>", "<body>");
    const std::string before = s->Written();
    // The element properties command on the BODY opens Page Properties.
    dialogs.Expect(CPagePropertiesDlg::IDD, {{{{IDC_PP_TITLE, "changed"}}, IDCANCEL}});
    // The BODY element is passed in directly, and the queued script accepts only the Page
    // Properties dialog. The title is edited before Cancel, so an equal page proves that a real
    // edit was dropped.
    ShowProperties(View().CommandTarget(), Find(TAG_BODY), 0, 0, 0);
    s->Settle();
    EXPECT_EQ(s->Written(), before);
    EXPECT_FALSE(s->doc->IsModified());
}

} // namespace
