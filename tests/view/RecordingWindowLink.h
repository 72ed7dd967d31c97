// A window link that records the page areas the view asks to repaint.
#pragma once

#include <vector>

#include "util/Geometry.h"
#include "view/ViewScreenState.h"

class CRecordingWindowLink : public CViewWindowLink {
public:
    void RequestRepaint(const CRect& pageArea) override { repaints.push_back(pageArea); }
    std::vector<CRect> repaints;
};
