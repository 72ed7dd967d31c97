// Where an insert or a move puts an element, relative to a reference
// element; each function says which of the places it takes. Under a
// parent (AddChildElement, AttachNode), PLACE_AFTER puts it after the last
// child and PLACE_BEFORE before the first.
#pragma once

enum InsertPlace : int {
    PLACE_BY_CARET = 0,   // decided by the caret
    PLACE_LAST_CHILD = 1, // as the reference's last child
    PLACE_BEFORE = 2,     // just before the reference
    PLACE_AFTER = 3,      // just after the reference
};
