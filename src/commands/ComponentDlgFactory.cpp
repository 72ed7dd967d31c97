// Which dialog each component command runs.
#include "commands/ComponentDlg.h"

#include "util/CommandIds.h"

std::unique_ptr<CComponentDlg> MakeComponentDlg(int command, CRazoruDoc* doc, int fromWizard,
                                                CAppletElement* existing)
{
    // The component dialogs join here as they are built.
    (void)doc;
    (void)fromWizard;
    (void)existing;
    switch (command) {
    default:
        return nullptr;
    }
}
