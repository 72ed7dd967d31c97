// Insert Thumbnail and Thumbnail on image on a page in an editing view,
// with real pictures made by ImageMagick: the names proposed, the sizes
// written (checked with identify), the links put into the page, the
// refusals that keep the original's bytes, and Undo.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "../../util/ImageMagickIdentify.h"
#include "../../util/ShellCommand.h"
#include "../../util/TempFolder.h"
#include "../../view/EditingSession.h"
#include "commands/ImageSmallDlgs.h"
#include "commands/PageCommands.h"
#include "commands/ViewTools.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "model/PageTree.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "shell/gui/PicsOpener.h"
#include "util/CommandIds.h"
#include "util/FixedMetricsDC.h"
#include "util/Picture.h"
#include "wizards/InsertThumbnailCommands.h"
#include "wizards/InsertThumbnailDlg.h"
#include "wizards/WizardCommands.h"

namespace fs = std::filesystem;

namespace {

// A picture of width x height made by ImageMagick, its size checked.
void MakePicture(const std::string& path, int width, int height)
{
    // The same text, such as "1000x100", is both the size asked of convert and the answer expected
    // from identify, so a failed write shows up here and not as a puzzling dialog result.
    // ASSERT_EQ leaves just this helper: the calling test goes on with the failure recorded.
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    RunCommand("convert -size " + size + " gradient:red-blue '" + path + "' 2>&1");
    ASSERT_EQ(Identify("%wx%h", path), size) << path;
}

// Runs the thumbnail commands against a real page with scripted answers. A test makes its
// pictures, calls Open, queues what it expects in prompts and dialogs, runs the command, and then
// compares Checked() with the empty string before looking at the files, the page and the undo
// list. Open can be called again in the same test to start from a fresh page while the picture
// files stay.
class InsertThumbnail : public ::testing::Test {
protected:
    // The folders have to exist before a test writes pictures into them. The two services are
    // given the addresses of members, so the destructor must take them out again.
    InsertThumbnail()
    {
        InstallViewTools();
        InstallWizardCommands();
        fs::create_directory(runFolder);
        fs::create_directory(pageFolder);
        fs::create_directory(otherFolder);
        SetPromptService(&prompts);
        SetDialogRunner(&dialogs);
        // Several tests move the process to another current folder, because Thumbnail on image
        // proposes its file there.
        savedFolder = fs::current_path();
    }
    // This body runs before the members are destroyed, so the process has left the temporary
    // folder and the services have let go of prompts and dialogs by the time those objects end.
    ~InsertThumbnail() override
    {
        fs::current_path(savedFolder);
        SetPromptService(nullptr);
        SetDialogRunner(nullptr);
    }

    // Opens body as page.html of the page folder with the caret in the
    // text run "Here"; select makes the first IMG current and selected.
    void Open(const std::string& body, bool select = false)
    {
        // The pointer leads into the tree of the session about to be destroyed. It is cleared so
        // that a page without an IMG leaves it null instead of dangling.
        image = nullptr;
        // Ends the old session before the next one is built. The assignment alone would construct
        // the new session while the old one was still alive.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        s->app.m_strTempFolder = runFolder;
        // Comes before the page is opened, as the IMG's picture is expected to be there once Open
        // has read the page.
        InstallPictureServices(s->app);
        ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, pageFolder + "/page.html"))
            << s->error;
        // Stops at the first IMG in document order, so on a page with several pictures the later
        // ones are ignored. The tag is checked before the cast to CImageElement.
        for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root()))
            if (n->GetTagCode() == TAG_IMG) {
                image = static_cast<CImageElement*>(n->GetElement());
                break;
            }
        if (select) {
            ASSERT_NE(image, nullptr);
            ASSERT_NE(image->GetPicture(), nullptr) << "the picture loads";
            s->view.SetCurrentElement(image, true);
            image->SelectWhole(1);
            // The selection was set on the element directly, so the tree's cached selection for
            // this view is dropped before a command asks for it.
            s->doc->GetPageTree()->InvalidateSelectionCache(&s->view);
        }
        // Clears the mark after the set-up, so that IsModified() later speaks of the command
        // alone.
        s->doc->SetModified(false);
    }
    CCommandTarget& Target() { return s->view.CommandTarget(); }
    size_t UndoSteps() { return s->view.GetUndoList()->size(); }
    // The result of FindPageCommand is dereferenced unchecked, so id must be that of an installed
    // command.
    bool Run(int id) { return RunPageCommand(Target(), *FindPageCommand(id)); }
    // Joins the complaints of both scripts, so one comparison with "" covers the dialogs and the
    // questions asked.
    std::string Checked()
    {
        std::string errors = dialogs.Check() + prompts.Check();
        return errors;
    }

    // Must stay the first member: the three paths below are built from it in order of declaration,
    // and it is destroyed last, after the session that works in those folders.
    TempFolder folder;
    const std::string runFolder = folder.File("run");
    const std::string pageFolder = folder.File("site");
    const std::string otherFolder = folder.File("elsewhere");
    fs::path savedFolder;
    std::unique_ptr<editing::EditingSession> s;
    CImageElement* image = nullptr;
    // Declared after the session, so both scripts are destroyed before it; the destructor body has
    // already unhooked them from the services.
    CScriptedPrompts prompts;
    CScriptedDialogs dialogs;
};

