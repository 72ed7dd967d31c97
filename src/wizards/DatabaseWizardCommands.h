// The page commands that run the Database Wizard: Insert > Components >
// Text Database and Server Database, Tools > Database Wizard, and Component
// Properties on a data-bound component.
#pragma once

class CCommandTarget;
class CBotElement;

// Text Database: the text pages alone.
void OnInsertTextDatabase(CCommandTarget& target);
// Server Database: the data-source pages, shown only when a data source's
// tables could be listed.
void OnInsertServerDatabase(CCommandTarget& target);
// Tools > Database Wizard: the start page first.
void OnToolsDatabaseWizard(CCommandTarget& target);
// Component Properties on a data-bound component: the wizard filled from
// it (a text component) or on a newly chosen data source; Finish puts the
// new component in and takes the old one out, in one undo step.
void OpenDatabaseComponent(CCommandTarget& target, CBotElement& component, bool textKind);

// Fills the command table's rows of these commands and installs the
// component opener.
void InstallDatabaseWizardCommands();
