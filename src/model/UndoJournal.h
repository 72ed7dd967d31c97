// The operation log of one undo step: what the page's link changes and
// element edits were, in order, so that the step can be taken back by
// replaying the log backwards. Removed subtrees are kept by the log, not
// copied; an element's fields are saved once, the first time it changes
// within the step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/Element.h"

class CPageTree;
class CTreeNode;

struct JournalOp {
    enum Kind : std::uint8_t {
        LINKED, // the run first..last was linked under parent after prev
        CUT,    // the run first..last was taken out of parent after prev
        FIELDS, // first's element had the fields kept in saved
    };
    Kind kind = LINKED;
    CTreeNode* first = nullptr;
    CTreeNode* last = nullptr;
    CTreeNode* parent = nullptr;
    CTreeNode* prev = nullptr;
    std::unique_ptr<CElement> saved;
};

class CUndoJournal {
public:
    CUndoJournal();
    ~CUndoJournal();
    CUndoJournal(const CUndoJournal&) = delete;
    CUndoJournal& operator=(const CUndoJournal&) = delete;

    std::vector<JournalOp> ops;
    // Elements whose fields this step saved already.
    std::unordered_set<const CElement*> savedElements;
    // Runs the step took out of the page and keeps (their first nodes),
    // found when the step closes: they are freed with the step.
    std::vector<CTreeNode*> owned;
    // The element current when the step opened (alive as long as the step:
    // nodes of a page with steps are never freed while a step names them).
    CElement* current = nullptr;
    // The selection when the step opened: the selected elements with their
    // ranges and carets (alive as the current element is).
    struct SelectedElement {
        CElement* element = nullptr;
        int caretColumn = 0;
        int caretOffset = 0;
        int caretLine = 0;
        ElementRange range;
    };
    std::vector<SelectedElement> selection;
    // Approximate bytes the step holds (saved fields and kept subtrees).
    std::size_t bytes = 0;
    // Checking mode: the page as the step found it (written HTML, serials
    // and current element), compared after the step is replayed.
    std::string checkImage;

    // The slot naming the tree that records into this journal while it is
    // open (cleared when the tree goes).
    std::shared_ptr<CPageTree*> owner;

    bool Empty() const { return ops.empty(); }
    // Frees the runs the step keeps. Nodes outside them are not touched.
    void FreeOwned();
};
