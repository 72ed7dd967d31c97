// The page analysis sheet's window over a page: the checking worker's
// results reach the link list through the window's posted presses, and a
// label edited in the list changes the link in the page (the list itself
// never keeps the label).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "../../platform/TestFolder.h"
#include "../../view/EditingSession.h"
#include "dialogs/PropertySheetWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "wizards/PageAnalysisLinkPage.h"
#include "wizards/PageAnalysisSheet.h"
#include "wizards/gui/WizardWindows.h"

namespace {

// Lets the window's events run until done() or ten seconds pass.
bool YieldUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000 && !done(); ++i) {
        // Yield(true) returns quietly if a yield is already running, so this is usable from inside
        // another event handler. The 1000 passes of 10 ms make up the ten seconds.
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}

} // namespace

TEST(PageAnalysisWindow, ShowsTheCheckedLinksAndAnEditedLabelChangesTheLink)
{
    CTestFolder folder, temp;
    WriteTestFile(folder / "good.htm", "<html></html>");
    editing::EditingSession s;
    s.app.m_strTempFolder = temp.Path();
    ASSERT_TRUE(s.Open("<html><body><p>see <a href=\"good.htm\">this</a></p></body></html>", 800,
                       folder / "page.htm"))
        << s.error;
    CPageAnalysisSheet sheet(&s.view.CommandTarget());
    CWxDialogRunner runner;
    RegisterPageAnalysisWindow(runner);

    CPropertySheetWindow* shown = nullptr;
    wxTimer guard;
    // Ends the modal loop with -1 once shown is set, so a sheet that doesn't close by itself fails
    // the IDCANCEL check below instead of hanging the test run.
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (shown)
            shown->EndModal(-1);
    });
    guard.StartOnce(20000);
    std::string status, edited;
    bool vetoed = false;
    // Queued before RunModal because that call blocks until the sheet closes; the lambda then runs
    // inside the modal loop. A failed ASSERT in it leaves only the lambda, not the test.
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CPropertySheetWindow*>(window); dialog && dialog->IsModal())
                shown = dialog;
        ASSERT_NE(shown, nullptr) << "no sheet shown";
        EXPECT_EQ(shown->GetTitle(), "Vivadov Analyzer");
        auto* list = dynamic_cast<wxListCtrl*>(shown->FindWindow(LinkAnalyzerPro::IDC_LINK_LIST));
        ASSERT_NE(list, nullptr);
        // Waits for the text in column 2 as well as for the row, since a row alone doesn't show
        // that the check's result has arrived.
        YieldUntil([&] { return list->GetItemCount() == 1 && !list->GetItemText(0, 2).empty(); });
        status = list->GetItemText(0, 2).utf8_string();

        // The event is built by hand and ProcessEvent runs its handlers before returning, so the
        // veto can be read straight after. No real edit takes place in the control: the new text
        // in column 0 can only come from the window's own update, which the next wait looks for.
        wxListEvent edit(wxEVT_LIST_END_LABEL_EDIT, LinkAnalyzerPro::IDC_LINK_LIST);
        edit.SetEventObject(list);
        edit.SetIndex(0);
        wxListItem item;
        item.SetText("http://example.org/other.htm");
        edit.SetItem(item);
        list->GetEventHandler()->ProcessEvent(edit);
        vetoed = !edit.IsAllowed();
        YieldUntil([&] { return list->GetItemText(0) == "http://example.org/other.htm"; });
        edited = list->GetItemText(0).utf8_string();
        shown->Close();
    });
    EXPECT_EQ(runner.RunModal(sheet), IDCANCEL);
    guard.Stop();

    EXPECT_EQ(status, "Good");
    EXPECT_TRUE(vetoed);
    EXPECT_EQ(edited, "http://example.org/other.htm");
    EXPECT_FALSE(sheet.LinkPage().IsRunning());
    s.Settle();
    EXPECT_NE(s.Written().find("<a href=\"http://example.org/other.htm\">this</a>"), std::string::npos)
        << s.Written();
}
