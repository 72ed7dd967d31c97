// A prompt service for tests: each prompt the code under test shows must
// have been announced with Expect(), in order, and is answered from that
// announcement. Anything else is recorded as an error; Check() also reports
// announced prompts that never came. It does not depend on a test
// framework: tests turn Check()'s text into a failure.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Prompt.h"

class CScriptedPrompts : public IPromptService {
public:
    struct PromptRecord {
        std::string text;
        std::string caption;
        PromptButtons buttons;
        PromptIcon icon;
        // The answer Enter gives (PromptDefaultAnswer).
        int defaultAnswer;
    };

    // The next prompt must contain `textPart` and is answered with `answer`,
    // which must be one of the answers its buttons offer.
    void Expect(std::string textPart, int answer);

    int MessageBox(const std::string& text, PromptButtons buttons = PromptButtons::OK,
                   PromptIcon icon = PromptIcon::None, const std::string& caption = {},
                   int defaultAnswer = 0) override;

    // Every prompt shown, in order.
    const std::vector<PromptRecord>& Shown() const { return m_shown; }
    // Errors recorded so far (unexpected prompts, wrong texts or answers).
    const std::vector<std::string>& Errors() const { return m_errors; }

    // Records an error for each expected prompt that was not shown (and
    // forgets those), then returns all errors, one per line; empty when the
    // script ran exactly as announced.
    std::string Check();

private:
    struct Expectation {
        std::string textPart;
        int answer;
    };

    std::deque<Expectation> m_expected;
    std::vector<PromptRecord> m_shown;
    std::vector<std::string> m_errors;
};
