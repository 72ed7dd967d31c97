// The windows of the Applet Properties (208), Applet Parameters (284) and
// Symbol (281) dialogs: number boxes with their arrows, the parameters'
// report list and the grid of characters.
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "commands/AppletPropertiesDlg.h"
#include "commands/SymbolParamDlgs.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/NumberArrows.h"
#include "dialogs/SymbolGrid.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// The core's strings are UTF-8. Bytes that are not valid UTF-8 come out as an empty wxString, so
// such a name or value shows as a blank cell.
wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

DialogLayout::Field NumberField(int id, int barId, const char* label, CDialogCore& core)
{
    return NumberArrowsField(id, barId, label, core);
}

// The core is handed on to the four number fields; the other fields and the buttons are plain
// descriptions made of ids and labels.
DialogLayout AppletPropertiesLayout(CAppletPropertiesDlg& core)
{
    DialogLayout layout;
    layout.title = "Applet Properties";
    DialogLayout::Field code(IDC_AP_CODE, "&Code:");
    code.rowButton = {IDC_AP_CODE_BROWSE, "C&ode browse"};
    DialogLayout::Field archive(IDC_AP_ARCHIVE, "&JAR:");
    archive.rowButton = {IDC_AP_JAR_BROWSE, "J&AR browse"};
    layout.fields = {
        code,
        {IDC_AP_CODEBASE, "Code&base:"},
        archive,
        {IDC_AP_NAME, "&Name:"},
        NumberField(IDC_AP_WIDTH, IDC_AP_WIDTH_ARROWS, "&Width:", core),
        NumberField(IDC_AP_HEIGHT, IDC_AP_HEIGHT_ARROWS, "&Height:", core),
        NumberField(IDC_AP_HSPACE, IDC_AP_HSPACE_ARROWS, "H&Space:", core),
        NumberField(IDC_AP_VSPACE, IDC_AP_VSPACE_ARROWS, "&VSpace:", core),
        {IDC_AP_ALT, "Alternate &text:"},
        {IDC_AP_ALIGN, "&Align:", DialogLayout::DropList},
    };
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}, {IDC_AP_PARAMETERS, "&Parameters"}};
    return layout;
}

// The parameters as a report list of name and value. A click on a row
// presses the list; the rows come from the core and are shown again when
// its revision moves.
class CParameterList : public wxListCtrl {
public:
    CParameterList(wxWindow* parent, int id, CAppletParametersDlg& core)
        : wxListCtrl(parent, id, wxDefaultPosition, wxSize(320, 180), wxLC_REPORT | wxLC_SINGLE_SEL),
          m_core(core)
    {
        InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 160);
        InsertColumn(1, "Value", wxLIST_FORMAT_LEFT, 160);
        // Selection and activation (a double click or Enter) share this handler, so activating a
        // row that is already selected presses the list again.
        const auto pressed = [this](wxListEvent& event) {
            // Show() selects rows from code, which raises the same events as a user's click.
            // Without this test, filling the list would press the dialog.
            if (m_bShowing)
                return;
            // Stored before the press, so that a read of the field through Selected() during
            // Press() already gives the new row.
            m_selected = event.GetIndex();
            if (auto* dialog = dynamic_cast<CDialogWindow*>(GetParent()))
                dialog->Press(GetId());
        };
        Bind(wxEVT_LIST_ITEM_SELECTED, pressed);
        Bind(wxEVT_LIST_ITEM_ACTIVATED, pressed);
        // Losing the selection forgets the row but does not press the dialog.
        Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) {
            if (!m_bShowing)
                m_selected = -1;
        });
    }
    // The row index as decimal text: "0" for the first row, "-1" when none is selected.
    std::string Selected() const { return std::to_string(m_selected); }
    // Brings the list in line with the core: refills the rows if the revision moved, then selects
    // the given row. m_bShowing stays set throughout, so the list events raised meanwhile neither
    // press the dialog nor change m_selected.
    void Show(const std::string& selected)
    {
        m_bShowing = true;
        // A change to the core's rows shows up here only if m_nRevision changes with it. While the
        // revision stands still, the existing items are kept and just the selection is set again.
        if (m_nShownRevision != m_core.m_nRevision) {
            DeleteAllItems();
            long row = 0;
            for (const NameValuePair& pair : m_core.m_rows) {
                // InsertItem creates the row and fills column 0; the row has to exist before
                // SetItem can fill column 1.
                InsertItem(row, Wx(pair.name));
                SetItem(row, 1, Wx(pair.value));
                ++row;
            }
            m_nShownRevision = m_core.m_nRevision;
        }
        // The reverse of Selected(): "2" selects the third row, while "-1" equals no row index and
        // so clears the selection.
        m_selected = std::atoi(selected.c_str());
        for (long row = 0; row < GetItemCount(); ++row)
            SetItemState(row, row == m_selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        m_bShowing = false;
    }

private:
    // Held by reference and read on each Show(), so the core must outlive the control.
    CAppletParametersDlg& m_core;
    // Starts at -1, so the first Show() fills the list for a core whose revision counts from zero
    // or above.
    int m_nShownRevision = -1;
    long m_selected = -1;
    bool m_bShowing = false;
};

