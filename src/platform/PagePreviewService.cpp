/*
 * Holds the current page preview service in one slot, with a default that answers false to both
 * requests, so callers get a usable reference before any service is set.
 */
#include "platform/PagePreviewService.h"

namespace {

class CNoPagePreviews : public IPagePreviewService {
public:
    bool RenderPage(const std::string&, const std::string&, CSize, CDeviceContext&) override { return false; }
    bool SavePageSnapshot(const std::string&, const std::string&) override { return false; }
};

ServiceSlot<IPagePreviewService, CNoPagePreviews> g_previews;

} // namespace

IPagePreviewService& GetPagePreviewService()
{
    return g_previews.Get();
}

IPagePreviewService* SetPagePreviewService(IPagePreviewService* service)
{
    return g_previews.Set(service);
}
