/*
 * Runs the overwrite question and the error report as real modal dialogs and inspects them from
 * inside. Each test queues a callback with CallAfter and then calls RunModal, which blocks; the
 * dialog's event loop runs the callback. The callback finds the modal dialog among the top-level
 * windows, checks its controls and closes it, which lets RunModal return. The callback must
 * therefore be queued first, and every path through it that passes its checks must end the dialog.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include "../../dialogs/ShownDialog.h"
#include "dialogs/DialogWindow.h"
#include "site/ErrorReportDlg.h"
#include "site/FtpTransfer.h"
#include "site/OverwriteDlg.h"
#include "site/gui/SiteWindows.h"

namespace {

// The window's buttons, and what Enter (the default button) and the close
// box answer.
TEST(SiteMessageWindows, OverwriteAsksWithItsFourButtonsAndEnterKeepsTheFile)
{
    // Each way of answering gets its own dialog and runner, so no choice carries over from the
    // first pass.
    for (const bool pressEnter : {true, false}) {
        COverwriteDlg dlg;
        dlg.m_strMessage =
            " /www/日本語.htm already exists.\n Would you like to replace it with current file?";
        CWxDialogRunner runner;
        RegisterSiteMessageWindows(runner);
        CDialogWindow* shown = nullptr;
        wxTheApp->CallAfter([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<CDialogWindow*>(window); dialog && dialog->IsModal())
                    shown = dialog;
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->GetTitle(), "Overwrite?");
            auto* text = dynamic_cast<wxStaticText*>(shown->FindWindow(COverwriteDlg::IDC_MESSAGE));
            ASSERT_NE(text, nullptr);
            // Compared as UTF-8, so the Japanese file name has to reach the label intact.
            EXPECT_EQ(text->GetLabel().utf8_string(), dlg.m_strMessage);
            for (int id : std::initializer_list<int>{COverwriteDlg::IDC_YES, COverwriteDlg::IDC_YES_TO_ALL,
                                                     COverwriteDlg::IDC_NO, IDCANCEL})
                EXPECT_NE(dynamic_cast<wxButton*>(shown->FindWindow(id)), nullptr) << id;
            auto* button = dynamic_cast<wxButton*>(shown->GetDefaultItem());
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetId(), COverwriteDlg::IDC_NO) << "Enter keeps the file";
            if (pressEnter) {
                // Stands in for Enter by sending the default button's click event, which needs
                // neither focus nor a real key press.
                wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                click.SetEventObject(button);
                button->GetEventHandler()->ProcessEvent(click);
            } else {
                shown->Close();
            }
        });
        // Both ways out return IDCANCEL, even the No button. Only m_nChoice tells a refusal for
        // this file from a cancel.
        EXPECT_EQ(runner.RunModal(dlg), IDCANCEL);
        EXPECT_EQ(dlg.m_nChoice, pressEnter ? kAnswerNo : kAnswerCancel)
            << (pressEnter ? "Enter" : "close box");
    }
}

TEST(SiteMessageWindows, ErrorReportShowsTheHeadingAndTheSortedLines)
{
    CErrorReportDlg dlg;
    dlg.m_strHeading = "Following files are missing:";
    // Four lines with pics/b.gif twice: the list must drop the duplicate and sort the rest,
    // leaving three entries. The last line has no line break after it.
    dlg.m_strReport = "pics/b.gif\r\npics/a.gif\r\npics/b.gif\r\npics/café.gif";
    CWxDialogRunner runner;
    RegisterSiteMessageWindows(runner);
    CDialogWindow* shown = nullptr;
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDialogWindow*>(window); dialog && dialog->IsModal())
                shown = dialog;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetTitle(), "Error Report");
        auto* heading = dynamic_cast<wxStaticText*>(shown->FindWindow(CErrorReportDlg::IDC_HEADING));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->GetLabel(), "Following files are missing:");
        auto* list = dynamic_cast<wxListBox*>(shown->FindWindow(CErrorReportDlg::IDC_LIST));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(list->GetString(0), "pics/a.gif");
        EXPECT_EQ(list->GetString(1), "pics/b.gif");
        EXPECT_EQ(list->GetString(2).utf8_string(), "pics/café.gif");
        EXPECT_EQ(list->GetSelection(), 0);
        // Ends the modal loop with IDOK, which RunModal below then returns.
        shown->Press(IDOK);
    });
    EXPECT_EQ(runner.RunModal(dlg), IDOK);
}

} // namespace
