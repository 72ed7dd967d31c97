// The file dialogs' windows and previews through the toolkit: the picture
// dialog previews a picture once the selection has rested and shows its
// size; page previews and snapshots are painted by the editing view.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>

#include "../../util/TempFolder.h"
#include "platform/gui/Pics.h"
#include "shell/RazoruApp.h"
#include "shell/gui/PicsOpener.h"
#include "shell/gui/WxFileDialogs.h"
#include "shell/gui/WxFilePreview.h"

namespace {

// Runs a function when it fires.
class CStepTimer : public wxTimer {
public:
    std::function<void()> step;
    void Notify() override { step(); }
};

// SaveFile picks the format from the extension of path. A failed ASSERT ends only this helper, not
// the test that called it.
void WritePicture(const std::string& path, int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path)));
}

wxColour PixelAt(const wxBitmap& bitmap, int x, int y)
{
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class WxFileDialogsTest : public ::testing::Test {
protected:
    WxFileDialogsTest()
    {
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
        InstallPictureServices(app);
    }
    CRazoruApp app;
    TempFolder folder;
};

// The picture dialog being driven, and what the test saw in it.
wxFileDialog* g_chooser = nullptr;

} // namespace

// PromptForFileName blocks in the dialog's own event loop, so the test acts through timer steps
// fired inside it: select the picture, read the size label about 100 ms later, read it again 700
// ms after that, then close.
TEST_F(WxFileDialogsTest, PictureDialogPreviewsTheSelectionOnceItRests)
{
    const std::string picture = folder.File("日本語.png");
    WritePicture(picture, 100, 50, wxColour(0xCC, 0x66, 0x33));
    CWxFileDialogWindows windows(app);
    app.SetFileDialogWindows(&windows);
    app.m_bPreviewOn = 1;

    // The start value is not empty, because an empty label is a result the test expects; a step
    // that never ran would otherwise pass.
    std::string sizeRightAway = "unread", sizeAfterRest = "unread";
    CStepTimer timer;
    int stage = 0;
    int retries = 0;
    auto sizeLabel = [] {
        wxWindow* label = g_chooser && g_chooser->GetExtraControl() ? g_chooser->GetExtraControl()->FindWindow(2177)
                                                                      : nullptr;
        return label ? label->GetLabel().utf8_string() : std::string("no label");
    };
    timer.step = [&] {
        switch (stage++) {
        case 0:
            // The chooser reports a new selection to its extra panel.
#ifdef __WXGTK__
            g_chooser->GTKSelectionChanged(wxString::FromUTF8(picture));
#endif
            timer.StartOnce(100);
            break;
        case 1:
            // Only the first round counts here: on a retry an earlier preview may already have
            // filled the label.
            if (retries == 0)
                sizeRightAway = sizeLabel();
            timer.StartOnce(700);
            break;
        default:
            sizeAfterRest = sizeLabel();
            // The chooser reports its own selection as its folder loads;
            // when that came after ours, select the picture again.
            if (sizeAfterRest != "50 X 100" && ++retries < 5) {
                // Back to the selecting step. Wrong sizes one to four lead to another round; the
                // fifth makes retries 5 and goes on to EndModal, so the retries cannot keep the
                // dialog open for good.
                stage = 0;
                timer.StartOnce(300);
                break;
            }
            g_chooser->EndModal(wxID_CANCEL);
        }
    };
    // The dialog is made inside PromptForFileName, so this hook passes its pointer out for the
    // timer steps to use.
    CWxFileDialogWindows::s_onShowing = [](wxFileDialog& chooser) { g_chooser = &chooser; };
    timer.StartOnce(800);
    std::string chosen;
    // The chooser opens on an empty folder, so that it selects nothing of
    // its own; the picture is reported as selected by the test.
    const std::string empty = folder.File("empty");
    std::filesystem::create_directory(empty);
    EXPECT_FALSE(app.PromptForFileName(chosen, "", 0, FILE_KIND_PICTURE, true, empty + "/"));
    // The hook is static and would outlast this test, and app would keep a pointer to the local
    // windows, so both are reset.
    CWxFileDialogWindows::s_onShowing = nullptr;
    g_chooser = nullptr;
    app.SetFileDialogWindows(nullptr);
    EXPECT_EQ(sizeRightAway, "") << "nothing is drawn before the selection has rested";
    EXPECT_EQ(sizeAfterRest, "50 X 100") << "height, then width";
}

