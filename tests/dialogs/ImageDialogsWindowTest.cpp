// The windows of the picture dialogs: each builds over its core and shows
// the core's values; the Image Properties preview paints the picture, the
// Image Link window places its picture and OK as its core says, and the
// Write text window greys its alignment lists with "Customize position".
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ShownDialog.h"
#include "commands/ImagePropertiesDlg.h"
#include "commands/ImageSmallDlgs.h"
#include "commands/WriteTextToImageDlg.h"
#include "dialogs/DialogWindow.h"
#include "shell/RazoruApp.h"
#include "platform/gui/WxDeviceContext.h"
#include "shell/gui/PicsOpener.h"

namespace {

// Returns the control only if both the id and the class match. Otherwise it notes a failure and
// returns null, which lets the other checks in the same window go on.
template <class Control> Control* Find(wxWindow& window, int id)
{
    auto* control = dynamic_cast<Control*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

// VIVADOV_FIXTURES is a string the build supplies. Wrapping it in std::string makes the + a string
// concatenation.
const std::string kPicture = std::string(VIVADOV_FIXTURES) + "/render/picture.png";

// The preview as the window paints it: the core's drawing through the
// toolkit's device context into a bitmap of size.
wxImage PaintedPreview(const CImagePropertiesDlg& core, wxSize size)
{
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The inner block ends the memory DC's life before the bitmap is read. A bitmap should not
        // be converted while it is still selected into a DC.
        wxMemoryDC memory(bitmap);
        CWxDeviceContext dc(memory);
        core.DrawPreview(dc, CRect(0, 0, size.x, size.y));
    }
    return bitmap.ConvertToImage();
}

// Reads one pixel as a colour that can be compared directly. The coordinates must lie inside the
// image.
wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class PictureDialogsWindow : public ::testing::Test {
protected:
    // Members are built before the constructor's body runs, so app is ready here even though it is
    // declared below. Each test gets a fresh fixture and so its own app and services.
    PictureDialogsWindow() { InstallPictureServices(app); }
    CRazoruApp app;
};

TEST_F(PictureDialogsWindow, ImagePropertiesShowsItsControlsAndPreview)
{
    // The null arguments make this a chooser: it has a picture path but no IMG to edit, hence the
    // greyed alternative text below.
    CImagePropertiesDlg chooser(nullptr, nullptr, kPicture);
    RunShownDialog<CDialogWindow>(chooser, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Image Properties");
        if (auto* image = Find<wxTextCtrl>(shown, IDC_IP_IMAGE)) {
            EXPECT_EQ(image->GetValue().utf8_string(), kPicture);
        }
        for (int id : {IDC_IP_NEW_WIDTH, IDC_IP_NEW_HEIGHT, IDC_IP_HSPACE, IDC_IP_VSPACE, IDC_IP_BORDER})
            Find<wxSpinCtrl>(shown, id);
        for (int id : {IDC_IP_PRESERVE, IDC_IP_SERVER_MAP, IDC_IP_PUT_TEXT})
            Find<wxCheckBox>(shown, id);
        Find<wxButton>(shown, IDC_IP_BROWSE);
        Find<wxButton>(shown, IDC_IP_ORIGINAL_SIZE);
        EXPECT_FALSE(shown.FindWindow(IDC_IP_ALT)->IsEnabled()) << "a chooser edits no IMG";
        if (auto* width = Find<wxSpinCtrl>(shown, IDC_IP_NEW_WIDTH)) {
            EXPECT_EQ(width->GetValue(), 40);
        }
        ASSERT_NE(shown.FindWindow(IDC_IP_PREVIEW), nullptr);
        // Frame black at the left edge, the picture's own pixels inside.
        const wxImage painted = PaintedPreview(chooser, wxSize(100, 100));
        // In the 100 by 100 painting, x 0 at half height falls on the frame's left edge.
        EXPECT_EQ(At(painted, 0, 50), *wxBLACK);
        // The centre pixel only has to differ from the white background, so the check does not
        // depend on the picture's exact colours.
        EXPECT_NE(At(painted, 50, 50), *wxWHITE) << "the picture is drawn over the white";
        // A new width typed in reaches the core, which keeps the ratio.
        auto* width = Find<wxSpinCtrl>(shown, IDC_IP_NEW_WIDTH);
        auto* height = Find<wxSpinCtrl>(shown, IDC_IP_NEW_HEIGHT);
        // Both spin controls are needed for the ratio check. The helper has already recorded any
        // failure, so leaving the lambda is enough.
        if (!width || !height)
            return;
        width->SetValue(50);
        // Press makes the core read the width, work out the height and show it. Raising the width
        // from 40 to 50 has to bring the height to 38.
        shown.Press(IDC_IP_NEW_WIDTH);
        EXPECT_EQ(height->GetValue(), 38);
    });
}

