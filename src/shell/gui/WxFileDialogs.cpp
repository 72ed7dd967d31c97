/*
 * Shows the wx file chooser, plain or with a panel of preview and web address controls, and
 * returns the path and filter taken from it. Each panel passes events to a dialog half,
 * CImgOpenDlg or CRazoruFileDialog, which makes the decisions, while the panel draws and runs the
 * controls. The pointers a panel needs travel in g_context, set before the chooser is made and
 * cleared once it has closed. An accepted web address ends the chooser as a cancel, so the result
 * then has ok false, and only the dialog half can tell this from a real cancel.
 */
#include "shell/gui/WxFileDialogs.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "platform/StringTable.h"
#include "platform/gui/WxDeviceContext.h"
#include "shell/RazoruApp.h"
#include "shell/gui/WxFilePreview.h"
#include "util/Picture.h"
#include "util/PictureFitting.h"
#include "util/StringIds.h"

// Null means no call; otherwise ShowChooser runs it on each chooser just before the modal loop
// starts.
void (*CWxFileDialogWindows::s_onShowing)(wxFileDialog& dialog) = nullptr;

namespace {

const wxSize kPreviewSize(180, 180);

// wxString::FromUTF8 gives an empty string for bytes that are not valid UTF-8, so bad text shows
// as nothing.
wxString FromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// Each flag counts for one kind of dialog only, as wxWidgets defines the matching styles: a save
// setup carrying kOfnFileMustExist still yields plain wxFD_SAVE.
long WxStyleOf(const FileDialogSetup& setup)
{
    long style = setup.open ? wxFD_OPEN : wxFD_SAVE;
    if (setup.open && (setup.flags & kOfnFileMustExist))
        style |= wxFD_FILE_MUST_EXIST;
    if (!setup.open && (setup.flags & kOfnOverwritePrompt))
        style |= wxFD_OVERWRITE_PROMPT;
    return style;
}

// The dialog a panel is made for: the extra control's creator takes only
// the parent window, so the dialog half is handed over here while the
// chooser is made and shown (one modal dialog at a time).
struct ExtraPanelContext {
    // Set together with exactly one of the two pointers below, the one that the creator function
    // in use dereferences.
    CRazoruApp* app = nullptr;
    CImgOpenDlg* picture = nullptr;
    CRazoruFileDialog* fileOrUrl = nullptr;
};
// The creators read this without a null check, so it has to stay filled from before ShowChooser
// until ShowModal has returned.
ExtraPanelContext g_context;

// The search starts at the window itself and climbs the parents; null when none of them is a
// wxFileDialog, which each caller tests for.
wxFileDialog* OwnerChooser(wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (auto* chooser = wxDynamicCast(window, wxFileDialog))
            return chooser;
    return nullptr;
}

// Makes the chooser see-through while an address is fetched (hiding a
// modal dialog would end it, and the native chooser cannot be moved or
// sized), and solid again afterwards.
ShowDialogHook MakeShowHook(wxWindow* panel)
{
    // The hook keeps the bare panel pointer and looks the chooser up on each call, so it must not
    // be called after the panel is destroyed.
    return [panel](bool show) {
        if (wxFileDialog* chooser = OwnerChooser(panel))
            chooser->SetTransparent(show ? wxIMAGE_ALPHA_OPAQUE : wxIMAGE_ALPHA_TRANSPARENT);
    };
}

// "No Preview" centred in area, with a sunken frame.
void DrawNoPreview(wxDC& dc, const wxRect& area)
{
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(area);
    const wxString text = FromUtf8(LoadStringOr(IDS_NO_PREVIEW, "No Preview"));
    const wxSize extent = dc.GetTextExtent(text);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    // Half of the spare room goes on each side: in an area at 2,2 of 176 by 176, a text of 60 by
    // 16 starts at x 2 + 58 = 60 and y 2 + 80 = 82.
    dc.DrawText(text, area.x + (area.width - extent.x) / 2, area.y + (area.height - extent.y) / 2);
}

// Draws two nested one-pixel rings, dark at left and top, light at right and bottom. On a
// 180-pixel square they lie at 0 and 179, then at 1 and 178, which fills the two-pixel margin the
// picture panel keeps around its preview.
void DrawSunkenFrame(wxDC& dc, const wxRect& outer)
{
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT);
    wxRect r = outer;
    for (int i = 0; i < 2; ++i) {
        dc.SetPen(wxPen(shadow));
        dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
        dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
        dc.SetPen(wxPen(light));
        dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
        dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft(), r.GetBottom());
        r.Deflate(1);
    }
}

