// The whole-page layout walk: every element of the displayed page flows
// itself into the view's lines, once before its children and once after
// them, with the view's line state and content bounds kept up to date.
// The walk is a loop over an explicit stack, so deep pages are safe.
// Also the bounds of laid-out subtrees (plain and by first and last line)
// and what the tree asks of its view.
#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "model/ContainerElement.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "elements/PageElements.h"
#include "model/LayoutContext.h"
#include "model/ViewPartialLayout.h"

namespace {

// What a bounds walk starts from: past any box, so that the first box
// found sets each side (a page runs far beyond ten thousand pixels).
constexpr int kStartLow = INT_MAX;
constexpr int kStartHigh = INT_MIN;

// A box never set, or one turned inside out: what an element stores to
// stand for no box (an empty component before it knows its size).
bool IsEmptyBox(const CRect& r)
{
    return (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) || (r.right < r.left && r.bottom < r.top);
}

// The boxes an element contributes to a bounds walk. firstCall: the walk's
// own node, whose style box is not used.
std::vector<CRect> BoxesOf(CLayoutContext* view, const CElement* e, bool firstCall)
{
    std::vector<CRect> boxes;
    const bool container = e->IsContainer() != 0;
    if (!(e->GetLayoutFlags() & (LAYOUT_LAID_OUT | LAYOUT_PROPAGATE)) && !container)
        return boxes;
    if (IsTextRunTag(e->GetTagCode())) {
        for (int i = 0; i < e->GetLineCount(); ++i)
            boxes.push_back(e->GetLineRect(view, i, false));
        return boxes;
    }
    const auto* c = container ? dynamic_cast<const CContainerElement*>(e) : nullptr;
    const bool styled = c && c->IsStyleBuilt() && c->GetElementStyle();
    const bool isP = e->GetTagCode() == TAG_P;
    const CTreeNode* node = e->GetTreeNode();
    if (isP && node && node->HasChildren() && (firstCall || !styled))
        return boxes;
    CRect box = e->GetLineRect(view, 0, false);
    if (styled && !firstCall) {
        const BoxSides& m = c->GetElementStyle()->margin;
        const CRect& s = c->GetBox();
        const CRect styleBox(s.left - m.left, s.top - m.top, s.right + m.right, s.bottom + m.bottom);
        if (IsEmptyBox(box) || isP) {
            box = styleBox;
        } else {
            box.left = std::min(box.left, styleBox.left);
            box.right = std::max(box.right, styleBox.right);
            box.top = std::min(box.top, styleBox.top);
            box.bottom = std::max(box.bottom, styleBox.bottom);
        }
    }
    boxes.push_back(box);
    return boxes;
}

// The first call's fixing of bounds that found nothing, and the clip at
// the view's page origin.
void FixBounds(CLayoutContext* view, int* top, int* bottom, int* left, int* right)
{
    const CPoint origin = view->GetScrollOrigin();
    if (*top == kStartLow)
        *top = origin.y;
    if (*bottom == kStartHigh)
        *bottom = *top;
    if (*left == kStartLow)
        *left = origin.x;
    if (*right == kStartHigh)
        *right = *left;
    *top = std::max(*top, origin.y);
    *left = std::max(*left, origin.x);
}

// Content bounds before anything was placed.
const CRect kEmptyBounds{100000, 100000, -100000, -100000};

void WidenBounds(CLayoutContext* view, const CRect& box)
{
    if (box.right < box.left)
        return;
    CRect& b = view->m_lineTable.m_drawnBounds;
    b.left = std::min(b.left, box.left);
    b.top = std::min(b.top, box.top);
    b.right = std::max(b.right, box.right);
    b.bottom = std::max(b.bottom, box.bottom);
}

void WidenBoundsWithLastLine(CLayoutContext* view, CElement* element)
{
    const int count = element->GetLineCount();
    if (count > 0)
        WidenBounds(view, element->GetLineRect(view, count - 1, false));
}

// The caret leaves an element the walk dissolves: for the next caret stop
// (at its start) or else the previous one (at its end) in the same
// paragraph, else for the paragraph, which keeps the element's line
// height; without a paragraph there is no current element.
void MoveCaretOffDissolved(CLayoutContext* view, CElement* element)
{
    CElement*& current = view->m_caret.m_pCurrentElement;
    if (current != element)
        return;
    static constexpr int kParagraph[] = {TAG_P, 0};
    CElement* paragraph = element->FindEnclosing(kParagraph, false);
    auto inParagraph = [&](CElement* e) {
        return e && e != element && (!paragraph || e->FindEnclosing(kParagraph, false) == paragraph);
    };
    CElement* next = element;
    if (view->NextCaretElement(&next, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND && inParagraph(next)) {
        current = CPageTree::SetCaretAtEdge(next, 1);
        return;
    }
    CElement* prev = element;
    if (view->PrevCaretElement(&prev, CPageTree::STEP_FLOW_ITEM) == CPageTree::STEP_FOUND && inParagraph(prev)) {
        current = CPageTree::SetCaretAtEdge(prev, 2);
        return;
    }
    // (A format element that took no line of its own leaves the box alone.)
    if (const int height = element->GetLineRect(view, 0, false).Height(); paragraph && height > 0) {
        CRect box = paragraph->GetLineRect(view, 0, false);
        box.bottom = box.top + height;
        paragraph->SetLineRect(view, 0, box, false);
    }
    current = paragraph;
}

// Before a child is laid out: a child with the removal mark is dissolved
// (what it holds takes its place), and a FONT or B the editor made is put
// in order with its neighbours (elements read from the page stay as read,
// so that laying a page out never changes what is saved). True, with the
// node to go on with, when the child itself went.
bool TidyFormatChild(CPageTree& tree, CLayoutContext* view, CTreeNode* child, CTreeNode*& next)
{
    CElement* element = child->GetElement();
    if (!element)
        return false;
    if (element->HasRemovalMark()) {
        MoveCaretOffDissolved(view, element);
        element->SetRemovalMark(false);
        next = child->GetFirstChild() ? child->GetFirstChild() : child->GetNextSibling();
        tree.UnwrapNode(child, 0, nullptr);
        return true;
    }
    const int tag = element->GetTagCode();
    if ((tag != TAG_FONT && tag != TAG_B) || element->IsFromPage())
        return false;
    CTreeNode* cursor = child;
    tree.NormalizeFormatElement(&cursor, &view->m_caret.m_pCurrentElement);
    if (cursor == child)
        return false;
    next = cursor;
    return true;
}

// The content of an element that does not lay it out holds no lines and is
// no flow item, so that no caret, hit-test or geometry walk finds it (an
// IMG starts out as a flow item, and content moved in keeps old lines).
void MarkContentNotLaidOut(CTreeNode* node)
{
    for (CTreeNode* n = CPageTree::NextInOrder(node, node); n; n = CPageTree::NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e)
            continue;
        e->SetLayoutFlags(LAYOUT_SKIPPED);
        e->ClearLines();
        if (std::as_const(*e).Marks().IsMade()) {
            e->SetStartLine(-1);
            e->SetEndLine(-1);
        }
    }
}

// The document's current format and page defaults, kept over a layout: a
// BASEFONT changes them for the rest of its page, not for the next layout.
struct PageFormatState {
    TextFormat format;
    int defaultSize = 3;
    COLORREF defaultColor = 0;
    std::string defaultFace;

