// The windows of the Word Wheel and Audio dialogs over their cores: the
// Word Wheel's entries drawn in their own styles, typing an item and
// inserting it, the colour buttons' captions; the Audio dialog's sound
// rows enabling "&Play" for a real AU file and its preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/vlbox.h>

#include "../commands/PageSessionTest.h"
#include "ShownDialog.h"
#include "commands/AudioDlg.h"
#include "commands/WordWheelDlg.h"
#include "dialogs/DialogWindow.h"
#include "platform/gui/WxDeviceContext.h"
#include "shell/gui/PicsOpener.h"

namespace {

namespace fs = std::filesystem;

template <class Control> Control* Find(wxWindow& window, int id)
{
    auto* control = dynamic_cast<Control*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

wxColour At(const wxImage& image, wxPoint point)
{
    return wxColour(image.GetRed(point.x, point.y), image.GetGreen(point.x, point.y),
                    image.GetBlue(point.x, point.y));
}

// The window's own pixels as the toolkit paints them.
wxImage Painted(wxWindow& window)
{
    window.Update();
    wxClientDC client(&window);
    const wxSize size = window.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

class WheelAudioWindow : public PageSessionTest {
protected:
    void SetUp() override { Open("<p>café‸</p>"); }
};

TEST_F(WheelAudioWindow, WordWheelInsertsATypedItemAndDrawsTheEntries)
{
    CWordWheelDlg dialog(s->doc.get(), 1, nullptr);
    RunShownDialog<CDialogWindow>(dialog, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Word Wheel");
        auto* ok = Find<wxButton>(shown, IDOK);
        auto* list = Find<wxVListBox>(shown, IDC_WW_LIST);
        auto* text = Find<wxTextCtrl>(shown, IDC_WW_TEXT);
        auto* insert = Find<wxButton>(shown, IDC_WW_INSERT);
        ASSERT_TRUE(ok && list && text && insert);
        EXPECT_EQ(ok->GetLabel(), "&Finish") << "opened from a wizard";
        EXPECT_FALSE(ok->IsEnabled()) << "only the two defaults";
        EXPECT_EQ(list->GetItemCount(), 2u);
        EXPECT_FALSE(insert->IsEnabled());
        // Typing the item's text enables Insert; Insert adds the item.
        text->SetValue("Home");
        EXPECT_TRUE(insert->IsEnabled());
        shown.Press(IDC_WW_INSERT);
        EXPECT_EQ(list->GetItemCount(), 3u);
        EXPECT_TRUE(ok->IsEnabled());
        // The link default is drawn underlined in the link colour: some of
        // its row's pixels are blue. A loaded machine may map and paint the
        // list late, so the screen is read again until it shows or 3 s pass.
        const int row = CTextStyleListBox::kItemHeight;
        bool blue = false;
        for (const wxLongLong end = wxGetLocalTimeMillis() + 3000; !blue && wxGetLocalTimeMillis() < end;) {
            wxYield();
            const wxImage painted = Painted(*list);
            for (int x = 0; x < painted.GetWidth() && !blue; ++x)
                for (int y = row + 3; y < 2 * row - 3 && !blue; ++y)
                    blue = At(painted, {x, y}) == wxColour(0, 0, 255);
            if (!blue)
                wxMilliSleep(20);
        }
        EXPECT_TRUE(blue) << "the link default in its colour";
        // A colour check box ungreys its button.
        auto* setBack = Find<wxCheckBox>(shown, IDC_WW_SET_BACK);
        ASSERT_NE(setBack, nullptr);
        EXPECT_FALSE(shown.FindWindow(IDC_WW_BACK_COLOR)->IsEnabled());
        setBack->SetValue(true);
        shown.Press(IDC_WW_SET_BACK);
        EXPECT_TRUE(shown.FindWindow(IDC_WW_BACK_COLOR)->IsEnabled());
    });
}

TEST_F(WheelAudioWindow, AudioPlaysOnlyAnExistingAuFile)
{
    const fs::path folder =
        fs::temp_directory_path() / ("vivadov-audio-window-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "hello.au") << ".snd";
    std::ofstream(folder / "hello.wav") << "RIFF";
    InstallPictureServices(s->app);
    CAudioDlg dialog(s->doc.get(), 0, nullptr);
    RunShownDialog<CDialogWindow>(dialog, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Audio");
        auto* ok = Find<wxButton>(shown, IDOK);
        auto* play = Find<wxButton>(shown, IDC_AU_GREETING_PLAY);
        wxWindow* row = shown.FindWindow(IDC_AU_GREETING);
        ASSERT_TRUE(ok && play && row);
        wxTextCtrl* path = nullptr;
        for (wxWindow* child : row->GetChildren())
            if (!path)
                path = dynamic_cast<wxTextCtrl*>(child);
        ASSERT_NE(path, nullptr);
        EXPECT_FALSE(ok->IsEnabled());
        EXPECT_FALSE(play->IsEnabled());
        EXPECT_FALSE(shown.FindWindow(IDC_AU_WIDTH)->IsEnabled()) << "the icon's size is fixed";
        path->SetValue(wxString::FromUTF8((folder / "hello.wav").string()));
        EXPECT_TRUE(ok->IsEnabled()) << "a greeting is typed";
        EXPECT_FALSE(play->IsEnabled()) << "not an AU file";
        path->SetValue(wxString::FromUTF8((folder / "hello.au").string()));
        EXPECT_TRUE(play->IsEnabled());
        // The image look ungreys the size and shows "Invalid Image" for a
        // path that names no picture.
        auto* image = Find<wxRadioButton>(shown, IDC_AU_IMAGE_RADIO);
        ASSERT_NE(image, nullptr);
        image->SetValue(true);
        shown.Press(IDC_AU_IMAGE_RADIO);
        EXPECT_TRUE(shown.FindWindow(IDC_AU_WIDTH)->IsEnabled());
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(shown.FindWindow(IDC_AU_WIDTH))->GetValue(), "200");
        wxWindow* preview = shown.FindWindow(IDC_AU_PREVIEW);
        ASSERT_NE(preview, nullptr);
        wxBitmap bitmap(120, 90, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            CWxDeviceContext dc(memory);
            dialog.DrawPreview(dc, CRect(0, 0, 120, 90));
        }
        const wxImage drawn = bitmap.ConvertToImage();
        int dark = 0;
        for (int x = 0; x < 120; ++x)
            for (int y = 36; y < 70; ++y)
                dark += At(drawn, {x, y}).Red() < 100;
        EXPECT_GT(dark, 20) << "the text \"Invalid Image\"";
        // A picture typed in gives its own size; the icon keeps it.
        auto* picture = Find<wxComboBox>(shown, IDC_AU_IMAGE);
        auto* width = dynamic_cast<wxTextCtrl*>(shown.FindWindow(IDC_AU_WIDTH));
        auto* icon = Find<wxRadioButton>(shown, IDC_AU_ICON);
        ASSERT_TRUE(picture && width && icon);
        picture->SetValue(wxString::FromUTF8(std::string(VIVADOV_FIXTURES) + "/render/picture.png"));
        EXPECT_EQ(width->GetValue(), "40");
        EXPECT_TRUE(dialog.m_bImageValid);
        icon->SetValue(true);
        shown.Press(IDC_AU_ICON);
        EXPECT_EQ(width->GetValue(), "32");
        image->SetValue(true);
        shown.Press(IDC_AU_IMAGE_RADIO);
        EXPECT_EQ(width->GetValue(), "40");
    });
    fs::remove_all(folder);
}

} // namespace