using Step = CScriptedDialogs::Step;

} // namespace

// --- Insert Thumbnail: taking an original --------------------------------------

TEST_F(InsertThumbnail, TakingAnOriginalProposesANameAndShowsItsSizes)
{
    // A width of 1000 makes the cut-off fractions visible: 192 pixels are 19.2 percent and must
    // show as 19.
    MakePicture(pageFolder + "/photo.gif", 1000, 100);
    Open("<P>Here</P>");
    CInsertThumbnailDlg dialog(&Target());
    // The dialog is driven by hand here, without the scripted runner, so its members can be read
    // between two commands.
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_strSizeLine, "File Size: Unknown");
    EXPECT_EQ(dialog.m_strDimensionLine, "Image Size: Unknown");

    // Typed and left: the name beside it, the sizes, the percentage of the
    // width 192.
    dialog.m_controls.text[IDC_ITN_ORIGINAL] = pageFolder + "/photo.gif";
    // Sending the box's own id stands for leaving the box. The handler takes the typed text from
    // m_controls, which is why the text is set first.
    dialog.OnCommand(IDC_ITN_ORIGINAL);
    // The proposal stays in the original's folder, puts small_ before the name and changes the
    // extension: photo.gif gives small_photo.jpg.
    EXPECT_EQ(dialog.m_strThumbnail, pageFolder + "/small_photo.jpg");
    EXPECT_EQ(dialog.m_strDimensionLine, "Image Size: 1000 x 100");
    // The expected number uses integer division, so a file of 1500 bytes would read 1 KB and one
    // under 1024 bytes 0 KB.
    EXPECT_EQ(dialog.m_strSizeLine,
              "File Size: " + std::to_string(fs::file_size(pageFolder + "/photo.gif") / 1024) + " KB");
    EXPECT_EQ(dialog.m_nPercentage, 19) << "192 * 100 / 1000";
    EXPECT_EQ(dialog.m_controls.items[IDC_ITN_ORIGINAL], std::vector<std::string>{pageFolder + "/photo.gif"});

    // The size boxes follow each other, each by whole numbers.
    dialog.m_controls.text[IDC_ITN_PERCENTAGE] = "25";
    dialog.OnCommand(IDC_ITN_PERCENTAGE);
    // 25 percent of the 1000 pixels. The other way round, below, 333 * 100 / 1000 is 33.3 and is
    // cut to 33.
    EXPECT_EQ(dialog.m_nWidth, 250);
    dialog.m_controls.text[IDC_ITN_WIDTH] = "333";
    dialog.OnCommand(IDC_ITN_WIDTH);
    EXPECT_EQ(dialog.m_nPercentage, 33);
    // The radio pair greys the other box.
    dialog.m_controls.text[IDC_ITN_SIZE_MODE] = "1";
    // The command carries the id of the percentage button, while the choice is stored under the id
    // of the pair, where "1" means percentage.
    dialog.OnCommand(IDC_ITN_SIZE_MODE_PERCENTAGE);
    EXPECT_FALSE(dialog.IsControlEnabled(IDC_ITN_WIDTH));
    EXPECT_TRUE(dialog.IsControlEnabled(IDC_ITN_PERCENTAGE));
    EXPECT_EQ(Checked(), "");
}