    explicit PageFormatState(const CRazoruDoc& doc)
        : defaultSize(doc.GetDefaultFontSize()), defaultColor(doc.GetDefaultTextColor()),
          defaultFace(doc.GetDefaultFace())
    {
        doc.GetCharFormat(format);
    }
    void Restore(CRazoruDoc& doc) const
    {
        doc.SetCharFormat(format);
        doc.SetDefaultFontSize(defaultSize);
        doc.SetDefaultTextColor(defaultColor);
        doc.SetDefaultFace(defaultFace);
    }
};

} // namespace

int CPageTree::SkipLayoutHook(CLayoutContext* view, CTreeNode* node) const
{
    (void)view;
    (void)node;
    return 0;
}

void CPageTree::LayOutElement(CLayoutContext* view, CDeviceContext* dc, CElement* element, int phase, int depth)
{
    const CSize size = element->Layout(view, element->GetTagCode(), phase, dc, depth, nullptr);
    CRect& line = view->m_lineTable.m_lineBox;
    if (line.bottom - line.top < size.cy)
        line.bottom = line.top + size.cy;
    if (size.cx != 0)
        line.right += size.cx + 1;
    WidenBoundsWithLastLine(view, element);
}

CElement* CPageTree::CaretElementBefore(CTreeNode* node, CLayoutContext* view) const
{
    // The last text run before node in document order, outside its subtree.
    CElement* found = nullptr;
    for (CTreeNode* n = m_pRoot; n && n != node; n = NextInOrder(n, nullptr))
        if (n->GetElement() && n->GetElement()->IsTextRun())
            found = n->GetElement();
    if (found)
        return found;
    CElement* body = view->GetDocument() ? view->GetDocument()->GetBodyElement() : nullptr;
    if (!body && m_pDocument)
        body = m_pDocument->GetBodyElement();
    return body && body != node->GetElement() ? body : nullptr;
}

