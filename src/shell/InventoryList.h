// The Inventory panel's logic: the page list (rows kept in ascending order
// of their names as they arrive, sorted by a column on a header click),
// the summary list the site panel fills, and the refill from the active
// page.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/ReportList.h"
#include "util/StringIds.h"

class CInputView;
class CRazoruDoc;

// The page list's rows in their order.
class CInventoryRows : public IReportList {
public:
    // A row goes after the rows whose name is not greater (byte order).
    // Rows are put in that order when next read, so a refill of thousands
    // of rows does not move the list at every row.
    void AddRow(ReportRow row) override;
    void Clear()
    {
        m_rows.clear();
        m_bOrdered = true;
    }
    const std::vector<ReportRow>& Rows() const;
    std::vector<ReportRow>& Rows();

private:
    mutable std::vector<ReportRow> m_rows;
    mutable bool m_bOrdered = true;
};

class CInventory {
public:
    // Column titles and widths of the page list and the summary list.
    static constexpr int kPageColumns = 6;
    static constexpr unsigned kPageColumnTitles[kPageColumns] = {354, 355, 356, 357, 358, 359};
    static constexpr int kPageColumnWidths[kPageColumns] = {100, 250, 60, 80, 130, 100};
    static constexpr int kSummaryColumnWidths[4] = {100, 100, 100, 300};

    // Answers the active page's view (null without a page); set by the host.
    std::function<CInputView*()> m_activeView;

    // Takes the active page's view and document; false without a view.
    bool UpdateCurrentDocument();
    CInputView* GetView() const { return m_pView; }
    // Lists the active page's files again (nothing while a file preview is
    // being drawn); the page list shows.
    void Refresh();
    // A click on the header of column: the list is refilled and sorted by
    // that column, the direction flipping when it was the last one sorted.
    void SortByColumn(int column);
    // Sort modes: 0 text ascending, 1 text descending, 3 number ascending,
    // 4 number descending. 1 when a belongs after b.
    static int CompareTexts(const std::string& a, const std::string& b, int mode);
    // A summary row: name, count, size in KB (empty for 0), description.
    void AddRow(const std::string& name, int count, unsigned size, const std::string& description);
    // The site panel shows its summary in place of the page list.
    void ShowSummary(bool show) { m_bSummaryShown = show; }

    CInventoryRows m_pageList;
    std::vector<std::array<std::string, 4>> m_summaryRows;
    bool m_bSummaryShown = false;
    int m_nSortColumn = -1;
    int m_nSortDirection = 0;

private:
    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
};
