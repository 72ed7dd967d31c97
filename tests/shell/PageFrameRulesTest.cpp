// The page frame's title and the plan of its autosave timer.
#include <gtest/gtest.h>

#include "shell/PageFrameRules.h"

// The page's tab and the main window's title: no dangling dash, a mark
// for unsaved changes, a preview page named as one.
TEST(PageFrameRules, TitleCarriesTheModifiedMark)
{
    // The second argument marks a preview and the third unsaved changes. They act independently,
    // so the four calls go through all combinations.
    EXPECT_EQ(MakePageFrameTitle("index.htm", false, true), "*index.htm");
    EXPECT_EQ(MakePageFrameTitle("index.htm", false, false), "index.htm");
    EXPECT_EQ(MakePageFrameTitle("index.htm", true, false), "index.htm (Preview)");
    EXPECT_EQ(MakePageFrameTitle("index.htm", true, true), "*index.htm (Preview)");
    // Takes the finished page title, so the star and "(Preview)" pass through unchanged.
    EXPECT_EQ(MakeMainWindowTitle("*index.htm", "Vivadov"), "*index.htm \u2014 Vivadov");
    EXPECT_EQ(MakeMainWindowTitle("index.htm (Preview)", "Vivadov"), "index.htm (Preview) \u2014 Vivadov");
    EXPECT_EQ(MakeMainWindowTitle("", "Vivadov"), "Vivadov");
}

TEST(PageFrameRules, AutoSavePlan)
{
    // The default state has no timer yet; the other has a timer with id 101 running at 10 minutes.
    const AutoSaveTimerState none;
    const AutoSaveTimerState running{101, 10};
    // Each case gives the state and the request, then the expected plan. The interval is the
    // minutes x 60000, so 10 gives 600000 and 5 gives 300000; plans that start nothing have 0. A
    // new id is taken only when none is held, and the copy is discarded only when a running timer
    // is switched off.
    struct Case {
        AutoSaveTimerState state;
        bool enable;
        int minutes;
        AutoSaveAction action;
        bool takeNewId;
        bool discard;
        long ms;
        const char* why;
    } cases[] = {
        {none, true, 10, AutoSaveAction::Start, true, false, 600000, "first start takes an id"},
        {running, true, 10, AutoSaveAction::Nothing, false, false, 0, "same interval: nothing restarts"},
        {running, true, 5, AutoSaveAction::Start, false, false, 300000, "a new interval restarts, same id"},
        {none, true, 0, AutoSaveAction::Stop, false, false, 0, "0 minutes: no timer"},
        {running, false, 10, AutoSaveAction::Stop, false, true, 0, "switching off discards the copy"},
        {none, false, 10, AutoSaveAction::Nothing, false, false, 0, "off while off: nothing"},
    };
    for (const Case& c : cases) {
        const AutoSavePlan plan = PlanAutoSave(c.state, c.enable, c.minutes);
        EXPECT_EQ(plan.action, c.action) << c.why;
        EXPECT_EQ(plan.takeNewId, c.takeNewId) << c.why;
        EXPECT_EQ(plan.discardCopy, c.discard) << c.why;
        EXPECT_EQ(plan.intervalMs, c.ms) << c.why;
    }
    // The fourth argument replaces the 600000 that 10 minutes would give.
    EXPECT_EQ(PlanAutoSave(none, true, 10, 700).intervalMs, 700) << "a test may shorten the interval";
}
