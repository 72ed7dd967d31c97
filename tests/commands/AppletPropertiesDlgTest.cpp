// The Applet Properties dialog on a page's APPLET: what it opens with, what
// OK writes (units kept, CODEBASE relative), the one undo step, the
// parameters that change only with OK, and the spin arrows.
#include <gtest/gtest.h>

#include "PropertyDialogFixture.h"
#include "commands/AppletPropertiesDlg.h"
#include "elements/ObjectElements.h"
#include "model/TagTable.h"
#include "platform/FileNamePrompt.h"
#include "platform/ScriptedPrompts.h"
#include "util/Utf8.h"

namespace {

// Whether page holds text, letter case aside.
bool Has(const std::string& page, const std::string& text)
{
    // Both sides are lowered, so a match says nothing about the letter case of the written page.
    return AsciiLower(page).find(AsciiLower(text)) != std::string::npos;
}

// The tests queue the dialog's steps with dialogs.Expect before running it, because the run plays
// them without a user. A step is a set of control values followed by the id of the control
// pressed.
class AppletProperties : public PropertyDialogTest {
protected:
    // Looked up anew at each call, so it follows the page opened last; null when the page has no
    // APPLET.
    CAppletElement* Applet() { return dynamic_cast<CAppletElement*>(Find(TAG_APPLET)); }
    // Runs the dialog with steps ending in OK: the page after it, with its
    // one undo step checked.
    std::string RunOk(std::vector<Step> steps)
    {
        dialogs.Expect(CAppletPropertiesDlg::IDD, std::move(steps));
        return RunAndUndo([&] {
            const int answer = RunAppletPropertiesDlg(View(), Applet());
            // Checked inside the callback, straight after the dialog returns and before RunAndUndo
            // goes on with its own checks.
            EXPECT_TRUE(s->doc->IsModified()) << "OK marks the page modified";
            return answer;
        });
    }
    // The first dialog shown, with the values it opened with, not those the steps set later. Call
    // it only after a dialog has run, as front needs an entry.
    const DialogControls& Shown() { return dialogs.ShownDialogs().front().initial; }
    // Mixes a percentage with a plain number and has non-ASCII text and one PARAM. It leaves out
    // ARCHIVE, CODEBASE, HSPACE and ALIGN, so a test can tell whether the dialog adds them.
    static constexpr const char* kApplet =
        "<p>café‸</p><applet code=\"Ticker.class\" width=\"50%\" height=\"40\" alt=\"日本\">"
        "<param name=\"speed\" value=\"3\"></applet>";
};

TEST_F(AppletProperties, OpensWithTheAppletsValuesAndKeepsThemOnOk)
{
    Open(kApplet);
    // The one step changes nothing, so what differs in the page afterwards comes from OK itself.
    const std::string after = RunOk({{{}, IDOK}});
    // The box holds the number alone; the percent sign is kept apart and comes back when the page
    // is written.
    EXPECT_EQ(Shown().text.at(IDC_AP_WIDTH), "50");
    EXPECT_EQ(Shown().text.at(IDC_AP_HEIGHT), "40");
    EXPECT_EQ(Shown().text.at(IDC_AP_CODE), "Ticker.class");
    EXPECT_EQ(Shown().text.at(IDC_AP_ALT), "日本");
    EXPECT_EQ(Shown().text.at(IDC_AP_ALIGN), "None");
    EXPECT_FALSE(Shown().disabled.count(IDC_AP_PARAMETERS));
    // "50%" stays a percentage; nothing the applet did not have is added.
    EXPECT_TRUE(Has(after, "WIDTH=\"50%\"")) << after;
    EXPECT_TRUE(Has(after, "ALT=\"日本\"")) << after;
    for (const char* absent : {"ARCHIVE", "CODEBASE", "HSPACE", "ALIGN"})
        EXPECT_FALSE(Has(after, absent)) << absent << "\n" << after;
}

TEST_F(AppletProperties, EditedFieldsAreWrittenAndACodeBaseIsRelativeToThePage)
{
    Open(kApplet);
    // The session's page lies in /tmp.
    const std::string after = RunOk({{{{IDC_AP_CODEBASE, "/tmp/classes"},
                                       {IDC_AP_WIDTH, "60"},
                                       {IDC_AP_HSPACE, "4"},
                                       {IDC_AP_ALIGN, "Bottom"},
                                       {IDC_AP_NAME, "a\"b"},
                                       {IDC_AP_ALT, ""}},
                                      IDOK}});
    EXPECT_TRUE(Has(after, "CODEBASE=\"classes\"")) << after;
    // Only 60 was typed: the unit of the old 50% carries over to the new number.
    EXPECT_TRUE(Has(after, "WIDTH=\"60%\"")) << after;
    EXPECT_TRUE(Has(after, "HSPACE=\"4\"")) << after;
    EXPECT_TRUE(Has(after, "ALIGN=\"BOTTOM\"")) << after;
    EXPECT_TRUE(Has(after, "NAME=\"a&quot;b\"")) << "a quote cannot end the value\n" << after;
    EXPECT_FALSE(Has(after, "ALT=")) << "an emptied text drops its ALT\n" << after;
}

TEST_F(AppletProperties, ParametersChangeOnlyWithOk)
{
    // Both rounds play the same steps and differ only in the button that closes the outer dialog.
    for (const int end : {IDOK, IDCANCEL}) {
        Open(kApplet);
        // The first step opens the parameters dialog from within this one, so the steps of both
        // must be queued before the run.
        dialogs.Expect(CAppletPropertiesDlg::IDD, {{{}, IDC_AP_PARAMETERS}, {{}, end}});
        // The inner dialog ends with OK in both rounds, which shows that its OK alone does not
        // touch the page.
        dialogs.Expect(
            CAppletParametersDlg::IDD,
            {{{{IDC_PARAM_NAME, "text"}, {IDC_PARAM_VALUE, "café"}}, IDC_PARAM_INSERT}, {{}, IDOK}});
        // Counted after Open and before the run, so the difference is what the dialogs added.
        const size_t steps = UndoSteps();
        EXPECT_EQ(RunAppletPropertiesDlg(View(), Applet()), end);
        s->Settle();
        const std::string after = s->Written();
        ASSERT_GE(dialogs.ShownDialogs().size(), 2u);
        if (end == IDCANCEL) {
            EXPECT_FALSE(Has(after, "text")) << "Cancel keeps the PARAMs\n" << after;
            EXPECT_EQ(UndoSteps(), steps);
            continue;
        }
        // The new PARAM follows the old one and stands right before the closing tag, so order is
        // checked along with content.
        EXPECT_TRUE(
            Has(after, "<PARAM NAME=\"speed\" VALUE=\"3\"><PARAM NAME=\"text\" VALUE=\"café\"></APPLET>"))
            << after;
        // Two dialogs were closed with OK, yet the user has a single step to undo.
        EXPECT_EQ(UndoSteps(), steps + 1);
    }
}

TEST_F(AppletProperties, AnAlignTheListCannotShowGoesOnlyWithOk)
{
    // The steps change no field, so a changed ALIGN comes from opening or closing the dialog
    // alone.
    const struct {
        const char* align;
        int end;
        const char* written; // ALIGN after the dialog ("" none)
    } rows[] = {
        {"JUSTIFY", IDCANCEL, "JUSTIFY"}, // opening clears nothing
        {"JUSTIFY", IDOK, "LEFT"},        // shown as the paragraph's alignment
        {"CENTER", IDOK, "CENTER"},       // shown as None, kept while None stays
        {"left", IDOK, "left"},
    };
    for (const auto& row : rows) {
        Open(std::string("<p>日本‸</p><applet code=\"A.class\" align=\"") + row.align + "\"></applet>");
        dialogs.Expect(CAppletPropertiesDlg::IDD, {{{}, row.end}});
        RunAppletPropertiesDlg(View(), Applet());
        s->Settle();
        const std::string after = s->Written();
        // The row with JUSTIFY and OK, for example, looks for ALIGN="LEFT" with its quotes, so
        // another value cannot match.
        const std::string expected = *row.written ? std::string("ALIGN=\"") + row.written + "\"" : "ALIGN";
        EXPECT_EQ(Has(after, expected), *row.written != 0) << row.align << "\n" << after;
    }
    // None chosen over a LEFT drops it.
    Open("<p>日本‸</p><applet code=\"A.class\" align=\"left\"></applet>");
    // Unlike the CENTER row, where None was already shown and left alone, None here replaces a
    // shown Left, and that change removes the attribute.
    const std::string after = RunOk({{{{IDC_AP_ALIGN, "None"}}, IDOK}});
    EXPECT_FALSE(Has(after, "ALIGN")) << after;
}

TEST_F(AppletProperties, ArrowsStepTheNumbersAndStopAtOne)
{
    Open("<p>café‸</p><applet code=\"A.class\" width=\"1\" height=\"9\"></applet>");
    // Each of the first three steps gives an arrow control its direction and presses it: width 1
    // with -1 stays 1, height 9 with 1 becomes 10, and vspace is first set to 0 and then stepped
    // to 1.
    const std::string after =
        RunOk({{{{IDC_AP_WIDTH_ARROWS, "-1"}}, IDC_AP_WIDTH_ARROWS},
               {{{IDC_AP_HEIGHT_ARROWS, "1"}}, IDC_AP_HEIGHT_ARROWS},
               {{{IDC_AP_VSPACE, "0"}, {IDC_AP_VSPACE_ARROWS, "1"}}, IDC_AP_VSPACE_ARROWS},
               {{}, IDOK}});
    EXPECT_TRUE(Has(after, "WIDTH=\"1\"")) << after;
    EXPECT_TRUE(Has(after, "HEIGHT=\"10\"")) << after;
    EXPECT_TRUE(Has(after, "VSPACE=\"1\"")) << after;
}

TEST_F(AppletProperties, WithoutAnAppletItOffersInsertAppletsDefaults)
{
    Open("<p>café‸</p>");
    dialogs.Expect(CAppletPropertiesDlg::IDD, {{{{IDC_AP_CODE, "Ticker.class"}}, IDOK}});
    // Built without an applet and run directly, so there is no element to write to and the result
    // stays in the dialog's fields.
    CAppletPropertiesDlg dialog(nullptr, &View());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Shown().text.at(IDC_AP_WIDTH), "200");
    EXPECT_EQ(Shown().text.at(IDC_AP_HEIGHT), "200");
    EXPECT_EQ(Shown().text.at(IDC_AP_ALIGN), "None");
    // The parameters button is off here, while the same button is enabled when the dialog has an
    // applet.
    EXPECT_TRUE(Shown().disabled.count(IDC_AP_PARAMETERS));
    EXPECT_EQ(dialog.m_strCode, "Ticker.class") << "the caller reads the fields";
    EXPECT_FALSE(s->doc->IsModified());
}

