// Which dialog each component command runs.
#include "commands/ComponentDlg.h"

#include "commands/AnimationDlg.h"
#include "commands/AudioDlg.h"
#include "commands/ScrollerDlg.h"
#include "commands/TextComponentDlgs.h"
#include "commands/WordWheelDlg.h"
#include "util/CommandIds.h"

// Turns a component command into the dialog that edits that component. The document, the wizard
// flag and the existing element go unchanged to whichever dialog is built, so the choice depends
// on the command alone. The caller owns the result and has to check it for null before use.
std::unique_ptr<CComponentDlg> MakeComponentDlg(int command, CRazoruDoc* doc, int fromWizard,
                                                CAppletElement* existing)
{
    switch (command) {
    case ID_COMPONENT_NERVOUS_TEXT:
        return std::make_unique<CNervousTextDlg>(doc, fromWizard, existing);
    case ID_COMPONENT_CLOCK:
        return std::make_unique<CClockDlg>(doc, fromWizard, existing);
    case ID_COMPONENT_SWIRL_TEXT:
        return std::make_unique<CSwirlDlg>(doc, fromWizard, existing);
    case ID_COMPONENT_ANIMATION:
        return std::make_unique<CAnimationDlg>(doc, fromWizard, existing);
    case ID_COMPONENT_SCROLLER_TEXT:
        return std::make_unique<CScrollerDlg>(doc, fromWizard, existing);
    case ID_COMPONENT_WORD_WHEEL:
        return std::make_unique<CWordWheelDlg>(doc, fromWizard, existing);
    case ID_COMPONENT_AUDIO_PLAYER:
        return std::make_unique<CAudioDlg>(doc, fromWizard, existing);
    // A command without a dialog here gives null; a new component needs its own case above.
    default:
        return nullptr;
    }
}
