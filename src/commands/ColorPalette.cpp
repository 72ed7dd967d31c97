/*
 * Turns colour choices into palette entries, COLORREF values and control texts. Both ways of
 * choosing in the popup, a cell click or a colour from the system dialog, set m_nChosen and then
 * update the recency ranks, after which the colour button reads the result through GetChosenColor.
 * Popups built with the default argument share one set of tables, so a choice in one shows in the
 * next. The RGB dialog and the custom colours bypass those tables.
 */
#include "commands/ColorPalette.h"

#include "platform/DialogCore.h"
#include "platform/Prompt.h"
#include "platform/SettingsStore.h"
#include "util/StringIds.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The static system palette, stored palette-relative.
constexpr std::array<COLORREF, PALETTE_SIZE> kInitialColors = {
    0x02000000, 0x02000080, 0x02008000, 0x02008080, 0x02800000, 0x02800080, 0x02808000,
    0x02C0C0C0, 0x02C0DCC0, 0x02F0CAA6, 0x02F0FBFF, 0x02A4A0A0, 0x02808080, 0x020000FF,
    0x0200FF00, 0x0200FFFF, 0x02FF0000, 0x02FF00FF, 0x02FFFF00, 0x02FFFFFF,
};

// 1, 3, ..., 19 for the first ten entries, then 20, 18, ..., 2.
constexpr std::array<std::uint8_t, PALETTE_SIZE> kInitialRanks = {
    1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2,
};

}  // namespace

void CPaletteTables::Reset()
{
    PaletteColorTable = kInitialColors;
    PaletteMruRanks = kInitialRanks;
}

// With rank 7 at the index, ranks 1 to 6 become 2 to 7, the entry gets 1, and 8 to 20 stay. Each
// rank thus still occurs once. An index outside the table changes nothing.
void CPaletteTables::MakeMostRecent(int index)
{
    if (index < 0 || index >= PALETTE_SIZE)
        return;
    // Copied by value before the loop, which compares every entry with the old rank.
    const std::uint8_t rank = PaletteMruRanks[index];
    for (auto& r : PaletteMruRanks) {
        if (r < rank)
            ++r;
    }
    PaletteMruRanks[index] = 1;
}

// Straight after Reset this is entry 10. The final return is a fallback for ranks that hold no 20.
int CPaletteTables::LeastRecentIndex() const
{
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        if (PaletteMruRanks[i] == PALETTE_SIZE)
            return i;
    }
    return PALETTE_SIZE - 1;
}

CPaletteTables& PaletteTables()
{
    // Built on the first call and then kept, so the returned reference stays valid for later
    // callers.
    static CPaletteTables tables;
    return tables;
}

CPoint PlacePalettePopup(const CRect* anchor, CPoint cursor, CSize popup, CSize screen)
{
    CPoint pos = anchor ? CPoint(anchor->left, anchor->bottom) : cursor;
    // On a screen 600 high, a popup 100 high under an anchor from 560 to 580 would end at 680, so
    // it moves to 560 - 100 = 460. Without an anchor it would go to 500.
    if (pos.y + popup.cy > screen.cy)
        pos.y = (anchor ? anchor->top : screen.cy) - popup.cy;
    if (pos.x + popup.cx > screen.cx)
        pos.x = screen.cx - popup.cx;
    return pos;
}

void CColorPaletteDlg::SelectColor(COLORREF color)
{
    int index = -1;
    for (int i = 0; i < PALETTE_SIZE && index < 0; ++i) {
        if (m_tables.PaletteColorTable[i] == color)
            index = i;
    }
    // Plain red 0x000000FF does not match the stored 0x020000FF, so it takes over a cell of its
    // own. The cell must be picked before MakeMostRecent moves the ranks.
    if (index < 0) {
        index = m_tables.LeastRecentIndex();
        m_tables.PaletteColorTable[index] = color;
    }
    m_nChosen = index;
    m_tables.MakeMostRecent(index);
}

bool CColorPaletteDlg::OnColorCell(int id)
{
    if (id < IDC_FIRST_CELL || id > IDC_LAST_CELL)
        return false;
    // Cell IDs run in table order: 5103 is entry 2.
    m_nChosen = id - IDC_FIRST_CELL;
    m_tables.MakeMostRecent(m_nChosen);
    return true;
}

int CColorPaletteDlg::OnCommand(int id)
{
    if (OnColorCell(id))
        return IDOK;
    if (id == IDC_MORE_COLORS)
        return 0;
    return CDialogCore::OnCommand(id);
}

int CColorPaletteDlg::OnMoreColors(std::optional<COLORREF> chosen)
{
    if (!chosen)
        return 0;
    SelectColor(*chosen);
    return IDOK;
}

