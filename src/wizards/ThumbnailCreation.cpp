/*
 * Turns pairs of original and thumbnail paths into thumbnail files, one pair per timer tick.
 * OnInitDialog sizes the result list, and each tick runs Step, which settles whether an existing
 * file may be replaced, calls MakeThumbnailFile or measures the kept file, and reports the
 * thumbnail to the host's gallery callback. Pictures are opened through the application's picture
 * cache opener, so without one no thumbnail can be made. The pairs, the size and the view flag
 * must be set before the dialog starts.
 */
#include "wizards/ThumbnailCreation.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "commands/SharedDialogs.h"
#include "platform/OverwritePrompt.h"
#include "platform/PictureCache.h"
#include "util/AppHoldings.h"
#include "util/Picture.h"
#include "wizards/ThumbnailNames.h"

namespace fs = std::filesystem;

namespace {

// The host is built on first use, so it is ready whatever the start-up order of other globals.
ThumbnailHost& Host()
{
    static ThumbnailHost host;
    return host;
}

// A picture of the file at path of the caller's own (not the cache's: an
// earlier thumbnail of the same path may still be cached).
std::unique_ptr<CPicture> OpenOwnPicture(const std::string& path)
{
    // Null comes back when the application, its cache or the opener is absent; callers treat that
    // like a file that is no picture.
    CAppHoldings* app = AppHoldings();
    CPictureCache* cache = app ? app->GetPictureCache() : nullptr;
    IPictureOpener* opener = cache ? cache->GetOpener() : nullptr;
    if (!opener)
        return nullptr;
    return opener->OpenPicture(path, ResolvePictureMode(-1, opener->GetScreenDepth()), nullptr);
}

bool IsFile(const std::string& path)
{
    // With an error code the test answers false for a missing or unreachable path instead of
    // throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Adds the owner's read and write bits and keeps the others. A failure is ignored here and shows
// up in the copy or save that follows.
void MakeWritable(const std::string& path)
{
    std::error_code error;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
}

} // namespace

const ThumbnailHost& GetThumbnailHost()
{
    return Host();
}

ThumbnailHost SetThumbnailHost(ThumbnailHost host)
{
    // The old host is moved out before the new one goes in, so a caller can restore it by passing
    // the result back.
    ThumbnailHost previous = std::move(Host());
    Host() = std::move(host);
    return previous;
}

bool ReadPictureSize(const std::string& path, int& width, int& height)
{
    // width and height are written only on success, so a caller's values survive a failed read.
    std::unique_ptr<CPicture> picture = OpenOwnPicture(path);
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return false;
    width = picture->GetWidth();
    height = picture->GetHeight();
    return true;
}

ThumbnailResult MakeThumbnailFile(const ThumbnailPair& pair, int width, int percent)
{
    ThumbnailResult result;
    if (pair.thumbnail.empty() || IsSameFilePath(pair.thumbnail, pair.original))
        return result;
    std::error_code error;
    if (!fs::copy_file(pair.original, pair.thumbnail, fs::copy_options::overwrite_existing, error)) {
        // A read-only thumbnail in the way is made writable for a second try.
        MakeWritable(pair.thumbnail);
        error.clear();
        if (!fs::copy_file(pair.original, pair.thumbnail, fs::copy_options::overwrite_existing, error))
            return result;
    }
    // The copy can take over the read-only state of its original, which would block saving the
    // shrunk picture over it.
    MakeWritable(pair.thumbnail);
    std::unique_ptr<CPicture> picture = OpenOwnPicture(pair.thumbnail);
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) {
        // Not a picture: no thumbnail is left behind.
        fs::remove(pair.thumbnail, error);
        return result;
    }
    float factor = 1.0f;
    if (percent <= 0) {
        // For width 192 a picture 800 wide gives 0.24 less the tiny margin, while one 100 wide
        // gives 1.92, capped at 1. A picture exactly 192 wide lands just under 1 and still goes
        // through Resize.
        factor =
            std::min(static_cast<float>(width) / static_cast<float>(picture->GetWidth()) - 0.000001f, 1.0f);
    } else if (percent < 100) {
        // 50 percent gives 0.499999; 100 or more leaves the factor at 1.
        factor = static_cast<float>(percent) * 0.01f - 0.000001f;
    }
    // A factor of 1 leaves the copy as it is: the file stays byte for byte.
    if (factor < 1.0f && picture->Resize(factor)) {
        CAppHoldings* app = AppHoldings();
        // When the save fails, the size is read back from the disk, because the picture in memory
        // is already shrunk and no longer matches the file.
        if (!app || !app->SavePictureAs(pair.thumbnail, picture.get()))
            return ReadPictureSize(pair.thumbnail, result.width, result.height)
                       ? ThumbnailResult{true, false, result.width, result.height}
                       : result;
    }
    result.exists = result.made = true;
    result.width = picture->GetWidth();
    result.height = picture->GetHeight();
    return result;
}

