// The windows of the Database Wizard and of the data-source chooser.
#pragma once

class CWxDialogRunner;

void RegisterDatabaseWizardWindows(CWxDialogRunner& runner);
