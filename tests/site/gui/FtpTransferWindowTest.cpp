// The transfer progress window with its overwrite question, on a real FTP
// server: the question's window is answered by clicking its buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "../../servers/LocalFtpServer.h"
#include "../../util/TempFolder.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/FtpDialogs.h"
#include "site/OverwriteDlg.h"
#include "site/gui/SiteWindows.h"

namespace {

// The modal dialog window of a template, when one shows.
CDialogWindow* ShownDialog(int templateId)
{
    // The progress window and its question can be modal at the same time, so being modal is not
    // enough to tell them apart; the template id picks the right one.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CDialogWindow*>(window);
            dialog && dialog->IsModal() && dialog->GetCore().GetTemplateId() == templateId)
            return dialog;
    return nullptr;
}

void Click(wxWindow& dialog, int id)
{
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_TRUE(button) << "no button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Runs the transfer in its window; each overwrite question that shows is
// answered with the button answer. The questions' texts and the transfer
// window's title are kept.
struct TransferRun {
    std::vector<std::string> questions;
    std::string title;
    int Run(CFtpTransferDlg& transfer, int answer)
    {
        CWxDialogRunner runner;
        RegisterFtpDialogWindows(runner);
        RegisterSiteMessageWindows(runner);
        CDialogRunnerScope scope(runner);
        // The core of the question last answered, kept only to compare addresses. The watch ticks
        // every 50 ms and may meet the same window again before it closes; without this it would
        // be recorded and clicked twice.
        const CDialogCore* answered = nullptr;
        wxTimer watch;
        // The question opens while RunModal is blocking, so it is found by polling from a timer
        // that runs in the modal loops.
        watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (CDialogWindow* shown = ShownDialog(CFtpTransferDlg::IDD))
                title = shown->GetTitle().utf8_string();
            CDialogWindow* question = ShownDialog(COverwriteDlg::IDD);
            if (!question || &question->GetCore() == answered)
                return;
            answered = &question->GetCore();
            auto* text = dynamic_cast<wxStaticText*>(question->FindWindow(COverwriteDlg::IDC_MESSAGE));
            // A question without its text control is still recorded, as an empty string, so the
            // number of questions stays right.
            questions.push_back(text ? text->GetLabel().utf8_string() : std::string());
            // The click is queued so that the timer handler returns before the question closes.
            // The pointer and the answer are captured by value because the handler's locals are
            // gone by then.
            wxTheApp->CallAfter([question, answer] { Click(*question, answer); });
        });
        watch.Start(50);
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            ADD_FAILURE() << "the transfer did not end";
            // The question comes first since its modal loop runs inside that of the progress
            // window.
            for (int id : {COverwriteDlg::IDD, CFtpTransferDlg::IDD})
                if (CDialogWindow* shown = ShownDialog(id))
                    shown->EndModal(IDCANCEL);
        });
        guard.StartOnce(30000);
        const int result = runner.RunModal(transfer);
        // Both handlers refer to locals of this function, so the timers are stopped as soon as the
        // run is over.
        watch.Stop();
        guard.Stop();
        return result;
    }
};

} // namespace

TEST(FtpTransferWindow, AnExistingTargetAsksAndCancelEndsTheWalkAfterTheCurrentFile)
{
    TempFolder root;
    CLocalFtpServer server(root.Path());
    ASSERT_TRUE(server.Available()) << server.Reason();
    CInternetSession session("Vivadov tests");
    InternetError error;
    std::unique_ptr<CFtpConnection> connection = CFtpConnection::Connect(
        session, "127.0.0.1", server.GetPort(), server.User(), server.Password(), error);
    ASSERT_TRUE(connection) << error.message;

    TempFolder local;
    PathList locals;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        locals.push_back(local.File(name));
        TempFolder::Write(locals.back(), std::string("new ") + name);
    }
    // Matched with the local files by position: the first local file goes to /a.txt, the second to
    // /b.txt, the third to /c.txt.
    const PathList remotes = {"/a.txt", "/b.txt", "/c.txt"};
    // Builds a new dialog for each run. It is given pointers to the connection and the two lists,
    // which therefore have to outlive it.
    const auto upload = [&] {
        auto dialog = std::make_unique<CFtpTransferDlg>();
        dialog->m_pConnection = connection.get();
        dialog->m_bDownload = false;
        dialog->m_pSources = &locals;
        dialog->m_pDestinations = &remotes;
        return dialog;
    };

    // a.txt and c.txt exist: one question, answered Yes To All.
    TempFolder::Write(root.File("a.txt"), "old a");
    TempFolder::Write(root.File("c.txt"), "old c");
    {
        TransferRun run;
        auto dialog = upload();
        // The question comes up for a.txt, b.txt has no target to overwrite, and c.txt is covered
        // by the first answer: three files, one question.
        EXPECT_EQ(run.Run(*dialog, COverwriteDlg::IDC_YES_TO_ALL), IDOK);
        ASSERT_EQ(run.questions.size(), 1u);
        EXPECT_NE(run.questions[0].find("a.txt already exists."), std::string::npos) << run.questions[0];
        EXPECT_EQ(run.title, "FTP Uploading Progress");
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            EXPECT_EQ(TempFolder::Read(root.File(name)), std::string("new ") + name);
    }

    // Only b.txt exists: a.txt is sent, the question about b.txt is
    // answered Cancel, and the walk ends there.
    std::filesystem::remove(root.File("a.txt"));
    // The first run left all three files on the server, so a.txt and c.txt are removed and b.txt
    // gets a text that differs from the local one.
    std::filesystem::remove(root.File("c.txt"));
    TempFolder::Write(root.File("b.txt"), "old b");
    TransferRun run;
    auto dialog = upload();
    EXPECT_EQ(run.Run(*dialog, IDCANCEL), IDCANCEL);
    EXPECT_EQ(run.questions.size(), 1u);
    EXPECT_EQ(TempFolder::Read(root.File("a.txt")), "new a.txt");
    EXPECT_EQ(TempFolder::Read(root.File("b.txt")), "old b");
    // c.txt had no target and would have been sent without a question, so its absence shows that
    // the walk stopped at b.txt.
    EXPECT_FALSE(std::filesystem::exists(root.File("c.txt")));
}
