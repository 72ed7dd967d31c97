// The view's HTML Source Properties reach the Options sheet through the
// property dialogs' opener table (the sheet lives above the view's
// commands).
#pragma once

// Registers the opener of dispatch code 1: the Options sheet over the view,
// opened at its HTML Source page.
void RegisterOptionsSheetOpener();
