/*
 * Ties the ids of the wizard and page tool commands to their handlers, and holds the handler for
 * the theme command itself. Some rows are installed directly with a handler and an update handler,
 * while the database, thumbnail insertion and spelling commands bring installers of their own.
 */
#include "wizards/WizardCommands.h"

#include "commands/PageCommands.h"
#include "model/UndoStep.h"
#include "util/CommandIds.h"
#include "view/CommandTarget.h"
#include "wizards/DatabaseWizardCommands.h"
#include "wizards/AppletWizard.h"
#include "wizards/ClipArtDlg.h"
#include "wizards/FormWizard.h"
#include "wizards/InsertThumbnailCommands.h"
#include "wizards/PageAnalysisSheet.h"
#include "wizards/SpellCheckCommand.h"
#include "wizards/ThemePropertiesDlg.h"
#include "wizards/ThumbnailWizardCommand.h"

void OnFormatTheme(CCommandTarget& target)
{
    // Recorded before the dialog is given the view, so the step holds the page as it was before.
    const bool recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    CThemePropertiesDlg dialog(target.View());
    if (dialog.DoModal() == IDOK) {
        target.SetModified(true);
        target.InvalidateElement(nullptr, true, false, true);
    } else if (recorded) {
        // Only a step recorded above may be dropped; otherwise the newest one would be an earlier
        // edit of the user's.
        target.DiscardNewestUndo();
    }
}

void InstallWizardCommands()
{
    InstallPageCommand(ID_FORMAT_THEME, OnFormatTheme, OnUpdatePageModeCommand);
    InstallDatabaseWizardCommands();
    InstallPageCommand(ID_TOOLS_FORM_WIZARD, OnToolsFormWizard, OnUpdatePageModeCommand);
    InstallPageCommand(ID_TOOLS_APPLET_WIZARD, OnToolsAppletWizard, OnUpdatePageModeCommand);
    InstallPageCommand(ID_TOOLS_THUMBNAIL_WIZARD, OnToolsThumbnailWizard, OnUpdatePageModeCommand);
    InstallInsertThumbnailCommands();
    // Installed without an update handler, unlike the other rows set directly here.
    InstallPageCommand(ID_INSERT_CLIP_ART, OnInsertClipArt, nullptr);
    InstallPageCommand(ID_TOOLS_PAGE_ANALYSIS, OnToolsPageAnalysis, OnUpdatePageModeCommand);
    InstallSpellCheckCommand();
}
