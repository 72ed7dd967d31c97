/*
 * Shows the tip of the day in a modal window whose frame, strip and heading are painted by hand
 * around real child controls. ShowTipOfTheDay loads the core and opens the window; Next Tip asks
 * the core for another text, and the destructor hands the check box state back. LayOut and OnPaint
 * both derive their geometry from LayOutTipOfDay with the same inputs, the client area and the
 * Close button's place, so the tip control and the painted panel stay aligned.
 */
#include "dialogs/TipOfDayWindow.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/fontenum.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/StringTable.h"
#include "util/StringIds.h"

namespace {

constexpr int kGap = 10;
const wxColour kStripGrey(0x80, 0x80, 0x80);

// CRect stores edges and wxRect stores sizes: left 10 and right 110 become x 10 and width 100.
// Core reverses this.
wxRect Wx(const CRect& r)
{
    return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

CRect Core(const wxRect& r)
{
    return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

} // namespace

CTipOfDayWindow::CTipOfDayWindow(wxWindow* parent, CTipOfDayDlg& core)
    : wxDialog(parent, wxID_ANY, "Tip of the Day", wxDefaultPosition, wxSize(460, 300)), m_core(core)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pTip = new wxTextCtrl(this, CTipOfDayDlg::IDC_TIP, wxString::FromUTF8(core.m_strTip), wxDefaultPosition,
                            wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL | wxBORDER_NONE);
    m_pTip->SetBackgroundColour(*wxWHITE);
    m_pTip->SetForegroundColour(*wxBLACK);
    m_pShow = new wxCheckBox(this, CTipOfDayDlg::IDC_SHOW_AT_STARTUP, "&Show tips at startup");
    m_pShow->SetValue(core.m_bShowAtStartup != 0);
    auto* next = new wxButton(this, CTipOfDayDlg::IDC_NEXT_TIP, "&Next Tip");
    m_pClose = new wxButton(this, wxID_OK, "&Close");
    m_pClose->SetDefault();
    // There is no Cancel button, so Escape is mapped to Close.
    SetEscapeId(wxID_OK);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pShow, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(next, 0, wxRIGHT, kGap);
    row->Add(m_pClose, 0);
    auto* all = new wxBoxSizer(wxVERTICAL);
    // The spacer pushes the button row to the bottom. The tip control is in no sizer; LayOut
    // places it.
    all->AddStretchSpacer(1);
    all->Add(row, 0, wxEXPAND | wxALL, kGap);
    SetSizer(all);
    SetMinSize(wxSize(460, 300));
    Layout();

    next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNextTip(); });
    Bind(wxEVT_PAINT, &CTipOfDayWindow::OnPaint, this);
    // The event is not skipped, so wxDialog's own size handling does not run and LayOut has to
    // call Layout itself.
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { LayOut(); });
    LayOut();
    CentreOnParent();
    m_pClose->SetFocus();
}

CTipOfDayWindow::~CTipOfDayWindow()
{
    // The child controls still exist here, as the base class destroys them after this body.
    m_core.m_bShowAtStartup = m_pShow->GetValue() ? 1 : 0;
    m_core.OnClose();
}

void CTipOfDayWindow::OnNextTip()
{
    if (m_core.OnNextTip())
        m_pTip->ChangeValue(wxString::FromUTF8(m_core.m_strTip));
}

void CTipOfDayWindow::LayOut()
{
    // The sizer must run first: the tip's place is measured from where the Close button ends up.
    Layout();
    const TipOfDayLayout layout = LayOutTipOfDay(Core(GetClientRect()), Core(m_pClose->GetRect()));
    m_pTip->SetSize(Wx(layout.tip));
    m_pTip->Raise();
    Refresh();
}

void CTipOfDayWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    const TipOfDayLayout layout = LayOutTipOfDay(Core(GetClientRect()), Core(m_pClose->GetRect()));
    const wxRect area = Wx(layout.area);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kStripGrey));
    dc.DrawRectangle(area.x, area.y, layout.strip, area.height);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(area.x + layout.strip, area.y, area.width - layout.strip, area.height);
    const wxBitmap bulb = wxArtProvider::GetBitmap(wxART_TIP, wxART_OTHER, wxSize(32, 32));
    if (bulb.IsOk())
        dc.DrawBitmap(bulb, area.x + (layout.strip - bulb.GetWidth()) / 2, area.y + bulb.GetHeight(), true);
    dc.SetPen(*wxBLACK_PEN);
    // DrawLine leaves out its end point and GetRight is the last pixel inside, so the + 1 makes
    // the line reach the edge.
    dc.DrawLine(area.x + layout.strip, area.y + layout.heading, area.GetRight() + 1, area.y + layout.heading);
    wxFont font = GetFont();
    // A heading height of 50 gives letters 30 pixels high; the lower bound keeps the size at 1 or
    // more.
    font.SetPixelSize(wxSize(0, std::max(1, static_cast<int>(layout.heading * 0.6f))));
    font.SetWeight(wxFONTWEIGHT_BOLD);
    // Arial where it is installed; else the dialog's own face, bold.
    if (wxFontEnumerator::IsValidFacename("Arial"))
        font.SetFaceName("Arial");
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString heading = wxString::FromUTF8(LoadStringOr(IDS_TIP_HEADING, "Did You Know..."));
    const int textHeight = dc.GetTextExtent(heading).GetHeight();
    // Bottom-aligned at 5 pixels above the heading line.
    dc.DrawText(heading, area.x + layout.strip + 5, area.y + layout.heading - 5 - textHeight);
}

void ShowTipOfTheDay(wxWindow* parent, const std::string& dataFolder, int& numTipDay, int& showTipDay)
{
    CTipOfDayDlg core(numTipDay, showTipDay);
    if (!core.Load(CTipOfDayDlg::TipsFilePath(dataFolder))) {
        // No window is made on this path, so its destructor cannot call OnClose for the core.
        core.OnClose();
        return;
    }
    // Declared after core, the window is destroyed first and can still write to it.
    CTipOfDayWindow window(parent, core);
    window.ShowModal();
}
