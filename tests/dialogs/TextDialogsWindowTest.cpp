// The windows of the Text Properties, font, Line and Text Marquee
// dialogs: each builds over its core, shows the core's values, and OK
// closes it.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "ShownDialog.h"
#include "commands/LineMarqueeDlgs.h"
#include "commands/RudFontDialog.h"
#include "commands/TextPropertiesDlg.h"
#include "dialogs/DialogWindow.h"

namespace {

// Shows four dialogs in turn and compares their controls with the values their cores start from,
// then presses OK and checks that the modal state ends. Each core is a local object that outlives
// its window, so a value changed in the window can be read from the core afterwards. Find fails
// the test without stopping it and returns null, which is why each use of a control's value sits
// behind a check.
template <class Control>
Control* Find(wxWindow& window, int id)
{
    auto* control = dynamic_cast<Control*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

TEST(TextDialogsWindow, TextPropertiesAndTheFontDialogShowTheirValues)
{
    CTextPropertiesDlg text(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(text, [](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Text Properties");
        if (auto* size = Find<wxSpinCtrl>(shown, IDC_TP_SIZE)) {
            EXPECT_EQ(size->GetValue(), 3);
        }
        if (auto* bold = Find<wxCheckBox>(shown, IDC_TP_BOLD)) {
            // Asks what kind of box it is, not its value: a three-state box can also show
            // "undetermined", besides on and off.
            EXPECT_TRUE(bold->Is3State());
        }
        EXPECT_FALSE(shown.FindWindow(IDC_TP_FOREGROUND)->IsEnabled()) << "the default colour is used";
        shown.Press(IDOK);
        EXPECT_FALSE(shown.IsModal()) << "OK closes it";
    });

    // The face name mixes Japanese and Latin letters, so a lossy conversion on the way to the
    // control would show in the UTF-8 comparison.
    CRudFontDialog font("日本 Sans", 2, true, false);
    RunShownDialog<CDialogWindow>(font, [&](CDialogWindow& shown) {
        auto* sizes = Find<wxComboBox>(shown, IDC_RF_SIZE_LIST);
        if (auto* face = Find<wxComboBox>(shown, IDC_RF_FACE)) {
            EXPECT_EQ(face->GetValue().utf8_string(), "日本 Sans");
        }
        if (auto* bold = Find<wxCheckBox>(shown, IDC_RF_BOLD)) {
            EXPECT_TRUE(bold->GetValue());
        }
        // Tested only here, so that the face and bold checks run even without the size list.
        if (!sizes)
            return;
        EXPECT_EQ(sizes->GetCount(), 7u);
        EXPECT_EQ(sizes->GetValue(), "2");
        // SetValue sends a text event as typing does. The 9 is above the largest size, so the core
        // takes 7 and the box is rewritten from "9" to "7".
        sizes->SetValue("9"); // typed
        EXPECT_EQ(font.m_nSize, 7);
        EXPECT_EQ(sizes->GetValue(), "7");
        shown.Press(IDOK);
        EXPECT_FALSE(shown.IsModal()) << "OK closes it";
    });
    // OK leaves the corrected size in the core, not the typed one.
    EXPECT_EQ(font.m_nSize, 7);
}

TEST(TextDialogsWindow, LineAndMarqueeShowTheirValues)
{
    CLinePropertiesDlg line(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(line, [](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Line Properties");
        Find<wxSpinCtrl>(shown, IDC_LM_WIDTH);
        Find<wxCheckBox>(shown, IDC_LINE_SHADE);
        for (int id : {IDC_LINE_PERCENT, IDC_LINE_PIXELS, IDC_LINE_LEFT, IDC_LINE_CENTER, IDC_LINE_RIGHT})
            Find<wxRadioButton>(shown, id);
        shown.Press(IDOK);
        EXPECT_FALSE(shown.IsModal()) << "OK closes it";
    });

    CTextMarqueeDlg marquee(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(marquee, [](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Text Marquee");
        if (auto* delay = Find<wxTextCtrl>(shown, IDC_MARQUEE_DELAY)) {
            EXPECT_EQ(delay->GetValue(), "100");
        }
        if (auto* behavior = Find<wxListBox>(shown, IDC_MARQUEE_BEHAVIOR)) {
            EXPECT_EQ(behavior->GetCount(), 3u);
            // Index 0 is the first entry; a list with nothing selected would give -1.
            EXPECT_EQ(behavior->GetSelection(), 0);
        }
        if (auto* percent = Find<wxCheckBox>(shown, IDC_MARQUEE_PERCENT)) {
            EXPECT_TRUE(percent->GetValue());
        }
        shown.Press(IDOK);
        EXPECT_FALSE(shown.IsModal()) << "OK closes it";
    });
}

} // namespace
