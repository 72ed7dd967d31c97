// The window of the font dialog (154): the system's faces, the seven HTML
// sizes and a sample drawn at the chosen size's pixel height.
#include <algorithm>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcscreen.h>
#include <wx/fontenum.h>
#include <wx/stattext.h>

#include "commands/RudFontDialog.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// The size field is a Combo, so a size can be typed as well as picked, and the class below listens
// for both. The sample is a plain Label whose font and text ShowSample sets.
DialogLayout RudFontLayout()
{
    DialogLayout layout;
    layout.title = "Font Properties";
    layout.fields = {
        {IDC_RF_FACE, "&Font:", DialogLayout::Combo},
        {IDC_RF_SIZE_LIST, "&Size:", DialogLayout::Combo},
        {IDC_RF_SAMPLE, "Sample", DialogLayout::Label},
    };
    layout.optionsCaption = "Font style";
    layout.checks = {{IDC_RF_BOLD, "&Bold"}, {IDC_RF_ITALIC, "&Italic"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

// Size changes are pressed to the core first, and ShowSample then takes the size from the core but
// the face and styles straight from the controls.
class CRudFontWindow : public CDialogWindow {
public:
    // Prepared runs while the base's arguments are evaluated, so the core has its faces and
    // resolution before any control is built.
    CRudFontWindow(wxWindow* parent, CRudFontDialog& core)
        : CDialogWindow(parent, Prepared(core), RudFontLayout()), m_font(core)
    {
        // A choice or typing in the size list, and the style boxes, go to
        // the core; the sample follows.
        const auto sizeChanged = [this](wxCommandEvent&) {
            // Text set in the size box during the press would raise wxEVT_TEXT again; the flag
            // ends that nested call at once.
            if (m_busy)
                return;
            m_busy = true;
            Press(IDC_RF_SIZE_LIST);
            m_busy = false;
            ShowSample();
        };
        if (wxWindow* sizes = FindWindow(IDC_RF_SIZE_LIST)) {
            sizes->Bind(wxEVT_COMBOBOX, sizeChanged);
            sizes->Bind(wxEVT_TEXT, sizeChanged);
        }
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            event.Skip();
            // Deferred until the event has been handled, so the sample is drawn from the settled
            // state.
            CallAfter([this] { ShowSample(); });
        });
        if (wxWindow* faces = FindWindow(IDC_RF_FACE))
            faces->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
                event.Skip();
                CallAfter([this] { ShowSample(); });
            });
    }

    void InitDialog() override
    {
        // Filling the size box can raise its text event, which must not count as the user's
        // choice.
        m_busy = true;
        CDialogWindow::InitDialog();
        m_busy = false;
        ShowSample();
    }

private:
    // The system's faces and the screen's resolution, before the core
    // fills the controls.
    static CRudFontDialog& Prepared(CRudFontDialog& core)
    {
        // A list that already has entries is kept and only sorted again.
        if (core.m_faces.empty())
            for (const wxString& face : wxFontEnumerator::GetFacenames())
                core.m_faces.push_back(face.utf8_string());
        std::sort(core.m_faces.begin(), core.m_faces.end());
        // A screen that reports no usable vertical resolution counts as 96 pixels per inch.
        core.m_nPixelsPerInch = wxScreenDC().GetPPI().y > 0 ? wxScreenDC().GetPPI().y : 96;
        return core;
    }

    void ShowSample()
    {
        auto* sample = dynamic_cast<wxStaticText*>(FindWindow(IDC_RF_SAMPLE));
        auto* face = dynamic_cast<wxComboBox*>(FindWindow(IDC_RF_FACE));
        auto* bold = dynamic_cast<wxCheckBox*>(FindWindow(IDC_RF_BOLD));
        auto* italic = dynamic_cast<wxCheckBox*>(FindWindow(IDC_RF_ITALIC));
        if (!sample || !face)
            return;
        // Width 0 leaves the glyph width to follow from the pixel height.
        wxFontInfo info(wxSize(0, CRudFontDialog::SizeToPixels(m_font.m_nSize, m_font.m_nPixelsPerInch)));
        info.FaceName(face->GetValue()).Bold(bold && bold->GetValue()).Italic(italic && italic->GetValue());
        sample->SetFont(wxFont(info));
        sample->SetLabel("AaBbYyZz");
        // The sample's size changes with its font, so the window is laid out and fitted again each
        // time.
        Layout();
        Fit();
    }

    CRudFontDialog& m_font;
    bool m_busy = false;
};

} // namespace

void RegisterRudFontWindow(CWxDialogRunner& runner)
{
    runner.Register(CRudFontDialog::IDD, [](wxWindow* parent, CDialogCore& core) -> std::unique_ptr<wxDialog> {
        auto* font = dynamic_cast<CRudFontDialog*>(&core);
        // A core of another type under this id still gets the same controls, without the live
        // sample.
        if (!font)
            return std::make_unique<CDialogWindow>(parent, core, RudFontLayout());
        return std::make_unique<CRudFontWindow>(parent, *font);
    });
}
