// A type toolbar of the main window: an AUI toolbar whose buttons come in
// small (21) and large (35) sizes, with plain or highlight images.
#pragma once

#include <wx/aui/auibar.h>

class CRudToolBar : public wxAuiToolBar {
public:
    // barId: the bar's identifier (its small normal image set, its caption's
    // string id and its command list).
    CRudToolBar(wxWindow* parent, int barId);
    int GetBarId() const { return m_nBarId; }

    // Shows the buttons at the large or small size with the requested
    // styles; nothing happens when nothing changed (unless forced).
    virtual void ApplyStyles(bool large);

    bool m_bNormalImages = true;
    bool m_bHighlight = true;
    bool m_bSwapped = false;

protected:
    int m_nBarId;
};
