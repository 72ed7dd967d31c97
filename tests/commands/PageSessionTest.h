// A test with one page open in an editing session: Open reads a body into
// a fresh session (one application object at a time) laid out 800 wide.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../view/EditingSession.h"

class PageSessionTest : public ::testing::Test {
protected:
    void Open(const std::string& body)
    {
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800)) << s->error;
    }
    CInputView& View() { return s->view; }

    std::unique_ptr<editing::EditingSession> s;
};
