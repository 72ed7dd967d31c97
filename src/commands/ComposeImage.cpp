#include "commands/ComposeImage.h"

#include <memory>
#include <system_error>

#include "commands/ImageCommands.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/ProgramLauncher.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/LinkRules.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"
#include "view/InputView.h"

namespace fs = std::filesystem;

namespace {

// The program that opens a file with the desktop's program for its kind.
constexpr char kOpener[] = "xdg-open";

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A string-table text with %s replaced by name.
std::string WithName(unsigned id, const char* fallback, const std::string& name)
{
    std::string text = LoadStringOr(id, fallback);
    const size_t mark = text.find("%s");
    if (mark != std::string::npos)
        text.replace(mark, 2, name);
    return text;
}

void Report(unsigned id, const char* fallback, const std::string& name)
{
    GetPromptService().MessageBox(WithName(id, fallback, name), PromptButtons::OK, PromptIcon::Warning);
}

// The file the image's picture comes from: the local file it was read
// from, else SRC resolved against the page's folder; empty for none.
std::string SourceFileOf(CImageElement& image)
{
    if (!image.m_strLocalPicture.empty())
        return image.m_strLocalPicture.str();
    const std::string src = StripQuotes(image.m_strSrc.str());
    if (src.empty() || IsWebAddress(src))
        return {};
    return ResolveLinkPath(src, StripQuotes(image.GetPageFolder()));
}

// The extension of a file name (after its last "."), empty for none.
std::string ExtensionOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// A name in folder that no file has: "compose<n>.<extension>".
std::string FreshCopyPath(const std::string& folder, const std::string& extension)
{
    std::string base = folder;
    if (base.back() != '/')
        base += '/';
    std::error_code error;
    for (unsigned n = 1;; ++n) {
        std::string path = base + "compose" + std::to_string(n) + "." + extension;
        if (!fs::exists(fs::symlink_status(path, error)))
            return path;
    }
}

// Writes the image's picture, or copies its file, to copy; true when copy
// is then a regular file that is not empty. A picture changed in memory is
// saved, so that the editor starts from what the page shows.
bool MakeCopy(CImageElement& image, const std::string& source, const std::string& copy)
{
    std::error_code error;
    bool made = false;
    if (image.m_nPictureEdited || image.m_nPictureModified) {
        made = image.m_pPicture->SavePictureAs(copy) == 1;
    } else if (fs::is_regular_file(source, error)) {
        // Never over an existing file: the name was free a moment ago.
        made = fs::copy_file(source, copy, fs::copy_options::none, error) && !error;
        if (made && fs::file_size(copy, error) != fs::file_size(source, error))
            made = false;
    }
    const fs::file_status status = fs::symlink_status(copy, error);
    made = made && fs::is_regular_file(status) && fs::file_size(copy, error) > 0 && !error;
    if (!made)
        fs::remove(copy, error);
    return made;
}

} // namespace

void OnComposeImage(CCommandTarget& target)
{
    CImageElement* image = CurrentImageWithPicture(target);
    CAppHoldings* holdings = AppHoldings();
    if (!image || !holdings)
        return;
    const std::string source = SourceFileOf(*image);
    const std::string name = FileNameOf(source.empty() ? StripQuotes(image->m_strSrc.str()) : source);
    // Only pictures go to the desktop's program: another kind of file
    // could open anything.
    const std::string extension = ExtensionOf(name);
    if (source.empty() || !IsImageFileName(name) || extension.find('/') != std::string::npos) {
        Report(IDS_COMPOSE_NOT_PICTURE, "%s is not a picture file, so it is not opened in an image editor.",
               name);
        return;
    }
    const std::string& folder = holdings->m_strTempFolder;
    if (folder.empty()) {
        Report(IDS_COMPOSE_COPY_FAILED, "The picture %s could not be copied for the image editor.", name);
        return;
    }
    const std::string copy = FreshCopyPath(folder, extension);
    if (!MakeCopy(*image, source, copy)) {
        Report(IDS_COMPOSE_COPY_FAILED, "The picture %s could not be copied for the image editor.", name);
        return;
    }
    IProgramLauncher* launcher = holdings->GetProgramLauncher();
    if (!launcher || !launcher->RunProgram({kOpener, copy})) {
        std::error_code error;
        fs::remove(copy, error);
        Report(IDS_COMPOSE_NO_EDITOR, "No program could be started to edit the picture %s.", name);
        return;
    }
    ViewCommandMemory& memory = target.CommandMemory();
    if (!memory.m_pComposerWatch)
        memory.m_pComposerWatch = std::make_unique<CComposerWatch>(target.View());
    static_cast<CComposerWatch&>(*memory.m_pComposerWatch).Watch(copy, source, image);
}

