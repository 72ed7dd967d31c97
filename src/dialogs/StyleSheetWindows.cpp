// The windows of the Style Sheet Entries (396) and Apply Style Sheet (400)
// dialogs.
#include <memory>

#include <wx/panel.h>
#include <wx/textctrl.h>

#include "commands/ApplyStyleSheetDlg.h"
#include "commands/StyleSheetEntriesDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/PreviewBrowserWindow.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// Byte offsets into text and the box's character positions, both ways.
long CharPosition(const std::string& text, size_t bytes)
{
    return static_cast<long>(wxString::FromUTF8(text.substr(0, bytes)).length());
}

size_t BytePosition(const wxString& value, long position)
{
    return value.Left(static_cast<size_t>(position)).utf8_string().size();
}

// The box of the style text: several lines, scrolled both ways, Enter
// and Tab typed into it. Its selection travels with its text: the core
// reads it before a press and places it after one.
DialogLayout::Field StyleTextField(CStyleSheetEntriesDlg& core)
{
    DialogLayout::Field field(IDC_SSE_TEXT, "", DialogLayout::Custom);
    field.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        return new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, parent->FromDIP(wxSize(420, 260)),
                              wxTE_MULTILINE | wxTE_PROCESS_TAB | wxHSCROLL | wxTE_DONTWRAP);
    };
    field.custom.get = [&core](const wxWindow& window) {
        const auto& box = static_cast<const wxTextCtrl&>(window);
        const wxString value = box.GetValue();
        long from = 0, to = 0;
        box.GetSelection(&from, &to);
        core.SetTextSelection(BytePosition(value, from), BytePosition(value, to));
        return value.utf8_string();
    };
    field.custom.set = [&core](wxWindow& window, const std::string& value) {
        auto& box = static_cast<wxTextCtrl&>(window);
        if (box.GetValue().utf8_string() != value)
            box.ChangeValue(wxString::FromUTF8(value));
        size_t start = 0, end = 0;
        core.GetTextSelection(start, end);
        const long from = CharPosition(value, start);
        const long to = CharPosition(value, end);
        box.SetSelection(from, to);
        box.ShowPosition(to);
    };
    return field;
}

DialogLayout StyleSheetEntriesLayout(CStyleSheetEntriesDlg& core)
{
    DialogLayout layout;
    layout.title = "Style Sheet Entries";
    layout.fields = {StyleTextField(core)};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}, {IDC_SSE_DEFINE, "&Define style sheet"}};
    return layout;
}

// The place of the preview: the browser is made inside it.
DialogLayout::Field PreviewPlace()
{
    DialogLayout::Field field(IDC_ASS_PREVIEW, "Preview", DialogLayout::Custom);
    field.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        return new wxPanel(parent, id, wxDefaultPosition, parent->FromDIP(wxSize(240, 120)));
    };
    return field;
}

DialogLayout ApplyStyleSheetLayout()
{
    DialogLayout layout;
    layout.title = "Apply Style Sheet";
    DialogLayout::Field list(IDC_ASS_LIST, "&Available style sheets:", DialogLayout::List);
    list.rows = 8;
    layout.fields = {list, PreviewPlace()};
    layout.buttons = {
        {IDOK, "OK", true},          {IDCANCEL, "Cancel"},      {IDC_ASS_NEW, "&New"},
        {IDC_ASS_MODIFY, "&Modify"}, {IDC_ASS_APPLY, "&Apply"}, {IDC_ASS_IMPORT, "&Import"},
        {IDC_ASS_REMOVE, "&Remove"},
    };
    return layout;
}

// The browser fills the preview's place before the core starts, so that
// its first preview shows; a double click in the list is OK.
class CApplyStyleSheetWindow : public CDialogWindow {
public:
    CApplyStyleSheetWindow(wxWindow* parent, CApplyStyleSheetDlg& core)
        : CDialogWindow(parent, core, ApplyStyleSheetLayout())
    {
        if (wxWindow* place = FindWindow(IDC_ASS_PREVIEW)) {
            m_browser =
                std::make_unique<CPreviewBrowserWindow>(place, wxRect(wxPoint(0, 0), place->GetSize()));
            core.SetPreviewBrowser(m_browser.get());
        }
        Bind(
            wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Press(IDOK); }, IDC_ASS_LIST);
    }
    ~CApplyStyleSheetWindow() override
    {
        static_cast<CApplyStyleSheetDlg&>(GetCore()).SetPreviewBrowser(nullptr);
    }

private:
    std::unique_ptr<CPreviewBrowserWindow> m_browser;
};

} // namespace

void RegisterStyleSheetWindows(CWxDialogRunner& runner)
{
    runner.Register(CStyleSheetEntriesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto& entries = static_cast<CStyleSheetEntriesDlg&>(core);
        return std::make_unique<CDialogWindow>(parent, core, StyleSheetEntriesLayout(entries));
    });
    runner.Register(CApplyStyleSheetDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CApplyStyleSheetWindow>(parent, static_cast<CApplyStyleSheetDlg&>(core));
    });
}
