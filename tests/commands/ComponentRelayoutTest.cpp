// A component inserted mid-page: the layout from the changed block leaves
// what a whole layout of the page leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../view/RelayoutFixture.h"
#include "commands/ComponentCommands.h"
#include "commands/TextComponentDlgs.h"
#include "platform/ScriptedDialogs.h"
#include "view/CommandTarget.h"

namespace {

class ComponentRelayout : public RelayoutTest {};

TEST_F(ComponentRelayout, AClockMidPageLaysOutFromItsBlockAsAWholeLayoutDoes)
{
    Load(LongPage());
    CElement* run = FirstRun(Paragraph(14));
    view.SetCurrentElement(run, true);
    run->SetCaret(4, 4, 0);
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(CClockDlg::IDD, {{{}, IDOK}});
    OnInsertClock(view.CommandTarget());
    EXPECT_EQ(dialogs.Check(), "");
    LayOut();
    EXPECT_TRUE(view.m_partial.lastWasPartial);
    const std::vector<std::string> partial = Dump();
    ExpectSame(partial, WholeLayoutDump());
}

} // namespace
