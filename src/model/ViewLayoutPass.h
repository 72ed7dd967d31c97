// Which walk over the page tree runs, the requests for the next layout,
// and the state a walk carries from one element to the next (table cell
// measuring, block spacing, object placement).
#pragma once

#include "model/ElementStyle.h"
#include "util/Geometry.h"

class CFontAdvances;
class CElement;

// The walk the view is in. The layout code asks it through the flags of
// ViewLayoutPass, so that the walk and the flags cannot disagree.
enum class LayoutWalk : unsigned char {
    Measuring, // text runs report the width they need; no line is placed
    Placing,   // lines go into the line table and boxes are stored
    Painting,  // elements draw the boxes the placing walk stored
};

struct ViewLayoutPass {
    LayoutWalk m_walk = LayoutWalk::Measuring;
    bool MeasuringPass() const { return m_walk == LayoutWalk::Measuring; }
    bool Placing() const { return m_walk == LayoutWalk::Placing; }
    bool PaintPass() const { return m_walk == LayoutWalk::Painting; }
    // Lines are placed or drawn (any walk but the measuring one).
    bool PaintingWalk() const { return m_walk != LayoutWalk::Measuring; }

    // The page must be laid out before it is painted again.
    bool m_needsLayout = false;
    // The next layout omits the measuring walk.
    bool m_skipMeasurePass = false;
    // Text runs must not reuse their previous pieces.
    bool m_fullRelayout = false;
    // Inline objects stay on the current line; text does not wrap.
    bool m_keepOnLine = false;
    bool m_noWrap = false;
    // The character-width table of the run being laid out.
    CFontAdvances* m_charWidths = nullptr;
    // How many times a run was measured and broken afresh (not reused).
    int m_nRunMeasureCount = 0;
    // Layouts of the page since the view was made (whole or partial), and
    // line relayouts done in place.
    int m_nPageLayouts = 0;
    int m_nFastLineRelayouts = 0;

    // Set while a table cell measures its content; the measured content
    // width and height it collects; the application's cell-measuring mode.
    bool m_bCellMeasuring1 = false;
    bool m_bCellMeasuring2 = false;
    bool m_bCellMeasureMode = false;
    int m_nMeasuredWidth = 0;
    int m_nMeasuredHeight = 0;
    // Everything a cell's content stores while the second flag is set
    // (left -1 while empty): the content's extent.
    CRect m_rcCellExtent{-1, -1, -1, -1};
    void WidenCellExtent(const CRect& box)
    {
        if (box.right >= box.left)
            m_rcCellExtent.GrowExtent(box);
    }
    int m_nElementWidthOut = 0;
    // Indentation and box insets.
    int m_nIndentation = 0;
    BoxSides m_boxInsets;
    // Placement code of the last object (-1 while a cell measures).
    int m_nLastPlacement = 0;
    // The object position written by object placement.
    CPoint m_ptObjectPos;
    // Spacing after a closing P.
    int m_nParagraphSpacing = 13;
    // The pen start of the current list item's text.
    int m_nItemTextX = 0;
    // UL and OL elements open around the element being laid out, and the
    // pen x where the outermost of them began; a nested UL places its
    // items from there.
    int m_nListDepth = 0;
    int m_nOuterListLeft = 0;
    // Set while a FORM must not break the line before it.
    bool m_bSuppressFormBreak = false;
    // The table's row cursor (rows laid out so far) and its cell spacing,
    // set by the table layout; a row after the first breaks that much lower.
    int m_nTableRowCursor = 0;
    int m_nTableCellSpacing = 0;

    // Partial relayout: layout and drawing stop before the sibling node
    // holding the stop element; the relayout starts at the relayout-start
    // element (elements before it keep their lines while the flag is set);
    // the clipped drawing walk sets the draw-stop mark once it has drawn
    // the relayout-start element.
    const CElement* m_pStopElement = nullptr;
    const CElement* m_pRelayoutStart = nullptr;
    bool m_bBeforeRelayoutStart = false;
    bool m_bDrawStop = false;
};
