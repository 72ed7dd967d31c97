/*
 * Connects the page commands to the wizard. Each run creates a wizard on the stack, sets its
 * source kind, shows it modally and changes the page only when the sheet ends with ID_WIZFINISH.
 * New tables go through RunDatabaseWizard, while OpenDatabaseComponent replaces an existing one.
 */
#include "wizards/DatabaseWizardCommands.h"

#include "commands/InsertCommands.h"
#include "commands/PageCommands.h"
#include "elements/ComponentElements.h"
#include "model/PageTree.h"
#include "util/CommandIds.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "wizards/DatabaseWizard.h"

namespace {

void RunDatabaseWizard(CCommandTarget& target, int kind)
{
    CDatabaseWizard wizard(target);
    wizard.SetSourceKind(kind);
    // Without a catalog this kind has no pages to show.
    if (kind == kDsnOnly && !wizard.GetTables())
        return;
    if (target.Dialogs().RunModal(wizard) == ID_WIZFINISH)
        wizard.InsertIntoPage();
}

} // namespace

void OnInsertTextDatabase(CCommandTarget& target)
{
    RunDatabaseWizard(target, kTextOnly);
}

void OnInsertServerDatabase(CCommandTarget& target)
{
    RunDatabaseWizard(target, kDsnOnly);
}

void OnToolsDatabaseWizard(CCommandTarget& target)
{
    RunDatabaseWizard(target, kStartWithText);
}

void OpenDatabaseComponent(CCommandTarget& target, CBotElement& component, bool textKind)
{
    CDatabaseWizard wizard(target);
    if (textKind) {
        wizard.SetSourceKind(kTextOnly);
        wizard.FillFromComponent(component);
    } else {
        wizard.SetSourceKind(kDsnOnly);
        if (!wizard.GetTables())
            return;
    }
    if (target.Dialogs().RunModal(wizard) != ID_WIZFINISH)
        return;
    CInputView& view = target.View();
    // The builder places its result at the current element, so the old component is made current
    // to put the new one in its place.
    view.SetCurrentElement(&component, true);
    // The old component goes only when the new one was built, inside the
    // same undo step.
    if (!wizard.InsertIntoPage())
        return;
    // The view must not keep pointing at an element whose node is about to be deleted.
    if (target.CurrentElement() == &component)
        view.SetCurrentElement(nullptr, false);
    if (component.GetTreeNode() && target.Tree())
        target.Tree()->DeleteNode(component.GetTreeNode(), &view);
}

void InstallDatabaseWizardCommands()
{
    InstallPageCommand(ID_COMPONENT_TEXT_DATABASE, OnInsertTextDatabase, OnUpdatePageModeCommand);
    InstallPageCommand(ID_COMPONENT_SERVER_DATABASE, OnInsertServerDatabase, OnUpdatePageModeCommand);
    InstallPageCommand(ID_TOOLS_DATABASE_WIZARD, OnToolsDatabaseWizard, OnUpdatePageModeCommand);
    // Component Properties reaches the wizard through this registered function, not through a
    // command id.
    SetDatabaseComponentOpener(OpenDatabaseComponent);
}
