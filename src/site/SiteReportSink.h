// Where the site panel's reports go: the report list of the Inventory
// panel. The shell puts its own sink here at start-up; until then reports
// go nowhere.
#pragma once

#include <string>

#include "util/ServiceSlot.h"

class ISiteReportSink {
public:
    virtual ~ISiteReportSink() = default;
    // Empties the report list.
    virtual void ClearReport() = 0;
    // Appends a row: name, count, size in bytes (0: no size shown) and
    // description.
    virtual void AddReportRow(const std::string& name, int count, unsigned size,
                              const std::string& description) = 0;
    // The report list shows in place of the component list, and the
    // Inventory bar is shown when it is hidden.
    virtual void ShowReport() = 0;
};

// The sink in use.
ISiteReportSink& GetSiteReportSink();
// Makes `sink` current (null restores the default, which drops every
// row); returns the previous one. The caller keeps ownership.
ISiteReportSink* SetSiteReportSink(ISiteReportSink* sink);

using CSiteReportSinkScope = ServiceScope<ISiteReportSink, SetSiteReportSink>;
