/*
 * Builds two kinds of field for wizard pages: a web preview and a number box with arrows. The
 * preview's callbacks wrap a panel that remembers its URL and the file's write time, and navigates
 * only when one of them differs. An arrow's press is passed to the wizard window around the field.
 */
#include "wizards/gui/AppletWizardBrowser.h"

#include <filesystem>
#include <memory>
#include <string>

#include <wx/panel.h>

#include "dialogs/NumberArrows.h"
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
        // With an error code, a missing file doesn't throw; its stamp is then the smallest file
        // time.
        std::error_code ec;
        const auto stamp =
            path.empty() ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, ec);
        // The URL alone isn't enough: a preview rewritten under the same name differs only in its
        // stamp.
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

} // namespace

DialogLayout::Field WizardBrowserField(int id, int width, int height)
{
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    field.custom.create = [width, height](wxWindow* parent, int controlId) -> wxWindow* {
        // The parent window owns the panel and deletes it.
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
    return NumberArrowsField(id, barId, label, core, [](wxWindow& top, int bar) {
        // In a window of another type the press is dropped.
        if (auto* sheet = dynamic_cast<CWizardSheetWindow*>(&top))
            sheet->Press(bar);
    });
}
