// Thumbnail Creation (373): makes the thumbnail files of a Thumbnail
// Wizard run, one pair per tick of its 100 ms timer, while a progress bar
// advances. A step copies the original to the thumbnail path, opens the
// copy, shrinks it and saves it over itself, then lists the thumbnail in
// the site panel's gallery. The steps run on the interface thread, so the
// window can be cancelled between two pictures.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "wizards/ThumbnailWizard.h"

// What the thumbnail tools reach of the program above them: the site
// panel's gallery and the "ThumbNailTable" setting. The shell sets it at
// start-up; without it nothing is listed or stored.
struct ThumbnailHost {
    std::function<void(const std::string& thumbnail, const std::string& original)> addToGallery;
    std::function<void(int createTable)> storeTableSetting;
};
const ThumbnailHost& GetThumbnailHost();
// Makes host current; the previous one comes back.
ThumbnailHost SetThumbnailHost(ThumbnailHost host);

// One thumbnail file as a step left it.
struct ThumbnailResult {
    bool exists = false; // a picture is at the thumbnail path
    bool made = false;   // this step wrote it
    int width = 0;       // its size (0 when it does not exist)
    int height = 0;
};

// Makes the thumbnail file of pair: a copy of the original (made writable),
// shrunk to width pixels wide (percent 0) or to percent of its size, saved
// over itself; a picture narrower than width and percent 100 stay plain
// copies. A copy that does not open as a picture is removed. A thumbnail
// path that names the original itself is refused and the original is left
// as it is.
ThumbnailResult MakeThumbnailFile(const ThumbnailPair& pair, int width, int percent);
// The size of the picture file at path; false when it is none.
bool ReadPictureSize(const std::string& path, int& width, int& height);

class CThumbnailProgressDlg : public CDialogCore {
public:
    static constexpr int IDD = 373;
    enum : int {
        IDC_TP_PROGRESS = 1440, // value: "position upper"
        IDC_TP_LABEL = 1441,
    };
    int GetTemplateId() const override { return IDD; }

    void OnInitDialog() override;
    int TimerIntervalMs() const override { return m_bClosing ? 1 : m_nInterval; }
    int OnTimerTick() override;

    // Set by the caller before the run.
    const std::vector<ThumbnailPair>* m_pPairs = nullptr;
    bool m_bHasView = false;
    int m_nWidth = 192;
    int m_nHeight = 192; // handed over; the size follows width or percent
    int m_nPercent = 0;
    int m_bOverwriteAll = 0;

    // The next pair to make.
    size_t m_nCurrent = 0;
    // The bar: 0 to pairs + 1, one step per pair.
    int m_nUpper = 0;
    int m_nPosition = 0;
    // What became of each pair made or kept, by index into the pairs.
    std::vector<ThumbnailResult> m_results;
    // The run was cancelled before its end.
    bool m_bCancelled = false;
    // Milliseconds between two steps.
    int m_nInterval = 100;

private:
    // Makes the current pair; false when the run is to stop.
    bool Step();
    void ShowProgress();
    bool m_bClosing = false;
};
