// What element layout and drawing see of the view that lays them out: the
// records a walk reads and moves (line table, pass, partial-layout states,
// caret fields, page options), the view's own format, zoom, scroll origin
// and style entries, the box collectors, and the layout and drawing
// services the view implements. Element classes and the tree's walks hold a
// CLayoutContext and include no view header; CInputView derives from it.
//
// The records and the small readers are plain members, so the line reads of
// a layout cost what they cost on the view itself; only the services that
// do real work (closing lines, placing objects, laying a run out) are
// virtual.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/LineRecord.h"
#include "model/TextFormat.h"
#include "model/ViewCaretState.h"
#include "model/ViewLayoutPass.h"
#include "model/ViewLineTable.h"
#include "model/ViewPageOptions.h"
#include "model/ViewPartialLayout.h"
#include "util/ColorRef.h"
#include "util/DeviceContext.h"
#include "util/Geometry.h"

class CRazoruDoc;
class CElement;
class CTreeNode;
class CBodyElement;
class CMarqueeElement;
class CTableElement;

class CLayoutContext {
public:
    virtual ~CLayoutContext();
    CLayoutContext(const CLayoutContext&) = delete;
    CLayoutContext& operator=(const CLayoutContext&) = delete;

    CRazoruDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CRazoruDoc* document) { m_pDocument = document; }

    // --- The view's own current format ----------------------------------
    TextFormat& CharFormat() { return m_charFormat; }
    const TextFormat& CharFormat() const { return m_charFormat; }
    void SetFaceName(const std::string& name) { m_charFormat.faceName = name; }
    // name itself, or the view's default face for "USE_DEFAULT".
    std::string ResolveFaceName(const std::string& name) const;
    const std::string& GetDefaultFace() const { return m_strDefaultFace; }
    void SetDefaultFace(const std::string& face) { m_strDefaultFace = face; }

    // --- Zoom -----------------------------------------------------------
    // Zoomed: zoom on and a scale factor other than 1.0.
    bool IsZoomed() const;
    void SetZoom(bool on, double scaleX, double scaleY);
    double GetScaleX() const { return m_fScaleX; }
    double GetScaleY() const { return m_fScaleY; }
    CPoint GetScrollOrigin() const { return m_ptScrollOrigin; }
    void SetScrollOrigin(CPoint origin) { m_ptScrollOrigin = origin; }

    // --- The records a layout walk reads and moves ----------------------
    ViewLineTable m_lineTable;
    ViewLayoutPass m_pass;
    ViewCaretState m_caret;
    ViewPageOptions m_options;
    // The block start states the next layout may start again at, and the
    // blocks changed since the last layout.
    ViewPartialLayout m_partial;

    // --- Collectors fed by line boxes -----------------------------------
    void RecordObjectBox(const CRect& box, int tagCode) { m_objectBoxes.emplace_back(box, tagCode); }
    void AddSelectionBox(const CRect& box) { m_selectionBoxes.push_back(box); }
    void UpdateElementBoxes(const CElement* element, const CRect& box)
    {
        m_elementBoxes.emplace_back(element, box);
    }
    const std::vector<std::pair<CRect, int>>& ObjectBoxes() const { return m_objectBoxes; }
    const std::vector<CRect>& SelectionBoxes() const { return m_selectionBoxes; }
    const std::vector<std::pair<const CElement*, CRect>>& ElementBoxes() const { return m_elementBoxes; }

    // --- Style entries and page base ------------------------------------
    // Adds an entry of the style-entry table (the key is upper-cased).
    void AddStyleEntry(const std::string& key, const std::string& first, const std::string& second);
    // Looks the key up, upper-cased, then by its part after the last
    // separator; true with the entry's two values when found.
    bool LookupStyleEntry(const std::string& key, std::string& first, std::string& second) const;
    // The entries by upper-cased key, and taking one out (a theme's style
    // entry when another theme is applied).
    const std::map<std::string, std::pair<std::string, std::string>>& StyleEntries() const { return m_styleEntries; }
    void RemoveStyleEntry(const std::string& key) { m_styleEntries.erase(key); }
    // The base folder or URL of the page the view shows.
    const std::string& GetPageBase() const { return m_strPageBase; }
    void SetPageBase(const std::string& base) { m_strPageBase = base; }

    // --- Displayed page and measuring context ---------------------------
    // The page node the view shows (the page's HTML node, or a frame's page
    // root); null until the page is set up.
    CTreeNode* GetDisplayedRoot() const { return m_pDisplayedRoot; }
    void SetDisplayedRoot(CTreeNode* node) { m_pDisplayedRoot = node; }
    // The device context the view measures with (the window's, or the one
    // a test gives); null before there is one.
    CDeviceContext* GetMeasuringDC() const { return m_pMeasuringDC; }
    void SetMeasuringDC(CDeviceContext* dc) { m_pMeasuringDC = dc; }

    // --- The current line and the line table ----------------------------
    // The current line, read from the line box: where the line began, its
    // top, where the next piece goes and the bottom of its tallest piece.
    int LineStartX() const { return m_lineTable.m_lineBox.left; }
    int LineTop() const { return m_lineTable.m_lineBox.top; }
    int PenX() const { return m_lineTable.m_lineBox.right; }
    int LineBottom() const { return m_lineTable.m_lineBox.bottom; }
    bool IsLineEmpty() const { return m_lineTable.m_lineBox.bottom <= m_lineTable.m_lineBox.top; }
    CRect GetLayoutRect() const { return m_lineTable.m_layoutRect; }
    const std::vector<LineRecord>& GetLines() const { return m_lineTable.m_lines; }
    int GetLineCount() const { return static_cast<int>(m_lineTable.m_lines.size()); }
    static FloatRecord* FindFloatIn(std::vector<FloatRecord>& list, const CElement* element);
    FloatRecord* FindFloat(const CElement* element)
    {
        if (FloatRecord* record = FindFloatIn(m_lineTable.m_leftFloats, element))
            return record;
        return FindFloatIn(m_lineTable.m_rightFloats, element);
    }

    // EndLine modes (low 12 bits of its flags) and keep flags.
    enum EndLineFlags : int {
        ENDLINE_APPEND = 0,
        ENDLINE_INSERT = 1,
        ENDLINE_REPLACE = 2,
        ENDLINE_MERGE = 3,
        ENDLINE_KEEP_ALL = 0x1000,  // object-alignment codes and both float bands
        ENDLINE_KEEP_LEFT = 0x2000, // the left float band
        ENDLINE_KEEP_RIGHT = 0x4000, // the right float band
    };
    // Caret update modes: move (creating the caret when needed), recreate,
    // hide.
    enum CaretMode : int { CARET_UPDATE = 1, CARET_RECREATE = 2, CARET_HIDE = 4 };

    // --- Object placement by ALIGN text and font sizes ------------------
    // The object-alignment code an ALIGN text asks for (quoted or not, any
    // case); unknown for an empty or unrecognised value.
    static int PlacementOfAlign(const std::string& alignText, int unknown);
    // The same for an object that never floats: LEFT and RIGHT name the
    // sides of the line (OBJALIGN_LEFT, OBJALIGN_RIGHT).
    static int SidePlacementOfAlign(const std::string& alignText, int unknown);
    // The side a paragraph's alignment gives an object without an ALIGN.
    static int PlacementOfParagraph(int alignment);
    // The pixel height of an HTML font size at dpiY (a size below 0 is a
    // pixel height); lowered (subscript, superscript) takes the next size
    // down.
    static int FontHeightForSize(int size, bool lowered, int dpiY = 96);

    // --- Fills, edges and form fields drawn as pictures (DrawPrimitives.cpp)
    // They also work on a printer context.
    static void FillRectSafe(CDeviceContext& dc, const CRect& rect, COLORREF color);
    static void FillSolidRectSafe(CDeviceContext& dc, int x, int y, int cx, int cy, COLORREF color);
    static void Draw3dRectSafe(CDeviceContext& dc, const CRect& rect, COLORREF topLeft, COLORREF bottomRight);
    static void DrawRuleBox(CDeviceContext& dc, const CRect& rect);
    static int m_nScrollBarWidth;  // the system's vertical scroll-bar width
    static int m_nScrollBarHeight; // the system's horizontal scroll-bar height
    static void DrawEditControl(CDeviceContext& dc, const CRect& box, const std::string& value);
    static void DrawTextAreaControl(CDeviceContext& dc, const CRect& box, const std::string& text);
    static void DrawButtonControl(CDeviceContext& dc, const CRect& box, const std::string& caption);
    // checked: the button's dot, the box's tick.
    static void DrawRadioControl(CDeviceContext& dc, const CRect& box, bool checked = false);
    static void DrawCheckBoxControl(CDeviceContext& dc, const CRect& box, bool checked = false);
    // lines: the option texts of a SELECT, or the element's own text.
    static void DrawSelectControl(CDeviceContext& dc, const CRect& box, const std::vector<std::string>& lines,
                                  bool multiLine);

    // --- Layout services the view implements ----------------------------
    // Empties the table and starts the first line at the margins.
    virtual void ResetLineTable() = 0;
    // Closes the current line into the table (flags: an EndLine mode and
    // keep flags).
    virtual int EndLine(CElement* element, int reserved, int layoutPass, int nextLeft, int gap,
                        const CRect* include, int flags) = 0;
    // Closes the current line when it holds something (bottom below top):
    // its record takes the whole line box and the next line starts below
    // it, spacing further down than the line gap. flags carries the keep
    // flags of EndLine. True when a line was closed.
    virtual bool CloseBlockLine(CElement* element, int spacing, int flags) = 0;
    // The line breaks and gaps around a block element, by tag; phase 100
    // before its content, 101 after it.
    virtual void BreakForBlock(CElement* element, int phase) = 0;
    // rect becomes the layout rectangle, its left and top kept inside the
    // page's margins.
    virtual void SetLayoutRect(const CRect& rect) = 0;
    // How far right (left) something at y with height must start (end) to
    // clear the left (right) floats; x is not used. With an element, only
    // floats in the same table cell that do not come after it count.
    virtual int LeftFloatEdge(int x, int y, CElement* element, int height) const = 0;
    virtual int RightFloatEdge(int x, int y, CElement* element, int height) const = 0;
    // The layout rectangle narrowed by the floats beside the current line.
    virtual CRect GetFreeLineRect() const = 0;
    virtual int GetAvailableWidth() const = 0;
    // Resets a format (the view's current format when null) to the
    // defaults: face "USE_DEFAULT", the default size and colours.
    virtual void ResetTextFormat(TextFormat* format) = 0;
    // The font description of a format; current is true for the current
    // format (whose preformatted flag chooses the fixed-pitch face).
    virtual FontSpec DescribeFormatFont(const TextFormat& format, bool current) const = 0;
    // Lays a run's text out at the pen (m_lineBox.right on the line
    // m_lineBox), storing its pieces in the run and closing lines in the
    // table; returns the width and height covered. font overrides the
    // current format's font.
    virtual CSize LayoutTextRun(const std::string& text, bool preformatted, CDeviceContext* dc, CElement* run,
                                int pass, const FontSpec* font) = 0;
    // Places a picture-shaped inline object on the current line by its
    // object-alignment code and returns its box (in the stored-layout walk
    // the picture and its border are drawn at storedBox instead).
    virtual CRect PlacePicture(CElement* element, int width, int height, int vspace, int hspace, int border,
                               const CPictureSource* picture, CDeviceContext* dc, const CRect& storedBox,
                               int alignCode, COLORREF borderColor) = 0;
    // Places an inline (or floating) object of width x height in the
    // current line; returns its box. The pen x is left where it was.
    virtual CRect PlaceAlignedObject(CElement* element, int width, int height, int reserved, CDeviceContext* dc,
                                     const CRect* storedBox, int border) = 0;
    // Boxes placed and drawn for rules, marquees, tables and areas.
    virtual CRect PlaceRule(const std::string& align, int height, int width) = 0;
    virtual CRect PlaceMarqueeBox(CDeviceContext* dc, CMarqueeElement& marquee) = 0;
    virtual CRect TracePolyline(const int* xs, const int* ys, int count, CDeviceContext* dc) = 0;
    virtual CRect TraceCircle(int cx, int radius, int cy, CDeviceContext* dc) = 0;
    virtual CRect DrawTableBox(const CTableElement& table, const CRect& rect, int border, CDeviceContext* dc) = 0;
    virtual void DrawMarqueeBox(CDeviceContext& dc, COLORREF background, const CRect& rect, int hspace,
                                int vspace, const std::string& text) = 0;

    // --- Drawing services the view implements ---------------------------
    // Tiles a picture from rect's top-left (first and last cut the notches
    // of an inline element spanning lines; (-10000, -10000) means none).
    virtual void DrawPicture(CDeviceContext& dc, const CPictureSource* picture, const CRect& rect, CPoint first,
                             CPoint last, bool clip) = 0;
    // A placed picture from its stored box, with a border of nested frames.
    virtual void DrawPlacedPicture(CDeviceContext& dc, const CPictureSource* picture, const CRect& box,
                                   int hspace, int vspace, int border, COLORREF borderColor) = 0;
    // A text run's laid-out pieces.
    virtual void DrawRunPieces(CDeviceContext& dc, CElement& run) = 0;
    virtual void DrawSelection(CDeviceContext& dc) = 0;
    // The bands of a run's selected characters, one per piece.
    virtual std::vector<CRect> SelectionBands(CDeviceContext& dc, CElement& run) = 0;
    // Asks for a repaint of some pieces of a run without its highlight;
    // returns the area.
    virtual CRect RepaintLinesNow(CElement& run, int firstLine, int lastLine) = 0;
    // Marks an area of the page for repainting (nothing without a window).
    virtual void InvalidatePageRect(const CRect& pageArea) = 0;

    // --- Caret, current element and the view's window -------------------
    // The page's BODY element (null before the page is built).
    virtual CBodyElement* FindBodyElement() const = 0;
    // Makes element current; with updateFormat, a text run's format
    // becomes the document's.
    virtual void SetCurrentElement(CElement* element, bool updateFormat) = 0;
    virtual void UpdateCaret(int mode, int height) = 0;
    // The next and the previous caret stop: 0 with *element replaced, 1
    // when there is none.
    virtual int NextCaretElement(CElement** element, int mode) = 0;
    virtual int PrevCaretElement(CElement** element, int stepCode) = 0;
    // Appends to parent a no-break space the editor keeps for the caret.
    virtual CElement* AppendCaretBlank(CElement* parent, const TextFormat& format) = 0;
    // Something the page shows arrived after reading: the whole page is
    // laid out again and repainted.
    virtual void LayOutAgainForArrival() = 0;
    // The client area's height of the view's window (0 without one).
    virtual int WindowClientHeight() const = 0;
    // Ctrl is held in the mouse handler's key state.
    virtual bool MouseCtrlHeld() const = 0;
    // Where the last image map laid out drew its areas (hit tests of an
    // area without an image box start there).
    virtual CPoint& AreaMapOrigin() = 0;
    // A selection is drawn without the handles of a single object.
    virtual bool SelectionHandlesSuppressed() const = 0;
    // The page's element inventory is rebuilt after the layout.
    virtual void RequestInventoryRefresh() = 0;

protected:
    CLayoutContext();

    CTreeNode* m_pDisplayedRoot = nullptr;

    CRazoruDoc* m_pDocument = nullptr;
    TextFormat m_charFormat;
    std::string m_strDefaultFace = "Times New Roman";

    bool m_bZoom = false;
    double m_fScaleX = 1.0;
    double m_fScaleY = 1.0;
    CPoint m_ptScrollOrigin;

    std::vector<std::pair<CRect, int>> m_objectBoxes;
    std::vector<CRect> m_selectionBoxes;
    std::vector<std::pair<const CElement*, CRect>> m_elementBoxes;

    std::map<std::string, std::pair<std::string, std::string>> m_styleEntries;
    std::string m_strPageBase;
    CDeviceContext* m_pMeasuringDC = nullptr;
};
