// The tools that edit a hot spot of an image map by its handles: a
// polygon's corners (or the whole polygon by its centre), a rectangle's
// corners (or the whole rectangle), a circle's rim (or the whole circle).
// The outline follows the pointer while the button is held; the release
// writes the new COORDS, relative to the image, in one undo step. A right
// press on a handle offers the area's menu (Add Point, Delete Point and
// Delete for a polygon, Delete for the others).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "util/Geometry.h"
#include "view/ViewTool.h"

class CAreaElement;
class CElement;

// What the three tools share: the target AREA (an image's hot spot under
// the press becomes the target), the press, and the commit of COORDS.
class CAreaTool : public CViewTool {
public:
    // An IMG whose map had a hot spot under the last hit test hands over
    // that AREA; any other element stays the target.
    explicit CAreaTool(CElement* target);

    CElement* m_pTarget = nullptr;
    // The press that started the drag; unset for a tool a right press
    // made, until a left press comes (a release then always commits).
    CPoint m_press{kNoPress, kNoPress};
    static constexpr int kNoPress = -100000;

protected:
    // The target as an AREA of the shape (AreaShape), or null.
    CAreaElement* TargetArea(int shape) const;
    // The point COORDS are relative to: the left top of the image's box.
    static CPoint Origin(CInputView& view, const CAreaElement& area);
    // Whether point lies within 1 pixel of the press in both axes (a
    // click: nothing changes).
    bool IsClick(CPoint point) const;
    // Writes coords (without quotes) as the AREA's COORDS in one undo step
    // of the map, marks the page modified and repaints.
    static void CommitCoords(CInputView& view, CAreaElement& area, const std::string& coords);
    // Shows the area's right-click menu: Hyperlink (on this hot spot),
    // then the point commands when asked for, then Delete.
    void ShowAreaMenu(CInputView& view, CPoint point, bool withPoints);
};

class CPolygonAreaTool : public CAreaTool {
public:
    using CAreaTool::CAreaTool;
    bool OnLButtonDown(CInputView& view, int flags, CPoint point) override;
    bool OnMouseMove(CInputView& view, int flags, CPoint point) override;
    bool OnLButtonUp(CInputView& view, int flags, CPoint point) override;
    bool OnRButtonDown(CInputView& view, int flags, CPoint point) override;

    // Reads the corners (a repeated first corner at the end counts once)
    // and the handle from the target; false when it is no polygon.
    bool Init(CInputView& view);
    // A copy of the current corner after it becomes the dragged corner:
    // it follows the pointer until the next click commits it. False (the
    // tool ends) when the target is no polygon.
    bool AddPoint(CInputView& view);
    // Removes the current corner and commits at once; a polygon keeps at
    // least three corners. Always false: the tool ends.
    bool DeletePoint(CInputView& view);

    // The corners in page points, closed by the first again.
    std::vector<CPoint> m_points;
    std::vector<CPoint> m_startPoints;
    int m_count = 0;
    // The dragged corner, -2 the whole polygon, -1 none.
    int m_handle = -1;
    // -1 new, 1 the menu was shown, 2 a point added or deleted by the menu
    // is pending, 0 done.
    int m_state = -1;

private:
    void Commit(CInputView& view);
};

class CRectAreaTool : public CAreaTool {
public:
    using CAreaTool::CAreaTool;
    bool OnLButtonDown(CInputView& view, int flags, CPoint point) override;
    bool OnMouseMove(CInputView& view, int flags, CPoint point) override;
    bool OnLButtonUp(CInputView& view, int flags, CPoint point) override;
    bool OnRButtonDown(CInputView& view, int flags, CPoint point) override;
    bool Init(CInputView& view);

    // Left top, right top, right bottom, left bottom, left top again.
    std::array<CPoint, 5> m_corners{};
    std::array<CPoint, 5> m_startCorners{};
    // 0 to 3 a corner in that order, -2 the whole rectangle, -1 none.
    int m_handle = -1;
    bool m_menuShown = false;
    bool m_initialised = false;
};

class CCircleAreaTool : public CAreaTool {
public:
    using CAreaTool::CAreaTool;
    bool OnLButtonDown(CInputView& view, int flags, CPoint point) override;
    bool OnMouseMove(CInputView& view, int flags, CPoint point) override;
    bool OnLButtonUp(CInputView& view, int flags, CPoint point) override;
    bool OnRButtonDown(CInputView& view, int flags, CPoint point) override;
    bool Init(CInputView& view);

    CPoint m_centre;
    int m_radius = 0;
    // The centre was pressed: the drag moves the circle; else the rim was,
    // and the drag changes the radius.
    bool m_moveWhole = false;
    bool m_menuShown = false;
    bool m_initialised = false;
};
