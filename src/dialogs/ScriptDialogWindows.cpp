// The windows of the script dialogs: Script (255), DHtml commands (385),
// Set Swap Image (409), Highlight Text (411) and Page Load Effect (458).
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "commands/DhtmlCommandsDlg.h"
#include "commands/ScriptDlg.h"
#include "commands/ScriptEffectDlgs.h"
#include "dialogs/ColorButton.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// A text box of several lines, in which Enter makes a new line.
DialogLayout::Field LinesField(int id, const char* label, wxSize size)
{
    // The three callbacks belong together: get and set cast without a check and rely on create
    // having made a wxTextCtrl.
    DialogLayout::Field field(id, label, DialogLayout::Custom);
    field.custom.create = [size](wxWindow* parent, int controlId) -> wxWindow* {
        // The size is in device-independent pixels and is scaled for the parent's screen. With
        // wxTE_PROCESS_TAB the Tab key goes to the text instead of moving the focus.
        return new wxTextCtrl(parent, controlId, wxString(), wxDefaultPosition, parent->FromDIP(size),
                              wxTE_MULTILINE | wxTE_PROCESS_TAB);
    };
    field.custom.get = [](const wxWindow& window) {
        return static_cast<const wxTextCtrl&>(window).GetValue().utf8_string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        auto& box = static_cast<wxTextCtrl&>(window);
        // Equal text is not written again, so the caret and selection survive a refresh.
        // ChangeValue, unlike SetValue, raises no wxEVT_TEXT, so a value coming from the core does
        // not look like typing.
        if (box.GetValue().utf8_string() != value)
            box.ChangeValue(wxString::FromUTF8(value));
    };
    return field;
}

// The navy note on white of the dialogs, with a border.
DialogLayout::Field NoteField(int id, const char* text)
{
    // The lambda keeps only the pointer, so the text must stay valid until the window has created
    // its control.
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    field.custom.create = [text](wxWindow* parent, int controlId) -> wxWindow* {
        auto* label = new CLinkLabel(parent, controlId, wxString::FromUTF8(text));
        label->SetTextColor(wxColour(0, 0, 128)).SetBkColor(*wxWHITE).SetBorder(true).SetLink(false);
        return label;
    };
    return field;
}

// A field with a button in its row. The button has an id of its own, so a press of it can be told
// from a change of the field.
DialogLayout::Field ButtonField(int id, const char* label, DialogLayout::Kind kind, int buttonId,
                                const char* buttonLabel)
{
    DialogLayout::Field field(id, label, kind);
    field.rowButton = {buttonId, buttonLabel};
    return field;
}

// The Script window: resizable, the script's text growing with it.
class CScriptWindow : public CDialogWindow {
public:
    // The base constructor has built the sizers by now; this one reaches into them to make the
    // script's row grow. If a sizer or the text box isn't found, that step is skipped and the
    // window still gets its border and minimum size.
    CScriptWindow(wxWindow* parent, CDialogCore& core) : CDialogWindow(parent, core, ScriptLayout())
    {
        SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
        wxSizer* all = GetSizer();
        // The index is written size_t(0) because a bare 0 could also be a null window or sizer
        // pointer, which GetItem accepts too.
        wxSizer* left = all ? all->GetItem(size_t(0))->GetSizer() : nullptr;
        auto* grid = left ? dynamic_cast<wxFlexGridSizer*>(left->GetItem(size_t(0))->GetSizer()) : nullptr;
        wxWindow* script = FindWindow(IDC_SC_TEXT);
        if (grid && script) {
            // The fields' grid takes the height the window gains, and the
            // script's row all of it.
            left->GetItem(size_t(0))->SetProportion(1);
            // Rows count from 0 in the order of ScriptLayout's fields: "Other language:" is row 0
            // and the script row 1. Moving a field there means changing this number.
            grid->AddGrowableRow(1);
            // A growing row only enlarges the cell; the text box fills it only with wxEXPAND.
            if (wxSizerItem* item = grid->GetItem(script))
                item->SetFlag(item->GetFlag() | wxEXPAND);
        }
        // The fitted size becomes the smallest one, so the user can enlarge the window but not
        // shrink it until controls are cut off.
        Fit();
        SetMinSize(GetSize());
    }

private:
    // Static because the base constructor takes its result before this object's own part exists.
    static DialogLayout ScriptLayout()
    {
        DialogLayout layout;
        layout.title = "Script";
        // The script must stay the second field, as the constructor makes row 1 grow.
        layout.fields = {{IDC_SC_OTHER_TEXT, "Other language:"},
                         LinesField(IDC_SC_TEXT, "&Script:", wxSize(420, 200))};
        layout.optionsCaption = "Language";
        layout.radio = {
            "",
            {{IDC_SC_VBSCRIPT, "&VBScript"}, {IDC_SC_JAVASCRIPT, "&JavaScript"}, {IDC_SC_OTHER, "O&ther:"}}};
        // No default button: Enter belongs to the script's text.
        layout.buttons = {{IDC_SC_OK, "OK"}, {IDCANCEL, "Cancel"}};
        return layout;
    }
};

