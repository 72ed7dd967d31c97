// The windows of the Word Wheel (5124) and Audio (360) component dialogs:
// the Word Wheel's entries drawn in their styles and its colour buttons
// with contrasting captions; the Audio dialog's sound rows with "&Play"
// and its picture preview.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/vlbox.h>

#include "commands/AudioDlg.h"
#include "commands/WordWheelDlg.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ComponentWindowParts.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "platform/gui/WxDeviceContext.h"

namespace {

wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// Presses id on the dialog around window, as a click would.
void PressOn(wxWindow* window, int id)
{
    // The walk starts at window itself, so passing the dialog works too. A control inside a
    // CSoundRow is found by way of its panel; with no dialog above, nothing happens.
    for (wxWindow* w = window; w; w = w->GetParent())
        if (auto* dialog = dynamic_cast<CDialogWindow*>(w)) {
            // Events raised while the window is still being built or filled come before it is
            // shown, and must not reach the core as user actions.
            if (dialog->IsShown())
                dialog->Press(id);
            // Stops at the nearest dialog even if it was hidden, so an outer dialog never receives
            // an inner one's press.
            return;
        }
}

// --- Word Wheel ------------------------------------------------------------------

// The entries, each drawn as a preview in its effective style. A choice
// presses the list, a double click loads the entry.
class CTextStyleListWindow : public wxVListBox {
public:
    CTextStyleListWindow(wxWindow* parent, int id, CWordWheelDlg& core)
        : wxVListBox(parent, id, wxDefaultPosition, wxSize(260, 5 * CTextStyleListBox::kItemHeight)),
          m_core(core)
    {
        Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { PressOn(this, IDC_WW_LOAD_ENTRY); });
    }
    // The field's value is the index as text: "2" for the third entry, "-1" for no selection. Show
    // reads the same form back.
    std::string Selected() const { return std::to_string(GetSelection()); }
    void Show(const std::string& selected)
    {
        // Refills only when the core's list has another revision or length. The revision catches
        // entries that changed while their number stayed the same.
        if (m_nShownRevision != m_core.m_list.m_nRevision ||
            GetItemCount() != size_t(m_core.m_list.GetCount())) {
            SetItemCount(m_core.m_list.GetCount());
            m_nShownRevision = m_core.m_list.m_nRevision;
            RefreshAll();
        }
        const int index = std::atoi(selected.c_str());
        // An index outside the list clears the selection: with 3 entries "2" selects the last one,
        // while "3" and "-1" select none.
        SetSelection(index >= 0 && index < int(GetItemCount()) ? index : wxNOT_FOUND);
    }

private:
    wxCoord OnMeasureItem(size_t) const override { return CTextStyleListBox::kItemHeight; }
    // Fills the whole row in the selection or window colour. OnDrawItem then covers all but a
    // 2-pixel edge with the entry's own background, so a selected entry shows as a frame and its
    // preview colours stay true.
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override
    {
        const bool selected = IsSelected(n);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(
            wxBrush(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW)));
        dc.DrawRectangle(rect);
    }
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override
    {
        // The core's list can shrink before the next Show corrects the item count, and a repaint
        // in between would ask for an entry that no longer exists.
        if (n >= size_t(m_core.m_list.GetCount()))
            return;
        const TextStyleLook look = m_core.m_list.Look(static_cast<int>(n));
        wxRect inner = rect;
        inner.Deflate(2);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ColorOfColorRef(look.back)));
        dc.DrawRectangle(inner);
        // Each preview uses a pixel height of 18, whatever size the entry has, so the text suits
        // the fixed row height. The 0 lets the system pick the matching width, and the family
        // guides the substitute when the face is not installed.
        wxFont font(wxFontInfo(wxSize(0, 18))
                        .FaceName(Wx(look.face))
                        .Family(wxFONTFAMILY_SWISS)
                        .Bold(look.bold)
                        .Italic(look.italic)
                        .Underlined(look.underline));
        dc.SetFont(font);
        dc.SetTextForeground(ColorOfColorRef(look.fore));
        dc.DrawLabel(Wx(look.text), inner, wxALIGN_CENTER);
        if (IsCurrent(n) && HasFocus()) {
            // Without the transparent brush this rectangle would be filled and hide the text just
            // drawn.
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
            dc.DrawRectangle(rect);
        }
    }

    CWordWheelDlg& m_core;
    int m_nShownRevision = -1;
};

