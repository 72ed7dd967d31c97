// The Inventory panel's logic: rows in order, sorting, summary rows and
// the refill from the active page.
#include "shell/InventoryList.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "util/AppHoldings.h"
#include "view/InputView.h"

namespace {

// The value of the text's leading digits (0 without any).
long long LeadingNumber(const std::string& text)
{
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Stops at the first character that is not a digit: "12KB" gives 12, "KB12" gives 0.
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

void CInventoryRows::AddRow(ReportRow row)
{
    m_rows.push_back(std::move(row));
    m_bOrdered = false;
}

const std::vector<ReportRow>& CInventoryRows::Rows() const
{
    // A stable sort by name keeps rows of equal names in arrival order, as
    // inserting each after its equals does.
    if (!m_bOrdered) {
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const ReportRow& a, const ReportRow& b) { return a.texts[0] < b.texts[0]; });
        m_bOrdered = true;
    }
    return m_rows;
}

std::vector<ReportRow>& CInventoryRows::Rows()
{
    // Sorts through the const overload first. The caller may then reorder the rows it gets, and
    // that order lasts until the next AddRow, because m_bOrdered stays true.
    std::as_const(*this).Rows();
    return m_rows;
}

bool CInventory::UpdateCurrentDocument()
{
    m_pView = m_activeView ? m_activeView() : nullptr;
    m_pDocument = m_pView ? m_pView->GetDocument() : nullptr;
    if (!m_pDocument)
        m_pView = nullptr;
    return m_pView != nullptr;
}

void CInventory::Refresh()
{
    CAppHoldings* holdings = AppHoldings();
    // Returns before the list is cleared, so the rows on show survive while a preview is drawn.
    if (holdings && holdings->m_bDrawingPreview)
        return;
    // Cleared before the page is looked up, so without an active page the list ends up empty
    // rather than showing the last page's files.
    m_pageList.Clear();
    m_bSummaryShown = false;
    if (!UpdateCurrentDocument())
        return;
    CPageTree* tree = m_pDocument->GetPageTree();
    if (!tree)
        return;
    if (holdings)
        holdings->m_promptedFiles.clear();
    m_pDocument->m_inventoryAnchors.clear();
    CPageTree::FillInventorySubtree(m_pageList, tree->ViewRootNode(m_pView), m_pView);
    if (holdings)
        holdings->m_promptedFiles.clear();
}

int CInventory::CompareTexts(const std::string& a, const std::string& b, int mode)
{
    // The result is 1 or 0, never negative: equal texts give 0 in both directions, as does a mode
    // not listed here.
    switch (mode) {
    case 0: return a > b ? 1 : 0;
    case 1: return a < b ? 1 : 0;
    case 3: return LeadingNumber(a) > LeadingNumber(b) ? 1 : 0;
    case 4: return LeadingNumber(a) < LeadingNumber(b) ? 1 : 0;
    default: return 0;
    }
}

void CInventory::SortByColumn(int column)
{
    if (column < 0 || column >= kPageColumns)
        return;
    // The refill brings the rows back to name order, so the stable sort below leaves rows with
    // equal cells ordered by name.
    Refresh();
    // Only a second click on the same column flips the direction; another column takes over the
    // current one.
    if (column == m_nSortColumn)
        m_nSortDirection = m_nSortDirection ? 0 : 1;
    // Column 2 is compared by its leading number, so direction 0 becomes mode 3 and direction 1
    // becomes mode 4.
    const int mode = column == 2 ? m_nSortDirection + 3 : m_nSortDirection;
    // The arguments are swapped because CompareTexts answers 1 when its first one belongs later.
    // In mode 0, a "x" and b "y" compare as ("y", "x"), which gives 1, so a goes first.
    std::stable_sort(m_pageList.Rows().begin(), m_pageList.Rows().end(),
                     [&](const ReportRow& a, const ReportRow& b) {
                         return CompareTexts(b.texts[column], a.texts[column], mode) == 1;
                     });
    m_nSortColumn = column;
}

void CInventory::AddRow(const std::string& name, int count, unsigned size, const std::string& description)
{
    // The division drops the remainder: 1536 bytes show as "1KB" and 500 as "0KB".
    m_summaryRows.push_back({name, std::to_string(count), size ? std::to_string(size / 1024) + "KB" : std::string(),
                             description});
}
