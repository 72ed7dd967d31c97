/*
 * Passes the site panel's report on to the inventory's summary rows, then marks the summary as
 * shown before calling the callback, which can therefore rely on that state. The inventory is held
 * by reference and must outlive the sink.
 */
#include "shell/InventoryReportSink.h"

#include <utility>

#include "shell/InventoryList.h"

CInventoryReportSink::CInventoryReportSink(CInventory& inventory, std::function<void()> show)
    : m_inventory(inventory), m_show(std::move(show))
{
}

void CInventoryReportSink::ClearReport()
{
    m_inventory.m_summaryRows.clear();
}

void CInventoryReportSink::AddReportRow(const std::string& name, int count, unsigned size,
                                        const std::string& description)
{
    m_inventory.AddRow(name, count, size, description);
}

void CInventoryReportSink::ShowReport()
{
    m_inventory.ShowSummary(true);
    if (m_show)
        m_show();
}
