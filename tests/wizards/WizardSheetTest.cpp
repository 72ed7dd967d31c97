// The wizard base run by the scripted dialog runner: the buttons each page
// offers, Next and Back with skipped pages, set-up once and values kept,
// a page that refuses to be left, Finish and Cancel, a page list rebuilt
// from a page's own Next, and a press a page posts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ScriptedDialogs.h"
#include "wizards/WizardSheet.h"

namespace {

using Step = CScriptedDialogs::Step;

constexpr int kSheetId = 9001;

// A page with one text box (id = template id * 10) and one button (+1).
// Its answers and the calls it hears are set and recorded by the test.
class CTestPage : public CWizardPageCore {
public:
    CTestPage(int templateId, unsigned buttons, std::vector<std::string>& log)
        : m_nTemplate(templateId), m_nButtons(buttons), m_log(log)
    {
    }
    int TextId() const { return m_nTemplate * 10; }
    int ButtonId() const { return m_nTemplate * 10 + 1; }

    int GetTemplateId() const override { return m_nTemplate; }
    std::vector<int> GetControlIds() const override { return {TextId(), ButtonId()}; }
    void OnInitDialog() override
    {
        m_log.push_back("init " + std::to_string(m_nTemplate));
        CWizardPageCore::OnInitDialog();
    }
    void DoDataExchange(CDataExchange& dx) override
    {
        dx.Text(TextId(), text);
        if (dx.m_bSaveAndValidate && refuseEmpty && text.empty())
            dx.Fail(TextId());
    }
    void OnSetActive() override
    {
        m_log.push_back("active " + std::to_string(m_nTemplate));
        SetWizardButtons(m_nButtons);
    }
    int OnWizardNext() override { return next ? next() : 0; }
    int OnWizardBack() override { return back ? back() : 0; }
    bool OnWizardFinish() override
    {
        if (!CWizardPageCore::OnWizardFinish())
            return false;
        m_log.push_back("finish " + text);
        return true;
    }
    void OnReset() override { m_log.push_back("reset " + std::to_string(m_nTemplate)); }
    int OnCommand(int id) override
    {
        if (id == ButtonId())
            GetSheet()->PostPressButton(kWizardNext);
        return 0;
    }

    std::string text;
    bool refuseEmpty = false;
    std::function<int()> next, back;

private:
    int m_nTemplate;
    unsigned m_nButtons;
    std::vector<std::string>& m_log;
};

class WizardSheet : public ::testing::Test {
protected:
    // Four pages 1 to 4: the first offers Next, the last Back and Finish.
    void SetUp() override
    {
        for (int id = 1; id <= 4; ++id) {
            const unsigned buttons = id == 1   ? kWizardNext
                                     : id == 4 ? kWizardBack | kWizardFinish
                                               : kWizardBack | kWizardNext;
            pages.push_back(
                &static_cast<CTestPage&>(sheet.AddPage(std::make_unique<CTestPage>(id, buttons, log))));
        }
    }
    void TearDown() override
    {
        const std::string errors = dialogs.Check();
        EXPECT_TRUE(errors.empty()) << "dialog script not followed:\n" << errors;
    }
    int Run(std::vector<Step> steps)
    {
        dialogs.Expect(kSheetId, std::move(steps));
        return sheet.DoModal();
    }
    // The pages made active, in order.
    std::vector<int> Visits() const
    {
        std::vector<int> visits;
        for (const std::string& line : log)
            if (line.rfind("active ", 0) == 0)
                visits.push_back(std::stoi(line.substr(7)));
        return visits;
    }

