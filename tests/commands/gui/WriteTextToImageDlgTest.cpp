// The Write text to image dialog on a page with real pictures: what OK
// hands to the text tool, the dialog's own drawing when no tool takes
// over (a new picture under a new name beside the original, one undo
// step), and what closes without drawing.
#include <gtest/gtest.h>

#include <fstream>

#include "ImageDialogFixture.h"
#include "commands/ColorPalette.h"
#include "commands/RudFontDialog.h"
#include "commands/WriteTextToImageDlg.h"

namespace {

// The dialog is run on the IMG of an opened page, with scripted steps in place of the user's
// input. After OK the path divides at m_runTextTool: a hook that returns true takes the work over
// and the page stays as it is, while with no hook set the dialog draws the text and gives the IMG
// a new picture. The page must be opened before the dialog is built on its image, and hook and
// script must be in place before Run. The last test checks the naming rule alone and needs no
// page.
class WriteTextToImage : public ImageDialogTest {};

TEST_F(WriteTextToImage, OkHandsTheSettingsToTheToolAfterTheDialogClosed)
{
    Open("<p>café<img src=\"p.png\">日本</p>");
    CImageElement* image = Image();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->m_pPicture, nullptr);
    CWriteTextToImageDlg dialog(&View(), image);
    OverlayText handed;
    int calls = 0;
    // Copies the overlay out while the dialog is at hand, so the values can be checked after Run.
    // Returning true says that the tool took over, which keeps the dialog from drawing and the
    // page from changing.
    dialog.m_runTextTool = [&](CWriteTextToImageDlg& d) {
        ++calls;
        handed = d.GetOverlay();
        EXPECT_EQ(d.m_bCustomizePosition, 0);
        return true;
    };
    // The font dialog starts from size 3 and gives bold size 5.
    dialogs.Expect(CWriteTextToImageDlg::IDD, {{{{IDC_WT_TEXT, "Hello été"},
                                                 {IDC_WT_HORIZONTAL, "Right"},
                                                 {IDC_WT_VERTICAL, "Bottom"},
                                                 {IDC_WT_COLOR, ColorButtonText(RGB(10, 20, 30))}},
                                                IDC_WT_FONT},
                                               {{}, IDOK}});
    // The font dialog opens from within the first one when IDC_WT_FONT is pressed, so its script
    // has to be queued before Run as well. Firing the size list comes after bold is set, and OK is
    // a step of its own.
    dialogs.Expect(CRudFontDialog::IDD,
                   {{{{IDC_RF_FACE, "Sans"}, {IDC_RF_BOLD, "1"}}, IDC_RF_SIZE_LIST}, {{}, IDOK}});
    RunUnchanged([&] { EXPECT_EQ(dialog.Run(), IDOK); });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handed.text, "Hello été");
    // The lists hand over positions, not their texts: "Right" and "Bottom" both arrive as 2.
    EXPECT_EQ(handed.horizontal, 2);
    EXPECT_EQ(handed.vertical, 2);
    EXPECT_EQ(handed.color, RGB(10, 20, 30));
    EXPECT_TRUE(handed.hasFont);
    EXPECT_EQ(handed.font.face, "Sans");
    // 700 is the usual font weight for bold, set here by the bold box.
    EXPECT_EQ(handed.font.weight, 700);
}

TEST_F(WriteTextToImage, CustomizePositionGreysTheAlignmentLists)
{
    Open("<p><img src=\"p.png\"></p>");
    CWriteTextToImageDlg dialog(&View(), Image());
    // Returns true only if the box's value reached the dialog's field. Any other value would
    // refuse the job and leave the dialog to draw, which the unchanged page would then contradict.
    dialog.m_runTextTool = [](CWriteTextToImageDlg& d) { return d.m_bCustomizePosition == 1; };
    dialogs.Expect(CWriteTextToImageDlg::IDD,
                   {{{{IDC_WT_CUSTOMIZE, "1"}}, IDC_WT_CUSTOMIZE}, {{{IDC_WT_TEXT, "x"}}, IDOK}});
    RunUnchanged([&] { dialog.Run(); });
    // Shown() holds the controls as the dialog opened, while dialog.m_controls below holds them as
    // they ended, after the box was clicked.
    EXPECT_EQ(Shown().disabled.count(IDC_WT_HORIZONTAL), 0u) << "open at first";
    EXPECT_TRUE(dialog.m_controls.disabled.count(IDC_WT_HORIZONTAL));
    EXPECT_TRUE(dialog.m_controls.disabled.count(IDC_WT_VERTICAL));
}

