/*
 * Drives dialog code with no window on screen. A DialogControls value stands for the controls, a
 * CPromptScript answers the message boxes, and CScriptedDialogs, installed through a
 * CDialogRunnerScope, plays whole modal runs. The exchange tests build a CDataExchange by hand:
 * true reads the controls into variables and checks them, false loads the controls and checks
 * nothing. The CCountDlg tests go through DoModal, where each scripted step fills in controls and
 * presses one button, and Check then tells whether the script was followed. Scripts must be set up
 * before the code that prompts or opens a dialog runs.
 */
#include <gtest/gtest.h>

#include "platform/DialogCore.h"
#include "platform/ScriptedDialogs.h"
#include "PromptScript.h"
#include "util/StringIds.h"

namespace {

enum : int { ID_COUNT = 10, ID_NAME = 11, ID_ROWS = 12, ID_MORE = 13 };
constexpr unsigned kNumberPrompt = 57081; // "Please enter a number"

// A dialog with a checked number from 1 to 14400, a name, a list of
// several choices and a button that is greyed until a row is chosen.
class CCountDlg : public CDialogCore {
public:
    int GetTemplateId() const override { return 9998; }
    void OnInitDialog() override
    {
        // Three rows make 0 to 2 the valid choices, and the non-ASCII texts go through the list as
        // UTF-8.
        m_controls.items[ID_ROWS] = {"café", "日本語", "c"};
        CDialogCore::OnInitDialog();
        // No row is chosen at the start, so the button begins greyed; from then on OnCommand works
        // its state out from m_rows.
        EnableControl(ID_MORE, false);
    }
    void DoDataExchange(CDataExchange& dx) override
    {
        // The range check gets no control id. It charges a failure to the control exchanged last,
        // so it has to follow the exchange of its own number directly.
        DDX_CheckedInt(dx, ID_COUNT, m_count, kNumberPrompt);
        DDV_CheckedIntRange(dx, m_count, 1, 14400, kNumberPrompt);
        dx.Text(ID_NAME, m_name);
        dx.Selections(ID_ROWS, m_rows);
    }
    int OnCommand(int id) override
    {
        if (id == ID_ROWS) {
            // The choice lives only in the control until UpdateData copies it into m_rows, so the
            // button's state must be worked out after this call.
            UpdateData(true);
            EnableControl(ID_MORE, !m_rows.empty());
            return 0;
        }
        // A nonzero return ends the dialog and becomes the result of DoModal, while the 0 returned
        // for ID_ROWS keeps it open.
        if (id == ID_MORE)
            return ID_MORE;
        return CDialogCore::OnCommand(id);
    }

    int m_count = 5;
    std::string m_name = "nom";
    std::vector<int> m_rows;
};

} // namespace

TEST(CheckedIntExchange, AcceptsOnlyDigitsWithALeadingMinus)
{
    struct Case {
        const char* text;
        bool accepted;
        int value;
    };
    // An empty text and a lone minus both read as 0, leading zeros are dropped, and a blank, an
    // inner minus or digits of another script refuse the whole text.
    const Case cases[] = {{"-12", true, -12}, {"007", true, 7}, {"", true, 0}, {"-", true, 0},
                          {"12a", false, 0}, {"1-2", false, 0}, {" 12", false, 0}, {"١٢", false, 0}};
    for (const Case& c : cases) {
        CPromptScript prompts;
        if (!c.accepted)
            prompts.Expect("Please enter a number.", IDOK);
        DialogControls controls;
        controls.text[ID_COUNT] = c.text;
        CDataExchange dx(controls, true);
        // No case yields 99, so a variable left alone can be told from one that was set to 0.
        int value = 99;
        DDX_CheckedInt(dx, ID_COUNT, value, kNumberPrompt);
        EXPECT_EQ(!dx.Failed(), c.accepted) << c.text;
        EXPECT_EQ(value, c.accepted ? c.value : 99) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(dx.FailedControl(), ID_COUNT);
        }
    }
}

TEST(CheckedIntExchange, RangeMessagesNameTheLimits)
{
    DialogControls controls;
    {
        CPromptScript prompts; // inside the range: nothing is shown
        CDataExchange dx(controls, true);
        DDV_CheckedIntRange(dx, 5, 1, 10, IDS_ENTER_INTEGER_RANGE);
        EXPECT_FALSE(dx.Failed());
    }
    {
        CPromptScript prompts;
        prompts.Expect("Please enter an integer between 1 and 10.", IDOK);
        CDataExchange dx(controls, true);
        // Note stands in for the exchange that normally comes first; without it the failure could
        // not be charged to ID_COUNT.
        dx.Note(ID_COUNT);
        DDV_CheckedIntRange(dx, 11, 1, 10, IDS_ENTER_INTEGER_RANGE);
        EXPECT_TRUE(dx.Failed());
        EXPECT_EQ(dx.FailedControl(), ID_COUNT);
    }
    {
        CPromptScript prompts;
        // The same string id gives "Please enter a number." when the text is no number, and gains
        // the limits when the number is out of range.
        prompts.Expect("Please enter a number between 1 and 14400.", IDOK);
        CDataExchange dx(controls, true);
        DDV_CheckedIntRange(dx, 0, 1, 14400, kNumberPrompt);
        EXPECT_TRUE(dx.Failed());
    }
    {
        CPromptScript prompts; // loading never checks
        CDataExchange dx(controls, false);
        DDV_CheckedIntRange(dx, 0, 1, 10, kNumberPrompt);
        EXPECT_FALSE(dx.Failed());
    }
}

