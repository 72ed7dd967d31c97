#include "commands/FramePaneCommands.h"

#include "commands/FramesetPanes.h"
#include "model/RazoruDoc.h"
#include "view/InputView.h"

namespace {

// The pane the command saves: the view itself when it is a frame pane,
// else (the frameset page's own view got the Frame menu's item) the
// active pane.
CInputView* PaneToSave(CCommandTarget& target)
{
    CRazoruDoc* doc = target.Document();
    if (!doc || target.InPreviewMode())
        return nullptr;
    if (doc->FindFrameOfView(&target.View()))
        return &target.View();
    CFramesetPanes* panes = CFramesetPanes::Of(doc);
    CInputView* active = panes ? panes->ActivePane() : nullptr;
    return active && doc->FindFrameOfView(active) ? active : nullptr;
}

} // namespace

void OnSaveFramePage(CCommandTarget& target)
{
    if (CInputView* pane = PaneToSave(target))
        target.Document()->SaveFramePage(pane, false);
}

CommandUi OnUpdateSaveFramePage(CCommandTarget& target)
{
    return {PaneToSave(target) ? CommandState::Enable : CommandState::Disable, -1};
}

void OnSaveFramePageAs(CCommandTarget& target)
{
    if (CInputView* pane = PaneToSave(target))
        target.Document()->SaveFramePage(pane, true);
}

void OnSaveFramesetPage(CCommandTarget& target)
{
    if (OnUpdateSaveFramesetPage(target).state == CommandState::Enable)
        target.Document()->OnFileSaveFrameset();
}

CommandUi OnUpdateSaveFramesetPage(CCommandTarget& target)
{
    const CRazoruDoc* doc = target.Document();
    const bool enable = doc && doc->m_bFrameset && !target.InPreviewMode();
    return {enable ? CommandState::Enable : CommandState::Disable, -1};
}
