// Embedded objects: APPLET with its PARAMs, OBJECT, EMBED (plug-ins and
// movies) and BGSOUND.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "elements/ElementClass.h"
#include "util/ColorRef.h"

class CLayoutContext;
class CDeviceContext;

// The box of an APPLET, OBJECT or EMBED: an empty frame of the element's
// size on its line, or floating beside the lines at the left or right
// (ALIGN=LEFT or RIGHT), where it has resize handles. Working state of
// layout, refreshed by each measuring pass and never copied.
struct ObjectBox {
    int boxWidth = 0;
    int boxHeight = 0;
    // The placement from ALIGN (1 LEFT, 2 RIGHT, 3 CENTER, 4 MIDDLE,
    // 5 BOTTOM, 6 TOP), else the paragraph's alignment (1, 2 or 3).
    int placement = 0;

    // --- Layout (ObjectLayout.cpp) ---
    // Each layout: the size from WIDTH and HEIGHT (a number of pixels; a
    // percentage counts as its number, an empty one as 0) plus twice
    // HSPACE and VSPACE, and the placement from element's ALIGN. The ALIGN
    // text stays as read whatever it says.
    void Measure(CElement& element, const std::string& width, const std::string& height,
                 const std::string& hspace, const std::string& vspace);
    // Places the box: a float 7 pixels below the current line at the left
    // or right edge (its real box in the view's float list, a 1 x 1 place
    // in the line, result {1, 1}), else inline on the line (result its
    // size).
    CSize Place(CLayoutContext* view, CElement& element, CDeviceContext* dc) const;
    bool Floats() const;
    // Layout's open phase: Measure, then Place; {0, 0} at the close phase
    // or for a skipped element.
    CSize LayOut(CLayoutContext* view, int phase, CDeviceContext* dc, CElement& element, const std::string& width,
                 const std::string& height, const std::string& hspace, const std::string& vspace);

    // --- Drawing (ObjectDraw.cpp) ---
    // Draws the frame of the box (a float's in its float box, with its
    // selection frame) and returns the box drawn.
    CRect Draw(CLayoutContext* view, CElement& element, CDeviceContext& dc) const;

    // --- Resize handles (ObjectHitTest.cpp) ---
    // Only a float has handles, and none while Ctrl is held with the
    // mouse: the float record's hit code, tool code and over-handle answer
    // for the point, else -1, -1 and 0.
    static int HitTestHandle(CLayoutContext* view, CElement& element, CPoint point);
    static int ToolAtPoint(CLayoutContext* view, CElement& element, CPoint point);
    static int WantsTool(CLayoutContext* view, CElement& element, CPoint point);
};

// An element laid out as an ObjectBox, with its resize handles.
template <typename Base> class CObjectBoxElement : public Base {
public:
    using Base::Base;
    int HitTestResizeHandle(CLayoutContext* view, CPoint point) override
    {
        return ObjectBox::HitTestHandle(view, *this, point);
    }
    int GetToolAtPoint(CLayoutContext* view, CPoint point, int) override
    {
        return ObjectBox::ToolAtPoint(view, *this, point);
    }
    int WantsToolAtPoint(CLayoutContext* view, CPoint point, int) override
    {
        return ObjectBox::WantsTool(view, *this, point);
    }

    ObjectBox m_box;
};

class CAppletElement : public CElementClass<CAppletElement, CObjectBoxElement<CContainerElement>> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strCode; // quotes removed
    LeanString m_strCodeBase;
    LeanString m_strArchive;
    LeanString m_strAlt;
    LeanString m_strWidth;
    LeanString m_strHeight;
    LeanString m_strHSpace;
    LeanString m_strVSpace;
    // Set by the reader after the applet's content (not copied): the
    // folder of its class files, used as CODEBASE when it has none, and 1
    // when the class files are known to be there.
    LeanString m_strDefaultCodeBase;
    int m_nDefaultCodeBase = 0;
    // Working state of layout (not copied): the enclosing component
    // (RAZADI), found again by every measuring pass.
    CElement* m_pComponent = nullptr;

    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // The box's frame with the label: the component's name ("Clock")
    // inside a component, else "APPLET".
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
    // The label the box shows.
    std::string GetLabel() const;
};

class CParamElement : public CElementClass<CParamElement, CElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    // Attributes without a row are kept as read.
    static constexpr OtherAttributes kOtherAttributes = OtherAttributes::Keep;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    // Whether the PARAM names a file of a component applet: NAME and the
    // CODE of the enclosing APPLET (none under an OBJECT) say so.
    bool IsComponentFile();

    LeanString m_strValue; // quotes removed
};

class CObjectElement : public CElementClass<CObjectElement, CObjectBoxElement<CTagElement>> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strSrc;
    LeanString m_strWidth;
    LeanString m_strHeight;

    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // The box's frame; nothing while its width or height is 0.
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
};

enum EmbedKind : int {
    EMBED_PLUGIN = 0,
    EMBED_MOVIE = 1,
};

class CEmbedElement : public CElementClass<CEmbedElement, CObjectBoxElement<CTagElement>> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strSrc;
    LeanString m_strWidth;
    LeanString m_strHeight;
    int m_nKind = EMBED_PLUGIN;

    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // The box's frame.
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
};

class CBgSoundElement : public CElementClass<CBgSoundElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strSrc;
    LeanString m_strLoop;
};
