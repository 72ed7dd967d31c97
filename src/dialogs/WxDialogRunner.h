// The dialog runner of the windowed program: each dialog's template id
// maps to a function that builds its window over the core; the window
// runs modally over the application's top window.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <wx/dialog.h>

#include "platform/DialogCore.h"

class CWxDialogRunner : public IDialogRunner {
public:
    using Builder = std::function<std::unique_ptr<wxDialog>(wxWindow* parent, CDialogCore& core)>;

    // Knows the program's dialogs from the start.
    CWxDialogRunner();
    void Register(int templateId, Builder builder);
    // Builds the window for the dialog's template and runs it; a template
    // without a window answers IDCANCEL (a message on standard error names
    // it).
    int RunModal(CDialogCore& dialog) override;

private:
    std::map<int, Builder> m_builders;
};

// The program's runner (made on first use).
CWxDialogRunner& WxDialogRunner();

// Registers the windows of the Find and Replace dialogs
// (FindDialogWindows.cpp).
void RegisterFindDialogWindows(CWxDialogRunner& runner);
// Registers the window of the "New Toolbar Name" dialog
// (NewToolbarNameWindow.cpp).
void RegisterNewToolbarNameWindow(CWxDialogRunner& runner);
// Registers the window of the "Import file" dialog (ImportFileWindow.cpp).
void RegisterImportFileWindow(CWxDialogRunner& runner);
// Registers the windows of the program list's dialogs and the Simple Edit
// Box (ProgramListWindows.cpp).
void RegisterProgramListWindows(CWxDialogRunner& runner);
// Registers the windows of the Options sheet and its "Setting" dialog
// (OptionsWindows.cpp).
void RegisterOptionsWindows(CWxDialogRunner& runner);
// Registers the windows of the palette popup and the RGB dialog
// (ColorPaletteWindow.cpp).
void RegisterColorPaletteWindows(CWxDialogRunner& runner);
// Registers the windows of the Text Properties and font dialogs
// (TextPropertiesWindow.cpp, RudFontWindow.cpp).
void RegisterTextPropertiesWindows(CWxDialogRunner& runner);
void RegisterRudFontWindow(CWxDialogRunner& runner);
// Registers the windows of the Line and Text Marquee dialogs
// (LineMarqueeWindows.cpp).
void RegisterLineMarqueeWindows(CWxDialogRunner& runner);
// Registers the windows of the Overwrite and Date and Time dialogs
// (SharedDialogWindows.cpp).
void RegisterSharedDialogWindows(CWxDialogRunner& runner);
// Registers the windows of the Format Setting and List dialogs
// (FormatSettingWindows.cpp).
void RegisterFormatSettingWindows(CWxDialogRunner& runner);
// Registers the windows of the Table and Cell Properties dialogs
// (TableDialogWindows.cpp).
void RegisterTableDialogWindows(CWxDialogRunner& runner);
// Registers the windows of the Hyperlink and Named Anchor dialogs
// (LinkDialogWindows.cpp).
void RegisterLinkDialogWindows(CWxDialogRunner& runner);
// Registers the windows of the picture dialogs: Image Properties, Image
// Link, Write text to image, Plugin, Thumbnail and Input name
// (ImageDialogWindows.cpp).
void RegisterImageDialogWindows(CWxDialogRunner& runner);
// Registers the windows of Form Property and the form fields' property
// dialogs (FormDialogWindows.cpp).
void RegisterFormDialogWindows(CWxDialogRunner& runner);
// Registers the window of the List Properties dialog (ListDialogWindow.cpp).
void RegisterListDialogWindow(CWxDialogRunner& runner);
// Registers the windows of the frameset page's dialogs and of the sheet
// "New Frame" (FrameDialogWindows.cpp).
void RegisterFrameDialogWindows(CWxDialogRunner& runner);
// Registers the windows of the Nervous Text, Clock, Swirl and Scroller
// component dialogs (TextComponentWindows.cpp) and of the Animation dialog
// (AnimationWindow.cpp).
void RegisterTextComponentWindows(CWxDialogRunner& runner);
void RegisterAnimationWindow(CWxDialogRunner& runner);
// Registers the windows of the Script, DHtml commands, Set Swap Image,
// Highlight Text and Page Load Effect dialogs (ScriptDialogWindows.cpp).
void RegisterScriptDialogWindows(CWxDialogRunner& runner);
// Registers the windows of the Applet Properties, Applet Parameters and
// Symbol dialogs (AppletDialogWindows.cpp).
void RegisterAppletDialogWindows(CWxDialogRunner& runner);
// Registers the windows of the Word Wheel and Audio component dialogs
// (WheelAudioWindows.cpp).
void RegisterWheelAudioWindows(CWxDialogRunner& runner);
// Registers the window of the Save Embedded Files dialog
// (SaveEmbeddedFilesWindow.cpp).
void RegisterSaveEmbeddedFilesWindow(CWxDialogRunner& runner);
// Registers the windows of the Page Properties and Insert Meta dialogs
// (PagePropertiesWindows.cpp).
void RegisterPagePropertiesWindows(CWxDialogRunner& runner);
// Registers the window of the Customize Theme dialog
// (CustomizeThemeWindow.cpp).
void RegisterCustomizeThemeWindow(CWxDialogRunner& runner);
// Registers the window of the style editor sheet (StyleEditorWindows.cpp).
void RegisterStyleEditorWindow(CWxDialogRunner& runner);
// Registers the windows of the Style Sheet Entries and Apply Style Sheet
// dialogs (StyleSheetWindows.cpp).
void RegisterStyleSheetWindows(CWxDialogRunner& runner);
