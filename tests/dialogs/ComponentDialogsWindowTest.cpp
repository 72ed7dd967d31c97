// The windows of the Nervous Text, Clock, Swirl, Scroller and Animation
// dialogs: each shows over its core with its controls and values; Swirl
// shows its starting colour only for User Color Rotation; a message and
// a frame inserted with the real buttons show in their lists.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "ShownDialog.h"
#include "commands/AnimationDlg.h"
#include "commands/ScrollerDlg.h"
#include "commands/TextComponentDlgs.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ComponentItemList.h"
#include "shell/RazoruApp.h"
#include "shell/gui/PicsOpener.h"

namespace {

// A missing control, or one of another class, is recorded as a failure but does not stop the test.
// The result is then null, so callers that use it must check it first; those that ignore it want
// just the check.
template <class Control> Control* Find(wxWindow& window, int id)
{
    auto* control = dynamic_cast<Control*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

// A click of a button or radio button as the toolkit sends it.
void Click(wxWindow& window, int id)
{
    wxWindow* control = window.FindWindow(id);
    ASSERT_NE(control, nullptr) << "control " << id;
    const bool radio = dynamic_cast<wxRadioButton*>(control) != nullptr;
    // SetValue sends no event, so the button is first marked as chosen and the event then sent by
    // hand. Handlers that read the button's state need this order.
    if (radio)
        static_cast<wxRadioButton*>(control)->SetValue(true);
    wxCommandEvent event(radio ? wxEVT_RADIOBUTTON : wxEVT_BUTTON, id);
    event.SetEventObject(control);
    // A command event travels up from the control to its parents, so handlers bound on the dialog
    // hear it too.
    control->GetEventHandler()->ProcessEvent(event);
}

// Runs the queued calls that follow a press (the window's own syncing).
void Settle()
{
    // Calls queued by a handler run first; wxYield then handles what they and the toolkit have
    // left waiting.
    wxTheApp->ProcessPendingEvents();
    wxYield();
}

class ComponentWindows : public ::testing::Test {
protected:
    ComponentWindows()
    {
        // The program folder is set before the picture services are given the app. The fixture is
        // built anew for each test, so no test sees another's app.
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        InstallPictureServices(app);
    }
    CRazoruApp app;
};

TEST_F(ComponentWindows, NervousTextClockAndSwirlShowTheirControls)
{
    // The second argument is the wizard flag: 1 here gives "&Finish", while the clock below passes
    // 0 and gets "OK".
    CNervousTextDlg nervous(nullptr, 1, nullptr);
    RunShownDialog<CDialogWindow>(nervous, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Nervous Text");
        for (int id : {IDC_NT_FOREGROUND, IDC_NT_BACKGROUND})
            Find<CColorButton>(shown, id);
        for (int id : {IDC_NT_BACKGROUND_ON, IDC_NT_HYPERLINK, IDC_NT_ITALIC, IDC_NT_BOLD})
            Find<wxCheckBox>(shown, id);
        if (auto* width = Find<wxTextCtrl>(shown, IDC_NT_WIDTH)) {
            EXPECT_EQ(width->GetValue(), "400");
        }
        if (auto* align = Find<wxComboBox>(shown, IDC_NT_ALIGN)) {
            EXPECT_EQ(align->GetStringSelection(), "None");
            EXPECT_EQ(align->GetCount(), 6u);
        }
        if (auto* size = Find<wxRadioButton>(shown, 1549)) {
            EXPECT_TRUE(size->GetValue()) << "M";
        }
        // The hyperlink box starts unchecked, so the controls that depend on it are greyed.
        EXPECT_FALSE(shown.FindWindow(IDC_NT_LINK)->IsEnabled());
        EXPECT_FALSE(shown.FindWindow(IDC_NT_BROWSE)->IsEnabled());
        // From a wizard: "&Finish"; greyed until a text is typed.
        auto* ok = Find<wxButton>(shown, IDOK);
        auto* text = Find<wxTextCtrl>(shown, IDC_NT_TEXT);
        // Find has already recorded the failure; this return just keeps the null pointers from
        // being used.
        if (!ok || !text)
            return;
        EXPECT_EQ(ok->GetLabel(), "&Finish");
        EXPECT_FALSE(ok->IsEnabled());
        // SetValue sends a text event, as typing does, and OK must follow at once, without Settle.
        // Emptying the box has to grey it again.
        text->SetValue("w");
        EXPECT_TRUE(ok->IsEnabled());
        text->SetValue("");
        EXPECT_FALSE(ok->IsEnabled());
    });

    CClockDlg clock(nullptr, 0, nullptr);
    RunShownDialog<CDialogWindow>(clock, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Clock");
        if (auto* fore = Find<CColorButton>(shown, IDC_CK_FOREGROUND)) {
            // Black as PALETTERGB gives it: the three colour bytes are 0 and the top byte is 0x02.
            EXPECT_EQ(fore->GetColor(), 0x02000000u);
        }
        Find<CColorButton>(shown, IDC_CK_BACKGROUND);
        Find<wxCheckBox>(shown, IDC_CK_SECONDS);
        if (auto* area = Find<wxRadioButton>(shown, 1531)) {
            EXPECT_TRUE(area->GetValue()) << "Size to area";
        }
        if (auto* ok = Find<wxButton>(shown, IDOK)) {
            EXPECT_EQ(ok->GetLabel(), "OK");
            EXPECT_TRUE(ok->IsEnabled());
        }
        // The check box ungreys the link combo and Browse.
        if (auto* hyperlink = Find<wxCheckBox>(shown, IDC_CK_HYPERLINK)) {
            // Setting a check box from code sends no event, so the test sends the one a user's
            // click would cause.
            hyperlink->SetValue(true);
            wxCommandEvent event(wxEVT_CHECKBOX, IDC_CK_HYPERLINK);
            event.SetEventObject(hyperlink);
            hyperlink->GetEventHandler()->ProcessEvent(event);
            EXPECT_TRUE(shown.FindWindow(IDC_CK_LINK)->IsEnabled());
            EXPECT_TRUE(shown.FindWindow(IDC_CK_BROWSE)->IsEnabled());
        }
    });

