/*
 * Answers each prompt from a queue of announcements, taking one per prompt in order; a mismatch
 * becomes a recorded error and a dismissal, so the code under test carries on.
 */
#include "platform/ScriptedPrompts.h"

#include <algorithm>

void CScriptedPrompts::Expect(std::string textPart, int answer)
{
    m_expected.push_back({std::move(textPart), answer});
}

int CScriptedPrompts::MessageBox(const std::string& text, PromptButtons buttons, PromptIcon icon,
                                 const std::string& caption, int defaultAnswer)
{
    // Recorded before any check, so a prompt that was not announced is listed too.
    m_shown.push_back({text, caption, buttons, icon, PromptDefaultAnswer(buttons, defaultAnswer)});
    if (m_expected.empty()) {
        m_errors.push_back("unexpected prompt: \"" + text + "\"");
        return PromptDismissAnswer(buttons);
    }
    const Expectation next = m_expected.front();
    // Used up even when the text does not match, so one wrong prompt does not shift the
    // announcements that follow.
    m_expected.pop_front();
    if (text.find(next.textPart) == std::string::npos) {
        m_errors.push_back("prompt \"" + text + "\" shown where one with \"" + next.textPart +
                           "\" was expected");
        return PromptDismissAnswer(buttons);
    }
    const auto& offered = PromptAnswers(buttons);
    if (std::find(offered.begin(), offered.end(), next.answer) == offered.end()) {
        m_errors.push_back("answer " + std::to_string(next.answer) + " is not offered by prompt \"" + text +
                           "\"");
        return PromptDismissAnswer(buttons);
    }
    return next.answer;
}

std::string CScriptedPrompts::Check()
{
    for (const auto& e : m_expected)
        m_errors.push_back("expected prompt with \"" + e.textPart + "\" was not shown");
    // Cleared so that a second call does not report them twice; recorded errors stay.
    m_expected.clear();
    std::string all;
    for (const auto& e : m_errors)
        all += e + "\n";
    return all;
}
