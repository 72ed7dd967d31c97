// Test helper: runs a dialog's core through the program's runner; check
// sees the modal window (of class Window) while it shows, then its close
// box is pressed. A window that never shows fails the test; one that does
// not end within five seconds is ended with -1.
#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "dialogs/WxDialogRunner.h"

template <class Window>
int RunShownDialog(CDialogCore& core, const std::function<void(Window&)>& check)
{
    CWxDialogRunner runner;
    Window* shown = nullptr;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (shown)
            shown->EndModal(-1);
    });
    guard.StartOnce(5000);
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<Window*>(window); dialog && dialog->IsModal())
                shown = dialog;
        if (!shown) {
            ADD_FAILURE() << "no dialog shown";
            return;
        }
        check(*shown);
        shown->Close();
    });
    const int answer = runner.RunModal(core);
    guard.Stop();
    return answer;
}
