/*
 * Keeps a clipboard in memory and the process-wide slot through which callers reach the current
 * one.
 */
#include "platform/Clipboard.h"

namespace {
ServiceSlot<IClipboard, CMemoryClipboard> g_clipboard;
} // namespace

bool CMemoryClipboard::Open()
{
    // Opens do not nest: a second Open before Close fails.
    if (m_bOpenFails || m_bOpen)
        return false;
    m_bOpen = true;
    return true;
}

void CMemoryClipboard::Close()
{
    m_bOpen = false;
}

bool CMemoryClipboard::Offer(const std::string& text, const std::string* html)
{
    ++m_nOffers;
    m_text = text;
    m_bHasText = true;
    // An offer without HTML also clears the HTML of the previous offer, so both kinds come from
    // the same copy.
    m_bHasHtml = html != nullptr;
    m_html = html ? *html : std::string();
    return true;
}

bool CMemoryClipboard::GetText(std::string* text)
{
    if (!m_bHasText)
        return false;
    *text = m_text;
    return true;
}

bool CMemoryClipboard::GetHtml(std::string* bytes)
{
    if (!m_bHasHtml)
        return false;
    *bytes = m_html;
    return true;
}

IClipboard& GetClipboard()
{
    return g_clipboard.Get();
}

IClipboard* SetClipboard(IClipboard* clipboard)
{
    return g_clipboard.Set(clipboard);
}