// Before a choice m_nChosen is -1, and the result is CLR_INVALID.
COLORREF CColorPaletteDlg::GetChosenColor() const
{
    if (m_nChosen < 0 || m_nChosen >= PALETTE_SIZE)
        return CLR_INVALID;
    return m_tables.PaletteColorTable[m_nChosen];
}

COLORREF ColorFromRgbFields(int red, int green, int blue)
{
    return RGB(red, green, blue);
}

CRgbFields RgbFieldsFromColor(COLORREF color)
{
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

namespace {

constexpr const char* kCustomColorSection = "CustomColor";
constexpr COLORREF kCustomColorDefault = 0xFFFFFF;

} // namespace

// The fixed span extent makes callers pass exactly 16 colours, matching keys "0" to "15".
void LoadCustomColors(const ISettingsStore& store, std::span<COLORREF, CUSTOM_COLOR_COUNT> colors)
{
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i)
        colors[static_cast<size_t>(i)] = static_cast<COLORREF>(
            store.GetInt(kCustomColorSection, std::to_string(i), static_cast<int>(kCustomColorDefault)));
}

void SaveCustomColors(ISettingsStore& store, std::span<const COLORREF, CUSTOM_COLOR_COUNT> colors)
{
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i)
        store.WriteInt(kCustomColorSection, std::to_string(i), static_cast<int>(colors[static_cast<size_t>(i)]));
}

void CRgbColorDlg::OnInitDialog()
{
    const CRgbFields fields = RgbFieldsFromColor(m_crColor);
    m_nRed = fields.red;
    m_nGreen = fields.green;
    m_nBlue = fields.blue;
    // Puts the three numbers into their controls, so the members must be set first.
    UpdateData(false);
    m_controls.text[IDC_PREVIEW] = ColorButtonText(ColorFromRgbFields(m_nRed, m_nGreen, m_nBlue));
    m_controls.focus = IDC_RED;
}

void CRgbColorDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CheckedInt(dx, IDC_BLUE, m_nBlue, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_GREEN, m_nGreen, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_RED, m_nRed, IDS_ENTER_INTEGER);
}

// m_crColor changes only after all three fields pass their check; until then it keeps the colour
// given to the constructor.
int CRgbColorDlg::OnCommand(int id)
{
    if (id == IDOK) {
        if (!UpdateData(true))
            return 0;
        m_crColor = ColorFromRgbFields(m_nRed, m_nGreen, m_nBlue);
        return IDOK;
    }
    return CDialogCore::OnCommand(id);
}

COLORREF CRgbColorDlg::PreviewColor(const std::string& red, const std::string& green, const std::string& blue)
{
    // Leading blanks and a sign, then digits; anything else counts as 0.
    const auto number = [](const std::string& text) {
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        while (end && (*end == ' ' || *end == '\t'))
            ++end;
        // The whole text must be used up, apart from trailing blanks: "300 " gives 300 & 0xFF =
        // 44, while "12a" gives 0.
        return end && end != text.c_str() && *end == '\0' ? static_cast<int>(value & 0xFF) : 0;
    };
    return ColorFromRgbFields(number(red), number(green), number(blue));
}

bool CColorButtonCore::ApplyPaletteResult(int result, const CColorPaletteDlg& popup)
{
    // Both tests must pass before the button's colour changes, so Cancel leaves it as it was.
    if (result != IDOK || popup.m_nChosen < 0)
        return false;
    m_crColor = popup.GetChosenColor();
    return true;
}

bool CColorButtonCore::ApplyRgbResult(int result, COLORREF rgbColor)
{
    if (result == IDOK)
        m_crColor = rgbColor;
    return true;
}

std::string ColorButtonText(COLORREF color)
{
    // The text takes ten characters and a terminator, which fits.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(color));
    return text;
}

COLORREF ColorButtonValue(const std::string& text)
{
    // Exactly ten characters are required, the length ColorButtonText writes, so the shorter
    // "0x0000FF" falls back to white.
    if (text.size() != 10 || text.compare(0, 2, "0x") != 0)
        return 0x00FFFFFF;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str() + 2, &end, 16);
    return end && *end == '\0' ? static_cast<COLORREF>(value) : 0x00FFFFFF;
}

void DDX_ColorButton(CDataExchange& dx, int id, COLORREF& color)
{
    // The text starts from the current colour for the trip to the control. When saving, the
    // control's text replaces it and is parsed back.
    std::string text = ColorButtonText(color);
    dx.Text(id, text);
    if (dx.m_bSaveAndValidate)
        color = ColorButtonValue(text);
}