TEST(DialogCore, ARefusedNumberKeepsTheDialogOpenAndItsFieldsUntouched)
{
    CPromptScript prompts;
    prompts.Expect("Please enter a number between 1 and 14400.", IDOK);
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    // The first OK is refused because 0 is below 1, so the dialog stays open for the second step.
    // That step types only the count; the name typed in the first step is still in its control and
    // arrives with the 30.
    dialogs.Expect(9998, {{{{ID_COUNT, "0"}, {ID_NAME, "日本語"}}, IDOK}, {{{ID_COUNT, "30"}}, IDOK}});
    CCountDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(dlg.m_count, 30);
    EXPECT_EQ(dlg.m_name, "日本語");
}

TEST(DialogCore, AGreyedButtonCannotBePressedUntilTheCoreEnablesIt)
{
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(9998, {{{}, ID_MORE}});
    CCountDlg first;
    first.DoModal();
    // Pressing a greyed button is a breach of the script, so it shows up in the text of Check,
    // which is empty after a run that went as planned.
    EXPECT_NE(dialogs.Check().find("control 13 is greyed"), std::string::npos);

    CScriptedDialogs again;
    CDialogRunnerScope scope2(again);
    // Choosing rows 0 and 2 sends ID_ROWS, whose handler fills m_rows and enables the button, so
    // the press of ID_MORE in the next step is allowed.
    again.Expect(9998, {{{}, ID_ROWS, {{ID_ROWS, {0, 2}}}}, {{}, ID_MORE}});
    CCountDlg second;
    EXPECT_EQ(second.DoModal(), ID_MORE);
    EXPECT_EQ(again.Check(), "");
    EXPECT_EQ(second.m_rows, (std::vector<int>{0, 2}));
}

TEST(FolderNameCheck, RefusesReservedNamesAndCharactersAndTrimsTheRest)
{
    const char* const reserved = "can not be used as a folder name";
    const char* const invalid = "contains invalid character(s)";
    const struct {
        std::string typed;
        const char* refusal; // nullptr: passes
        std::string kept;    // the name after a pass
        const char* why;
    } cases[] = {
        {"  pics  ", nullptr, "pics", "blanks at both ends go"},
        {"\tmy pics \r\n", nullptr, "my pics", "tabs and line ends count as blanks; inner blanks stay"},
        {"", nullptr, "", "the empty name passes"},
        {"   ", nullptr, "", "a name of blanks passes as empty"},
        {"a.b", nullptr, "a.b", "a dot inside a name is fine"},
        {"...", nullptr, "...", "only '.' and '..' are reserved"},
        {".", reserved, "", "the folder itself"},
        {"..", reserved, "", "its parent"},
        {" .. ", reserved, "", "reserved once trimmed"},
        {"a<b", invalid, "", "<"},
        {"a>b", invalid, "", ">"},
        {"c:pics", invalid, "", "a colon"},
        {"a/b", invalid, "", "a slash would make a nested path"},
        {"a\\b", invalid, "", "a backslash"},
        {"a|b", invalid, "", "|"},
        {"a*", invalid, "", "*"},
        {"a?", invalid, "", "?"},
    };
    constexpr int kNameId = 1002;
    for (const auto& c : cases) {
        CPromptScript prompts;
        // The expected text is only a part of the message; the name it quotes is checked
        // separately below.
        if (c.refusal)
            prompts.Expect(c.refusal, IDOK);
        DialogControls controls;
        controls.text[kNameId] = c.typed;
        CDataExchange dx(controls, true);
        std::string name;
        dx.Text(kNameId, name);
        DDV_FolderName(dx, kNameId, name, 260);
        EXPECT_EQ(dx.Failed(), c.refusal != nullptr) << c.why;
        if (c.refusal) {
            EXPECT_EQ(dx.FailedControl(), kNameId) << c.why << ": the edit box takes the focus";
            ASSERT_FALSE(prompts.Shown().empty());
            // For " .. " the message has to hold "<..>", since name has already lost its blanks by
            // then.
            EXPECT_NE(prompts.Shown()[0].text.find("<" + name + ">"), std::string::npos)
                << c.why << ": the message names the trimmed name";
        } else {
            EXPECT_EQ(name, c.kept) << c.why;
        }
    }

    // Loading limits the edit box and checks nothing.
    CPromptScript none;
    DialogControls controls;
    CDataExchange load(controls, false);
    std::string dots = "..";
    DDV_FolderName(load, kNameId, dots, 260);
    EXPECT_FALSE(load.Failed());
    EXPECT_EQ(controls.limits[kNameId], 260u);
}
