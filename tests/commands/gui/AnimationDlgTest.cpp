// The Animation dialog on real picture files: frames made from the file
// text, the PARAMs they write, the "Invalid Files" report of a file that
// is no picture, where Insert and Replace put frames, and a read-back that
// keeps every frame, also one whose file does not open.
#include <gtest/gtest.h>

#include <fstream>

#include <wx/image.h>

#include "ImageDialogFixture.h"
#include "commands/AnimationDlg.h"
#include "elements/ObjectElements.h"
#include "util/FixedMetricsDC.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Drives the Animation dialog with queued steps and checks the frames it holds, the PARAMs it
// writes and what it draws. A step usually puts names into the file box, which makes them the
// chosen files, and a later Insert or Replace turns those into frames with the duration then set.
// The tests read frames and selection from the dialog after it closed, and drawing goes to a
// device context that records its calls, so pictures and lines can be counted without a screen.
class Animation : public ImageDialogTest {
protected:
    Animation()
    {
        // A picture of the test's own, 20 by 10, and a file that is none.
        wxImage image(20, 10);
        image.SetRGB(wxRect(0, 0, 20, 10), 200, 30, 30);
        made = (folder / "made.png");
        EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(made), wxBITMAP_TYPE_PNG));
        text = (folder / "notes.txt");
        std::ofstream(text) << "no picture here\n";
        // These two are not made here but have to be in the fixture's folder already; tests rely
        // on p.png being 40 by 30.
        picture = (folder / "p.png");
        gif = (folder / "c.gif");
    }

    // Runs the dialog; its PARAMs, empty when it built nothing.
    Params Run(CAnimationDlg& dialog, std::vector<Step> steps, int expected = IDOK)
    {
        // The steps have to be queued before DoModal plays them. A test that ends in Cancel passes
        // IDCANCEL as expected and gets empty PARAMs, as no applet was built.
        dialogs.Expect(CAnimationDlg::IDD, std::move(steps));
        EXPECT_EQ(dialog.DoModal(), expected);
        return dialog.GetResult() ? dialog.ResultParams() : Params();
    }
    CAppletElement* Applet() { return dynamic_cast<CAppletElement*>(Find(TAG_APPLET)); }

    std::string made, text, picture, gif;
};

TEST_F(Animation, TwoFramesWriteTheirParamsAfterFitAndBackground)
{
    Open("<p>café</p>");
    CAnimationDlg dialog(s->doc.get(), 0, nullptr);
    const Params params = Run(dialog, {{{{IDC_AN_FILE, picture}}, IDC_AN_FILE},
                                       {{{IDC_AN_DURATION, "500"}}, IDC_AN_INSERT},
                                       {{{IDC_AN_FILE, made}}, IDC_AN_FILE},
                                       {{{IDC_AN_DURATION, "1000"}}, IDC_AN_INSERT},
                                       {{}, IDOK}});
    // Order counts in this comparison: the settings come first, then numImages, then image and
    // duration of each frame in turn. Paths are written in quotes, durations without. Nothing was
    // selected between the inserts, and the second frame landed behind the first.
    EXPECT_EQ(params, (Params{{"fit", "tight"},
                              {"bgcolor", "#FFFFFF"},
                              {"numImages", "2"},
                              {"image0", "\"" + picture + "\""},
                              {"duration0", "500"},
                              {"image1", "\"" + made + "\""},
                              {"duration1", "1000"}}));
    CAppletElement* applet = dialog.GetResult();
    ASSERT_NE(applet, nullptr);
    EXPECT_EQ(std::string(applet->m_strCode), "VivadovAnimate.class");
    EXPECT_EQ(std::string(applet->m_strWidth), "\"300\"");
    // The pictures used go to the front of the recent pictures.
    EXPECT_EQ(s->app.Recent(CAppHoldings::RecentListId::Images).entries[0], made);
}

TEST_F(Animation, ATextFileInTheBoxIsReportedOnItsOwnLine)
{
    Open("<p>café</p>");
    // A reference, so the checks at the end see what the dialog did to the list. The text file is
    // put first to show that its entry goes and the picture behind it moves up.
    auto& recent = s->app.Recent(CAppHoldings::RecentListId::Images).entries;
    recent[0] = text;
    recent[1] = made;
    prompts.Expect("not valid Image files", IDOK);
    CAnimationDlg dialog(s->doc.get(), 0, nullptr);
    // A quoted and an unquoted name in one box: the blank between them separates the two.
    Run(dialog, {{{{IDC_AN_FILE, "\"" + made + "\" " + text}}, IDC_AN_FILE}, {{}, IDCANCEL}}, IDCANCEL);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].caption, "Invalid Files");
    EXPECT_EQ(prompts.Shown()[0].text,
              "The following filenames are not valid Image files\n  and will be removed "
              "from the image list:\n     " +
                  text);
    // The picture stays chosen; the text file leaves the recent list.
    EXPECT_EQ(dialog.FileSelection(), (std::vector<std::string>{made}));
    // A single remaining name is shown without quotes, although it was typed with them.
    EXPECT_EQ(dialog.m_strFile, made);
    EXPECT_EQ(recent[0], made);
    EXPECT_TRUE(dialog.IsControlEnabled(IDC_AN_INSERT));
}