// The picture dialog's panel: preview area (1065) and size (2177), the
// "&Preview" box (1272), the address (1282) with "Use &web image" (1072)
// and "P&review" (1067).
class CImgPreviewPanel : public wxPanel {
public:
    // The panel keeps references to app and dialog, so both must outlive it. The controls start
    // from the state the dialog half already holds.
    CImgPreviewPanel(wxWindow* parent, CRazoruApp& app, CImgOpenDlg& dialog)
        : wxPanel(parent, wxID_ANY), m_app(app), m_dialog(dialog), m_timer(this, kPreviewTimerId)
    {
        m_pPreview = new wxPanel(this, 1065, wxDefaultPosition, kPreviewSize);
        // With this style wx does not erase the background before a paint, which avoids flicker;
        // OnPaintPreview therefore has to cover the whole client area itself.
        m_pPreview->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_pSize = new wxStaticText(this, 2177, wxString(), wxDefaultPosition, wxSize(kPreviewSize.x, -1));
        m_pPreviewBox = new wxCheckBox(this, 1272, "&Preview");
        m_pPreviewBox->SetValue(dialog.IsPreviewOn());
        auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "URL");
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(group->GetStaticBox(), 2062, "&Http:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        // Without wxTE_PROCESS_ENTER the field would send no wxEVT_TEXT_ENTER, and Enter could not
        // start the fetch.
        m_pUrl = new wxTextCtrl(group->GetStaticBox(), 1282, FromUtf8(dialog.m_strUrl), wxDefaultPosition,
                                wxSize(260, -1), wxTE_PROCESS_ENTER);
        row->Add(m_pUrl, 1, wxEXPAND);
        group->Add(row, 0, wxEXPAND | wxALL, 4);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(new wxButton(group->GetStaticBox(), 1072, "Use &web image"), 0, wxRIGHT, 4);
        buttons->Add(new wxButton(group->GetStaticBox(), 1067, "P&review"));
        group->Add(buttons, 0, wxALL, 4);
        auto* left = new wxBoxSizer(wxVERTICAL);
        left->Add(m_pPreview, 0);
        left->Add(m_pSize, 0, wxTOP, 2);
        auto* right = new wxBoxSizer(wxVERTICAL);
        right->Add(m_pPreviewBox, 0, wxBOTTOM, 6);
        right->Add(group, 0, wxEXPAND);
        auto* top = new wxBoxSizer(wxHORIZONTAL);
        top->Add(left, 0, wxALL, 4);
        top->Add(right, 1, wxALL, 4);
        SetSizerAndFit(top);

        // Paint events do not travel up to the parent, so this one is bound on the preview window;
        // button clicks do, and are caught on the panel by their ids.
        m_pPreview->Bind(wxEVT_PAINT, &CImgPreviewPanel::OnPaintPreview, this);
        Bind(wxEVT_UPDATE_UI, &CImgPreviewPanel::OnUpdateUI, this);
        Bind(wxEVT_TIMER, &CImgPreviewPanel::OnTimer, this, kPreviewTimerId);
        m_pPreviewBox->Bind(wxEVT_CHECKBOX, &CImgPreviewPanel::OnPreviewBox, this);
        Bind(wxEVT_BUTTON, &CImgPreviewPanel::OnUseWebImage, this, 1072);
        Bind(wxEVT_BUTTON, &CImgPreviewPanel::OnPreviewButton, this, 1067);
        m_pUrl->Bind(wxEVT_TEXT_ENTER, &CImgPreviewPanel::OnUseWebImage, this);
    }
    // Ends a rest period still running, so that no tick is due while the members go.
    ~CImgPreviewPanel() override { m_timer.Stop(); }

private:
    std::string Address() const { return m_pUrl->GetValue().utf8_string(); }

