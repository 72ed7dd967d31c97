// The commands of a page: one table of every command a page's editing
// view answers (the Edit menu, the format, paragraph, property and insert
// commands, the search and the source switch), each with the handler that
// runs it and the update handler that decides whether it may run and
// whether it shows a check mark. The handlers are free functions over the
// view's command target (view/CommandTarget.h). The main window's menus,
// bars, shortcuts, context menu and posted commands all go through the
// table; a new command is a row here and a handler beside its family.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "util/ColorRef.h"
#include "view/CommandTarget.h"

class CElement;

struct PageCommand {
    int id;
    void (*run)(CCommandTarget&);
    // Null: the command is always enabled and shows no check mark.
    CommandUi (*update)(CCommandTarget&);
    // An item of the Edit menu's command group (else a shortcut, a button
    // or another menu reaches it).
    bool inEditMenu = false;
};

// Every command, the Edit menu's in menu order.
std::span<const PageCommand> PageCommands();
// The command of an id, or null.
const PageCommand* FindPageCommand(int id);
// Gives the table's row of id its handlers: the rows of commands whose
// code stands above this floor (the wizards) are filled at start-up, by
// the program and by the tests that run them. An id without a row is
// ignored.
void InstallPageCommand(int id, void (*run)(CCommandTarget&), CommandUi (*update)(CCommandTarget&));
// What the command's update handler says now (enabled, no mark, without
// one).
CommandUi PageCommandState(CCommandTarget& target, const PageCommand& command);
// Runs the command unless its update handler disables it, as a greyed
// menu item or its shortcut does nothing; true when it ran.
bool RunPageCommand(CCommandTarget& target, const PageCommand& command);

// --- Edit menu (EditMenuCommands.cpp) -----------------------------------------
void OnEditUndo(CCommandTarget& target);
void OnEditRedo(CCommandTarget& target);
CommandState OnUpdateEditUndo(CCommandTarget& target);
CommandState OnUpdateEditRedo(CCommandTarget& target);
void OnEditDelete(CCommandTarget& target);
void OnEditCopy(CCommandTarget& target);
void OnEditCut(CCommandTarget& target);
void OnEditPaste(CCommandTarget& target);
CommandState OnUpdateEditDelete(CCommandTarget& target);
CommandState OnUpdateEditCopy(CCommandTarget& target);
CommandState OnUpdateEditCut(CCommandTarget& target);
CommandState OnUpdateEditPaste(CCommandTarget& target);
void OnEditSelectAll(CCommandTarget& target);
void OnSelectToEnd(CCommandTarget& target);
void OnSelectToStart(CCommandTarget& target);
// Ctrl+Backspace and Ctrl+Delete: the word before (after) the caret
// (WordDeletion.cpp).
void OnDeleteWordBack(CCommandTarget& target);
void OnDeleteWordForward(CCommandTarget& target);
CommandState OnUpdateDeleteWord(CCommandTarget& target);

// --- View > View HTML Source (SourceModeSwitch.cpp): page to source and back --
void OnViewSource(CCommandTarget& target);
CommandState OnUpdateViewSource(CCommandTarget& target);

// --- Page text search (PageSearch*.cpp) ----------------------------------------
// Edit > Find, Find Next, Replace; Ctrl+Home and Ctrl+End (in source mode
// they go to the source editor).
void OnFind(CCommandTarget& target);
void OnFindNext(CCommandTarget& target);
void OnReplace(CCommandTarget& target);
void OnDocumentStart(CCommandTarget& target);
void OnDocumentEnd(CCommandTarget& target);
CommandState OnUpdateFind(CCommandTarget& target);
// Finds text from the selection or the caret and selects it; 0 when not
// found (quiet: no message then).
int FindText(CCommandTarget& target, const std::string& text, bool quiet);
void ReplaceSelectedText(CCommandTarget& target, const std::string& text, const std::string& replacement,
                         bool recordUndo);
void ReplaceAll(CCommandTarget& target, const std::string& text, const std::string& replacement);

