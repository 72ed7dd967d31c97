// One step of a view's undo or redo list: what is needed to take one change
// back. A step owns its buffers and its snapshot tree.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "model/Element.h"
#include "model/TextFormat.h"

class CPageTree;
class CUndoJournal;

// Step kinds (the low 16 bits of the kind word) and the merge bit: undoing
// or redoing a step with it continues with the step before it.
enum UndoKind : int {
    UNDO_KIND_DELETION = 1,
    UNDO_KIND_INSERTION = 3,
    UNDO_KIND_SELECTION = 4,
    UNDO_KIND_ATTRIBUTES = 5,
    UNDO_KIND_TEXT_FORMAT = 6,
    UNDO_KIND_ELEMENT_FORMAT = 7,
    UNDO_KIND_PAGE = 8,
    UNDO_KIND_BLOCK = 9,
    UNDO_KIND_ELEMENT = 10,
    UNDO_KIND_REMOVED_CHILDREN = 11,
    UNDO_KIND_ADDED_CHILDREN = 12,
    UNDO_KIND_JOURNAL = 13,
};
constexpr int kUndoMergeBit = 0x10000;

// The action codes of CPageTree::RecordUndo (with kUndoMergeBit where the
// kind takes it from the request).
enum UndoAction : int {
    UNDO_ACTION_DELETION = 1,
    UNDO_ACTION_ELEMENT = 2,
    UNDO_ACTION_BLOCK = 3,
    UNDO_ACTION_INSERTION = 4,
    UNDO_ACTION_ATTRIBUTES = 5,
    UNDO_ACTION_TEXT_FORMAT = 6,
    UNDO_ACTION_SELECTION = 7,
    UNDO_ACTION_INSERTED_CHILDREN = 8,
    UNDO_ACTION_NONE = 9,
    UNDO_ACTION_ELEMENT_FORMAT = 10,
    UNDO_ACTION_PAGE = 11,
    UNDO_ACTION_REMOVED_CHILDREN = 12,
    UNDO_ACTION_ADDED_CHILDREN = 13,
};

// One selected element as a selection snapshot keeps it.
struct UndoSelectionRecord {
    int serial = 0;
    int caretColumn = 0;
    int caretOffset = 0;
    int caretLine = 0;
    ElementRange range;
};

// The format of one element as a state-record array keeps it.
struct UndoStateRecord {
    int serial = 0;
    TextFormatChange change;
};

struct UndoStep {
    // Defined beside the recorders, where the snapshot's tree is complete.
    UndoStep();
    ~UndoStep();
    UndoStep(UndoStep&&) noexcept;
    UndoStep& operator=(UndoStep&&) noexcept;

    int kindWord = 0; // kind | kUndoMergeBit
    int caretX = 0;
    int caretY = 0;
    int caretHeight = 0;
    int currentSerial = 0; // the view's current element (kind 10: the saved element)
    int savedSerial = 0;   // kind 9: the saved block; kinds 11, 12: the anchor
    int prevChildSerial = -1;
    int caretPosition[3] = {0, 0, 0}; // kind 7: column, offset, line
    std::vector<UndoStateRecord> stateRecords;
    std::vector<UndoSelectionRecord> selection;
    std::vector<int> serials;
    std::unique_ptr<CPageTree> snapshot;
    // Kind 13: the step's operation log.
    std::unique_ptr<CUndoJournal> journal;

    int Kind() const { return kindWord & 0xFFFF; }
    bool Merges() const { return (kindWord & kUndoMergeBit) != 0; }
};

using UndoList = std::list<UndoStep>;
