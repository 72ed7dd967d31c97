/*
 * Checks CWxPromptService without putting a dialog on screen. A modal hook answers each message
 * box with a chosen wx button id, and the service has to turn that into IDOK, IDYES and the like.
 * The hook also copies the text, title, style and labels of the box, so that a test can check what
 * the user would have seen. A catcher has to exist before MessageBox() is called, and its fields
 * are filled in during the call.
 */
#include <gtest/gtest.h>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "platform/PromptLabels.h"
#include "platform/gui/WxPrompt.h"

namespace {

// Catches the message box instead of showing it, notes what it would have
// shown and "presses" the given button.
class CMessageBoxCatcher : public wxModalDialogHook {
public:
    // Registers with wx for the life of the object; the base class destructor unregisters it. A
    // catcher therefore belongs on the stack, in the scope of the prompts it answers.
    explicit CMessageBoxCatcher(int pressed) : m_pressed(pressed) { Register(); }

    wxString message, title, yes, no, ok, cancel;
    long style = 0;

protected:
    // Any result but wxID_NONE makes wx skip the dialog and hand that value back from ShowModal().
    // The fields are copied here because the box may be gone once MessageBox() returns. Another
    // kind of dialog gets the same answer but leaves the fields as they were.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            message = box->GetMessage();
            title = box->GetTitle();
            style = box->GetMessageDialogStyle();
            yes = box->GetYesLabel(), no = box->GetNoLabel();
            ok = box->GetOKLabel(), cancel = box->GetCancelLabel();
        }
        return m_pressed;
    }
    // Pure virtual in the base class, so it has to be defined.
    void Exit(wxDialog*) override {}

private:
    int m_pressed;
};

} // namespace

TEST(WxPromptService, ButtonsMapToTheClassicAnswers)
{
    const struct {
        PromptButtons buttons;
        // The wx id the catcher returns; answer is the classic id expected back. They differ in
        // meaning for the sets wx lacks: with AbortRetryIgnore, wxID_YES stands for Ignore.
        int pressed;
        int answer;
        const char* label; // of the pressed button, when it is not a stock one
        const char* why;
    } cases[] = {
        {PromptButtons::OK, wxID_OK, IDOK, nullptr, "OK"},
        {PromptButtons::OKCancel, wxID_CANCEL, IDCANCEL, nullptr, "Cancel"},
        {PromptButtons::YesNo, wxID_NO, IDNO, nullptr, "No"},
        {PromptButtons::YesNoCancel, wxID_YES, IDYES, nullptr, "Yes"},
        {PromptButtons::YesNoCancel, wxID_CANCEL, IDCANCEL, nullptr, "Cancel of three"},
        {PromptButtons::RetryCancel, wxID_OK, IDRETRY, "Retry", "Retry sits in the OK place"},
        {PromptButtons::RetryCancel, wxID_CANCEL, IDCANCEL, nullptr, "Cancel beside Retry"},
        {PromptButtons::AbortRetryIgnore, wxID_CANCEL, IDABORT, "Abort", "Abort is what closing gives"},
        {PromptButtons::AbortRetryIgnore, wxID_NO, IDRETRY, "Retry", "Retry in the middle"},
        {PromptButtons::AbortRetryIgnore, wxID_YES, IDIGNORE, "Ignore", "Ignore"},
    };
    CWxPromptService prompts;
    for (const auto& c : cases) {
        // A new catcher for each case, so no label or style is left over from the one before.
        CMessageBoxCatcher box(c.pressed);
        EXPECT_EQ(prompts.MessageBox("Memory low.", c.buttons, PromptIcon::Error), c.answer) << c.why;
        EXPECT_TRUE(box.style & wxICON_ERROR) << c.why;
        if (c.label) {
            // Takes the label from the place of the pressed button, which ties the shown name to
            // the answer checked above.
            wxString shown = c.pressed == wxID_OK    ? box.ok
                             : c.pressed == wxID_YES ? box.yes
                             : c.pressed == wxID_NO  ? box.no
                                                     : box.cancel;
            shown.Replace("&", ""); // the mnemonic mark, "&" or "_" by toolkit
            shown.Replace("_", "");
            EXPECT_EQ(shown.utf8_string(), c.label) << c.why;
        }
    }
}