int CPageTree::MergeFollowingTextRuns(CLayoutContext* view, CTreeNode* node)
{
    if (!node || !node->GetElement() || !node->GetElement()->IsTextRun())
        return 0;
    CTreeNode* nextNode = node->GetNextSibling();
    if (!nextNode || !nextNode->GetElement() || !nextNode->GetElement()->IsTextRun())
        return 0;
    CElement* run = node->GetElement();
    while ((nextNode = node->GetNextSibling()) && nextNode->GetElement() && nextNode->GetElement()->IsTextRun()) {
        CElement* next = nextNode->GetElement();
        // A placeholder's blank only held the caret's place: joined text
        // replaces it, and a joined placeholder adds nothing.
        if (run->IsPlaceholder()) {
            run->SetText({});
            run->SetPlaceholder(false);
            run->SetRemovalMark(false);
        }
        const bool nextIsPlaceholder = next->IsPlaceholder();
        const int length = static_cast<int>(run->GetText().size());
        if (view && view->m_caret.m_pCurrentElement == next) {
            view->m_caret.m_pCurrentElement = run;
            if (nextIsPlaceholder)
                run->SetCaret(length, length, run->GetCaretLine());
            else
                run->SetCaret(length + next->GetCaretColumn(), length + next->GetCaretOffset(), run->GetCaretLine());
        }
        if (nextIsPlaceholder) {
            DeleteNode(nextNode, nullptr);
            continue;
        }
        if (next->IsSelected()) {
            ElementRange& range = run->Selection();
            if (!run->IsSelected())
                range.startOffset = length + std::max(0, next->Selection().startOffset);
            range.endOffset = length + std::max(0, next->Selection().endOffset);
            run->SetSelected(true);
        }
        run->SetText(run->GetText() + next->GetText());
        DeleteNode(nextNode, nullptr);
    }
    return 1;
}

void CPageTree::LayoutWholeView(CLayoutContext* view, CDeviceContext* dc)
{
    LayoutWholeViewFirstPart(view, dc, -1);
}

bool CPageTree::LayoutWholeViewFirstPart(CLayoutContext* view, CDeviceContext* dc, int shownBottom)
{
    if (!view || !dc)
        return false;
    if (!view->GetDisplayedRoot())
        view->SetDisplayedRoot(m_pRoot);
    CTreeNode* root = view->GetDisplayedRoot();
    if (!root || !root->GetFirstChild())
        return false;
    CRazoruDoc* doc = m_pDocument ? m_pDocument : view->GetDocument();
    std::optional<PageFormatState> format;
    if (doc) {
        format.emplace(*doc);
        doc->m_bLayoutPass = true;
    }
    const int lastPageBottom = view->m_lineTable.m_pageBottom;
    view->ResetLineTable();
    view->m_pass.m_walk = LayoutWalk::Placing;
    view->m_pass.m_fullRelayout = true;
    view->m_lineTable.m_drawnBounds = kEmptyBounds;
    view->m_lineTable.m_contentRight = 0;
    view->m_pass.m_pRelayoutStart = nullptr;
    view->m_pass.m_pStopElement = nullptr;

    // The start state of every block of the BODY is saved on the way, for
    // the layouts that start again at a block.
    ViewPartialLayout& partial = view->m_partial;
    partial.Invalidate();
    partial.elementsLaidOut = 0;
    partial.lastWasPartial = false;
    partial.inLayout = true;
    partial.collecting = &partial.starts;
    const CBodyElement* bodyElement = view->FindBodyElement();
    const CTreeNode* body = bodyElement ? bodyElement->GetTreeNode() : nullptr;
    std::vector<LayoutStateAtBlock>& starts = partial.starts;
    // The walk may stop at a block below what shows when the layout can
    // start again there as a partial layout does: no floats, no zoom, the
    // page defaults as they were (no BASEFONT met) and few open records.
    const ViewLineTable& lines = view->m_lineTable;
    const auto canStopAt = [&]() {
        if (shownBottom < 0 || starts.empty() || lines.m_lineBox.top <= shownBottom || view->IsZoomed() ||
            !lines.m_leftFloats.empty() || !lines.m_rightFloats.empty())
            return false;
        return !doc || (doc->GetDefaultFontSize() == format->defaultSize &&
                        doc->GetDefaultTextColor() == format->defaultColor &&
                        doc->GetDefaultFace() == format->defaultFace);
    };
    std::vector<LayoutWalkFrame> stack;
    stack.push_back({root, 0, nullptr});
    const CTreeNode* stop = RunLayoutWalk(view, dc, stack, true, body, [&](CTreeNode* block) {
        const bool stopHere = canStopAt();
        SaveBlockStart(view, block, starts);
        return stopHere && starts.back().openRecords >= 0;
    });

    // The last line is closed when something is on it.
    if (!stop)
        view->CloseBlockLine(nullptr, 0, CLayoutContext::ENDLINE_KEEP_LEFT | CLayoutContext::ENDLINE_KEEP_RIGHT);
    if (doc) {
        doc->m_bLayoutPass = false;
        format->Restore(*doc);
    }
    partial.inLayout = false;
    partial.collecting = nullptr;
    partial.FinishLayout(*view, body);
    if (!stop)
        return false;
    // The rest is laid out from the stop's saved state by the next layout.
    partial.MarkChanged(starts.size() - 1);
    partial.unfinished = true;
    view->m_lineTable.m_pageBottom = std::max(view->m_lineTable.m_pageBottom, lastPageBottom);
    return true;
}

