// The window of the Animation component dialog (253).
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/settings.h>

#include "commands/AnimationDlg.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ComponentItemList.h"
#include "dialogs/PaintedField.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// Describes the controls as data. The painting and counting callbacks keep a reference to core, so
// core must outlive any window built from this layout.
DialogLayout AnimationLayout(CAnimationDlg& core)
{
    DialogLayout layout;
    layout.title = "Animation";
    DialogLayout::Field file(IDC_AN_FILE, "Fi&le:", DialogLayout::Combo);
    file.rowButton = {IDC_AN_CHOOSE, ".."};
    DialogLayout::Field preview = PaintedField(
        IDC_AN_PREVIEW_AREA, wxSize(128, 128), [&core](CDeviceContext& dc, const CRect& rect) {
            // The face colour is fetched at each paint rather than once, so the preview's
            // background follows a change of the system colours.
            const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
            core.DrawPreview(dc, rect, RGB(face.Red(), face.Green(), face.Blue()));
        });
    preview.label = "Preview";
    preview.rowCheck = {IDC_AN_PREVIEW, "&Preview"};
    // Three rows high. The row count is asked of core.Frames() on every call, so the list keeps no
    // count of its own that could go stale.
    DialogLayout::Field list = ComponentListField(
        IDC_AN_LIST, CAnimationDlg::kItemHeight, wxSize(240, 3 * CAnimationDlg::kItemHeight),
        [&core] { return static_cast<int>(core.Frames().size()); },
        [&core](CDeviceContext& dc, const CRect& rect, int index, bool selected,
                const ListItemColors& colors) { core.DrawItem(dc, rect, index, selected, colors); });
    list.label = "Animation List";
    const ComponentControlIds ids{IDC_AN_HYPERLINK, IDC_AN_LINK, IDC_AN_BROWSE, IDC_AN_ALIGN};
    layout.fields = {
        file,
        preview,
        {IDC_AN_DURATION, "&Duration (in ms):"},
        list,
        {IDC_AN_WIDTH, "&Width:"},
        {IDC_AN_HEIGHT, "&Height:"},
        ComponentAlignField(ids),
        ComponentColorField(IDC_AN_BACKGROUND, "Background Color"),
        ComponentLinkField(ids),
    };
    layout.radio = {"",
                    {{IDC_AN_FIT, "&Fit to area"},
                     {IDC_AN_PROPORTIONAL, "P&roportional"},
                     {IDC_AN_NO_RESIZE, "&No Resize"}}};
    layout.buttons = ComponentButtons();
    // Appended after the shared component buttons, which keep their places at the front.
    layout.buttons.insert(
        layout.buttons.end(),
        {{IDC_AN_INSERT, "&Insert"}, {IDC_AN_REPLACE, "&Replace"}, {IDC_AN_REMOVE, "Re&move"}});
    return layout;
}

void Sync(CSyncedComponentWindow& window, CAnimationDlg& core)
{
    // The core decides whether the background colour applies; button and label are shown or hidden
    // together.
    window.ShowWithLabel(IDC_AN_BACKGROUND, core.IsBackgroundShown());
}

} // namespace

// Registers a factory under the dialog's id; it builds the window around the core it is given and
// then attaches the handlers the layout cannot express.
void RegisterAnimationWindow(CWxDialogRunner& runner)
{
    // The cast is unchecked and relies on the id: only a CAnimationDlg core may be run under
    // CAnimationDlg::IDD.
    runner.Register(CAnimationDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto& animation = static_cast<CAnimationDlg&>(core);
        auto window = std::make_unique<CSyncedComponentWindow>(
            parent, animation, AnimationLayout(animation),
            [&animation](CSyncedComponentWindow& shown) { Sync(shown, animation); });
        // The handlers below need the window after ownership has gone to the caller, so they hold
        // this plain pointer.
        CSyncedComponentWindow* shown = window.get();
        // The label in front of the background button has the template's id.
        if (wxWindow* button = shown->FindWindow(IDC_AN_BACKGROUND))
            if (wxWindow* label = button->GetPrevSibling())
                label->SetId(IDC_AN_BACKGROUND_LABEL);
        // Leaving the file box, or choosing a recent picture, checks the names.
        if (auto* file = dynamic_cast<wxComboBox*>(shown->FindWindow(IDC_AN_FILE))) {
            // The press is put off until the current event has been handled. By then the dialog
            // may already have been closed, so IsModal is asked inside the deferred call and not
            // before it.
            const auto check = [shown] {
                shown->CallAfter([shown] {
                    if (shown->IsModal())
                        shown->Press(IDC_AN_FILE);
                });
            };
            // Skip lets the combo box do its own focus handling, which wxWidgets requires of focus
            // handlers.
            file->Bind(wxEVT_KILL_FOCUS, [check](wxFocusEvent& event) {
                event.Skip();
                check();
            });
            // Choosing an entry does not move the focus away, so it needs its own trigger for the
            // same check.
            file->Bind(wxEVT_COMBOBOX, [check](wxCommandEvent& event) {
                event.Skip();
                check();
            });
        }
        return window;
    });
}