TEST_F(InsertThumbnail, AnOriginalNamedSmallAsksFirst)
{
    // The capital S checks that the prefix is recognised whatever its case.
    MakePicture(pageFolder + "/Small_cat.png", 40, 20);
    Open("<P>Here</P>");
    struct Case {
        int answer;
        const char* thumbnail; // after the answer
    };
    // No leaves the typed thumbnail name alone. Yes goes on as for other originals and adds the
    // prefix once more, giving small_Small_cat.jpg.
    const Case cases[] = {{IDNO, "typed.jpg"}, {IDYES, "/small_Small_cat.jpg"}};
    for (const Case& c : cases) {
        CInsertThumbnailDlg dialog(&Target());
        dialog.OnInitDialog();
        // One answer is queued for each case although the box is left twice, so a repeated
        // question would find no answer waiting.
        prompts.Expect("This file may already be a thumbnail image. Do you want to continue?", c.answer);
        dialog.m_controls.text[IDC_ITN_THUMBNAIL] = "typed.jpg";
        dialog.m_controls.text[IDC_ITN_ORIGINAL] = pageFolder + "/Small_cat.png";
        dialog.OnCommand(IDC_ITN_ORIGINAL);
        const std::string expected = c.answer == IDNO ? std::string(c.thumbnail) : pageFolder + c.thumbnail;
        EXPECT_EQ(dialog.m_strThumbnail, expected);
        // Leaving the box again without a change asks nothing more.
        dialog.OnCommand(IDC_ITN_ORIGINAL);
        EXPECT_EQ(Checked(), "");
    }
}

TEST_F(InsertThumbnail, ASelectedPictureOfThePageIsTheOriginal)
{
    MakePicture(pageFolder + "/photo.png", 300, 200);
    Open("<P>Here <IMG SRC=\"photo.png\"></P>", true);
    CInsertThumbnailDlg dialog(&Target());
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_strOriginal, pageFolder + "/photo.png") << "SRC resolved against the page's folder";
    EXPECT_EQ(dialog.m_strThumbnail, pageFolder + "/small_photo.jpg");
    EXPECT_EQ(dialog.m_strDimensionLine, "Image Size: 300 x 200");
    EXPECT_NE(dialog.m_strSizeLine, "File Size: Unknown");
    // The text has to reach the control as well as the member: a line updated in the member alone
    // would not be seen by the user.
    EXPECT_EQ(dialog.m_controls.text[IDC_ITN_IMAGE_SIZE], "Image Size: 300 x 200");
}