    // The chooser tells its extra panel of every selection change.
    void OnUpdateUI(wxUpdateUIEvent&)
    {
        wxFileDialog* chooser = OwnerChooser(this);
        const std::string selected = chooser ? chooser->GetCurrentlySelectedFilename().utf8_string() : std::string();
        // Update events also arrive when nothing was selected anew. Without this return each of
        // them would restart the timer, and the rest period might never run out.
        if (selected == m_strSelected)
            return;
        m_strSelected = selected;
        // StartOnce restarts a running timer: when a second file is selected before the rest
        // period is over, OnTimer runs once, for the second file only.
        if (m_dialog.OnSelectionChange(selected))
            m_timer.StartOnce(kPreviewRestMs);
        else
            m_timer.Stop();
    }
    void OnTimer(wxTimerEvent&)
    {
        // On false the rested selection stays as it was, so later repaints keep showing the
        // earlier preview.
        if (!m_dialog.OnPreviewTimer(m_strSelected))
            return;
        m_strRested = m_strSelected;
        m_pPreview->Refresh();
    }
    void OnPreviewBox(wxCommandEvent&)
    {
        // True means the preview has to wait for the selection to rest, and OnTimer repaints
        // later. Otherwise a waiting preview is dropped and the area is repainted at once.
        if (m_dialog.OnPreviewBox(m_pPreviewBox->GetValue(), m_strSelected)) {
            m_timer.StartOnce(kPreviewRestMs);
        } else {
            m_timer.Stop();
            m_pPreview->Refresh();
        }
    }
    void OnPreviewButton(wxCommandEvent&)
    {
        // A file selection still waiting to rest must not replace the address preview a moment
        // later.
        m_timer.Stop();
        m_dialog.OnPreviewAddress(Address());
        // SetValue sends no wxEVT_CHECKBOX, so OnPreviewBox does not run and the timer stays
        // stopped.
        m_pPreviewBox->SetValue(true);
        m_pPreview->Refresh();
    }
    void OnUseWebImage(wxCommandEvent&)
    {
        // On false the chooser stays open, so the user can correct the address or pick a file
        // instead.
        if (!m_dialog.OnUseWebImage(Address(), MakeShowHook(this)))
            return;
        // The chooser itself has no file to hand back, so it ends as cancelled and ShowChooser
        // leaves the path unset.
        if (wxFileDialog* chooser = OwnerChooser(this))
            chooser->EndModal(wxID_CANCEL);
    }
    void OnPaintPreview(wxPaintEvent&)
    {
        wxPaintDC dc(m_pPreview);
        const wxRect outer(m_pPreview->GetClientSize());
        wxRect area = outer;
        area.Deflate(2);
        CPicture* picture = nullptr;
        if (m_dialog.IsPreviewOn()) {
            wxBusyCursor wait;
            // Asked for again on each paint, with the rested selection rather than the current
            // one: a repaint while the user moves through the list keeps the earlier picture. The
            // pointer serves this paint only and is not deleted here.
            picture = m_app.OpenPictureFile(m_dialog.PreviewPath(m_strRested).c_str(), 0, "-fast");
        }
        if (picture) {
            m_pSize->SetLabel(FromUtf8(CImgOpenDlg::SizeText(picture->GetWidth(), picture->GetHeight())));
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
            dc.SetPen(*wxTRANSPARENT_PEN);
            // The fitted picture may leave part of the area free, and nothing else clears what an
            // earlier paint left there.
            dc.DrawRectangle(area);
            CWxDeviceContext target(dc);
            // GetRight and GetBottom name the last pixel inside, while CRect wants the one after
            // it: an area at x 2, 176 wide, has GetRight 177 and is passed as 2 to 178.
            DrawPictureFitted(picture, CRect(area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1), target);
        } else {
            m_pSize->SetLabel(wxString());
            DrawNoPreview(dc, area);
        }
        DrawSunkenFrame(dc, outer);
    }

    CRazoruApp& m_app;
    CImgOpenDlg& m_dialog;
    wxTimer m_timer;
    wxPanel* m_pPreview;
    wxStaticText* m_pSize;
    wxCheckBox* m_pPreviewBox;
    wxTextCtrl* m_pUrl;
    // The selection last seen by OnUpdateUI, kept to notice a change; empty when there is none.
    std::string m_strSelected;
    // The selection the preview shows: the last one that rested.
    std::string m_strRested;
};

