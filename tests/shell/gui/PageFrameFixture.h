// The page frame tests' start: the main window of CPageFrameSetup over the
// test data folder, and a small blue page to open.
#pragma once

#include <gtest/gtest.h>

#include "PageFrameSetup.h"
#include "util/CommandIds.h"

class PageFrameTest : public ::testing::Test, public CPageFrameSetup {
protected:
    PageFrameTest() : CPageFrameSetup(VIVADOV_DATA_DIR_DEFAULT)
    {
        std::ofstream(root / "blue.htm")
            << "<HTML><BODY BGCOLOR=\"#3366CC\" TEXT=\"#FFFFFF\"><P>Some text on blue.</P></BODY></HTML>";
    }
    // A choice of command id from the main window's menus, then idle time.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, WindowIdOf(id));
        event.SetEventObject(parent);
        parent->ProcessWindowEvent(event);
        Idle();
    }
};
