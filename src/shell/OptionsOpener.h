// The Options sheet over the running application: Tools > Option... and the
// view's HTML Source Properties, which reach it through the property
// dialogs' opener table (the sheet's application lives above the view's
// commands).
#pragma once

class CInputView;

// Runs the sheet for the running application, opened at firstPage (an
// OptionsPage); its answer (IDCANCEL without an application).
int RunOptionsSheet(CInputView* view, int firstPage);

// Registers the opener of dispatch code 1: the Options sheet over the view,
// opened at its HTML Source page.
void RegisterOptionsSheetOpener();