void CPageTree::MeasureTableSubtree(CLayoutContext* view, CDeviceContext* dc, CTreeNode* table)
{
    if (!view || !table)
        return;
    // The walk measures without placing: whatever it adds to the line
    // table, the floats and the extents goes again, so the placing walk
    // that follows starts where it stood.
    ViewLineTable& lines = view->m_lineTable;
    const std::size_t lineCount = lines.m_lines.size();
    const int currentLine = lines.m_currentLine;
    const LineRecord pending = lines.m_pendingLine;
    const std::optional<LineRecord> current =
        currentLine >= 0 && static_cast<std::size_t>(currentLine) < lineCount
            ? std::optional<LineRecord>(lines.m_lines[static_cast<std::size_t>(currentLine)])
            : std::nullopt;
    const CRect lineBox = lines.m_lineBox;
    const CRect layoutRect = lines.m_layoutRect;
    const int objectAlign = lines.m_currentObjectAlign;
    const std::vector<FloatRecord> leftFloats = lines.m_leftFloats;
    const std::vector<FloatRecord> rightFloats = lines.m_rightFloats;
    const int contentRight = lines.m_contentRight;
    const int pageBottom = lines.m_pageBottom;
    const CRect drawnBounds = lines.m_drawnBounds;
    const CRect pageExtent = lines.m_rcPageExtent;
    const LayoutWalk walk = view->m_pass.m_walk;
    TextFormat format;
    if (m_pDocument)
        m_pDocument->GetCharFormat(format);

    view->m_pass.m_walk = LayoutWalk::Measuring;
    std::vector<LayoutWalkFrame> stack;
    stack.push_back({table, 0, nullptr});
    RunLayoutWalk(view, dc, stack, true, nullptr, [](CTreeNode*) { return false; });
    view->m_pass.m_walk = walk;

    if (m_pDocument)
        m_pDocument->SetCharFormat(format);
    lines.m_lines.resize(std::min(lines.m_lines.size(), lineCount));
    if (current && static_cast<std::size_t>(currentLine) < lines.m_lines.size())
        lines.m_lines[static_cast<std::size_t>(currentLine)] = *current;
    lines.m_currentLine = currentLine;
    lines.m_pendingLine = pending;
    lines.m_lineBox = lineBox;
    lines.m_layoutRect = layoutRect;
    lines.m_currentObjectAlign = objectAlign;
    lines.m_leftFloats = leftFloats;
    lines.m_rightFloats = rightFloats;
    lines.m_contentRight = contentRight;
    lines.m_pageBottom = pageBottom;
    lines.m_drawnBounds = drawnBounds;
    lines.m_rcPageExtent = pageExtent;
}

