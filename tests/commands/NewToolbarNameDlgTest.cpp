/*
 * Checks how a new toolbar name is asked for: a typed name that matches one of the given captions
 * brings up a prompt, whose Retry opens the dialog again and whose Cancel ends with no name. The
 * fixture scripts both the dialogs and the prompts, in the order they are expected, and its
 * teardown checks that the scripts were followed.
 */
#include <gtest/gtest.h>

#include "commands/NewToolbarNameDlg.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"

namespace {

using Step = CScriptedDialogs::Step;
constexpr int kName = CNewToolbarNameDlg::IDC_TOOLBAR_NAME;

class NewToolbarNameDlgTest : public ::testing::Test {
protected:
    CScriptedDialogs m_dialogs;
    CScriptedPrompts m_prompts;
    // Both scopes are declared after the scripted services they refer to, so they are destroyed
    // before them.
    CDialogRunnerScope m_dialogScope{m_dialogs};
    CPromptServiceScope m_promptScope{m_prompts};
    const std::vector<std::string> m_captions = {"Standard", "Text", "Mine"};

    void TearDown() override
    {
        EXPECT_EQ(m_dialogs.Check(), "");
        EXPECT_EQ(m_prompts.Check(), "");
    }
};

TEST_F(NewToolbarNameDlgTest, AUsedNameAsksToRetryAndAFreshOneIsTaken)
{
    m_dialogs.Expect(241, {Step{{{kName, "Standard"}}, IDOK}});
    m_prompts.Expect("The tool bar name is already used!", IDRETRY);
    m_dialogs.Expect(241, {Step{{{kName, "Mine"}}, IDOK}});
    m_prompts.Expect("already used", IDRETRY);
    m_dialogs.Expect(241, {Step{{{kName, "日本語 café"}}, IDOK}});
    EXPECT_EQ(AskNewToolbarName(m_captions), std::optional<std::string>("日本語 café"));
    EXPECT_EQ(m_dialogs.ShownDialogs().at(0).initial.focus, kName);
}

TEST_F(NewToolbarNameDlgTest, NamesDifferingOnlyInCaseAreBothAllowed)
{
    m_dialogs.Expect(241, {Step{{{kName, "mine"}}, IDOK}});
    EXPECT_EQ(AskNewToolbarName(m_captions), std::optional<std::string>("mine"));
    m_dialogs.Expect(241, {Step{{{kName, "STANDARD"}}, IDOK}});
    EXPECT_EQ(AskNewToolbarName(m_captions), std::optional<std::string>("STANDARD"));
}

TEST_F(NewToolbarNameDlgTest, CancelEndsWithoutABarAndAnEmptyNameKeepsTheDialogOpen)
{
    m_dialogs.Expect(241, {Step{{{kName, "Text"}}, IDOK}});
    m_prompts.Expect("already used", IDCANCEL);
    EXPECT_EQ(AskNewToolbarName(m_captions), std::nullopt);

    // An empty name brings no prompt; the second step cancels the same dialog, which OK had left
    // open.
    m_dialogs.Expect(241, {Step{{{kName, ""}}, IDOK}, Step{{}, IDCANCEL}});
    EXPECT_EQ(AskNewToolbarName(m_captions), std::nullopt);
}

} // namespace
