// The tool that resizes a floated picture or applet by one of the eight
// handles of its box: the box follows the pointer while the button is
// held, and the release writes the new WIDTH and HEIGHT in one undo step.
#pragma once

#include <array>

#include "util/Geometry.h"
#include "view/ViewTool.h"

class CElement;

class CResizeTool : public CViewTool {
public:
    explicit CResizeTool(CElement* target) : m_pTarget(target) {}
    bool OnLButtonDown(CInputView& view, int flags, CPoint point) override;
    bool OnMouseMove(CInputView& view, int flags, CPoint point) override;
    bool OnLButtonUp(CInputView& view, int flags, CPoint point) override;

    // Reads the handles from the target's float record; false without one.
    bool Init(CInputView& view);

    CElement* m_pTarget;
    // The handles of the box from the left top clockwise (corners and side
    // middles), and the first again: the feedback is the line through them.
    std::array<CPoint, 9> m_handles{};
    // The pressed handle, 0 to 7; -1 none.
    int m_nHandle = -1;
    CPoint m_press;

private:
    void SetBox(const CRect& box);
};
