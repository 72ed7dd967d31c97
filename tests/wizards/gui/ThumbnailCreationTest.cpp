// Thumbnails made from real pictures (made with ImageMagick, sizes read
// back with identify) through the picture library: the sizes by width and
// by percentage, plain copies, a copy that is no picture, a thumbnail over
// its own picture; the creation run's bar, overwrite answers and gallery;
// and a whole wizard run on a page that relinks its pictures, builds the
// table of pictures and goes back with one Undo.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../platform/PromptScript.h"
#include "../../platform/TestFolder.h"
#include "../../view/EditingSession.h"
#include "../PageBodyText.h"
#include "commands/PageCommands.h"
#include "commands/SharedDialogs.h"
#include "platform/ScriptedDialogs.h"
#include "shell/gui/PicsOpener.h"
#include "util/ControlIds.h"
#include "wizards/ThumbnailCreation.h"
#include "wizards/ThumbnailWizardCommand.h"

namespace {

using Step = CScriptedDialogs::Step;
namespace fs = std::filesystem;

// Returns what the command prints on standard output, or an empty string if the pipe can't be
// opened. The exit status is dropped, so callers judge success by the text or by the file made.
std::string Run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        // A line longer than the buffer arrives in pieces that are joined again here.
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// A picture of width x height made by ImageMagick.
void MakePicture(const std::string& path, int width, int height, const char* colour = "red")
{
    // The single quotes let the path hold spaces; a path with a single quote in it would break the
    // command.
    Run("convert -size " + std::to_string(width) + "x" + std::to_string(height) + " xc:" + colour + " '" +
        path + "' 2>&1");
    // A failed ASSERT returns from this helper only; the calling test goes on without the picture.
    ASSERT_TRUE(fs::exists(path)) << path;
}

// "width x height" as identify reads the file.
std::string SizeOf(const std::string& path)
{
    // Error output is thrown away, so a missing file and one that is no picture both give "".
    // Tests that must tell them apart also ask fs::exists.
    return Run("identify -format '%wx%h' '" + path + "' 2>/dev/null");
}

// Gives each test a fresh folder with three pictures and one false one, an editing session and an
// empty gallery. The thumbnail host is shared outside the fixture, so SetUp keeps the one it
// replaces and TearDown puts it back.
class ThumbnailFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.app.SetPictureOpener(std::make_unique<CPicsOpener>());
        MakePicture(folder / "wide.jpg", 400, 300);
        MakePicture(folder / "narrow.png", 100, 80, "blue");
        MakePicture(folder / "big.jpg", 1000, 100);
        WriteTestFile(folder / "fake.jpg", "no picture here");
        // The callback holds this, so it must not stay installed after the fixture is gone. Each
        // call is noted as "thumbnail;original" in the order made, which lets tests compare the
        // whole gallery at once.
        previous = SetThumbnailHost({[this](const std::string& thumbnail, const std::string& original) {
                                         gallery.push_back(thumbnail + ";" + original);
                                     },
                                     nullptr});
    }
    void TearDown() override { SetThumbnailHost(previous); }

    CTestFolder folder;
    editing::EditingSession session;
    std::vector<std::string> gallery;
    ThumbnailHost previous;
};

} // namespace

