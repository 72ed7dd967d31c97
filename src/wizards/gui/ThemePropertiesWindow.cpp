// The window of Theme Properties: the theme list, the preview of the
// chosen theme on the theme sample page, and the dialog's four buttons.
#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/panel.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "wizards/ThemePropertiesDlg.h"
#include "wizards/gui/WizardWindows.h"

namespace {

// The preview of a theme; the drawn page is kept until the theme or the
// size changes.
class CThemePreviewPanel : public wxPanel {
public:
    CThemePreviewPanel(wxWindow* parent, int id) : wxPanel(parent, id, wxDefaultPosition, wxSize(260, 300))
    {
        // wxAutoBufferedPaintDC requires this style; it also keeps the system from erasing the
        // background before each paint, which would flicker.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CThemePreviewPanel::OnPaint, this);
    }
    const std::string& GetValue() const { return m_theme; }
    void SetValue(const std::string& theme)
    {
        // Setting the same theme again keeps the drawn page, so a repeated transfer of the
        // dialog's values costs no new rendering.
        if (theme == m_theme)
            return;
        m_theme = theme;
        // Dropping the bitmap only marks the page as stale. The next OnPaint renders it, so
        // several changes before one paint cost a single rendering.
        m_drawn = wxBitmap();
        Refresh();
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        const wxSize size = GetClientSize();
        if (!m_drawn.IsOk() || m_drawn.GetSize() != size) {
            // A bitmap needs at least one pixel each way, while the real client size is still what
            // goes to DrawPreviewInControl.
            m_drawn = wxBitmap(std::max(1, size.x), std::max(1, size.y), 24);
            // The memory DC ends with this block and so releases m_drawn before it is drawn to the
            // window below.
            wxMemoryDC mem(m_drawn);
            DrawPreviewInControl(mem, wxRect(wxPoint(0, 0), size), m_theme);
        }
        dc.DrawBitmap(m_drawn, 0, 0);
    }

    std::string m_theme;
    wxBitmap m_drawn;
};

DialogLayout ThemePropertiesLayout()
{
    DialogLayout layout;
    layout.title = "Theme Properties";
    DialogLayout::Field list(CThemePropertiesDlg::IDC_THEMES, "", DialogLayout::List);
    list.rows = 8;
    DialogLayout::Field preview(CThemePropertiesDlg::IDC_PREVIEW, "", DialogLayout::Custom);
    preview.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        return new CThemePreviewPanel(parent, id);
    };
    preview.custom.get = [](const wxWindow& window) {
        // The pointer form of dynamic_cast gives null for a window of another type, which then
        // reads as an empty theme name instead of throwing.
        const auto* panel = dynamic_cast<const CThemePreviewPanel*>(&window);
        return panel ? panel->GetValue() : std::string();
    };
    preview.custom.set = [](wxWindow& window, const std::string& value) {
        if (auto* panel = dynamic_cast<CThemePreviewPanel*>(&window))
            panel->SetValue(value);
    };
    layout.fields = {list, preview};
    layout.buttons = {{IDOK, "&Apply", true},
                      {CThemePropertiesDlg::IDC_MODIFY, "&Modify"},
                      {CThemePropertiesDlg::IDC_CREATE_FILE, "&Create new file"},
                      {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

void RegisterThemePropertiesWindow(CWxDialogRunner& runner)
{
    runner.Register(CThemePropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        // The layout is built anew for each window, and core must outlive the window made here.
        return std::make_unique<CDialogWindow>(parent, core, ThemePropertiesLayout());
    });
}
