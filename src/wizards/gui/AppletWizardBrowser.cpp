#include "wizards/gui/AppletWizardBrowser.h"

#include <filesystem>
#include <memory>
#include <string>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "dialogs/PreviewBrowserWindow.h"
#include "platform/DialogCore.h"
#include "util/UrlHelpers.h"
#include "wizards/gui/WizardSheetWindow.h"

namespace {

class CWizardBrowser : public wxPanel {
public:
    CWizardBrowser(wxWindow* parent, int id, const wxSize& size)
        : wxPanel(parent, id, wxDefaultPosition, size)
    {
        SetMinSize(size);
        m_browser = std::make_unique<CPreviewBrowserWindow>(this, wxRect(wxPoint(0, 0), size));
    }
    const std::string& GetValue() const { return m_url; }
    void SetValue(const std::string& url)
    {
        const std::string path = StripFileUrlPrefix(url);
        std::error_code ec;
        const auto stamp =
            path.empty() ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, ec);
        if (url == m_url && stamp == m_stamp)
            return;
        m_url = url;
        m_stamp = stamp;
        if (!path.empty())
            m_browser->Navigate(path);
    }

private:
    std::unique_ptr<CPreviewBrowserWindow> m_browser;
    std::string m_url;
    std::filesystem::file_time_type m_stamp;
};

class CWizardNumber : public wxPanel {
public:
    CWizardNumber(wxWindow* parent, int id, int barId, CDialogCore& core) : wxPanel(parent, id)
    {
        m_pText = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(80, -1));
        auto* arrows = new wxSpinButton(this, barId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        arrows->SetRange(-1000000, 1000000);
        arrows->SetValue(0);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(m_pText, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(arrows, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
        SetSizerAndFit(row);
        const auto step = [this, &core, barId, arrows](bool up) {
            core.m_controls.text[barId] = up ? "1" : "-1";
            if (auto* sheet = dynamic_cast<CWizardSheetWindow*>(wxGetTopLevelParent(this)))
                sheet->Press(barId);
            // Back to 0 after GTK's own handling, so the next change sends
            // an event again.
            arrows->CallAfter([arrows] { arrows->SetValue(0); });
        };
        arrows->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent&) { step(true); });
        arrows->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent&) { step(false); });
    }
    wxTextCtrl& Text() const { return *m_pText; }

private:
    wxTextCtrl* m_pText = nullptr;
};

} // namespace

DialogLayout::Field WizardBrowserField(int id, int width, int height)
{
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    field.custom.create = [width, height](wxWindow* parent, int controlId) -> wxWindow* {
        return new CWizardBrowser(parent, controlId, wxSize(width, height));
    };
    field.custom.get = [](const wxWindow& window) {
        return dynamic_cast<const CWizardBrowser&>(window).GetValue();
    };
    field.custom.set = [](wxWindow& window, const std::string& url) {
        dynamic_cast<CWizardBrowser&>(window).SetValue(url);
    };
    return field;
}

DialogLayout::Field WizardNumberField(int id, int barId, const char* label, CDialogCore& core)
{
    DialogLayout::Field field(id, label, DialogLayout::Custom);
    field.custom.create = [barId, &core](wxWindow* parent, int fieldId) -> wxWindow* {
        return new CWizardNumber(parent, fieldId, barId, core);
    };
    field.custom.get = [](const wxWindow& window) {
        return dynamic_cast<const CWizardNumber&>(window).Text().GetValue().utf8_string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        wxTextCtrl& text = dynamic_cast<CWizardNumber&>(window).Text();
        const wxString shown = wxString::FromUTF8(value);
        if (text.GetValue() != shown)
            text.ChangeValue(shown);
    };
    return field;
}