TEST_F(ThumbnailFiles, SizesCopiesAndRefusals)
{
    // Read before the cases run, because one of them aims a thumbnail at wide.jpg itself.
    const std::string wideBytes = ReadTestFile(folder / "wide.jpg");
    struct Case {
        std::string thumbnail, original;
        // Each case sets one of the two and leaves the other 0. By width, 400x300 at 192 gives 300
        // * 192 / 400 = 144 high; 1000x100 gives 19.2, cut to 19.
        int width, percent;
        // The expected result.exists, which is not the same as a file being on disk: the refused
        // "./wide.jpg" case expects false while the picture there still measures 400x300.
        bool exists;
        std::string size; // "" for no file
        const char* why;
    } cases[] = {
        {folder / "t1.jpg", folder / "wide.jpg", 192, 0, true, "192x144",
         "by width, the height kept in proportion"},
        {folder / "t2.jpg", folder / "wide.jpg", 0, 50, true, "200x150", "half of each side"},
        {folder / "t3.jpg", folder / "big.jpg", 192, 0, true, "192x19", "a long picture"},
        {folder / "t4.png", folder / "narrow.png", 192, 0, true, "100x80",
         "narrower than the width: its own size"},
        {folder / "t5.jpg", folder / "wide.jpg", 0, 100, true, "400x300", "100 %: a plain copy"},
        {folder / "t6.jpg", folder / "fake.jpg", 192, 0, false, "", "a copy that is no picture is removed"},
        {folder / "./wide.jpg", folder / "wide.jpg", 0, 10, false, "400x300",
         "over its own picture: refused"},
        {folder / "t7.jpg", folder / "missing.jpg", 192, 0, false, "", "an original that cannot be copied"},
    };
    for (const Case& c : cases) {
        const ThumbnailResult result = MakeThumbnailFile({c.thumbnail, c.original}, c.width, c.percent);
        EXPECT_EQ(result.exists, c.exists) << c.why;
        EXPECT_EQ(SizeOf(c.thumbnail), c.size) << c.why;
        if (result.exists) {
            EXPECT_EQ(std::to_string(result.width) + "x" + std::to_string(result.height), c.size) << c.why;
        }
    }
    // Sizes alone could not tell a plain copy from a picture that was decoded and saved again, so
    // the bytes are compared, here and for the picture narrower than the asked width.
    EXPECT_EQ(ReadTestFile(folder / "t5.jpg"), wideBytes) << "100 % copies byte for byte";
    EXPECT_EQ(ReadTestFile(folder / "t4.png"), ReadTestFile(folder / "narrow.png"));
    EXPECT_EQ(ReadTestFile(folder / "wide.jpg"), wideBytes) << "the refused pair left the original alone";
    EXPECT_FALSE(fs::exists(folder / "t6.jpg"));
}

