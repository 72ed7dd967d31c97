// The windows of the palette popup (template 5100) and of the RGB dialog
// (template 412), both run through the dialog runner.
#pragma once

#include <array>
#include <optional>
#include <span>

#include <wx/dialog.h>

#include "commands/ColorPalette.h"

class wxButton;

// The palette popup: a modal window with no caption holding the 20 cells
// and "&More...". It opens under its anchor (at the cursor without one),
// kept on the screen, and holds the mouse: a press outside it cancels, a
// press or release over a cell chooses that cell.
class CColorPaletteWindow : public wxDialog {
public:
    CColorPaletteWindow(wxWindow* parent, CColorPaletteDlg& core);

    CColorPaletteDlg& GetCore() const { return m_core; }
    // A press of a cell (5101 to 5120) or of "More..." (5121).
    void Press(int id);
    // The child showing a cell or "More..." (its window id is its own, as
    // the cell ids are the toolkit's stock ids).
    wxWindow* FindControl(int id) const;
    // Ends the popup with IDOK or IDCANCEL and gives the mouse back.
    void EndPopup(int result);

    int ShowModal() override;

private:
    void PlaceOnScreen();
    void OnMouse(wxMouseEvent& event);
    void OnMoreColors();

    CColorPaletteDlg& m_core;
    std::array<wxWindow*, PALETTE_SIZE> m_cells{};
    wxButton* m_more = nullptr;
};

// Runs the system colour dialog, fully open, on the 16 custom colours
// (which keep what the user defines there): the colour chosen, with high
// byte 0, or nothing after Cancel.
std::optional<COLORREF> RunSystemColorDialog(std::span<COLORREF, CUSTOM_COLOR_COUNT> customColors);
