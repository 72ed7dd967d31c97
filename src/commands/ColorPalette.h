// The colour palette shared by every colour button and palette popup, and
// the window-free halves of the popup, the colour button and the RGB dialog.
// The palette holds 20 colours whose cells never move; recency ranks (1 the
// most recently used, 20 the least) only decide which cell a new colour
// replaces. The tables live for the run and are never saved.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/DialogCore.h"
#include "util/ColorRef.h"
#include "util/Geometry.h"

class ISettingsStore;

inline constexpr int PALETTE_SIZE = 20;

// The run's palette: PaletteColorTable[i] is shown by cell i;
// PaletteMruRanks always holds 1 to 20, each once.
struct CPaletteTables {
    std::array<COLORREF, PALETTE_SIZE> PaletteColorTable{};
    std::array<std::uint8_t, PALETTE_SIZE> PaletteMruRanks{};

    CPaletteTables() { Reset(); }
    // Back to the static system palette (palette-relative values) and its
    // starting ranks.
    void Reset();
    // Entry index gets rank 1; entries that were more recent move down one.
    void MakeMostRecent(int index);
    // The entry holding rank 20.
    int LeastRecentIndex() const;
};

// The one palette of the run.
CPaletteTables& PaletteTables();

// Screen placement of the popup: under the anchor's bottom-left corner (at
// the cursor without an anchor); above the anchor (or against the screen
// bottom without one) when it would leave the screen at the bottom; pushed
// left when it would leave it at the right. Returns the top-left corner.
CPoint PlacePalettePopup(const CRect* anchor, CPoint cursor, CSize popup, CSize screen);

// The palette popup (template 5100): its choice and its effect on the
// shared tables. A click on a cell ends it with IDOK; its window runs
// "More..." itself and hands the result to OnMoreColors.
class CColorPaletteDlg : public CDialogCore {
public:
    enum {
        IDD = 5100,
        IDC_FIRST_CELL = 5101,
        IDC_LAST_CELL = 5120,
        IDC_MORE_COLORS = 5121,
    };

    explicit CColorPaletteDlg(CPaletteTables& tables = PaletteTables()) : m_tables(tables) {}

    int GetTemplateId() const override { return IDD; }
    // A cell chooses its entry and ends the popup with IDOK.
    int OnCommand(int id) override;
    // The system colour dialog's answer to "More...": a colour chosen there
    // is selected (SelectColor) and ends the popup with IDOK; after Cancel
    // (no colour) the popup stays open (0).
    int OnMoreColors(std::optional<COLORREF> chosen);

    // Makes color the chosen, most recently used entry; a colour not in the
    // table (compared in all 32 bits) first replaces the rank-20 entry.
    void SelectColor(COLORREF color);
    // A click on cell id (5101 to 5120): that entry is chosen and becomes the
    // most recent. Returns false for an id outside the cells.
    bool OnColorCell(int id);
    // The colour of the chosen entry; meaningful once something was chosen.
    COLORREF GetChosenColor() const;
    // The palette the popup shows and changes.
    const CPaletteTables& Tables() const { return m_tables; }

    int m_nChosen = -1;
    // The screen rectangle of the window the popup opens under; none opens
    // it at the cursor.
    std::optional<CRect> m_anchor;

private:
    CPaletteTables& m_tables;
};

// The 16 custom colours of the system colour dialog. The settings keep
// them in the section "CustomColor" under the keys "0" to "15", each a
// COLORREF as a decimal number; a missing value reads as white (0xFFFFFF).
inline constexpr int CUSTOM_COLOR_COUNT = 16;
void LoadCustomColors(const ISettingsStore& store, std::span<COLORREF, CUSTOM_COLOR_COUNT> colors);
void SaveCustomColors(ISettingsStore& store, std::span<const COLORREF, CUSTOM_COLOR_COUNT> colors);

// The RGB dialog's colour rule: each field counts by its low byte (300 is
// 44, -1 is 255) and the result has high byte 0.
COLORREF ColorFromRgbFields(int red, int green, int blue);

struct CRgbFields {
    int red = 0;
    int green = 0;
    int blue = 0;
};
// The fields the RGB dialog starts from.
CRgbFields RgbFieldsFromColor(COLORREF color);

// The RGB dialog (template 412) the colour button opens from the keyboard:
// red, green and blue as plain whole numbers, a preview of the colour they
// form, and the colour after OK.
class CRgbColorDlg : public CDialogCore {
public:
    enum {
        IDD = 412,
        IDC_RED = 2046,
        IDC_GREEN = 2047,
        IDC_BLUE = 2048,
        IDC_PREVIEW = 1065,
    };
    // The platform's prompt for a field that holds no whole number.

    explicit CRgbColorDlg(COLORREF color) : m_crColor(color) {}

    int GetTemplateId() const override { return IDD; }
    // The fields from the colour; the focus on Red.
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // OK forms the colour from the fields (a field that holds no whole
    // number keeps the dialog open).
    int OnCommand(int id) override;

    // The preview's colour from the fields' texts as they stand: a text
    // that is no whole number counts as 0, so painting never prompts.
    static COLORREF PreviewColor(const std::string& red, const std::string& green, const std::string& blue);

    int m_nBlue = 0;
    int m_nGreen = 0;
    int m_nRed = 0;
    COLORREF m_crColor;
};

// The colour button's state apart from drawing. A click with the cursor on
// the button came from the mouse and opens the palette; otherwise it came
// from the keyboard and opens the RGB dialog.
class CColorButtonCore {
public:
    COLORREF m_crColor = 0x00FFFFFF;
    std::string m_strCaption;
    COLORREF m_crCaptionColor = 0;

    static bool IsMouseClick(const CRect& windowRect, CPoint cursor) { return windowRect.PtInRect(cursor); }

    // Before the palette runs: the button's colour becomes the popup's
    // chosen, most recent entry (it stays in the table even after Cancel).
    void PreparePalette(CColorPaletteDlg& popup) const { popup.SelectColor(m_crColor); }
    // After the palette: on OK the colour becomes the chosen entry's colour.
    // Returns whether the parent is told of a colour change.
    bool ApplyPaletteResult(int result, const CColorPaletteDlg& popup);
    // After the RGB dialog: on OK the colour becomes its result. The parent
    // is told in both cases (with the old colour after Cancel).
    bool ApplyRgbResult(int result, COLORREF rgbColor);
};

// A colour button's value as dialogs exchange it: the COLORREF in all 32
// bits as "0xXXXXXXXX" (so the palette-relative byte and the "no colour
// yet" 0x00FFFFFF survive). A text that is not such a number reads as
// 0x00FFFFFF.
std::string ColorButtonText(COLORREF color);
COLORREF ColorButtonValue(const std::string& text);
// Exchanges a colour button's colour with the control id.
void DDX_ColorButton(CDataExchange& dx, int id, COLORREF& color);
