// Showing the site panel from a page: the main window owns the panel and
// sets the hook while it exists.
#include "commands/PageCommands.h"

void OnShowSitePanel(CCommandTarget& target)
{
    if (ShowSitePanelHook())
        ShowSitePanelHook()(target);
}

CommandUi OnUpdateShowSitePanel(CCommandTarget&)
{
    return {ShowSitePanelHook() ? CommandState::Enable : CommandState::Disable, -1};
}

std::function<void(CCommandTarget&)>& ShowSitePanelHook()
{
    static std::function<void(CCommandTarget&)> hook;
    return hook;
}
