// The image editing commands on a page in an editing view, with real
// pictures: the transparent colour picked from the picture's own pixel
// under the release, the text-on-image tool's commit and its save
// question, and Compose Image with a stub xdg-open first on PATH.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "../../util/TempFolder.h"
#include "../../view/EditingSession.h"
#include "../../view/gui/PumpEvents.h"
#include "commands/ComposeImage.h"
#include "commands/ImageCommands.h"
#include "commands/PageCommands.h"
#include "commands/TextOnImageTool.h"
#include "commands/ViewTools.h"
#include "commands/WriteTextToImageDlg.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "platform/gui/Pics.h"
#include "shell/gui/PicsOpener.h"
#include "shell/gui/WxProgramLauncher.h"
#include "util/CommandIds.h"

namespace fs = std::filesystem;

namespace {

// The tests compare these colours for equality. PNG loses nothing, so a pixel painted in one of
// them and saved by WritePicture comes back exactly.
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// Saves a picture of width x height to path: its left half left, its
// right half right.
void WritePicture(const std::string& path, int width, int height, COLORREF left, COLORREF right)
{
    // Hands the picture over through the file instead of returning it, as the gtest ASSERT macros
    // need a function returning void. The pages then load it by its name, as they would load a
    // user's file.
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        // Without this the rectangles would get an outline in the default black pen: a stray
        // colour at their edges, and dark pixels in the white pictures that DarkPixels expects to
        // be empty.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(GetRValue(left), GetGValue(left), GetBValue(left))));
        dc.DrawRectangle(0, 0, width / 2, height);
        dc.SetBrush(wxBrush(wxColour(GetRValue(right), GetGValue(right), GetBValue(right))));
        // The right half takes what the division leaves over, so an odd width has no unpainted
        // column: 41 gives 20 and 21.
        dc.DrawRectangle(width / 2, 0, width - width / 2, height);
        auto made = CPics::NewPicture(dc, CRect(0, 0, width, height), path);
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->SavePictureAs(path), 1) << path;
    }
}

COLORREF PixelOf(const CPicture& picture, int x, int y)
{
    // The pixels are four bytes each, rows follow one another without padding, and the alpha byte
    // is left out of the result. Pixel 5, 5 of a picture 30 wide starts at byte (5 x 30 + 5) x 4 =
    // 620. There is no range check, so x and y must lie inside the picture.
    const std::uint8_t* p = picture.GetRgbaPixels() + (std::size_t(y) * picture.GetWidth() + x) * 4;
    return RGB(p[0], p[1], p[2]);
}

// How many pixels of the picture are dark (drawn text on a light picture).
int DarkPixels(const CPicture& picture, const CRect& area)
{
    // The area's right and bottom are not counted, as usual for a CRect, so neighbouring areas
    // share no pixel. The area must lie inside the picture, since PixelOf does not check.
    int dark = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = PixelOf(picture, x, y);
            // The comparison adds 1 or 0. All three channels must be below 100, so pure red or
            // blue is not dark, and neither are the pale greys at the edge of smoothed text.
            dark += GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
        }
    return dark;
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    // Keyed by path, so comparing two snapshots with == shows an added, a removed and a rewritten
    // file alike.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().string()] = TempFolder::Read(entry.path().string());
    return files;
}

// Open builds a session on a page in pageFolder, and a test then drives it through Target(),
// Click() and the session's mouse and keys. The page's files and the application's temporary files
// lie in separate folders, so a test can prove that a command wrote to one and left the other
// alone.
class ImageCommands : public ::testing::Test {
protected:
    ImageCommands()
    {
        // The body runs after the members are initialised, so both folder paths are already known
        // when the folders are made here.
        InstallViewTools();
        fs::create_directory(runFolder);
        fs::create_directory(pageFolder);
    }
    ~ImageCommands() override
    {
        // A destructor's body runs before the members are destroyed, so the service is taken away
        // while prompts still exists.
        SetPromptService(nullptr);
        SetDialogRunner(nullptr);
    }

