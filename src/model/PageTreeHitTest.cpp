// Hit tests over the line rectangles that layout left in the elements:
// the element under a point (exact, nearest, or the cell edge a table tool
// needs), the element that owns a view line, the object crossed when the
// caret moves between lines, and the bookkeeping of recorded line indices
// when a line is inserted into the view's line table. Every search is a
// loop, so deep pages need no deep stack.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TagTable.h"

namespace {

// The start value for gaps and distances, so that the first real candidate replaces it.
constexpr int kFarAway = 100000;

// Lists and table parts: never hit by the nearest-element search itself.
bool IsListOrTablePart(int tag)
{
    return tag == TAG_DIR || tag == TAG_OL || tag == TAG_UL || tag == TAG_TD || tag == TAG_TH || tag == TAG_TR;
}

bool IsCell(int tag) { return tag == TAG_TD || tag == TAG_TH; }

// Inclusive containment, as the box tests of the nearest search use it.
bool Holds(const CRect& r, CPoint p)
{
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

// Zero anywhere between the left and right edges, so elements above or below the point compete by
// their vertical gap alone.
int HorizontalGap(const CRect& r, int x)
{
    if (r.left <= x && x <= r.right)
        return 0;
    return std::min(std::abs(x - r.left), std::abs(x - r.right));
}

// Unlike the horizontal gap, this is not zero between the edges: with top 10 and bottom 30, y = 20
// gives 10.
int VerticalGap(const CRect& r, int y) { return std::min(std::abs(y - r.top), std::abs(y - r.bottom)); }

// Changes the line alone; the caret's column and offset are handed back as they are.
void SetCaretLine(CElement* e, int line) { e->SetCaret(e->GetCaretColumn(), e->GetCaretOffset(), line); }

// Adds one to a recorded line index that is set.
void Bump(int& index)
{
    if (index != -1)
        ++index;
}

// Used together with BumpLastLines for an element that moves down as a whole. An element that
// encloses the new line gets BumpLastLines alone, so it grows while its start stays.
void BumpFirstLines(CElement* e)
{
    Bump(e->Marks()->openPhaseLine);
    if (e->GetStartLine() != -1)
        e->SetStartLine(e->GetStartLine() + 1);
    Bump(e->Marks()->closeFirstLine);
}

void BumpLastLines(CElement* e)
{
    Bump(e->Marks()->closePhaseLine);
    if (e->GetEndLine() != -1)
        e->SetEndLine(e->GetEndLine() + 1);
    Bump(e->Marks()->closeLastLine);
}

} // namespace

// Takes a whole subtree out of the plain search, since FindElementAtPoint skips visited elements
// until the next round begins.
void CPageTree::MarkSubtreeVisited(CTreeNode* node)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node))
        if (CElement* e = n->GetElement())
            e->SetVisited(true);
}

void CPageTree::ClearVisitedMarks(CTreeNode* node)
{
    // A new round of marks: every element's mark is clear at once, without
    // a walk over the page on every selection query and hit test. Walks
    // start from a view's root, and none runs inside another.
    (void)node;
    ++s_nVisitedMarkClears;
    // The round is one static counter for all elements, so this also ends the marks made for any
    // other view.
    ++CElement::s_nVisitedRound;
}

