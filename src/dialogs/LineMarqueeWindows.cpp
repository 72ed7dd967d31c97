// The windows of the Line Properties (150) and Text Marquee (191) dialogs.
#include <wx/textctrl.h>

#include "commands/LineMarqueeDlgs.h"
#include "dialogs/ColorButton.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// Lays out the line and marquee dialogs and registers a window factory for each. The line dialog
// uses spin boxes with limits, while the marquee dialog uses plain number boxes and presses a
// box's id when it loses the focus, so that the core can correct the value.
DialogLayout::Field NumberField(int id, const char* label, int maximum)
{
    DialogLayout::Field field(id, label, DialogLayout::Spin);
    field.minimum = 0;
    field.maximum = maximum;
    return field;
}

DialogLayout LineLayout()
{
    DialogLayout layout;
    layout.title = "Line Properties";
    // The arrows stop at 9000 and 10000; OK checks the ranges.
    layout.fields = {NumberField(IDC_LM_WIDTH, "&Width:", 9000), NumberField(IDC_LM_HEIGHT, "&Height:", 10000)};
    layout.optionsCaption = "Options";
    layout.checks = {{IDC_LINE_SHADE, "3D &shade"}};
    layout.radio = {"", {{IDC_LINE_PERCENT, "&Percent of window"}, {IDC_LINE_PIXELS, "Pi&xels"}}};
    layout.radios = {{"Alignment", {{IDC_LINE_LEFT, "&Left"}, {IDC_LINE_CENTER, "&Center"}, {IDC_LINE_RIGHT, "&Right"}}}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

// The ids that get the focus handler in RegisterLineMarqueeWindows. A number box added to
// MarqueeLayout has to be listed here too, or leaving it triggers no press.
constexpr int kMarqueeNumbers[] = {IDC_LM_WIDTH,       IDC_LM_HEIGHT,      IDC_MARQUEE_HSPACE,
                                   IDC_MARQUEE_VSPACE, IDC_MARQUEE_AMOUNT, IDC_MARQUEE_DELAY};

DialogLayout MarqueeLayout()
{
    DialogLayout layout;
    layout.title = "Text Marquee";
    DialogLayout::Field background(IDC_MARQUEE_BACKGROUND, "Background Color", DialogLayout::Custom);
    background.custom = ColorButtonControl();
    const auto list = [](int id, const char* label) {
        DialogLayout::Field field(id, label, DialogLayout::List);
        field.rows = 3;
        return field;
    };
    // The number boxes carry no limits in this layout, unlike the spin boxes that NumberField
    // makes.
    layout.fields = {
        {IDC_MARQUEE_TEXT, "&Text:"},
        background,
        {IDC_LM_WIDTH, "&Width:"},
        {IDC_LM_HEIGHT, "&Height:"},
        {IDC_MARQUEE_HSPACE, "Hori&zontal spacing:"},
        {IDC_MARQUEE_VSPACE, "&Vertical spacing:"},
        list(IDC_MARQUEE_BEHAVIOR, "&Behavior:"),
        list(IDC_MARQUEE_DIRECTION, "&Direction:"),
        list(IDC_MARQUEE_ALIGN, "&Align:"),
        {IDC_MARQUEE_AMOUNT, "Scroll a&mount:"},
        {IDC_MARQUEE_DELAY, "Scroll de&lay:"},
    };
    layout.extraChecks = {{IDC_MARQUEE_PERCENT, "&Use percentage for width"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

void RegisterLineMarqueeWindows(CWxDialogRunner& runner)
{
    runner.Register(CLinePropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, LineLayout());
    });
    runner.Register(CTextMarqueeDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto window = std::make_unique<CDialogWindow>(parent, core, MarqueeLayout());
        // A number box that loses the focus has its number clamped (after
        // the focus moved, so that the press does not take it back).
        CDialogWindow* shown = window.get();
        // An id without a control is passed over, and each handler keeps its own copy of the id.
        for (int id : kMarqueeNumbers)
            if (wxWindow* box = shown->FindWindow(id))
                box->Bind(wxEVT_KILL_FOCUS, [shown, id](wxFocusEvent& event) {
                    // The control's own focus handling still has to run, so the event is passed
                    // on.
                    event.Skip();
                    shown->CallAfter([shown, id] {
                        // The queued call can run after the dialog has been closed, for instance
                        // when a click on Cancel took the focus from the box. The press is then
                        // dropped.
                        if (shown->IsModal())
                            shown->Press(id);
                    });
                });
        return window;
    });
}
