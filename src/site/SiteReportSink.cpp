/*
 * Keeps the current report sink in one function-local static slot that both accessors share, so it
 * is built on first use, whatever the order of static initialisation.
 */
#include "site/SiteReportSink.h"

namespace {

class CDroppingSink : public ISiteReportSink {
public:
    void ClearReport() override {}
    void AddReportRow(const std::string&, int, unsigned, const std::string&) override {}
    void ShowReport() override {}
};

ServiceSlot<ISiteReportSink, CDroppingSink>& Slot()
{
    static ServiceSlot<ISiteReportSink, CDroppingSink> slot;
    return slot;
}

} // namespace

ISiteReportSink& GetSiteReportSink()
{
    return Slot().Get();
}

ISiteReportSink* SetSiteReportSink(ISiteReportSink* sink)
{
    return Slot().Set(sink);
}
