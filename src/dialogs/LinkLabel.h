// A static text that dialogs use for a coloured heading, a flashing hint
// or a link: its own text colour, background and font, an optional border
// or sunken edge, flashing every 500 ms, and, with the link flag set, a
// click opens its text (a web address or a file) in the default browser.
#pragma once

#include <string>

#include <wx/cursor.h>
#include <wx/font.h>
#include <wx/stattext.h>
#include <wx/timer.h>

class IProgramLauncher;

// The flashing of a text, without a window: while flashing, each tick
// flips the phase and shows either nothing (phase was 0) or the text the
// flashing started with (phase was 1).
class CFlashPhase {
public:
    void Start(std::string text)
    {
        m_strSaved = std::move(text);
        m_nPhase = 0;
        m_bFlashing = true;
    }
    // Ends the flashing; the text to show again.
    const std::string& Stop()
    {
        m_bFlashing = false;
        return m_strSaved;
    }
    // One tick: the text to show now.
    std::string Tick()
    {
        const int was = m_nPhase;
        m_nPhase = 1 - m_nPhase;
        return was == 0 ? std::string() : m_strSaved;
    }
    bool IsFlashing() const { return m_bFlashing; }
    int GetPhase() const { return m_nPhase; }
    const std::string& GetSavedText() const { return m_strSaved; }

private:
    std::string m_strSaved;
    int m_nPhase = 0;
    bool m_bFlashing = false;
};

class CLinkLabel : public wxStaticText {
public:
    // launcher null: the application's.
    CLinkLabel(wxWindow* parent, wxWindowID id, const wxString& text = wxString(),
               IProgramLauncher* launcher = nullptr);
    ~CLinkLabel() override;

    // Every setter returns the label, so calls chain.
    CLinkLabel& SetText(const wxString& text);
    CLinkLabel& SetTextColor(const wxColour& colour);
    CLinkLabel& SetBkColor(const wxColour& colour);
    CLinkLabel& SetFontBold(bool bold);
    CLinkLabel& SetFontUnderline(bool underline);
    CLinkLabel& SetFontItalic(bool italic);
    // The character height in pixels.
    CLinkLabel& SetFontSize(int size);
    // At most 31 characters of the name are used.
    CLinkLabel& SetFontName(const wxString& name);
    CLinkLabel& SetSunken(bool sunken);
    CLinkLabel& SetBorder(bool border);
    // Clicks open the text only while the link flag is set.
    CLinkLabel& SetLink(bool link);
    // The cursor over the label; wxNullCursor keeps the default one.
    CLinkLabel& SetLinkCursor(const wxCursor& cursor);
    // Stops a running flash (the text comes back); with flash set, starts
    // flashing the current text every 500 ms.
    CLinkLabel& FlashText(bool flash);

    bool IsLink() const { return m_bLink; }
    bool IsFlashTimerRunning() const { return m_timer.IsRunning(); }
    const CFlashPhase& GetFlash() const { return m_flash; }
    // What the flash timer does every 500 ms.
    void OnFlashTimer();
    // What a left click does: opens the text when the label is a link.
    // True when it was handed to the browser.
    bool OpenLink();

private:
    void ApplyFont();
    void SetWindowStyleBit(long bit, bool on);
    void OnTimer(wxTimerEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    wxFont m_font;
    CFlashPhase m_flash;
    bool m_bLink = true;
    wxTimer m_timer;
    IProgramLauncher* m_pLauncher;
};