CTreeNode* CPageTree::RunLayoutWalk(CLayoutContext* view, CDeviceContext* dc, std::vector<LayoutWalkFrame>& stack,
                                    bool opening, const CTreeNode* body,
                                    const std::function<bool(CTreeNode*)>& beforeBlock)
{
    CTreeNode* const root = stack.empty() ? nullptr : stack.front().node;
    int& laidOut = view->m_partial.elementsLaidOut;
    while (!stack.empty()) {
        LayoutWalkFrame& frame = stack.back();
        CElement* element = frame.node->GetElement();
        if (opening) {
            opening = false;
            if (element) {
                if (SkipLayoutHook(view, frame.node)) {
                    stack.pop_back();
                    continue;
                }
                element->ClearLines();
                element->SetRelayout(false);
                LayOutElement(view, dc, element, LAYOUT_OPEN, frame.depth);
                element->PropagateDirtyToAncestors();
                ++laidOut;
            }
            frame.next = FirstShownChild(frame.node);
            if (element && !frame.next)
                MarkContentNotLaidOut(frame.node);
        }
        if (CTreeNode* child = frame.next) {
            if (CTreeNode* next = nullptr; TidyFormatChild(*this, view, child, next)) {
                frame.next = next;
                continue;
            }
            // Sibling runs are laid out as one run.
            if (child->GetElement() && child->GetElement()->IsTextRun())
                MergeFollowingTextRuns(view, child);
            if (frame.node == body && beforeBlock(child))
                return child;
            frame.next = child->GetNextSibling();
            const int depth = frame.depth + 1;
            stack.push_back({child, depth, nullptr});
            opening = true;
            continue;
        }
        CTreeNode* node = frame.node;
        const int depth = frame.depth;
        stack.pop_back();
        if (!element)
            continue;
        int removeRequest = 0;
        element->Layout(view, element->GetTagCode(), LAYOUT_CLOSE, dc, depth, &removeRequest);
        // Empty elements the editing left behind go; an element read from
        // the page stays, empty or not, so that laying a page out never
        // changes what is saved.
        if (removeRequest && node != root && !element->IsFromPage() &&
            (!node->GetFirstChild() || element->GetTagCode() == TAG_MAP)) {
            if (view->m_caret.m_pCurrentElement == element)
                view->m_caret.m_pCurrentElement = CaretElementBefore(node, view);
            DeleteNode(node, view);
            continue;
        }
        WidenBoundsWithLastLine(view, element);
    }
    return nullptr;
}

CTreeNode* CPageTree::ViewRootNode(const CLayoutContext* view) const
{
    CTreeNode* root = view ? view->GetDisplayedRoot() : nullptr;
    return root ? root : m_pRoot;
}

const CElement* CPageTree::ViewCurrentElement(const CLayoutContext* view)
{
    return view ? view->m_caret.m_pCurrentElement : nullptr;
}

void CPageTree::RequestInventoryRefresh(CLayoutContext* view)
{
    view->RequestInventoryRefresh();
}

void CPageTree::GetSubtreeBounds(CLayoutContext* view, CTreeNode* node, int* top, int* bottom, int* left,
                                 int* right, bool first, bool initialise)
{
    if (!view || !node)
        return;
    if (first && initialise) {
        *top = *left = kStartLow;
        *bottom = *right = kStartHigh;
    }
    for (CTreeNode* n = node; n; n = NextShownInOrder(n, node)) {
        const CElement* e = n->GetElement();
        if (!e)
            continue;
        const bool firstCall = n == node && first && initialise;
        for (const CRect& b : BoxesOf(view, e, firstCall)) {
            if (IsEmptyBox(b))
                continue;
            *top = std::min(*top, static_cast<int>(b.top));
            *left = std::min(*left, static_cast<int>(b.left));
            *bottom = std::max(*bottom, static_cast<int>(b.bottom));
            *right = std::max(*right, static_cast<int>(b.right));
        }
    }
    if (first)
        FixBounds(view, top, bottom, left, right);
}