    // Opens body as page.html of the page folder (its pictures beside it)
    // and makes the first IMG the current element.
    void Open(const std::string& body)
    {
        // A fresh session (one application at a time) with real pictures,
        // the run's folder and the launcher of outside programs.
        image = nullptr;
        // The reset has to stand on its own: assigning make_unique straight to s would build the
        // second session while the first one still lives.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        // The folder, the picture services and the launcher are set before the page is opened, so
        // they are in place when its pictures load and when a command later needs them.
        s->app.m_strTempFolder = runFolder;
        InstallPictureServices(s->app);
        s->app.SetProgramLauncher(std::make_unique<CWxProgramLauncher>());
        ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, pageFolder + "/page.html"))
            << s->error;
        // The walk is in document order and stops at the first IMG, so later images may lack a
        // picture without failing the checks below.
        for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root()))
            if (n->GetTagCode() == TAG_IMG) {
                image = static_cast<CImageElement*>(n->GetElement());
                break;
            }
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->m_pPicture, nullptr) << "the picture loads";
        s->view.SetCurrentElement(image, true);
        // Clears the mark after the setup, so a later IsModified can be put down to the command
        // under test.
        s->doc->SetModified(false);
    }
    CCommandTarget& Target() { return s->view.CommandTarget(); }
    size_t UndoSteps() { return s->view.GetUndoList()->size(); }
    CRect Box() { return PictureDrawBox(s->view, *image); }
    void Click(CPoint point)
    {
        // The press carries MOUSE_LEFT and the release 0, since the button is already up by then.
        // Tools that act on the press and picks that act on the release are both served by this
        // pair.
        s->view.Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, point);
        s->view.Mouse().OnLButtonUp(0, point);
        s->Settle();
    }

    // The order matters: members are initialised from top to bottom and the two paths below are
    // made from folder. In the other direction, s is destroyed before folder, so the session ends
    // while its folder object still exists.
    TempFolder folder;
    const std::string runFolder = folder.File("run");
    const std::string pageFolder = folder.File("site");
    std::unique_ptr<editing::EditingSession> s;
    CImageElement* image = nullptr;
    CScriptedPrompts prompts;
};

} // namespace

// --- Set Transparent Color --------------------------------------------------

TEST_F(ImageCommands, TransparentColourIsThePicturesOwnPixelUnderTheRelease)
{
    WritePicture(pageFolder + "/pic.png", 40, 20, kRed, kBlue);
    struct Case {
        const char* body;
        double fx, fy; // where in the drawn box the release falls (fractions)
        bool picks;    // false: off the picture, nothing changes
        COLORREF colour;
    };
    const Case cases[] = {
        // Shown twice its size: the left quarter of the box is red, the
        // right quarter blue (a screen read could not tell the picture's
        // pixels from what is drawn over them).
        {"<P>café <IMG SRC=\"pic.png\" WIDTH=\"80\" HEIGHT=\"40\"> 日本</P>", 0.2, 0.5, true, kRed},
        {"<P>café <IMG SRC=\"pic.png\" WIDTH=\"80\" HEIGHT=\"40\"> 日本</P>", 0.8, 0.9, true, kBlue},
        // A float draws in its own box.
        {"<P><IMG SRC=\"pic.png\" ALIGN=\"LEFT\" HSPACE=\"7\">café</P>", 0.7, 0.3, true, kBlue},
        // A release beside the picture picks nothing.
        {"<P>café <IMG SRC=\"pic.png\"> 日本</P>", 1.5, 0.5, false, 0},
    };
    // Open starts a new session for each case, so undo steps, the modified mark and the
    // transparent colour of one case cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Open(c.body);
        const std::string before = s->Written();
        // Kept to be looked at again after the pick. The image must then point at another picture
        // while this one is still alive and unchanged, as other images showing the same file would
        // share it.
        CPicture* cached = image->m_pPicture;
        const CRect box = Box();
        ASSERT_FALSE(box.IsRectEmpty());
        // Running the command does no more than start the pick. The colour is taken when Click
        // releases the button, which is why the tracking command is checked after that.
        ASSERT_TRUE(RunPageCommand(Target(), *FindPageCommand(ID_SET_TRANSPARENT_COLOR)));
        // In the first row the box is 80 x 40 and the release falls 16, 20 inside it, which is
        // pixel 8, 10 of the 40 x 20 picture: red. In the second it falls 64, 36 inside, pixel 32,
        // 18: blue. The last row's 1.5 puts the point half a width past the right edge.
        const CPoint at(box.left + static_cast<int>(box.Width() * c.fx),
                        box.top + static_cast<int>(box.Height() * c.fy));
        Click(at);
        EXPECT_EQ(s->view.m_caret.m_trackingCommand, 0) << "the release ends the pick";
        if (!c.picks) {
            EXPECT_FALSE(image->m_pPicture->m_bTransparent);
            EXPECT_EQ(UndoSteps(), 0u);
            EXPECT_FALSE(s->doc->IsModified());
            continue;
        }
        ASSERT_TRUE(image->m_pPicture->m_bTransparent);
        EXPECT_EQ(image->m_pPicture->m_crTransparent, c.colour);
        EXPECT_NE(image->m_pPicture, cached) << "the image has a copy of its own";
        EXPECT_FALSE(cached->m_bTransparent) << "the cache's picture is left alone";
        // The mark for a picture that differs from its file. Image Properties looks at it before
        // another path replaces the picture.
        EXPECT_EQ(image->m_nPictureEdited, 1);
        EXPECT_TRUE(s->doc->IsModified());
        ASSERT_EQ(UndoSteps(), 1u);
        // Undo changes the picture of the same element, so image stays usable below. It is the
        // element's m_pPicture that has to be read afresh.
        RunPageCommand(Target(), *FindPageCommand(ID_EDIT_UNDO));
        s->Settle();
        ASSERT_NE(image->m_pPicture, nullptr);
        EXPECT_FALSE(image->m_pPicture->m_bTransparent) << "Undo gives the picture back";
        EXPECT_EQ(s->Written(), before);
    }
}

