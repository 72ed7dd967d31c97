/*
 * Decides whether a file may be copied over a destination, and copies it. ConfirmOverwrite goes
 * through the list of destinations already seen, the existence test, the comparison of both files
 * and the question, in that order, and each step can settle the outcome. The list and the Yes to
 * All flag live in the run's holdings, so they outlast a single call.
 */
#include "platform/OverwritePrompt.h"

#include <sys/stat.h>

#include <algorithm>
#include <fcntl.h>

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/FileSave.h"
#include "util/QuoteText.h"
#include "util/ServiceSlot.h"
#include "util/StringIds.h"

namespace {

// Until the program has a dialog of its own: Yes or No in a message box.
class CMessageBoxQuestion : public IOverwriteQuestion {
public:
    OverwriteAnswer AskOverwrite(const std::string& destination) override
    {
        std::string text = LoadStringOr(IDS_FILE_EXISTS_REPLACE,
                                        " %s already exists.\n Would you like to replace it with current file?");
        // The text is searched, not used as a printf format, so other percent signs in it or in
        // the path stay as they are.
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, destination);
        const int answer = GetPromptService().MessageBox(
            text, PromptButtons::YesNo, PromptIcon::Question,
            LoadStringOr(IDS_OVERWRITE_CAPTION, "Overwrite Existing File"), IDNO);
        return answer == IDYES ? OVERWRITE_YES : OVERWRITE_NO;
    }
};

ServiceSlot<IOverwriteQuestion, CMessageBoxQuestion> g_question;

bool Exists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// The source's bytes to destination, with the source's last-write time.
CopyOutcome CopyKeepingTime(const std::string& source, const std::string& destination)
{
    // A true result from CopyFileWhole means failure here.
    if (CopyFileWhole(source, destination))
        return CopyOutcome::Failed;
    struct stat st {};
    // The times are set after the bytes are written, because writing moves the destination's
    // last-write time, which IsSameFile compares down to the nanosecond. Failing to set them does
    // not change the outcome.
    if (stat(source.c_str(), &st) == 0) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        utimensat(AT_FDCWD, destination.c_str(), times, 0);
    }
    return CopyOutcome::Copied;
}

} // namespace

IOverwriteQuestion* SetOverwriteQuestion(IOverwriteQuestion* question)
{
    return g_question.Set(question);
}

bool IsFirstOverwritePrompt(std::vector<std::string>& prompted, const std::string& name)
{
    // Quotes go first, so a path counts as the same destination with or without them.
    const std::string path = StripQuotes(name);
    if (std::find(prompted.begin(), prompted.end(), path) != prompted.end())
        return false;
    prompted.push_back(path);
    return true;
}

bool IsSameFile(const std::string& first, const std::string& second)
{
    struct stat a {
    }, b{};
    // A path that cannot be read or is no regular file counts as different, so ConfirmOverwrite
    // goes on to the question. Contents are not compared.
    if (stat(first.c_str(), &a) != 0 || stat(second.c_str(), &b) != 0 || !S_ISREG(a.st_mode) ||
        !S_ISREG(b.st_mode))
        return false;
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

CopyOutcome ConfirmOverwrite(const std::string& source, const std::string& destination)
{
    CAppHoldings* holdings = AppHoldings();
    std::vector<std::string> noList;
    // The destination is recorded before its outcome is known, so one answered No, or whose copy
    // failed, is skipped the next time too. Without holdings the list is empty on each call and
    // nothing is remembered.
    if (!IsFirstOverwritePrompt(holdings ? holdings->m_promptedFiles : noList, destination))
        return CopyOutcome::Skipped;
    if (!Exists(destination))
        return CopyKeepingTime(source, destination);
    if (IsSameFile(source, destination))
        return CopyOutcome::Skipped;
    // Yes to All leaves out just the question; the checks above still apply. Without holdings the
    // answer covers this one file.
    if (!holdings || !holdings->m_bOverwriteAll) {
        switch (g_question.Get().AskOverwrite(destination)) {
        case OVERWRITE_YES_TO_ALL:
            if (holdings)
                holdings->m_bOverwriteAll = 1;
            break;
        case OVERWRITE_YES:
            break;
        case OVERWRITE_NO:
        case OVERWRITE_CANCEL:
            return CopyOutcome::Skipped;
        }
    }
    return CopyKeepingTime(source, destination);
}
