/*
 * Builds the window titles and decides what an autosave timer should do. PlanAutoSave only returns
 * a plan; starting, stopping and recording the timer is left to the caller.
 */
#include "shell/PageFrameRules.h"

#include "platform/StringTable.h"
#include "util/StringIds.h"

std::string MakePageFrameTitle(const std::string& documentTitle, bool preview, bool modified)
{
    std::string title = modified ? "*" + documentTitle : documentTitle;
    if (preview) {
        const std::string mark = LoadString(IDS_FRAME_RULES_MARK);
        title += " " + (mark.empty() ? std::string("{Preview}") : mark);
    }
    return title;
}

std::string MakeMainWindowTitle(const std::string& pageTitle, const std::string& programName)
{
    return pageTitle.empty() ? programName : pageTitle + " \u2014 " + programName;
}

AutoSavePlan PlanAutoSave(const AutoSaveTimerState& state, bool enable, int minutes, long intervalOverrideMs)
{
    AutoSavePlan plan;
    const bool running = state.timerId != -1;
    // A timer already running at the same minutes is left alone; a changed interval goes on to a
    // restart.
    if (enable && running && state.minutes == minutes)
        return plan;
    if (!enable && !running)
        return plan;
    if (!enable) {
        plan.action = AutoSaveAction::Stop;
        plan.discardCopy = true;
        return plan;
    }
    // Autosave that is enabled with no usable interval stops the timer but, unlike disabling,
    // keeps the autosave copy.
    if (minutes <= 0) {
        plan.action = AutoSaveAction::Stop;
        return plan;
    }
    plan.action = AutoSaveAction::Start;
    // A running timer is restarted under the id it has. Without an override, 10 minutes give
    // 600000 ms.
    plan.takeNewId = !running;
    plan.intervalMs = intervalOverrideMs > 0 ? intervalOverrideMs : static_cast<long>(minutes) * 60000L;
    return plan;
}
