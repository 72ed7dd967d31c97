// The view's mouse: the left press, release and moves, the right press,
// the drag timer, the running mouse tool, the tracking modes, and what the
// mouse selects (ViewMouse.cpp, ViewMouseSelect.cpp, ViewMousePointer.cpp).
// The view owns one; the window reaches it through CInputView::Mouse().
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "util/CommandIds.h"
#include "util/Geometry.h"
#include "util/StringIds.h"
#include "view/ViewMouseState.h"

class CAreaElement;
class CCommandTarget;
class CDeviceContext;
class CElement;
class CInputView;
class CPictureSource;
class CViewTool;

// What a tracking mode that needs a command above the view (merging the
// cells between two points) runs when it ends with its points: commands
// register their function at start-up; without one the mode commits
// nothing. The function records its own undo step.
class CViewTrackingCommits {
public:
    using Commit = void (*)(CCommandTarget& target, CPoint first, CPoint second);
    static void SetCommit(int command, Commit commit);
    static Commit GetCommit(int command);
    // The same for a mode that hands over all its points (the area shapes
    // of an image map): the mode and the points in the order given.
    using PointsCommit = void (*)(CCommandTarget& target, int command, const std::vector<CPoint>& points);
    static void SetPointsCommit(int command, PointsCommit commit);
    static PointsCommit GetPointsCommit(int command);
};

class CViewMouse {
public:
    explicit CViewMouse(CInputView& view) : m_view(view) {}
    // A tool still running goes with the view.
    ~CViewMouse();
    CViewMouse(const CViewMouse&) = delete;
    CViewMouse& operator=(const CViewMouse&) = delete;

    ViewMouseState& State() { return m_state; }
    const ViewMouseState& State() const { return m_state; }

    // Page points; flags are CInputView::MouseKeyState bits.
    void OnLButtonDown(int flags, CPoint point);
    void OnLButtonUp(int flags, CPoint point);
    void OnLButtonDblClk(int flags, CPoint point);
    void OnMouseMove(int flags, CPoint point);
    void OnRButtonDown(int flags, CPoint point);
    // A tick of the drag timer: the held press drags the selection.
    void OnTimer(int id);
    // Drops a running mouse tool and tracking mode without committing
    // anything (Esc, Undo, Redo, Copy, Paste), with their feedback.
    void CancelTracking();
    // Makes tool the running mouse tool (a command starts one); false, and
    // the tool is dropped, while another runs.
    bool StartTool(std::unique_ptr<CViewTool> tool);
    CViewTool* ActiveTool() const { return m_pActiveTool; }
    // Shows a drag's feedback lines (page points) in place of the last
    // ones: both boxes are repainted. ClearFeedback repaints where they were.
    void ShowFeedback(std::vector<std::vector<CPoint>> lines);
    void ClearFeedback();
    // A circle as a feedback line: a closed line of short chords.
    static std::vector<CPoint> CircleFeedbackLine(CPoint centre, int radius);
    // The radius of the circle drawn from its centre to point: the
    // distance rounded by adding one half.
    static int CircleRadius(CPoint centre, CPoint point);
    // Shows a picture over the page in box (page points) in place of the
    // last one shown, null to show none; the caller keeps the picture
    // alive while it shows. ClearFeedback takes it away too.
    void ShowFeedbackPicture(const CPictureSource* picture, const CRect& box);
    // Paints the feedback over the page (the view's paint calls it last).
    void PaintFeedback(CDeviceContext& dc);

    // What lies under the pointer; the window shows a pointer for each.
    // 2 to 9 are the handles of the selected object (as the document's
    // handle test numbers them), 8 and 9 also a cell's bottom and right
    // edge; 10 and 13 come from table layout.
    enum CursorKind : int {
        CURSOR_ARROW = 0,
        CURSOR_LINK = 1,    // a link while Ctrl is held
        CURSOR_TEXT = 11,   // text
        CURSOR_MARGIN = 12, // left of the page's flow: a click selects the line
        CURSOR_SAME_AS = 14,
        CURSOR_TABLE_ROW = 15,    // a table's left edge
        CURSOR_TABLE_COLUMN = 16, // a table's top edge
    };
    // The timer a press inside the selection starts, and its delay: held
    // that long the press becomes a drag.
    static constexpr int kDragTimerId = 100;
    static constexpr int kDragDelayMs = 200;
    // A release at most this far from the press (in x and in y) is a click.
    static constexpr int kClickSlop = 5;
    // A drag within this many pixels of a client edge scrolls by the step.
    static constexpr int kAutoScrollMargin = 30;
    static constexpr int kAutoScrollStep = 80;
    // Commands the mouse posts: follow the link under the pointer, and the
    // main window's status text for the hovered element.
    static constexpr int kCmdFollowLink = ID_FOLLOW_LINK;
    static constexpr int kCmdUpdateStatus = ID_UPDATE_LINE_COLUMN;

