/*
 * Selects fonts through a table of slots and measures text in them. SelectCachedFont hands out a
 * slot index, which a caller can pass back to skip the search or give to GetAdvances to measure.
 * FreeCachedFonts empties the table, after which an old index is refused until its slot is filled
 * again, perhaps with another font. LoadDefaultFontMetrics works apart from the slots and needs
 * its init call first.
 */
#include "view/FontCache.h"

#include "util/Utf8.h"

int CFontAdvances::Advance(char32_t ch, CDeviceContext& dc)
{
    auto it = m_widths.find(ch);
    if (it != m_widths.end())
        return it->second;
    // Measures in whatever font dc holds, so this object's font must be selected there; a wrong
    // width would stay in the map.
    const int width = dc.GetTextExtent(ToUtf8(ch)).cx;
    ++m_nMeasured;
    m_widths.emplace(ch, width);
    return width;
}

int CFontAdvances::TextWidth(std::string_view text, CDeviceContext& dc)
{
    int width = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t length = 1;
        const char32_t ch = DecodeUtf8(text, pos, &length);
        width += Advance(ch, dc);
        // A length of 0 would stop pos from advancing and the loop from ending.
        pos += length == 0 ? 1 : length;
    }
    return width;
}

bool CFontCache::IsUsableSlot(int index) const
{
    // The replace slot is left out because its font can change while a caller still remembers the
    // index.
    return index >= 0 && index < kReplaceSlot && m_slots[static_cast<size_t>(index)].font.has_value();
}

FontSpec CFontCache::SelectCachedFont(CDeviceContext& dc, const FontSpec& spec, int* index, int* textHeight,
                                      bool* created)
{
    if (created)
        *created = false;
    // On this path spec is not looked at, so the caller may pass a placeholder. Only these direct
    // selections raise useCount.
    if (index && IsUsableSlot(*index)) {
        Slot& slot = m_slots[static_cast<size_t>(*index)];
        ++slot.useCount;
        if (textHeight)
            *textHeight = slot.textHeight;
        return dc.SelectFont(*slot.font);
    }
    // size() stands for "no free slot". The search may stop at the first gap because slots are
    // filled from the front and emptied together, so no font lies behind it.
    size_t free = m_slots.size();
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i].font) {
            free = i;
            break;
        }
        if (*m_slots[i].font == spec) {
            if (index)
                *index = static_cast<int>(i);
            if (textHeight)
                *textHeight = m_slots[i].textHeight;
            return dc.SelectFont(*m_slots[i].font);
        }
    }
    const size_t target = free < m_slots.size() ? free : static_cast<size_t>(kReplaceSlot);
    Slot& slot = m_slots[target];
    // Resets the advances and the use count too, since they belong to the font that leaves.
    slot = Slot{};
    slot.font = spec;
    ++m_nCreated;
    if (created)
        *created = true;
    FontSpec previous = dc.SelectFont(spec);
    // Read after SelectFont, as the metrics are those of the selected font.
    slot.textHeight = dc.GetFontMetrics().height;
    if (index)
        *index = static_cast<int>(target);
    if (textHeight)
        *textHeight = slot.textHeight;
    return previous;
}

CFontAdvances* CFontCache::GetAdvances(int index)
{
    // Takes the replace slot too, so a font just put there can be measured. The result describes
    // that font only until the slot is refilled.
    if (index < 0 || index >= kSlotCount || !m_slots[static_cast<size_t>(index)].font)
        return nullptr;
    return &m_slots[static_cast<size_t>(index)].advances;
}

const FontSpec* CFontCache::GetSlotFont(int index) const
{
    if (index < 0 || index >= kSlotCount || !m_slots[static_cast<size_t>(index)].font)
        return nullptr;
    return &*m_slots[static_cast<size_t>(index)].font;
}

int CFontCache::GetUseCount(int index) const
{
    return index >= 0 && index < kSlotCount ? m_slots[static_cast<size_t>(index)].useCount : 0;
}

void CFontCache::FreeCachedFonts()
{
    for (Slot& slot : m_slots)
        slot = Slot{};
}

int CFontCache::LoadDefaultFontMetrics(bool init, std::string_view text, CDeviceContext* dc)
{
    if (init) {
        const FontSpec font{};
        m_defaultLogFont = font;
        m_defaultLogFont.pixelHeight = 6;
        m_charWidths.fill(16);
        m_nAverageWidth = 16;
        if (dc) {
            const FontSpec previous = dc->SelectFont(font);
            for (char32_t ch = 0; ch < 256; ++ch)
                m_charWidths[ch] = dc->GetTextExtent(ToUtf8(ch)).cx;
            m_nAverageWidth = dc->GetFontMetrics().aveCharWidth;
            dc->SelectFont(previous);
        }
        m_bDefaultMeasured = true;
        return 0;
    }
    if (text.empty() || !m_bDefaultMeasured)
        return 0;
    int width = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t length = 1;
        const char32_t ch = DecodeUtf8(text, pos, &length);
        // Characters 0 to 255 use the table; the rest, and a stray byte decoded as kInvalidUtf8,
        // count as the average width.
        width += ch < 256 ? m_charWidths[ch] : m_nAverageWidth;
        pos += length == 0 ? 1 : length;
    }
    return width;
}
