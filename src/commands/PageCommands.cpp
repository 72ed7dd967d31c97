// The one table of a page's commands: id, handler, update handler, and
// whether the Edit menu's command group shows it. A row with no handler is
// a command not built yet: its default update greys it wherever it shows.
#include "commands/PageCommands.h"

#include <algorithm>
#include <iterator>

#include "commands/ImageMapCommands.h"
#include "commands/ComponentCommands.h"
#include "commands/ComposeImage.h"
#include "commands/FormPropertyDlg.h"
#include "commands/FramePaneCommands.h"
#include "commands/OpenLinkedFile.h"
#include "commands/FrameCommands.h"
#include "commands/FrameDlgs.h"
#include "commands/ImageCommands.h"
#include "commands/TableCommands.h"
#include "commands/ScriptCommands.h"
#include "commands/InsertCommands.h"
#include "commands/DefinitionListCommands.h"
#include "commands/ToolsCommands.h"
#include "commands/PagePropertiesCommands.h"
#include "commands/StyleSheetCommands.h"
#include "util/CommandIds.h"
namespace {

// The command ids of the Edit menu and its shortcuts.
enum : int {
    kEditUndo = ID_EDIT_UNDO,
    kEditRedo = ID_EDIT_REDO,
    kEditCut = ID_EDIT_CUT,
    kEditCopy = ID_EDIT_COPY,
    kEditPaste = ID_EDIT_PASTE,
    kEditDelete = ID_EDIT_DELETE,
    kEditSelectAll = ID_EDIT_SELECT_ALL,
    kSelectToEnd = ID_SELECT_TO_END,
    kSelectToStart = ID_SELECT_TO_START,
    kEditFind = ID_EDIT_FIND,
    kEditFindNext = ID_EDIT_FIND_NEXT,
    kEditReplace = ID_EDIT_REPLACE,
    kViewFind = ID_VIEW_FIND,
    kViewFindNext = ID_VIEW_FIND_NEXT,
    kViewReplace = ID_VIEW_REPLACE,
    kViewSource = ID_VIEW_SOURCE,
    kDocumentStart = ID_DOCUMENT_START,
    kDocumentEnd = ID_DOCUMENT_END,
};

// An update handler that answers only a state, as a table's update.
template <CommandState (*Update)(CCommandTarget&)>
CommandUi StateOnly(CCommandTarget& target)
{
    return {Update(target), -1};
}

// Not const: commands whose code stands above this floor get their
// handlers at start-up (InstallPageCommand).
PageCommand kCommands[] = {
    // The Edit menu's commands, in menu order; then those only a shortcut
    // or another menu reaches.
    {kEditUndo, OnEditUndo, StateOnly<OnUpdateEditUndo>, true},
    {kEditRedo, OnEditRedo, StateOnly<OnUpdateEditRedo>, true},
    {kEditCut, OnEditCut, StateOnly<OnUpdateEditCut>, true},
    {kEditCopy, OnEditCopy, StateOnly<OnUpdateEditCopy>, true},
    {kEditPaste, OnEditPaste, StateOnly<OnUpdateEditPaste>, true},
    {kEditDelete, OnEditDelete, StateOnly<OnUpdateEditDelete>, true},
    {kEditSelectAll, OnEditSelectAll, nullptr, true},
    {kSelectToEnd, OnSelectToEnd, nullptr},
    {kSelectToStart, OnSelectToStart, nullptr},
    {ID_DELETE_WORD_BACK, OnDeleteWordBack, StateOnly<OnUpdateDeleteWord>},
    {ID_DELETE_WORD_FORWARD, OnDeleteWordForward, StateOnly<OnUpdateDeleteWord>},
    {kEditFind, OnFind, StateOnly<OnUpdateFind>},
    {kEditFindNext, OnFindNext, StateOnly<OnUpdateFind>},
    {kEditReplace, OnReplace, StateOnly<OnUpdateFind>},
    // The same three as the view posts them to itself.
    {kViewFind, OnFind, StateOnly<OnUpdateFind>},
    {kViewFindNext, OnFindNext, StateOnly<OnUpdateFind>},
    {kViewReplace, OnReplace, StateOnly<OnUpdateFind>},
    {kViewSource, OnViewSource, StateOnly<OnUpdateViewSource>},
    {kDocumentStart, OnDocumentStart, nullptr},
    {kDocumentEnd, OnDocumentEnd, nullptr},

    // Character formats and alignment.
    {ID_FONT_BIGGER, OnFontBigger, OnUpdateFontBigger},
    {ID_FONT_SMALLER, OnFontSmaller, OnUpdateFontSmaller},
    {ID_TOGGLE_BOLD, OnToggleBold, OnUpdateToggleBold},
    {ID_TOGGLE_ITALIC, OnToggleItalic, OnUpdateToggleItalic},
    {ID_TOGGLE_UNDERLINE, OnToggleUnderline, OnUpdateToggleUnderline},
    {ID_TOGGLE_STRIKEOUT, OnToggleStrikeout, OnUpdateToggleStrikeout},
    {ID_TOGGLE_SUPERSCRIPT, OnToggleSuperscript, OnUpdateToggleSuperscript},
    {ID_TOGGLE_SUBSCRIPT, OnToggleSubscript, OnUpdateToggleSubscript},
    {ID_ALIGN_LEFT, OnAlignLeft, OnUpdateAlignLeft},
    {ID_ALIGN_CENTER, OnAlignCenter, OnUpdateAlignCenter},
    {ID_ALIGN_RIGHT, OnAlignRight, OnUpdateAlignRight},

    // Paragraph formats, indent, rule and style sheet. The block formats
    // and Horizontal Line have no update rule: in source mode they type
    // their tags.
    {ID_FORMAT_NORMAL, OnFormatNormal, OnUpdateParagraphFormat},
    {ID_FORMAT_PREFORMATTED, OnFormatPreformatted, nullptr},
    {ID_FORMAT_ADDRESS, OnFormatAddress, nullptr},
    {ID_FORMAT_HEADING1, OnFormatHeading1, nullptr},
    {ID_FORMAT_HEADING2, OnFormatHeading2, nullptr},
    {ID_FORMAT_HEADING3, OnFormatHeading3, nullptr},
    {ID_FORMAT_HEADING4, OnFormatHeading4, nullptr},
    {ID_FORMAT_HEADING5, OnFormatHeading5, nullptr},
    {ID_FORMAT_HEADING6, OnFormatHeading6, nullptr},
    {ID_INSERT_HORIZONTAL_LINE, OnInsertHorizontalLine, nullptr},
    {ID_INDENT_INCREASE, OnFormatIncreaseIndent, OnUpdateParagraphFormat},
    {ID_INDENT_DECREASE, OnFormatDecreaseIndent, OnUpdateParagraphFormat},
    {ID_CLEAR_STYLE_SHEET, OnClearStyleSheet, OnUpdateClearStyleSheet},
    {ID_FOCUS_SITE_PANEL, OnFocusSitePanel, OnUpdateFocusSitePanel},
    {ID_SHOW_SITE_PANEL, OnShowSitePanel, OnUpdateShowSitePanel},

    // Property, object, flip and colour commands. A property command is
    // greyed while no dialog answers for what it would open.
    {ID_FRAME_PROPERTIES, OnFrameProperties, OnUpdateFrameProperties},
    {ID_FRAMESET_PROPERTIES, OnFramesetProperties, OnUpdateFramesetProperties},
    {ID_TABLE_PROPERTIES, OnTableProperties, OnUpdateTablePropertiesCommand},
    {ID_CELL_PROPERTIES, OnCellProperties, OnUpdateCellProperties},
    {ID_PAGE_PROPERTIES, OnPageProperties, OnUpdatePageProperties},
    {ID_SOURCE_PROPERTIES, OnSourceProperties, OnUpdateSourceProperties},
    // Format > Text works on the page, never its source.
    {ID_TEXT_PROPERTIES, OnTextProperties, OnUpdatePageModeCommand},
    // Line, TextArea, Image, Edit, three without a menu entry, Box and
    // Button Properties: each opens the current element's dialog.
    {ID_LINE_PROPERTIES, OnElementProperties, OnUpdateElementProperties},
    {ID_TEXT_AREA_PROPERTIES, OnElementProperties, OnUpdateElementProperties},
    {ID_IMAGE_PROPERTIES, OnElementProperties, OnUpdateElementProperties},
    {ID_EDIT_BOX_PROPERTIES, OnElementProperties, OnUpdateElementProperties},
    {ID_SELECT_PROPERTIES, OnElementProperties, OnUpdateElementProperties},
    {ID_LIST_PROPERTIES, OnElementProperties, OnUpdateElementProperties},
    {ID_MARQUEE_PROPERTIES, OnElementProperties, OnUpdateElementProperties},
    {ID_BOX_PROPERTIES, OnElementProperties, OnUpdateElementProperties},
    {ID_BUTTON_PROPERTIES, OnElementProperties, OnUpdateElementProperties},
    {ID_MARK_FIRST_RUN_BOLD, OnMarkFirstRunBold, nullptr},
    {ID_OBJECT_PROPERTIES, OnObjectProperties, OnUpdateObjectProperties},
    {ID_INSERT_TABLE, OnInsertTable, OnUpdateInsertTable},
    {ID_INSERT_MARQUEE, OnInsertMarquee, nullptr},
    {ID_FLIP_HORIZONTAL, OnFlipHorizontal, nullptr},
    {ID_FLIP_VERTICAL, OnFlipVertical, nullptr},
    {ID_TEXT_COLOR, OnTextColor, OnUpdateTextColor},
    {ID_PARAGRAPH_STYLE, OnParagraphStyle, OnUpdateParagraphFormat},

    // Table structure: rows, columns, splits, deletions and merges.
    {ID_TABLE_ADD_ROW_BEFORE, OnAddRowBefore, OnUpdateTableCellCommand},
    {ID_TABLE_ADD_ROW, OnAddRowAfter, OnUpdateTableCellCommand},
    {ID_TABLE_ADD_COLUMN_BEFORE, OnAddColumnBefore, OnUpdateTableCellCommand},
    {ID_TABLE_ADD_COLUMN, OnAddColumnAfter, OnUpdateTableCellCommand},
    {ID_TABLE_SPLIT_COLUMNS, OnSplitIntoColumns, OnUpdateTableCellCommand},
    {ID_TABLE_SPLIT_ROWS, OnSplitIntoRows, OnUpdateTableCellCommand},
    {ID_TABLE_DELETE_ROW, OnDeleteRow, OnUpdateTableCellCommand},
    {ID_TABLE_DELETE_COLUMN, OnDeleteColumn, OnUpdateTableCellCommand},
    {ID_TABLE_MERGE_CELLS, OnMergeCells, OnUpdateMergeCells},
    {ID_SAME_AS, OnSameAs, OnUpdateSameAs},

    // Pictures, links and anchors; Insert > Image types its tag in source
    // mode, the other two work in page mode only.
    {ID_INSERT_IMAGE, OnInsertImage, nullptr},
    {ID_HYPERLINK, OnHyperlink, OnUpdateHyperlink},
    {ID_INSERT_ANCHOR, OnInsertAnchor, OnUpdatePageModeCommand},

    // Image maps: Edit > Image's regions drawn over the current picture,
    // and the menu of the area tools.
    {ID_MAP_CIRCLE, OnCircleMap, OnUpdateImageCommands},
    {ID_MAP_RECTANGLE, OnRectangleMap, OnUpdateImageCommands},
    {ID_MAP_POLYGON, OnPolygonMap, OnUpdateImageCommands},
    {ID_ADD_AREA_POINT, OnAddAreaPoint, OnUpdateAreaPointCommands},
    {ID_DELETE_AREA_POINT, OnDeleteAreaPoint, OnUpdateAreaPointCommands},
    {ID_DELETE_AREA, OnDeleteArea, OnUpdateDeleteArea},
    // The current image's picture: transparent colour, text on it, and an
    // outside editor (ImageCommands.cpp, ComposeImage.cpp).
    {ID_SET_TRANSPARENT_COLOR, OnSetTransparentColor, OnUpdateImageCommand},
    {ID_WRITE_TEXT_ON_IMAGE, OnDrawTextOnImage, OnUpdateImageCommand},
    {ID_CHANGE_TEXT_ON_IMAGE, OnChangeTextOnImage, OnUpdateChangeTextOnImage},
    {ID_COMPOSE_IMAGE, OnComposeImage, OnUpdateImageCommand},

    // Insert > Form: the eight fields.
    {ID_INSERT_LIST_BOX, OnInsertListBox, OnUpdateInsertFormField},
    {ID_INSERT_CHECK_BOX, OnInsertCheckBox, OnUpdateInsertFormField},
    {ID_INSERT_EDIT_BOX, OnInsertEditBox, OnUpdateInsertFormField},
    {ID_INSERT_TEXT_AREA, OnInsertTextArea, OnUpdateInsertFormField},
    {ID_INSERT_RADIO_BUTTON, OnInsertRadioButton, OnUpdateInsertFormField},
    {ID_INSERT_SUBMIT_BUTTON, OnInsertSubmitButton, OnUpdateInsertFormField},
    {ID_INSERT_PUSH_BUTTON, OnInsertPushButton, OnUpdateInsertFormField},
    {ID_INSERT_RESET_BUTTON, OnInsertResetButton, OnUpdateInsertFormField},

    // The FORM around the current element (FormPropertyDlg.cpp).
    {ID_FORM_PROPERTIES, OnFormProperty, OnUpdateFormProperty},

    // Links followed from the page, and a frame pane's own commands
    // (OpenLinkedFile.cpp, FramePaneCommands.cpp, SourceModeSwitch.cpp).
    {ID_FOLLOW_LINK, OnOpenLinkedFile, OnUpdateOpenLinkedFile},
    {ID_VIEW_FRAME_SAVE, OnSaveFramePage, OnUpdateSaveFramePage},
    {ID_FRAME_SAVE, OnSaveFramePage, OnUpdateSaveFramePage},
    {ID_FRAME_SAVE_AS, OnSaveFramePageAs, OnUpdateSaveFramePage},
    {ID_FRAMESET_SAVE_PAGE, OnSaveFramesetPage, OnUpdateSaveFramesetPage},
    {ID_VIEW_FRAME_RESTORE_SOURCE, OnRestoreFrameSource, nullptr},
    // The Frame menu of a frameset page's panes (FrameCommands.cpp): the
    // pane commands the document forwards its items as, and the items
    // themselves, which act on the active pane when the main view gets them.
    {ID_VIEW_FRAME_ADD_COLUMN, OnSplitFrameVertically, OnUpdateFrameCommand},
    {ID_VIEW_FRAME_ADD_ROW, OnSplitFrameHorizontally, OnUpdateFrameCommand},
    {ID_VIEW_FRAME_SET_SOURCE, OnSetFrameSource, OnUpdateFrameCommand},
    {ID_VIEW_FRAME_DELETE, OnRemoveFrame, OnUpdateFrameCommand},
    {ID_VIEW_FRAME_EMPTY, OnEmptyFrame, OnUpdateFrameCommand},
    {ID_VIEW_FRAME_SET_PARENT_SOURCE, OnSetParentSource, OnUpdateSetParentSource},
    {ID_CREATE_EMPTY_FRAME_FILE, OnCreateEmptyFrameFile, OnUpdateFrameCommand},
    {ID_FRAME_ADD_COLUMN, OnSplitFrameVertically, OnUpdateFrameCommand},
    {ID_FRAME_ADD_ROW, OnSplitFrameHorizontally, OnUpdateFrameCommand},
    {ID_FRAME_SET_SOURCE, OnSetFrameSource, OnUpdateFrameCommand},
    {ID_FRAME_DELETE, OnRemoveFrame, OnUpdateFrameCommand},
    {ID_FRAME_EMPTY, OnEmptyFrame, OnUpdateFrameCommand},
    {ID_FRAME_SET_PARENT_SOURCE, OnSetParentSource, OnUpdateSetParentSource},

    // Insert > Components and the Component bar (ComponentCommands.cpp),
    // and Alt+Enter's properties of the current element.
    {ID_COMPONENT_NERVOUS_TEXT, OnInsertNervousText, OnUpdatePageModeCommand},
    {ID_COMPONENT_CLOCK, OnInsertClock, OnUpdatePageModeCommand},
    {ID_COMPONENT_SWIRL_TEXT, OnInsertSwirlText, OnUpdatePageModeCommand},
    {ID_COMPONENT_ANIMATION, OnInsertAnimation, OnUpdatePageModeCommand},
    {ID_COMPONENT_AUDIO_PLAYER, OnInsertAudioPlayer, OnUpdatePageModeCommand},
    {ID_COMPONENT_SCROLLER_TEXT, OnInsertScrollerText, OnUpdatePageModeCommand},
    {ID_COMPONENT_WORD_WHEEL, OnInsertWordWheel, OnUpdatePageModeCommand},
    {ID_ELEMENT_PROPERTIES, OnElementProperties, OnUpdatePageModeCommand},
    // Scripts and scripted effects (ScriptCommands.cpp). Insert Script has
    // the document's editing rule: in source mode it types an empty SCRIPT.
    {ID_INSERT_SCRIPT, OnInsertScript, OnUpdateInsertScript},
    {ID_SCRIPT_PROPERTIES, OnScriptProperties, OnUpdateScriptProperties},
    {ID_DHTML, OnDhtml, OnUpdatePageModeCommand},
    {ID_SET_SWAP_IMAGE, OnSetSwapImage, OnUpdateSetSwapImage},
    {ID_HIGHLIGHT_COLOR, OnHighlightText, OnUpdateHighlightText},
    {ID_PAGE_LOAD_EFFECT, OnPageLoadEffect, OnUpdatePageLoadEffect},

    // Insert commands: date and time, applet, plug-in and movie, the
    // clock and last-modified scripts, symbols, and the context menu's
    // object commands (InsertCommands.cpp).
    {ID_INSERT_DATE_TIME, OnInsertDateTime, OnUpdateInsertWithSourceForm},
    {ID_INSERT_APPLET, OnInsertApplet, OnUpdateInsertWithSourceForm},
    {ID_INSERT_PLUGIN, OnInsertPlugin, OnUpdateInsertWithSourceForm},
    {ID_INSERT_MOVIE, OnInsertMovie, OnUpdateInsertWithSourceForm},
    {ID_COMPONENT_STATUS_BAR_CLOCK, OnInsertStatusBarClock, OnUpdateInsertWithSourceForm},
    {ID_COMPONENT_LAST_MODIFIED, OnInsertLastModifiedDate, OnUpdateInsertWithSourceForm},
    {ID_INSERT_SYMBOL, OnInsertSymbol, OnUpdateInsertWithSourceForm},
    {ID_APPLET_PROPERTIES, OnAppletProperties, OnUpdateAppletProperties},
    {ID_PLUGIN_PROPERTIES, OnPluginProperties, OnUpdatePluginProperties},
    {ID_SAVE_IMAGE_AS, OnSaveImageAs, OnUpdateSaveImageAs},
    {ID_COMPONENT_PROPERTIES, OnComponentProperties, OnUpdateComponentProperties},

    // Term and Definition (DefinitionListCommands.cpp).
    {ID_FORMAT_TERM, OnFormatTerm, OnUpdatePageModeCommand},
    {ID_FORMAT_DEFINITION, OnFormatDefinition, OnUpdatePageModeCommand},

    // Tools commands (ToolsCommands.cpp). The database, wizard, spell
    // check, thumbnail, clip art and analysis commands have no handler yet
    // and stay greyed.
    {ID_PREVIEW_IN_DEFAULT_BROWSER, OnPreviewInDefaultBrowser, nullptr},
    {ID_DEACTIVATE_IN_PLACE, OnDeactivateInPlace, OnUpdateDeactivateInPlace},
    {ID_COMPONENT_TEXT_DATABASE, nullptr, nullptr},
    {ID_COMPONENT_SERVER_DATABASE, nullptr, nullptr},
    {ID_TOOLS_DATABASE_WIZARD, nullptr, nullptr},
    {ID_TOOLS_FORM_WIZARD, nullptr, nullptr},
    {ID_TOOLS_APPLET_WIZARD, nullptr, nullptr},
    {ID_TOOLS_SPELL_CHECK, nullptr, nullptr},
    {ID_TOOLS_THUMBNAIL_WIZARD, nullptr, nullptr},
    {ID_INSERT_THUMBNAIL, nullptr, nullptr},
    // Thumbnail on image: its handlers stand with the wizards' thumbnails.
    {ID_THUMBNAIL, nullptr, nullptr},
    {ID_INSERT_CLIP_ART, nullptr, nullptr},
    {ID_TOOLS_PAGE_ANALYSIS, nullptr, nullptr},

    // Insert > Meta (PagePropertiesCommands.cpp).
    {ID_INSERT_META, OnInsertMeta, nullptr},

    // Format > Style Sheet: Define, Customize, Apply, Import, Export and
    // Links (StyleSheetCommands.cpp).
    {ID_STYLE_SHEET_DEFINE, OnStyleSheetDefine, OnUpdatePageModeCommand},
    {ID_STYLE_SHEET_CUSTOMIZE, OnStyleSheetCustomize, OnUpdatePageModeCommand},
    {ID_APPLY_STYLE_SHEET, OnStyleSheetApply, OnUpdatePageModeCommand},
    {ID_STYLE_SHEET_IMPORT, OnStyleSheetImport, OnUpdatePageModeCommand},
    {ID_STYLE_SHEET_EXPORT, OnStyleSheetExport, OnUpdateStyleSheetExport},
    {ID_STYLE_SHEET_LINKS, OnStyleSheetLinks, OnUpdatePageModeCommand},

    // Format > Theme...: its dialog stands with the wizards, above this
    // table, and installs the handlers at start-up (InstallPageCommand).
    {ID_FORMAT_THEME, nullptr, nullptr},
};

} // namespace

std::span<const PageCommand> PageCommands()
{
    return kCommands;
}

const PageCommand* FindPageCommand(int id)
{
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [id](const PageCommand& command) { return command.id == id; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

void InstallPageCommand(int id, void (*run)(CCommandTarget&), CommandUi (*update)(CCommandTarget&))
{
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [id](const PageCommand& command) { return command.id == id; });
    if (it == std::end(kCommands))
        return;
    it->run = run;
    it->update = update;
}

CommandUi PageCommandState(CCommandTarget& target, const PageCommand& command)
{
    if (!command.run)
        return {CommandState::Disable, -1};
    return command.update ? command.update(target) : CommandUi{};
}

bool RunPageCommand(CCommandTarget& target, const PageCommand& command)
{
    if (!command.run || PageCommandState(target, command).state == CommandState::Disable)
        return false;
    command.run(target);
    return true;
}