// Takes the standard colour button and replaces only how a value is shown; creating the button and
// reading its colour stay as ColorButtonControl provides them. The callback keeps a reference to
// core, which therefore has to outlive the window.
DialogLayout::Field ColorField(CWordWheelDlg& core, int id, int checkId, const char* checkLabel)
{
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    field.custom = ColorButtonControl();
    // Showing a colour shows the caption in its contrasting colour.
    field.custom.set = [&core, id](wxWindow& window, const std::string& value) {
        auto* button = dynamic_cast<CColorButton*>(&window);
        if (!button)
            return;
        button->SetColor(ColorButtonValue(value));
        // The captions are asked for anew each time a value is shown, so they follow the core's
        // current colours. A button without an entry in the list keeps its caption.
        for (const CWordWheelDlg::ColorCaption& caption : core.ColorCaptions())
            if (caption.button == id)
                button->SetCaption(caption.caption, caption.color);
    };
    field.rowCheck = {checkId, checkLabel};
    return field;
}

DialogLayout::Field NumberField(int id, const char* label, int minimum, int maximum)
{
    DialogLayout::Field field(id, label, DialogLayout::Spin);
    field.minimum = minimum;
    field.maximum = maximum;
    return field;
}

DialogLayout WordWheelLayout(CWordWheelDlg& core)
{
    DialogLayout layout;
    layout.title = "Word Wheel";
    DialogLayout::Field list(IDC_WW_LIST, "", DialogLayout::Custom);
    // The list needs the core for drawing, so creation captures it. The get and set callbacks
    // below work on the window alone, and their reference casts throw if it is not a
    // CTextStyleListWindow.
    list.custom.create = [&core](wxWindow* parent, int id) -> wxWindow* {
        return new CTextStyleListWindow(parent, id, core);
    };
    list.custom.get = [](const wxWindow& window) {
        return dynamic_cast<const CTextStyleListWindow&>(window).Selected();
    };
    list.custom.set = [](wxWindow& window, const std::string& selected) {
        dynamic_cast<CTextStyleListWindow&>(window).Show(selected);
    };
    // Tells the shared component fields which of this dialog's ids play the common roles. The
    // align and link rows below are both built from it.
    const ComponentControlIds ids{
        .hyperlink = IDC_WW_SET_URL, .link = IDC_WW_LINK, .browse = IDC_WW_BROWSE, .align = IDC_WW_ALIGN};
    DialogLayout::Field size = NumberField(IDC_WW_SIZE, "", 6, 128);
    size.rowCheck = {IDC_WW_SET_SIZE, "Set &point size:"};
    DialogLayout::Field margin = NumberField(IDC_WW_MARGIN, "", 0, 50);
    margin.rowCheck = {IDC_WW_SET_MARGIN, "Set &margin size:"};
    layout.fields = {
        NumberField(IDC_WW_HEIGHT, "&Height:", 50, 2000),
        NumberField(IDC_WW_WIDTH, "&Width:", 50, 2000),
        ComponentAlignField(ids),
        list,
        {IDC_WW_TEXT, "Item text:"},
        ComponentLinkField(ids, "Set &URL", "Browse..."),
        size,
        margin,
        ColorField(core, IDC_WW_BACK_COLOR, IDC_WW_SET_BACK, "Set background"),
        ColorField(core, IDC_WW_FORE_COLOR, IDC_WW_SET_FORE, "Set text colour"),
        ColorField(core, IDC_WW_HOT_BACK_COLOR, IDC_WW_SET_HOT_BACK, "Set hot background"),
        ColorField(core, IDC_WW_HOT_FORE_COLOR, IDC_WW_SET_HOT_FORE, "Set hot text colour"),
        ColorField(core, IDC_WW_BORDER_COLOR, IDC_WW_SET_BORDER_COLOR, "Set border colour"),
    };
    layout.optionsCaption = "Item style";
    layout.checks = {{IDC_WW_SET_FONT, "Set &font"},   {IDC_WW_SET_STYLE, "Set st&yle"},
                     {IDC_WW_BOLD, "&Bold"},           {IDC_WW_ITALIC, "&Italic"},
                     {IDC_WW_UNDERLINE, "&Underline"}, {IDC_WW_SET_BORDER, "Set &border"}};
    // The radio ids run on from IDC_WW_FONT_TIMES without gaps, so a button's offset is its font
    // choice: 0 for Times Roman up to 3 for Dialog Input. The border group counts from
    // IDC_WW_BORDER_NONE in the same way. Reordering the entries must not change their ids.
    layout.radio = {"Font:",
                    {{IDC_WW_FONT_TIMES, "Times &Roman"},
                     {IDC_WW_FONT_TIMES + 1, "&Helvetica"},
                     {IDC_WW_FONT_TIMES + 2, "&Courier"},
                     {IDC_WW_FONT_TIMES + 3, "&Dialog Input"}}};
    layout.radios = {{"Border:",
                      {{IDC_WW_BORDER_NONE, "&None"},
                       {IDC_WW_BORDER_NONE + 1, "&Square"},
                       {IDC_WW_BORDER_NONE + 2, "&Rounded"}}}};
    layout.buttons = ComponentButtons();
    // The entry buttons follow the shared component buttons, which stay first.
    layout.buttons.insert(
        layout.buttons.end(),
        {{IDC_WW_INSERT, "&Insert"}, {IDC_WW_REPLACE, "&Replace"}, {IDC_WW_REMOVE, "Re&move"}});
    return layout;
}

