/*
 * Turns an element tree into picture paths, the paths into rows with sizes in bytes, and sizes
 * into the texts of the estimate. The tree is read only while the paths are collected; measuring
 * works on plain strings, which is what allows CPictureMeasure to do it on a worker thread. The
 * formatting functions divide by the rate they are given, and BytesPerSecond never returns less
 * than 11, so its result can be passed to them directly.
 */
#include "wizards/DownloadTime.h"

#include <cctype>
#include <cstdio>
#include <sys/stat.h>

#include "elements/ImageElements.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/PictureElement.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/FileHelpers.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

int BytesPerSecond(const std::string& speed)
{
    size_t i = 0;
    while (i < speed.size() && std::isspace(static_cast<unsigned char>(speed[i])))
        ++i;
    // Reading stops once the value reaches 1000000000, so it is at most 9999999999, and a ninth of
    // that still fits an int. Text without leading digits counts as 0 and is raised to 100, giving
    // 11.
    long long bits = 0;
    for (; i < speed.size() && std::isdigit(static_cast<unsigned char>(speed[i])) && bits < 1000000000; ++i)
        bits = bits * 10 + (speed[i] - '0');
    if (bits < 100)
        bits = 100;
    return static_cast<int>(bits / 9);
}

std::string FormatSizeKb(long long size)
{
    // Whole kilobytes, rounded down: 2047 bytes show as "1 KB" and 1023 as "0 KB".
    return std::to_string(size / 1024) + " KB";
}

std::string FormatSeconds(long long size, int bytesPerSecond)
{
    char text[64];
    // The cast keeps the fraction: 1000 bytes at 6222 per second give "0.16". The rate must not be
    // zero.
    std::snprintf(text, sizeof text, "%0.2f", static_cast<double>(size) / bytesPerSecond);
    return text;
}

std::string FormatEstimate(long long total, int bytesPerSecond, const std::string& format)
{
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%6.2f", static_cast<double>(total) / bytesPerSecond);
    std::string text = format;
    // The format is searched as plain text and never handed to snprintf, so other percent signs in
    // it do no harm. Only the first placeholder, five characters long, is replaced; without one
    // the seconds are added at the end.
    const size_t at = text.find("%6.2f");
    if (at == std::string::npos)
        return text + seconds;
    return text.replace(at, 5, seconds);
}

namespace {

// The picture an element shows, as written (quotes stripped); empty for
// elements without one.
std::string PictureOf(const CElement* element)
{
    if (!element)
        return {};
    if (const auto* image = dynamic_cast<const CImageElement*>(element)) {
        // An image without a SRC counts as having no picture, even if a local copy is noted. The
        // copy is used only when the image is marked remote and the copy is not empty.
        std::string source = StripQuotes(image->m_strSrc.str());
        if (source.empty())
            return {};
        const std::string copy = StripQuotes(image->m_strLocalPicture.str());
        return image->m_nRemote && !copy.empty() ? copy : source;
    }
    if (!element->IsTagIn(kPictureContainerTags))
        return {};
    const auto* holder = dynamic_cast<const CPictureContainerElement*>(element);
    return holder ? StripQuotes(holder->GetPictureSource()) : std::string();
}

} // namespace

std::vector<std::string> CollectPicturePaths(CTreeNode* root, const std::string& baseFolder,
                                             const std::function<std::string(const std::string&)>& styleValue)
{
    std::vector<std::string> paths;
    const std::string base = StripQuotes(baseFolder);
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root)) {
        std::string path = PictureOf(n->GetElement());
        if (path.empty())
            continue;
        // The style entry replaces the path before it is resolved, so a relative entry is also
        // taken from the base folder.
        if (styleValue) {
            const std::string entry = StripQuotes(styleValue(path));
            if (!entry.empty())
                path = entry;
        }
        paths.push_back(ResolveLinkPath(path, base));
    }
    return paths;
}

std::string LocalPicturePath(const std::string& path)
{
    std::string local = StripFileUrlPrefix(path);
    for (char& c : local)
        if (c == '\\')
            c = '/';
    // The path is tried as written first, so a file really named "a%20b.png" is found; only
    // otherwise does it become "a b.png". The decoded path is not tested here, so callers must
    // check it, as MeasurePicture does.
    if (!FileExists(local, 0))
        local = DecodePercentEscapes(local);
    return local;
}

std::optional<DownloadRow> MeasurePicture(const std::string& path)
{
    if (IsWebAddress(path))
        return std::nullopt;
    const std::string local = LocalPicturePath(path);
    struct stat info {};
    // A file whose size cannot be read gives no row at all, not a row of size 0.
    if (!FileExists(local, 0) || ::stat(local.c_str(), &info) != 0)
        return std::nullopt;
    return DownloadRow{local, "Image", static_cast<long long>(info.st_size)};
}

std::vector<DownloadRow> MeasurePictures(const std::vector<std::string>& paths)
{
    std::vector<DownloadRow> rows;
    for (const std::string& path : paths)
        if (std::optional<DownloadRow> row = MeasurePicture(path))
            rows.push_back(std::move(*row));
    return rows;
}

void CPictureMeasure::Start(std::vector<std::string> paths, RowFn onRow, DoneFn onDone)
{
    // The paths and callbacks are moved into the task, so nothing of the caller's arguments has to
    // stay alive while the worker runs.
    m_worker.Start([paths = std::move(paths), onRow = std::move(onRow),
                    onDone = std::move(onDone)](const std::function<bool()>& stopRequested) {
        bool completed = true;
        for (const std::string& path : paths) {
            // Asked before each picture, so a stop during the second of five still delivers that
            // row and then reports false. An empty list reports true, and onDone is called in
            // either case.
            if (stopRequested()) {
                completed = false;
                break;
            }
            if (std::optional<DownloadRow> row = MeasurePicture(path); row && onRow)
                onRow(*row);
        }
        if (onDone)
            onDone(completed);
    });
}

DownloadRow PageRow(const std::string& title, long long size)
{
    return {title.empty() ? std::string("This Page") : title, "Html", size};
}

long long TotalSize(const std::vector<DownloadRow>& rows)
{
    long long total = 0;
    for (const DownloadRow& row : rows)
        total += row.size;
    return total;
}
