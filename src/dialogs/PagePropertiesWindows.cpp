// The windows of the Page Properties (455) and Insert Meta (309) dialogs.
#include <wx/window.h>

#include "commands/InsertMetaDlg.h"
#include "commands/PagePropertiesDlg.h"
#include "dialogs/ColorButton.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/NumberArrows.h"
#include "dialogs/PaintedField.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// Gives the colour rows of Page Properties their shared shape: a Custom field whose control comes
// from ColorButtonControl, so the rows differ in id and label alone.
DialogLayout::Field ColorField(int id, const char* label)
{
    DialogLayout::Field field(id, label, DialogLayout::Custom);
    field.custom = ColorButtonControl();
    return field;
}

// Builds the layout for one particular core, since the rows depend on its state and the preview
// draws through it. The preview's painter keeps a reference to the core, so the core must outlive
// the window made from this layout.
DialogLayout PagePropertiesLayout(CPagePropertiesDlg& core)
{
    DialogLayout layout;
    layout.title = "Page Properties";
    DialogLayout::Field image(IDC_PP_IMAGE_PATH, "");
    // The row has no label because the check in front of it carries the text. Check, path and
    // button have separate ids, so the core sees three controls.
    image.leadCheck = {IDC_PP_IMAGE, "Background &image"};
    image.rowButton = {IDC_PP_IMAGE_BROWSE, "&Browse"};
    DialogLayout::Field sound(IDC_PP_SOUND, "&Source:", DialogLayout::Combo);
    sound.rowButton = {IDC_PP_SOUND_BROWSE, "Bro&wse"};
    DialogLayout::Field loop = NumberArrowsField(IDC_PP_LOOP, IDC_PP_LOOP_ARROWS, "&Loop:", core);
    loop.rowCheck = {IDC_PP_INFINITE, "&Infinite"};
    layout.fields = {
        {IDC_PP_TITLE, "Page &title"},
        ColorField(IDC_PP_BACKGROUND, "&Background:"),
        ColorField(IDC_PP_TEXT, "&Normal text:"),
        ColorField(IDC_PP_LINK, "Normal &links:"),
        ColorField(IDC_PP_ACTIVE_LINK, "A&ctive links:"),
        ColorField(IDC_PP_VISITED_LINK, "&Visited links:"),
        image,
        PaintedField(IDC_PP_PREVIEW, wxSize(160, 80),
                     [&core](CDeviceContext& dc, const CRect& rect) { core.DrawPreview(dc, rect); }),
    };
    // The main title row exists just when the core edits one. It is added here, between the
    // preview and the sound, because the fields are laid out in list order.
    if (core.EditsMainTitle())
        layout.fields.push_back({IDC_PP_MAIN_TITLE, "&Main page title:"});
    layout.fields.push_back(sound);
    layout.fields.push_back(loop);
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

// Leaving the picture's path tells the core, which loads it for the
// preview.
class CPagePropertiesWindow : public CDialogWindow {
public:
    CPagePropertiesWindow(wxWindow* parent, CPagePropertiesDlg& core)
        : CDialogWindow(parent, core, PagePropertiesLayout(core))
    {
        // The path is looked up by id after the base class has been constructed from the layout;
        // if it is not found, nothing is bound.
        if (wxWindow* path = FindWindow(IDC_PP_IMAGE_PATH))
            path->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
                // Skip lets the toolkit finish its own handling of the focus change, which native
                // text fields rely on.
                event.Skip();
                // Press is put off until the focus event is over, so the core's command does not
                // run, or move the focus, in the middle of the change.
                CallAfter([this] { Press(IDC_PP_IMAGE_PATH); });
            });
    }
};

DialogLayout InsertMetaLayout()
{
    DialogLayout layout;
    layout.title = "Insert Meta";
    layout.fields = {
        {IDC_IM_NAME, "&Name:"},         {IDC_IM_CONTENTS, "&Contents:"}, {IDC_IM_HTTP_EQUIV, "&Http-Equiv:"},
        {IDC_IM_LANGUAGE, "&Language:"}, {IDC_IM_SCHEME, "&Scheme:"},
    };
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

void RegisterPagePropertiesWindows(CWxDialogRunner& runner)
{
    // The cast is unchecked, unlike the one for the Options sheet: it holds as long as the core
    // shown under this id is a CPagePropertiesDlg.
    runner.Register(CPagePropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CPagePropertiesWindow>(parent, static_cast<CPagePropertiesDlg&>(core));
    });
    runner.Register(CInsertMetaDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, InsertMetaLayout());
    });
}
