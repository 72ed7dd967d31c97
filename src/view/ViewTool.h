// A mouse tool that takes the view's presses, moves and releases first
// while it runs (drawing area shapes, resizing, and the like).
#pragma once

#include "util/Geometry.h"

class CInputView;

class CViewTool {
public:
    virtual ~CViewTool() = default;
    // Each answers true when the tool took the event.
    virtual bool OnLButtonDown(CInputView& view, int flags, CPoint point) = 0;
    virtual bool OnMouseMove(CInputView& view, int flags, CPoint point) = 0;
    virtual bool OnLButtonUp(CInputView& view, int flags, CPoint point) = 0;
};
