/*
 * Checks that a dialog window and its core stay in step: core members appear in the controls, a
 * press carries the controls' values back, and what the core then changes is shown again. Two
 * small test cores cover the kinds of control between them, with layouts built in code. Some tests
 * call InitDialog and send events straight to the controls without a modal loop, while others run
 * the dialog modally, either directly or through the runner. Values are set in a control first and
 * an event is sent after, because setting them does not notify the core.
 */
#include <gtest/gtest.h>

#include <functional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "commands/FindDialogs.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "ShownDialog.h"

namespace {

enum : int { ID_NAME = 100, ID_KIND = 101, ID_FLAG = 102, ID_FIRST = 103, ID_SECOND = 104, ID_APPLY = 105 };

// A core with one field of every kind; ID_APPLY upper-cases the name and
// goes on, ID_FLAG is counted, OK and Cancel end it.
class CTestCore : public CDialogCore {
public:
    int GetTemplateId() const override { return 9999; }
    void OnInitDialog() override
    {
        // The drop-down's rows are separate from its value: this fills the list, while the text
        // shown comes from m_kind through the exchange below. The accented and Japanese strings
        // check that UTF-8 survives the trip.
        m_controls.items[ID_KIND] = {"café", "日本語"};
        UpdateData(false);
        m_controls.focus = ID_KIND;
    }
    // One routine serves both directions. UpdateData(false) sends the members to the controls and
    // UpdateData(true) reads the controls into the members, so a field listed here is mirrored
    // both ways.
    void DoDataExchange(CDataExchange& dx) override
    {
        dx.Text(ID_NAME, m_name);
        dx.Text(ID_KIND, m_kind);
        dx.Check(ID_FLAG, m_flag);
        // Only the first button of the group is named, and m_choice is the zero-based place within
        // it: 0 is ID_FIRST and 1 is ID_SECOND.
        dx.Radio(ID_FIRST, m_choice);
    }
    int OnCommand(int id) override
    {
        if (id == ID_FLAG) {
            UpdateData(true);
            ++m_flagPresses;
            // Returning 0 keeps the dialog open. Ids not handled here go to the base class, which
            // supplies the answer that ends the run for OK.
            return 0;
        }
        if (id == ID_APPLY) {
            // The controls must be read before the members are written back. Without this,
            // UpdateData(false) would put old member values over what was entered, and a kind
            // changed to "thé" would be lost.
            UpdateData(true);
            // The name becomes this fixed text whatever the field held, so a test can tell the
            // core's value from a typed one.
            m_name = "NOM";
            UpdateData(false);
            return 0;
        }
        return CDialogCore::OnCommand(id);
    }