TEST_F(AppletProperties, ABadNumberKeepsTheDialogOpen)
{
    Open(kApplet);
    CScriptedPrompts prompts;
    // Declared after prompts, so the scope ends before the object it refers to is destroyed.
    CPromptServiceScope promptScope(prompts);
    prompts.Expect("Please enter an integer.", IDOK);
    // OK on "4x" brings up the prompt and leaves the dialog open, so the second step still has a
    // dialog to cancel. Had the first OK closed it, the answer below would be IDOK.
    dialogs.Expect(CAppletPropertiesDlg::IDD, {{{{IDC_AP_HEIGHT, "4x"}}, IDOK}, {{}, IDCANCEL}});
    EXPECT_EQ(RunAppletPropertiesDlg(View(), Applet()), IDCANCEL);
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_FALSE(s->doc->IsModified());
}

TEST_F(AppletProperties, ThePropertiesCommandOpensItOnAnAppletThatIsNoComponent)
{
    Open(kApplet);
    // The command must be offered for the applet before it is run; both calls take the same
    // arguments.
    EXPECT_TRUE(::CanShowProperties(View().CommandTarget(), Applet(), 0, 0, 0));
    dialogs.Expect(CAppletPropertiesDlg::IDD, {{{{IDC_AP_HSPACE, "7"}}, IDOK}});
    ::ShowProperties(View().CommandTarget(), Applet(), 0, 0, 0);
    s->Settle();
    // The applet's own code in the box shows that the command passed this element on, not an empty
    // dialog.
    EXPECT_EQ(Shown().text.at(IDC_AP_CODE), "Ticker.class");
    EXPECT_TRUE(Has(s->Written(), "HSPACE=\"7\"")) << s->Written();
}

} // namespace
