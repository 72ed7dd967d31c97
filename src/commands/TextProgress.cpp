/*
 * Keeps a progress bar's range, position, caption and colours, and works out what a paint should
 * show. Fraction is the common base: FilledWidth scales it to pixels for both SetPos and Paint,
 * and Paint also turns it into the percentage. SetPos redraws at once, while caption and text
 * switches only mark the window for a later repaint.
 */
#include "commands/TextProgress.h"

#include <cstdio>

CTextProgress::CTextProgress(COLORREF highlight, COLORREF window)
    : m_barColour(highlight), m_bgColour(window), m_textColour(highlight), m_textBkColour(window)
{
}

void CTextProgress::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
}

void CTextProgress::GetRange(int& lower, int& upper) const
{
    lower = m_nLower;
    upper = m_nUpper;
}

double CTextProgress::Fraction() const
{
    if (m_nLower >= m_nUpper)
        return 0.0;
    // Converting before subtracting avoids integer overflow on wide ranges.
    return (static_cast<double>(m_nPos) - m_nLower) / (static_cast<double>(m_nUpper) - m_nLower);
}

int CTextProgress::FilledWidth(int width) const
{
    // Position 50 in 0 to 200 over 150 pixels gives 37.5, so 37.
    return static_cast<int>(Fraction() * width);
}

int CTextProgress::SetPos(int pos)
{
    // Without a window the position is not stored either.
    if (!m_pWindow)
        return -1;
    const int previous = m_nPos;
    m_nPos = pos;
    const int filled = FilledWidth(m_pWindow->ClientWidth());
    if (filled != m_nLastWidth) {
        m_nLastWidth = filled;
        m_pWindow->RedrawNow();
    }
    return previous;
}

int CTextProgress::SetStep(int step)
{
    const int previous = m_nStep;
    m_nStep = step;
    return previous;
}

void CTextProgress::SetShowText(bool show)
{
    // Compared before the assignment below, while m_bShowText still holds the old setting.
    if (m_pWindow && show != m_bShowText)
        m_pWindow->Invalidate();
    m_bShowText = show;
}

void CTextProgress::SetWindowText(const std::string& text)
{
    if (text == m_strCaption)
        return;
    m_strCaption = text;
    if (m_pWindow)
        m_pWindow->Invalidate();
}

ProgressPaint CTextProgress::Paint(int width) const
{
    ProgressPaint paint;
    if (m_nLower >= m_nUpper)
        return paint;
    paint.draw = true;
    paint.barWidth = FilledWidth(width);
    paint.showText = m_bShowText;
    if (!m_bShowText)
        return paint;
    if (!m_strCaption.empty()) {
        paint.text = m_strCaption;
    } else {
        char buffer[32];
        // Truncated, not rounded: 2 of 3 shows 66%.
        std::snprintf(buffer, sizeof buffer, "%d%%", static_cast<int>(Fraction() * 100.0));
        paint.text = buffer;
    }
    return paint;
}