// Searches depth first below node. A box that holds the point can settle the answer at once;
// otherwise best and nearest collect the closest element by distance, bandBest and bandElement the
// closest on the point's own line. Those can be filled although the result is null, so the caller
// must look at them too.
CTreeNode* CPageTree::FindNodeAtPoint(CLayoutContext* view, CTreeNode* node, CPoint point, int* best, int* bandBest,
                                      CElement** bandElement, CElement** nearest, int mask)
{
    if (!node)
        return nullptr;
    // One frame per level searched (a loop, so deep pages need no deep
    // stack). A frame keeps the child it is at and its running gaps, shared
    // by the candidates of that level; `final` marks a child whose box
    // holds the point: whatever its search finds is the answer.
    struct Frame {
        CTreeNode* child;
        int hGap = kFarAway;
        int vGap = kFarAway;
        bool bandFound = false;
        bool final = false;
    };
    std::vector<Frame> frames;
    // The search begins with the node's children; the node itself is not tested.
    frames.push_back(Frame{node->GetFirstChild()});
    while (!frames.empty()) {
        if (!frames.back().child) {
            // This level found nothing.
            frames.pop_back();
            if (frames.empty())
                return nullptr;
            Frame& parent = frames.back();
            // The search inside a box that holds the point is over, and siblings are not tried.
            // The answer is the element on the point's line, else the nearest one, else the box's
            // own node.
            if (parent.final) {
                if (*bandElement)
                    return (*bandElement)->GetTreeNode();
                if (*nearest)
                    return (*nearest)->GetTreeNode();
                return parent.child;
            }
            parent.child = parent.child->GetNextSibling();
            continue;
        }
        // This reference points into the vector, and push_back may move the frames, so f must not
        // be used after a push.
        Frame& f = frames.back();
        CTreeNode* child = f.child;
        CElement* e = child->GetElement();
        if (!e) {
            f.child = child->GetNextSibling();
            continue;
        }
        const int tag = e->GetTagCode();
        const bool flagged = (e->GetLayoutFlags() & mask) != 0;
        // Lists, table parts and a P that waits for relayout cannot be the nearest element, but
        // their children are still searched.
        const bool candidate = flagged && !(tag == TAG_P && e->NeedsRelayout()) && !IsListOrTablePart(tag);

        // A row's own box is not tested; the search goes down to its cells instead.
        if (flagged && tag != TAG_TR) {
            const CRect r = e->GetLineRect(view, 0, false);
            if (r.PtInRect(point)) {
                const bool nearEdge = std::abs(point.y - r.top) < 2 || std::abs(r.bottom - point.y) < 2;
                // A box is the hit itself when it has no shown children, or when the point is less
                // than 2 from its top or bottom edge and more than 2 to the right of its left
                // edge. Lists and table parts are left out of this and are searched inside.
                if (!IsListOrTablePart(tag) && ((point.x > r.left + 2 && nearEdge) || !FirstShownChild(child)))
                    return child;
                // Candidates met before this box are dropped if it has objects of its own, so an
                // element outside cannot win over one inside. Without such objects the earlier
                // candidates stay in play.
                if (HasObjectContent(child)) {
                    *best = *bandBest = kFarAway;
                    *bandElement = *nearest = nullptr;
                }
                f.final = true;
                frames.push_back(Frame{FirstShownChild(child)});
                continue;
            }
        }

        const int lines = e->GetLineCount();
        if (candidate && lines > 0) {
            bool inBand = false;
            if (lines == 1) {
                const CRect r0 = e->GetLineRect(view, 0, false);
                // The box is grown by one to the left and the top, so a point just beside the
                // first character still hits.
                const CRect box(r0.left - 1, r0.top - 1, r0.right, r0.bottom);
                if (Holds(box, point))
                    return child;
                f.hGap = HorizontalGap(box, point.x);
                f.vGap = VerticalGap(box, point.y);
                // In the band means on the same line as the point, with one unit of tolerance
                // above and below the box.
                inBand = box.top - 1 <= point.y && point.y <= box.bottom + 1;
            } else {
                for (int i = 0; i < lines; ++i) {
                    const CRect ri = e->GetLineRect(view, i, false);
                    const CRect box(ri.left - 1, ri.top - 1, ri.right, ri.bottom);
                    if (Holds(box, point))
                        return child;
                    const int h = HorizontalGap(box, point.x);
                    const int v = VerticalGap(box, point.y);
                    const bool lineInBand = box.top - 2 <= point.y && point.y <= box.bottom + 1;
                    inBand = inBand || lineInBand;
                    // The first line level with the point fixes the caret line, and later lines
                    // can no longer change it. Until such a line is found, the caret line follows
                    // whichever line improves a gap.
                    if (lineInBand && !f.bandFound) {
                        f.bandFound = true;
                        f.hGap = h;
                        SetCaretLine(e, i);
                    } else if (h < f.hGap) {
                        f.hGap = h;
                        if (!f.bandFound)
                            SetCaretLine(e, i);
                    }
                    if (v < f.vGap) {
                        f.vGap = v;
                        if (!f.bandFound)
                            SetCaretLine(e, i);
                    }
                }
            }
            // The gaps are squared as doubles because 100000 squared does not fit a 32-bit int.
            // Gaps of 3 and 4 give 5; a tie keeps the element met first.
            const int distance = static_cast<int>(std::sqrt(double(f.hGap) * f.hGap + double(f.vGap) * f.vGap));
            if (distance < *best) {
                *best = distance;
                *nearest = e;
            }
            // Elements on the point's line compete by horizontal gap alone.
            if (inBand && f.hGap < *bandBest) {
                *bandBest = f.hGap;
                *bandElement = e;
            }
        }
        // Then the child's own children; the next sibling after them.
        frames.push_back(Frame{FirstShownChild(child)});
    }
    return nullptr;
}