TEST_F(PictureDialogsWindow, ImageLinkPlacesThePictureAndOkAsItsCoreSays)
{
    CImageLinkDlg link(kPicture);
    RunShownDialog<CDialogWindow>(link, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Image Link");
        // The layout checks below need a picture, so the test stops here if the core could not
        // load it.
        ASSERT_NE(link.m_pPicture, nullptr);
        wxWindow* picture = shown.FindWindow(IDC_IL_PICTURE);
        wxWindow* ok = shown.FindWindow(IDOK);
        ASSERT_TRUE(picture && ok);
        EXPECT_TRUE(picture->IsShown());
        EXPECT_GT(picture->GetSize().x, 200) << "the picture takes the room";
        // A new size places both where the core says, OK centred.
        shown.SetClientSize(400, 300);
        // The size event is sent by hand so that the controls are laid out before the next lines
        // read them, without waiting for the toolkit to deliver one.
        wxSizeEvent resized(shown.GetSize());
        shown.ProcessWindowEvent(resized);
        // The actual client size is read back instead of assuming 400 by 300, so the expected
        // places rest on the size the window really has.
        const wxSize client = shown.GetClientSize();
        // The expected places come from the same function the core side offers, given the real
        // client area, the OK button's size and the first free row under the name field. GetBottom
        // is the last row inside a rectangle, so a field at y 10 with height 20 ends at 29 and the
        // free row is 30.
        const ImageLinkPlaces places =
            PlaceImageLinkControls(CRect(0, 0, client.x, client.y), CSize(ok->GetSize().x, ok->GetSize().y),
                                   shown.FindWindow(IDC_IL_NAME)->GetRect().GetBottom() + 1);
        ASSERT_TRUE(places.shown);
        EXPECT_TRUE(picture->IsShown());
        EXPECT_TRUE(ok->IsShown());
        // CRect holds edges while wxRect holds a position and a size, so the width and height are
        // worked out for the comparison.
        EXPECT_EQ(picture->GetRect(), wxRect(places.picture.left, places.picture.top, places.picture.Width(),
                                             places.picture.Height()));
        // Only the horizontal place is compared, which is the one that shows the centring.
        EXPECT_EQ(ok->GetRect().x, places.ok.left);
    });
}

TEST_F(PictureDialogsWindow, WriteTextGreysTheAlignmentsForCustomPosition)
{
    CWriteTextToImageDlg dialog(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(dialog, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Write text to image");
        Find<wxTextCtrl>(shown, IDC_WT_TEXT);
        Find<wxButton>(shown, IDC_WT_FONT);
        ASSERT_NE(shown.FindWindow(IDC_WT_COLOR), nullptr);
        if (auto* tips = Find<wxStaticText>(shown, IDC_WT_TIPS)) {
            // Only the start of the tips is compared, so the rest of their wording may change
            // freely.
            EXPECT_TRUE(tips->GetLabel().StartsWith("Tips:"));
        }
        auto* horizontal = Find<wxComboBox>(shown, IDC_WT_HORIZONTAL);
        auto* customize = Find<wxCheckBox>(shown, IDC_WT_CUSTOMIZE);
        if (!horizontal || !customize)
            return;
        EXPECT_EQ(horizontal->GetStringSelection(), "Left");
        EXPECT_TRUE(horizontal->IsEnabled());
        // The box is set first and Press then has the core act on it. A custom position replaces
        // both alignments, so both lists must go grey.
        customize->SetValue(true);
        shown.Press(IDC_WT_CUSTOMIZE);
        EXPECT_FALSE(horizontal->IsEnabled());
        EXPECT_FALSE(shown.FindWindow(IDC_WT_VERTICAL)->IsEnabled());
    });
}

TEST_F(PictureDialogsWindow, PluginThumbnailAndInputNameShowTheirControls)
{
    CPluginDlg plugin(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(plugin, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Plugin");
        Find<wxTextCtrl>(shown, IDC_PG_SOURCE);
        Find<wxButton>(shown, IDC_PG_DIRECTORY);
        Find<wxSpinCtrl>(shown, IDC_PG_WIDTH);
        // Without an element the alignment list has to start at its default entry.
        if (auto* align = Find<wxComboBox>(shown, IDC_PG_ALIGN)) {
            EXPECT_EQ(align->GetStringSelection(), "(Default)");
        }
    });

    CThumbnailDlg thumbnail;
    // The ratio is width divided by height and has to be set before the window opens, as the
    // dialog works from it.
    thumbnail.m_dAspectRatio = 1.5;
    RunShownDialog<CDialogWindow>(thumbnail, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Thumbnail");
        Find<wxTextCtrl>(shown, IDC_TN_NAME);
        Find<wxButton>(shown, IDC_TN_DIRECTORY);
        Find<wxCheckBox>(shown, IDC_TN_PRESERVE);
        auto* width = Find<wxSpinCtrl>(shown, IDC_TN_WIDTH);
        auto* height = Find<wxSpinCtrl>(shown, IDC_TN_HEIGHT);
        if (!width || !height)
            return;
        EXPECT_EQ(width->GetValue(), 192);
        // Leaving the width sets the height by the ratio.
        width->SetValue(150);
        // Leaving the field is imitated by sending the focus event straight to the control, so the
        // test does not depend on the real keyboard focus.
        wxFocusEvent left(wxEVT_KILL_FOCUS, IDC_TN_WIDTH);
        left.SetEventObject(width);
        width->GetEventHandler()->ProcessEvent(left);
        // Runs anything the handler has queued for later before the height is read. At a ratio of
        // 1.5, a width of 150 gives 150 / 1.5 = 100.
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(height->GetValue(), 100);
    });

    // The text passed to the constructor must come up in the field, ready to be edited.
    CInputNameDlg name("Option 1");
    RunShownDialog<CDialogWindow>(name, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Input name");
        if (auto* text = Find<wxTextCtrl>(shown, IDC_IN_NAME)) {
            EXPECT_EQ(text->GetValue(), "Option 1");
        }
    });
}

} // namespace
