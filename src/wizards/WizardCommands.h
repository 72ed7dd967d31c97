// The page commands whose code stands on the wizards' floor, installed
// into the command table's rows at start-up.
#pragma once

class CCommandTarget;

// Format > Theme...: one whole-page undo step around Theme Properties; OK
// marks the page modified, any other end drops the step.
void OnFormatTheme(CCommandTarget& target);

// Fills the command table's rows of these commands (the program at
// start-up, and the tests that run them).
void InstallWizardCommands();
