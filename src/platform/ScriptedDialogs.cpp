// The scripted dialog runner of tests.
#include "platform/ScriptedDialogs.h"

#include <algorithm>
#include <chrono>
#include <thread>

void CScriptedDialogs::Expect(int templateId, std::vector<Step> steps)
{
    m_expected.push_back({templateId, std::move(steps)});
}

namespace {

// The dialog's ticks at their intervals until one ends it, or until
// condition (when given) holds; 0 after 60 s, when the dialog asks for no
// more ticks or when the condition holds.
int RunTicks(CDialogCore& dialog, const std::function<bool()>& condition = {})
{
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::seconds(60);
    const auto holds = [&] { return condition && condition(); };
    while (Clock::now() < until) {
        // The interval is asked for again on each round, so a tick can change the pace or stop the
        // timer.
        const int interval = dialog.TimerIntervalMs();
        if (interval <= 0 || holds())
            return 0;
        // A condition is looked at more often than a slow timer ticks.
        const auto tick = Clock::now() + std::chrono::milliseconds(interval);
        while (condition && Clock::now() < tick) {
            if (holds())
                return 0;
            // The sleep is at most 10 ms and never runs past the tick, so watching the condition
            // does not delay the timer.
            std::this_thread::sleep_for(
                std::min<Clock::duration>(std::chrono::milliseconds(10), tick - Clock::now()));
        }
        std::this_thread::sleep_until(tick);
        if (const int answer = dialog.OnTimerTick())
            return answer;
    }
    return 0;
}

} // namespace

// Plays the next announced script against the dialog. When the script does not fit, an error is
// recorded and the caller gets an ordinary answer, so the code under test runs on and Check()
// tells about it later.
int CScriptedDialogs::RunModal(CDialogCore& dialog)
{
    const int id = dialog.GetTemplateId();
    dialog.OnInitDialog();
    // Recorded before the checks, so an unexpected dialog is listed among those shown as well.
    m_shown.push_back({id, dialog.m_controls});
    if (m_expected.empty()) {
        m_errors.push_back("unexpected dialog " + std::to_string(id));
        return IDCANCEL;
    }
    // The announcement leaves the queue before its steps run, so a dialog opened from within a
    // step meets the next one.
    Expectation expected = std::move(m_expected.front());
    m_expected.pop_front();
    if (expected.templateId != id) {
        m_errors.push_back("dialog " + std::to_string(id) + " ran where dialog " +
                           std::to_string(expected.templateId) + " was expected");
        return IDCANCEL;
    }
    for (size_t i = 0; i < expected.steps.size(); ++i) {
        const Step& step = expected.steps[i];
        // Records the error and returns true, which makes the caller leave out that value or
        // press; the script itself goes on.
        const auto greyed = [&](int control) {
            if (dialog.IsControlEnabled(control))
                return false;
            m_errors.push_back("dialog " + std::to_string(id) + ": control " + std::to_string(control) +
                               " is greyed at step " + std::to_string(i + 1));
            return true;
        };
        // Values go straight into the dialog's controls; the dialog gets no command for them and
        // finds them when the button is pressed.
        for (const auto& [control, value] : step.set)
            if (!greyed(control))
                dialog.m_controls.text[control] = value;
        for (const auto& [control, rows] : step.select)
            if (!greyed(control))
                dialog.m_controls.selections[control] = rows;
        if (step.until) {
            if (const int ended = RunTicks(dialog, step.until)) {
                m_errors.push_back("dialog " + std::to_string(id) + " ended by its ticks before step " +
                                   std::to_string(i + 1) + " could press its button");
                return ended;
            }
            // RunTicks gives 0 for a condition that holds, for a stopped timer and for the time
            // limit alike, so the condition is asked once more. Its button is pressed even when it
            // never held.
            if (!step.until())
                m_errors.push_back("dialog " + std::to_string(id) + ": the condition of step " +
                                   std::to_string(i + 1) + " never held");
        }
        if (step.button == kTicksUntilEnd) {
            const int answer = RunTicks(dialog);
            if (answer == 0)
                m_errors.push_back("dialog " + std::to_string(id) + " did not end by its ticks");
            else if (i + 1 != expected.steps.size())
                m_errors.push_back("dialog " + std::to_string(id) + " ended by its ticks at step " +
                                   std::to_string(i + 1) + " of " + std::to_string(expected.steps.size()));
            // A dialog that its ticks did not end is answered as cancelled. Steps after this one
            // are not run in either case.
            return answer == 0 ? IDCANCEL : answer;
        }
        // Cancel is pressed even when its button is greyed. Leaving out a greyed button in the
        // last step also brings the error after the loop, as nothing ended the dialog.
        if (step.button != IDCANCEL && greyed(step.button))
            continue;
        const int answer = dialog.OnCommand(step.button);
        const bool last = i + 1 == expected.steps.size();
        // An answer of 0 keeps the dialog open for the next step; any other ends it, and here
        // steps are still left.
        if (answer != 0 && !last) {
            m_errors.push_back("dialog " + std::to_string(id) + " ended at step " + std::to_string(i + 1) +
                               " of " + std::to_string(expected.steps.size()));
            return answer;
        }
        if (answer != 0)
            return answer;
    }
    m_errors.push_back("dialog " + std::to_string(id) + " did not end at its last step");
    return IDCANCEL;
}

std::string CScriptedDialogs::Check()
{
    for (const Expectation& e : m_expected)
        m_errors.push_back("expected dialog " + std::to_string(e.templateId) + " did not run");
    // Forgotten once reported, so a second call does not add them again; the errors themselves
    // stay and are returned each time.
    m_expected.clear();
    std::string all;
    for (const std::string& e : m_errors)
        all += e + "\n";
    return all;
}
