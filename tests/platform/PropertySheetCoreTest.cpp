// The core sheet: every page initialised at once, each control's command
// handed to its own page, OK exchanging every page before any applies
// (a failing page is selected and the sheet stays open), Cancel resetting
// every page; a page asked before it is left.
#include <gtest/gtest.h>

#include "platform/PropertySheetCore.h"
#include "platform/ScriptedDialogs.h"

namespace {

using Step = CScriptedDialogs::Step;

// A page with one edit that must not be empty and one button that counts
// its presses.
class CountingPage : public CPropertyPageCore {
public:
    CountingPage(int templateId, int edit, int button, std::string value)
        : m_nTemplate(templateId), m_nEdit(edit), m_nButton(button), m_strValue(std::move(value))
    {
    }
    int GetTemplateId() const override { return m_nTemplate; }
    std::vector<int> GetControlIds() const override { return {m_nEdit, m_nButton}; }
    void DoDataExchange(CDataExchange& dx) override
    {
        dx.Text(m_nEdit, m_strValue);
        if (dx.m_bSaveAndValidate && m_strValue.empty())
            dx.Fail(m_nEdit);
    }
    int OnCommand(int id) override
    {
        if (id == m_nButton) {
            ++presses;
            EnableControl(m_nEdit, false);
        }
        return CDialogCore::OnCommand(id);
    }
    void OnOK() override { ++oks; }
    void OnReset() override { ++resets; }
    bool OnKillActive() override
    {
        ++leaves;
        return mayLeave;
    }
    void OnSetActive() override { ++shows; }

    bool mayLeave = true;
    int leaves = 0;
    int shows = 0;
    int presses = 0;
    int oks = 0;
    int resets = 0;
    int m_nTemplate, m_nEdit, m_nButton;
    std::string m_strValue;
};

class PropertySheetCoreTest : public ::testing::Test {
protected:
    PropertySheetCoreTest()
    {
        auto first = std::make_unique<CountingPage>(454, 10, 11, "café");
        auto second = std::make_unique<CountingPage>(456, 20, 21, "日本語");
        m_pFirst = first.get();
        m_pSecond = second.get();
        m_sheet.AddPage(std::move(first));
        m_sheet.AddPage(std::move(second));
    }
    void TearDown() override { EXPECT_EQ(m_dialogs.Check(), ""); }

    CScriptedDialogs m_dialogs;
    CDialogRunnerScope m_scope{m_dialogs};
    CPropertySheetCore m_sheet{900, 1};
    CountingPage* m_pFirst;
    CountingPage* m_pSecond;
};

TEST_F(PropertySheetCoreTest, OpensWithEveryPagesValuesAndGivesEachPageItsOwnCommands)
{
    m_dialogs.Expect(900, {Step{{}, 21}, Step{{{10, "naïve"}}, IDOK}});
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    const DialogControls& shown = m_dialogs.ShownDialogs().at(0).initial;
    EXPECT_EQ(shown.text.at(10), "café");
    EXPECT_EQ(shown.text.at(20), "日本語");
    EXPECT_EQ(m_pFirst->presses, 0);
    EXPECT_EQ(m_pSecond->presses, 1);
    // What a page greys shows in the sheet.
    EXPECT_FALSE(m_sheet.IsControlEnabled(20));
    EXPECT_TRUE(m_sheet.IsControlEnabled(10));
    EXPECT_EQ(m_pFirst->m_strValue, "naïve");
    EXPECT_EQ(m_pFirst->oks + m_pSecond->oks, 2);
    EXPECT_EQ(m_pFirst->resets + m_pSecond->resets, 0);
}

TEST_F(PropertySheetCoreTest, APageThatRefusesItsValuesIsSelectedAndNoPageApplies)
{
    m_sheet.SetActivePage(0);
    m_sheet.OnInitDialog();
    m_sheet.m_controls.text[10] = "first";
    m_sheet.m_controls.text[20] = "";
    // The sheet stays open on the second page, the refused control focused.
    EXPECT_EQ(m_sheet.OnCommand(IDOK), 0);
    EXPECT_EQ(m_sheet.GetActivePage(), 1);
    EXPECT_EQ(m_sheet.m_controls.focus, 20);
    EXPECT_EQ(m_pFirst->oks + m_pSecond->oks, 0);

    m_sheet.m_controls.text[20] = "x";
    EXPECT_EQ(m_sheet.OnCommand(IDOK), IDOK);
    EXPECT_EQ(m_pFirst->m_strValue, "first");
    EXPECT_EQ(m_pSecond->m_strValue, "x");
    EXPECT_EQ(m_pFirst->oks, 1);
    EXPECT_EQ(m_pSecond->oks, 1);
}

TEST_F(PropertySheetCoreTest, CancelResetsEveryPageAndAppliesNothing)
{
    m_dialogs.Expect(900, {Step{{{10, "changed"}}, IDCANCEL}});
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(m_pFirst->resets + m_pSecond->resets, 2);
    EXPECT_EQ(m_pFirst->oks + m_pSecond->oks, 0);
    EXPECT_EQ(m_pFirst->m_strValue, "café");
}

TEST_F(PropertySheetCoreTest, StartsOnTheFirstPageAskedOrTheFirstWhenThereIsNone)
{
    CPropertySheetCore sheet(900, 7);
    sheet.AddPage(std::make_unique<CountingPage>(454, 10, 11, "a"));
    sheet.OnInitDialog();
    EXPECT_EQ(sheet.GetActivePage(), 0);
    m_sheet.OnInitDialog();
    EXPECT_EQ(m_sheet.GetActivePage(), 1);
}

TEST_F(PropertySheetCoreTest, APageThatRefusesToBeLeftStaysShownAndHoldsBackOk)
{
    m_pSecond->mayLeave = false;
    const int toFirst = CPropertySheetCore::SelectPageCommand(0);
    m_dialogs.Expect(900, {Step{{}, toFirst}, Step{{}, IDOK}, Step{{}, IDCANCEL}});
    EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(m_sheet.GetActivePage(), 1);
    EXPECT_EQ(m_pSecond->leaves, 2) << "asked on the tab and on OK";
    EXPECT_EQ(m_pFirst->shows, 0);
    EXPECT_EQ(m_pFirst->oks + m_pSecond->oks, 0);

    // Once it lets go, the other page is shown and OK asks the page shown.
    m_pSecond->mayLeave = true;
    EXPECT_TRUE(m_sheet.ChangePage(0));
    EXPECT_EQ(m_sheet.GetActivePage(), 0);
    EXPECT_EQ(m_pFirst->shows, 1);
    m_pFirst->mayLeave = false;
    EXPECT_EQ(m_sheet.OnCommand(IDOK), 0);
    m_pFirst->mayLeave = true;
    EXPECT_EQ(m_sheet.OnCommand(IDOK), IDOK);
    EXPECT_EQ(m_pFirst->oks + m_pSecond->oks, 2);
    // A page number the sheet does not have changes nothing.
    EXPECT_FALSE(m_sheet.ChangePage(5));
    EXPECT_EQ(m_sheet.GetActivePage(), 0);
}

} // namespace