    std::string m_name = "nom";
    std::string m_kind = "日本語";
    int m_flag = 1;
    int m_choice = 1;
    int m_flagPresses = 0;
};

DialogLayout TestLayout()
{
    DialogLayout layout;
    layout.title = "Test";
    // A field given without a kind becomes a plain text control, which is how the tests look up
    // ID_NAME.
    layout.fields = {{ID_NAME, "&Name:"}, {ID_KIND, "&Kind:", DialogLayout::Combo}};
    layout.optionsCaption = "Options";
    layout.checks = {{ID_FLAG, "&Flag"}};
    layout.radio = {"Side:", {{ID_FIRST, "&First"}, {ID_SECOND, "&Second"}}};
    layout.buttons = {{IDOK, "OK", true}, {ID_APPLY, "&Apply"}, {IDCANCEL, "Cancel"}};
    return layout;
}

// Finds a control by id and checks its class. A missing or wrong control is a non-fatal failure
// and returns null, so callers must test the pointer before using it. A fatal assertion can't be
// used here because the function returns a value.
template <class T> T* Control(wxWindow& dialog, int id)
{
    T* control = dynamic_cast<T*>(dialog.FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Sends the event a user's press would send and handles it before returning. It does not change
// the control's own state, so a check box or list must be set beforehand. The id must exist in the
// dialog, as the lookup is dereferenced directly.
void Click(wxWindow& dialog, int id, wxEventType type = wxEVT_BUTTON)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST(DialogWindow, MirrorsValuesBothWaysAroundEveryPress)
{
    CTestCore core;
    CDialogWindow window(nullptr, core, TestLayout());
    // ShowModal would normally send the init event. This test never runs a modal loop, so it has
    // to ask for it before reading the controls.
    window.InitDialog();
    auto* name = Control<wxTextCtrl>(window, ID_NAME);
    auto* kind = Control<wxComboBox>(window, ID_KIND);
    auto* flag = Control<wxCheckBox>(window, ID_FLAG);
    auto* second = Control<wxRadioButton>(window, ID_SECOND);
    // Control only records a failure, so this stops the test before a null pointer is used.
    ASSERT_TRUE(name && kind && flag && second);
    EXPECT_EQ(name->GetValue().utf8_string(), "nom");
    EXPECT_EQ(kind->GetValue().utf8_string(), "日本語");
    ASSERT_EQ(kind->GetCount(), 2u);
    EXPECT_EQ(kind->GetString(0).utf8_string(), "café");
    EXPECT_TRUE(flag->GetValue());
    // m_choice starts at 1, which is the second button of the group.
    EXPECT_TRUE(second->GetValue());

    // A check box press reaches the core with the window's values.
    kind->ChangeValue(wxString::FromUTF8("thé"));
    // Neither ChangeValue nor a check box's SetValue sends an event, so the single press counted
    // below comes from Click alone.
    flag->SetValue(false);
    Click(window, ID_FLAG, wxEVT_CHECKBOX);
    EXPECT_EQ(core.m_flagPresses, 1);
    EXPECT_EQ(core.m_flag, 0);
    EXPECT_EQ(core.m_kind, "thé");

    // What the core changes shows in the window.
    Click(window, ID_APPLY);
    EXPECT_EQ(name->GetValue().utf8_string(), "NOM");
    // The edited kind and the cleared flag survive the core's write-back because it read them
    // first.
    EXPECT_EQ(kind->GetValue().utf8_string(), "thé");
    EXPECT_FALSE(flag->GetValue());
}

namespace {

enum : int { ID_STEPS = 200, ID_ONE = 201, ID_MANY = 202, ID_SIZE = 203, ID_EDIT = 204 };

// Spin, lists and a label; a choice in the single list greys "Edit".
class CListCore : public CDialogCore {
public:
    int GetTemplateId() const override { return 9997; }
    void OnInitDialog() override
    {
        m_controls.items[ID_ONE] = {"café", "日本語"};
        m_controls.items[ID_MANY] = {"a", "b", "c"};
        UpdateData(false);
    }
    void DoDataExchange(CDataExchange& dx) override
    {
        // The exchange carries the spin control's number as text: "3" in the member is 3 in the
        // control, and 7 comes back as "7".
        dx.Text(ID_STEPS, m_steps);
        // The index is zero-based, and -1 stands for no selection in both directions.
        dx.ListIndex(ID_ONE, m_one);
        // The member holds the zero-based indexes of the selected rows in ascending order, so {2}
        // selects "c".
        dx.Selections(ID_MANY, m_many);
        dx.Text(ID_SIZE, m_size);
    }
    int OnCommand(int id) override
    {
        if (id == ID_ONE) {
            UpdateData(true);
            // Only row 1 greys the button. Every other value, -1 included, enables it again, so
            // the state follows each new choice.
            EnableControl(ID_EDIT, m_one != 1);
            // With row 1 chosen the label reads "1 X 2". It reaches the window only through the
            // UpdateData(false) that follows.
            m_size = std::to_string(m_one) + " X 2";
            UpdateData(false);
            return 0;
        }
        return CDialogCore::OnCommand(id);
    }
    std::string m_steps = "3";
    int m_one = -1;
    std::vector<int> m_many = {2};
    std::string m_size = "none";
};

} // namespace

TEST(DialogWindow, SpinListsAndLabelsMirrorAndGreyingFollowsTheCore)
{
    CListCore core;
    DialogLayout layout;
    // The spin field is built on its own because its maximum has to be set before it is copied
    // into the layout. The values used here, 3 and 7, both lie under 10.
    DialogLayout::Field steps(ID_STEPS, "&Indent:", DialogLayout::Spin);
    steps.maximum = 10;
    layout.fields = {steps, {ID_ONE, "&One:", DialogLayout::List}, {ID_MANY, "&Many:", DialogLayout::MultiList},
                     {ID_SIZE, "Size:", DialogLayout::Label}};
    layout.buttons = {{ID_EDIT, "&Edit..."}, {IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    CDialogWindow window(nullptr, core, layout);
    window.InitDialog();
    auto* spin = Control<wxSpinCtrl>(window, ID_STEPS);
    auto* one = Control<wxListBox>(window, ID_ONE);
    auto* many = Control<wxListBox>(window, ID_MANY);
    auto* size = Control<wxStaticText>(window, ID_SIZE);
    ASSERT_TRUE(spin && one && many && size);
    EXPECT_EQ(spin->GetValue(), 3);
    EXPECT_EQ(one->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(one->GetString(1).utf8_string(), "日本語");
    EXPECT_TRUE(many->IsSelected(2));
    EXPECT_FALSE(many->IsSelected(0));
    EXPECT_EQ(size->GetLabel(), "none");

    spin->SetValue(7);
    // In a multiple-selection list this adds row 0 and leaves row 2 selected, hence {0, 2} below.
    many->SetSelection(0, true);
    one->SetSelection(1);
    // The one press makes the core read every field, so the spin and the multiple list arrive
    // along with the choice itself.
    Click(window, ID_ONE, wxEVT_LISTBOX);
    EXPECT_EQ(core.m_one, 1);
    EXPECT_EQ(core.m_steps, "7");
    EXPECT_EQ(core.m_many, (std::vector<int>{0, 2}));
    EXPECT_EQ(size->GetLabel(), "1 X 2");
    EXPECT_FALSE(window.FindWindow(ID_EDIT)->IsEnabled());

    // Going back to row 0 shows that the greying is undone and not just applied once.
    one->SetSelection(0);
    Click(window, ID_ONE, wxEVT_LISTBOX);
    EXPECT_TRUE(window.FindWindow(ID_EDIT)->IsEnabled());
}

TEST(DialogWindow, AButtonTheCoreAnswersEndsTheModalRun)
{
    CTestCore core;
    CDialogWindow window(nullptr, core, TestLayout());
    // Should the press not end the dialog, the timer does, with -1.
    wxTimer guard;
    // The guard keeps a failure from hanging the run: -1 differs from IDOK, so the check on
    // ShowModal's answer fails instead.
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { window.EndModal(-1); });
    guard.StartOnce(5000);
    // ShowModal blocks, so the presses are queued beforehand and run once its event loop is going.
    // Capturing by reference works because the locals outlive that loop.
    window.CallAfter([&] {
        Control<wxTextCtrl>(window, ID_NAME)->ChangeValue(wxString::FromUTF8("café"));
        Control<wxRadioButton>(window, ID_FIRST)->SetValue(true);
        // This press reads both edits into the core, replaces "café" with "NOM" and must leave the
        // dialog open for the OK after it.
        Click(window, ID_APPLY); // goes on
        Click(window, IDOK);
    });
    EXPECT_EQ(window.ShowModal(), IDOK);
    guard.Stop();
    EXPECT_EQ(core.m_name, "NOM");
    // The radio button set in the window was ID_FIRST, index 0, where the core had started with 1.
    EXPECT_EQ(core.m_choice, 0);
}

int RunThroughProgramRunner(CDialogCore& core, const std::function<void(CDialogWindow&)>& check)
{
    return RunShownDialog<CDialogWindow>(core, check);
}

// Notes the find text's selection as the dialog opens. Later it may be gone
// for a reason outside the program: the X display has one primary selection,
// and a text selected by another client on it clears the entry's.
class CInitialSelection : public wxEventFilter {
public:
    // The filter list is global and holds a plain pointer, so the destructor has to take this
    // object out again. Otherwise later events would reach a destroyed filter.
    CInitialSelection() { wxEvtHandler::AddFilter(this); }
    ~CInitialSelection() override { wxEvtHandler::RemoveFilter(this); }
    // Looks at events for the whole program but acts only on the init event of a window that
    // contains the find combo box. Event_Skip lets every event go on to its normal handlers.
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_INIT_DIALOG)
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
                if (auto* combo = dynamic_cast<wxComboBox*>(window->FindWindow(IDC_FIND_TEXT)))
                    combo->GetSelection(&from, &to);
        return Event_Skip;
    }
    // Both stay -1 if no matching dialog opens, which the test's expected 0 and 3 would then
    // expose.
    long from = -1, to = -1;
};

TEST(DialogWindow, TheProgramsRunnerShowsFindWithItsTextSelected)
{
    const std::string initial = "日本語";
    CFindDlg find(&initial);
    // Must exist before the runner opens the dialog, as the init event is sent only during
    // opening.
    CInitialSelection selection;
    const int answer = RunThroughProgramRunner(find, [](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Find");
        if (auto* combo = Control<wxComboBox>(shown, IDC_FIND_TEXT))
            EXPECT_EQ(combo->GetValue().utf8_string(), "日本語");
        for (int id : {IDC_WHOLE_WORD, IDC_MATCH_CASE, IDC_RECURSIVE})
            Control<wxCheckBox>(shown, id);
        for (int id : {IDC_DIRECTION_DOWN, IDC_DIRECTION_UP})
            Control<wxRadioButton>(shown, id);
    });
    EXPECT_EQ(answer, IDCANCEL);
    // The whole text is selected, from 0 to 3. The three Japanese characters take nine bytes in
    // UTF-8, so an end counted in bytes would be 9.
    EXPECT_EQ(selection.from, 0);
    EXPECT_EQ(selection.to, 3); // characters
}

TEST(DialogWindow, TheProgramsRunnerShowsReplaceWithItsButtons)
{
    CReplaceDlg replace(nullptr, nullptr, nullptr);
    const int answer = RunThroughProgramRunner(replace, [](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Replace");
        Control<wxComboBox>(shown, IDC_FIND_TEXT);
        Control<wxComboBox>(shown, IDC_REPLACE_TEXT);
        // The casts bring the ids to one type so that they can share a braced list.
        for (int id : {int(IDC_FIND_NEXT), int(IDC_REPLACE), int(IDC_REPLACE_ALL), int(IDCANCEL)})
            Control<wxButton>(shown, id);
    });
    EXPECT_EQ(answer, IDCANCEL);
}