    CSwirlDlg swirl(nullptr, 0, nullptr);
    RunShownDialog<CDialogWindow>(swirl, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Swirl");
        wxWindow* starting = shown.FindWindow(IDC_SW_STARTING);
        ASSERT_NE(starting, nullptr);
        EXPECT_FALSE(starting->IsShown()) << "hidden until User Color Rotation";
        Click(shown, IDC_SW_STYLE_USER);
        // The control is shown or hidden by a call queued during the click, so it must run before
        // the check. The same pointer is used throughout, as the control is hidden and not
        // destroyed.
        Settle();
        EXPECT_TRUE(starting->IsShown());
        Click(shown, IDC_SW_STYLE_RED);
        Settle();
        EXPECT_FALSE(starting->IsShown());
    });
}

TEST_F(ComponentWindows, AScrollerMessageInsertedShowsInTheList)
{
    CScrollerDlg scroller(nullptr, 0, nullptr);
    RunShownDialog<CDialogWindow>(scroller, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Scroller");
        auto* list = Find<CComponentItemList>(shown, IDC_SC_LIST);
        auto* text = Find<wxTextCtrl>(shown, IDC_SC_TEXT);
        if (!list || !text)
            return;
        EXPECT_EQ(list->GetItemCount(), 0u);
        EXPECT_FALSE(shown.FindWindow(IDC_SC_X_LEFT)->IsEnabled());
        // A scroller without messages cannot be accepted; OK wakes up with the first one inserted.
        EXPECT_FALSE(shown.FindWindow(IDOK)->IsEnabled());
        if (auto* fore = Find<CColorButton>(shown, IDC_SC_FOREGROUND)) {
            EXPECT_EQ(fore->GetLabel(), "") << "captions are drawn, not labels";
        }
        Click(shown, IDC_SC_STYLE_HORIZONTAL);
        // A horizontal message needs a starting side, left or right, so the X choice is live and
        // the Y choice greyed.
        EXPECT_TRUE(shown.FindWindow(IDC_SC_X_LEFT)->IsEnabled());
        EXPECT_FALSE(shown.FindWindow(IDC_SC_Y_TOP)->IsEnabled());
        text->SetValue("Hello");
        Click(shown, IDC_SC_INSERT);
        Settle();
        EXPECT_EQ(list->GetItemCount(), 1u);
        EXPECT_TRUE(shown.FindWindow(IDOK)->IsEnabled());
        // Stops before the index below if the core holds no message. The list on screen and the
        // core's messages are checked apart, as one could change without the other.
        ASSERT_EQ(scroller.Messages().size(), 1u);
        EXPECT_EQ(scroller.Messages()[0]->m_strText, "Hello");
        // 2 is the core's number for the horizontal style clicked above.
        EXPECT_EQ(scroller.Messages()[0]->m_nStyle, 2);
        // Choosing it in the list shows it in the fields.
        text->SetValue("");
        list->SetSelection(0);
        // The event is sent by hand, with the row in its int. The text box was emptied first, so
        // "Hello" can only come back from the stored message.
        wxCommandEvent chosen(wxEVT_LISTBOX, IDC_SC_LIST);
        chosen.SetEventObject(list);
        chosen.SetInt(0);
        list->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(text->GetValue(), "Hello");
        EXPECT_TRUE(shown.FindWindow(IDC_SC_REMOVE)->IsEnabled());
    });
}

