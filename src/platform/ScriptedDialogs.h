// A dialog runner for tests: each dialog the code under test runs must
// have been announced with Expect(), in order. After the dialog's
// initialisation each step sets control values and presses a button; the
// dialog must end at the last step. Anything else is recorded as an
// error; Check() also reports announced dialogs that never ran. Like
// CScriptedPrompts it does not depend on a test framework.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CScriptedDialogs : public IDialogRunner {
public:
    // Setting a greyed control or pressing a greyed button is an error.
    struct Step {
        Step() = default;
        Step(std::map<int, std::string> values, int pressed, std::map<int, std::vector<int>> rows = {})
            : set(std::move(values)), button(pressed), select(std::move(rows))
        {
        }
        std::map<int, std::string> set; // control id -> value to set first
        int button = 0;                 // then pressed
        std::map<int, std::vector<int>> select; // a multiple-choice list's rows, set first
        // When given: the dialog's timer ticks run until it holds (the
        // dialog ending first, or 60 seconds passing, is an error), then
        // the button is pressed.
        std::function<bool()> until;
    };
    // A step's button that presses nothing: the dialog's timer ticks run
    // (at their intervals, on the calling thread) until one ends the dialog
    // or 60 seconds pass. UntilEnd() is such a step.
    static constexpr int kTicksUntilEnd = -1000;
    static Step UntilEnd() { return Step({}, kTicksUntilEnd); }
    // Ticks until condition holds, then a press of button (a Cancel while
    // the dialog's work is under way).
    static Step TicksUntil(std::function<bool()> condition, int button)
    {
        Step step({}, button);
        step.until = std::move(condition);
        return step;
    }
    // The next dialog must have templateId and is driven by steps.
    void Expect(int templateId, std::vector<Step> steps);

    int RunModal(CDialogCore& dialog) override;

    // The controls of each dialog run, as they were after its
    // initialisation, in order.
    struct Shown {
        int templateId = 0;
        DialogControls initial;
    };
    const std::vector<Shown>& ShownDialogs() const { return m_shown; }
    const std::vector<std::string>& Errors() const { return m_errors; }
    // Reports expected dialogs that never ran, then all errors one per
    // line; empty when the script ran exactly as announced.
    std::string Check();

private:
    struct Expectation {
        int templateId;
        std::vector<Step> steps;
    };
    std::deque<Expectation> m_expected;
    std::vector<Shown> m_shown;
    std::vector<std::string> m_errors;
};