// The button labelled Apply carries IDOK, and no button is marked as default, since this dialog
// too has a box of several lines.
DialogLayout DhtmlLayout()
{
    DialogLayout layout;
    layout.title = "DHtml commands";
    layout.fields = {
        {IDC_DH_COMMAND, "&Select commands:", DialogLayout::DropList},
        LinesField(IDC_DH_CONTENTS, "&Contents:", wxSize(360, 120)),
        {IDC_DH_TAG, "&Edit tag:"},
        NoteField(IDC_DH_NOTE, CDhtmlCommandsDlg::NoteText()),
    };
    layout.buttons = {{IDOK, "&Apply"}, {IDCANCEL, "Cancel"}};
    return layout;
}

// Both rows end in a browse button, so the letters after & differ: B for the image, R for the
// link.
DialogLayout SwapImageLayout()
{
    DialogLayout layout;
    layout.title = "Set Swap Image";
    layout.fields = {
        ButtonField(IDC_SE_SWAP_IMAGE, "&Swap image:", DialogLayout::Combo, IDC_SE_IMAGE_BROWSE,
                    "&Browse..."),
        NoteField(IDC_SE_NOTE, CSetSwapImageDlg::NoteText()),
        ButtonField(IDC_SE_LINK, "&Hyperlink:", DialogLayout::Combo, IDC_SE_LINK_BROWSE, "B&rowse..."),
    };
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

// The colour field is built first because its control functions have to be in place before it is
// copied into the field list.
DialogLayout HighlightLayout()
{
    DialogLayout layout;
    layout.title = "Highlight Text";
    DialogLayout::Field colour(IDC_SE_HIGHLIGHT_COLOR, "&Highlight color:", DialogLayout::Custom);
    colour.custom = ColorButtonControl();
    layout.fields = {
        colour,
        NoteField(IDC_SE_NOTE, CHighlightTextDlg::NoteText()),
        {IDC_SE_LINK, "Hyper&link:", DialogLayout::Combo},
    };
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

// The effect and its setting are two separate radio groups, so one choice is held in each. The
// caption letters are all different across both groups and the check box, because they share one
// window.
DialogLayout PageLoadEffectLayout()
{
    DialogLayout layout;
    layout.title = "Page Load Effect";
    layout.radios = {
        {"Effect:", {{IDC_PL_FLY_IN, "&Fly in"}, {IDC_PL_ELASTIC, "&Elastic"}}},
        {"Setting:",
         {{IDC_PL_FROM_BOTTOM, "From &bottom"},
          {IDC_PL_FROM_RIGHT, "From &right"},
          {IDC_PL_FROM_RIGHT_BOTTOM, "From ri&ght bottom"},
          {IDC_PL_FROM_TOP, "From &top"},
          {IDC_PL_FROM_LEFT, "From &left"},
          {IDC_PL_FROM_RIGHT_TOP, "From right to&p"}}},
    };
    layout.extraChecks = {{IDC_PL_DELETE, "&Delete page load effect"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

// Each window's layout is built anew when its dialog is opened, not at registration. Only the
// Script dialog needs a class of its own, for its resizing; the others are plain CDialogWindows
// that differ in layout alone.
void RegisterScriptDialogWindows(CWxDialogRunner& runner)
{
    runner.Register(CScriptDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CScriptWindow>(parent, core);
    });
    runner.Register(CDhtmlCommandsDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, DhtmlLayout());
    });
    runner.Register(CSetSwapImageDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, SwapImageLayout());
    });
    runner.Register(CHighlightTextDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, HighlightLayout());
    });
    runner.Register(CPageLoadEffectDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, PageLoadEffectLayout());
    });
}
