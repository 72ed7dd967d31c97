// A view laid out with the fixed-metrics device context: a size-3 font is
// 16 pixels (advance 8, wide characters 16, line height 18).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/Element.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

class LayoutTest : public ::testing::Test {
protected:
    // A view whose lines start at (10, 10) and whose right limit is
    // width - 10; lines with text are 18 high and 2 apart (spacing 4, text
    // gap -2).
    void StartPage(int width, bool painting = true)
    {
        view.m_lineTable.m_layoutWidth = width;
        view.m_pass.m_walk = painting ? LayoutWalk::Placing : LayoutWalk::Measuring;
        view.ResetLineTable();
    }
    CSize Lay(CElement& run, const std::string& text, bool preformatted = false)
    {
        run.SetText(text);
        run.Format().preformatted = preformatted;
        return view.LayoutTextRun(text, preformatted, &dc, &run, 0, nullptr);
    }
    CRect LineBox(int i) const { return view.GetLines().at(static_cast<size_t>(i)).Box(); }

    CInputView view;
    CFixedMetricsDC dc;
    CElement run;
};
