// Buttons that say what they do: a question whose answers are actions
// ("Save Anyway", "Recover") names them on its buttons instead of Yes and
// No. The labels hold for the questions asked while a CPromptLabels lives;
// the answers stay IDYES, IDNO and IDCANCEL, so scripted answers and the
// callers' switches are as for any question. The window-system prompt
// service shows them; a label left empty keeps the button's own.
#pragma once

#include <string>

struct PromptLabels {
    std::string yes;
    std::string no;
    std::string cancel;
};

// The labels of the question asked now; null when the buttons keep their
// own names.
const PromptLabels* CurrentPromptLabels();

class CPromptLabels {
public:
    explicit CPromptLabels(PromptLabels labels);
    ~CPromptLabels();
    CPromptLabels(const CPromptLabels&) = delete;
    CPromptLabels& operator=(const CPromptLabels&) = delete;

private:
    PromptLabels m_labels;
    const PromptLabels* m_pPrevious;
};
