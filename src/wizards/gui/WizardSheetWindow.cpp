// The window of core wizards.
#include "wizards/gui/WizardSheetWindow.h"

#include <algorithm>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "dialogs/ColorChangedEvent.h"
#include "dialogs/DialogMirror.h"
#include "dialogs/RectReport.h"
#include "shell/RazoruApp.h"

namespace {

// Builds a wizard's window from page layouts and keeps it in step with a core that holds the
// values and decides what a press does. The constructor puts a book without tabs in the sheet,
// fills it with one panel per layout and routes the controls' events to Press; InitDialog then
// initialises the core and shows it. Each press makes one round: the panels' values go into
// m_core.m_controls, the core's OnCommand answers, and a nonzero answer ends the dialog while zero
// leads to ShowCore, which copies values back and sets the page, buttons and focus.
wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

} // namespace

CWizardPicture::CWizardPicture(wxWindow* parent, int id, const wxImage& picture, const wxSize& size)
    : wxControl(parent, id, wxDefaultPosition, size, wxBORDER_NONE), m_picture(picture)
{
    SetMinSize(size);
    // wxAutoBufferedPaintDC needs this style. With it wxWidgets no longer erases the background,
    // so OnPaint has to clear the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CWizardPicture::OnPaint, this);
}

// A null theApp, an empty folder, an id of 0 or less and a failed load all give an image whose
// IsOk is false, so callers test that before using its size.
wxImage CWizardPicture::LoadDataPicture(int pictureId)
{
    wxImage picture;
    const std::string folder = theApp ? theApp->m_strProgramFolder : std::string();
    if (!folder.empty() && pictureId > 0) {
        // Keeps wxWidgets from showing an error message when the file is missing; it lasts until
        // the end of this block.
        wxLogNull quiet;
        // The folder is joined without a separator, so m_strProgramFolder must already end in one.
        picture.LoadFile(Wx(folder + "bitmaps/" + std::to_string(pictureId) + ".png"));
    }
    return picture;
}

void CWizardPicture::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxRect area(wxPoint(0, 0), GetClientSize());
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    // The area is cleared before this return, so a missing picture leaves plain background.
    if (!m_picture.IsOk() || area.width <= 0 || area.height <= 0)
        return;
    int w = m_picture.GetWidth();
    int h = m_picture.GetHeight();
    wxImage shown = m_picture;
    if (w > area.width || h > area.height) {
        // The smaller ratio makes both sides fit: a 200x100 picture in a 100x80 area has ratios
        // 0.5 and 0.8, becomes 100x50 and is drawn 15 pixels down.
        const double scale = std::min(double(area.width) / w, double(area.height) / h);
        // Truncation can reach 0 for a very thin picture, and Scale needs sizes above 0.
        w = std::max(1, int(w * scale));
        h = std::max(1, int(h * scale));
        shown = m_picture.Scale(w, h, wxIMAGE_QUALITY_HIGH);
    }
    dc.DrawBitmap(wxBitmap(shown), (area.width - w) / 2, (area.height - h) / 2, true);
}

DialogLayout::Field WizardPictureField(int id, int pictureId, int width, int height)
{
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    // Captured by value because the function runs when the page is built, after WizardPictureField
    // has returned.
    field.custom.create = [pictureId, width, height](wxWindow* parent, int controlId) -> wxWindow* {
        return new CWizardPicture(parent, controlId, CWizardPicture::LoadDataPicture(pictureId),
                                  wxSize(width, height));
    };
    return field;
}

// The core is held by reference and must outlive the window. The body reads m_pages, since pages
// has been moved from.
CWizardSheetWindow::CWizardSheetWindow(wxWindow* parent, CWizardSheetCore& core, const std::string& caption,
                                       WizardPageLayouts pages)
    : NPropertySheet(Wx(caption), parent), m_core(core), m_pages(std::move(pages))
{
    // A book without tabs takes the tabbed one's place.
    wxBookCtrlBase* tabs = GetBookCtrl();
    m_book = new wxSimplebook(this, wxID_ANY);
    // The sizer must take the new book before the old one is destroyed, and SetBookCtrl then
    // points the base class at the new one.
    GetInnerSizer()->Replace(tabs, m_book);
    tabs->Destroy();
    SetBookCtrl(m_book);
    for (const auto& [templateId, page] : m_pages) {
        auto* panel = new wxPanel(m_book, wxID_ANY);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(BuildDialogLayout(panel, page.layout), 1, wxEXPAND);
        if (page.bannerPicture) {
            const wxImage banner = CWizardPicture::LoadDataPicture(page.bannerPicture);
            // An unreadable banner still gets a box of fixed size, so the page keeps its space.
            const wxSize size =
                banner.IsOk() ? wxSize(banner.GetWidth(), banner.GetHeight()) : wxSize(74, 287);
            row->Add(new CWizardPicture(panel, wxID_ANY, banner, size), 0, wxALL, 4);
        }
        panel->SetSizer(row);
        m_book->AddPage(panel, Wx(page.layout.title));
        // Filled with the same keys as m_pages, which is why m_pages.at cannot throw in the two
        // mirroring loops.
        m_panels[templateId] = panel;
    }
    // Back, Next or Finish in one place, and Cancel.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, ID_WIZBACK, "< &Back"), 0, wxALL, 2);
    auto* next = new wxButton(this, ID_WIZNEXT, "&Next >");
    buttons->Add(next, 0, wxALL, 2);
    buttons->Add(new wxButton(this, ID_WIZFINISH, "&Finish"), 0, wxALL, 2);
    buttons->AddSpacer(8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 2);
    next->SetDefault();
    GetInnerSizer()->Add(buttons, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 5);
    GetInnerSizer()->AddSpacer(2);
    LayoutDialog();
    // Command events travel up from the pages' controls to this window, so one binding per event
    // type serves every page.
    Bind(wxEVT_BUTTON, &CWizardSheetWindow::OnControl, this);
    Bind(wxEVT_CHECKBOX, &CWizardSheetWindow::OnControl, this);
    Bind(wxEVT_RADIOBUTTON, &CWizardSheetWindow::OnControl, this);
    Bind(wxEVT_LISTBOX, &CWizardSheetWindow::OnControl, this);
    Bind(wxEVT_SPINCTRL, &CWizardSheetWindow::OnControl, this);
    Bind(EVT_COLOR_CHANGED, &CWizardSheetWindow::OnControl, this);
    // A drop-down list's choice is pressed; an editable combo box's is not.
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        const auto* combo = dynamic_cast<wxComboBox*>(event.GetEventObject());
        if (combo && combo->HasFlag(wxCB_READONLY))
            Press(event.GetId());
        else
            event.Skip();
    });
    // The close box cancels as the Cancel button does.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Press(IDCANCEL); });
    CentreOnParent();
    ReportControlRectsOnIdle(*this);
}