DialogLayout AppletParametersLayout(CAppletParametersDlg& core)
{
    DialogLayout layout;
    layout.title = "Applet Parameters";
    DialogLayout::Field value(IDC_PARAM_VALUE, "&Value:");
    value.rowButton = {IDC_PARAM_GET_FILE, "&Get file name"};
    DialogLayout::Field list(IDC_PARAM_LIST, "", DialogLayout::Custom);
    // Captures the core by reference: it must still exist when the window is created, and
    // afterwards for as long as the list lives.
    list.custom.create = [&core](wxWindow* parent, int id) -> wxWindow* {
        return new CParameterList(parent, id, core);
    };
    list.custom.get = [](const wxWindow& window) {
        // A cast on a reference throws std::bad_cast for another kind of window, so get and set
        // must be used with the window that create made.
        return dynamic_cast<const CParameterList&>(window).Selected();
    };
    list.custom.set = [](wxWindow& window, const std::string& selected) {
        dynamic_cast<CParameterList&>(window).Show(selected);
    };
    layout.fields = {{IDC_PARAM_NAME, "&Name:"}, value, list};
    layout.buttons = {{IDOK, "OK", true},
                      {IDCANCEL, "Cancel"},
                      {IDC_PARAM_INSERT, "&Insert"},
                      {IDC_PARAM_REPLACE, "&Replace"},
                      {IDC_PARAM_DELETE, "&Delete"}};
    return layout;
}

DialogLayout SymbolLayout()
{
    DialogLayout layout;
    layout.title = "Symbol";
    DialogLayout::Field grid(IDC_SYMBOL_LIST, "", DialogLayout::Custom);
    grid.custom.create = [](wxWindow* parent, int id) -> wxWindow* { return new CSymbolGrid(parent, id); };
    grid.custom.get = [](const wxWindow& window) {
        // The selection travels as decimal text, and set turns it back into an index with atoi.
        return std::to_string(dynamic_cast<const CSymbolGrid&>(window).GetSelection());
    };
    grid.custom.set = [](wxWindow& window, const std::string& selected) {
        dynamic_cast<CSymbolGrid&>(window).SetSelection(std::atoi(selected.c_str()));
    };
    layout.fields = {grid};
    layout.buttons = {{IDC_SYMBOL_INSERT, "&Insert", true}, {IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

void RegisterAppletDialogWindows(CWxDialogRunner& runner)
{
    runner.Register(CAppletPropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        // The cast is unchecked: it holds because this factory is registered under the IDD of that
        // same dialog class.
        auto& dialog = static_cast<CAppletPropertiesDlg&>(core);
        // The layout includes the Parameters button in either case; it is hidden once the window
        // exists, so one layout serves both uses.
        auto window = std::make_unique<CDialogWindow>(parent, core, AppletPropertiesLayout(dialog));
        // Insert Applet builds its applet itself: no parameters to edit.
        if (!dialog.m_pApplet)
            if (wxWindow* parameters = window->FindWindow(IDC_AP_PARAMETERS))
                parameters->Hide();
        return window;
    });
    runner.Register(CAppletParametersDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(
            parent, core, AppletParametersLayout(static_cast<CAppletParametersDlg&>(core)));
    });
    runner.Register(CSymbolDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, SymbolLayout());
    });
}
