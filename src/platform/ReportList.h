// A report list as the Inventory fills it: rows of six texts (name, URL
// address, size, type, modified, location) and a check mark.
#pragma once

#include <array>
#include <string>

struct ReportRow {
    std::array<std::string, 6> texts;
    bool checked = false;
};

class IReportList {
public:
    virtual ~IReportList() = default;
    // Adds a row; the list places it by its own order.
    virtual void AddRow(ReportRow row) = 0;
};
