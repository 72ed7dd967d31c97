// Laying the page out again from one block of the BODY, keeping the lines
// before it: the layout state saved where the block started is restored,
// the changed blocks are laid out with the full walk, and the walk stops
// before the first unchanged block whose start state it meets again, only
// lower. The lines and boxes after that block are then moved by the height
// change instead of being laid out.
#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "elements/PageElements.h"
#include "model/ContainerElement.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/LayoutContext.h"
#include "model/ViewPartialLayout.h"

namespace {

// More changed blocks than this are laid out with the whole page.
constexpr std::size_t kMaxChangedBlocks = 64;
// A page still laid out in idle time is laid out this many elements at a
// time (some tens of milliseconds), so the window answers in between.
constexpr int kElementsPerIdleChunk = 4000;

void Mix(std::size_t& h, std::size_t v)
{
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

CRect Shifted(CRect r, int dy)
{
    r.OffsetRect(0, dy);
    return r;
}

// The float bands of a record hold no page position while no float exists,
// so a record moves by its box alone.
LineRecord ShiftedRecord(LineRecord r, int dy)
{
    r.top += dy;
    r.bottom += dy;
    return r;
}

// The carried state that decides how the next block lays out, apart from
// its vertical position.
bool SamePassState(const ViewLayoutPass& a, const ViewLayoutPass& b)
{
    return a.m_keepOnLine == b.m_keepOnLine && a.m_noWrap == b.m_noWrap &&
           a.m_bCellMeasuring1 == b.m_bCellMeasuring1 && a.m_bCellMeasuring2 == b.m_bCellMeasuring2 &&
           a.m_bCellMeasureMode == b.m_bCellMeasureMode && a.m_nIndentation == b.m_nIndentation &&
           a.m_boxInsets.left == b.m_boxInsets.left && a.m_boxInsets.top == b.m_boxInsets.top &&
           a.m_boxInsets.right == b.m_boxInsets.right && a.m_boxInsets.bottom == b.m_boxInsets.bottom &&
           a.m_nLastPlacement == b.m_nLastPlacement && a.m_nParagraphSpacing == b.m_nParagraphSpacing &&
           a.m_nItemTextX == b.m_nItemTextX && a.m_bSuppressFormBreak == b.m_bSuppressFormBreak &&
           a.m_nTableRowCursor == b.m_nTableRowCursor && a.m_nTableCellSpacing == b.m_nTableCellSpacing;
}

// Whether the view now stands where saved stood, lower by *dy lines
// pixels and *dLines lines: at the start of a line, with the same carried
// state, format and open records.
bool MeetsSavedState(CLayoutContext* view, const LayoutStateAtBlock& saved, int* dy, int* dLines)
{
    const ViewLineTable& t = view->m_lineTable;
    if (saved.openRecords < 0 || t.m_lineBox.top != t.m_lineBox.bottom ||
        saved.lineBox.top != saved.lineBox.bottom)
        return false;
    const int shift = t.m_lineBox.top - saved.lineBox.top;
    // The spare word only records that a line once ended without keeping
    // its floats; nothing reads it.
    LineRecord pending = t.m_pendingLine;
    pending.spare = saved.pending.spare;
    if (t.m_lineBox.left != saved.lineBox.left || t.m_lineBox.right != saved.lineBox.right ||
        t.m_layoutRect.left != saved.layoutRect.left || t.m_layoutRect.right != saved.layoutRect.right ||
        !(pending == saved.pending) || t.m_currentObjectAlign != saved.currentObjectAlign ||
        !SamePassState(view->m_pass, saved.pass))
        return false;
    if (view->GetLineCount() - t.m_currentLine != saved.openRecords)
        return false;
    for (int i = 0; i < saved.openRecords; ++i)
        if (!(t.m_lines[static_cast<std::size_t>(t.m_currentLine + i)] == ShiftedRecord(saved.records[i], shift)))
            return false;
    CRazoruDoc* doc = view->GetDocument();
    if (doc) {
        TextFormat format;
        doc->GetCharFormat(format);
        if (!format.IsSameFormat(saved.format) || doc->GetAlignment() != saved.alignment)
            return false;
    }
    *dy = shift;
    *dLines = t.m_currentLine - saved.currentLine;
    return true;
}

// Moves a laid-out element down by dy pixels and dLines lines.
void ShiftElement(CElement& e, int dy, int dLines)
{
    if (!std::as_const(e).Marks().IsMade())
        return;
    CElement::LayoutMarks& m = *e.Marks();
    auto moveLine = [dLines](int& line) {
        if (line >= 0)
            line += dLines;
    };
    moveLine(m.startLine);
    moveLine(m.endLine);
    moveLine(m.openPhaseLine);
    moveLine(m.closePhaseLine);
    moveLine(m.closeFirstLine);
    moveLine(m.closeLastLine);
    if (dy == 0)
        return;
    m.verticalLayout += dy;
    if (m.lineCount > 0)
        m.firstLineRect.OffsetRect(0, dy);
    if (std::as_const(m.moreLineRects).IsMade())
        for (CRect& r : *m.moreLineRects)
            r.OffsetRect(0, dy);
    if (std::as_const(m.paintKeys).IsMade()) {
        auto& pieces = m.paintKeys->pieces;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            pieces[i].lineTop += dy;
    }
    if (auto* container = e.IsContainer() ? dynamic_cast<CContainerElement*>(&e) : nullptr;
        container && container->IsStyleBuilt())
        container->SetBox(Shifted(container->GetBox(), dy));
}

// An ancestor of the blocks keeps its place; what it reaches at or below
// the stop (lines from stopLine, boxes from stopTop) moves.
void ShiftAncestor(CElement& e, int stopTop, int stopLine, int dy, int dLines)
{
    if (!std::as_const(e).Marks().IsMade())
        return;
    CElement::LayoutMarks& m = *e.Marks();
    for (int* line : {&m.endLine, &m.closePhaseLine, &m.closeFirstLine, &m.closeLastLine})
        if (*line >= stopLine)
            *line += dLines;
    auto stretch = [&](CRect& r) {
        if (r.top >= stopTop)
            r.top += dy;
        if (r.bottom >= stopTop)
            r.bottom += dy;
    };
    if (m.lineCount > 0)
        stretch(m.firstLineRect);
    if (std::as_const(m.moreLineRects).IsMade())
        for (CRect& r : *m.moreLineRects)
            stretch(r);
}

} // namespace

std::size_t CPageTree::BlockSignature(const CTreeNode* node)
{
    std::size_t h = 0;
    for (const CTreeNode* n = node; n; n = NextInOrder(const_cast<CTreeNode*>(n), node)) {
        const CElement* e = n->GetElement();
        if (!e)
            continue;
        Mix(h, reinterpret_cast<std::size_t>(e));
        Mix(h, static_cast<std::size_t>(e->GetTagCode()));
        const TextFormat& f = e->Format();
        Mix(h, f.textColor);
        Mix(h, static_cast<std::size_t>(f.size) << 8 | static_cast<std::size_t>(f.alignment & 0xFF));
        Mix(h, static_cast<std::size_t>(f.bold) | f.italic << 1 | f.underline << 2 | f.strike << 3 |
                   f.subscript << 4 | f.superscript << 5 | f.preformatted << 6 | f.link << 7 |
                   f.teletype << 8 | f.strong << 9 | f.emphasis << 10 | f.heading << 11 | f.plainLink << 12);
        if (e->IsTextRun())
            Mix(h, std::hash<std::string_view>{}(e->GetText()));
    }
    return h;
}

void CPageTree::SaveBlockStart(CLayoutContext* view, CTreeNode* block, std::vector<LayoutStateAtBlock>& out)
{
    const ViewLineTable& t = view->m_lineTable;
    LayoutStateAtBlock& s = out.emplace_back();
    s.block = block->GetElement();
    s.currentLine = t.m_currentLine;
    s.lineCount = view->GetLineCount();
    s.openRecords = s.lineCount - s.currentLine;
    if (s.openRecords < 0 || s.openRecords > 2)
        s.openRecords = -1;
    for (int i = 0; i < s.openRecords; ++i)
        s.records[i] = t.m_lines[static_cast<std::size_t>(s.currentLine + i)];
    s.pending = t.m_pendingLine;
    s.lineBox = t.m_lineBox;
    s.layoutRect = t.m_layoutRect;
    s.currentObjectAlign = t.m_currentObjectAlign;
    s.pass = view->m_pass;
    if (CRazoruDoc* doc = view->GetDocument()) {
        doc->GetCharFormat(s.format);
        s.alignment = doc->GetAlignment();
    }
}

bool CPageTree::RelayoutWithSavedLines(CLayoutContext* view, CDeviceContext* dc)
{
    if (!view || !dc)
        return false;
    ViewPartialLayout& p = view->m_partial;
    const CBodyElement* bodyElement = view->FindBodyElement();
    const CTreeNode* body = bodyElement ? bodyElement->GetTreeNode() : nullptr;
    if (!p.valid || p.wholePage || !p.HasChange() || !body || body != p.body || view->IsZoomed() ||
        p.layoutWidth != view->m_lineTable.m_layoutWidth || p.high >= p.starts.size() ||
        p.high - p.low >= kMaxChangedBlocks || !view->m_lineTable.m_leftFloats.empty() ||
        !view->m_lineTable.m_rightFloats.empty())
        return false;
    // The first block to lay out: the one at the first changed position,
    // or, when that one left the page, the one after the last block kept
    // before it.
    const std::size_t position = p.low;
    std::size_t kept = position;
    while (kept > 0 && !p.starts[kept - 1].block)
        --kept;
    CTreeNode* const before = kept > 0 ? p.starts[kept - 1].block->GetTreeNode() : nullptr;
    CTreeNode* node = nullptr;
    if (CElement* block = p.starts[position].block)
        node = block->GetTreeNode();
    else
        node = before ? before->GetNextSibling() : body->GetFirstChild();
    // A block put in before the start, or one moved, is not bounded.
    if ((before && before->GetParent() != body) || (node && (node->GetParent() != body || node->GetPrevSibling() != before)))
        return false;
    return LayoutFromSavedLines(view, dc, position, node);
}

bool CPageTree::LayoutFromSavedLines(CLayoutContext* view, CDeviceContext* dc, std::size_t position, CTreeNode* node)
{
    if (!view || !dc)
        return false;
    ViewPartialLayout& p = view->m_partial;
    if (position >= p.starts.size())
        return false;
    const LayoutStateAtBlock start = p.starts[position];
    ViewLineTable& t = view->m_lineTable;
    if (start.openRecords < 0 || start.currentLine > view->GetLineCount())
        return false;
    const CBodyElement* bodyElement = view->FindBodyElement();
    CTreeNode* body = bodyElement ? bodyElement->GetTreeNode() : nullptr;
    CTreeNode* root = view->GetDisplayedRoot();
    if (!body || !root)
        return false;

    // A block that starts inside a line shares it with the blocks before,
    // back to one that started a line: laying the line out again may move
    // their pieces, so a paint walks them again.
    for (std::size_t k = position; k > 0 && p.starts[k].lineBox.top != p.starts[k].lineBox.bottom; --k)
        p.starts[k - 1].drawBoundsKnown = false;

    // What the last layout left after the start: its lines, how it ended.
    const std::vector<LineRecord> tail(t.m_lines.begin() + start.currentLine, t.m_lines.end());
    const CRect oldBounds = t.m_drawnBounds;
    const int oldPageBottom = t.m_pageBottom;
    const int oldContentRight = t.m_contentRight;

    // The state at the start of the block.
    t.m_lines.resize(static_cast<std::size_t>(start.currentLine));
    for (int i = 0; i < start.openRecords; ++i)
        t.m_lines.push_back(start.records[i]);
    t.m_currentLine = start.currentLine;
    t.m_pendingLine = start.pending;
    t.m_lineBox = start.lineBox;
    t.m_layoutRect = start.layoutRect;
    t.m_currentObjectAlign = start.currentObjectAlign;
    t.m_drawnBounds = CRect(100000, 100000, -100000, -100000);
    t.m_pageBottom = start.lineBox.top;
    const bool needsLayout = view->m_pass.m_needsLayout;
    view->m_pass = start.pass;
    view->m_pass.m_needsLayout = needsLayout;
    view->m_pass.m_walk = LayoutWalk::Placing;
    view->m_pass.m_fullRelayout = true;
    view->m_pass.m_pStopElement = nullptr;
    view->m_pass.m_pRelayoutStart = node ? node->GetElement() : nullptr;
    view->m_pass.m_bBeforeRelayoutStart = false;
    CRazoruDoc* doc = m_pDocument ? m_pDocument : view->GetDocument();
    if (doc) {
        doc->SetCharFormat(start.format);
        doc->SetAlignment(start.alignment);
        doc->m_bLayoutPass = true;
    }

    // The walk resumes inside the BODY, its ancestors open.
    std::vector<LayoutWalkFrame> stack;
    {
        std::vector<CTreeNode*> path;
        for (CTreeNode* n = body; n; n = n->GetParent()) {
            path.push_back(n);
            if (n == root)
                break;
        }
        if (path.back() != root)
            return false;
        std::reverse(path.begin(), path.end());
        for (std::size_t i = 0; i < path.size(); ++i) {
            CTreeNode* next = i + 1 < path.size() ? path[i + 1]->GetNextSibling() : node;
            stack.push_back({path[i], static_cast<int>(i), next});
        }
    }

    p.elementsLaidOut = 0;
    p.inLayout = true;
    std::vector<LayoutStateAtBlock> fresh;
    p.collecting = &fresh;
    std::size_t stopPosition = p.starts.size();
    int dy = 0;
    int dLines = 0;
    // Laying out the rest of an unfinished page pauses at a block once a
    // chunk is done, where the next layout can start again as it started
    // here: no floats, no zoom and the page defaults as they were.
    const bool inChunks = p.unfinished;
    const int defaultSize = doc ? doc->GetDefaultFontSize() : 0;
    const COLORREF defaultColor = doc ? doc->GetDefaultTextColor() : 0;
    const std::string defaultFace = doc ? doc->GetDefaultFace() : std::string();
    const auto canPause = [&]() {
        return inChunks && p.elementsLaidOut >= kElementsPerIdleChunk && fresh.back().openRecords >= 0 &&
               !view->IsZoomed() && t.m_leftFloats.empty() && t.m_rightFloats.empty() &&
               (!doc || (doc->GetDefaultFontSize() == defaultSize &&
                         doc->GetDefaultTextColor() == defaultColor && doc->GetDefaultFace() == defaultFace));
    };
    bool paused = false;
    CTreeNode* stop = RunLayoutWalk(view, dc, stack, false, body, [&](CTreeNode* block) {
        const auto it = p.index.find(block->GetElement());
        if (it != p.index.end() && it->second > p.high && it->second >= position &&
            it->second < p.starts.size()) {
            const LayoutStateAtBlock& saved = p.starts[it->second];
            if (saved.signature == BlockSignature(block) && MeetsSavedState(view, saved, &dy, &dLines)) {
                stopPosition = it->second;
                return true;
            }
        }
        SaveBlockStart(view, block, fresh);
        paused = canPause();
        return paused;
    });
    p.inLayout = false;
    p.collecting = nullptr;
    p.lastWasPartial = true;
    p.blocksLaidOut = static_cast<int>(fresh.size());
    for (LayoutStateAtBlock& s : fresh)
        if (s.block && s.block->GetTreeNode())
            s.signature = BlockSignature(s.block->GetTreeNode());

    std::size_t indexEnd = p.starts.size() + fresh.size();
    if (paused) {
        // The blocks from the pause on wait for the next chunk; states
        // saved for them by an earlier layout go.
        t.m_drawnBounds.UnionRect(t.m_drawnBounds, oldBounds);
        t.m_contentRight = std::max(t.m_contentRight, oldContentRight);
        t.m_pageBottom = std::max(t.m_pageBottom, oldPageBottom);
        for (std::size_t i = position; i < p.starts.size(); ++i)
            if (const auto it = p.index.find(p.starts[i].block); it != p.index.end() && it->second == i)
                p.index.erase(it);
        p.starts.resize(position);
        p.starts.insert(p.starts.end(), fresh.begin(), fresh.end());
        indexEnd = p.starts.size();
        view->m_pass.m_pStopElement = nullptr;
    } else if (!stop) {
        // The walk reached the page's end: it ended as a whole layout does.
        view->CloseBlockLine(nullptr, 0, CLayoutContext::ENDLINE_KEEP_LEFT | CLayoutContext::ENDLINE_KEEP_RIGHT);
        t.m_drawnBounds.UnionRect(t.m_drawnBounds, oldBounds);
        t.m_contentRight = std::max(t.m_contentRight, oldContentRight);
        p.starts.resize(position);
        p.starts.insert(p.starts.end(), fresh.begin(), fresh.end());
        p.unfinished = false;
    } else {
        const LayoutStateAtBlock& saved = p.starts[stopPosition];
        const int oldStopTop = saved.lineBox.top;
        // The lines from the stop on are the last layout's, moved.
        t.m_lines.resize(static_cast<std::size_t>(t.m_currentLine));
        const std::size_t from = static_cast<std::size_t>(saved.currentLine - start.currentLine);
        t.m_lines.reserve(t.m_lines.size() + tail.size() - from);
        for (std::size_t i = from; i < tail.size(); ++i)
            t.m_lines.push_back(ShiftedRecord(tail[i], dy));
        t.m_currentLine = p.endCurrentLine + dLines;
        t.m_pendingLine = p.endPending;
        t.m_lineBox = Shifted(p.endLineBox, dy);
        CRect bounds = oldBounds;
        bounds.bottom += dy;
        bounds.top = std::min(oldBounds.top, bounds.bottom);
        t.m_drawnBounds.UnionRect(t.m_drawnBounds, bounds);
        t.m_pageBottom = std::max(t.m_pageBottom, oldPageBottom + dy);
        t.m_contentRight = std::max(t.m_contentRight, oldContentRight);
        if (dy != 0 || dLines != 0) {
            for (CTreeNode* n = stop; n; n = NextInOrder(n, body))
                if (CElement* e = n->GetElement())
                    ShiftElement(*e, dy, dLines);
            for (CTreeNode* n = body; n; n = n->GetParent()) {
                if (CElement* e = n->GetElement())
                    ShiftAncestor(*e, oldStopTop, saved.currentLine, dy, dLines);
                if (n == root)
                    break;
            }
            for (std::size_t i = stopPosition; i < p.starts.size(); ++i) {
                LayoutStateAtBlock& s = p.starts[i];
                s.currentLine += dLines;
                s.lineCount += dLines;
                s.lineBox.OffsetRect(0, dy);
                // Every rectangle the bounds were taken from moved with its
                // element (ShiftElement).
                if (s.drawBoundsKnown)
                    s.drawBounds.OffsetRect(0, dy);
                for (int r = 0; r < s.openRecords; ++r)
                    s.records[r] = ShiftedRecord(s.records[r], dy);
            }
        }
        view->m_pass.m_pStopElement = stop->GetElement();
        if (fresh.size() == stopPosition - position) {
            std::copy(fresh.begin(), fresh.end(), p.starts.begin() + static_cast<std::ptrdiff_t>(position));
            indexEnd = stopPosition;
        } else {
            p.starts.erase(p.starts.begin() + static_cast<std::ptrdiff_t>(position),
                           p.starts.begin() + static_cast<std::ptrdiff_t>(stopPosition));
            p.starts.insert(p.starts.begin() + static_cast<std::ptrdiff_t>(position), fresh.begin(),
                            fresh.end());
        }
    }
    if (doc)
        doc->m_bLayoutPass = false;
    // What a repaint must cover: from the first block laid out down to the
    // stop when nothing below moved, else to the page's end.
    constexpr int kFar = 1 << 28;
    const std::size_t stopAt = position + fresh.size();
    const bool bounded = stop && !paused && dy == 0 && stopAt < p.starts.size();
    p.changedArea = CRect(-kFar, start.lineBox.top, kFar, bounded ? p.starts[stopAt].lineBox.top : kFar);
    // The repaint that follows may end with the one block laid out.
    if (!bounded || fresh.size() != 1)
        view->m_pass.m_pRelayoutStart = nullptr;
    p.FinishPartialLayout(*view, position, std::min(indexEnd, p.starts.size()));
    if (paused)
        p.MarkChanged(p.starts.size() - 1);
    return true;
}
