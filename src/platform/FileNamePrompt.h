// The file dialog of a save. Core code asks for a file name through the
// current service; the program installs the window-system dialog, tests
// install one that answers from a list.
#pragma once

#include <string>

struct FileNameRequest {
    std::string title;         // the dialog's title
    std::string proposedName;  // the name the dialog starts with
    std::string initialFolder; // the folder it shows first (may be empty)
    unsigned filterId = 0;     // string id of the file-type filter
};

class IFileNamePrompt {
public:
    virtual ~IFileNamePrompt() = default;
    // Shows the dialog; true with the chosen absolute path in `path`, false
    // when the user cancelled.
    virtual bool PromptForFileName(const FileNameRequest& request, std::string& path) = 0;
};

// The current service. Until one is set every request is cancelled.
IFileNamePrompt& GetFileNamePrompt();
// Makes `service` current (null restores the default); returns the
// previous one. The caller keeps ownership.
IFileNamePrompt* SetFileNamePrompt(IFileNamePrompt* service);
