// The Options sheet through the program's runner: its four pages in order
// with their controls, the colour buttons showing the table's colours, and
// the close box cancelling (the colours chosen meanwhile are given back).
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "dialogs/ColorButton.h"
#include "dialogs/PropertySheetWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "ShownDialog.h"
#include "commands/OptionsPages.h"
#include "shell/RazoruApp.h"

namespace {

// Finds a control by id and checks its class. A miss records a failure but does not stop the test,
// so callers that use the pointer test it for null first.
template <typename T>
T* Control(wxWindow& sheet, int id)
{
    T* control = dynamic_cast<T*>(sheet.FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

TEST(OptionsSheetWindow, ShowsItsFourPagesAndTheCloseBoxCancels)
{
    CRazoruApp app;
    // Entry 1 gets one colour as its default and another in the table below, so the checks can
    // tell a reset colour from a chosen one.
    app.m_defaultColors[1] = PALETTERGB(0, 0, 0xFF);
    app.m_sourceColorTable = BuildSourceColorTable(app.m_defaultColors);
    app.m_nScreenWidth = 800;
    app.m_nScreenHeight = 600;
    app.m_nSourceIndent = 1080;
    app.m_sourceColorTable[1] = PALETTERGB(1, 2, 3); // chosen in an earlier sheet
    auto sheet = MakeOptionsSheet(app, nullptr, nullptr, OPTIONS_SOURCE);

    const int answer = RunShownDialog<CPropertySheetWindow>(*sheet, [&](CPropertySheetWindow& window) {
        CPropertySheetWindow* shown = &window;
        EXPECT_EQ(shown->GetTitle(), "Options");
        EXPECT_EQ(shown->FindWindow(wxID_APPLY), nullptr);
        wxBookCtrlBase* book = shown->GetBookCtrl();
        ASSERT_EQ(book->GetPageCount(), 4u);
        const char* captions[] = {"General", "HTML Source", "Files", "View"};
        // The mnemonic marks are stripped, so only the visible caption is compared.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(wxStripMenuCodes(book->GetPageText(i)), captions[i]);
        EXPECT_EQ(book->GetSelection(), OPTIONS_SOURCE);

        if (auto* resolution = Control<wxStaticText>(*shown, GeneralPro::IDC_RESOLUTION)) {
            EXPECT_EQ(resolution->GetLabel(), "800 x 600");
        }
        // The screen width set above is 800, and the choice for 1024 is greyed.
        if (auto* large = Control<wxRadioButton>(*shown, GeneralPro::IDC_PREVIEW_1024)) {
            EXPECT_FALSE(large->IsEnabled());
        }
        if (auto* indent = Control<wxSpinCtrl>(*shown, ColorsPro::IDC_INDENT)) {
            // The app's 1080 appears as 3 in the control, so one step stands for 360 stored units.
            EXPECT_EQ(indent->GetValue(), 3);
        }
        if (auto* tag = Control<CColorButton>(*shown, ColorsPro::IDC_TAG_COLOR)) {
            EXPECT_EQ(tag->GetColor(), PALETTERGB(1, 2, 3));
        }
        // The core holds the colour as hexadecimal text. PALETTERGB puts 02 in the top byte,
        // followed by blue, green and red, so (1, 2, 3) reads 02 03 02 01.
        EXPECT_EQ(shown->GetCore().m_controls.text.at(ColorsPro::IDC_TAG_COLOR), "0x02030201");
        Control<wxCheckBox>(*shown, FilesPro::IDC_AUTO_SAVE);
        Control<wxButton>(*shown, FilesPro::IDC_REMOVE_FILES);
        Control<wxComboBox>(*shown, ViewPro::IDC_FONT);
        if (auto* size = Control<wxComboBox>(*shown, ViewPro::IDC_SIZE)) {
            EXPECT_EQ(size->GetValue(), "Medium");
        }

        // Reset puts the default colours in; the close box gives back the
        // colours the sheet opened with.
        shown->Press(ColorsPro::IDC_RESET);
        // Reset writes to the app's table at once, without waiting for OK, so cancelling has real
        // work to undo.
        EXPECT_EQ(app.m_sourceColorTable[1], PALETTERGB(0, 0, 0xFF));
    });
    // The check presses no closing button. RunShownDialog closes the window afterwards, and that
    // must count as Cancel.
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(app.m_nSourceIndent, 1080);
    // The colour is the one the table held when the sheet opened, not the default that Reset had
    // put there.
    EXPECT_EQ(app.m_sourceColorTable[1], PALETTERGB(1, 2, 3));
}

} // namespace
