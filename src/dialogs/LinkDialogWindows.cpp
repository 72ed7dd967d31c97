// The windows of the Hyperlink (152) and Named Anchor (202) dialogs.
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "commands/HyperlinkDlg.h"
#include "dialogs/DialogMirror.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"

namespace {

constexpr int kNoteWidth = 360;

DialogLayout HyperlinkLayout()
{
    DialogLayout layout;
    layout.title = "Hyperlink";
    DialogLayout::Field url(IDC_HL_URL, "&URL:", DialogLayout::Combo);
    // The button shares the combo box's row, so the control ids declared here come in pairs: the
    // text's own and its button's.
    url.rowButton = {IDC_HL_BROWSE, "&Browse..."};
    DialogLayout::Field bookmark(IDC_HL_BOOKMARK, "&Anchor:", DialogLayout::DropList);
    DialogLayout::Field target(IDC_HL_TARGET, "&Target:", DialogLayout::Combo);
    target.rowButton = {IDC_HL_SELECT_TARGET, "&Select Target"};
    // The note starts empty, because its text can be wrapped only once the window exists;
    // RegisterLinkDialogWindows fills it in.
    layout.fields = {url, bookmark, target, {IDC_HL_NOTE, "", DialogLayout::Label}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}, {IDC_HL_RUN_BROWSER, "&Run Browser"}};
    return layout;
}

DialogLayout NamedAnchorLayout()
{
    DialogLayout layout;
    layout.title = "Named Anchor";
    layout.fields = {{IDC_NA_NAME, "&Name:"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

// The URL's list choice and the field losing the focus reach the core at
// once (the bookmarks follow the URL), without moving the focus.
void BindUrlField(CDialogWindow& shown, const DialogLayout& layout)
{
    auto* url = dynamic_cast<wxComboBox*>(shown.FindWindow(IDC_HL_URL));
    if (!url)
        return;
    CDialogWindow* window = &shown;
    // The layout is captured by copy: the one passed in is a local of the registering function and
    // is gone by the time an event arrives.
    auto refresh = [window, layout] {
        // The call is deferred, so the dialog may have closed in the meantime; outside its modal
        // loop nothing is mirrored or sent to the core.
        if (!window->IsModal())
            return;
        CDialogCore& core = window->GetCore();
        // The core must hold what the window shows before it handles the URL command, and its
        // results go back to the window only afterwards.
        MirrorFromWindow(*window, layout, core.m_controls);
        // Cleared before the command, so that a focus value left from earlier is not carried into
        // the copy back to the window.
        core.m_controls.focus = 0;
        core.OnCommand(IDC_HL_URL);
        MirrorToWindow(*window, layout, core.m_controls);
    };
    url->Bind(wxEVT_COMBOBOX, [window, refresh](wxCommandEvent&) { window->CallAfter(refresh); });
    url->Bind(wxEVT_KILL_FOCUS, [window, refresh](wxFocusEvent& event) {
        // The control still needs its own focus handling, which wxWidgets runs only if the event
        // is skipped.
        event.Skip();
        window->CallAfter(refresh);
    });
}

} // namespace

void RegisterLinkDialogWindows(CWxDialogRunner& runner)
{
    runner.Register(CHyperlinkDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        const DialogLayout layout = HyperlinkLayout();
        auto window = std::make_unique<CDialogWindow>(parent, core, layout);
        if (auto* note = dynamic_cast<wxStaticText*>(window->FindWindow(IDC_HL_NOTE))) {
            note->SetLabel(
                "Set the target value to display the linked file in the desired window. Click Select "
                "Target to interactively select frame target window.");
            // Wrapping at 360 pixels makes the label taller, so the sizer must then fit the window
            // again and set the new minimum size.
            note->Wrap(kNoteWidth);
            window->GetSizer()->SetSizeHints(window.get());
        }
        BindUrlField(*window, layout);
        return window;
    });
    runner.Register(CNamedAnchorDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto window = std::make_unique<CDialogWindow>(parent, core, NamedAnchorLayout());
        if (auto* name = dynamic_cast<wxTextCtrl*>(window->FindWindow(IDC_NA_NAME)))
            name->SetMaxLength(CNamedAnchorDlg::kMaxNameLength);
        return window;
    });
}