TEST_F(Animation, NamesInQuotesKeepTheirBlanks)
{
    const std::string spaced = (folder / "a b.png");
    std::filesystem::copy_file(made, spaced);
    // Blanks separate names outside quotes and belong to the name inside them. An empty pair of
    // quotes gives no name, and a quote ends the name before it even without a blank, so
    // y.gif"z.gif" is two names.
    EXPECT_EQ(SplitFileNames("  \"" + spaced + "\"  x.png \"\" y.gif\"z.gif\" "),
              (std::vector<std::string>{spaced, "x.png", "y.gif", "z.gif"}));

    Open("<p>café</p>");
    CAnimationDlg dialog(s->doc.get(), 0, nullptr);
    Run(dialog, {{{{IDC_AN_FILE, "\"" + spaced + "\" \"" + gif + "\""}}, IDC_AN_FILE}, {{}, IDCANCEL}},
        IDCANCEL);
    EXPECT_EQ(dialog.FileSelection(), (std::vector<std::string>{spaced, gif}));
    EXPECT_EQ(dialog.m_strFile, "\"" + spaced + "\" \"" + gif + "\"") << "several names show quoted";
}

TEST_F(Animation, InsertGoesBeforeTheSelectedFrameAndReplaceKeepsItSelected)
{
    Open("<p>café</p>");
    CAnimationDlg dialog(s->doc.get(), 0, nullptr);
    const std::string two = "\"" + made + "\" \"" + gif + "\"";
    // The durations tell the frames apart. After two inserts the list is 1, 2. With frame 1
    // selected, inserting two files gives 1, 3, 3, 2 and the selection moves along with its frame
    // to index 3. Replace then turns that frame into 4.
    Run(dialog,
        {{{{IDC_AN_FILE, picture}}, IDC_AN_FILE},
         {{{IDC_AN_DURATION, "1"}}, IDC_AN_INSERT},
         {{{IDC_AN_DURATION, "2"}}, IDC_AN_INSERT},
         {{{IDC_AN_LIST, "1"}}, IDC_AN_LIST},
         {{{IDC_AN_FILE, two}}, IDC_AN_FILE},
         {{{IDC_AN_DURATION, "3"}}, IDC_AN_INSERT},
         {{{IDC_AN_FILE, gif}}, IDC_AN_FILE},
         {{{IDC_AN_DURATION, "4"}}, IDC_AN_REPLACE},
         {{}, IDCANCEL}},
        IDCANCEL);
    std::vector<std::pair<int, std::string>> frames;
    for (const auto& frame : dialog.Frames())
        frames.emplace_back(frame->m_nDuration, frame->m_strPath);
    // The two landed before frame 1 in their order; Replace put 4 in place
    // of the frame that was selected, and it stays selected.
    EXPECT_EQ(frames,
              (std::vector<std::pair<int, std::string>>{{1, picture}, {3, made}, {3, gif}, {4, gif}}));
    EXPECT_EQ(dialog.m_nSelected, 3);
}

