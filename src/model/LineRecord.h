// One visual line of the editing view's line table, and the float record
// of an object that floats beside lines.
#pragma once

#include "util/CommandIds.h"
#include "util/Geometry.h"

class CElement;

// Object-alignment codes of a line, set from the ALIGN value of inline
// objects placed on it.
enum ObjectAlignCode : int {
    OBJALIGN_NONE = -1,
    OBJALIGN_CLEARED = 0,
    OBJALIGN_LEFT = 1,
    OBJALIGN_RIGHT = 2,
    OBJALIGN_CENTER = 3,
    OBJALIGN_MIDDLE = 4,
    OBJALIGN_BOTTOM = 5,
    OBJALIGN_TOP = 6,
    OBJALIGN_FLOAT_LEFT = 7,
    OBJALIGN_FLOAT_RIGHT = 8,
};

struct LineRecord {
    int left = 0;
    int top = 0;
    int right = 0; // right end of what was placed on the line
    int bottom = 0;
    int reserved = 0;
    int extraDepth = 0;        // extra depth below the line's text
    CRect leftFloatBand;       // left floats beside the line; all zero when none
    CRect rightFloatBand;      // right floats; (W, 0, W, 0) when none
    int objectAlignLeft = 0;   // code while the paragraph is left-aligned
    int objectAlignCenter = 0; // code while it is centred
    int objectAlignRight = 0;  // code while it is right-aligned
    int spare = 0;

    CRect Box() const { return {left, top, right, bottom}; }
    void SetBox(const CRect& box)
    {
        left = box.left;
        top = box.top;
        right = box.right;
        bottom = box.bottom;
    }
    // The object-alignment slot read while the paragraph has alignment.
    int& ObjectAlignFor(int alignment);
    int ObjectAlignFor(int alignment) const
    {
        return const_cast<LineRecord*>(this)->ObjectAlignFor(alignment);
    }
    // What a reader sees where no table exists: zeros, no alignment codes.
    static LineRecord Empty()
    {
        LineRecord r;
        r.objectAlignLeft = r.objectAlignCenter = r.objectAlignRight = OBJALIGN_NONE;
        return r;
    }
    friend bool operator==(const LineRecord&, const LineRecord&) = default;
};

// The box of an object that floats left or right, in page pixels.
struct FloatRecord {
    CRect box;
    CElement* element = nullptr;

    // The eight resize handles of the box are hit within 5 pixels; the
    // element argument is not used.
    bool IsOverHandle(CElement* element, int x, int y) const;
    int HandleToolCode(CElement* element, int x, int y) const; // ID_TOOL_RESIZE or -1
    int HandleHitCode(CElement* element, int x, int y) const;  // 13 or -1
    // The element's selection frame on the box, unless the box is empty.
    void DrawSelectionFrame(class CLayoutContext* view, class CDeviceContext& dc);
};