    CWizardSheetCore sheet{kSheetId};
    std::vector<CTestPage*> pages;
    std::vector<std::string> log;
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
};

TEST_F(WizardSheet, ButtonsFollowThePageShownAndFinishEndsWithTheWizardAnswer)
{
    const int answer = Run({Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT),
                            Step({{40, "done"}}, ID_WIZFINISH)});
    EXPECT_EQ(answer, ID_WIZFINISH);
    EXPECT_EQ(Visits(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(log.back(), "finish done");
    // Shown first: Back and Finish greyed, Next offered.
    const DialogControls& first = dialogs.ShownDialogs().front().initial;
    EXPECT_TRUE(first.disabled.count(ID_WIZBACK));
    EXPECT_TRUE(first.disabled.count(ID_WIZFINISH));
    EXPECT_FALSE(first.disabled.count(ID_WIZNEXT));
}

TEST_F(WizardSheet, AGreyedButtonCannotBePressed)
{
    // Back on the first page and Finish before the last are not offered.
    CScriptedDialogs own;
    CDialogRunnerScope ownScope{own};
    own.Expect(kSheetId, {Step({}, ID_WIZBACK), Step({}, ID_WIZFINISH), Step({}, IDCANCEL)});
    sheet.DoModal();
    const std::string errors = own.Check();
    EXPECT_NE(errors.find("control " + std::to_string(ID_WIZBACK) + " is greyed"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("control " + std::to_string(ID_WIZFINISH) + " is greyed"), std::string::npos)
        << errors;
    EXPECT_EQ(Visits(), (std::vector<int>{1}));
}

TEST_F(WizardSheet, NextAndBackSkipToTheNamedPage)
{
    // Page 2 jumps over page 3 to page 4; page 4 goes back to page 2.
    pages[1]->next = [] { return 4; };
    pages[3]->back = [] { return 2; };
    Run({Step({}, ID_WIZNEXT), Step({}, ID_WIZNEXT), Step({}, ID_WIZBACK), Step({}, ID_WIZBACK),
         Step({}, IDCANCEL)});
    EXPECT_EQ(Visits(), (std::vector<int>{1, 2, 4, 2, 1}));
    // -1 stays.
    log.clear();
    pages[0]->next = [] { return -1; };
    Run({Step({}, ID_WIZNEXT), Step({}, IDCANCEL)});
    EXPECT_EQ(Visits(), (std::vector<int>{1}));
}

TEST_F(WizardSheet, SetUpRunsOnceAndValuesStayWhenComingBack)
{
    Run({Step({{10, "first"}}, ID_WIZNEXT), Step({{20, "second"}}, ID_WIZBACK), Step({}, ID_WIZNEXT),
         Step({}, IDCANCEL)});
    EXPECT_EQ(std::count(log.begin(), log.end(), "init 1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "init 2"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "init 3"), 0) << "a page never shown is not set up";
    EXPECT_EQ(pages[0]->text, "first");
    EXPECT_EQ(pages[1]->text, "second");
    // Cancel resets the pages that were shown, and only those.
    EXPECT_EQ(std::count(log.begin(), log.end(), "reset 1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "reset 3"), 0);
}

TEST_F(WizardSheet, APageWhoseValuesDoNotReadStaysShown)
{
    pages[0]->refuseEmpty = true;
    pages[3]->refuseEmpty = true;
    const int answer = Run({Step({}, ID_WIZNEXT), Step({{10, "x"}}, ID_WIZNEXT), Step({}, ID_WIZNEXT),
                            Step({}, ID_WIZNEXT), Step({}, ID_WIZFINISH), Step({{40, "y"}}, ID_WIZFINISH)});
    EXPECT_EQ(answer, ID_WIZFINISH);
    EXPECT_EQ(Visits(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "finish y"), 1);
}

TEST_F(WizardSheet, EnterPressesFinishWhenOfferedElseNext)
{
    const int answer = Run({Step({}, IDOK), Step({}, IDOK), Step({}, IDOK), Step({{40, "z"}}, IDOK)});
    EXPECT_EQ(answer, ID_WIZFINISH);
    EXPECT_EQ(Visits(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(WizardSheet, APageRebuildsTheListFromItsNext)
{
    // Page 1 keeps itself and page 4 only, as a wizard whose pages depend
    // on an answer does; its Next then leads to page 4.
    std::vector<std::string> extraLog;
    CTestPage extra(7, kWizardBack | kWizardFinish, extraLog);
    pages[0]->next = [&] {
        CTestPage* first = pages[0];
        sheet.RemoveAllPages();
        sheet.AddPage(*first);
        sheet.AddPage(extra);
        sheet.SetActivePage(0);
        return 0;
    };
    const int answer = Run({Step({}, ID_WIZNEXT), Step({}, ID_WIZBACK), Step({}, ID_WIZNEXT),
                            Step({{70, "rebuilt"}}, ID_WIZFINISH)});
    EXPECT_EQ(answer, ID_WIZFINISH);
    EXPECT_EQ(sheet.GetPageCount(), 2u);
    EXPECT_EQ(extra.text, "rebuilt");
    EXPECT_EQ(std::count(extraLog.begin(), extraLog.end(), "init 7"), 1);
}

TEST_F(WizardSheet, APagePostsAPressOfNext)
{
    Run({Step({}, 11), Step({}, 21), Step({}, IDCANCEL)});
    EXPECT_EQ(Visits(), (std::vector<int>{1, 2, 3}));
}

} // namespace