// An exact hit comes first, then an element level with the point, then the closest by distance. A
// click far to the right of a short line thus picks that line, even if something above it is
// nearer.
CTreeNode* CPageTree::ElementNearPoint(CLayoutContext* view, CTreeNode* node, CPoint point, int flags)
{
    int best = kFarAway;
    int bandBest = kFarAway;
    CElement* band = nullptr;
    CElement* nearest = nullptr;
    if (CTreeNode* hit = FindNodeAtPoint(view, node, point, &best, &bandBest, &band, &nearest, flags))
        return hit;
    if (band)
        return band->GetTreeNode();
    return nearest ? nearest->GetTreeNode() : nullptr;
}

CTreeNode* CPageTree::FindElementAtPoint(CLayoutContext* view, CPoint point, CTreeNode* node, int flags, bool nearest,
                                         bool wholeRows)
{
    if (!node)
        return nullptr;
    // The nearest search uses neither the visited marks nor wholeRows.
    if (nearest)
        return ElementNearPoint(view, node, point, flags);
    for (CTreeNode* n = node; n; n = NextShownInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e)
            continue;
        // Bit 1 of flags lets every element take part whatever its layout flags are; without it,
        // an element needs one of the flags given.
        const bool takesPart = ((flags & 1) || (e->GetLayoutFlags() & flags)) && !e->IsVisited() &&
                               (!(flags & kHitSelectedOnly) || e->IsSelected());
        if (!takesPart)
            continue;
        // Marked before the test, so misses are skipped by later searches too and each element is
        // tested once a round. A fresh series of searches has to begin with ClearVisitedMarks.
        e->SetVisited(true);
        const bool borderOnly = (e->GetLayoutFlags() & LAYOUT_PROPAGATE) && (flags & 2);
        CRect r;
        for (int i = 0; i < e->GetLineCount(); ++i) {
            if (i == 0) {
                r = e->GetLineRect(view, 0, false);
                if (wholeRows)
                    r.left = 0;
                // The first line's box is widened by 2 on each side to make small objects easier
                // to hit.
                r.InflateRect(2, 2);
                // A point above the first line is above the later ones too, so the element is
                // done.
                if (point.y < r.top)
                    break;
            } else {
                const int top = r.bottom;
                r = e->GetLineRect(view, i, false);
                r.top = top;
                if (wholeRows)
                    r.left = 0;
            }
            if (!r.PtInRect(point))
                continue;
            // Such an object is hit on its border only.
            if (borderOnly && std::abs(point.x - r.left) > 1 && std::abs(point.x - r.right) > 1 &&
                std::abs(point.y - r.top) > 1 && std::abs(point.y - r.bottom) > 1)
                break;
            if (wholeRows)
                SetCaretLine(e, i);
            return n;
        }
    }
    return nullptr;
}

// Finds the element under a point of a view. With bit 1 of selectAll, every element hit is
// selected and the selection is then narrowed down to one, which is returned.
CTreeNode* CPageTree::ElementAtViewPoint(CLayoutContext* view, CPoint point, int flags, bool nearest, int selectAll,
                                         bool wholeRows)
{
    CTreeNode* root = ViewRootNode(view);
    if (!root)
        return nullptr;
    ClearVisitedMarks(root);
    CTreeNode* start = root;
    // A root other than the tree's own starts at its BODY child if it has one, so what stands
    // beside the BODY is not hit in the first search.
    if (root != m_pRoot)
        for (CTreeNode* child = root->GetFirstChild(); child; child = child->GetNextSibling())
            if (child->GetTagCode() == TAG_BODY) {
                start = child;
                break;
            }
    if (nearest)
        return FindElementAtPoint(view, point, start, flags, true, wholeRows);

    const bool selecting = (selectAll & 1) != 0;
    CTreeNode* first = FindElementAtPoint(view, point, start, flags, false, wholeRows);
    if (!first)
        return nullptr;
    if (selecting)
        first->GetElement()->SetSelected(true);
    // The visited marks keep each further search from returning a hit twice.
    while (CTreeNode* more = FindElementAtPoint(view, point, root, flags, false, wholeRows))
        if (selecting)
            more->GetElement()->SetSelected(true);
    // Without selecting, the first hit in document order is the answer and the later ones are
    // dropped.
    if (!selecting)
        return first;

    // The smallest selected element stays selected.
    CElement* best = nullptr;
    CRect bestBox;
    // Walks everything selected below the root, not just the hits of this call, so an earlier
    // selection takes part and can be cleared.
    for (CTreeNode* n = root; n; n = NextInOrder(n, root)) {
        CElement* e = n->GetElement();
        if (!e || !e->IsSelected())
            continue;
        const CRect box = e->GetLineRect(view, 0, false);
        if (!best) {
            best = e;
            // A later element takes over if it is both narrower and lower: 50 by 20 replaces 200
            // by 100, while 50 by 120 is deselected.
            bestBox = box;
        } else if (box.Width() < bestBox.Width() && box.Height() < bestBox.Height()) {
            best->SetSelected(false);
            best = e;
            bestBox = box;
        } else {
            e->SetSelected(false);
        }
    }
    return best ? best->GetTreeNode() : nullptr;
}

