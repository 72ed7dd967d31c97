// The application's side of the file dialogs: what each kind of file is
// filtered by and which extension it gets, what a dialog's window shows
// first and how it was closed, the windows that show the dialogs
// (IFileDialogWindows), and the file-name service over the application.
// The picture and file-or-address dialogs' logic is in
// commands/FileDialogs.h; the application's PromptForFileName and
// PromptForFileOrUrl (RazoruApp.h) run them.
#pragma once

#include <string>

#include "commands/FileDialogs.h"
#include "platform/FileNamePrompt.h"

class CRazoruApp;

// Dialog flags, as the classic file dialog numbers them.
constexpr long kOfnOverwritePrompt = 0x2;
constexpr long kOfnHideReadOnly = 0x4;
constexpr long kOfnEnableTemplate = 0x40;
constexpr long kOfnFileMustExist = 0x1000;
constexpr long kOfnExplorer = 0x80000;

// The filter of a kind: pairs of description and pattern separated by
// '|', ended by "||" (the string table's text, or the built-in one when
// the table has none).
std::string GetFileKindFilter(unsigned kind);
// The kind's default extension ("JPG", "HTM"), empty when it has none.
std::string GetFileKindExtension(unsigned kind);
// path with "." and the lower-case default extension of kind appended when
// its file name has no extension (a name typed into a save dialog).
std::string AddDefaultExtension(const std::string& path, unsigned kind);

enum class FileDialogStyle {
    Plain,     // an open or save dialog
    Picture,   // CImgOpenDlg: a picture preview and an address field
    FileOrUrl, // CRazoruFileDialog: a page preview and the remembered addresses
};

// What the window shows first.
struct FileDialogSetup {
    FileDialogStyle style = FileDialogStyle::Plain;
    unsigned kind = 0;
    bool open = true;
    std::string title;
    std::string filter;           // as GetFileKindFilter gives it
    std::string defaultExtension;
    std::string folder;           // empty: the window's own choice
    std::string fileName;         // the name typed in at the start
    int filterIndex = 0;
    long flags = 0;               // kOfn* flags
};

// How the window was closed: OK with the path and the filter it showed, or
// not (Cancel, or an address button that closed it).
struct FileDialogResult {
    bool ok = false;
    std::string path;
    int filterIndex = 0;
};

// The windows of the file dialogs (the GUI's file choosers; tests script
// them). Each returns how its dialog was closed; the picture and
// file-or-address windows call their dialog's half for every button,
// selection and timer.
class IFileDialogWindows {
public:
    virtual ~IFileDialogWindows() = default;
    virtual FileDialogResult RunPlain(const FileDialogSetup& setup) = 0;
    virtual FileDialogResult RunPicture(const FileDialogSetup& setup, CImgOpenDlg& dialog) = 0;
    virtual FileDialogResult RunFileOrUrl(const FileDialogSetup& setup, CRazoruFileDialog& dialog) = 0;
};

// The file-name service of a running program: the application's dialogs.
class CAppFileNamePrompt : public IFileNamePrompt {
public:
    explicit CAppFileNamePrompt(CRazoruApp& app) : m_app(app) {}
    bool PromptForFileName(const FileNameRequest& request, std::string& path) override;
    bool PromptForFileOrUrl(const FileNameRequest& request, FileOrUrlResult& result) override;

private:
    CRazoruApp& m_app;
};
