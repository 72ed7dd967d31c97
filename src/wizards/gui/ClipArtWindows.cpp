// The gallery is a resizable window of its own: a tab "&Clip Art" holding
// the category list (stretched downwards) and the clip grid (stretched
// both ways), "&Insert" and "&Close" at the top right, "&Find..." and
// "Im&port clips..." at the bottom right. Clip Properties and Find Clip are
// plain dialogs on the shared base.
#include "wizards/gui/ClipArtWindows.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "dialogs/DialogMirror.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/PaintedField.h"
#include "dialogs/RectReport.h"
#include "dialogs/WxDialogRunner.h"
#include "wizards/ClipArtDlg.h"
#include "wizards/ClipArtFindDlg.h"
#include "wizards/ClipArtPropertiesDlg.h"
#include "wizards/gui/ClipArtGridCtrl.h"

namespace {

// The gallery's window around a CClipArtDlg, which makes the decisions. Buttons and list choices
// all end in Press, which copies the window's values to the core, runs the command there and
// copies the results back.
class CClipArtWindow : public wxDialog {
public:
    CClipArtWindow(wxWindow* parent, CClipArtDlg& core)
        : wxDialog(parent, wxID_ANY, "Clip Art Organizer", wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
          m_core(core)
    {
        auto* tabs = new wxNotebook(this, wxID_ANY);
        auto* page = new wxPanel(tabs);
        auto* categories = new wxListBox(page, CClipArtDlg::IDC_CATEGORIES, wxDefaultPosition,
                                         wxSize(160, -1), 0, nullptr, wxLB_SINGLE);
        m_pGrid = new CClipGridCtrl(page, CClipArtDlg::IDC_CLIPS, CClipArtDlg::IDC_INSERT);
        auto* inside = new wxBoxSizer(wxHORIZONTAL);
        inside->Add(categories, 0, wxEXPAND | wxALL, 6);
        inside->Add(m_pGrid, 1, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 6);
        page->SetSizer(inside);
        tabs->AddPage(page, "&Clip Art");

        auto* buttons = new wxBoxSizer(wxVERTICAL);
        auto* insert = new wxButton(this, CClipArtDlg::IDC_INSERT, "&Insert");
        insert->SetDefault();
        buttons->Add(insert, 0, wxEXPAND | wxBOTTOM, 6);
        buttons->Add(new wxButton(this, IDCANCEL, "&Close"), 0, wxEXPAND | wxBOTTOM, 6);
        // Takes up the spare height, which keeps Find and Import at the bottom when the window
        // grows.
        buttons->AddStretchSpacer();
        buttons->Add(new wxButton(this, CClipArtDlg::IDC_FIND, "&Find..."), 0, wxEXPAND | wxBOTTOM, 6);
        buttons->Add(new wxButton(this, CClipArtDlg::IDC_IMPORT, "Im&port clips..."), 0, wxEXPAND);

        auto* all = new wxBoxSizer(wxHORIZONTAL);
        all->Add(tabs, 1, wxEXPAND | wxALL, 8);
        all->Add(buttons, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);
        // Also makes the fitted size the smallest one the user can drag the window to.
        SetSizerAndFit(all);

        // Only these two controls hold values to be mirrored; the buttons just send commands. The
        // ids must match the controls created above.
        m_layout.fields = {{CClipArtDlg::IDC_CATEGORIES, "", DialogLayout::List}, GridField()};
        // Escape then works as a press of Close and reaches the core as IDCANCEL.
        SetEscapeId(IDCANCEL);
        // Command events rise from the children to the dialog, so one handler serves all the
        // buttons and also the Insert press that the grid sends on a double click. The control's
        // id is the core's command id.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { Press(event.GetId()); });
        // The category list and the grid both report a choice with this event; the id tells them
        // apart.
        Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { Press(event.GetId()); });
        // Enter is the dialog's OK: the chosen clip goes in and the
        // gallery closes.
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            const int key = event.GetKeyCode();
            // With the focus on a button, Enter is left to that button, so that Close or Find can
            // be pressed from the keyboard.
            if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !dynamic_cast<wxButton*>(FindFocus())) {
                Press(IDOK);
                return;
            }
            event.Skip();
        });
        CentreOnParent();
        ReportControlRectsOnIdle(*this);
    }

    void InitDialog() override
    {
        // The core fills its values first, since the next step copies them into the window.
        m_core.OnInitDialog();
        MirrorToWindow(*this, m_layout, m_core.m_controls);
        m_pGrid->SetFocus();
        wxDialog::InitDialog();
    }