// --- Character formats and alignment (CharacterFormats.cpp, ParagraphAlignment.cpp)
// Bigger, Smaller and the six toggles change the selected text runs and
// the typing format; in source mode they type their opening tag.
void OnFontBigger(CCommandTarget& target);
void OnFontSmaller(CCommandTarget& target);
void OnToggleBold(CCommandTarget& target);
void OnToggleItalic(CCommandTarget& target);
void OnToggleUnderline(CCommandTarget& target);
void OnToggleStrikeout(CCommandTarget& target);
void OnToggleSuperscript(CCommandTarget& target);
void OnToggleSubscript(CCommandTarget& target);
CommandUi OnUpdateFontBigger(CCommandTarget& target);
CommandUi OnUpdateFontSmaller(CCommandTarget& target);
CommandUi OnUpdateToggleBold(CCommandTarget& target);
CommandUi OnUpdateToggleItalic(CCommandTarget& target);
CommandUi OnUpdateToggleUnderline(CCommandTarget& target);
CommandUi OnUpdateToggleStrikeout(CCommandTarget& target);
CommandUi OnUpdateToggleSuperscript(CCommandTarget& target);
CommandUi OnUpdateToggleSubscript(CCommandTarget& target);
// Left, Center and Right align the caret's block or every selected one.
void OnAlignLeft(CCommandTarget& target);
void OnAlignCenter(CCommandTarget& target);
void OnAlignRight(CCommandTarget& target);
CommandUi OnUpdateAlignLeft(CCommandTarget& target);
CommandUi OnUpdateAlignCenter(CCommandTarget& target);
CommandUi OnUpdateAlignRight(CCommandTarget& target);

// --- Paragraph formats (ParagraphFormats.cpp, ParagraphIndent.cpp,
// ParagraphFormatUpdates.cpp) ----------------------------------------------------
// Format > Paragraph: Normal, Preformatted, Address, Heading 1 to 6.
void OnFormatNormal(CCommandTarget& target);
void OnFormatPreformatted(CCommandTarget& target);
void OnFormatAddress(CCommandTarget& target);
void OnFormatHeading1(CCommandTarget& target);
void OnFormatHeading2(CCommandTarget& target);
void OnFormatHeading3(CCommandTarget& target);
void OnFormatHeading4(CCommandTarget& target);
void OnFormatHeading5(CCommandTarget& target);
void OnFormatHeading6(CCommandTarget& target);
// Heading level (1 to 6) around the caret's or the selection's blocks.
void ApplyHeading(CCommandTarget& target, int level);
// Takes the heading, PRE, ADDRESS, list item or definition format off the
// subjects; with record, as one whole-page undo step.
void RemoveParagraphFormat(CCommandTarget& target, bool record);
void OnInsertHorizontalLine(CCommandTarget& target);
void OnFormatIncreaseIndent(CCommandTarget& target);
void OnFormatDecreaseIndent(CCommandTarget& target);
// Empties CLASS and STYLE of the nearest styled container.
void OnClearStyleSheet(CCommandTarget& target);
// Ctrl+D: the site panel takes the focus through the hook (set by the main
// window while its site panel exists); nothing without it.
void OnFocusSitePanel(CCommandTarget& target);
std::function<void(CCommandTarget&)>& FocusSitePanelHook();
CommandUi OnUpdateFocusSitePanel(CCommandTarget& target);
// The site panel shows, its Html tree rebuilt, through the hook (set by the
// main window); greyed without it (SitePanelCommands.cpp).
void OnShowSitePanel(CCommandTarget& target);
std::function<void(CCommandTarget&)>& ShowSitePanelHook();
CommandUi OnUpdateShowSitePanel(CCommandTarget& target);
// Normal, Increase and Decrease Indent, Text Color and Style: page mode
// without preview.
CommandUi OnUpdateParagraphFormat(CCommandTarget& target);
// Text Color's rule; the bar's colour swatch also follows the document's
// text colour through the hook (set by the main window while its bars
// exist).
CommandUi OnUpdateTextColor(CCommandTarget& target);
std::function<void(COLORREF)>& TextColorButtonHook();
CommandUi OnUpdateClearStyleSheet(CCommandTarget& target);
CommandUi OnUpdateTableProperties(CCommandTarget& target);
// The row, column, merge and split commands and Cell Properties.
CommandUi OnUpdateTableCommand(CCommandTarget& target);

