// The window of a core property sheet: an NPropertySheet with one tab per
// page, each page's controls built from its layout (the layout's title is
// the tab's caption) and mirrored from and to the core's control values
// around every press, as the plain dialogs' window does.
#pragma once

#include <vector>

#include <wx/bookctrl.h>

#include "dialogs/DialogLayout.h"
#include "dialogs/PropertySheet.h"
#include "platform/PropertySheetCore.h"

class CPropertySheetWindow : public NPropertySheet {
public:
    // pages: one layout per core page, in the core's order.
    CPropertySheetWindow(wxWindow* parent, CPropertySheetCore& core, const std::string& caption,
                         std::vector<DialogLayout> pages);

    // Runs the core's initialisation and shows its values and first page.
    void InitDialog() override;
    // A press of the control id (IDOK and IDCANCEL for the sheet's buttons).
    void Press(int id);

    CPropertySheetCore& GetCore() const { return m_core; }

private:
    void OnControl(wxCommandEvent& event);
    // The user picks another tab: the core asks the page shown whether it
    // may be left; a refusal vetoes the change.
    void OnPageChanging(wxBookCtrlEvent& event);
    void MirrorToPages();
    void MirrorControlsToPages();

    CPropertySheetCore& m_core;
    std::vector<DialogLayout> m_pages;
    std::vector<wxWindow*> m_panels;
};
