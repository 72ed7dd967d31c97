// Tools > Thumbnail Wizard: runs the wizard, makes the thumbnail files in
// Thumbnail Creation, then, as one undo step, points every picture of the
// page that was made a thumbnail of at its thumbnail (wrapped in a link to
// the original) and, when asked, puts a table of the thumbnails at the
// caret.
#pragma once

#include <vector>

#include "wizards/ThumbnailWizard.h"

class CCommandTarget;

void OnToolsThumbnailWizard(CCommandTarget& target);

// A centred table with border 1 at the caret: a title row "Table of
// Pictures" across all columns, then rows of columns cells, each of the
// first cells holding a pair's thumbnail linked to its original. Rows and
// columns below 1 count as 1; nothing without pairs. The caller records
// the undo step.
void BuildPictureTable(CCommandTarget& target, const std::vector<ThumbnailPair>& pairs, int rows,
                       int columns);
