/*
 * Builds a static text whose look is changed through chained setters and whose text can flash or
 * be opened as a link. The font setters change the label's own m_font and pass it on through
 * ApplyFont, so bold followed by italic gives both. While flashing, the timer asks m_flash for the
 * text to show, and the label on screen may be empty; code that needs the real text must therefore
 * take it from m_flash. A left click goes through OpenLink, which acts only with the link flag
 * set.
 */
#include "dialogs/LinkLabel.h"

#include <wx/settings.h>

#include "platform/OutsidePrograms.h"
#include "util/AppHoldings.h"

namespace {

constexpr int kFlashTimerId = 1;
constexpr int kFlashMs = 500;
constexpr size_t kMaxFaceName = 31;

} // namespace

CLinkLabel::CLinkLabel(wxWindow* parent, wxWindowID id, const wxString& text, IProgramLauncher* launcher)
    : wxStaticText(parent, id, text), m_timer(this, kFlashTimerId), m_pLauncher(launcher)
{
    m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    wxStaticText::SetFont(m_font);
    Bind(wxEVT_TIMER, &CLinkLabel::OnTimer, this, kFlashTimerId);
    Bind(wxEVT_LEFT_DOWN, &CLinkLabel::OnLeftDown, this);
}

CLinkLabel::~CLinkLabel()
{
    m_timer.Stop();
}

CLinkLabel& CLinkLabel::SetText(const wxString& text)
{
    SetLabel(text);
    return *this;
}

CLinkLabel& CLinkLabel::SetTextColor(const wxColour& colour)
{
    SetForegroundColour(colour);
    Refresh();
    Update();
    return *this;
}

CLinkLabel& CLinkLabel::SetBkColor(const wxColour& colour)
{
    SetBackgroundColour(colour);
    return *this;
}

CLinkLabel& CLinkLabel::SetFontBold(bool bold)
{
    m_font.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    ApplyFont();
    return *this;
}

CLinkLabel& CLinkLabel::SetFontUnderline(bool underline)
{
    m_font.SetUnderlined(underline);
    ApplyFont();
    return *this;
}

CLinkLabel& CLinkLabel::SetFontItalic(bool italic)
{
    m_font.SetStyle(italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    ApplyFont();
    return *this;
}

CLinkLabel& CLinkLabel::SetFontSize(int size)
{
    // A size of 0 or less keeps the current height. The width of 0 leaves the toolkit to choose
    // one that suits the height.
    if (size > 0)
        m_font.SetPixelSize(wxSize(0, size));
    ApplyFont();
    return *this;
}

CLinkLabel& CLinkLabel::SetFontName(const wxString& name)
{
    m_font.SetFaceName(name.Left(kMaxFaceName));
    ApplyFont();
    return *this;
}

CLinkLabel& CLinkLabel::SetSunken(bool sunken)
{
    SetWindowStyleBit(wxBORDER_SUNKEN, sunken);
    return *this;
}

CLinkLabel& CLinkLabel::SetBorder(bool border)
{
    SetWindowStyleBit(wxBORDER_SIMPLE, border);
    return *this;
}

CLinkLabel& CLinkLabel::SetLink(bool link)
{
    m_bLink = link;
    return *this;
}

CLinkLabel& CLinkLabel::SetLinkCursor(const wxCursor& cursor)
{
    SetCursor(cursor);
    return *this;
}

CLinkLabel& CLinkLabel::FlashText(bool flash)
{
    // The saved text must be back before a restart reads the label: in the empty phase GetLabel
    // would return "" and the flashing would go on with nothing to show.
    if (m_flash.IsFlashing()) {
        m_timer.Stop();
        SetLabel(wxString::FromUTF8(m_flash.Stop()));
    }
    if (flash) {
        // Started with "New", the label is empty after 500 ms, shows "New" after 1000 ms and is
        // empty again after 1500 ms.
        m_flash.Start(GetLabel().utf8_string());
        m_timer.Start(kFlashMs);
    }
    return *this;
}

void CLinkLabel::OnFlashTimer()
{
    if (m_flash.IsFlashing())
        SetLabel(wxString::FromUTF8(m_flash.Tick()));
}

bool CLinkLabel::OpenLink()
{
    if (!m_bLink)
        return false;
    IProgramLauncher* launcher = m_pLauncher;
    // A launcher given to the constructor takes precedence; the application's is looked up at each
    // click, and only if AppHoldings() is there.
    if (!launcher && AppHoldings())
        launcher = AppHoldings()->GetProgramLauncher();
    // While flashing the text shown may be empty: the link is the text.
    const std::string text = m_flash.IsFlashing() ? m_flash.GetSavedText() : GetLabel().utf8_string();
    return OpenInDefaultBrowser(launcher, text);
}

void CLinkLabel::ApplyFont()
{
    wxStaticText::SetFont(m_font);
    // The cached best size belongs to the old font and would mislead the next layout.
    InvalidateBestSize();
    Update();
    Refresh();
}

void CLinkLabel::SetWindowStyleBit(long bit, bool on)
{
    // All border bits are cleared first, so sunken and simple borders replace each other, and
    // switching either off leaves no explicit border style.
    long style = GetWindowStyleFlag() & ~wxBORDER_MASK;
    if (on)
        style |= bit;
    SetWindowStyleFlag(style);
    Refresh();
}

void CLinkLabel::OnTimer(wxTimerEvent&)
{
    OnFlashTimer();
}

void CLinkLabel::OnLeftDown(wxMouseEvent& event)
{
    OpenLink();
    event.Skip();
}
