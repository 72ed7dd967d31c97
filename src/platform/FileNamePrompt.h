// The program's file dialogs as one service. Core code asks for a file
// name, or for a file or web address, through the current service; the
// program installs the application's file dialogs, tests install one that
// answers from a list.
#pragma once

#include <string>

// The kinds of file a dialog is made for: each is the string id of the
// kind's filter, and the application remembers a folder and a filter per
// kind (any other string id is used as a filter and remembers nothing).
enum FileDialogKind : unsigned {
    FILE_KIND_PICTURE = 132,
    FILE_KIND_PAGE = 133,
    FILE_KIND_CLASS = 134,
    FILE_KIND_LINK = 145,
};

struct FileNameRequest {
    std::string title;         // the dialog's title (empty: the kind's own)
    std::string proposedName;  // the name the dialog starts with
    std::string initialFolder; // the folder it shows first (empty: the remembered one)
    unsigned filterId = 0;     // the file kind (FileDialogKind) or string id of the filter
    bool openDialog = false;   // an open dialog; else a save dialog
    long extraFlags = 0;       // added to the dialog's flags (kOfn* in shell/AppFileDialogs.h)
    bool usePictureDialog = false; // PromptForFileOrUrl of pictures: the picture dialog with its preview
};

// What PromptForFileOrUrl chose: a local path, or a web address with the
// local copy it was fetched into (localCopy empty for a local file or an
// address taken without fetching).
struct FileOrUrlResult {
    std::string address;
    std::string localCopy;
    int flag = 0;
};

class IFileNamePrompt {
public:
    virtual ~IFileNamePrompt() = default;
    // Shows an open or save dialog; true with the chosen absolute path in
    // `path`, false when the user cancelled.
    virtual bool PromptForFileName(const FileNameRequest& request, std::string& path) = 0;
    // Shows an open dialog that also takes a web address (fetched unless the
    // kind is FILE_KIND_LINK); true with the choice in `result`.
    virtual bool PromptForFileOrUrl(const FileNameRequest& request, FileOrUrlResult& result);
};

// The current service. Until one is set every request is cancelled.
IFileNamePrompt& GetFileNamePrompt();
// Asks the current service for an existing file of a kind (an open dialog
// with that filter); true with its path, false when nothing was chosen.
bool PromptForFileToOpen(unsigned filterId, std::string& path);
// Makes `service` current (null restores the default); returns the
// previous one. The caller keeps ownership.
IFileNamePrompt* SetFileNamePrompt(IFileNamePrompt* service);