// The closing bars go and the pattern *.* becomes *, because a plain glob *.* misses names without
// a dot such as README; the same characters inside a description stay.
TEST_F(WxFileDialogsTest, WildcardsForTheToolkit)
{
    EXPECT_EQ(ToWxWildcard("All HTML Files|*.htm;*.html|All Files (*.*)|*.*||"),
              "All HTML Files|*.htm;*.html|All Files (*.*)|*");
    EXPECT_EQ(ToWxWildcard("All Files (*.*)|*.*||"), "All Files (*.*)|*");
}

TEST_F(WxFileDialogsTest, PagePreviewsAndSnapshots)
{
    const std::string page = folder.File("café.htm");
    TempFolder::Write(page, "<html><body bgcolor=\"#3366CC\"><p>日本語</p></body></html>");
    const std::string empty = folder.File("empty.htm");
    TempFolder::Write(empty, "");
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);

    struct Row {
        std::string path;
        CRect rect;
        wxColour expected;
        const char* why;
    } rows[] = {
        {page, CRect(0, 0, 0, 0), wxColour(0x33, 0x66, 0xCC), "a rectangle without width: laid out at 500 x 750"},
        {page, CRect(0, 0, 120, 90), wxColour(0x33, 0x66, 0xCC), "laid out at the rectangle's size"},
        {empty, CRect(), face, "a zero-length page: an empty button-face area"},
        {folder.File("notes.txt"), CRect(), face, "no page: button face"},
    };
    for (const Row& r : rows) {
        wxBitmap bitmap(60, 80, 24);
        {
            // The inner block ends the DC, which releases the bitmap before PixelAt reads it;
            // black underneath makes an unpainted pixel show up.
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            DrawFilePreview(app, r.path, dc, wxRect(0, 0, 60, 80), r.rect, FILE_KIND_PAGE);
        }
        // This pixel is near the lower right corner of the 60 x 80 bitmap, so the fill has to
        // reach across the area.
        EXPECT_EQ(PixelAt(bitmap, 55, 75), r.expected) << r.why;
    }

    const std::string snapshot = folder.File("snap.png");
    ASSERT_TRUE(SavePageSnapshot(app, page, snapshot));
    wxImage written(wxString::FromUTF8(snapshot));
    ASSERT_TRUE(written.IsOk());
    EXPECT_EQ(written.GetWidth(), 500);
    EXPECT_EQ(written.GetHeight(), 750);
    // Far from the line of text, this pixel shows the page's background: CC is the blue part of
    // #3366CC.
    EXPECT_EQ(written.GetBlue(450, 700), 0xCC);
    EXPECT_FALSE(SavePageSnapshot(app, empty, folder.File("none.png")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("none.png")));
}

// Fitting 100 x 50 into 200 x 200 takes the smaller of 200 / 100 = 2 and 200 / 50 = 4, giving 200
// x 100. Centred, that leaves (200 - 100) / 2 = 50 rows of button face above and below, so the
// picture covers y 50 to 149.
TEST_F(WxFileDialogsTest, LinkTargetPicturesAreDrawnFitted)
{
    const std::string picture = folder.File("pic.bmp");
    WritePicture(picture, 100, 50, wxColour(0, 0, 255));
    wxBitmap bitmap(200, 200, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        DrawFilePreview(app, picture, dc, wxRect(0, 0, 200, 200), CRect(), FILE_KIND_LINK);
    }
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    EXPECT_EQ(PixelAt(bitmap, 100, 20), face) << "above the picture";
    EXPECT_EQ(PixelAt(bitmap, 100, 100), wxColour(0, 0, 255)) << "the picture, 200 x 100 from y 50";
    // Five pixels in from the picture's corner at (0, 50), which shows that it reaches the left
    // side and starts at the expected height.
    EXPECT_EQ(PixelAt(bitmap, 5, 55), wxColour(0, 0, 255));
    EXPECT_EQ(PixelAt(bitmap, 100, 180), face) << "below it";
}
