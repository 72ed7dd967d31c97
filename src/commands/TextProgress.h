// A progress bar that draws itself: the filled part in the bar colour, the
// rest in the background colour, and a caption (or the percentage) centred
// over both, inverted where the bar covers it. It keeps its own range and
// position and repaints only when the filled width changes by a pixel.
#pragma once

#include <string>

#include "util/ColorRef.h"

// The window the bar draws in.
class IProgressWindow {
public:
    virtual ~IProgressWindow() = default;
    virtual int ClientWidth() const = 0;
    // Repaints the whole control now.
    virtual void RedrawNow() = 0;
    // Marks the whole control for a later repaint.
    virtual void Invalidate() = 0;
};

// What one paint draws over a client area.
struct ProgressPaint {
    bool draw = false; // false: nothing at all (an empty range)
    int barWidth = 0;  // the filled part, from the left edge
    bool showText = false;
    std::string text;
};

class CTextProgress {
public:
    // The system colours the bar starts with (highlight and window).
    CTextProgress(COLORREF highlight, COLORREF window);

    // The window; null: none (SetPos then does nothing).
    void SetWindow(IProgressWindow* window) { m_pWindow = window; }
    // The window was resized: the next SetPos repaints.
    void OnSize() { m_nLastWidth = -1; }

    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Stores pos and repaints when the filled width changed; the previous
    // position, or -1 without a window.
    int SetPos(int pos);
    int GetPos() const { return m_nPos; }
    int StepIt() { return SetPos(m_nPos + m_nStep); }
    int OffsetPos(int amount) { return SetPos(m_nPos + amount); }
    int SetStep(int step);
    void SetShowText(bool show);
    bool GetShowText() const { return m_bShowText; }

    // The window's text: a caption that replaces the percentage (empty:
    // the percentage again).
    void SetWindowText(const std::string& text);
    const std::string& GetWindowText() const { return m_strCaption; }

    void SetBarColour(COLORREF colour) { m_barColour = colour; }
    void SetBgColour(COLORREF colour) { m_bgColour = colour; }
    void SetTextColour(COLORREF colour) { m_textColour = colour; }
    void SetTextBkColour(COLORREF colour) { m_textBkColour = colour; }
    COLORREF GetBarColour() const { return m_barColour; }
    COLORREF GetBgColour() const { return m_bgColour; }
    // The text's colour over the background.
    COLORREF GetTextColour() const { return m_textColour; }
    // The text's colour over the bar.
    COLORREF GetTextBkColour() const { return m_textBkColour; }

    // What a paint of a client area width pixels wide draws.
    ProgressPaint Paint(int width) const;

private:
    // (position - lower) / (upper - lower), not clamped; 0 for an empty range.
    double Fraction() const;
    // The filled part of width pixels, truncated toward zero.
    int FilledWidth(int width) const;

    IProgressWindow* m_pWindow = nullptr;
    int m_nPos = 0;
    int m_nStep = 1;
    int m_nLower = 0;
    int m_nUpper = 100;
    std::string m_strCaption;
    bool m_bShowText = true;
    int m_nLastWidth = -1;
    COLORREF m_barColour;
    COLORREF m_bgColour;
    COLORREF m_textColour;
    COLORREF m_textBkColour;
};
