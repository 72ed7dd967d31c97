// The window of a core wizard (wizards/WizardSheet.h): a property sheet
// without tabs that shows the core's active page, with Back, Next or
// Finish, and Cancel in its button row and the program's name embossed
// beside them. Each page is built from its layout and may carry a banner
// picture on its right edge. Around every press the controls' values go to
// the core and back, as in the plain dialogs' window.
//
// A wizard registers its window with the dialog runner:
//
//     runner.Register(IDD_MY_WIZARD, [](wxWindow* parent, CDialogCore& core) {
//         auto& sheet = dynamic_cast<CWizardSheetCore&>(core);
//         return std::make_unique<CWizardSheetWindow>(parent, sheet, "Caption",
//             WizardPageLayouts{{IDD_PAGE1, {Page1Layout(), 283}}, {IDD_PAGE2, {Page2Layout()}}});
//     });
#pragma once

#include <map>
#include <string>

#include <wx/control.h>
#include <wx/image.h>

#include "dialogs/DialogLayout.h"
#include "dialogs/PropertySheet.h"
#include "wizards/WizardSheet.h"

class wxSimplebook;

// One page of a wizard's window.
struct WizardPageLayout {
    DialogLayout layout;
    // The data folder's picture bitmaps/<id>.png shown on the page's right
    // edge (0: none).
    int bannerPicture = 0;
};
// The layouts of every page the wizard may show, by page template id.
using WizardPageLayouts = std::map<int, WizardPageLayout>;

// A drawn picture: at its own size and centred when it fits the control,
// else scaled down with its proportions kept.
class CWizardPicture : public wxControl {
public:
    CWizardPicture(wxWindow* parent, int id, const wxImage& picture, const wxSize& size);
    // The picture bitmaps/<pictureId>.png of the data folder (none when it
    // cannot be read).
    static wxImage LoadDataPicture(int pictureId);
    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent& event);
    wxImage m_picture;
};

// A wizard page's field showing picture pictureId in a box of that size.
DialogLayout::Field WizardPictureField(int id, int pictureId, int width, int height);

class CWizardSheetWindow : public NPropertySheet {
public:
    CWizardSheetWindow(wxWindow* parent, CWizardSheetCore& core, const std::string& caption,
                       WizardPageLayouts pages);

    // Runs the core's initialisation and shows its first page.
    void InitDialog() override;
    // A press of the control id, as a click sends it (ID_WIZBACK,
    // ID_WIZNEXT, ID_WIZFINISH, IDCANCEL for the sheet's buttons).
    void Press(int id);
    // Every change of the text box id is pressed (a page that follows what
    // is typed).
    void PressOnTextChange(int id);

    CWizardSheetCore& GetCore() const { return m_core; }

private:
    void OnControl(wxCommandEvent& event);
    // Shows the core's values, its active page and its buttons.
    void ShowCore();
    void MirrorFromPages();

    CWizardSheetCore& m_core;
    WizardPageLayouts m_pages;
    // The pages' panels, by template id, in the book without tabs.
    std::map<int, wxWindow*> m_panels;
    wxSimplebook* m_book = nullptr;
};
