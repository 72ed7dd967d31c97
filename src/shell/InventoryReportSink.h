// The site panel's reports land in the Inventory panel's summary list.
#pragma once

#include <functional>
#include <string>

#include "site/SiteReportSink.h"

class CInventory;

class CInventoryReportSink : public ISiteReportSink {
public:
    // show brings the summary list on screen (and the Inventory bar with
    // it when hidden) after the rows are in.
    CInventoryReportSink(CInventory& inventory, std::function<void()> show);
    void ClearReport() override;
    void AddReportRow(const std::string& name, int count, unsigned size,
                      const std::string& description) override;
    void ShowReport() override;

private:
    CInventory& m_inventory;
    std::function<void()> m_show;
};