TEST_F(ImageCommands, EscBeforeTheReleaseChangesNothing)
{
    WritePicture(pageFolder + "/pic.png", 40, 20, kRed, kBlue);
    Open("<P>café <IMG SRC=\"pic.png\"> 日本</P>");
    const std::string before = s->Written();
    CPicture* picture = image->m_pPicture;
    RunPageCommand(Target(), *FindPageCommand(ID_SET_TRANSPARENT_COLOR));
    // Makes sure that the pick really was under way; otherwise Esc would have nothing to end and
    // the rest would pass for the wrong reason.
    ASSERT_EQ(s->view.m_caret.m_trackingCommand, ID_SET_TRANSPARENT_COLOR);
    ASSERT_TRUE(s->Press("Esc"));
    EXPECT_EQ(s->view.m_caret.m_trackingCommand, 0);
    // This click is the real test of Esc: if the pick were still waiting, the release in the
    // middle of the picture would take a colour and make an undo step.
    Click(Box().CenterPoint());
    EXPECT_EQ(image->m_pPicture, picture);
    EXPECT_FALSE(picture->m_bTransparent);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(s->doc->IsModified());
    EXPECT_EQ(s->Written(), before);
}

TEST_F(ImageCommands, ImageCommandsNeedOneImageWithAPicture)
{
    WritePicture(pageFolder + "/pic.png", 40, 20, kRed, kBlue);
    // No missing.png is written, so the second IMG is an element without a picture. Open is
    // content, as it looks at the first IMG alone.
    Open("<P>‸café <IMG SRC=\"pic.png\"> <IMG SRC=\"missing.png\"></P>");
    auto state = [&](int id) { return PageCommandState(Target(), *FindPageCommand(id)).state; };
    // Both commands are enabled at the start, so each Disable below can be put down to the one
    // condition changed just before it.
    EXPECT_EQ(state(ID_SET_TRANSPARENT_COLOR), CommandState::Enable);
    EXPECT_EQ(state(ID_COMPOSE_IMAGE), CommandState::Enable);
    // Change Text needs text drawn before.
    EXPECT_EQ(OnUpdateChangeTextOnImage(Target()).state, CommandState::Disable);
    // Another element current, an image without a picture, two selected.
    s->view.SetCurrentElement(image->GetParentElement(), true);
    EXPECT_EQ(state(ID_SET_TRANSPARENT_COLOR), CommandState::Disable);
    std::vector<CImageElement*> images;
    for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root()))
        if (n->GetTagCode() == TAG_IMG)
            images.push_back(static_cast<CImageElement*>(n->GetElement()));
    ASSERT_EQ(images.size(), 2u);
    s->view.SetCurrentElement(images[1], true);
    EXPECT_EQ(state(ID_COMPOSE_IMAGE), CommandState::Disable);
    // The good image is made current again, so the Disable that follows comes from the two
    // selected images and not from the missing picture.
    s->view.SetCurrentElement(images[0], true);
    images[0]->SetSelected(true);
    images[1]->SetSelected(true);
    // The selection was set on the elements directly, so the cached one has to be dropped before
    // the command states are asked for again.
    s->doc->GetPageTree()->InvalidateSelectionCache(&s->view);
    EXPECT_EQ(state(ID_SET_TRANSPARENT_COLOR), CommandState::Disable);
    EXPECT_EQ(state(ID_COMPOSE_IMAGE), CommandState::Disable);
}

