// The windows of the "Format Setting" (416) and "List" (182) dialogs. The
// Format Setting sample is a page file that the editing view lays out and
// paints into a bitmap shown in a sunken panel.
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include "commands/FormatSettingDlgs.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "platform/gui/WxDeviceContext.h"
#include "shell/FilePreview.h"
#include "shell/RazoruApp.h"

namespace {

// Registers window factories for two dialogs, keyed by each dialog's IDD. A factory describes its
// controls in a DialogLayout and passes that, with the dialog core, to CDialogWindow. The preview
// is a custom control that exchanges a page file's path with the core through get and set
// callbacks. Setting a path drops the panel's cached bitmap, the next paint renders the file
// again, and once a render has succeeded later paints just copy the bitmap.
constexpr int kSampleWidth = 260;
constexpr int kSampleHeight = 120;

// A panel that paints the page file it names (the dialog's value).
class CPagePreviewPanel : public wxPanel {
public:
    CPagePreviewPanel(wxWindow* parent, int id)
        : wxPanel(parent, id, wxDefaultPosition, wxSize(kSampleWidth, kSampleHeight), wxBORDER_SUNKEN)
    {
        // wxAutoBufferedPaintDC requires this style. It also stops a separate background erase, so
        // OnPaint must fill the whole client area itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CPagePreviewPanel::OnPaint, this);
    }
    // A new sample (the file may have changed under the same name).
    void SetPath(const std::string& path)
    {
        m_path = path;
        // OnPaint renders only while the bitmap is invalid, so emptying it here is what forces a
        // new render, even for an unchanged path.
        m_sample = wxBitmap();
        Refresh();
    }
    const std::string& GetPath() const { return m_path; }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
        const wxSize size = GetClientSize();
        // A bitmap needs two positive sides, so nothing is rendered before the panel has a size.
        // After a failed render m_sample stays invalid and the next paint tries again.
        if (!m_sample.IsOk() && theApp && !m_path.empty() && size.x > 0 && size.y > 0) {
            wxBitmap bitmap(size.x, size.y, 24);
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            CWxDeviceContext target(memory);
            const bool drawn = RenderPageFile(*theApp, m_path, CSize(size.x, size.y), target);
            // The bitmap has to leave the memory DC before it is drawn through another DC below.
            memory.SelectObject(wxNullBitmap);
            if (drawn)
                m_sample = bitmap;
        }
        if (m_sample.IsOk())
            dc.DrawBitmap(m_sample, 0, 0);
    }

    std::string m_path;
    wxBitmap m_sample;
};

DialogLayout::CustomControl PreviewControl()
{
    DialogLayout::CustomControl control;
    control.create = [](wxWindow* parent, int id) -> wxWindow* { return new CPagePreviewPanel(parent, id); };
    control.get = [](const wxWindow& window) {
        const auto* panel = dynamic_cast<const CPagePreviewPanel*>(&window);
        return panel ? panel->GetPath() : std::string();
    };
    control.set = [](wxWindow& window, const std::string& path) {
        if (auto* panel = dynamic_cast<CPagePreviewPanel*>(&window))
            panel->SetPath(path);
    };
    return control;
}

} // namespace

void RegisterFormatSettingWindows(CWxDialogRunner& runner)
{
    runner.Register(CFormatSettingDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Format Setting";
        DialogLayout::Field formats(CFormatSettingDlg::IDC_FORMATS, "Style", DialogLayout::List);
        formats.rows = 8;
        DialogLayout::Field preview(CFormatSettingDlg::IDC_PREVIEW, "Preview", DialogLayout::Custom);
        preview.custom = PreviewControl();
        layout.fields = {formats, preview};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
    runner.Register(CListStyleDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "List";
        DialogLayout::Field styles(CListStyleDlg::IDC_STYLES, "", DialogLayout::List);
        styles.rows = 5;
        layout.fields = {styles};
        layout.extraChecks = {{CListStyleDlg::IDC_NUMBERED, "&Numbered list"}};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
}