TEST_F(WriteTextToImage, NothingToDrawClosesWithoutTheToolOrAChange)
{
    // Each row lacks one thing that drawing needs: a text, the OK, or a loaded picture. In the
    // last row both the text and OK are given, so the missing picture alone has to stop it.
    const struct {
        const char* body;
        const char* text;
        int changeMode;
        int button;
    } rows[] = {
        {"<p><img src=\"p.png\"></p>", "", 0, IDOK},        // no text, not changing: just closes
        {"<p><img src=\"p.png\"></p>", "abc", 0, IDCANCEL}, // cancelled
        {"<p><img src=\"none.png\"></p>", "abc", 0, IDOK},  // the IMG has no picture
    };
    for (const auto& row : rows) {
        Open(row.body);
        CWriteTextToImageDlg dialog(&View(), Image());
        dialog.m_bChangeMode = row.changeMode;
        bool called = false;
        // Assigns and returns in one expression, so the hook would report that it took over if it
        // were ever reached.
        dialog.m_runTextTool = [&](CWriteTextToImageDlg&) { return called = true; };
        dialogs.Expect(CWriteTextToImageDlg::IDD, {{{{IDC_WT_TEXT, row.text}}, row.button}});
        // Run still returns the button pressed, even when nothing is drawn; an OK with nothing to
        // do is not turned into a cancel.
        RunUnchanged([&] { EXPECT_EQ(dialog.Run(), row.button); });
        EXPECT_FALSE(called) << row.body << " " << row.text;
        EXPECT_FALSE(dialog.HasTextToDraw());
    }
}

TEST_F(WriteTextToImage, ChangeModeWithEmptyTextStillReachesTheTool)
{
    Open("<p><img src=\"p.png\"></p>");
    CWriteTextToImageDlg dialog(&View(), Image());
    // The same empty text and OK close without the tool when this is 0, as in the first row of the
    // test above. In change mode the empty text is a valid result and has to be handed on.
    dialog.m_bChangeMode = 1;
    bool called = false;
    dialog.m_runTextTool = [&](CWriteTextToImageDlg&) { return called = true; };
    dialogs.Expect(CWriteTextToImageDlg::IDD, {{{{IDC_WT_TEXT, ""}}, IDOK}});
    dialog.Run();
    EXPECT_TRUE(called);
}

TEST_F(WriteTextToImage, WithoutAToolTheDialogDrawsUnderANewNameBesideTheOriginal)
{
    // A name "_1" already taken is passed over; the GIF becomes a JPEG and
    // the letter case stays.
    std::filesystem::copy_file(folder / "c.gif", folder / "Pic.GIF");
    // Takes the first candidate name, so the search has to go on from Pic_1.JPG to Pic_2.JPG.
    std::ofstream(folder / "Pic_1.JPG") << "taken";
    Open("<p>café<img src=\"Pic.GIF\" width=\"14\" height=\"10\">日本</p>");
    CImageElement* image = Image();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->m_pPicture, nullptr);
    // Kept only to compare addresses after the run; it is not read through again.
    CPicture* original = image->m_pPicture;
    CWriteTextToImageDlg dialog(&View(), image);
    // No m_runTextTool is set, which is what leads to the dialog's own drawing.
    dialogs.Expect(CWriteTextToImageDlg::IDD, {{{{IDC_WT_TEXT, "Hi"}}, IDOK}});
    const std::string after = RunAndUndo([&] {
        EXPECT_EQ(dialog.Run(), IDOK);
        // Looked up again so that the checks see the IMG as the page holds it after Run. They sit
        // inside the callback because the change is undone once it returns.
        image = Image();
        ASSERT_NE(image->m_pPicture, nullptr);
        EXPECT_NE(image->m_pPicture, original);
        EXPECT_EQ(image->m_pPicture->GetWidth(), 14) << "drawn at the size shown";
        EXPECT_EQ(image->m_pPicture->GetHeight(), 10);
        EXPECT_EQ(image->m_nPictureEdited, 1);
        EXPECT_EQ(image->m_nPictureModified, 1);
    });
    EXPECT_NE(after.find("src=\"Pic_2.JPG\""), std::string::npos) << after;
    // Reading the content back shows that the taken file was passed over and not overwritten.
    EXPECT_EQ(ReadTestFile(folder / "Pic_1.JPG"), "taken");
    EXPECT_TRUE(std::filesystem::exists(folder / "Pic.GIF")) << "the original stays";
}

TEST(DrawnPictureName, KeepsTheFolderAndCaseAndTurnsGifIntoJpeg)
{
    // The folders are not expected to exist, so the first number, 1, is free. The new extension
    // follows the case of the old one, .GIF to .JPG and .gif to .jpg, while .png is kept and a
    // name without an extension gets only the number.
    const struct {
        const char* source;
        const char* name;
    } rows[] = {
        {"/nowhere/a/photo.gif", "/nowhere/a/photo_1.jpg"},
        {"/nowhere/a/Photo.GIF", "/nowhere/a/Photo_1.JPG"},
        {"/nowhere/a/photo.png", "/nowhere/a/photo_1.png"},
        {"/nowhere/a.b/photo", "/nowhere/a.b/photo_1"}, // a dot in a folder is no extension
        {"http://x.org/p.gif", "http://x.org/p_1.jpg"}, // no file looked for
    };
    for (const auto& row : rows)
        EXPECT_EQ(NameForDrawnPicture(row.source), row.name) << row.source;
}

} // namespace
