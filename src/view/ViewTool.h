// A mouse tool that takes the view's presses, moves and releases first
// while it runs (drawing area shapes, resizing, and the like), and the
// factory that makes one for a press.
#pragma once

#include <memory>

#include "util/Geometry.h"

class CInputView;

class CViewTool {
public:
    virtual ~CViewTool() = default;
    // Each answers true when the tool took the event; a tool that answers
    // false is done and the view deletes it.
    virtual bool OnLButtonDown(CInputView& view, int flags, CPoint point) = 0;
    virtual bool OnMouseMove(CInputView& view, int flags, CPoint point) = 0;
    virtual bool OnLButtonUp(CInputView& view, int flags, CPoint point) = 0;
    virtual bool OnRButtonDown(CInputView&, int, CPoint) { return false; }
};

// Makes the tool a press asks for. The tools live with the view's
// commands, above the view: they hand their maker in; without one no
// press makes a tool.
class CViewToolFactory {
public:
    using Maker = std::unique_ptr<CViewTool> (*)(CInputView& view, int flags, CPoint point);
    static std::unique_ptr<CViewTool> CreateToolAt(CInputView& view, int flags, CPoint point);
    static void SetMaker(Maker maker);
};