bool IsComposing(CInputView& view)
{
    const auto* watch =
        dynamic_cast<CComposerWatch*>(view.CommandTarget().CommandMemory().m_pComposerWatch.get());
    return watch && watch->IsWatching();
}

bool ConfirmCloseWhileComposing(CInputView& view)
{
    if (!IsComposing(view))
        return true;
    const auto& watch = static_cast<CComposerWatch&>(*view.CommandTarget().CommandMemory().m_pComposerWatch);
    // Closing keeps the user's work in the editor either way; Cancel keeps
    // the page open to receive it.
    return GetPromptService().MessageBox(
               WithName(IDS_EDITOR_STILL_OPEN,
                        "The picture %s is still open in an image editor. Close the page anyway?\nThe editor "
                        "stays "
                        "open, but what it saves from now on no longer reaches the page.",
                        watch.FirstSourceName()),
               PromptButtons::OKCancel, PromptIcon::Warning, {}, IDCANCEL) == IDOK;
}

void CComposerWatch::Watch(const std::string& copy, const std::string& source, CImageElement* image)
{
    Entry entry{copy, source, image, {}, 0};
    std::error_code error;
    entry.time = fs::last_write_time(copy, error);
    entry.size = fs::file_size(copy, error);
    m_entries.push_back(std::move(entry));
    if (CViewWindowLink* link = m_view.WindowLink())
        link->StartTimer(kTimerId, kIntervalMs);
}

std::string CComposerWatch::FirstSourceName() const
{
    return m_entries.empty() ? std::string() : FileNameOf(m_entries.front().source);
}

void CComposerWatch::OnWatchTimer()
{
    for (Entry& entry : m_entries) {
        std::error_code error;
        const fs::file_time_type time = fs::last_write_time(entry.copy, error);
        if (error)
            continue; // gone for now: an editor may write it anew
        const std::uintmax_t size = fs::file_size(entry.copy, error);
        if (error || (time == entry.time && size == entry.size))
            continue;
        if (!InPage(entry.image)) {
            // The image left the page: nothing to give the picture to.
            entry.time = time;
            entry.size = size;
            continue;
        }
        // A file the editor is still writing may not read yet.
        if (Reload(entry)) {
            entry.time = time;
            entry.size = size;
        }
    }
}

bool CComposerWatch::InPage(const CImageElement* image) const
{
    CRazoruDoc* doc = m_view.GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    CTreeNode* root = tree ? tree->GetRoot() : nullptr;
    for (CTreeNode* node = root; node; node = CPageTree::NextInOrder(node, root))
        if (node->GetElement() == image)
            return true;
    return false;
}

bool CComposerWatch::Reload(const Entry& entry)
{
    CAppHoldings* holdings = AppHoldings();
    if (!holdings)
        return false;
    // The cache shares pictures by path: the image takes a copy of its own
    // and the cache lets go of the file, so the next change reads anew.
    CPicture* opened = holdings->OpenPicture(entry.copy);
    if (!opened)
        return false;
    CPicture* picture = holdings->CopyElementPicture(*opened);
    holdings->ReleasePicture(opened);
    if (!picture)
        return false;
    CCommandTarget& target = m_view.CommandTarget();
    CImageElement* image = entry.image;
    CElement* parent = image->GetParentElement();
    target.RecordUndo(UNDO_ACTION_BLOCK, parent ? parent : image);
    image->NoteChange();
    // The editor's picture is the whole picture now: text drawn before is
    // part of it.
    if (image->m_pBasePicture && image->m_pBasePicture != image->m_pPicture)
        holdings->ReleasePicture(image->m_pBasePicture);
    image->m_pBasePicture = nullptr;
    holdings->ReleasePicture(image->m_pPicture);
    image->m_overlay = OverlayText();
    image->m_pPicture = picture;
    image->m_nNaturalWidth = picture->GetWidth();
    image->m_nNaturalHeight = picture->GetHeight();
    image->m_nPictureEdited = 1;
    image->m_nPictureModified = 1;
    target.SetModified(true);
    target.InvalidateElement(image, false, false, false);
    return true;
}
