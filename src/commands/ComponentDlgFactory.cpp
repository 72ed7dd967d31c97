// Which dialog each component command runs.
#include "commands/ComponentDlg.h"

#include "commands/AudioDlg.h"
#include "commands/WordWheelDlg.h"

#include "util/CommandIds.h"

std::unique_ptr<CComponentDlg> MakeComponentDlg(int command, CRazoruDoc* doc, int fromWizard,
                                                CAppletElement* existing)
{
    // The component dialogs join here as they are built.
    (void)doc;
    (void)fromWizard;
    (void)existing;
    switch (command) {
    case ID_COMPONENT_WORD_WHEEL:
        return std::make_unique<CWordWheelDlg>(doc, fromWizard, existing);
    case ID_COMPONENT_AUDIO_PLAYER:
        return std::make_unique<CAudioDlg>(doc, fromWizard, existing);
    default:
        return nullptr;
    }
}