private:
    DialogLayout::Field GridField()
    {
        // The field has no create callback because the constructor has already made the grid. Its
        // value is the chosen index as text, with "-1" for none.
        DialogLayout::Field field(CClipArtDlg::IDC_CLIPS, "", DialogLayout::Custom);
        field.custom.get = [](const wxWindow& window) {
            return std::to_string(static_cast<const CClipGridCtrl&>(window).GetSelection());
        };
        // Holds this, which is sound because m_layout is a member of the same window. The clips
        // are read from the core at each call, so a new category's clips appear with the next
        // mirroring.
        field.custom.set = [this](wxWindow& window, const std::string& value) {
            auto& grid = static_cast<CClipGridCtrl&>(window);
            // The clips must go in first, because SetSelection checks the index against them:
            // index 5 would become -1 while an old list of three was still there.
            grid.SetClips(m_core.m_clips);
            grid.SetSelection(std::atoi(value.c_str()));
        };
        return field;
    }

    void Press(int id)
    {
        // The core must see the present choice before it handles the command.
        MirrorFromWindow(*this, m_layout, m_core.m_controls);
        const int answer = m_core.OnCommand(id);
        // Shows what the command changed. Setting the grid sends no choice event, so this doesn't
        // lead back into Press.
        MirrorToWindow(*this, m_layout, m_core.m_controls);
        // 0 keeps the gallery open; another answer closes it and becomes its result.
        if (answer != 0)
            EndDialogWith(*this, answer);
    }

    // Not owned: the core must outlive the window.
    CClipArtDlg& m_core;
    CClipGridCtrl* m_pGrid = nullptr;
    DialogLayout m_layout;
};

} // namespace

void RegisterClipArtWindows(CWxDialogRunner& runner)
{
    runner.Register(CClipArtDlg::IDD, [](wxWindow* parent, CDialogCore& core) -> std::unique_ptr<wxDialog> {
        return std::make_unique<CClipArtWindow>(parent, dynamic_cast<CClipArtDlg&>(core));
    });
    runner.Register(CClipPropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        // The cast is needed for DrawPreview, which the general core type doesn't offer here;
        // another core type throws std::bad_cast.
        auto& dialog = dynamic_cast<CClipPropertiesDlg&>(core);
        DialogLayout layout;
        layout.title = "Clip Properties";
        DialogLayout::Field keywords(CClipPropertiesDlg::IDC_KEYWORDS, "Keywords:", DialogLayout::MultiList);
        DialogLayout::Field categories(CClipPropertiesDlg::IDC_CATEGORY_LIST,
                                       "Categories:", DialogLayout::MultiList);
        // The painter keeps a reference to the core, which therefore has to live as long as the
        // window can repaint.
        DialogLayout::Field preview =
            PaintedField(CClipPropertiesDlg::IDC_PREVIEW, wxSize(160, 120),
                         [&dialog](CDeviceContext& dc, const CRect& rect) { dialog.DrawPreview(dc, rect); });
        preview.label = "Preview:";
        layout.fields = {keywords, categories, preview};
        layout.buttons = {{IDOK, "OK", true},
                          {IDCANCEL, "Cancel"},
                          {CClipPropertiesDlg::IDC_NEW_KEYWORD, "&New"},
                          {CClipPropertiesDlg::IDC_REMOVE_KEYWORD, "&Remove"},
                          {CClipPropertiesDlg::IDC_NEW_CATEGORY, "New &category"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(CFindClipDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Find Clip";
        layout.fields = {
            {CFindClipDlg::IDC_KEYWORD_TEXT, "&Keywords:", DialogLayout::Combo},
            {CFindClipDlg::IDC_CATEGORY_CHOICE, "Find in this &category:", DialogLayout::DropList}};
        layout.buttons = {{IDOK, "&Find", true}, {IDCANCEL, "Cancel"}, {CFindClipDlg::IDC_RESET, "&Reset"}};
        auto window = std::make_unique<CDialogWindow>(parent, core, layout);
        // The category names show whole, "(All Categories)" too.
        if (wxWindow* choice = window->FindWindow(CFindClipDlg::IDC_CATEGORY_CHOICE)) {
            // Sets only the width; -1 leaves the height to the control.
            choice->SetMinSize(wxSize(220, -1));
            // The window was laid out before the list became wider, so its size is worked out
            // again; otherwise it could be too narrow for the list.
            window->GetSizer()->SetSizeHints(window.get());
        }
        return window;
    });
}
