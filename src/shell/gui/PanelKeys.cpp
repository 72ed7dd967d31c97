/*
 * Turns a Ctrl shortcut typed in a panel into a menu event queued for the window the application
 * picks, so the command runs later, from the event loop.
 */
#include "shell/gui/PanelKeys.h"

#include <wx/window.h>

#include "util/CommandIds.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "view/InputView.h"

wxWindow* WindowOfView(CInputView& view)
{
    // The run-time cast gives null for a null link or one that is no wxWindow.
    return dynamic_cast<wxWindow*>(view.WindowLink());
}

void PostMenuCommand(wxWindow* window, int command)
{
    if (!window)
        return;
    wxCommandEvent event(wxEVT_MENU, WindowIdOf(command));
    event.SetEventObject(window);
    wxPostEvent(window, event);
}

bool ForwardPanelKey(int keyCode, bool ctrlHeld, CInputView* view)
{
    wxWindow* viewWindow = view ? WindowOfView(*view) : nullptr;
    const CRazoruApp::CtrlShortcut shortcut = CRazoruApp::ForwardCtrlShortcut(keyCode, ctrlHeld, viewWindow != nullptr);
    if (!shortcut.command)
        return false;
    PostMenuCommand(shortcut.toWindow ? viewWindow : static_cast<wxWindow*>(g_pMainFrame), shortcut.command);
    return true;
}
