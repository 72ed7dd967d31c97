// The fonts that layout selects by description: a small table of slots
// shared by every view of the program, each slot with the text height
// measured when it was made and the advance of every character measured so
// far in that font. Layout sums these advances to break lines without
// asking the device context for every string.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "util/DeviceContext.h"

// Advances of the characters of one font, measured once each on first use.
class CFontAdvances {
public:
    // The advance of a character; measured through dc the first time.
    int Advance(char32_t ch, CDeviceContext& dc);
    // The width of the text as the sum of its characters' advances.
    int TextWidth(std::string_view text, CDeviceContext& dc);
    void Clear() { m_widths.clear(); }
    // How many characters had to be measured (each once per font).
    int GetMeasuredCount() const { return m_nMeasured; }

private:
    std::unordered_map<char32_t, int> m_widths;
    int m_nMeasured = 0;
};

class CFontCache {
public:
    static constexpr int kSlotCount = 20;
    // Slot kSlotCount - 1 is the one that gets replaced when the cache is
    // full; a run that remembers it is always described again.
    static constexpr int kReplaceSlot = kSlotCount - 1;

    // Selects the font of spec into dc and returns the font it replaced.
    // A usable index (0 .. kReplaceSlot - 1, holding a font) is selected
    // directly; otherwise the slots are searched for an equal description,
    // and failing that the first free slot (or the last one when all are
    // in use) is filled. index, textHeight and created are optional outs.
    FontSpec SelectCachedFont(CDeviceContext& dc, const FontSpec& spec, int* index, int* textHeight,
                              bool* created);
    // True when index names a slot that holds a font and may be used
    // without describing the font again.
    bool IsUsableSlot(int index) const;
    // The advances of the font in a slot (null for a free or bad slot).
    CFontAdvances* GetAdvances(int index);
    const FontSpec* GetSlotFont(int index) const;
    int GetUseCount(int index) const;
    // Frees every slot.
    void FreeCachedFonts();
    // How many fonts were made (a slot filled or replaced).
    int GetCreatedCount() const { return m_nCreated; }

    // --- The default interface font's widths ---
    // With init: describes the default interface font (the toolkit's
    // default face; the kept description has height 6 and width 0),
    // measures the characters 0 .. 255 in it through dc (16 each without
    // a dc) and returns 0. Without init and with text: the width of the
    // text in that font, so interface text is measured without a device
    // context (characters above 255 count as the font's average width).
    // Otherwise 0.
    int LoadDefaultFontMetrics(bool init, std::string_view text, CDeviceContext* dc);
    const FontSpec& GetDefaultLogFont() const { return m_defaultLogFont; }

private:
    FontSpec m_defaultLogFont;
    std::array<int, 256> m_charWidths{};
    int m_nAverageWidth = 16;
    bool m_bDefaultMeasured = false;

    struct Slot {
        std::optional<FontSpec> font;
        int useCount = 0;
        int textHeight = 0;
        CFontAdvances advances;
    };
    std::array<Slot, kSlotCount> m_slots;
    int m_nCreated = 0;
};
