// Pictures and image maps: IMG, MAP and AREA.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "elements/ElementClass.h"

class CImageElement : public CElementClass<CImageElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    // A copy of USEMAP (empty when none).
    std::string GetUseMap() const { return m_strUseMap; }

    LeanString m_strSrc;
    LeanString m_strUseMap;
    LeanString m_strAlt;
    LeanString m_strBorder;
    LeanString m_strWidth;
    LeanString m_strHeight;
    LeanString m_strHSpace;
    LeanString m_strVSpace;
    LeanString m_strLowSrc;
    LeanString m_strIsMap;
    LeanString m_strOnMouseOver;
    LeanString m_strOnMouseOut;
    LeanString m_strLocalPicture; // the file the picture was loaded from
    int m_nRemote = 0;             // nonzero when the picture was fetched
    int m_nPictureEdited = 0;
    // Recorded by layout: the 1-based line of the view's line table and
    // the serial of the element that starts it.
    int m_nLineIndex = 0;
    int m_nLineStartSerial = 0;
    int m_nResized = 0; // cleared after a resize

    // --- Picture, layout and drawing (ImageLayout.cpp) ---
    ~CImageElement() override;
    // Opens the picture of SRC once (resolved against the page's folder)
    // through the application's picture cache; a missing picture leaves
    // none, and the placeholder is shown. A web picture is fetched on a
    // worker: the placeholder shows until it arrives, then the page is laid
    // out again with it.
    void LoadPicture(CInputView* view);
    // Whether a web picture is on its way.
    bool IsFetchingPicture() const { return m_nPictureFetch != 0; }
    CPicture* GetPicture() const { return m_pPicture; }
    // Open phase: loads the picture, reads the sizes and places the box.
    CSize Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // Draws the picture (or the placeholder) and its border in the placed
    // box; a float draws in its float record's box.
    void Draw(CInputView* view, CDeviceContext& dc, int phase) override;
    // Parsed by layout: the border, the size (-1: the picture's own) and
    // the spaces around it. The placement code (-1 inline, 3 to 6 vertical
    // codes, 7 and 8 floats) is the element's placement mark.
    int m_nBorder = 0;
    int m_nWidth = -1;
    int m_nHeight = -1;
    int m_nVSpace = 0;
    int m_nHSpace = 0;

private:
    void ReleasePicture();
    CPicture* m_pPicture = nullptr;
    bool m_bPictureLoaded = false;
    LeanString m_strPicturePath; // what the picture was opened from
    int m_nPictureFetch = 0;      // the application's fetch number, 0: none
    void FetchWebPicture(const std::string& url);
};

class CMapElement : public CElementClass<CMapElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    static std::span<const AttributeRow> OwnAttributes();
};

enum AreaShape : int {
    AREA_NONE = -1,
    AREA_RECT = 0,
    AREA_CIRCLE = 1,
    AREA_POLYGON = 2,
    AREA_DEFAULT = 3,
};

class CAreaElement : public CElementClass<CAreaElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    std::string GetHref() const override { return m_strHref; }

    LeanString m_strShape;
    LeanString m_strHref;
    LeanString m_strCoords;
    LeanString m_strAlt;
    LeanString m_strTarget;
    int m_nShape = AREA_RECT;
    CPoint m_ptImageOrigin; // view coordinates COORDS are relative to
    CElement* m_pImage = nullptr; // the IMG the area belongs to (working state)
};

// The shape SHAPE names by keyword prefix (RECT, CIRCLE, POLY, DEFAULT:
// "rectangle", "circ" and "poly" match); AREA_NONE for no match.
int AreaShapeOf(const std::string& shape);
