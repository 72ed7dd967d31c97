// Term and Definition: a paragraph becomes an item of a definition list.
#pragma once

#include "view/CommandTarget.h"

// Term (DT) and Definition (DD), posted by the menu, the Text bar's
// paragraph-format list and the Format Setting dialog: each paragraph of
// the selection (or the caret's) goes into a new item of that kind, which
// joins the definition lists beside it (two lists around it become one);
// an item of the other kind changes its kind; an element outside any
// paragraph gets a new list and item in its place. One undo step; nothing
// in source mode.
void OnFormatTerm(CCommandTarget& target);
void OnFormatDefinition(CCommandTarget& target);