TEST_F(ThumbnailFiles, RunOfOnePairAndOfAReadOnlyOriginal)
{
    // Takes the write bits off the original, so that the check of the mode further down shows the
    // thumbnail doesn't end up with the original's read-only state.
    fs::permissions(folder / "narrow.png",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::vector<ThumbnailPair> pairs = {{folder / "small_narrow.png", folder / "narrow.png"}};
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    // Dialogs must be scripted before DoModal, which takes its answers from the runner put in
    // place by the scope. UntilEnd presses nothing and lets the run close its own window.
    dialogs.Expect(CThumbnailProgressDlg::IDD, {CScriptedDialogs::UntilEnd()});
    CThumbnailProgressDlg run;
    run.m_pPairs = &pairs;
    run.m_bHasView = true;
    // Only the percentage is set here: 50 % of 100x80 is the 50x40 checked below.
    run.m_nPercent = 50;
    run.m_nInterval = 1;
    run.DoModal();
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(run.m_controls.text[CThumbnailProgressDlg::IDC_TP_PROGRESS], "1 2")
        << "the bar stops at 1 of 2";
    EXPECT_EQ(SizeOf(folder / "small_narrow.png"), "50x40");
    EXPECT_NE(FileMode(folder / "small_narrow.png") & 0200, 0) << "the thumbnail is left writable";
    EXPECT_EQ(gallery, std::vector<std::string>{folder / "small_narrow.png" + ";" + folder / "narrow.png"});

    // Without a view, or without pairs, the window closes at once.
    const std::vector<ThumbnailPair> none;
    dialogs.Expect(CThumbnailProgressDlg::IDD, {CScriptedDialogs::UntilEnd()});
    CThumbnailProgressDlg empty;
    empty.m_pPairs = &none;
    empty.m_bHasView = true;
    empty.DoModal();
    EXPECT_EQ(dialogs.Check(), "");
    // Still the one entry from the first run, so the empty run has added nothing.
    EXPECT_EQ(gallery.size(), 1u);
}

TEST_F(ThumbnailFiles, OverwriteAnswers)
{
    // This file is text, not a picture, so any attempt to replace it would show in its content. It
    // stands third in the list, after a pair that needs no question.
    WriteTestFile(folder / "kept.jpg", "old thumbnail");
    MakePicture(folder / "kept2.jpg", 10, 10);
    const std::string keptBytes = ReadTestFile(folder / "kept2.jpg");
    const std::vector<ThumbnailPair> pairs = {{folder / "kept2.jpg", folder / "wide.jpg"},
                                              {folder / "made.jpg", folder / "big.jpg"},
                                              {folder / "kept.jpg", folder / "wide.jpg"},
                                              {folder / "never.jpg", folder / "wide.jpg"}};
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(CThumbnailProgressDlg::IDD, {CScriptedDialogs::UntilEnd()});
    // The answers are used in order. kept2.jpg exists and gets No, made.jpg is new and raises no
    // question, kept.jpg exists and gets the cancel, and never.jpg is not reached.
    dialogs.Expect(COverwriteFileDlg::IDD, {Step({}, COverwriteFileDlg::IDC_NO)});
    dialogs.Expect(COverwriteFileDlg::IDD, {Step({}, COverwriteFileDlg::IDC_CANCEL_ALL)});
    CThumbnailProgressDlg run;
    run.m_pPairs = &pairs;
    run.m_bHasView = true;
    // For big.jpg, 1000x100 at width 100 gives 100x10.
    run.m_nWidth = 100;
    run.m_nInterval = 1;
    run.DoModal();
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(ReadTestFile(folder / "kept2.jpg"), keptBytes) << "No keeps the file";
    EXPECT_EQ(SizeOf(folder / "made.jpg"), "100x10");
    EXPECT_EQ(ReadTestFile(folder / "kept.jpg"), "old thumbnail") << "Cancel makes nothing more";
    EXPECT_FALSE(fs::exists(folder / "never.jpg"));
    EXPECT_TRUE(run.m_bCancelled);
    EXPECT_EQ(gallery, (std::vector<std::string>{folder / "kept2.jpg" + ";" + folder / "wide.jpg",
                                                 folder / "made.jpg" + ";" + folder / "big.jpg"}))
        << "a kept thumbnail is listed; nothing after the cancel";
    // The question names the file there, says what each answer does with
    // it, and has No focused: Enter keeps the file.
    std::vector<DialogControls> questions;
    // The progress window is scripted in this run too, so the questions are picked out by their
    // template. The count is asserted before questions[0] is used.
    for (const CScriptedDialogs::Shown& shown : dialogs.ShownDialogs())
        if (shown.templateId == COverwriteFileDlg::IDD)
            questions.push_back(shown.initial);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text[COverwriteFileDlg::IDC_FILE_TEXT],
              "File " + folder / "kept2.jpg" + " exists.");
    EXPECT_EQ(questions[0].text[COverwriteFileDlg::IDC_QUESTION],
              "Yes: replace it with a thumbnail of wide.jpg.\nNo: keep it and use it as that thumbnail.\n"
              "Cancel: stop.");
    EXPECT_EQ(questions[0].focus, COverwriteFileDlg::IDC_NO);
}

