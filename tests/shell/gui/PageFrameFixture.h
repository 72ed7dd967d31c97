// The page frame tests' start: the main window of CPageFrameSetup over the
// test data folder, and a small blue page to open.
#pragma once

#include <gtest/gtest.h>

#include "PageFrameSetup.h"

class PageFrameTest : public ::testing::Test, public CPageFrameSetup {
protected:
    PageFrameTest() : CPageFrameSetup(VIVADOV_DATA_DIR_DEFAULT)
    {
        std::ofstream(root / "blue.htm")
            << "<HTML><BODY BGCOLOR=\"#3366CC\" TEXT=\"#FFFFFF\"><P>Some text on blue.</P></BODY></HTML>";
    }
};
