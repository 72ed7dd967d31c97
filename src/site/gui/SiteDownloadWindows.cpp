// Download Remote Web Site and Download Progress: their windows.
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "platform/StringTable.h"
#include "site/SiteDownloadDlgs.h"
#include "site/gui/SiteWindows.h"
#include "util/StringIds.h"

namespace {

using Dlg = CDownloadSiteDlg;

DialogLayout::Field PasswordField(int id, std::string label)
{
    DialogLayout::Field field(id, std::move(label), DialogLayout::Custom);
    field.custom.create = [](wxWindow* parent, int controlId) -> wxWindow* {
        return new wxTextCtrl(parent, controlId, wxString(), wxDefaultPosition, wxSize(240, -1),
                              wxTE_PASSWORD);
    };
    field.custom.get = [](const wxWindow& window) {
        return static_cast<const wxTextCtrl&>(window).GetValue().utf8_string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        auto& box = static_cast<wxTextCtrl&>(window);
        if (box.GetValue().utf8_string() != value)
            box.ChangeValue(wxString::FromUTF8(value));
    };
    return field;
}

// A line of text the core sets, as wide as a long path needs.
DialogLayout::Field ShownText(int id, std::string label)
{
    DialogLayout::Field field(id, std::move(label), DialogLayout::Custom);
    field.custom.create = [](wxWindow* parent, int controlId) -> wxWindow* {
        return new wxStaticText(parent, controlId, "", wxDefaultPosition, wxSize(360, -1),
                                wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
    };
    field.custom.get = [](const wxWindow& window) {
        return static_cast<const wxStaticText&>(window).GetLabel().utf8_string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        auto& text = static_cast<wxStaticText&>(window);
        if (text.GetLabel().utf8_string() != value)
            text.SetLabel(wxString::FromUTF8(value));
    };
    return field;
}

DialogLayout::Field Note(int id, std::string text)
{
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    field.custom.create = [text](wxWindow* parent, int controlId) -> wxWindow* {
        return new wxStaticText(parent, controlId, wxString::FromUTF8(text));
    };
    return field;
}

// Shows or hides a control with the label of its row.
void ShowRow(wxWindow& dialog, int id, bool show)
{
    wxWindow* control = dialog.FindWindow(id);
    if (!control)
        return;
    control->Show(show);
    if (wxWindow* label = control->GetPrevSibling();
        label && dynamic_cast<wxStaticText*>(label) && label->GetId() < 0)
        label->Show(show);
}

constexpr int kSizeNoteId = 1091;
constexpr int kHttpNoteId = 1092;

// The options button: its text is the core's, and it shows or hides the
// options with it.
DialogLayout::Field OptionsButton()
{
    DialogLayout::Field field(Dlg::IDC_OPTIONS, "", DialogLayout::Custom);
    field.custom.create = [](wxWindow* parent, int controlId) -> wxWindow* {
        return new wxButton(parent, controlId, "&Hide Options");
    };
    field.custom.get = [](const wxWindow& window) { return window.GetLabel().utf8_string(); };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        if (window.GetLabel().utf8_string() == value)
            return;
        window.SetLabel(wxString::FromUTF8(value));
        const bool show = value == LoadString(IDS_HIDE_DOWNLOAD_OPTIONS);
        wxWindow& dialog = *window.GetParent();
        for (const int id : {int(Dlg::IDC_MAX_SIZE), int(Dlg::IDC_MIN_SIZE), kSizeNoteId})
            ShowRow(dialog, id, show);
        if (wxWindow* kinds = dialog.FindWindow(Dlg::IDC_ALL_FILES))
            kinds->GetParent()->Show(show); // the "Download file type" box
        for (const int id : {int(Dlg::IDC_SUBFOLDERS), int(Dlg::IDC_LINKED)})
            if (wxWindow* check = dialog.FindWindow(id))
                check->Show(show);
        // The dialog shrinks to what shows and grows back.
        if (wxSizer* sizer = dialog.GetSizer())
            sizer->SetSizeHints(&dialog);
        dialog.Layout();
    };
    return field;
}

} // namespace

void RegisterSiteDownloadWindows(CWxDialogRunner& runner)
{
    runner.Register(Dlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Download Remote Web Site (FTP, HTTP)";
        DialogLayout::Field local(Dlg::IDC_LOCAL, "&Local site:", DialogLayout::Combo);
        local.rowButton = {Dlg::IDC_DIRECTORY, "&Directory"};
        layout.fields = {{Dlg::IDC_REMOTE, "&Remote site:", DialogLayout::Combo},
                         local,
                         {Dlg::IDC_USER, "&User ID:"},
                         PasswordField(Dlg::IDC_PASSWORD, "&Password:"),
                         Note(kHttpNoteId, "*To download a web page or the linked files, use "
                                           "\"http://thewebpageaddress\"."),
                         OptionsButton(),
                         {Dlg::IDC_MAX_SIZE, "Ma&ximum size:"},
                         {Dlg::IDC_MIN_SIZE, "Minimum si&ze:"},
                         Note(kSizeNoteId, "*File size is ignored, if both are 0 KB.")};
        layout.optionsCaption = "Download file type";
        layout.checks = {{Dlg::IDC_ALL_FILES, "&All files"},
                         {Dlg::IDC_HTML_FILES, "&Html files"},
                         {Dlg::IDC_IMAGE_FILES, "&Image files"}};
        layout.extraChecks = {{Dlg::IDC_SUBFOLDERS, "&Download subdirectories"},
                              {Dlg::IDC_LINKED, "Download linked &files"},
                              {Dlg::IDC_REMEMBER, "Re&member password"}};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(CDownloadProgressDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Download Progress";
        layout.fields = {ShownText(CDownloadProgressDlg::IDC_SOURCE, "Downloading from:"),
                         ShownText(CDownloadProgressDlg::IDC_TARGET, "To:")};
        layout.buttons = {{IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
}
