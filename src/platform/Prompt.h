// Message boxes. Core code asks the user through the current prompt
// service; the program installs the window-system one, tests install a
// scripted one that answers from a queue.
#pragma once

#include <string>
#include <vector>

#include "util/ServiceSlot.h"

// Answers, with the classic values.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

enum class PromptButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class PromptIcon { None, Error, Warning, Question, Information };

class IPromptService {
public:
    virtual ~IPromptService() = default;
    // Shows `text` with the given buttons and icon and waits for the
    // answer (IDOK ... IDNO). An empty caption means the program's name.
    // defaultAnswer is the button Enter presses (0: the set's first); a
    // question whose other answer throws work away gives the keeping one.
    virtual int MessageBox(const std::string& text, PromptButtons buttons = PromptButtons::OK,
                           PromptIcon icon = PromptIcon::None, const std::string& caption = {},
                           int defaultAnswer = 0) = 0;
};

// The answers a button set offers, in the order its buttons are shown.
const std::vector<int>& PromptAnswers(PromptButtons buttons);
// The answer that stands for closing the box without choosing: Cancel, No
// or Abort where the set has one, else OK.
int PromptDismissAnswer(PromptButtons buttons);
// The answer Enter gives: defaultAnswer when the set offers it, else the
// set's first.
int PromptDefaultAnswer(PromptButtons buttons, int defaultAnswer);

// The current service. Until one is set, prompts are written to standard
// error and answered with PromptDismissAnswer.
IPromptService& GetPromptService();
// Makes `service` current (null restores the default); returns the
// previous one. The caller keeps ownership.
IPromptService* SetPromptService(IPromptService* service);

// Makes a service current for the lifetime of this object.
using CPromptServiceScope = ServiceScope<IPromptService, SetPromptService>;
