// Format > Same As: the next click on a text gives the selection that
// text's character format and, when it lies in a link, the link as well.
// The tool ends after that one click; a right press ends it unchanged.
#pragma once

#include "view/ViewTool.h"

class CSameAsTool : public CViewTool {
public:
    bool OnLButtonDown(CInputView& view, int flags, CPoint point) override;
    // The pointer shows the Same As cursor while the tool waits.
    bool OnMouseMove(CInputView& view, int flags, CPoint point) override;
    bool OnLButtonUp(CInputView&, int, CPoint) override { return false; }
};