TEST_F(ComponentWindows, AnAnimationFrameInsertedShowsInTheList)
{
    const std::string picture = std::string(VIVADOV_FIXTURES) + "/render/picture.png";
    CAnimationDlg animation(nullptr, 0, nullptr);
    RunShownDialog<CDialogWindow>(animation, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Animation");
        auto* list = Find<CComponentItemList>(shown, IDC_AN_LIST);
        auto* file = Find<wxComboBox>(shown, IDC_AN_FILE);
        if (!list || !file)
            return;
        Find<wxButton>(shown, IDC_AN_CHOOSE);
        Find<wxCheckBox>(shown, IDC_AN_PREVIEW);
        ASSERT_NE(shown.FindWindow(IDC_AN_PREVIEW_AREA), nullptr);
        wxWindow* background = shown.FindWindow(IDC_AN_BACKGROUND);
        ASSERT_NE(background, nullptr);
        // With the picture fitted to the area the colour has no use; choosing the proportional
        // size brings back both the colour button and its label.
        EXPECT_FALSE(background->IsShown()) << "Fit to area hides the background colour";
        EXPECT_FALSE(shown.FindWindow(IDC_AN_INSERT)->IsEnabled());
        Click(shown, IDC_AN_PROPORTIONAL);
        Settle();
        EXPECT_TRUE(background->IsShown());
        EXPECT_TRUE(shown.FindWindow(IDC_AN_BACKGROUND_LABEL)->IsShown());

        // A picture typed in and the box left: Insert takes it.
        file->SetValue(wxString::FromUTF8(picture));
        // Pressing the box's own id makes the window take in the path typed there, which is what
        // enables Insert.
        shown.Press(IDC_AN_FILE);
        EXPECT_TRUE(shown.FindWindow(IDC_AN_INSERT)->IsEnabled());
        Click(shown, IDC_AN_INSERT);
        Settle();
        EXPECT_EQ(list->GetItemCount(), 1u);
        EXPECT_TRUE(shown.FindWindow(IDOK)->IsEnabled());
        ASSERT_EQ(animation.Frames().size(), 1u);
        // The frame must hold a loaded picture and not just its path.
        EXPECT_NE(animation.Frames()[0]->m_pPicture, nullptr);
    });
}

} // namespace
