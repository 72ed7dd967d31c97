// Copying a file over another after asking: the question comes at most
// once per destination in a run, an identical file is left alone, and an
// answer "Yes to All" stands for the rest of the save. The question goes
// through a small service that the program and tests set; until one is
// set it is a Yes/No message box of the prompt service.
#pragma once

#include <string>
#include <vector>

// Answers of the overwrite question.
enum OverwriteAnswer { OVERWRITE_NO = 0, OVERWRITE_YES = 1, OVERWRITE_YES_TO_ALL = 2, OVERWRITE_CANCEL = 3 };

class IOverwriteQuestion {
public:
    virtual ~IOverwriteQuestion() = default;
    // Whether the existing file destination may be replaced.
    virtual OverwriteAnswer AskOverwrite(const std::string& destination) = 0;
};

// The current question service; null restores the message box. Returns
// the previous one (the caller keeps ownership).
IOverwriteQuestion* SetOverwriteQuestion(IOverwriteQuestion* question);

// False when name (quotes removed) is in prompted already; otherwise adds
// it and returns true. Paths compare exactly.
bool IsFirstOverwritePrompt(std::vector<std::string>& prompted, const std::string& name);

// Both are regular files with equal sizes and last-write times.
bool IsSameFile(const std::string& first, const std::string& second);

enum class CopyOutcome {
    Copied,  // the destination now holds the source's bytes
    Skipped, // nothing to do or the answer was No (an identical file, one seen before)
    Failed,  // a copy was started and failed: the destination is as it was
};

// Copies source over destination: nothing when destination was handled
// before in this run (the run's holdings keep the list) or is the same
// file; an existing different file is replaced after the question unless
// Yes to All was answered in this save. The copy keeps the source's
// last-write time, so a later save finds the two the same.
CopyOutcome ConfirmOverwrite(const std::string& source, const std::string& destination);