void CThumbnailProgressDlg::OnInitDialog()
{
    CDialogCore::OnInitDialog();
    if (!m_bHasView || !m_pPairs || m_pPairs->empty()) {
        // With nothing to do, this flag shortens the timer interval to 1 ms and makes the first
        // tick end the dialog.
        m_bClosing = true;
        return;
    }
    m_results.assign(m_pPairs->size(), ThumbnailResult{});
    m_nUpper = static_cast<int>(m_pPairs->size()) + 1;
    m_nPosition = 0;
    m_nCurrent = 0;
    m_controls.text[IDC_TP_LABEL] = "Creating thumbnail images:";
    ShowProgress();
}

void CThumbnailProgressDlg::ShowProgress()
{
    m_controls.text[IDC_TP_PROGRESS] = std::to_string(m_nPosition) + " " + std::to_string(m_nUpper);
}

int CThumbnailProgressDlg::OnTimerTick()
{
    if (m_bClosing || !m_pPairs || m_nCurrent >= m_pPairs->size())
        return IDCANCEL;
    // Step fails only when the user answers Cancel; the pairs finished before keep their results
    // and files.
    if (!Step()) {
        m_bCancelled = true;
        return IDCANCEL;
    }
    // The dialog ends on the tick of the last pair. The normal end returns IDCANCEL too, so
    // m_bCancelled is what tells the two apart.
    return m_nCurrent >= m_pPairs->size() ? IDCANCEL : 0;
}

bool CThumbnailProgressDlg::Step()
{
    const ThumbnailPair& pair = (*m_pPairs)[m_nCurrent];
    ThumbnailResult& result = m_results[m_nCurrent];
    // A pair whose paths name one file is neither made nor kept: its result stays empty, but the
    // bar still advances.
    bool make = !IsSameFilePath(pair.thumbnail, pair.original);
    if (make && !m_bOverwriteAll && IsFile(pair.thumbnail)) {
        // The file there may be a picture of the user's that only shares
        // the name: the question says what each answer does with it.
        COverwriteFileDlg question;
        question.m_strFileName = pair.thumbnail;
        question.m_strQuestion = "Yes: replace it with a thumbnail of " +
                                 fs::path(pair.original).filename().string() +
                                 ".\nNo: keep it and use it as that thumbnail.\nCancel: stop.";
        question.DoModal();
        if (question.m_nResult == OVERWRITE_CANCEL)
            return false;
        // Yes to all stops the question for the remaining pairs; a plain Yes leaves make set for
        // this pair alone.
        if (question.m_nResult == OVERWRITE_YES_TO_ALL)
            m_bOverwriteAll = 1;
        else if (question.m_nResult == OVERWRITE_NO)
            make = false;
    }
    if (make) {
        result = MakeThumbnailFile(pair, m_nWidth, m_nPercent);
    } else if (!IsSameFilePath(pair.thumbnail, pair.original) && IsFile(pair.thumbnail)) {
        // The thumbnail kept from before.
        result.exists = ReadPictureSize(pair.thumbnail, result.width, result.height);
    }
    // Only thumbnails that are there join the gallery.
    if (result.exists && GetThumbnailHost().addToGallery)
        GetThumbnailHost().addToGallery(pair.thumbnail, pair.original);
    ++m_nPosition;
    ++m_nCurrent;
    ShowProgress();
    return true;
}
