/*
 * Builds the two-page analysis sheet, gives each page a wake call with its own news id, and stops
 * both workers; the command runs it modally.
 */
#include "wizards/PageAnalysisSheet.h"

#include <memory>

#include "wizards/DownloadTimePage.h"
#include "wizards/PageAnalysisLinkPage.h"

CPageAnalysisSheet::CPageAnalysisSheet(CCommandTarget* target) : CPropertySheetCore(IDD, 0)
{
    // The page accessors cast by index without a check, so this order must match GetPage(0) and
    // GetPage(1).
    AddPage(std::make_unique<LinkAnalyzerPro>(target));
    AddPage(std::make_unique<DownloadAnalyzerPro>(target));
}

LinkAnalyzerPro& CPageAnalysisSheet::LinkPage() const
{
    return static_cast<LinkAnalyzerPro&>(GetPage(0));
}

DownloadAnalyzerPro& CPageAnalysisSheet::DownloadPage() const
{
    return static_cast<DownloadAnalyzerPro&>(GetPage(1));
}

void CPageAnalysisSheet::SetWake(const std::function<void(int newsId)>& wake)
{
    // An empty wake is passed on as empty: wrapped in the lambda, it would throw when called.
    LinkPage().SetWake(wake ? [wake] { wake(LinkAnalyzerPro::IDC_LINK_NEWS); } : std::function<void()>());
    DownloadPage().SetWake(wake ? [wake] { wake(DownloadAnalyzerPro::IDC_DOWNLOAD_NEWS); }
                                : std::function<void()>());
}

void CPageAnalysisSheet::StopWorkers()
{
    LinkPage().OnStop();
    DownloadPage().OnEnd();
}

void OnToolsPageAnalysis(CCommandTarget& target)
{
    CPageAnalysisSheet sheet(&target);
    sheet.DoModal();
}