// --- The text-on-image tool -------------------------------------------------------

TEST_F(ImageCommands, TextToolCommitWritesTheTextOntoThePictureAndAsksToSave)
{
    WritePicture(pageFolder + "/pic.png", 60, 40, kWhite, kWhite);
    Open("<P>café <IMG SRC=\"pic.png\" WIDTH=\"120\" HEIGHT=\"80\"> 日本</P>");
    const std::string before = s->Written();
    CPicture* original = image->m_pPicture;
    SetPromptService(&prompts);

    // Right and bottom: the text goes to the picture's bottom right corner,
    // at the size the picture shows.
    TextOnImageSettings settings;
    // A full block fills its character cell, so the text gives plenty of dark pixels whatever the
    // font, and the counts below need no exact glyph shapes.
    settings.overlay.text = "\xE2\x96\x88\xE2\x96\x88"; // two full blocks
    settings.overlay.horizontal = 2;
    settings.overlay.vertical = 2;
    // Queued before the tool runs, because without customizePosition the text is committed at
    // once, with no pointer involved, and the question comes with the commit.
    prompts.Expect("Save Image before continue?", IDYES);
    ASSERT_TRUE(RunTextOnImageTool(Target(), *image, settings));
    s->Settle();
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(s->window.commands, std::vector<int>{ID_SAVE_IMAGE_AS}) << "Yes posts Save Image As";
    EXPECT_EQ(s->view.Mouse().ActiveTool(), nullptr);
    ASSERT_NE(image->m_pPicture, original);
    EXPECT_EQ(image->m_pBasePicture, original) << "the picture without text is kept";
    const CPicture& drawn = *image->m_pPicture;
    // The file is 60 x 40 but is shown at 120 x 80, and the new picture takes the shown size. The
    // areas checked next are therefore in 120 x 80 pixels: the bottom right quarter has the text,
    // the top left one is still white.
    ASSERT_EQ(drawn.GetWidth(), 120);
    ASSERT_EQ(drawn.GetHeight(), 80);
    EXPECT_GT(DarkPixels(drawn, CRect(60, 40, 120, 80)), 20);
    EXPECT_EQ(DarkPixels(drawn, CRect(0, 0, 60, 40)), 0);
    EXPECT_EQ(image->m_overlay.text, settings.overlay.text);
    EXPECT_EQ(image->m_nPictureEdited, 1);
    EXPECT_TRUE(s->doc->IsModified());
    // The new picture, the kept one and the overlay settings go back together, as a single step.
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_EQ(OnUpdateChangeTextOnImage(Target()).state, CommandState::Enable);

    // Placed with the pointer, replacing the text (No: nothing is posted).
    settings.overlay.horizontal = 0;
    settings.customizePosition = true;
    // In this mode the tool starts from m_pBasePicture instead of the picture shown, so the blocks
    // in the corner vanish and are not drawn over.
    settings.changeMode = true;
    // True here means that the tool has started. Nothing is drawn into the image until the press
    // below.
    ASSERT_TRUE(RunTextOnImageTool(Target(), *image, settings));
    ASSERT_NE(dynamic_cast<CTextOnImageTool*>(s->view.Mouse().ActiveTool()), nullptr)
        << "the tool waits for a press";
    const CRect box = Box();
    // The pointer at the box's top left quarter: the text's left top there
    // (box pixels are half picture pixels).
    const CPoint pointer(box.left + box.Width() / 8, box.top + box.Height() / 8);
    s->view.Mouse().OnMouseMove(0, pointer);
    EXPECT_NE(s->view.Mouse().State().m_pFeedbackPicture, nullptr) << "the text follows the pointer";
    prompts.Expect("Save Image before continue?", IDNO);
    s->view.Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, pointer);
    s->view.Mouse().OnLButtonUp(0, pointer);
    s->Settle();
    EXPECT_EQ(prompts.Check(), "");
    // Still the one Save Image As from the first round; the answer No has added nothing.
    EXPECT_EQ(s->window.commands.size(), 1u);
    EXPECT_EQ(s->view.Mouse().ActiveTool(), nullptr);
    EXPECT_EQ(s->view.Mouse().State().m_pFeedbackPicture, nullptr);
    EXPECT_EQ(image->m_pBasePicture, original) << "Change draws on the kept picture";
    const CPicture& placed = *image->m_pPicture;
    EXPECT_EQ(DarkPixels(placed, CRect(60, 40, 120, 80)), 0) << "the earlier text is gone";
    // Turns the pointer's place in the box into picture pixels. With a 120 x 80 box and picture
    // the anchor is 15, 10, so the text is looked for from there to 27, 22. The check to the left
    // of it covers columns 0 to 13, leaving one column of slack.
    const int anchorX = (pointer.x - box.left) * 120 / box.Width();
    const int anchorY = (pointer.y - box.top) * 80 / box.Height();
    EXPECT_GT(DarkPixels(placed, CRect(anchorX, anchorY, anchorX + 12, anchorY + 12)), 20);
    EXPECT_EQ(DarkPixels(placed, CRect(0, 0, anchorX - 1, 80)), 0) << "nothing left of the pointer";
    EXPECT_EQ(UndoSteps(), 2u);

    // Undo twice: the picture without text, and the page as it was.
    RunPageCommand(Target(), *FindPageCommand(ID_EDIT_UNDO));
    s->Settle();
    RunPageCommand(Target(), *FindPageCommand(ID_EDIT_UNDO));
    s->Settle();
    ASSERT_NE(image->m_pPicture, nullptr);
    EXPECT_EQ(DarkPixels(*image->m_pPicture,
                         CRect(0, 0, image->m_pPicture->GetWidth(), image->m_pPicture->GetHeight())),
              0);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(ImageCommands, WriteAndChangeTextGoThroughTheDialogToTheTool)
{
    WritePicture(pageFolder + "/pic.png", 60, 40, kWhite, kWhite);
    Open("<P>café <IMG SRC=\"pic.png\"> 日本</P>");
    CPicture* original = image->m_pPicture;
    SetPromptService(&prompts);
    CScriptedDialogs dialogs;
    SetDialogRunner(&dialogs);
    // A scripted step sets the listed controls and then acts as the given command. With IDOK the
    // dialog closes and its settings go on to the tool, which commits at once.
    dialogs.Expect(
        CWriteTextToImageDlg::IDD,
        {{{{IDC_WT_TEXT, "\xE2\x96\x88"}, {IDC_WT_HORIZONTAL, "Left"}, {IDC_WT_VERTICAL, "Top"}}, IDOK}});
    prompts.Expect("Save Image before continue?", IDNO);
    ASSERT_TRUE(RunPageCommand(Target(), *FindPageCommand(ID_WRITE_TEXT_ON_IMAGE)));
    s->Settle();
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(image->m_pBasePicture, original);
    EXPECT_GT(DarkPixels(*image->m_pPicture, CRect(0, 0, 20, 20)), 20) << "the text at the top left";
    EXPECT_EQ(image->m_overlay.text, "\xE2\x96\x88");

    // Change Text shows the text drawn before and replaces it.
    ASSERT_EQ(PageCommandState(Target(), *FindPageCommand(ID_CHANGE_TEXT_ON_IMAGE)).state,
              CommandState::Enable);
    // The text control is left out on purpose. It must already hold the block drawn before, so OK
    // draws the same text in the other corner.
    dialogs.Expect(CWriteTextToImageDlg::IDD,
                   {{{{IDC_WT_HORIZONTAL, "Right"}, {IDC_WT_VERTICAL, "Bottom"}}, IDOK}});
    prompts.Expect("Save Image before continue?", IDNO);
    ASSERT_TRUE(RunPageCommand(Target(), *FindPageCommand(ID_CHANGE_TEXT_ON_IMAGE)));
    s->Settle();
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(prompts.Check(), "");
    ASSERT_EQ(dialogs.ShownDialogs().size(), 2u);
    // The recorded initial values are those from before the script's step, so this shows what the
    // dialog itself filled in from the image's overlay.
    EXPECT_EQ(dialogs.ShownDialogs()[1].initial.text.at(IDC_WT_TEXT), "\xE2\x96\x88");
    // The second change has not turned the picture with text into the base. Otherwise the earlier
    // text could no longer be removed.
    EXPECT_EQ(image->m_pBasePicture, original);
    EXPECT_EQ(DarkPixels(*image->m_pPicture, CRect(0, 0, 20, 20)), 0) << "the earlier text is gone";
    EXPECT_GT(DarkPixels(*image->m_pPicture, CRect(40, 20, 60, 40)), 20);
    EXPECT_EQ(UndoSteps(), 2u);
}

