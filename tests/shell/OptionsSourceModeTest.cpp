// OK on the HTML Source page while the view shows its source: the edited
// source goes into the page, and the view is asked to show its source
// again (in the new colours and indent).
#include <gtest/gtest.h>

#include "../commands/PageSessionTest.h"
#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "platform/ScriptedDialogs.h"
#include "commands/OptionsPages.h"
#include "text/MemorySourceControl.h"
#include "text/Source.h"
#include "util/CommandIds.h"

namespace {

using Step = CScriptedDialogs::Step;

// Runs the sheet against the view of a real page session. The sheet gets that view as an argument,
// which lets OK reach the page's source, and it gets no host.
class OptionsSourceMode : public PageSessionTest {
protected:
    int RunSheet(int button)
    {
        // Two steps of indent, stored as 2 x 360 = 720 twips when the button is OK.
        m_dialogs.Expect(ID_OPTIONS, {Step{{{ColorsPro::IDC_INDENT, "2"}}, button}});
        return MakeOptionsSheet(s->app, &View(), nullptr, OPTIONS_SOURCE)->DoModal();
    }
    void TearDown() override { EXPECT_EQ(m_dialogs.Check(), ""); }

    CScriptedDialogs m_dialogs;
    CDialogRunnerScope m_scope{m_dialogs};
};

TEST_F(OptionsSourceMode, OkAppliesTheEditedSourceAndShowsTheSourceAgain)
{
    Open("<p>caf\xC3\xA9</p>");
    OnViewSource(View().CommandTarget());
    // Lets the switch to source mode finish before the mode is checked.
    s->Settle();
    ASSERT_EQ(View().m_screen.m_viewMode, CInputView::VIEWMODE_SOURCE);
    CMemorySourceControl& control = s->window.sourceControl;
    const std::string text(control.Text());
    const size_t at = text.find("caf\xC3\xA9");
    ASSERT_NE(at, std::string::npos) << text;
    // An empty range from at to at makes this an insertion; the bytes are the UTF-8 form of 日本 and
    // a space.
    control.Replace(at, at, "\xE6\x97\xA5\xE6\x9C\xAC ");
    control.SetModified(true);
    // Drops the commands of the setup, so the list checked below holds only what the sheet asked
    // for.
    s->window.commands.clear();

    EXPECT_EQ(RunSheet(IDOK), IDOK);
    EXPECT_EQ(s->app.m_nSourceIndent, 720);
    // The window only records the command to show the source, so the view rests in page mode here.
    EXPECT_EQ(View().m_screen.m_viewMode, CInputView::VIEWMODE_PAGE);
    // The inserted characters are written as decimal references (U+65E5 is 26085, U+672C is
    // 26412), while the é stays as it was.
    EXPECT_NE(s->Written().find("&#26085;&#26412; caf\xC3\xA9"), std::string::npos) << s->Written();
    EXPECT_EQ(s->window.commands, std::vector<int>{CSourceEditor::kViewSourceCommand});
}

TEST_F(OptionsSourceMode, OkOnAPageViewAndCancelInSourceModeLeaveTheViewAlone)
{
    Open("<p>日本語</p>");
    s->window.commands.clear();
    EXPECT_EQ(RunSheet(IDOK), IDOK);
    EXPECT_EQ(View().m_screen.m_viewMode, CInputView::VIEWMODE_PAGE);
    EXPECT_TRUE(s->window.commands.empty());

    OnViewSource(View().CommandTarget());
    s->Settle();
    s->window.commands.clear();
    EXPECT_EQ(RunSheet(IDCANCEL), IDCANCEL);
    EXPECT_EQ(View().m_screen.m_viewMode, CInputView::VIEWMODE_SOURCE);
    EXPECT_TRUE(s->window.commands.empty());
    // Still the value from the first sheet's OK.
    EXPECT_EQ(s->app.m_nSourceIndent, 720);
}

} // namespace