void CWizardSheetWindow::InitDialog()
{
    // The core has to fill its controls before ShowCore copies them to the window.
    m_core.OnInitDialog();
    ShowCore();
    NPropertySheet::InitDialog();
}

void CWizardSheetWindow::PressOnTextChange(int id)
{
    if (wxWindow* text = FindWindow(id))
        text->Bind(wxEVT_TEXT, [this, id](wxCommandEvent& event) {
            event.Skip();
            // Text set before the dialog runs modally does not press, so preparing the window
            // cannot send commands to the core.
            if (IsModal())
                Press(id);
        });
}

void CWizardSheetWindow::MirrorFromPages()
{
    // Hidden pages are read too, so the core sees the values of the whole wizard at each press.
    for (const auto& [templateId, panel] : m_panels)
        MirrorFromWindow(*panel, m_pages.at(templateId).layout, m_core.m_controls);
}

void CWizardSheetWindow::ShowCore()
{
    for (const auto& [templateId, panel] : m_panels)
        MirrorToWindow(*panel, m_pages.at(templateId).layout, m_core.m_controls);
    if (const CWizardPageCore* page = m_core.GetActivePage()) {
        const auto panel = m_panels.find(page->GetTemplateId());
        if (panel != m_panels.end()) {
            const int index = m_book->FindPage(panel->second);
            // ChangeSelection, unlike SetSelection, sends no page-changing events. Without an
            // active page, or with one that has no panel, the book stays where it is.
            if (index != wxNOT_FOUND && m_book->GetSelection() != index)
                m_book->ChangeSelection(static_cast<size_t>(index));
        }
    }
    const unsigned offered = m_core.GetWizardButtons();
    const bool finish = (offered & kWizardFinish) != 0;
    wxWindow* back = FindWindow(ID_WIZBACK);
    auto* next = dynamic_cast<wxButton*>(FindWindow(ID_WIZNEXT));
    auto* done = dynamic_cast<wxButton*>(FindWindow(ID_WIZFINISH));
    if (back)
        back->Enable((offered & kWizardBack) != 0);
    if (next && done) {
        next->Enable((offered & kWizardNext) != 0);
        done->Enable(finish);
        // Next and Finish take turns in one place: with Back and Finish offered, Next is disabled
        // and hidden while Finish is shown and becomes the default. Layout then closes the gap.
        next->Show(!finish);
        done->Show(finish);
        (finish ? done : next)->SetDefault();
        Layout();
    }
    // Comes after the page switch, because a control on a hidden page cannot take the focus. A
    // focus of 0 leaves it where it is.
    if (wxWindow* focus = m_core.m_controls.focus ? FindWindow(m_core.m_controls.focus) : nullptr) {
        focus->SetFocus();
        if (auto* combo = dynamic_cast<wxComboBox*>(focus))
            combo->SelectAll();
        else if (auto* text = dynamic_cast<wxTextCtrl*>(focus))
            text->SelectAll();
    }
    Refresh();
}

void CWizardSheetWindow::Press(int id)
{
    MirrorFromPages();
    // Cleared after the values are read and before the command, so ShowCore moves the focus only
    // if this command asks for it.
    m_core.m_controls.focus = 0;
    const int answer = m_core.OnCommand(id);
    if (answer != 0) {
        EndDialogWith(*this, answer);
        return;
    }
    ShowCore();
}

void CWizardSheetWindow::OnControl(wxCommandEvent& event)
{
    const int id = event.GetId();
    // The core knows IDOK and IDCANCEL, so wxWidgets' own ids are translated; other ids pass
    // unchanged.
    Press(id == wxID_OK ? IDOK : id == wxID_CANCEL ? IDCANCEL : id);
}