    // Selects from one page point to the other: the first is the anchor,
    // the caret goes to the second.
    void SelectBetweenPoints(CPoint from, CPoint to);
    // Selects from the anchor (the press point when there is none) to point.
    void ExtendSelectionTo(CPoint point);
    // Selects the paragraph (P, TD or TH) under a point (the third click).
    void SelectParagraphAt(int flags, CPoint point);
    // Selects the visual line of the view's line table that holds y;
    // false when nothing was selected.
    bool SelectLineAt(int y);
    // Selects the row (left edge) or column (top edge) of the table under
    // point whose cells' first pieces span the point; the whole table when
    // no cell does.
    void SelectTableRowOrColumn(CPoint point);
    // The TABLE whose edges select its rows or columns from a point: the
    // table of the element under the point (under), else the first table
    // whose left or top edge lies within 3 pixels; null when none.
    CElement* TableAtPoint(CPoint point, CElement* under);
    // After a selection from first to last that crosses cells: two cells of
    // one table select the rectangle of cells between them; ends in
    // different tables select the table holding the other whole (or each
    // end's table). True when it changed the selection marks.
    bool SelectCellBlock(CElement* first, CElement* last);
    // Whether a press at point lands in the selection and may become a
    // drag (a floating object under it is selected first).
    bool PressStartsDrag(CPoint point);
    // Whether a page point lies on the selection: a selected element's box,
    // or within the selected characters of a run.
    bool HitTestSelectionForDrag(CPoint point);
    // Starts dragging a resize handle of the selected object under point;
    // false when there is none.
    bool BeginHandleDrag(CPoint point, bool shift);
    // Tracking modes (area shapes, handle drags, merging over cells, colour
    // picks): started by their commands or a press on a handle; a mode
    // started while another runs ends that one first. EndTracking commits
    // when enough points were given, takes the feedback away and goes idle
    // (ViewMouseTracking.cpp).
    void BeginTracking(int command, int pointsNeeded);
    void EndTracking();
    // Shows what the running tracking mode shows for the pointer; false
    // when no mode runs or the mode only waits for a release.
    bool DrawTrackingFeedback(CPoint point);
    // The document's current format follows the caret's element.
    void SyncCurrentFormat();
    // Shows (or hides) the link tip for the element under the pointer.
    void UpdateLinkTip(CElement* element);
    // The link tip's text, by string id: how to follow a link.
    static constexpr unsigned kLinkTipText = IDS_LINK_TIP;

private:
    // Gives the running tool, then a new tool from the factory, the event
    // (which: 0 press, 1 move, 2 release, 3 right press); true when a tool
    // took it.
    bool DispatchToTool(int which, int flags, CPoint point);
    // The press arrives while the double click it follows still counts.
    bool IsThirdClick() const;
    // What lies under the pointer (CursorKind), and the link under it
    // while Ctrl is held (the caret record's m_pLinkElement).
    int ComputeCursorKind(int flags, CPoint point);
    // Scrolls towards a client edge the pointer is near while dragging.
    void AutoScrollNear(CPoint point);
    // The release of a click (not a drag) on the page.
    void ClickAt(CPoint point);
    // The release of a drag: the caret follows the pointer.
    void FinishDragAt(CPoint point);
    // Makes an object the only selection, with its handles.
    void SelectObject(CElement* object);
    // The hot spot of the image element's map under a page point (null
    // for no image or none there), remembered by the image and, by
    // serial, for the Hyperlink command (ViewCommandMemory).
    CAreaElement* PointHotSpotAt(CElement* element, CPoint point);
    // The element and caret offset under a page point, nothing moved.
    std::pair<CElement*, int> ElementAndOffsetAt(CPoint point);
    // The element the pointer hovers, for the status text and link tip.
    void HoverAt(CPoint point);
    // The view shows a page: its root is not the tree's own root and has a
    // BODY child.
    bool ShowsPage() const;
    // The page area the feedback lines cover, with the pen's width.
    CRect FeedbackArea() const;
    // The box a handle drag shows for the pointer at point; empty while the
    // pointer is on the wrong side of the fixed edge.
    CRect HandleDragBox(int command, CPoint point) const;
    // Commits a handle drag: the object takes the dragged box.
    void CommitHandleDrag(int command);

    CInputView& m_view;
    ViewMouseState m_state;
    // The running mouse tool, or null.
    CViewTool* m_pActiveTool = nullptr;
};