// Returns 0 for a hit and 1 for none, with result null in that case. Kind 0 asks for a point
// inside, 1 for the top or left edge, 2 for a cell's right edge and 3 for its bottom edge; empty
// tags admit every element. The first match in document order wins.
int CPageTree::FindCellEdgeAtPoint(CTreeNode** result, CLayoutContext* view, CPoint point, CTreeNode* node,
                                   std::span<const int> tags, int kind)
{
    *result = nullptr;
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e || !(tags.empty() || e->IsTagIn(tags)))
            continue;
        const bool cell = IsCell(e->GetTagCode());
        const int x = point.x;
        const int y = point.y;
        for (int i = 0; i < e->GetLineCount(); ++i) {
            CRect r = e->GetLineRect(view, i, false);
            // The edge distances below are measured from this enlarged box. A cell whose right
            // edge is at 100 counts as 101, so kind 2 accepts x from 100 to 102.
            r.InflateRect(1, 1);
            const bool betweenX = r.left < x && x < r.right;
            const bool betweenY = r.top < y && y < r.bottom;
            bool hit = false;
            switch (kind) {
            case 0:
                hit = r.PtInRect(point);
                break;
            case 1:
                hit = (std::abs(y - r.top) <= 3 && betweenX) || (std::abs(x - r.left) <= 3 && betweenY);
                break;
            case 2:
                hit = cell && std::abs(x - r.right) <= 1 && betweenY;
                break;
            case 3:
                hit = cell && std::abs(y - r.bottom) <= 1 && betweenX;
                break;
            default:
                break;
            }
            if (hit) {
                *result = n;
                return 0;
            }
        }
    }
    return 1;
}

CTreeNode* CPageTree::CellAtViewPoint(CLayoutContext* view, CPoint point)
{
    // Without a root the loop does not run and the result is null.
    CTreeNode* root = ViewRootNode(view);
    CTreeNode* found = nullptr;
    // A cell inside another comes after it in document order.
    for (CTreeNode* n = root; n; n = NextShownInOrder(n, root)) {
        CElement* e = n->GetElement();
        if (e && IsCell(e->GetTagCode()) && e->GetLineCount() > 0 && e->GetLineRect(view, 0, false).PtInRect(point))
            found = n;
    }
    return found;
}

// Walks in document order, so an enclosing element that covers the line is returned before its
// children. Kind 2 admits laid-out and propagating elements, 4 skipped ones, and other values all;
// an element that is not admitted is passed, but its children are still searched.
CTreeNode* CPageTree::FindElementByLine(int kind, int line, CTreeNode* node, bool useCloseLines)
{
    CTreeNode* n = node;
    while (n) {
        const CElement* e = n->GetElement();
        if (e) {
            const int flags = e->GetLayoutFlags();
            const bool takesPart = kind == 2   ? (flags & (LAYOUT_LAID_OUT | LAYOUT_PROPAGATE)) != 0
                                   : kind == 4 ? (flags & LAYOUT_SKIPPED) != 0
                                               : true;
            if (takesPart && e->GetLineCount() > 0) {
                const int first = useCloseLines ? e->Marks()->closeFirstLine : e->GetStartLine();
                const int last = useCloseLines ? e->Marks()->closeLastLine : e->GetEndLine();
                if (line < first) {
                    // The subtree lies below the line: go on after it.
                    n = NextAfterSubtree(n, node);
                    continue;
                }
                if (line == first || (last > 0 && first < line && line <= last))
                    return n;
            }
        }
        n = NextShownInOrder(n, node);
    }
    return nullptr;
}

// The last two parameters stand in the opposite order to FindElementByLine. A bool and an int
// convert to each other silently, so a mixed-up call still compiles.
CTreeNode* CPageTree::FindElementByLineFromRoot(CLayoutContext* view, int line, bool useCloseLines, int kind)
{
    return FindElementByLine(kind, line, ViewRootNode(view), useCloseLines);
}