// A question whose buttons name their actions shows those names; the
// answers stay Yes, No and Cancel, and Cancel stays the default asked for.
TEST(WxPromptService, LabelsNameTheButtonsOfTheQuestionAskedWhileTheyLive)
{
    CWxPromptService prompts;
    {
        // Has to live across the MessageBox() call, since the names apply only while this object
        // exists.
        const CPromptLabels labels({"&Save Anyway", "Save &As\u2026", ""});
        CMessageBoxCatcher box(wxID_NO);
        // The No place reads "Save As" here, yet pressing it still gives IDNO: labels change the
        // wording, not the answer.
        EXPECT_EQ(prompts.MessageBox("page.htm has changed on disk since it was opened.", PromptButtons::YesNoCancel,
                                     PromptIcon::Warning, {}, IDCANCEL),
                  IDNO);
        box.yes.Replace("&", ""), box.yes.Replace("_", "");
        box.no.Replace("&", ""), box.no.Replace("_", "");
        EXPECT_EQ(box.yes.utf8_string(), "Save Anyway");
        EXPECT_EQ(box.no.utf8_string(), "Save As\u2026");
        EXPECT_TRUE(box.style & wxCANCEL_DEFAULT);
    }
    {
        const CPromptLabels labels({"&Recover", "&Discard", ""});
        CMessageBoxCatcher box(wxID_YES);
        EXPECT_EQ(prompts.MessageBox("Recover?", PromptButtons::YesNo, PromptIcon::Question, {}, IDYES), IDYES);
        box.yes.Replace("&", ""), box.yes.Replace("_", "");
        box.no.Replace("&", ""), box.no.Replace("_", "");
        EXPECT_EQ(box.yes.utf8_string(), "Recover");
        EXPECT_EQ(box.no.utf8_string(), "Discard");
    }
    // Gone with their scope: the next question has its own names.
    CMessageBoxCatcher box(wxID_YES);
    // The answer does not matter here, only the label that the catcher noted.
    prompts.MessageBox("Continue?", PromptButtons::YesNo, PromptIcon::Question);
    EXPECT_FALSE(box.yes.Contains("Recover")) << box.yes;
}

TEST(WxPromptService, TextCaptionAndLineEnds)
{
    CWxPromptService prompts;
    CMessageBoxCatcher box(wxID_OK);
    // A lone \r and a \r\n pair each become a single \n; the space after the first \r stays. The
    // accented letter shows that the text is read as UTF-8.
    prompts.MessageBox("Vivadov will be shut down.\r Continue?\r\nYes: café", PromptButtons::OK,
                       PromptIcon::None, "Vivadov Open");
    EXPECT_EQ(box.message.utf8_string(), "Vivadov will be shut down.\n Continue?\nYes: café");
    EXPECT_EQ(box.title, "Vivadov Open");
}

TEST(WxPromptService, TheKeepingAnswerIsTheDefaultButtonWhenAsked)
{
    const struct {
        PromptButtons buttons;
        // 0 asks for no particular default.
        int defaultAnswer;
        long defaultStyle; // wxNO_DEFAULT, wxCANCEL_DEFAULT or 0 (the first button)
        const char* why;
    } cases[] = {
        {PromptButtons::YesNo, 0, 0, "Yes unless asked"},
        {PromptButtons::YesNo, IDNO, wxNO_DEFAULT, "No"},
        {PromptButtons::YesNoCancel, IDNO, wxNO_DEFAULT, "No of three"},
        {PromptButtons::YesNoCancel, IDCANCEL, wxCANCEL_DEFAULT, "Cancel of three"},
        {PromptButtons::OKCancel, IDCANCEL, wxCANCEL_DEFAULT, "Cancel beside OK"},
        {PromptButtons::OKCancel, IDNO, 0, "an answer the set lacks: the first"},
    };
    CWxPromptService prompts;
    for (const auto& c : cases) {
        // Which button is pressed plays no part, as only the style is checked; wxID_CANCEL is
        // returned even for YesNo.
        CMessageBoxCatcher box(wxID_CANCEL);
        prompts.MessageBox("Discard the changes?", c.buttons, PromptIcon::Question, {}, c.defaultAnswer);
        // The mask drops the button and icon bits, so an expected 0 means that neither default
        // flag was set.
        EXPECT_EQ(box.style & (wxNO_DEFAULT | wxCANCEL_DEFAULT), c.defaultStyle) << c.why;
    }
}
