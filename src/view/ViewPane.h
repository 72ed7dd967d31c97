// The view as a pane of its frame: window creation, focus, the
// page-changed notification, activation, the active-pane highlight, the
// page's background sound and its name lists (ViewPane.cpp). The view owns
// one; callers reach it through CInputView::Pane().
#pragma once

#include <string>
#include <vector>

#include "util/Geometry.h"
#include "view/ViewPaneState.h"

class CDeviceContext;
class CInputView;

class CViewPane {
public:
    explicit CViewPane(CInputView& view) : m_view(view) {}
    CViewPane(const CViewPane&) = delete;
    CViewPane& operator=(const CViewPane&) = delete;

    ViewPaneState& State() { return m_state; }
    const ViewPaneState& State() const { return m_state; }

    // After the window was made: an editing view applies its theme.
    void OnCreate();
    void OnSetFocus();
    void OnKillFocus();
    // Called after every edit; answers what the Html Tree rebuild answers.
    // Clearing the flag never clears the document's modified state.
    bool SetModified(bool modified);
    void ActivatePane();
    // Flips the active-pane highlight and repaints its band (toggle false:
    // repaints it as it stands).
    void TogglePaneHighlight(bool toggle);
    // Draws the highlight, when on, inside the client area shown at pageArea.
    void DrawPaneHighlight(CDeviceContext& dc, const CRect& pageArea);
    void SetBackgroundSound(const std::string& sound, const std::string& loop);
    void RebuildNameLists();
    // A page just read is tidied and keeps the lists its reader built.
    void TidyAndTakeNameLists(std::vector<std::string> names, std::vector<std::string> ids);

private:
    CInputView& m_view;
    ViewPaneState m_state;
};
