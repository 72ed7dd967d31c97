// What a layout of the page keeps so that the next one can start again at
// a block of the BODY instead of the page's top: the layout state met at
// the start of each block of the BODY, and the blocks changed since. A
// layout that starts again at a block restores the state saved there,
// lays the changed blocks out, and stops before the first unchanged block
// whose start state it meets again (only lower), moving what follows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "model/TextFormat.h"
#include "util/Geometry.h"
#include "model/LineRecord.h"
#include "model/ViewLayoutPass.h"

class CElement;
class CLayoutContext;
class CTreeNode;

// The view's layout state where a block of the BODY starts.
struct LayoutStateAtBlock {
    CElement* block = nullptr; // null once the block has left the page
    std::size_t signature = 0; // what the block held after its layout
    int currentLine = 0;
    int lineCount = 0;
    // The records at and after the current line when the block started
    // (at most two; -1: more, and the state cannot be restored).
    int openRecords = 0;
    LineRecord records[2];
    LineRecord pending;
    CRect lineBox;
    CRect layoutRect;
    int currentObjectAlign = OBJALIGN_NONE;
    ViewLayoutPass pass;
    TextFormat format;
    int alignment = ALIGN_LEFT;
    // The bounds of every rectangle the paint's area test reads in the
    // block's subtree, as the last paint that walked the whole block found
    // them after drawing it (none known until then, nor after a change of
    // the block's boxes). A paint whose area misses them draws nothing of
    // the block and passes it by.
    CRect drawBounds;
    bool drawBoundsKnown = false;
};

struct ViewPartialLayout {
    // The start states of the BODY's blocks in page order, as the last
    // layout met them, and where each block's state is.
    std::vector<LayoutStateAtBlock> starts;
    std::unordered_map<const CElement*, std::size_t> index;
    // What the states hold for: the BODY's node and the layout width.
    const CTreeNode* body = nullptr;
    int layoutWidth = -1;
    bool valid = false;
    // The changed positions since the last layout (indices into starts;
    // none while low > high), and a change no block bounds.
    std::size_t low = 1;
    std::size_t high = 0;
    bool wholePage = false;
    // How the last layout ended.
    LineRecord endPending;
    CRect endLineBox;
    int endCurrentLine = 0;
    // While a layout runs: the states it saves so far.
    bool inLayout = false;
    std::vector<LayoutStateAtBlock>* collecting = nullptr;
    // Counters of the last layout: elements opened, and, when it started
    // again at a block, the blocks it laid out.
    int elementsLaidOut = 0;
    bool lastWasPartial = false;
    int blocksLaidOut = 0;
    // The page area the last layout changed (empty: all of it).
    CRect changedArea;
    // The last whole layout stopped below what the window shows; the
    // blocks from the last saved state on wait for the next layout.
    bool unfinished = false;
    // The next whole layout in a window may stop below what it shows.
    bool layOutShownFirst = false;

    // The last block laid out while the layout is unfinished, or null.
    CElement* LastBlockLaidOut() const
    {
        return unfinished && starts.size() >= 2 ? starts[starts.size() - 2].block : nullptr;
    }

    bool HasChange() const { return low <= high; }
    void MarkChanged(std::size_t position)
    {
        if (!HasChange()) {
            low = high = position;
            return;
        }
        low = std::min(low, position);
        high = std::max(high, position);
    }
    void ClearChanges()
    {
        low = 1;
        high = 0;
        wholePage = false;
    }
    // Forgets every state: the next layout is a whole one.
    void Invalidate()
    {
        starts.clear();
        index.clear();
        valid = false;
        body = nullptr;
        unfinished = false;
        ClearChanges();
    }
    // Records that element changed (or was put in) since the last layout.
    void MarkElementChanged(const CElement* element);
    // element leaves the page: its block's state goes, its block changed.
    void ForgetElement(const CElement* element);
    // After a whole layout of view, whose BODY node is body.
    void FinishLayout(const CLayoutContext& view, const CTreeNode* bodyNode);
    // After a layout that started again at position: the states from
    // position to end are new or moved.
    void FinishPartialLayout(const CLayoutContext& view, std::size_t position, std::size_t end);
};
