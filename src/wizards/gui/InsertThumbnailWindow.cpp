// The Insert Thumbnail window: the core's fields on the shared dialog
// base, the preview box painted by the core, and the events the core
// answers beyond button presses: the original box losing the focus or its
// list choice changing, the size boxes losing the focus, and Enter in one
// of the four boxes (which keeps the dialog open).
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/PaintedField.h"
#include "dialogs/WxDialogRunner.h"
#include "wizards/InsertThumbnailDlg.h"
#include "wizards/gui/WizardWindows.h"

namespace {

constexpr int kEnterBoxes[] = {IDC_ITN_ORIGINAL, IDC_ITN_THUMBNAIL, IDC_ITN_WIDTH, IDC_ITN_PERCENTAGE};

DialogLayout InsertThumbnailLayout(CInsertThumbnailDlg& core)
{
    DialogLayout layout;
    layout.title = "Insert Thumbnail";
    DialogLayout::Field original(IDC_ITN_ORIGINAL, "&Original image name:", DialogLayout::Combo);
    original.rowButton = {IDC_ITN_BROWSE_ORIGINAL, "&Browse"};
    DialogLayout::Field thumbnail(IDC_ITN_THUMBNAIL, "&Thumbnail name:", DialogLayout::Combo);
    thumbnail.rowButton = {IDC_ITN_BROWSE_THUMBNAIL, "Bro&wse"};
    layout.fields = {
        NoteLineField(
            "\nThis command will create a small thumbnail image file from an existing image and add "
            "it to the current web page."),
        original,
        thumbnail,
        {IDC_ITN_FILE_SIZE, "Original image", DialogLayout::Label},
        {IDC_ITN_IMAGE_SIZE, "", DialogLayout::Label},
        PaintedField(IDC_ITN_PREVIEW, wxSize(160, 120),
                     [&core](CDeviceContext& dc, const CRect& rect) { core.DrawPreview(dc, rect); }),
        {IDC_ITN_WIDTH, "Width in pixels:"},
        {IDC_ITN_PERCENTAGE, "Percentage of the original:"},
    };
    layout.optionsCaption = "Thumbnail size";
    layout.radio = {"", {{IDC_ITN_SIZE_MODE, "&Width:"}, {IDC_ITN_SIZE_MODE_PERCENTAGE, "&Percentage:"}}};
    layout.extraChecks = {{IDC_ITN_PREVIEW_ON, "Previe&w"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

class CInsertThumbnailWindow : public CDialogWindow {
public:
    CInsertThumbnailWindow(wxWindow* parent, CInsertThumbnailDlg& core)
        : CDialogWindow(parent, core, InsertThumbnailLayout(core))
    {
        // A box the focus leaves tells the core. The focus is followed at
        // idle time: a combo box's text part takes its focus events.
        Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
            event.Skip();
            const int left = m_focusBox;
            m_focusBox = 0;
            for (int id : {IDC_ITN_ORIGINAL, IDC_ITN_WIDTH, IDC_ITN_PERCENTAGE})
                if (IsFocusIn(id))
                    m_focusBox = id;
            if (left && left != m_focusBox && IsShown())
                Press(left);
        });
        if (wxWindow* box = FindWindow(IDC_ITN_ORIGINAL))
            box->Bind(wxEVT_COMBOBOX,
                      [this](wxCommandEvent&) { CallAfter([this] { Press(IDC_ITN_ORIGINAL); }); });
        // The long note wraps rather than widening the dialog.
        if (auto* note = dynamic_cast<wxStaticText*>(FindWindow(kNoteLineId))) {
            note->Wrap(FromDIP(440));
            GetSizer()->SetSizeHints(this);
            CentreOnParent();
        }
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            const int key = event.GetKeyCode();
            if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) {
                event.Skip();
                return;
            }
            for (int id : kEnterBoxes)
                if (IsFocusIn(id)) {
                    Press(id);
                    return;
                }
            event.Skip();
        });
    }

private:
    // Whether the focus is in the control id (a combo box's text part
    // included).
    bool IsFocusIn(int id) const
    {
        const wxWindow* box = FindWindow(id);
        for (const wxWindow* w = wxWindow::FindFocus(); w && box; w = w->GetParent())
            if (w == box)
                return true;
        return false;
    }

    // The size box or the original box that holds the focus (0: another).
    int m_focusBox = 0;
};

} // namespace

void RegisterInsertThumbnailWindow(CWxDialogRunner& runner)
{
    runner.Register(CInsertThumbnailDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CInsertThumbnailWindow>(parent, static_cast<CInsertThumbnailDlg&>(core));
    });
}
