/*
 * Checks the busy state and the status texts that opening a page reports. A recorder keeps each
 * progress call as a string in one list, so a single comparison covers both the texts and their
 * order. CPageOpening goes busy at its first step and ends that state in its destructor, so the
 * tests let it go out of scope before they compare.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "shell/PageOpening.h"

namespace {

// Records what the window would be asked to show, in order.
class CRecordedProgress : public IOpenProgress {
public:
    void BeginBusy() override { calls.push_back("busy"); }
    void ShowStatus(const std::string& text) override { calls.push_back("status " + text); }
    void EndBusy() override { calls.push_back("idle"); }
    std::vector<std::string> calls;
};

} // namespace

TEST(PageOpening, BusyFromTheFirstStepUntilTheOpenEndsWhicheverWay)
{
    const struct {
        int steps; // how far the open got before it ended
        std::vector<std::string> expected;
        const char* why;
    } cases[] = {
        {2,
         {"busy", "status Reading big.htm...", "status Laying out big.htm...", "idle"},
         "a page read and laid out"},
        {1, {"busy", "status Reading big.htm...", "idle"}, "a file that could not be read or is no page"},
        {0, {}, "an open given up before it read anything shows nothing"},
    };
    // With 0 steps the busy state never began, so the destructor must not report an end either.
    for (const auto& c : cases) {
        CRecordedProgress progress;
        {
            // Given a full path, but the status texts show the file name alone.
            CPageOpening opening(&progress, "/home/me/site/big.htm");
            if (c.steps >= 1)
                opening.Reading();
            if (c.steps >= 2)
                opening.LayingOut();
        }
        EXPECT_EQ(progress.calls, c.expected) << c.why;
    }
}

TEST(PageOpening, AnOpenCutShortByAnErrorStillEndsTheBusyState)
{
    CRecordedProgress progress;
    try {
        // Created inside the try block, so unwinding destroys it, and "idle" is recorded, before
        // the handler runs.
        CPageOpening opening(&progress, "/tmp/café page.htm");
        opening.Reading();
        throw std::runtime_error("out of memory while reading");
    } catch (const std::runtime_error&) {
    }
    const std::vector<std::string> expected = {"busy", "status Reading café page.htm...", "idle"};
    EXPECT_EQ(progress.calls, expected);
}

TEST(PageOpening, WithoutAWindowTheStepsShowNothing)
{
    // A null progress pointer is allowed; each step then has to do without it.
    CPageOpening opening(nullptr, "page.htm");
    opening.Reading();
    opening.LayingOut();
    SUCCEED();
}
