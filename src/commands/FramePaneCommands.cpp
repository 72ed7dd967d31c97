#include "commands/FramePaneCommands.h"

#include "model/RazoruDoc.h"
#include "view/InputView.h"

void OnSaveFramePage(CCommandTarget& target)
{
    if (CRazoruDoc* doc = target.Document())
        doc->SaveFramePage(&target.View(), false);
}

CommandUi OnUpdateSaveFramePage(CCommandTarget& target)
{
    CRazoruDoc* doc = target.Document();
    const bool pane = doc && !target.InPreviewMode() && doc->FindFrameOfView(&target.View());
    return {pane ? CommandState::Enable : CommandState::Disable, -1};
}
