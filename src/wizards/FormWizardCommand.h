// Tools > Form Wizard: the whole run of the wizard is one undo step. The
// step is recorded before the wizard makes its FORM at the caret; Finish
// gathers the form's fields into one paragraph and keeps the step, any
// other end undoes it, so the page and its modified mark are as before.
#pragma once

#include <cstddef>

class CCommandTarget;
class CFormWizardForm;

// What the command notes before the wizard starts.
struct FormWizardStart {
    bool wasModified = false;
    bool recorded = false; // the undo step was recorded
    size_t undoSteps = 0;  // the undo list's length before it
};

// Makes sure the page has a BODY and a current element, records the undo
// step and deletes a selection.
FormWizardStart BeginFormWizard(CCommandTarget& target);
// Finish: the FORM holds one P with all it held, the caret stands at the
// end of the last of them, nested forms are unwrapped and the page is
// marked modified. Steps recorded inside the run (a property dialog's)
// are folded into the command's one step.
void FinishFormWizard(CCommandTarget& target, const FormWizardStart& start, CFormWizardForm& form);
// Any other end: the page goes back to what it was before the command,
// its modified mark too.
void CancelFormWizard(CCommandTarget& target, const FormWizardStart& start, CFormWizardForm& form);
