// Download time estimate: the pictures a page shows (collected on the
// interface thread), their sizes (read on a worker) and the arithmetic of
// the estimate at a chosen connection speed.
#pragma once

#include <functional>
#include <string>
#include <optional>
#include <vector>

#include "wizards/PageAnalysisWorker.h"

class CTreeNode;

// The connection speeds offered, and the default.
inline constexpr const char* kConnectionSpeeds[] = {"56000", "33600", "28800"};
inline constexpr const char* kDefaultConnectionSpeed = "56000";

// Bytes per second for a speed text in bits per second: its leading
// decimal number, raised to 100 when below, divided by 9 ("56000" 6222).
int BytesPerSecond(const std::string& speed);

// One listed file: the page or a picture.
struct DownloadRow {
    std::string name;
    std::string type; // "Html" or "Image"
    long long size = 0;
};

// The cells of a row at a speed: "12 KB" and "4.00".
std::string FormatSizeKb(long long size);
std::string FormatSeconds(long long size, int bytesPerSecond);
// " Estimated download time:   4.00 seconds": format (the string table's
// text) with its "%6.2f" replaced by the seconds so formatted.
std::string FormatEstimate(long long total, int bytesPerSecond,
                           const std::string& format = " Estimated download time: %6.2f seconds");

// The picture paths of root's subtree in document order, one per use: an
// IMG's SRC (its local copy when it has one), the picture of a TABLE, TH,
// TD, INPUT or BODY. styleValue maps a path to the view's style entry
// value for it (empty: none); then the path is resolved against
// baseFolder and, for a file URL, turned into a local path.
std::vector<std::string>
CollectPicturePaths(CTreeNode* root, const std::string& baseFolder,
                    const std::function<std::string(const std::string&)>& styleValue = {});

// The local file a picture path names: a "file://" prefix dropped and the
// percent-decoded form when the path as written does not exist.
std::string LocalPicturePath(const std::string& path);

// The row of a path that is an existing local file; none for a picture on
// the web or a missing file. Runs file tests only (safe on a worker).
std::optional<DownloadRow> MeasurePicture(const std::string& path);
// A row for every path MeasurePicture lists, in order.
std::vector<DownloadRow> MeasurePictures(const std::vector<std::string>& paths);

// Measures the pictures on a worker thread: each row goes to onRow on the
// worker, then onDone(completed) (false after Stop). Stop asks the worker
// to end and waits for it.
class CPictureMeasure {
public:
    using RowFn = std::function<void(const DownloadRow& row)>;
    using DoneFn = std::function<void(bool completed)>;
    // Stops a running measure first.
    void Start(std::vector<std::string> paths, RowFn onRow, DoneFn onDone);
    void Stop() { m_worker.Stop(); }
    bool IsRunning() const { return m_worker.IsRunning(); }

private:
    CPageAnalysisWorker m_worker;
};

// The page's own row: titled by the page's title, or "This Page".
DownloadRow PageRow(const std::string& title, long long size);

// The total bytes of the rows.
long long TotalSize(const std::vector<DownloadRow>& rows);
