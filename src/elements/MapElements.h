// Client-side image maps: MAP and the AREA hot spots it holds.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "elements/ElementClass.h"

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