TEST_F(InsertThumbnail, PreviewDrawsThePictureFittedOrNoPreview)
{
    MakePicture(pageFolder + "/wide.png", 400, 100);
    Open("<P>Here</P>");
    CInsertThumbnailDlg dialog(&Target());
    dialog.OnInitDialog();
    // Keeps a record of each drawing call, so the test can ask what was drawn and where without a
    // window.
    CFixedMetricsDC dc;
    const CRect box(0, 0, 160, 120);
    dialog.DrawPreview(dc, box);
    // Picks out the text records. An empty result means that "No Preview" was not drawn, which is
    // how the shown picture is recognised further down.
    auto texts = [&] {
        std::vector<std::string> shown;
        for (const DrawRecord& r : dc.GetRecords())
            if (r.kind == DrawKind::Text)
                shown.push_back(r.text);
        return shown;
    };
    EXPECT_EQ(texts(), std::vector<std::string>{"No Preview"}) << "nothing chosen";

    dialog.m_controls.text[IDC_ITN_ORIGINAL] = pageFolder + "/wide.png";
    dialog.OnCommand(IDC_ITN_ORIGINAL);
    // Records pile up over several drawings, so they are cleared before each new one; otherwise
    // the earlier "No Preview" would be counted again.
    dc.ClearRecords();
    dialog.DrawPreview(dc, box);
    EXPECT_EQ(texts(), std::vector<std::string>{"No Preview"}) << "the check box is off";

    // The text of the preview control serves as a sign of redrawing: its value does not matter,
    // just that it differs after the check box is used.
    const std::string before = dialog.m_controls.text[IDC_ITN_PREVIEW];
    dialog.m_controls.text[IDC_ITN_PREVIEW_ON] = "1";
    dialog.OnCommand(IDC_ITN_PREVIEW_ON);
    EXPECT_NE(dialog.m_controls.text[IDC_ITN_PREVIEW], before) << "the box is drawn again";
    dc.ClearRecords();
    dialog.DrawPreview(dc, box);
    EXPECT_TRUE(texts().empty());
    const auto picture = std::find_if(dc.GetRecords().begin(), dc.GetRecords().end(),
                                      [](const DrawRecord& r) { return r.kind == DrawKind::Picture; });
    // The box is 160 wide, and 2 pixels off each side leave 156. Rows 40 to 80 lie evenly about
    // 60, the middle of the 120 rows.
    ASSERT_NE(picture, dc.GetRecords().end());
    // 156 x 116 inside the edge: 4:1 fills the width and is centred.
    EXPECT_EQ(picture->rect, CRect(2, 40, 158, 80));
}

// --- Insert Thumbnail: OK -------------------------------------------------------

