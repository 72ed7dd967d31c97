// Download Remote Web Site and Download Progress: their windows.
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "platform/StringTable.h"
#include "site/SiteDownloadDlgs.h"
#include "site/gui/SiteWindows.h"
#include "util/StringIds.h"

namespace {

using Dlg = CDownloadSiteDlg;

// Shows or hides a control with the label of its row.
void ShowRow(wxWindow& dialog, int id, bool show)
{
    wxWindow* control = dialog.FindWindow(id);
    if (!control)
        return;
    control->Show(show);
    // The label is found by position: it must be the sibling created just before the control. The
    // negative id marks an automatic one, so a note with a fixed id, such as kSizeNoteId, is not
    // mistaken for a label.
    if (wxWindow* label = control->GetPrevSibling();
        label && dynamic_cast<wxStaticText*>(label) && label->GetId() < 0)
        label->Show(show);
}

// A fixed id lets the options button find this note and hide it together with the size rows.
constexpr int kSizeNoteId = 1091;
constexpr int kHttpNoteId = 1092;

// The options button: its text is the core's, and it shows or hides the
// options with it.
DialogLayout::Field OptionsButton()
{
    // The button's text is also the state: while it offers to hide the options they are visible,
    // and no separate flag is kept.
    DialogLayout::Field field(Dlg::IDC_OPTIONS, "", DialogLayout::Custom);
    field.custom.create = [](wxWindow* parent, int controlId) -> wxWindow* {
        // This starting text matches the freshly built dialog, where the options are visible. If
        // the core's first value is the same, set returns early and nothing has to change.
        return new wxButton(parent, controlId, "&Hide Options");
    };
    // GetLabel keeps the "&" of the mnemonic, so the text compares equal to the one set was given.
    field.custom.get = [](const wxWindow& window) { return window.GetLabel().utf8_string(); };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        // An unchanged text skips the work below, which would otherwise resize the dialog for
        // nothing.
        if (window.GetLabel().utf8_string() == value)
            return;
        window.SetLabel(wxString::FromUTF8(value));
        // Only the exact text from the string table shows the options; any other value hides them,
        // even one that differs in a single character.
        const bool show = value == LoadString(IDS_HIDE_DOWNLOAD_OPTIONS);
        wxWindow& dialog = *window.GetParent();
        for (const int id : {int(Dlg::IDC_MAX_SIZE), int(Dlg::IDC_MIN_SIZE), kSizeNoteId})
            ShowRow(dialog, id, show);
        if (wxWindow* kinds = dialog.FindWindow(Dlg::IDC_ALL_FILES))
            kinds->GetParent()->Show(show); // the "Download file type" box
        // "Remember password" is left out on purpose of this list, so it stays visible in both
        // states.
        for (const int id : {int(Dlg::IDC_SUBFOLDERS), int(Dlg::IDC_LINKED)})
            if (wxWindow* check = dialog.FindWindow(id))
                check->Show(show);
        // The dialog shrinks to what shows and grows back.
        if (wxSizer* sizer = dialog.GetSizer())
            sizer->SetSizeHints(&dialog);
        // Runs last, because hidden controls take no room in a sizer and the places must be worked
        // out after all visibility changes.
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
        // Must be set before the field list is filled, since the list takes a copy of local.
        local.rowButton = {Dlg::IDC_DIRECTORY, "&Directory"};
        // The options button stands above the size rows it hides, so it keeps its place when they
        // vanish; the login rows and the HTTP note above it are not touched.
        layout.fields = {{Dlg::IDC_REMOTE, "&Remote site:", DialogLayout::Combo},
                         local,
                         {Dlg::IDC_USER, "&User ID:"},
                         PasswordField(Dlg::IDC_PASSWORD, "&Password:"),
                         NoteLineField("*To download a web page or the linked files, use "
                                       "\"http://thewebpageaddress\".",
                                       kHttpNoteId),
                         OptionsButton(),
                         {Dlg::IDC_MAX_SIZE, "Ma&ximum size:"},
                         {Dlg::IDC_MIN_SIZE, "Minimum si&ze:"},
                         NoteLineField("*File size is ignored, if both are 0 KB.", kSizeNoteId)};
        layout.optionsCaption = "Download file type";
        // OptionsButton reaches this group's box through IDC_ALL_FILES, so removing that check
        // would leave the box visible when the options are hidden.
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
        // Both rows only show text, and Cancel is the single button, so the user can stop the
        // download but not confirm anything.
        layout.fields = {PathTextField(CDownloadProgressDlg::IDC_SOURCE, "Downloading from:", 360),
                         PathTextField(CDownloadProgressDlg::IDC_TARGET, "To:", 360)};
        layout.buttons = {{IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
}
