// The view's line table and the line being built: where lines start, the
// rectangle they flow in, the floats beside them and how far layout
// reached. The layout services of the view and the element layouts read
// and move these while a walk runs.
#pragma once

#include <vector>

#include "util/Geometry.h"
#include "model/LineRecord.h"

struct ViewLineTable {
    // One record per visual line; the pending line is the next one's
    // record while it is filled.
    std::vector<LineRecord> m_lines;
    int m_currentLine = 0;
    LineRecord m_pendingLine = LineRecord::Empty();
    // The line being built: where it began, its top, the pen x and the
    // bottom of its tallest piece.
    CRect m_lineBox;
    // Where lines start, the space below each line and the rectangle the
    // lines flow in.
    int m_flowLeft = 10;
    int m_flowTop = 10;
    int m_lineSpacing = 4;
    CRect m_layoutRect{10, 10, 100000, 100000};
    int m_layoutWidth = 0;
    // The object-alignment code of the document's current object (-1 none).
    int m_currentObjectAlign = OBJALIGN_NONE;
    // Where the current line's text or object was drawn.
    int m_textX = 0;
    int m_textY = 0;
    // Floating objects of the current layout; emptied before each layout.
    std::vector<FloatRecord> m_leftFloats;
    std::vector<FloatRecord> m_rightFloats;
    // The pieces on the current line of a centred or right-aligned
    // paragraph, each with the shift the alignment gave it: the line moves
    // as one, by the shift of the piece that saw most of it.
    struct AlignedPiece {
        CElement* element;
        int index;
        int shift;
    };
    std::vector<AlignedPiece> m_alignedPieces;
    int m_alignedLine = -1;
    // How far layout reached: the widest content, the lowest line top, the
    // union of the placed boxes (inverted while none) and the page extent
    // (left -1 while empty).
    int m_contentRight = 0;
    int m_pageBottom = 0;
    CRect m_drawnBounds{100000, 100000, -100000, -100000};
    CRect m_rcPageExtent{-1, 0, 0, 0};
};
