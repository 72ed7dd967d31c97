// The clip grid of the gallery: cells of 86 by 89 pixels running down the
// columns, the keys that move its choice, and the drawing of one cell.
#pragma once

#include <string>

#include "util/Geometry.h"

class CDeviceContext;

constexpr int kClipCellWidth = 86;
constexpr int kClipCellHeight = 89;

enum class ClipGridKey { Left, Right, Up, Down, Home, End };

// The item a key moves the choice to among count items in columns of
// rowsPerColumn (at least 1); current is the chosen item (-1: none, read as
// item 0). Left from the first column goes to the same row of the last
// column, or to the last item when that column is shorter; Right wraps to
// the first column; Up from the first item goes to the last, from another
// column's top to the bottom of the one before; Down from the last item
// goes to the first. -1 when there are no items.
int MoveClipChoice(ClipGridKey key, int current, int count, int rowsPerColumn);

// The cell of item index in a grid of rowsPerColumn rows, scrolled
// firstColumn columns to the left.
CRect ClipCellRect(int index, int rowsPerColumn, int firstColumn);

// Draws the clip at path into cell: a white frame, the metafile played
// into the cell or the picture fitted and centred (nothing for a file that
// opens as neither), and a blue frame when chosen.
void DrawClipCell(CDeviceContext& dc, const std::string& path, const CRect& cell, bool chosen);
