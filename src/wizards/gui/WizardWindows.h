// The windows of the wizards' dialogs: File > New's sheet "New" with its
// Layout page, and Theme Properties. The program registers them with its
// dialog runner at start-up.
#pragma once

#include <string>

class CWxDialogRunner;
class wxDC;
class wxRect;

void RegisterWizardWindows(CWxDialogRunner& runner);
// The New Page Wizard's window (NewPageWizardWindow.cpp).
void RegisterNewPageWizardWindow(CWxDialogRunner& runner);
// Theme Properties' window alone (ThemePropertiesWindow.cpp).
void RegisterThemePropertiesWindow(CWxDialogRunner& runner);
// The Applet Wizard's and the Form Wizard's windows (AppletWizardWindow.cpp,
// FormWizardWindow.cpp).
void RegisterAppletWizardWindow(CWxDialogRunner& runner);
void RegisterFormWizardWindow(CWxDialogRunner& runner);
// Insert Thumbnail's window (InsertThumbnailWindow.cpp).
void RegisterInsertThumbnailWindow(CWxDialogRunner& runner);
// The page analysis sheet's window (PageAnalysisWindow.cpp).
void RegisterPageAnalysisWindow(CWxDialogRunner& runner);

// Spell Check's window (SpellCheckWindow.cpp).
void RegisterSpellCheckWindow(CWxDialogRunner& runner);

// The Thumbnail Wizard's and Thumbnail Creation's windows
// (ThumbnailWizardWindow.cpp).
void RegisterThumbnailWizardWindows(CWxDialogRunner& runner);

// Paints the theme sample page shown with the theme themeName into area of
// dc (laid out at the area's size), and a sunken edge around the area.
void DrawPreviewInControl(wxDC& dc, const wxRect& area, const std::string& themeName);
// A sunken edge two pixels wide just inside area.
void DrawSunkenEdge(wxDC& dc, const wxRect& area);
