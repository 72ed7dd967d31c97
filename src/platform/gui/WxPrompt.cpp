#include "platform/gui/WxPrompt.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "platform/PromptLabels.h"

namespace {

wxString ToDisplayText(const std::string& text)
{
    wxString s = wxString::FromUTF8(text);
    s.Replace("\r\n", "\n");
    s.Replace("\r", "\n");
    return s;
}

long IconStyle(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Error:
        return wxICON_ERROR;
    case PromptIcon::Warning:
        return wxICON_WARNING;
    case PromptIcon::Question:
        return wxICON_QUESTION;
    case PromptIcon::Information:
        return wxICON_INFORMATION;
    case PromptIcon::None:
        break;
    }
    return wxICON_NONE;
}

// The native box has OK, Cancel, Yes and No buttons only; Retry, Abort and
// Ignore take the place of one of them with their own label. Abort sits in
// the Cancel place, so that Escape and the close box give Abort.
long ButtonStyle(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::OK:
        return wxOK;
    case PromptButtons::OKCancel:
        return wxOK | wxCANCEL;
    case PromptButtons::YesNo:
        return wxYES_NO;
    case PromptButtons::YesNoCancel:
        return wxYES_NO | wxCANCEL;
    case PromptButtons::RetryCancel:
        return wxOK | wxCANCEL;
    case PromptButtons::AbortRetryIgnore:
        return wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT;
    }
    return wxOK;
}

// The style bit that makes the keeping answer the default button (the box
// defaults to Yes or OK otherwise).
long DefaultStyle(PromptButtons buttons, int defaultAnswer)
{
    switch (PromptDefaultAnswer(buttons, defaultAnswer)) {
    case IDNO:
        return wxNO_DEFAULT;
    case IDCANCEL:
        return buttons == PromptButtons::YesNoCancel || buttons == PromptButtons::OKCancel ||
                       buttons == PromptButtons::RetryCancel
                   ? wxCANCEL_DEFAULT
                   : 0;
    default:
        return 0;
    }
}

int ToAnswer(PromptButtons buttons, int id)
{
    if (buttons == PromptButtons::RetryCancel)
        return id == wxID_OK ? IDRETRY : IDCANCEL;
    if (buttons == PromptButtons::AbortRetryIgnore)
        return id == wxID_YES ? IDIGNORE : id == wxID_NO ? IDRETRY : IDABORT;
    switch (id) {
    case wxID_OK:
        return IDOK;
    case wxID_YES:
        return IDYES;
    case wxID_NO:
        return IDNO;
    case wxID_CANCEL:
        return IDCANCEL;
    default:
        return PromptDismissAnswer(buttons);
    }
}

} // namespace

int CWxPromptService::MessageBox(const std::string& text, PromptButtons buttons, PromptIcon icon,
                                 const std::string& caption, int defaultAnswer)
{
    // The running application may be a console one (tests, tools), which
    // has no windows.
    wxAppConsole* app = wxAppConsole::GetInstance();
    auto* guiApp = dynamic_cast<wxApp*>(app);
    wxWindow* parent = guiApp ? guiApp->GetTopWindow() : nullptr;
    const wxString title = !caption.empty() ? wxString::FromUTF8(caption)
                           : app            ? app->GetAppDisplayName()
                                            : wxString("Vivadov");
    wxMessageDialog dialog(parent, ToDisplayText(text), title, ButtonStyle(buttons) | IconStyle(icon) |
                                                                         DefaultStyle(buttons, defaultAnswer));
    if (buttons == PromptButtons::RetryCancel)
        dialog.SetOKCancelLabels(_("&Retry"), wxID_CANCEL);
    else if (buttons == PromptButtons::AbortRetryIgnore)
        dialog.SetYesNoCancelLabels(_("&Ignore"), _("&Retry"), _("&Abort"));
    // A question whose buttons name their actions.
    if (const PromptLabels* labels = CurrentPromptLabels()) {
        const auto label = [](const std::string& text, int stock) {
            return text.empty() ? wxMessageDialog::ButtonLabel(stock)
                                : wxMessageDialog::ButtonLabel(wxString::FromUTF8(text));
        };
        if (buttons == PromptButtons::YesNo)
            dialog.SetYesNoLabels(label(labels->yes, wxID_YES), label(labels->no, wxID_NO));
        else if (buttons == PromptButtons::YesNoCancel)
            dialog.SetYesNoCancelLabels(label(labels->yes, wxID_YES), label(labels->no, wxID_NO),
                                        label(labels->cancel, wxID_CANCEL));
    }
    return ToAnswer(buttons, dialog.ShowModal());
}
