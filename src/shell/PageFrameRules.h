// The rules of a page frame that need no window: its title and the plan
// of its autosave timer.
#pragma once

#include <string>

// The frame title (the page's tab): the document's title, after "*" when
// it has unsaved changes, and the preview mark for a preview page
// ("*index.htm", "index.htm (Preview)").
std::string MakePageFrameTitle(const std::string& documentTitle, bool preview, bool modified);
// The main window's title: the active page's frame title, a dash and the
// program's name ("*index.htm — Vivadov"); the name alone without a page.
std::string MakeMainWindowTitle(const std::string& pageTitle, const std::string& programName);

// What the autosave timer of a frame does when autosave is switched on or
// off with the current "AutoSaveTime" minutes.
struct AutoSaveTimerState {
    int timerId = -1; // -1 while no timer runs
    int minutes = 0;  // the interval the running timer was set with
};
enum class AutoSaveAction {
    Nothing,  // the timer stays as it is
    Start,    // (re)start the timer with IntervalMs and autosave at once
    Stop,     // no timer; when disabling, the autosave copy is discarded
};
struct AutoSavePlan {
    AutoSaveAction action = AutoSaveAction::Nothing;
    bool takeNewId = false;  // the frame has no timer id yet
    bool discardCopy = false;
    long intervalMs = 0;
};
// intervalOverrideMs, when above 0, replaces minutes x 60000 (tests).
AutoSavePlan PlanAutoSave(const AutoSaveTimerState& state, bool enable, int minutes, long intervalOverrideMs = 0);