void CPageTree::GetInlineBounds(CLayoutContext* view, CTreeNode* node, int* top, int* bottom, int* left,
                                int* right, int* firstLeft, int* firstBottom, int* lastRight, int* lastTop,
                                int* wrapCount, int* previousRight, bool first)
{
    if (!view || !node)
        return;
    if (first) {
        *top = *left = *firstLeft = *lastTop = kStartLow;
        *bottom = *right = *firstBottom = *lastRight = *previousRight = kStartHigh;
    }
    for (CTreeNode* n = node; n; n = NextShownInOrder(n, node)) {
        const CElement* e = n->GetElement();
        if (!e)
            continue;
        const bool lineBoxed = IsTextRunTag(e->GetTagCode());
        for (const CRect& b : BoxesOf(view, e, n == node && first)) {
            const bool empty = IsEmptyBox(b);
            if (empty && !lineBoxed)
                continue;
            if (!empty) {
                *top = std::min(*top, static_cast<int>(b.top));
                *left = std::min(*left, static_cast<int>(b.left));
                *bottom = std::max(*bottom, static_cast<int>(b.bottom));
                *right = std::max(*right, static_cast<int>(b.right));
            }
            if (*previousRight > b.left) {
                // The box starts left of where the last one ended: a new line.
                ++*wrapCount;
                *lastRight = b.right;
                *lastTop = b.top;
            }
            *previousRight = b.right;
            *lastRight = std::max(*lastRight, static_cast<int>(b.right));
            *lastTop = std::min(*lastTop, static_cast<int>(b.top));
            if (*wrapCount == 0) {
                if (*firstLeft == kStartLow)
                    *firstLeft = b.left;
                *firstBottom = std::max(*firstBottom, static_cast<int>(b.bottom));
            }
        }
    }
    if (!first)
        return;
    FixBounds(view, top, bottom, left, right);
    if (*firstLeft == kStartLow)
        *firstLeft = *left;
    if (*firstBottom == kStartHigh)
        *firstBottom = *bottom;
    if (*lastRight == kStartHigh)
        *lastRight = *right;
    if (*lastTop == kStartLow)
        *lastTop = *top;
}

namespace {

// Moves element's line boxes by (dx, dy): each line of a text run (one per
// entry of its line lengths), the first box of any other element.
void OffsetLineBoxes(CElement* e, int dx, int dy, CLayoutContext* view)
{
    const int count = e->IsTextRun() && !e->GetLineLengths().empty()
                          ? std::min(e->GetLineCount(), static_cast<int>(e->GetLineLengths().size()))
                          : 1;
    for (int i = 0; i < count; ++i) {
        CRect box = e->GetLineRect(view, i, false);
        box.OffsetRect(dx, dy);
        e->SetLineRect(view, i, box, false);
    }
}

} // namespace

void CPageTree::OffsetSubtreeRects(CTreeNode* node, int dx, int dy, CLayoutContext* view)
{
    if (!node || (dx == 0 && dy == 0))
        return;
    for (CTreeNode* n = NextShownInOrder(node, node); n; n = NextShownInOrder(n, node))
        if (CElement* e = n->GetElement())
            OffsetLineBoxes(e, dx, dy, view);
}

void CPageTree::OffsetElementRects(CLayoutContext* view, CElement* element, int dx, int dy)
{
    CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    if (!node || (dx == 0 && dy == 0))
        return;
    for (CTreeNode* n = node; n; n = NextShownInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e || e->GetTagCode() == TAG_COMMENT)
            continue;
        // A P whose content flows on lines is placed by that content.
        if (e->GetTagCode() != TAG_P || !FirstDescendantWithFlags(n, LAYOUT_LAID_OUT))
            OffsetLineBoxes(e, dx, dy, view);
        if (FloatRecord* placed = view ? view->FindFloat(e) : nullptr)
            placed->box.OffsetRect(dx, dy);
    }
}

void CPageTree::OffsetSiblingsVertically(CLayoutContext* view, CTreeNode* first, int dy)
{
    if (!first || dy == 0)
        return;
    const CTreeNode* scope = first->GetParent();
    for (CTreeNode* n = first; n && n != scope; n = NextInOrder(n, scope)) {
        CElement* e = n->GetElement();
        if (!e)
            continue;
        e->Marks()->verticalLayout += dy;
        for (int i = 0; i < e->GetLineCount(); ++i) {
            CRect box = e->GetLineRect(view, i, false);
            box.OffsetRect(0, dy);
            e->SetLineRect(view, i, box, false);
            if (!view || e->GetTagCode() == TAG_HR || box.right < box.left)
                continue;
            WidenBounds(view, box);
            const CRect& bounds = view->m_lineTable.m_drawnBounds;
            view->m_lineTable.m_contentRight =
                std::max(view->m_lineTable.m_contentRight, static_cast<int>(bounds.right - bounds.left));
            view->m_lineTable.m_pageBottom =
                std::max(view->m_lineTable.m_pageBottom, static_cast<int>(bounds.bottom - bounds.top));
        }
    }
}
