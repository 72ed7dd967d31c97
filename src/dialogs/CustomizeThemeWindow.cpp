// The window of the Customize Theme dialog (474): the theme's name, its
// items, Modify and Save, and the preview browser beside them.
#include <wx/listbox.h>
#include <wx/panel.h>

#include "commands/CustomizeThemeDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/PreviewBrowserWindow.h"
#include "dialogs/WxDialogRunner.h"

namespace {

DialogLayout CustomizeThemeLayout()
{
    DialogLayout layout;
    layout.title = "Customize Theme";
    DialogLayout::Field items(IDC_CT_ITEMS, "Theme items", DialogLayout::List);
    items.rows = 8;
    DialogLayout::Field preview(IDC_CT_PREVIEW, "Preview:", DialogLayout::Custom);
    // The panel only reserves 420 by 300 pixels in the layout; the window's constructor puts the
    // browser inside it.
    preview.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        return new wxPanel(parent, id, wxDefaultPosition, wxSize(420, 300));
    };
    layout.fields = {{IDC_CT_NAME, "&Name:"}, items, preview};
    layout.buttons = {{IDC_CT_MODIFY, "&Modify..."}, {IDC_CT_SAVE, "&Save"}, {IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

// The browser fills the preview's place; a double click on an item
// presses Modify.
class CCustomizeThemeWindow : public CDialogWindow {
public:
    CCustomizeThemeWindow(wxWindow* parent, CCustomizeThemeDlg& core)
        : CDialogWindow(parent, core, CustomizeThemeLayout()), m_core(core)
    {
        if (wxWindow* place = FindWindow(IDC_CT_PREVIEW)) {
            // The rectangle is relative to the panel, hence the origin 0, 0, and takes the panel's
            // client size as it is at this moment.
            m_pBrowser = std::make_unique<CPreviewBrowserWindow>(place, wxRect(wxPoint(0, 0), place->GetClientSize()));
            m_core.SetPreviewBrowser(m_pBrowser.get());
        }
        if (wxWindow* list = FindWindow(IDC_CT_ITEMS))
            list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Press(IDC_CT_MODIFY); });
    }
    // The core holds a plain pointer to the browser. This body runs before m_pBrowser is
    // destroyed, so the core lets go while the browser still exists. The core must therefore
    // outlive the window.
    ~CCustomizeThemeWindow() override { m_core.SetPreviewBrowser(nullptr); }

private:
    CCustomizeThemeDlg& m_core;
    std::unique_ptr<CPreviewBrowserWindow> m_pBrowser;
};

} // namespace

void RegisterCustomizeThemeWindow(CWxDialogRunner& runner)
{
    runner.Register(CCustomizeThemeDlg::IDD, [](wxWindow* parent, CDialogCore& core) -> std::unique_ptr<wxDialog> {
        // The cast is unchecked: it holds only as long as every core run under this IDD is a
        // CCustomizeThemeDlg.
        return std::make_unique<CCustomizeThemeWindow>(parent, static_cast<CCustomizeThemeDlg&>(core));
    });
}