// Finds the first object the caret crosses on its way from fromY to toY at column x, and puts the
// caret on the side it arrives from: the start when moving down, the end when moving up. With
// fromY equal to toY nothing matches.
CTreeNode* CPageTree::FindObjectBetweenLines(CLayoutContext* view, CTreeNode* node, int x, int fromY, int toY)
{
    const bool down = fromY < toY;
    // Downward the page is searched in order, upward (or level) from its end.
    for (CTreeNode* n = node; n; n = down ? NextInOrder(n, node) : CPageTree::NextInMirrorOrder(n, node)) {
        CElement* e = n->GetElement();
        // The flags must equal LAYOUT_LAID_OUT exactly, so an element with another flag beside it
        // is passed over.
        if (!e || e->GetLayoutFlags() != LAYOUT_LAID_OUT)
            continue;
        // A text run is tested line by line, other objects by their first box alone.
        const int lines = e->IsTextRun() ? e->GetLineCount() : std::min(1, e->GetLineCount());
        for (int k = 0; k < lines; ++k) {
            const int i = down ? k : lines - 1 - k;
            const CRect r = e->GetLineRect(view, i, false);
            // Moving down, a line is crossed when its top lies strictly between the two heights:
            // from 100 to 140, a top at 120 matches and one at 100 does not.
            if (down && fromY < r.top && r.top < toY && r.left < x && x < r.right) {
                e->SetCaret(0, 0, 0);
                return n;
            }
            // Moving up, the bottom edge is what counts.
            if (toY < fromY && toY < r.bottom && r.bottom < fromY && r.left <= x && x <= r.right) {
                if (e->IsTextRun())
                    e->SetCaret(0, static_cast<int>(e->GetText().size()), e->GetLineCount() - 1);
                else
                    e->SetCaret(1, 1, 0);
                return n;
            }
        }
    }
    return nullptr;
}

// Makes room for a line inserted into the view's table. Kind 2 moves an element's first and last
// lines, 1 its last lines alone, and any other kind leaves the node's own indices as they are
// while its descendants still move.
void CPageTree::ShiftLineIndicesBelow(CTreeNode* node, int line, int kind)
{
    if (!node)
        return;
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        // Everything below the node is treated as a following element.
        const int k = n == node ? kind : 2;
        if (!e || (k != 1 && k != 2) || e->Marks()->openPhaseLine < line - 1)
            continue;
        if (k == 2)
            BumpFirstLines(e);
        BumpLastLines(e);
    }
}

// Covers all that follows the node in document order: its descendants, its later siblings, and the
// later siblings of its ancestors up to stopNode, which is itself left alone. The return value is
// the passthrough argument, unchanged.
int CPageTree::ShiftLineIndices(int line, CTreeNode* stopNode, CTreeNode* node, int passthrough)
{
    if (!node)
        return passthrough;
    ShiftLineIndicesBelow(node, line, 0);
    for (CTreeNode* s = node->GetNextSibling(); s; s = s->GetNextSibling())
        ShiftLineIndicesBelow(s, line, 2);
    // An ancestor encloses the new line, so its end moves down and its start stays.
    for (CTreeNode* a = node->GetParent(); a && a != stopNode; a = a->GetParent()) {
        if (CElement* e = a->GetElement())
            BumpLastLines(e);
        for (CTreeNode* s = a->GetNextSibling(); s; s = s->GetNextSibling())
            ShiftLineIndicesBelow(s, line, 2);
    }
    return passthrough;
}

// Returns 0 when a laid-out element without line boxes of its own spans the line from its open to
// its close phase, and 1 when there is none.
int CPageTree::LineHasNoObjects(CLayoutContext* view, int line, CTreeNode* node, CTreeNode* skip, bool fromRoot)
{
    // If the search would begin at the very node to be skipped, it covers the view's whole tree
    // instead.
    if (fromRoot && node == skip)
        node = ViewRootNode(view);
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        const CElement* e = n->GetElement();
        // Only the skipped node itself is left out; its descendants are still tested.
        if (n == skip || !e)
            continue;
        if ((e->GetLayoutFlags() & LAYOUT_LAID_OUT) && e->GetLineCount() == 0 && e->Marks()->openPhaseLine <= line &&
            line <= e->Marks()->closePhaseLine)
            return 0;
    }
    return 1;
}

// Whether a node's subtree holds a laid-out object while the node itself is
// laid out on a line (or waits for a relayout).
bool CPageTree::HasObjectContent(CTreeNode* node) const
{
    // FindNodeAtPoint relies on this to decide whether a box that holds the point discards the
    // candidates found outside it.
    if (!node || !node->GetElement() || !FirstDescendantWithFlags(node, LAYOUT_LAID_OUT))
        return false;
    const CElement* e = node->GetElement();
    return e->NeedsRelayout() || (e->GetLayoutFlags() & (LAYOUT_LAID_OUT | LAYOUT_PROPAGATE)) != 0;
}