TEST_F(ImageCommands, EscDropsThePlacedTextWithoutAChange)
{
    WritePicture(pageFolder + "/pic.png", 60, 40, kWhite, kWhite);
    Open("<P>café <IMG SRC=\"pic.png\"> 日本</P>");
    CPicture* original = image->m_pPicture;
    SetPromptService(&prompts);
    TextOnImageSettings settings;
    settings.overlay.text = "Hi";
    settings.customizePosition = true;
    ASSERT_TRUE(RunTextOnImageTool(Target(), *image, settings));
    // The move comes first so that there is a feedback picture to drop; without it the null check
    // after Esc would prove nothing.
    s->view.Mouse().OnMouseMove(0, Box().CenterPoint());
    ASSERT_TRUE(s->Press("Esc"));
    EXPECT_EQ(s->view.Mouse().ActiveTool(), nullptr);
    EXPECT_EQ(s->view.Mouse().State().m_pFeedbackPicture, nullptr);
    EXPECT_EQ(image->m_pPicture, original);
    EXPECT_EQ(UndoSteps(), 0u);
    // No question was queued, since dropped text leaves nothing to save.
    EXPECT_EQ(prompts.Check(), "");
}

// --- Compose Image ----------------------------------------------------------------

namespace {

// A stub xdg-open first on PATH for the test's lifetime: it runs script
// with the file to open as $1.
class StubOpener {
public:
    StubOpener(const std::string& binFolder, const std::string& script)
    {
        fs::create_directories(binFolder);
        const std::string path = binFolder + "/xdg-open";
        TempFolder::Write(path, "#!/bin/sh\n" + script);
        // Gives the script its execute permission; without it the search along PATH would not run
        // it.
        fs::permissions(path, fs::perms::owner_all);
        const char* old = std::getenv("PATH");
        // Copied into a string at once, because the pointer from getenv may become invalid when
        // setenv changes the variable.
        m_oldPath = old ? old : "";
        // The first match on PATH wins, so the stub hides a real xdg-open. The old folders stay
        // behind it, as the script itself needs programs such as cp.
        setenv("PATH", (binFolder + ":" + m_oldPath).c_str(), 1);
    }
    ~StubOpener() { setenv("PATH", m_oldPath.c_str(), 1); }

private:
    std::string m_oldPath;
};

} // namespace