TEST_F(ThumbnailFiles, WizardRunRelinksBuildsTheTableAndUndoes)
{
    fs::create_directories(folder / "sub");
    for (int i = 1; i <= 4; ++i)
        MakePicture(folder / ("p" + std::to_string(i) + ".jpg"), 200, 100);
    MakePicture(folder / "sub/p5.jpg", 200, 100);
    // Four situations in one page: a bare picture, one inside a link to another page, one in a
    // subfolder with a percentage width, and one that the wizard is not given. p3.jpg and p4.jpg
    // are not in the page, so they can appear only in the table.
    ASSERT_TRUE(session.Open("<p>Pictures: <img src=\"p1.jpg\"> <a href=\"x.html\"><img src=\"p2.jpg\"></a> "
                             "<img src=\"sub/p5.jpg\" width=\"50%\"> <img src=\"other.jpg\"> end‸</p>",
                             800, folder / "page.html"))
        << session.error;
    // Taken from the session's own output rather than from the source above, so the comparison
    // after Undo isn't upset by differences in how the page is written out.
    const std::string before = session.Written();
    const size_t undoSteps = session.view.GetUndoList()->size();

    std::vector<Step> steps = {Step({{ThumbnailPage1::IDC_TW_WIDTH, "100"}}, ID_WIZNEXT)};
    // Each file is added by filling in the name field and sending that same control's id, five
    // times on the one wizard page.
    for (const char* name : {"p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg", "sub/p5.jpg"})
        steps.push_back(Step({{ThumbnailWizPage2::IDC_TW_FILE_NAME, folder / name}},
                             ThumbnailWizPage2::IDC_TW_FILE_NAME));
    // The thumbs folder doesn't exist yet, which is why the prompt about creating it is scripted
    // with Yes below.
    steps.push_back(Step({{ThumbnailWizPage2::IDC_TW_TARGET, folder / "thumbs"}}, ID_WIZNEXT));
    steps.push_back(Step({{ThumbnailWizPage3::IDC_TW_COLUMNS, "3"}}, ThumbnailWizPage3::IDC_TW_COLUMNS));
    steps.push_back(Step({}, ID_WIZFINISH));
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    CPromptScript prompts;
    prompts.Expect("Do you want to create it?", IDYES);
    // The wizard comes first and the progress run second, in the order in which the command opens
    // them.
    dialogs.Expect(CRazoruThumbNailWiz2Sheet::IDD, steps);
    dialogs.Expect(CThumbnailProgressDlg::IDD, {CScriptedDialogs::UntilEnd()});
    OnToolsThumbnailWizard(session.view.CommandTarget());
    session.Settle();
    EXPECT_EQ(dialogs.Check(), "");

    // 200x100 at width 100 gives 100x50. The picture from sub gets its thumbnail directly in
    // thumbs, without the subfolder.
    for (const char* name : {"p1small_.jpg", "p2small_.jpg", "p3small_.jpg", "p4small_.jpg", "p5small_.jpg"})
        EXPECT_EQ(SizeOf(folder / ("thumbs/" + std::string(name))), "100x50") << name;
    const std::string body = Body(session.Written());
    EXPECT_NE(body.find("<a href=\"p1.jpg\"><img src=\"thumbs/p1small_.jpg\" width=\"100\" height=\"50\""),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("<a href=\"p2.jpg\"><img src=\"thumbs/p2small_.jpg\""), std::string::npos)
        << "the link around a picture is kept with the original's address: " << body;
    // The old link target must be gone from the whole body, not merely be wrapped around the new
    // link.
    EXPECT_EQ(body.find("x.html"), std::string::npos);
    EXPECT_NE(
        body.find("<a href=\"sub/p5.jpg\"><img src=\"thumbs/p5small_.jpg\" width=\"100\" height=\"50\""),
        std::string::npos)
        << "a percentage WIDTH gives way to the thumbnail's size: " << body;
    EXPECT_NE(body.find("<img src=\"other.jpg\">"), std::string::npos) << "a picture not chosen stays";

    // The table: a title row across three columns, then two rows of three.
    const size_t table = body.find("<table");
    // Must hold before the cut below, since substr throws when its start is npos.
    ASSERT_NE(table, std::string::npos) << body;
    const std::string grid = body.substr(table, body.find("</table>") - table);
    EXPECT_NE(grid.find("colspan=\"3\""), std::string::npos) << grid;
    EXPECT_NE(grid.find("Table of Pictures"), std::string::npos);
    // Five pictures in three columns need two rows, plus the title row.
    EXPECT_EQ(Count(grid, "<tr"), 3u) << grid;
    // One title cell and 2 * 3 picture cells make 7; with five pictures one of the six holds no
    // image.
    EXPECT_EQ(Count(grid, "<td"), 7u) << "the last cell stays empty: " << grid;
    EXPECT_EQ(Count(grid, "<img"), 5u);
    EXPECT_NE(grid.find("<a href=\"sub/p5.jpg\"><img src=\"thumbs/p5small_.jpg\""), std::string::npos)
        << grid;

    // Relinking and building the table both change the page, yet they must add a single entry, or
    // one Undo would bring back only part of it.
    EXPECT_EQ(session.view.GetUndoList()->size(), undoSteps + 1) << "one undo step";
    OnEditUndo(session.view.CommandTarget());
    session.Settle();
    EXPECT_EQ(session.Written(), before) << "one Undo gives the page back";
}
