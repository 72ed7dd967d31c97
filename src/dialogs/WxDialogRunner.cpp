/*
 * Maps dialog template ids to callbacks that build windows, and runs a dialog core in the window
 * built for it. The constructor has the groups of windows add their builders through Register;
 * RunModal looks up the core's id, builds a window, shows it and returns the answer. The core
 * remains the caller's, while the window lasts for one run.
 */
#include "dialogs/WxDialogRunner.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/weakref.h>

CWxDialogRunner::CWxDialogRunner()
{
    RegisterFindDialogWindows(*this);
    RegisterNewToolbarNameWindow(*this);
    RegisterImportFileWindow(*this);
    RegisterProgramListWindows(*this);
    RegisterOptionsWindows(*this);
    RegisterColorPaletteWindows(*this);
    RegisterTextPropertiesWindows(*this);
    RegisterLineMarqueeWindows(*this);
    RegisterSharedDialogWindows(*this);
    RegisterFormatSettingWindows(*this);
    RegisterTableDialogWindows(*this);
    RegisterLinkDialogWindows(*this);
    RegisterImageDialogWindows(*this);
    RegisterFormDialogWindows(*this);
    RegisterListDialogWindow(*this);
    RegisterFrameDialogWindows(*this);
    RegisterTextComponentWindows(*this);
    RegisterAnimationWindow(*this);
    RegisterScriptDialogWindows(*this);
    RegisterAppletDialogWindows(*this);
    RegisterWheelAudioWindows(*this);
    RegisterSaveEmbeddedFilesWindow(*this);
    RegisterPagePropertiesWindows(*this);
    RegisterCustomizeThemeWindow(*this);
    RegisterStyleEditorWindow(*this);
    RegisterStyleSheetWindows(*this);
}

void CWxDialogRunner::Register(int templateId, Builder builder)
{
    // Registering an id again replaces its earlier builder.
    m_builders[templateId] = std::move(builder);
}

int CWxDialogRunner::RunModal(CDialogCore& dialog)
{
    const auto found = m_builders.find(dialog.GetTemplateId());
    if (found == m_builders.end()) {
        std::fprintf(stderr, "dialog %d has no window\n", dialog.GetTemplateId());
        // To the caller a dialog without a window looks as if the user had cancelled it.
        return IDCANCEL;
    }
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    std::unique_ptr<wxDialog> window = found->second(parent, dialog);
    // The main window destroys its children when it closes under a running
    // dialog (the program told to end): then the dialog is gone already.
    wxWeakRef<wxDialog> alive(window.get());
    const int answer = window->ShowModal();
    // If the window is already destroyed, release keeps the unique_ptr from deleting it a second
    // time.
    if (!alive)
        window.release();
    return answer;
}

CWxDialogRunner& WxDialogRunner()
{
    // Created on the first call, which is also when the builders are registered.
    static CWxDialogRunner runner;
    return runner;
}