TEST_F(ImageCommands, ComposeImageReloadsThePictureWhenTheEditorRewritesTheCopy)
{
    WritePicture(pageFolder + "/pic.png", 40, 20, kRed, kBlue);
    const std::string replacement = folder.File("edited.png");
    // Differs from the page's picture in size and colour, so a reload shows in both. It lies
    // outside the page's folder and the run's, and so does not disturb what is checked there.
    WritePicture(replacement, 30, 30, kGreen, kGreen);
    const std::string done = folder.File("done");
    // The editor saves a picture over its file, then says it ran.
    StubOpener stub(folder.File("bin"), "cp '" + replacement + "' \"$1\"\necho \"$1\" > '" + done + "'\n");
    Open("<P>café <IMG SRC=\"pic.png\"> 日本</P>");
    const auto pageFiles = Snapshot(pageFolder);
    const std::string before = s->Written();

    ASSERT_TRUE(RunPageCommand(Target(), *FindPageCommand(ID_COMPOSE_IMAGE)));
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(done); })) << "the stub ran";
    // echo ends the path with a newline, which is cut off before the path is taken apart.
    const std::string copy = TempFolder::Read(done).substr(0, TempFolder::Read(done).find('\n'));
    EXPECT_EQ(fs::path(copy).parent_path(), fs::path(runFolder)) << "the copy is in the run's folder";
    EXPECT_EQ(fs::path(copy).extension(), ".png");
    EXPECT_TRUE(IsComposing(s->view));
    ASSERT_TRUE(s->window.timers.count(IComposerWatch::kTimerId)) << "a view timer watches the copy";

    // The timer is called by hand, so the test neither waits for real time nor depends on it. This
    // first tick finds the rewritten copy and loads it.
    s->view.OnTimer(IComposerWatch::kTimerId);
    s->Settle();
    ASSERT_NE(image->m_pPicture, nullptr);
    EXPECT_EQ(image->m_pPicture->GetWidth(), 30) << "the editor's picture";
    // This pixel lies in the red half of the page's own picture, so green can come from the
    // editor's file alone.
    EXPECT_EQ(PixelOf(*image->m_pPicture, 5, 5), kGreen);
    EXPECT_EQ(image->m_nPictureEdited, 1);
    EXPECT_TRUE(s->doc->IsModified()) << "a save keeps the editor's work";
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_EQ(s->Written(), before) << "SRC stays";
    EXPECT_EQ(Snapshot(pageFolder), pageFiles) << "nothing outside the run's folder changes";

    // No further change: the next ticks leave the picture alone.
    CPicture* reloaded = image->m_pPicture;
    s->view.OnTimer(IComposerWatch::kTimerId);
    EXPECT_EQ(image->m_pPicture, reloaded);
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(ImageCommands, ComposeImageWithAnUntouchedCopyChangesNothing)
{
    WritePicture(pageFolder + "/pic.png", 40, 20, kRed, kBlue);
    const std::string done = folder.File("done");
    // The script notes which file it was given and leaves it alone, like an editor closed without
    // saving.
    StubOpener stub(folder.File("bin"), "echo \"$1\" > '" + done + "'\n");
    Open("<P>café <IMG SRC=\"pic.png\"> 日本</P>");
    const auto pageFiles = Snapshot(pageFolder);
    const std::string before = s->Written();
    CPicture* picture = image->m_pPicture;

    ASSERT_TRUE(RunPageCommand(Target(), *FindPageCommand(ID_COMPOSE_IMAGE)));
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(done); }));
    // Several ticks, so a watch that took its own fresh copy for a change on the first tick or a
    // later one would be caught.
    for (int tick = 0; tick < 3; ++tick)
        s->view.OnTimer(IComposerWatch::kTimerId);
    s->Settle();
    EXPECT_EQ(image->m_pPicture, picture);
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_FALSE(s->doc->IsModified());
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(Snapshot(pageFolder), pageFiles);

    // Closing the page asks first; Cancel keeps it open, OK closes it.
    SetPromptService(&prompts);
    // Cancel leaves the watch in place, so the second call asks again instead of letting the page
    // close without a word.
    prompts.Expect("still open in an image editor", IDCANCEL);
    EXPECT_FALSE(ConfirmCloseWhileComposing(s->view));
    prompts.Expect("still open in an image editor", IDOK);
    EXPECT_TRUE(ConfirmCloseWhileComposing(s->view));
    EXPECT_EQ(prompts.Check(), "");
    ASSERT_EQ(prompts.Shown().size(), 2u);
    EXPECT_EQ(prompts.Shown()[0].defaultAnswer, IDCANCEL) << "Enter keeps the page open";
}

TEST_F(ImageCommands, ComposeImageOpensOnlyPictures)
{
    // A page's IMG may name any file: one that is no picture by its name
    // never goes to the desktop's opener.
    const std::string done = folder.File("done");
    StubOpener stub(folder.File("bin"), "echo \"$1\" > '" + done + "'\n");
    WritePicture(pageFolder + "/pic.png", 40, 20, kRed, kBlue);
    // The bytes are those of a real PNG and Open finds that the picture loads, so it is the file's
    // name alone that makes the command refuse.
    fs::copy_file(pageFolder + "/pic.png", pageFolder + "/run.desktop");
    Open("<P>café <IMG SRC=\"run.desktop\"> 日本</P>");
    SetPromptService(&prompts);
    prompts.Expect("is not a picture file", IDOK);
    // The command still returns true: it was carried out, and its outcome is the message to the
    // user.
    ASSERT_TRUE(RunPageCommand(Target(), *FindPageCommand(ID_COMPOSE_IMAGE)));
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_FALSE(IsComposing(s->view));
    EXPECT_TRUE(fs::is_empty(runFolder)) << "no copy made";
    EXPECT_FALSE(fs::exists(done));
}
