// The page command that opens the FTP browser: enabled on an open page,
// it runs the browser over the application's remembered FTP log-in.
#include "PageFrameFixture.h"

#include "platform/ScriptedDialogs.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "site/FtpBrowseDlg.h"
#include "util/CommandIds.h"

namespace {

using B = CFtpBrowseDlg;

class FtpBrowseCommandTest : public PageFrameTest {
protected:
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
};

} // namespace

TEST_F(FtpBrowseCommandTest, RunsTheBrowserOverTheRememberedLogIn)
{
    ASSERT_NE(Open(root / "blue.htm"), nullptr);
    Idle();
    wxUpdateUIEvent update(WindowIdOf(ID_FTP_BROWSE_DIALOG));
    update.SetEventObject(parent);
    ASSERT_TRUE(parent->ProcessWindowEvent(update));
    EXPECT_TRUE(update.GetEnabled());

    app.m_strRemoteUser = "bob";
    app.m_strRemotePassword = "pw";
    // Off shows bob; on again with another name typed keeps that name.
    dialogs.Expect(B::IDD, {{{{B::IDC_ANONYMOUS, "0"}}, B::IDC_ANONYMOUS},
                            {{{B::IDC_ANONYMOUS, "1"}, {B::IDC_USER, "carol"}}, B::IDC_ANONYMOUS},
                            {{}, IDCANCEL}});
    Command(ID_FTP_BROWSE_DIALOG);
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(app.m_strRemoteUser, "carol");
    EXPECT_EQ(app.m_strRemotePassword, "pw");
}
