// The view's mouse state: the press and the pending drag, what lies under
// the pointer, the double click a third press may follow, and the running
// tracking mode's points.
#pragma once

#include <string>
#include <vector>

#include "util/Geometry.h"

class CElement;
class CPictureSource;

struct ViewMouseState {
    // A page point that is not set.
    static constexpr int kUnset = -100000;
    // Where the left button went down; unset from the release on.
    CPoint m_pressPoint{kUnset, kUnset};
    // The drag timer runs after a press inside the selection; the press
    // that started it.
    bool m_dragPending = false;
    CPoint m_dragPressPoint{kUnset, kUnset};
    // What lies under the pointer (CViewMouse::CursorKind).
    int m_cursorKind = 0;
    // When the last double click came (the window's clock), -1 none: a
    // press soon after it is the third click.
    long long m_doubleClickMs = -1;
    // The points given in the running tracking mode, and how many end it.
    std::vector<CPoint> m_trackPoints;
    int m_trackNeeded = 0;
    // The press of a handle drag, the cursor kind it started on and the
    // object whose handle it drags.
    CPoint m_handleDragStart{kUnset, kUnset};
    int m_handleCursorKind = 0;
    CElement* m_pTrackElement = nullptr;
    // The box the last resize feedback showed (empty: none yet): a
    // proportional resize of a picture commits it.
    CRect m_lastFeedbackBox;
    // What a drag shows while it runs (a tool's border lines or resize
    // box, a tracking mode's rectangle): polylines in page points, painted
    // over the page after the selection mark. A change repaints the old and
    // the new lines' boxes; nothing is inverted or read back.
    std::vector<std::vector<CPoint>> m_feedback;
    // A picture a tool shows over the page while it runs (the text on a
    // picture following the pointer), and the box it is drawn in; the tool
    // owns the picture. Null: none.
    const CPictureSource* m_pFeedbackPicture = nullptr;
    CRect m_feedbackPictureBox;
    // Where the pointer last hovered (the link tip's image-map test).
    CPoint m_hoverPoint{kUnset, kUnset};
    // The key bits (CInputView::MouseKeyState) that came with the last
    // mouse event: hit tests read Ctrl here, never from the keyboard.
    int m_keyFlags = 0;
    // The left top of the box the last hot-spot outlines were traced over
    // (an image's box): the hot spots' handle tests measure from it.
    CPoint m_mapOrigin;
    // The link tip's text as the window shows it (each view window has a
    // tip of its own).
    std::string m_linkTip;
};
