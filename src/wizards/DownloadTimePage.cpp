/*
 * Lists the page and its pictures with sizes and times and shows the estimate for the chosen
 * speed. OnStart prepares a run on the interface thread and hands the paths to m_measure; the
 * worker's callbacks only post to m_inbox, and the posted calls change the members and controls
 * when the inbox is run. Each run has a serial number, so results of an earlier one are dropped.
 * The rows keep their sizes in bytes, which lets a new speed be shown without measuring again.
 */
#include "wizards/DownloadTimePage.h"

#include <algorithm>
#include <sys/stat.h>

#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "platform/StringTable.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"

namespace {

// The speeds as the sorted list shows them.
std::vector<std::string> SortedSpeeds()
{
    std::vector<std::string> speeds(std::begin(kConnectionSpeeds), std::end(kConnectionSpeeds));
    // Sorted as text, which matches the order by number here because all the speeds have five
    // digits.
    std::sort(speeds.begin(), speeds.end());
    return speeds;
}

} // namespace

std::string DownloadAnalyzerPro::RowEntry(const DownloadRow& row, int bytesPerSecond)
{
    std::string name = row.name;
    // Tabs separate the cells of an entry, so a tab within a name would shift the columns after
    // it.
    std::replace(name.begin(), name.end(), '\t', ' ');
    return name + "\t" + row.type + "\t" + FormatSizeKb(row.size) + "\t" +
           FormatSeconds(row.size, bytesPerSecond);
}

std::vector<int> DownloadAnalyzerPro::GetControlIds() const
{
    return {IDC_FILE_LIST, IDC_SUMMARY_NOTE, IDC_SPEED, IDC_ESTIMATE, IDC_DOWNLOAD_NEWS};
}

bool DownloadAnalyzerPro::HasPage() const
{
    // Tested from left to right, each link before the next is used. OnStart relies on this when it
    // uses the document and its HTML node without further checks.
    return m_pTarget && m_pTarget->HasPage() && m_pTarget->Document() && m_pTarget->Document()->GetHtmlNode();
}

void DownloadAnalyzerPro::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_SPEED, SortedSpeeds());
    dx.Text(IDC_SPEED, m_strSpeed);
}

void DownloadAnalyzerPro::OnInitDialog()
{
    UpdateData(false);
    // Emptied before OnStart because that returns at once, touching no control, when there is no
    // page.
    m_controls.items[IDC_FILE_LIST].clear();
    m_controls.text[IDC_SUMMARY_NOTE] = "";
    m_controls.text[IDC_ESTIMATE] = "";
    OnStart();
}

int DownloadAnalyzerPro::OnCommand(int id)
{
    switch (id) {
    case IDC_SPEED:
        // Sizes do not depend on the speed: a finished measure is kept, and
        // the page's preview copy is not written again.
        if (m_bMeasured) {
            // Brings the new speed into m_strSpeed, from which ShowEstimate works out the rate.
            // With no finished measure, OnStart begins again from the first file.
            UpdateData(true);
            ShowEstimate();
        } else {
            OnStart();
        }
        return 0;
    case IDC_DOWNLOAD_NEWS:
        RunPosted();
        return 0;
    default:
        return CPropertyPageCore::OnCommand(id);
    }
}

void DownloadAnalyzerPro::OnStart()
{
    if (!HasPage())
        return;
    // The previous run is ended before the serial changes. Its last rows still go into the old
    // list, which is then cleared, and anything that arrives later carries an old number.
    OnEnd();
    const int serial = ++m_nSerial;
    m_bMeasured = false;
    m_rows.clear();
    m_controls.items[IDC_FILE_LIST].clear();
    // The rate has to be known before the first AddRow, which formats its entry with it.
    UpdateData(true);
    m_nBytesPerSecond = BytesPerSecond(m_strSpeed);

    CRazoruDoc& doc = *m_pTarget->Document();
    m_nTotal = 0;
    const std::string copy = doc.SavePreviewCopy();
    struct stat info {};
    // The page's size is that of its saved preview copy. If that cannot be written or read, the
    // page gets no row but the pictures are still measured.
    if (!copy.empty() && ::stat(copy.c_str(), &info) == 0)
        AddRow(PageRow(doc.GetTitle(), static_cast<long long>(info.st_size)));

    CTreeNode* root = doc.GetHtmlNode();
    const CInputView& view = m_pTarget->View();
    // Collected here so that the worker never touches the document tree or the view. The lambda
    // may hold the view by reference because it is used only during this call.
    std::vector<std::string> paths = CollectPicturePaths(
        root, StripQuotes(root->GetElement()->GetPageFolder()), [&view](const std::string& path) {
            std::string first, second;
            return view.LookupStyleEntry(path, first, second) ? first : std::string();
        });
    // The callbacks hold this, so the page must outlive the run; OnEnd waits for the worker. Each
    // row is copied into its posted call because the reference is valid only during the callback.
    m_measure.Start(
        std::move(paths),
        [this, serial](const DownloadRow& row) {
            m_inbox.Post([this, serial, row] { ApplyRow(serial, row); });
        },
        [this, serial](bool completed) {
            m_inbox.Post([this, serial, completed] { FinishMeasure(serial, completed); });
        });
}

void DownloadAnalyzerPro::OnEnd()
{
    // Stop waits for the worker, so nothing more can be posted once the inbox is run. In the
    // opposite order a last row could be left behind in it.
    m_measure.Stop();
    // The rows measured before the stop; a stopped run writes no estimate.
    m_inbox.RunPosted();
}

void DownloadAnalyzerPro::AddRow(const DownloadRow& row)
{
    // The row, the total and the list entry are added together; ShowEstimate relies on m_nTotal
    // matching m_rows.
    m_rows.push_back(row);
    m_nTotal += row.size;
    m_controls.items[IDC_FILE_LIST].push_back(RowEntry(row, m_nBytesPerSecond));
}

void DownloadAnalyzerPro::ApplyRow(int serial, const DownloadRow& row)
{
    if (serial == m_nSerial)
        AddRow(row);
}

void DownloadAnalyzerPro::FinishMeasure(int serial, bool completed)
{
    // A stopped run leaves m_bMeasured false, so the next change of speed measures anew instead of
    // showing a partial total.
    if (serial != m_nSerial || !completed)
        return;
    m_bMeasured = true;
    ShowEstimate();
}

void DownloadAnalyzerPro::ShowEstimate()
{
    // Entries are rebuilt from the stored sizes: 62220 bytes take 10.00 seconds at "56000" (6222
    // per second) and 19.44 at "28800" (3200 per second).
    m_nBytesPerSecond = BytesPerSecond(m_strSpeed);
    std::vector<std::string>& entries = m_controls.items[IDC_FILE_LIST];
    entries.clear();
    for (const DownloadRow& row : m_rows)
        entries.push_back(RowEntry(row, m_nBytesPerSecond));
    m_controls.text[IDC_SUMMARY_NOTE] = LoadStringOr(
        IDS_DOWNLOAD_TIME_NOTE, "The actual download time will probably be a little slower because "
                                "the actual transfer rate over the internet is usually slower than "
                                "the connection speed");
    m_controls.text[IDC_ESTIMATE] =
        FormatEstimate(m_nTotal, m_nBytesPerSecond,
                       LoadStringOr(IDS_ESTIMATED_DOWNLOAD_TIME, " Estimated download time: %6.2f seconds"));
}
