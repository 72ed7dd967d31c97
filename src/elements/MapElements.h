// Client-side image maps: MAP and the AREA hot spots it holds.
#pragma once

#include "util/CommandIds.h"
#include "util/LeanString.h"
#include <optional>
#include <string>
#include <vector>

#include "elements/ElementClass.h"

class CImageElement;

class CMapElement : public CElementClass<CMapElement, CTagElement> {
public:
    // A map the editor makes is named "VivadovImageMapN" (the double quotes
    // part of the value) after the document's map counter, which moves on;
    // without an owner the name stays empty.
    CMapElement(CRazoruDoc* owner, const TagTableEntry& row);
    CMapElement() = default;
    // A map read from a page has the name the page gave it, or none.
    void ForgetCreationDefaults() override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    static std::span<const AttributeRow> OwnAttributes();

    // --- Layout (MapLayout.cpp) ---
    // Records its line; at the close phase a map the editor made asks to
    // be removed once no IMG of the page uses it (a map read from the page
    // stays: it may serve another page).
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // Whether an IMG of the view's page has USEMAP "#" and this map's name
    // (case counts).
    bool IsUsed(CLayoutContext* view);
};

enum AreaShape : int {
    AREA_NONE = -1,
    AREA_RECT = 0,
    AREA_CIRCLE = 1,
    AREA_POLYGON = 2,
    AREA_DEFAULT = 3,
};

// The mouse tools that edit hot spots of each shape.
enum AreaTool : int {
    AREA_TOOL_POLYGON = ID_TOOL_POLYGON_AREA,
    AREA_TOOL_RECT = ID_TOOL_RECT_AREA,
    AREA_TOOL_CIRCLE = ID_TOOL_CIRCLE_AREA,
};

// What a handle hit test answers for a hit.
inline constexpr int kAreaHandleHit = 13;
// The handle index of a shape's centre (moving the whole shape).
inline constexpr int kAreaCentreHandle = -2;

// The points of an AREA's COORDS in view coordinates: a rectangle's two
// corners, a circle's centre (with its radius), a polygon's corners;
// values the text lacks count as 0.
struct AreaPoints {
    std::vector<int> xs;
    std::vector<int> ys;
    int radius = 0;
    int Count() const { return static_cast<int>(xs.size()); }
    // The mean of the points (integer division).
    CPoint Mean() const;
    // The bounding box of the points.
    CRect Bounds() const;
};

class CAreaElement : public CElementClass<CAreaElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    std::string GetHref() const override { return m_strHref; }

    // COORDS parsed for the area's shape and moved by origin; nullopt when
    // COORDS without its quotes is empty (MapLayout.cpp).
    std::optional<AreaPoints> GetPoints(CPoint origin) const;
    // The point COORDS are relative to: the image box's left top.
    CPoint ImageOrigin() const { return m_rcImageBox.TopLeft(); }
    // Whether point lies inside the shape: a rectangle with its edges, a
    // circle with its rim, a polygon of 3 or more corners by the even-odd
    // rule; never for another shape.
    bool ContainsPoint(CLayoutContext* view, CPoint point) const;

    // --- Outline and hit tests (MapLayout.cpp) ---
    // While the document's map-area flag is set: the outline of the shape
    // over the image box with its handles and centre mark (drawn with dc
    // when given); the shape's bounding box becomes the line box and the
    // view's map origin the image box's left top.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // 13 when point is within 2 pixels of a handle (the handle index is
    // kept in m_nHandle), else -1.
    int HitTestResizeHandle(CLayoutContext* view, CPoint point) override;
    // The tool of the area's shape, whatever the point.
    int GetToolAtPoint(CLayoutContext* view, CPoint point, int flags) override;
    // 1 over a handle.
    int WantsToolAtPoint(CLayoutContext* view, CPoint point, int flags) override;

    LeanString m_strShape;
    LeanString m_strHref;
    LeanString m_strCoords;
    LeanString m_strAlt;
    LeanString m_strTarget;
    int m_nShape = AREA_RECT;
    // Read with NOHREF: written again while HREF is empty.
    bool m_bNoHref = false;
    // The box of the image the area belongs to (view coordinates), given
    // by the image before each use, and that image's serial number.
    CRect m_rcImageBox;
    int m_nImageSerial = 0;
    // The handle found by the last handle hit test: 0 to n - 1 a point,
    // kAreaCentreHandle the centre; -1 none.
    int m_nHandle = -1;

private:
    // The origin the hit tests measure from: the image box when the area
    // has one, else the view's map origin.
    CPoint HitOrigin(CLayoutContext* view) const;
};

// The shape SHAPE names by keyword prefix (RECT, CIRCLE, POLY, DEFAULT:
// "rectangle", "circ" and "poly" match); AREA_NONE for no match.
int AreaShapeOf(const std::string& shape);

// The image side (MapLayout.cpp, which stands on the view's floor).
// The map name USEMAP gives: without its quotes and every leading "#".
std::string UsedMapName(const CImageElement& image);
// The first MAP of the view's page named as the image's USEMAP says, or
// null.
CElement* FindImageMap(CLayoutContext* view, CImageElement& image);
// The AREAs of the map the image's USEMAP names (quotes and leading "#"
// removed, case counts), in order; empty without such a map.
std::vector<CAreaElement*> FindMapAreas(CLayoutContext* view, CImageElement& image);
// The same, each given the image's box (MapImageBox) and serial first.
std::vector<CAreaElement*> PlaceMapAreas(CLayoutContext* view, CImageElement& image);
// The box an image's hot spots are placed over: its float record's box
// when it floats, else its line box.
CRect MapImageBox(CLayoutContext* view, CImageElement& image);
// Whether Ctrl came with the view's last mouse event.
bool MouseCtrlHeld(const CLayoutContext* view);
// What a floating image's (or boxed object's) record answers about point: whether it is over a
// handle (Wants), the handle hit code 13 or the resize tool; nullopt when
// the image has no float record.
enum class FloatHandleQuestion { Wants, HitCode, ToolCode };
std::optional<int> AskFloatRecord(CLayoutContext* view, CElement& image, CPoint point, FloatHandleQuestion question);
