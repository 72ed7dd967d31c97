/*
 * Does the arithmetic and drawing of a grid that fills its columns from top to bottom.
 * MoveClipChoice and ClipCellRect share one numbering, index = row + rows * column, and must be
 * given the same rowsPerColumn to agree on where a clip lies.
 */
#include "wizards/ClipArtGrid.h"

#include <algorithm>

#include "platform/MetafilePlayer.h"
#include "util/AppHoldings.h"
#include "util/ColorRef.h"
#include "util/DeviceContext.h"
#include "util/PictureFitting.h"

int MoveClipChoice(ClipGridKey key, int current, int count, int rowsPerColumn)
{
    if (count <= 0)
        return -1;
    const int rows = std::max(rowsPerColumn, 1);
    // Rounded up: 10 items in columns of 4 make 3 columns, and lastRow below is 1.
    const int columns = (count + rows - 1) / rows;
    const int index = std::clamp(current, 0, count - 1);
    const int column = index / rows;
    const int row = index % rows;
    // The last item's row in the last column.
    const int lastRow = count % rows == 0 ? rows - 1 : count % rows - 1;
    int newColumn = column;
    int newRow = row;
    switch (key) {
    case ClipGridKey::Left:
        if (column > 0) {
            // With those 10 items, Left from item 1 reaches item 9, as row 1 exists in the last
            // column. From item 2 it does not, so the last item is taken.
            newColumn = column - 1;
        } else if (lastRow >= row) {
            newColumn = columns - 1;
        } else {
            return count - 1;
        }
        break;
    case ClipGridKey::Right:
        newColumn = (column + 1) % columns;
        break;
    case ClipGridKey::Up:
        if (row > 0) {
            newRow = row - 1;
        } else if (column == 0) {
            return count - 1;
        } else {
            newColumn = column - 1;
            newRow = rows - 1;
        }
        break;
    case ClipGridKey::Down:
        if (index == count - 1)
            return 0;
        if (row + 1 < rows) {
            newRow = row + 1;
        } else {
            // A next column exists here, because the last item has already returned 0 above.
            newRow = 0;
            newColumn = column + 1;
        }
        break;
    case ClipGridKey::Home:
        return 0;
    case ClipGridKey::End:
        return count - 1;
    }
    // The clamp catches a short last column: Right from item 7 of 10 in columns of 4 computes 11
    // and lands on 9.
    return std::clamp(newRow + rows * newColumn, 0, count - 1);
}

CRect ClipCellRect(int index, int rowsPerColumn, int firstColumn)
{
    const int rows = std::max(rowsPerColumn, 1);
    // Item 6 in columns of 4 with firstColumn 1 gets the cell (0, 178, 86, 267). Columns scrolled
    // out have a negative left.
    const int left = (index / rows - firstColumn) * kClipCellWidth;
    const int top = (index % rows) * kClipCellHeight;
    return CRect(left, top, left + kClipCellWidth, top + kClipCellHeight);
}

void DrawClipCell(CDeviceContext& dc, const std::string& path, const CRect& cell, bool chosen)
{
    dc.FrameRect(cell, RGB(255, 255, 255));
    // A metafile plays into the cell; any other file is a picture.
    if (!PlayMetafileFile(path, nullptr, &dc, cell))
        if (CAppHoldings* app = AppHoldings())
            DrawPictureFitted(app->OpenPicture(path, -1, 0), cell, dc);
    // Drawn last, so that the blue covers the white frame.
    if (chosen)
        dc.FrameRect(cell, RGB(0, 0, 255));
}
