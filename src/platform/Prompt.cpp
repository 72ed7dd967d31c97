/*
 * Keeps the current prompt service in one slot and works out which answers a button set allows.
 * The offered, dismiss and default answers depend on their arguments alone, so a service can use
 * these functions whether or not it shows a box.
 */
#include "platform/Prompt.h"

#include <cstdio>

#include "util/ServiceSlot.h"

namespace {

// Used when no service is set: a prompt cannot be shown, so it is noted
// and answered as if the box had been closed.
class CDefaultPrompts : public IPromptService {
public:
    int MessageBox(const std::string& text, PromptButtons buttons, PromptIcon, const std::string&, int) override
    {
        std::fprintf(stderr, "vivadov: prompt without a prompt service: %s\n", text.c_str());
        return PromptDismissAnswer(buttons);
    }
};

ServiceSlot<IPromptService, CDefaultPrompts> g_prompts;

} // namespace

const std::vector<int>& PromptAnswers(PromptButtons buttons)
{
    // The lists are static, so the returned references stay valid after the call. None is empty,
    // which PromptDefaultAnswer relies on when it takes the first.
    static const std::vector<int> ok{IDOK}, okCancel{IDOK, IDCANCEL}, yesNo{IDYES, IDNO},
        yesNoCancel{IDYES, IDNO, IDCANCEL}, retryCancel{IDRETRY, IDCANCEL},
        abortRetryIgnore{IDABORT, IDRETRY, IDIGNORE};
    switch (buttons) {
    case PromptButtons::OK:
        return ok;
    case PromptButtons::OKCancel:
        return okCancel;
    case PromptButtons::YesNo:
        return yesNo;
    case PromptButtons::YesNoCancel:
        return yesNoCancel;
    case PromptButtons::RetryCancel:
        return retryCancel;
    case PromptButtons::AbortRetryIgnore:
        return abortRetryIgnore;
    }
    // Reached only with a value outside the enumeration.
    return ok;
}

int PromptDismissAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::OK:
        return IDOK;
    case PromptButtons::YesNo:
        return IDNO;
    case PromptButtons::AbortRetryIgnore:
        return IDABORT;
    // The remaining sets, OKCancel, YesNoCancel and RetryCancel, each offer IDCANCEL.
    default:
        return IDCANCEL;
    }
}

int PromptDefaultAnswer(PromptButtons buttons, int defaultAnswer)
{
    const std::vector<int>& offered = PromptAnswers(buttons);
    // For YesNo, IDNO is offered and comes back unchanged, while 0 or IDOK is not and gives IDYES.
    for (int answer : offered)
        if (answer == defaultAnswer)
            return answer;
    return offered.front();
}

IPromptService& GetPromptService()
{
    return g_prompts.Get();
}

IPromptService* SetPromptService(IPromptService* service)
{
    return g_prompts.Set(service);
}
