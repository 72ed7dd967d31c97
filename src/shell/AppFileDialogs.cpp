/*
 * Supplies the filter and default extension for a kind of file, and passes file-name requests on
 * to the application's dialogs. The kind number is also the string table id of its filter, so the
 * two numberings must stay in step. The prompt class holds only a reference to the application: it
 * unpacks a request into arguments and hands the answer back through the caller's objects.
 */
#include "shell/AppFileDialogs.h"

#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "util/StringIds.h"
#include "util/Utf8.h"

std::string GetFileKindFilter(unsigned kind)
{
    switch (kind) {
    case FILE_KIND_PICTURE:
        return LoadStringOr(kind, "All Image File|*.bmp;*.dib;*gif;*.jpg;*.tga;*.tif;*.pcx|JPEG Files|*.jpg|"
                                  "Gif Files|*.gif|Windows Bitmap|*.bmp|PCX Files|*.pcx|All Files (*.*)|*.*||");
    case FILE_KIND_PAGE:
        return LoadStringOr(kind, "All HTML File|*.htm;*.html|All Files (*.*)|*.*||");
    default:
        return LoadStringOr(kind, "All Files (*.*)|*.*||");
    }
}

std::string GetFileKindExtension(unsigned kind)
{
    if (kind == FILE_KIND_PICTURE)
        return "JPG";
    if (kind == FILE_KIND_PAGE)
        return "HTM";
    return {};
}

std::string AddDefaultExtension(const std::string& path, unsigned kind)
{
    const std::string extension = GetFileKindExtension(kind);
    // Only the part after the last slash is searched for a dot: for a page, "/my.site/index"
    // becomes "/my.site/index.htm", while "index." stays as it is.
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (extension.empty() || name.empty() || name.find('.') != std::string::npos)
        return path;
    // Lower case: names are case-sensitive here and pages are ".htm".
    return path + "." + AsciiLower(extension);
}

// --- CAppFileNamePrompt ------------------------------------------------------

bool CAppFileNamePrompt::PromptForFileName(const FileNameRequest& request, std::string& path)
{
    // The proposed name replaces the caller's path before the dialog runs, so the old value is
    // lost even when the answer is false.
    path = request.proposedName;
    return m_app.PromptForFileName(path, request.title, request.extraFlags, request.filterId, request.openDialog,
                                   request.initialFolder);
}

bool CAppFileNamePrompt::PromptForFileOrUrl(const FileNameRequest& request, FileOrUrlResult& result)
{
    // The dialog works on a copy, so a false answer leaves the caller's result untouched.
    CRazoruApp::CacheEntry entry{result.address, result.localCopy, result.flag};
    if (!m_app.PromptForFileOrUrl(entry, request.title, request.extraFlags, request.filterId,
                                  request.usePictureDialog, request.initialFolder))
        return false;
    result = FileOrUrlResult{entry.remoteAddress, entry.localCopy, entry.flag};
    return true;
}
