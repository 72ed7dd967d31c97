#include "dialogs/WxDialogRunner.h"

#include <cstdio>

#include <wx/app.h>

CWxDialogRunner::CWxDialogRunner()
{
    RegisterFindDialogWindows(*this);
    RegisterNewToolbarNameWindow(*this);
    RegisterOptionsWindows(*this);
}

void CWxDialogRunner::Register(int templateId, Builder builder)
{
    m_builders[templateId] = std::move(builder);
}

int CWxDialogRunner::RunModal(CDialogCore& dialog)
{
    const auto found = m_builders.find(dialog.GetTemplateId());
    if (found == m_builders.end()) {
        std::fprintf(stderr, "dialog %d has no window\n", dialog.GetTemplateId());
        return IDCANCEL;
    }
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    std::unique_ptr<wxDialog> window = found->second(parent, dialog);
    return window->ShowModal();
}

CWxDialogRunner& WxDialogRunner()
{
    static CWxDialogRunner runner;
    return runner;
}
