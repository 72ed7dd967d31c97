// The window of core property sheets.
#include "dialogs/PropertySheetWindow.h"

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "dialogs/DialogMirror.h"
#include "dialogs/RectReport.h"

// Layout, panel and core page share one index throughout this class, so panels are made in the
// order of the layouts and neither list changes afterwards. The core is kept by reference and must
// outlive the window.
CPropertySheetWindow::CPropertySheetWindow(wxWindow* parent, CPropertySheetCore& core, const std::string& caption,
                                           std::vector<DialogLayout> pages)
    : NPropertySheet(wxString::FromUTF8(caption), parent, core.GetActivePage()), m_core(core),
      m_pages(std::move(pages))
{
    for (const DialogLayout& layout : m_pages) {
        auto* panel = new wxPanel(GetBookCtrl());
        panel->SetSizer(BuildDialogLayout(panel, layout));
        AddPage(panel, layout.title);
        m_panels.push_back(panel);
    }
    // Comes after the pages, since the first page cannot be selected before it exists, and before
    // the handlers are bound, so that this selection does not reach the core as a page change.
    FinishLayout();
    Bind(wxEVT_BUTTON, &CPropertySheetWindow::OnControl, this);
    Bind(wxEVT_CHECKBOX, &CPropertySheetWindow::OnControl, this);
    Bind(wxEVT_RADIOBUTTON, &CPropertySheetWindow::OnControl, this);
    Bind(wxEVT_LISTBOX, &CPropertySheetWindow::OnControl, this);
    Bind(wxEVT_SPINCTRL, &CPropertySheetWindow::OnControl, this);
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CPropertySheetWindow::OnPageChanging, this);
    // The close box and Escape cancel as the Cancel button does.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Press(IDCANCEL); });
    CentreOnParent();
    ReportControlRectsOnIdle(*this);
}

// The core fills its controls first, and these are then copied to the pages; the other way round
// the window would open without the core's values.
void CPropertySheetWindow::InitDialog()
{
    m_core.OnInitDialog();
    MirrorToPages();
    NPropertySheet::InitDialog();
}

void CPropertySheetWindow::MirrorControlsToPages()
{
    for (size_t i = 0; i < m_panels.size(); ++i)
        MirrorToWindow(*m_panels[i], m_pages[i], m_core.m_controls);
}

void CPropertySheetWindow::MirrorToPages()
{
    MirrorControlsToPages();
    const int page = m_core.GetActivePage();
    // SetSelection raises a page changing event, but OnPageChanging returns at once because the
    // core already has this page as its active one.
    if (page >= 0 && static_cast<size_t>(page) < m_panels.size() && GetBookCtrl()->GetSelection() != page)
        GetBookCtrl()->SetSelection(static_cast<size_t>(page));
}

// Runs a command in the core: the values of all pages, hidden ones too, are read in, the command
// works on them, and the result is written back. An answer of 0 keeps the sheet open; any other
// value ends the dialog with that answer.
void CPropertySheetWindow::Press(int id)
{
    for (size_t i = 0; i < m_panels.size(); ++i)
        MirrorFromWindow(*m_panels[i], m_pages[i], m_core.m_controls);
    m_core.SetActivePage(GetBookCtrl()->GetSelection());
    // Cleared first, so that a focus found after the command is one the command itself asked for.
    m_core.m_controls.focus = 0;
    const int answer = m_core.OnCommand(id);
    MirrorToPages();
    if (answer == 0) {
        if (wxWindow* focus = m_core.m_controls.focus ? FindWindow(m_core.m_controls.focus) : nullptr)
            focus->SetFocus();
        return;
    }
    EndDialogWith(*this, answer);
}

void CPropertySheetWindow::OnPageChanging(wxBookCtrlEvent& event)
{
    const int page = event.GetSelection();
    // Nothing to ask when there is no target page, when the core is already there, as after its
    // own switch in MirrorToPages, or when the sheet has no pages.
    if (page == wxNOT_FOUND || page == m_core.GetActivePage() || !m_core.GetPageCount())
        return;
    // The core must see what was just typed before it decides whether the page may be left.
    for (size_t i = 0; i < m_panels.size(); ++i)
        MirrorFromWindow(*m_panels[i], m_pages[i], m_core.m_controls);
    m_core.m_controls.focus = 0;
    const bool changed = m_core.ChangePage(page);
    // The tab itself changes after this handler: only the controls here.
    MirrorControlsToPages();
    if (!changed) {
        event.Veto();
        // A change the toolkit makes all the same (a call rather than a
        // click) is taken back once it is over.
        CallAfter([this] {
            const int kept = m_core.GetActivePage();
            // ChangeSelection sends no page events, unlike SetSelection, so taking the change back
            // does not enter this handler again.
            if (GetBookCtrl()->GetSelection() != kept)
                GetBookCtrl()->ChangeSelection(static_cast<size_t>(kept));
        });
        // After a refusal the focus goes to the control the core named, if it named one that
        // exists.
        if (wxWindow* focus = m_core.m_controls.focus ? FindWindow(m_core.m_controls.focus) : nullptr)
            focus->SetFocus();
    }
}

void CPropertySheetWindow::OnControl(wxCommandEvent& event)
{
    const int id = event.GetId();
    // The toolkit's ids for OK and Cancel are turned into the ones the core knows; other ids are
    // the core's own and pass unchanged.
    Press(id == wxID_OK ? IDOK : id == wxID_CANCEL ? IDCANCEL : id);
}
