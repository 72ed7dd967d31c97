// Tools > Page Analysis: the sheet "Vivadov Analyzer" of the link page and
// the download time page, over the active page, and its command.
#pragma once

#include <functional>

#include "platform/PropertySheetCore.h"
#include "util/CommandIds.h"

class CCommandTarget;
class DownloadAnalyzerPro;
class LinkAnalyzerPro;

class CPageAnalysisSheet : public CPropertySheetCore {
public:
    static constexpr int IDD = ID_TOOLS_PAGE_ANALYSIS;
    static constexpr const char* kCaption = "Vivadov Analyzer";

    // target: the active page's commands; null when no page is active.
    explicit CPageAnalysisSheet(CCommandTarget* target);

    LinkAnalyzerPro& LinkPage() const;
    DownloadAnalyzerPro& DownloadPage() const;

    // How a page's worker wakes the interface thread: wake(newsId) must
    // lead to a press of newsId there (the window posts it). Set before
    // the sheet's initialisation.
    void SetWake(const std::function<void(int newsId)>& wake);
    // Stops both pages' workers (the window, before it goes).
    void StopWorkers();
};

// The command: runs the sheet modally over the target's page.
void OnToolsPageAnalysis(CCommandTarget& target);
