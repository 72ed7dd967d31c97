// Where the three buttons of an empty frame pane stand: "Help", "Select
// source" and "Create empty file", 100 by 22 pixels each, centred in the
// pane, stacked when the pane is taller than wide for them, else in a row.
#pragma once

#include <array>

#include "util/Geometry.h"

struct EmptyFrameButtonLayout {
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 22;
    CRect help;
    CRect selectSource;
    CRect createFile;
    bool stacked = false;
    int gap = 0;
};

// The button rectangles for a pane's client rectangle.
EmptyFrameButtonLayout LayOutEmptyFrameButtons(const CRect& pane);
