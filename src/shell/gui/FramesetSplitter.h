// The window of one FRAMESET: a row or a column of cells, each holding a
// pane window or a nested splitter, with a sash between neighbours that
// the user drags to resize them live. The splitter paints the frame
// around each cell: a sunken edge, or the active pane's dark-blue frame
// (two one-pixel rectangles of RGB 0,0,128), and around the whole
// frameset while it is selected as one object. It only places windows:
// the sizes come from its owner, and a drag reports to its listener.
#pragma once

#include <vector>

#include <wx/window.h>

class CFramesetSplitter;

// Told about sash drags: a press on a sash, each live move (the cells'
// sizes have changed), and the release (moved: the pointer went more
// than one pixel from the press).
class IFramesetSashListener {
public:
    virtual ~IFramesetSashListener() = default;
    virtual void OnSashPress(CFramesetSplitter& splitter) = 0;
    virtual void OnSashMove(CFramesetSplitter& splitter) = 0;
    virtual void OnSashRelease(CFramesetSplitter& splitter, bool moved) = 0;
};

class CFramesetSplitter : public wxWindow {
public:
    // Pixels between a cell's edge and its window: the frame drawn around
    // the window needs two, one more keeps the sash easy to catch.
    static constexpr int kInset = 3;
    // The active pane's frame: RGB 0,0,128.
    static const wxColour kActiveFrameColour;

    CFramesetSplitter(wxWindow* parent, IFramesetSashListener* listener);

    // The cells along the direction (rows: top to bottom; columns: left to
    // right) and their sizes in pixels. Windows are made children of this
    // splitter. The last cell takes what the sizes leave of the client
    // area; cells past its end get no room.
    // fixed: per sash, whether it stays where it is (a frame beside it
    // takes no resizing); none given: every sash moves.
    void SetCells(bool rows, std::vector<wxWindow*> windows, std::vector<int> sizes,
                  std::vector<bool> fixed = {});
    bool IsSashFixed(size_t index) const { return index < m_fixed.size() && m_fixed[index]; }
    bool IsRows() const { return m_bRows; }
    size_t GetCellCount() const { return m_cells.size(); }
    wxWindow* GetCellWindow(size_t index) const { return m_cells[index]; }
    const std::vector<int>& GetSizes() const { return m_sizes; }
    // The client length along the direction.
    int GetTotal() const;
    // The cell's window rectangle (client coordinates).
    wxRect GetCellWindowRect(size_t index) const;
    // The sash after cell index (client coordinates); empty when none.
    wxRect GetSashRect(size_t index) const;
    // The sash under a client point, or -1.
    int HitSash(const wxPoint& point) const;
    // Moves the sash after cell index to a client position along the
    // direction (kept within its two cells) and places the windows anew.
    void MoveSash(size_t index, int position);

    // The cell window that carries the dark-blue frame (null: none).
    void SetActiveCell(wxWindow* window);
    wxWindow* GetActiveCell() const { return m_pActive; }
    // The frame around the whole frameset (the frameset selected).
    void ShowActivePaneFrame(bool show);
    bool IsFramesetSelected() const { return m_bFramesetSelected; }
    bool IsDragging() const { return m_nDragSash >= 0; }

    // Places the cell windows for the client size.
    void LayoutCells();

private:
    // The start of each cell along the direction, and one past the last.
    std::vector<int> CellStarts() const;
    wxRect CellRect(int start, int end) const;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void EndDrag(bool moved);
    void RefreshCellFrame(wxWindow* window);

    IFramesetSashListener* m_pListener;
    bool m_bRows = true;
    std::vector<wxWindow*> m_cells;
    std::vector<int> m_sizes;
    std::vector<bool> m_fixed;
    wxWindow* m_pActive = nullptr;
    bool m_bFramesetSelected = false;
    // The sash being dragged (-1: none), where the press was, and where
    // the pointer grabbed the sash relative to its boundary.
    int m_nDragSash = -1;
    wxPoint m_pressPoint;
    int m_nGrabOffset = 0;
    int m_nPressBoundary = 0;
};