// --- Property, object, flip and colour commands (ShowProperties.cpp,
// ObjectCommands.cpp, TextColorCommand.cpp, FormatSettingDlgs.cpp) --------------
// Runs the property dialog of element chosen by up to three tag codes: all
// 0, the element's own tag; element null, code1 alone (1 the Options sheet
// at its HTML Source page, 2 Page Properties).
void ShowProperties(CCommandTarget& target, CElement* element, int code1, int code2, int code3);
// Whether ShowProperties with these arguments finds a dialog to run.
bool CanShowProperties(CCommandTarget& target, CElement* element, int code1, int code2, int code3);
// Page-level values written into the page; each unset one is left alone.
struct PageProperties {
    std::optional<std::string> title;
    std::optional<std::string> backgroundImage;
    std::optional<COLORREF> backgroundColor;
    std::optional<COLORREF> textColor;
    std::optional<COLORREF> linkColor;
    std::optional<COLORREF> activeLinkColor;
    std::optional<COLORREF> visitedLinkColor;
    bool repaint = false;
};
void ApplyPageProperties(CCommandTarget& target, const PageProperties& properties);
void OnFrameProperties(CCommandTarget& target);
void OnTableProperties(CCommandTarget& target);
void OnCellProperties(CCommandTarget& target);
void OnPageProperties(CCommandTarget& target);
void OnSourceProperties(CCommandTarget& target);
void OnTextProperties(CCommandTarget& target);
void OnElementProperties(CCommandTarget& target);
// The update handlers of the property commands: greyed while no dialog
// answers for what the command would open.
CommandUi OnUpdateFrameProperties(CCommandTarget& target);
CommandUi OnUpdateTablePropertiesCommand(CCommandTarget& target);
CommandUi OnUpdateCellProperties(CCommandTarget& target);
CommandUi OnUpdatePageProperties(CCommandTarget& target);
CommandUi OnUpdateSourceProperties(CCommandTarget& target);
CommandUi OnUpdateElementProperties(CCommandTarget& target);
void OnMarkFirstRunBold(CCommandTarget& target);
void OnObjectProperties(CCommandTarget& target);
CommandUi OnUpdateObjectProperties(CCommandTarget& target);
// Insert Table types a table in source mode; in page mode it is greyed
// until its dialog exists.
void OnInsertTable(CCommandTarget& target);
CommandUi OnUpdateInsertTable(CCommandTarget& target);
void OnInsertMarquee(CCommandTarget& target);
void OnFlipHorizontal(CCommandTarget& target);
void OnFlipVertical(CCommandTarget& target);
void OnTextColor(CCommandTarget& target);
void OnParagraphStyle(CCommandTarget& target);

// --- Pictures, links and anchors (PictureLinkInserts.cpp, HyperlinkDlg.cpp) ---
// Insert > Image (the picture dialog, then InsertImage), Insert >
// Hyperlink (the Hyperlink dialog on the first selected element or the
// caret's), Insert > Anchor (InsertNamedAnchor on the caret's element).
void OnInsertImage(CCommandTarget& target);
void OnHyperlink(CCommandTarget& target);
void OnInsertAnchor(CCommandTarget& target);
// Enabled while the document's editing view shows the page (not its
// source) and paints; Hyperlink also needs a current element that has had
// a caret or selection range.
CommandUi OnUpdatePageModeCommand(CCommandTarget& target);
CommandUi OnUpdateHyperlink(CCommandTarget& target);

// --- Insert > Form (FormInserts.cpp): in source mode each types its tag at
// the caret; in page mode it inserts the field, named and inside a FORM.
void OnInsertListBox(CCommandTarget& target);
void OnInsertCheckBox(CCommandTarget& target);
void OnInsertRadioButton(CCommandTarget& target);
void OnInsertSubmitButton(CCommandTarget& target);
void OnInsertResetButton(CCommandTarget& target);
void OnInsertPushButton(CCommandTarget& target);
void OnInsertEditBox(CCommandTarget& target);
void OnInsertTextArea(CCommandTarget& target);
// Greyed while the view shows the browser preview.
CommandUi OnUpdateInsertFormField(CCommandTarget& target);

// --- Format > Same As (ViewTools.cpp): the next click on a text copies its
// format and link to the selected text.
void OnSameAs(CCommandTarget& target);
CommandUi OnUpdateSameAs(CCommandTarget& target);
