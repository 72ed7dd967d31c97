// A type toolbar of the main window: an AUI toolbar whose buttons come in
// small (21) and large (35) sizes, with plain or highlight images.
#pragma once

#include <wx/aui/auibar.h>

#include "shell/ToolBarTables.h"

class CRudToolBar : public wxAuiToolBar {
public:
    // barId: the bar's identifier (its small normal image set, its caption's
    // string id and its command list). The buttons are added at once.
    CRudToolBar(wxWindow* parent, int barId);
    int GetBarId() const { return m_nBarId; }

    // Shows the buttons at the large or small size with the requested
    // styles; nothing happens when nothing changed (unless forced).
    virtual void ApplyStyles(bool large);
    // Lays the buttons out in a column (a bar docked at a side) or a row.
    void SetVertical(bool vertical);
    // The image size in use (21 or 35).
    int GetImageSize() const { return m_bLargeApplied ? kLargeImageSize : kSmallImageSize; }

    bool m_bNormalImages = true;
    bool m_bHighlight = true;
    bool m_bSwapped = false;

protected:
    // The bar's own image choice for the requested styles and size.
    ToolBarImageChoice ChooseImages(bool large) const;
    // Gives every button its pictures for choice (a list or other control
    // in a button's place keeps its place).
    void SetButtonImages(const ToolBarImageChoice& choice);
    // True when the styles or the size differ from those applied, or the
    // next apply is forced; then the applied copies take the new values.
    bool TakeStyles(bool large);

    int m_nBarId;
    bool m_bLargeApplied = false;
    bool m_bHighlightApplied = true;
    bool m_bSwappedApplied = false;
    bool m_bNormalApplied = true;
    bool m_bForceApply = true;

private:
    // The status bar describes the button under the pointer.
    void OnPointer(wxMouseEvent& event);
    int m_nDescribed = wxID_NONE; // the button the status bar describes
};
