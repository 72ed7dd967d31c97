// A window link that records what the view asks of its window: the page
// areas to repaint, scrolls, timers, the pointer, the link tip, drags and
// posted commands. Its clock stands still until the test moves it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/DragDrop.h"
#include "text/MemorySourceControl.h"
#include "util/Geometry.h"
#include "view/ViewScreenState.h"

class CRecordingWindowLink : public CViewWindowLink {
public:
    void RequestRepaint(const CRect& pageArea) override { repaints.push_back(pageArea); }
    std::vector<CRect> repaints;

    // Scrolling: the state the view reads, and the positions it scrolled to.
    ScrollState GetScrollState() const override { return state; }
    void ScrollToPosition(CPoint position) override
    {
        state.position = position;
        scrolls.push_back(position);
    }
    ScrollState state;
    std::vector<CPoint> scrolls;

    // The clock, in milliseconds; the test moves it.
    long long NowMs() const override { return now; }
    int DoubleClickMs() const override { return doubleClickMs; }
    long long now = 0;
    int doubleClickMs = 500;

    // Running timers by id, with their intervals.
    void StartTimer(int id, int ms) override { timers[id] = ms; }
    void StopTimer(int id) override { timers.erase(id); }
    std::map<int, int> timers;

    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    void TakeFocus() override { ++focusTaken; }
    bool captured = false;
    int focusTaken = 0;

    // Each change of the pointer and of the link tip, in order.
    void SetCursorKind(int kind) override { cursorKinds.push_back(kind); }
    void ShowLinkTip(const std::string& text) override { tips.push_back(text); }
    std::vector<int> cursorKinds;
    std::vector<std::string> tips;

    // Drags run at once and end with dropEffect; what the view's state was
    // while one ran can be read by onDrag.
    int StartDrag(const DragOffer& offer, int allowed) override
    {
        drags.emplace_back(offer, allowed);
        if (onDrag)
            onDrag();
        return dropEffect;
    }
    std::vector<std::pair<DragOffer, int>> drags;
    int dropEffect = DROP_EFFECT_NONE;
    std::function<void()> onDrag;

    void PostCommand(int command) override { commands.push_back(command); }
    std::vector<int> commands;

    // The source pane: an in-memory control, and whether it and the page's
    // scroll bars show.
    ISourceTextControl* GetSourceControl() override { return &sourceControl; }
    void ShowSourceControl(bool show) override { sourceShown = show; }
    void ShowPageScrollBars(bool show) override { scrollBarsShown = show; }
    CMemorySourceControl sourceControl;
    bool sourceShown = false;
    bool scrollBarsShown = true;
};