TEST_F(InsertThumbnail, OkWritesTheThumbnailAndLinksItInThePage)
{
    // One run of the command: what is typed, which file must come out with which size, and the
    // piece of markup the page must then hold.
    struct Case {
        const char* why;
        std::string original; // typed
        std::map<int, std::string> values;
        std::string file;     // written
        const char* size;     // of the written file
        std::string page;     // what the page gets
        // False leaves out the step that takes the original, so OK itself has to take it and
        // propose the thumbnail name.
        bool leaveBox = true; // the original box is left before OK
    };
    MakePicture(pageFolder + "/photo.png", 1000, 100);
    MakePicture(pageFolder + "/bare.jpg", 64, 32);
    MakePicture(otherFolder + "/far.png", 200, 100);
    // The links are relative to the page's folder: a file in the sibling folder is reached by
    // ../elsewhere/. For far.png, 50 percent of 200 x 100 gives 100 x 50.
    const Case cases[] = {
        {"width 192 of 1000 pixels is 19 percent",
         pageFolder + "/photo.png",
         {},
         pageFolder + "/small_photo.jpg",
         "190x19",
         "<a href=\"photo.png\"><img src=\"small_photo.jpg\""},
        {"percentage 100 is a full-size copy",
         pageFolder + "/photo.png",
         {{IDC_ITN_PERCENTAGE, "100"}},
         pageFolder + "/small_photo.jpg",
         "1000x100",
         "<a href=\"photo.png\"><img src=\"small_photo.jpg\""},
        // 192 pixels of a 64-pixel picture are 300 percent: the copy keeps
        // its size.
        {"a name without extension gets .jpg",
         pageFolder + "/bare",
         {{IDC_ITN_THUMBNAIL, pageFolder + "/t/b"}},
         pageFolder + "/t/b.jpg",
         "64x32",
         "<a href=\"bare.jpg\"><img src=\"t/b.jpg\""},
        {"a picture outside the page's folder",
         otherFolder + "/far.png",
         {{IDC_ITN_PERCENTAGE, "50"}},
         otherFolder + "/small_far.jpg",
         "100x50",
         "<a href=\"../elsewhere/far.png\"><img src=\"../elsewhere/small_far.jpg\""},
        {"OK pressed with the focus still in the original box",
         pageFolder + "/photo.png",
         {},
         pageFolder + "/small_photo.jpg",
         "190x19",
         "<a href=\"photo.png\"><img src=\"small_photo.jpg\"",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open("<P>Here</P>");
        std::error_code error;
        // Several cases write the same small_photo.jpg. A file left by the case before would bring
        // up the replace question, for which no answer is queued, and could pass for this case's
        // result. The error argument keeps a missing file from throwing.
        fs::remove(c.file, error);
        std::map<int, std::string> values = c.values;
        values[IDC_ITN_ORIGINAL] = c.original;
        // The original is taken as its box is left, then OK.
        std::map<int, std::string> take{{IDC_ITN_ORIGINAL, c.original}};
        // Taken out of the OK step because the step before it types the original; it is put back
        // below when that step is left out.
        values.erase(IDC_ITN_ORIGINAL);
        // This case writes into the folder t, which does not exist yet, so the dialog asks about
        // it and Yes lets the file be written there.
        if (c.original.find("bare") != std::string::npos)
            prompts.Expect("The directory", IDYES);
        std::vector<Step> steps;
        if (c.leaveBox)
            steps.push_back(Step(take, IDC_ITN_ORIGINAL));
        else
            values[IDC_ITN_ORIGINAL] = c.original;
        // Percentages are typed after the radio button ungreys their box.
        if (values.count(IDC_ITN_PERCENTAGE))
            steps.push_back(Step({{IDC_ITN_SIZE_MODE, "1"}}, IDC_ITN_SIZE_MODE_PERCENTAGE));
        steps.push_back(Step(values, IDOK));
        // Has to be queued before the command runs, since the dialog is answered from the script
        // while the command is under way.
        dialogs.Expect(CInsertThumbnailDlg::IDD, steps);
        EXPECT_TRUE(Run(ID_INSERT_THUMBNAIL));
        EXPECT_EQ(Checked(), "");
        EXPECT_EQ(Identify("%wx%h", c.file), c.size);
        // The expected piece stops after the src value, so further attributes of the IMG may
        // follow without failing the case.
        const std::string page = s->Written();
        EXPECT_NE(page.find(c.page), std::string::npos) << page;
        EXPECT_TRUE(s->doc->IsModified());
        // The link and the picture inside it go in as a single step, so the user needs one Undo
        // and not two.
        ASSERT_EQ(UndoSteps(), 1u);
        RunPageCommand(Target(), *FindPageCommand(ID_EDIT_UNDO));
        EXPECT_EQ(s->Written().find("<A HREF"), std::string::npos) << "one Undo takes the link away";
    }
}

TEST_F(InsertThumbnail, RefusalsKeepTheDialogOpenAndWriteNothing)
{
    MakePicture(pageFolder + "/photo.png", 120, 60);
    const std::string original = pageFolder + "/photo.png";
    const std::string bytes = TempFolder::Read(original);
    // A second name for the page's folder. The path through it differs as text from the original's
    // but leads to the same file, so comparing the strings would not be enough to protect it.
    fs::create_directory_symlink(pageFolder, folder.File("alias"));
    struct Case {
        const char* why;
        std::map<int, std::string> values;
        const char* message;
        int answer;
    };
    const Case cases[] = {
        {"not a picture name",
         {{IDC_ITN_ORIGINAL, pageFolder + "/notes.txt"}},
         "Invalid image file name.",
         IDOK},
        {"no such file", {{IDC_ITN_ORIGINAL, pageFolder + "/gone.png"}}, "The file does not exist.", IDOK},
        {"the thumbnail is the original",
         {{IDC_ITN_THUMBNAIL, original}},
         "would replace its original",
         IDOK},
        {"the same file by another path",
         {{IDC_ITN_THUMBNAIL, folder.File("alias") + "/./photo.png"}},
         "would replace its original",
         IDOK},
        {"the thumbnail is no picture name",
         {{IDC_ITN_THUMBNAIL, pageFolder + "/thumb.txt"}},
         "Invalid image file name.",
         IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open("<P>Here</P>");
        std::map<int, std::string> values = c.values;
        // Adds the good original just where the case has none of its own, so the two cases that
        // test the original keep their bad name.
        values.try_emplace(IDC_ITN_ORIGINAL, original);
        prompts.Expect(c.message, c.answer);
        // The first step takes a good picture, so a thumbnail name is already proposed when OK is
        // pressed with the bad value. The refusal leaves the dialog open, which is why a third
        // step is needed to cancel it.
        dialogs.Expect(CInsertThumbnailDlg::IDD, {Step({{IDC_ITN_ORIGINAL, original}}, IDC_ITN_ORIGINAL),
                                                  Step(values, IDOK), Step({}, IDCANCEL)});
        Run(ID_INSERT_THUMBNAIL);
        EXPECT_EQ(Checked(), "");
        EXPECT_EQ(TempFolder::Read(original), bytes) << "the original is untouched";
        EXPECT_FALSE(fs::exists(pageFolder + "/small_photo.jpg"));
        EXPECT_EQ(UndoSteps(), 0u);
        EXPECT_FALSE(s->doc->IsModified());
    }

    // A thumbnail that exists already: No keeps it, Yes replaces it.
    MakePicture(pageFolder + "/small_photo.jpg", 7, 7);
    // No comes first on purpose: it must leave the 7 x 7 file in place, which the Yes round then
    // replaces. The odd size tells the old file from the new one.
    for (int answer : {IDNO, IDYES}) {
        Open("<P>Here</P>");
        prompts.Expect("The file already exists.\nReplace existing file?", answer);
        std::vector<Step> steps{Step({{IDC_ITN_ORIGINAL, original}}, IDC_ITN_ORIGINAL), Step({}, IDOK)};
        if (answer == IDNO)
            steps.push_back(Step({}, IDCANCEL));
        // After No the same dialog is still open and needs the Cancel step; after Yes it closes by
        // itself.
        dialogs.Expect(CInsertThumbnailDlg::IDD, steps);
        Run(ID_INSERT_THUMBNAIL);
        EXPECT_EQ(Checked(), "");
        EXPECT_EQ(Identify("%wx%h", pageFolder + "/small_photo.jpg"), answer == IDNO ? "7x7" : "120x60")
            << "192 is wider than the picture: 160 percent keeps its size";
    }
}

TEST_F(InsertThumbnail, CancelAfterAProposedNameWritesNothing)
{
    MakePicture(pageFolder + "/photo.png", 300, 100);
    Open("<P>Here</P>");
    const std::string before = s->Written();
    dialogs.Expect(
        CInsertThumbnailDlg::IDD,
        {Step({{IDC_ITN_ORIGINAL, pageFolder + "/photo.png"}}, IDC_ITN_ORIGINAL), Step({}, IDCANCEL)});
    // The name has been proposed by now but OK was not pressed, so neither the disk nor the page
    // may show a trace of it.
    Run(ID_INSERT_THUMBNAIL);
    EXPECT_EQ(Checked(), "");
    EXPECT_FALSE(fs::exists(pageFolder + "/small_photo.jpg"));
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
}

// --- Thumbnail on image ---------------------------------------------------------

TEST_F(InsertThumbnail, ThumbnailOnImageProposesNameAndSize)
{
    struct Case {
        const char* name;
        int width, height;
        int thumbWidth, thumbHeight;
    };
    // For the wide picture 192 * 100 / 1000 is 19.2, cut to 19. The square one is narrower than
    // 192 and is proposed at half its size.
    const Case cases[] = {
        {"photo.gif", 1000, 100, 192, 19},
        {"square.png", 100, 100, 50, 50},
    };
    // A folder other than the page's, so that the proposed path shows which of the two was used.
    fs::current_path(otherFolder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings outlive a single dialog. They are put back to their defaults so that no
        // value from an earlier case or test decides the proposed size.
        CThumbnailDlg::Settings() = ThumbnailSettings{};
        MakePicture(pageFolder + "/" + c.name, c.width, c.height);
        Open(std::string("<P>Here <IMG SRC=\"") + c.name + "\"></P>", true);
        dialogs.Expect(CThumbnailDlg::IDD, {Step({}, IDCANCEL)});
        Run(ID_THUMBNAIL);
        EXPECT_EQ(Checked(), "");
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        const DialogControls& shown = dialogs.ShownDialogs().back().initial;
        // The expected name is proposed for the folder "/", and substr(1) drops that slash so the
        // current folder can be put in front.
        EXPECT_EQ(shown.text.at(IDC_TN_NAME),
                  otherFolder + "/" + ProposeThumbnailOnImage(c.name, "/").substr(1))
            << "the thumbnail goes to the current folder";
        EXPECT_EQ(shown.text.at(IDC_TN_WIDTH), std::to_string(c.thumbWidth));
        EXPECT_EQ(shown.text.at(IDC_TN_HEIGHT), std::to_string(c.thumbHeight));
        EXPECT_EQ(UndoSteps(), 0u) << "Cancel changes nothing";
        // Starts the list of shown dialogs from zero for the next case, which again expects
        // exactly one. The object is assigned in place, so the runner set by the constructor still
        // points to it.
        dialogs = CScriptedDialogs();
    }
}

TEST_F(InsertThumbnail, ThumbnailOnImageWrapsThePictureAndOneUndoRestores)
{
    CThumbnailDlg::Settings() = ThumbnailSettings{};
    MakePicture(pageFolder + "/photo.png", 1000, 100);
    fs::create_directory(pageFolder + "/thumbs");
    // Below the page's folder, so the src written into the page must carry the thumbs/ part while
    // the link to the original does not.
    fs::current_path(pageFolder + "/thumbs");
    Open("<P>Here <IMG SRC=\"photo.png\"> there</P>", true);
    const std::string before = s->Written();
    ASSERT_EQ(PageCommandState(Target(), *FindPageCommand(ID_THUMBNAIL)).state, CommandState::Enable);
    dialogs.Expect(CThumbnailDlg::IDD, {Step({}, IDOK)});
    Run(ID_THUMBNAIL);
    EXPECT_EQ(Checked(), "");
    const std::string thumbnail = pageFolder + "/thumbs/small_photo.jpg";
    // Scaled by the smaller ratio, 19 / 100, less a little.
    EXPECT_EQ(Identify("%wx%h", thumbnail), "190x19");
    // The attributes are the dialog's 192 x 19, whereas the file is 190 x 19: scaling by 0.19
    // instead of 0.192 keeps the picture's proportions within both numbers.
    const std::string page = s->Written();
    EXPECT_NE(
        page.find(
            "Here <a href=\"photo.png\"><img src=\"thumbs/small_photo.jpg\" width=192 height=19></a> there"),
        std::string::npos)
        << page;
    // The IMG element is the same object as before, now placed inside the link, so the pointer
    // found by Open can still be used.
    ASSERT_NE(image->GetPicture(), nullptr);
    EXPECT_EQ(image->GetPicture()->GetWidth(), 190) << "the IMG shows the thumbnail";
    EXPECT_TRUE(s->doc->IsModified());
    // Inside its link now: the command is greyed.
    s->view.SetCurrentElement(image, true);
    EXPECT_EQ(PageCommandState(Target(), *FindPageCommand(ID_THUMBNAIL)).state, CommandState::Disable);

    ASSERT_EQ(UndoSteps(), 1u);
    RunPageCommand(Target(), *FindPageCommand(ID_EDIT_UNDO));
    s->Settle();
    // The text must match exactly, so the one step has to bring back the old SRC and take away the
    // size attributes as well as the link.
    EXPECT_EQ(s->Written(), before);
}

TEST_F(InsertThumbnail, ThumbnailOnImageRefusesTheOriginalsPathAndAsksForSmall)
{
    CThumbnailDlg::Settings() = ThumbnailSettings{};
    MakePicture(pageFolder + "/small_cat.png", 400, 400);
    const std::string bytes = TempFolder::Read(pageFolder + "/small_cat.png");
    fs::current_path(pageFolder);
    Open("<P>Here <IMG SRC=\"small_cat.png\"></P>", true);
    const std::string before = s->Written();

    // No to the question ends the command before the dialog.
    prompts.Expect("This file may already be a thumbnail image.", IDNO);
    Run(ID_THUMBNAIL);
    EXPECT_EQ(Checked(), "");

    // The original's own path is refused and the dialog shown again.
    prompts.Expect("This file may already be a thumbnail image.", IDYES);
    // The questions come in this order: the file exists, so replacing is asked first, and even Yes
    // does not get past the check against the original.
    prompts.Expect("The file already exists.", IDYES);
    prompts.Expect("would replace its original", IDOK);
    // Two dialogs are expected here, not one with two steps: after the refusal this command runs
    // its dialog anew, while Insert Thumbnail keeps the same one open.
    dialogs.Expect(CThumbnailDlg::IDD, {Step({{IDC_TN_NAME, pageFolder + "/small_cat.png"}}, IDOK)});
    dialogs.Expect(CThumbnailDlg::IDD, {Step({}, IDCANCEL)});
    Run(ID_THUMBNAIL);
    EXPECT_EQ(Checked(), "");
    EXPECT_EQ(TempFolder::Read(pageFolder + "/small_cat.png"), bytes);
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(InsertThumbnail, ThumbnailOnImageIsForOneUnlinkedPicture)
{
    MakePicture(pageFolder + "/photo.png", 40, 20);
    struct Case {
        const char* body;
        bool enabled;
    };
    // The file missing.png is not created by the test, so its IMG has no picture and nothing could
    // be scaled down.
    const Case cases[] = {
        {"<P>Here <IMG SRC=\"photo.png\"></P>", true},
        {"<P>Here <A HREF=\"x.html\"><IMG SRC=\"photo.png\"></A></P>", false},
        {"<P>Here <IMG SRC=\"missing.png\"></P>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Opened without select, because that path insists on a loaded picture and would fail for
        // the missing file.
        Open(c.body);
        s->view.SetCurrentElement(image, true);
        EXPECT_EQ(PageCommandState(Target(), *FindPageCommand(ID_THUMBNAIL)).state,
                  c.enabled ? CommandState::Enable : CommandState::Disable);
    }
    Open("<P>Here</P>");
    EXPECT_EQ(PageCommandState(Target(), *FindPageCommand(ID_THUMBNAIL)).state, CommandState::Disable)
        << "text is current";
}

TEST_F(InsertThumbnail, AnEditedPictureStaysAliveWithItsLink)
{
    CThumbnailDlg::Settings() = ThumbnailSettings{};
    MakePicture(pageFolder + "/photo.png", 400, 200);
    fs::current_path(pageFolder);
    Open("<P>Here <IMG SRC=\"photo.png\"></P>", true);
    // An edit gives the IMG a picture of its own, not saved yet.
    CPicture* edited = s->app.CopyElementPicture(*image->GetPicture());
    ASSERT_NE(edited, nullptr);
    // Puts the copy in place of the loaded picture under the same source name, so the page's text
    // stays as it was. The mark that it was edited is set separately on the next line.
    image->AdoptPicture(edited, image->m_strSrc.str(), false);
    image->m_nPictureEdited = 1;
    const std::string before = s->Written();

    dialogs.Expect(CThumbnailDlg::IDD, {Step({}, IDOK)});
    Run(ID_THUMBNAIL);
    EXPECT_EQ(Checked(), "");
    // 192 of 400 and 96 of 200 are both 48 percent, so here the file has the full proposed size.
    EXPECT_EQ(Identify("%wx%h", pageFolder + "/small_photo.jpg"), "192x96");
    // The IMG's parent should now be the new link. Its tag is checked before the linked picture is
    // read through the cast.
    auto* anchor = static_cast<CAnchorElement*>(image->GetParentElement());
    ASSERT_EQ(anchor->GetTagCode(), TAG_A);
    EXPECT_EQ(anchor->m_pLinkedPicture, edited) << "the link keeps the edited picture";
    EXPECT_NE(image->GetPicture(), edited);
    // The IMG now shows the thumbnail just written to disk, so the mark of an unsaved edit no
    // longer applies to it.
    EXPECT_EQ(image->m_nPictureEdited, 0);

    RunPageCommand(Target(), *FindPageCommand(ID_EDIT_UNDO));
    s->Settle();
    // One Undo restores the page's text for an edited picture too; the comparison covers the
    // markup, not the picture the IMG holds.
    EXPECT_EQ(s->Written(), before);
}