TEST_F(Animation, ReadBackKeepsEveryFrameAndWritesItAgain)
{
    // Relative paths resolve against the page's folder; a missing file
    // keeps its frame and its path.
    Open("<p><applet code=\"VivadovAnimate.class\" width=200 height=100>"
         "<param name=\"fit\" value=\"loose\"><param name=\"bgcolor\" value=\"#00FF00\">"
         "<param name=\"numImages\" value=\"3\">"
         "<param name=\"image0\" value=\"p.png\"><param name=\"duration0\" value=\"100\">"
         "<param name=\"image1\" value=\"gone.png\"><param name=\"duration1\" value=\"200\">"
         "<param name=\"image2\" value=\"c.gif\"><param name=\"duration2\" value=\"300\">"
         "</applet></p>");
    CAnimationDlg dialog(s->doc.get(), 0, Applet());
    const Params params = Run(dialog, {{{}, IDOK}});
    ASSERT_EQ(dialog.Frames().size(), 3u);
    EXPECT_NE(dialog.Frames()[0]->m_pPicture, nullptr);
    // A frame without a picture is valid, so code that uses m_pPicture must allow for null.
    EXPECT_EQ(dialog.Frames()[1]->m_pPicture, nullptr);
    EXPECT_NE(dialog.Frames()[2]->m_pPicture, nullptr);
    EXPECT_TRUE(dialog.IsBackgroundShown());
    EXPECT_EQ(Shown().text.at(IDC_AN_DURATION), "100") << "frame 0's duration";
    EXPECT_EQ(Shown().text.at(IDC_AN_LIST), "0") << "frame 0 selected";
    // The paths come back as they were read, "p.png" and not the full path it was opened from, so
    // confirming the dialog does not tie the page to one folder.
    EXPECT_EQ(params, (Params{{"fit", "loose"},
                              {"bgcolor", "#00FF00"},
                              {"numImages", "3"},
                              {"image0", "\"p.png\""},
                              {"duration0", "100"},
                              {"image1", "\"gone.png\""},
                              {"duration1", "200"},
                              {"image2", "\"c.gif\""},
                              {"duration2", "300"}}));

    // The missing picture's thumbnail is a crossed box, the others are
    // pictures fitted into 69 pixels.
    CFixedMetricsDC dc;
    dialog.DrawItem(dc, CRect(0, 0, 200, CAnimationDlg::kItemHeight), 1, false, ListItemColors());
    int pictures = 0, lines = 0;
    for (const DrawRecord& record : dc.GetRecords()) {
        // Each comparison adds 1 or 0, so this counts the records of that kind.
        pictures += record.kind == DrawKind::Picture;
        lines += record.kind == DrawKind::Line;
    }
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(lines, 2);
    // Cleared so that the search below cannot meet records from the frame drawn before.
    dc.ClearRecords();
    dialog.DrawItem(dc, CRect(0, 0, 200, CAnimationDlg::kItemHeight), 0, true, ListItemColors());
    const auto drawn = std::find_if(dc.GetRecords().begin(), dc.GetRecords().end(),
                                    [](const DrawRecord& r) { return r.kind == DrawKind::Picture; });
    // The width 40 grows to 69, a factor of 1.725, and the height 30 to 51.75, rounded to 52. Of
    // the 17 pixels left in height 8 go above, so the top is 5 + 8 = 13 and the bottom 13 + 52 =
    // 65.
    ASSERT_NE(drawn, dc.GetRecords().end());
    // p.png is 40 by 30: 69 by 52 (rounded), centred in the box at (5, 5).
    EXPECT_EQ(drawn->rect, CRect(5, 13, 74, 65));
}

TEST_F(Animation, UnusableNumImagesGivesAnEmptyListAndNoApplet)
{
    for (const char* count : {"101", ""}) {
        std::string params = "<param name=\"image0\" value=\"p.png\">";
        // The empty string stands for an applet with no numImages at all, not for one with an
        // empty value.
        if (*count)
            params = "<param name=\"numImages\" value=\"" + std::string(count) + "\">" + params;
        Open("<p><applet code=\"VivadovAnimate.class\" width=200 height=100>" + params + "</applet></p>");
        CAnimationDlg dialog(s->doc.get(), 0, Applet());
        // The step presses OK, yet the dialog is expected to end with IDCANCEL: with no frames
        // there is nothing to build. A count of 101 is refused as a whole, not cut down, so image0
        // gives no frame either.
        EXPECT_TRUE(Run(dialog, {{{}, IDOK}}, IDCANCEL).empty()) << count;
        EXPECT_TRUE(dialog.Frames().empty());
        EXPECT_TRUE(Shown().disabled.count(IDOK));
    }
}

TEST_F(Animation, ThePreviewShowsOnePickedPicture)
{
    Open("<p>café</p>");
    // The preview needs both the box ticked and exactly one file chosen; with two files there is
    // no single picture to show.
    const struct {
        std::string file;
        const char* preview;
        bool drawn;
    } rows[] = {
        {picture, "1", true},
        {picture, "0", false},
        {"\"" + picture + "\" \"" + gif + "\"", "1", false},
    };
    for (const auto& row : rows) {
        CAnimationDlg dialog(s->doc.get(), 0, nullptr);
        Run(dialog, {{{{IDC_AN_FILE, row.file}, {IDC_AN_PREVIEW, row.preview}}, IDC_AN_FILE}, {{}, IDCANCEL}},
            IDCANCEL);
        CFixedMetricsDC dc;
        // Drawn after the dialog was cancelled, from the file choice and the tick it still holds.
        dialog.DrawPreview(dc, CRect(0, 0, 100, 100), RGB(212, 208, 200));
        const bool drawn = std::any_of(dc.GetRecords().begin(), dc.GetRecords().end(),
                                       [](const DrawRecord& r) { return r.kind == DrawKind::Picture; });
        EXPECT_EQ(drawn, row.drawn) << row.file << " preview " << row.preview;
    }
}

} // namespace