// The file-or-address dialog's panel: "Enable &Preview" (1399), the
// remembered addresses (1000) with the address button (1072) and "&Browse"
// (1071), and the preview area (1065).
class CRazoruFilePanel : public wxPanel {
public:
    // OnInitDialog runs before the other values are read from the dialog half, and sets the entry
    // to select through its argument. The dialog and app references must outlive the panel.
    CRazoruFilePanel(wxWindow* parent, CRazoruApp& app, CRazoruFileDialog& dialog)
        : wxPanel(parent, wxID_ANY), m_app(app), m_dialog(dialog)
    {
        int selected = -1;
        wxArrayString entries;
        for (const std::string& entry : dialog.OnInitDialog(selected))
            entries.Add(FromUtf8(entry));
        m_pPreviewBox = new wxCheckBox(this, 1399, "Enable &Preview");
        m_pPreviewBox->SetValue(dialog.IsPreviewOn());
        auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "URL");
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, "&Http:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        m_pUrl = new wxComboBox(group->GetStaticBox(), 1000, FromUtf8(dialog.m_strUrl), wxDefaultPosition,
                                wxSize(300, -1), entries, wxTE_PROCESS_ENTER);
        // Selecting an entry replaces the text given to the constructor; with -1 the box keeps
        // m_strUrl.
        if (selected >= 0)
            m_pUrl->SetSelection(selected);
        row->Add(m_pUrl, 1, wxEXPAND);
        group->Add(row, 0, wxEXPAND | wxALL, 4);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        buttons->Add(new wxButton(group->GetStaticBox(), 1072, FromUtf8(dialog.AddressButtonLabel())), 0, wxRIGHT, 4);
        buttons->Add(new wxButton(group->GetStaticBox(), 1071, "&Browse"));
        group->Add(buttons, 0, wxALL, 4);
        m_pPreview = new wxPanel(this, 1065, wxDefaultPosition, kPreviewSize);
        m_pPreview->SetBackgroundStyle(wxBG_STYLE_PAINT);
        auto* right = new wxBoxSizer(wxVERTICAL);
        right->Add(m_pPreviewBox, 0, wxBOTTOM, 6);
        right->Add(group, 0, wxEXPAND);
        auto* top = new wxBoxSizer(wxHORIZONTAL);
        top->Add(right, 1, wxALL, 4);
        top->Add(m_pPreview, 0, wxALL, 4);
        SetSizerAndFit(top);

        m_pPreview->Bind(wxEVT_PAINT, &CRazoruFilePanel::OnPaintPreview, this);
        Bind(wxEVT_UPDATE_UI, &CRazoruFilePanel::OnUpdateUI, this);
        m_pPreviewBox->Bind(wxEVT_CHECKBOX, &CRazoruFilePanel::OnPreviewBox, this);
        Bind(wxEVT_BUTTON, &CRazoruFilePanel::OnLoadWebPage, this, 1072);
        Bind(wxEVT_BUTTON, &CRazoruFilePanel::OnBrowse, this, 1071);
        m_pUrl->Bind(wxEVT_TEXT_ENTER, &CRazoruFilePanel::OnLoadWebPage, this);
    }

private:
    std::string Address() const { return m_pUrl->GetValue().utf8_string(); }

    void OnUpdateUI(wxUpdateUIEvent&)
    {
        // The address takes the focus once the chooser shows (the chooser
        // puts it on its own controls as it opens).
        if (!m_bFocusGiven && IsShownOnScreen()) {
            // Set before the call is queued, so that further update events do not take the focus
            // away from the user again. CallAfter runs the lambda after the current event, and wx
            // drops it if the panel is destroyed first.
            m_bFocusGiven = true;
            CallAfter([this] {
                m_pUrl->SetFocus();
                m_pUrl->SelectAll();
            });
        }
        wxFileDialog* chooser = OwnerChooser(this);
        const std::string selected = chooser ? chooser->GetCurrentlySelectedFilename().utf8_string() : std::string();
        if (selected == m_strSelected)
            return;
        // There is no rest period here: each change of selection repaints at once, and the paint
        // uses this string directly.
        m_strSelected = selected;
        m_pPreview->Refresh();
    }
    void OnPreviewBox(wxCommandEvent&)
    {
        m_dialog.OnPreviewBox(m_pPreviewBox->GetValue());
        m_pPreview->Refresh();
    }
    void OnLoadWebPage(wxCommandEvent&)
    {
        // The same course as in the picture panel: false keeps the chooser open, true ends it as
        // cancelled.
        if (!m_dialog.OnLoadWebPage(Address(), MakeShowHook(this)))
            return;
        if (wxFileDialog* chooser = OwnerChooser(this))
            chooser->EndModal(wxID_CANCEL);
    }
    // Passes on both the typed address and the selected file; the panel leaves the chooser open.
    void OnBrowse(wxCommandEvent&) { m_dialog.OnBrowse(Address(), m_strSelected); }
    void OnPaintPreview(wxPaintEvent&)
    {
        wxPaintDC dc(m_pPreview);
        const wxRect outer(m_pPreview->GetClientSize());
        wxRect area = outer;
        area.Deflate(2);
        // With the box off, HowToPreview is not asked at all.
        const CRazoruFileDialog::PreviewAs how =
            m_dialog.IsPreviewOn() ? m_dialog.HowToPreview(m_strSelected) : CRazoruFileDialog::PreviewAs::Nothing;
        if (how == CRazoruFileDialog::PreviewAs::Nothing) {
            DrawNoPreview(dc, area);
        } else {
            // Pictures of a previewed page are never fetched meanwhile.
            m_app.m_bDrawingPreview = true;
            // A picture is drawn as FILE_KIND_LINK whatever kind the dialog was opened for; other
            // files use the dialog's own kind.
            const unsigned kind = how == CRazoruFileDialog::PreviewAs::Picture ? FILE_KIND_LINK : m_dialog.m_nKind;
            DrawFilePreview(m_app, m_strSelected, dc, area, m_dialog.m_rcPreview, kind);
            m_app.m_bDrawingPreview = false;
        }
        // A transparent brush leaves only the outline, as a filled rectangle would cover the
        // preview just drawn.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
        dc.DrawRectangle(outer);
    }

    CRazoruApp& m_app;
    CRazoruFileDialog& m_dialog;
    wxCheckBox* m_pPreviewBox;
    wxComboBox* m_pUrl;
    wxPanel* m_pPreview;
    std::string m_strSelected;
    bool m_bFocusGiven = false;
};