// --- Audio --------------------------------------------------------------------------

// A sound path with its "&Browse..." and "&Play": the box answers for the
// path's id; each button presses its own id, and shows greyed as the core
// says.
class CSoundRow : public wxPanel {
public:
    // The panel carries the field's id and the text box has none of its own, so the text handler
    // presses the captured id. The buttons need no handler here: their command events climb from
    // the panel to the dialog under their own ids.
    CSoundRow(wxWindow* parent, int id, int browseId, int playId, CAudioDlg& core)
        : wxPanel(parent, id), m_core(core), m_nBrowse(browseId), m_nPlay(playId)
    {
        m_pText = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(220, -1));
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(m_pText, 1, wxALIGN_CENTER_VERTICAL);
        row->Add(new wxButton(this, browseId, "&Browse..."), 0, wxLEFT, 4);
        row->Add(new wxButton(this, playId, "&Play"), 0, wxLEFT, 4);
        SetSizerAndFit(row);
        m_pText->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { PressOn(this, id); });
    }
    std::string Value() const { return m_pText->GetValue().utf8_string(); }
    void Show(const std::string& value)
    {
        // Rewriting equal text would move the caret while the user types. ChangeValue sends no
        // wxEVT_TEXT, so showing a value cannot press the field again and start a loop.
        if (m_pText->GetValue() != Wx(value))
            m_pText->ChangeValue(Wx(value));
        m_pText->Enable(m_core.IsControlEnabled(GetId()));
        // Both buttons were created with these ids as children of the panel, so the lookup finds
        // them.
        FindWindow(m_nBrowse)->Enable(m_core.IsControlEnabled(m_nBrowse));
        FindWindow(m_nPlay)->Enable(m_core.IsControlEnabled(m_nPlay));
    }

private:
    CAudioDlg& m_core;
    wxTextCtrl* m_pText = nullptr;
    int m_nBrowse;
    int m_nPlay;
};

// Binds one sound row to the core. The button ids are captured by value and the core by reference,
// so the core must exist as long as the window does.
DialogLayout::Field SoundField(CAudioDlg& core, int id, const char* label, int browseId, int playId)
{
    DialogLayout::Field field(id, label, DialogLayout::Custom);
    field.custom.create = [&core, browseId, playId](wxWindow* parent, int fieldId) -> wxWindow* {
        return new CSoundRow(parent, fieldId, browseId, playId, core);
    };
    field.custom.get = [](const wxWindow& window) { return dynamic_cast<const CSoundRow&>(window).Value(); };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        dynamic_cast<CSoundRow&>(window).Show(value);
    };
    return field;
}

// The picture preview: the core draws it; a change of the fields repaints.
class CAudioPreview : public wxWindow {
public:
    CAudioPreview(wxWindow* parent, int id, CAudioDlg& core)
        : wxWindow(parent, id, wxDefaultPosition, wxSize(120, 90)), m_core(core)
    {
        // wxAutoBufferedPaintDC in the handler below requires this style.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC paint(this);
            paint.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
            paint.Clear();
            // Wraps the buffered DC so that the core can draw without knowing wxWidgets. It is
            // declared after paint and so is destroyed before it.
            CWxDeviceContext dc(paint);
            const wxSize size = GetClientSize();
            m_core.DrawPreview(dc, CRect(0, 0, size.x, size.y));
        });
    }

