// Test helper: a prompt service for questions whose buttons name their
// actions. It records each question with the button labels in force when
// it was asked and answers every one with the same answer; current for
// its lifetime.
#pragma once

#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "platform/PromptLabels.h"

class CLabelledPrompts : public IPromptService {
public:
    struct Question {
        std::string text;
        PromptButtons buttons;
        int defaultAnswer;
        std::string yes, no, cancel; // empty: the button's own name
    };

    explicit CLabelledPrompts(int answer) : m_answer(answer), m_scope(*this) {}

    int MessageBox(const std::string& text, PromptButtons buttons, PromptIcon, const std::string&,
                   int defaultAnswer) override
    {
        Question q{text, buttons, defaultAnswer, {}, {}, {}};
        if (const PromptLabels* labels = CurrentPromptLabels()) {
            q.yes = labels->yes;
            q.no = labels->no;
            q.cancel = labels->cancel;
        }
        shown.push_back(q);
        return m_answer;
    }

    std::vector<Question> shown;

private:
    int m_answer;
    CPromptServiceScope m_scope;
};