// Called by wx while the chooser is being shown. The parent window owns the new panel and destroys
// it, so nobody deletes it here.
wxWindow* CreatePicturePanel(wxWindow* parent)
{
    return new CImgPreviewPanel(parent, *g_context.app, *g_context.picture);
}

wxWindow* CreateFileOrUrlPanel(wxWindow* parent)
{
    return new CRazoruFilePanel(parent, *g_context.app, *g_context.fileOrUrl);
}

// Everything is set before ShowModal, because wx makes the extra panel as the chooser is shown.
// Without an application object the chooser has no parent.
FileDialogResult ShowChooser(const FileDialogSetup& setup, wxFileDialog::ExtraControlCreatorFunction extra)
{
    wxFileDialog chooser(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, FromUtf8(setup.title), FromUtf8(setup.folder),
                         FromUtf8(setup.fileName), ToWxWildcard(setup.filter), WxStyleOf(setup));
    // wx counts filters from 0, and the index is passed in and read back without conversion, so
    // setup and result share that counting.
    chooser.SetFilterIndex(setup.filterIndex);
    if (extra)
        chooser.SetExtraControlCreator(extra);
    if (CWxFileDialogWindows::s_onShowing)
        CWxFileDialogWindows::s_onShowing(chooser);
    FileDialogResult result;
    result.ok = chooser.ShowModal() == wxID_OK;
    // After a cancel the path and filter index keep their initial values, so callers must test ok
    // first.
    if (result.ok) {
        result.path = chooser.GetPath().utf8_string();
        result.filterIndex = chooser.GetFilterIndex();
    }
    return result;
}

} // namespace

// Turns "Pages|*.htm|All (*.*)|*.*||" into "Pages|*.htm|All (*.*)|*": the closing bars go, and
// only pattern fields change, so the label keeps its text. An empty filter gives an empty string.
wxString ToWxWildcard(const std::string& filter)
{
    std::string text = filter;
    // Closing bars would otherwise add empty fields to the list that wx reads in pairs of label
    // and pattern.
    while (!text.empty() && text.back() == '|')
        text.pop_back();
    // Every second field is a pattern list: "*.*" there means any file.
    std::string out;
    size_t start = 0;
    for (int field = 0; start <= text.size(); ++field) {
        const size_t bar = text.find('|', start);
        std::string part = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // Fields count from 0, so patterns are the odd ones. On systems where wx matches the
        // pattern literally, "*.*" would miss names without a dot. Each replacement shortens the
        // text, so searching again from the same place comes to an end: "*.*;*.htm" becomes
        // "*;*.htm".
        if (field % 2 == 1)
            for (size_t at = part.find("*.*"); at != std::string::npos; at = part.find("*.*", at))
                part.replace(at, 3, "*");
        out += (field ? "|" : "") + part;
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return FromUtf8(out);
}

FileDialogResult CWxFileDialogWindows::RunPlain(const FileDialogSetup& setup)
{
    return ShowChooser(setup, nullptr);
}

FileDialogResult CWxFileDialogWindows::RunPicture(const FileDialogSetup& setup, CImgOpenDlg& dialog)
{
    // Has to come before ShowChooser, whose creator function dereferences these pointers.
    g_context = {&m_app, &dialog, nullptr};
    FileDialogResult result = ShowChooser(setup, CreatePicturePanel);
    // Leaves no pointer to the caller's dialog behind once the chooser is gone.
    g_context = {};
    return result;
}

FileDialogResult CWxFileDialogWindows::RunFileOrUrl(const FileDialogSetup& setup, CRazoruFileDialog& dialog)
{
    g_context = {&m_app, nullptr, &dialog};
    FileDialogResult result = ShowChooser(setup, CreateFileOrUrlPanel);
    g_context = {};
    return result;
}