private:
    CAudioDlg& m_core;
};

DialogLayout AudioLayout(CAudioDlg& core)
{
    DialogLayout layout;
    layout.title = "Audio";
    DialogLayout::Field image(IDC_AU_IMAGE, "Image:", DialogLayout::Combo);
    image.rowButton = {IDC_AU_IMAGE_BROWSE, "&Browse ..."};
    const ComponentControlIds ids{.hyperlink = IDC_AU_SET_LINK,
                                  .link = IDC_AU_LINK,
                                  .browse = IDC_AU_LINK_BROWSE,
                                  .align = IDC_AU_ALIGN};
    DialogLayout::Field preview(IDC_AU_PREVIEW, "", DialogLayout::Custom);
    preview.custom.create = [&core](wxWindow* parent, int id) -> wxWindow* {
        return new CAudioPreview(parent, id, core);
    };
    // The preview has no value to show or return: set ignores its text and repaints, and no get
    // callback is given.
    preview.custom.set = [](wxWindow& window, const std::string&) { window.Refresh(); };
    preview.rowCheck = {IDC_AU_SHOW_PREVIEW, "Pre&view"};
    layout.fields = {
        SoundField(core, IDC_AU_GREETING, "Greeting:", IDC_AU_GREETING_BROWSE, IDC_AU_GREETING_PLAY),
        SoundField(core, IDC_AU_LOOPING, "Looping:", IDC_AU_LOOPING_BROWSE, IDC_AU_LOOPING_PLAY),
        image,
        preview,
        {IDC_AU_HEIGHT, "&Height:"},
        {IDC_AU_WIDTH, "&Width:"},
        ComponentLinkField(ids),
        ComponentAlignField(ids, "Ali&gn:"),
    };
    layout.optionsCaption = "Note: This Component can only play AU Format Audio files.";
    layout.checks = {{IDC_AU_SET_GREETING, "&Initial sound"}, {IDC_AU_SET_LOOPING, "&Loop sound"}};
    // The radio button and the picture box are separate controls, so each has its own id,
    // IDC_AU_IMAGE_RADIO and IDC_AU_IMAGE.
    layout.radio = {"", {{IDC_AU_ICON, "&Animated icon"}, {IDC_AU_IMAGE_RADIO, "I&mage"}}};
    layout.buttons = ComponentButtons();
    return layout;
}

} // namespace

void RegisterWheelAudioWindows(CWxDialogRunner& runner)
{
    runner.Register(CWordWheelDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        // The cast relies on the runner choosing the builder by the core's template id: a core
        // that reports CWordWheelDlg::IDD must be a CWordWheelDlg.
        auto& dialog = static_cast<CWordWheelDlg&>(core);
        auto window = std::make_unique<CComponentWindow>(parent, dialog, WordWheelLayout(dialog));
        // Every edit of the item text updates the buttons.
        CDialogWindow* shown = window.get();
        // The handler captures the window's plain address, which stays valid when the unique_ptr
        // passes to the caller. The binding is left out if no control has this id.
        if (wxWindow* text = shown->FindWindow(IDC_WW_TEXT))
            text->Bind(wxEVT_TEXT, [shown](wxCommandEvent&) { PressOn(shown, IDC_WW_TEXT); });
        return window;
    });
    runner.Register(CAudioDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto& dialog = static_cast<CAudioDlg&>(core);
        auto window = std::make_unique<CComponentWindow>(parent, dialog, AudioLayout(dialog));
        // Typing or choosing a picture takes its size at once.
        CDialogWindow* shown = window.get();
        // The cast gives null both when the control is absent and when it is not a combo box, so
        // one test covers the two cases.
        if (auto* image = dynamic_cast<wxComboBox*>(shown->FindWindow(IDC_AU_IMAGE))) {
            image->Bind(wxEVT_TEXT, [shown](wxCommandEvent&) { PressOn(shown, IDC_AU_IMAGE); });
            // Picking from the list has its own event besides the one for typed text; both press
            // the same id, so the core handles them alike.
            image->Bind(wxEVT_COMBOBOX, [shown](wxCommandEvent&) { PressOn(shown, IDC_AU_IMAGE); });
        }
        return window;
    });
}
