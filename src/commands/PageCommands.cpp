// The one table of a page's commands: id, handler, update handler, and
// whether the Edit menu's command group shows it. A row with no handler is
// a command not built yet: its default update greys it wherever it shows.
#include "commands/PageCommands.h"

#include <algorithm>
#include <iterator>

namespace {

// The command ids of the Edit menu and its shortcuts.
enum : int {
    kEditUndo = 57643,
    kEditRedo = 57644,
    kEditCut = 57635,
    kEditCopy = 57634,
    kEditPaste = 57637,
    kEditDelete = 19001,
    kEditSelectAll = 57642,
    kSelectToEnd = 30147,
    kSelectToStart = 30148,
    kEditFind = 30111,
    kEditFindNext = 30113,
    kEditReplace = 30114,
    kViewFind = 30150,
    kViewFindNext = 30151,
    kViewReplace = 30152,
    kViewSource = 30133,
    kDocumentStart = 30024,
    kDocumentEnd = 30026,
};

// An update handler that answers only a state, as a table's update.
template <CommandState (*Update)(CCommandTarget&)>
CommandUi StateOnly(CCommandTarget& target)
{
    return {Update(target), -1};
}

const PageCommand kCommands[] = {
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
    {30011, OnFontBigger, OnUpdateFontBigger},
    {30012, OnFontSmaller, OnUpdateFontSmaller},
    {30013, OnToggleBold, OnUpdateToggleBold},
    {30014, OnToggleItalic, OnUpdateToggleItalic},
    {30015, OnToggleUnderline, OnUpdateToggleUnderline},
    {30097, OnToggleStrikeout, OnUpdateToggleStrikeout},
    {30098, OnToggleSuperscript, OnUpdateToggleSuperscript},
    {30099, OnToggleSubscript, OnUpdateToggleSubscript},
    {30016, OnAlignLeft, OnUpdateAlignLeft},
    {30017, OnAlignCenter, OnUpdateAlignCenter},
    {30018, OnAlignRight, OnUpdateAlignRight},

    // Paragraph formats, indent, rule and style sheet. The block formats
    // and Horizontal Line have no update rule: in source mode they type
    // their tags.
    {30176, OnFormatNormal, OnUpdateParagraphFormat},
    {30177, OnFormatPreformatted, nullptr},
    {30178, OnFormatAddress, nullptr},
    {30179, OnFormatHeading1, nullptr},
    {30180, OnFormatHeading2, nullptr},
    {30181, OnFormatHeading3, nullptr},
    {30182, OnFormatHeading4, nullptr},
    {30183, OnFormatHeading5, nullptr},
    {30184, OnFormatHeading6, nullptr},
    {30185, OnInsertHorizontalLine, nullptr},
    {30170, OnFormatIncreaseIndent, OnUpdateParagraphFormat},
    {30171, OnFormatDecreaseIndent, OnUpdateParagraphFormat},
    {30122, OnClearStyleSheet, OnUpdateClearStyleSheet},
    {32770, OnFocusSitePanel, OnUpdateFocusSitePanel},

    // Property, object, flip and colour commands. A property command is
    // greyed while no dialog answers for what it would open.
    {30047, OnFrameProperties, OnUpdateFrameProperties},
    {30043, OnTableProperties, OnUpdateTablePropertiesCommand},
    {30050, OnCellProperties, OnUpdateCellProperties},
    {30042, OnPageProperties, OnUpdatePageProperties},
    {30046, OnSourceProperties, OnUpdateSourceProperties},
    {30045, OnTextProperties, nullptr},
    // Line, TextArea, Image, Edit, three without a menu entry, Box and
    // Button Properties: each opens the current element's dialog.
    {30044, OnElementProperties, OnUpdateElementProperties},
    {30041, OnElementProperties, OnUpdateElementProperties},
    {30040, OnElementProperties, OnUpdateElementProperties},
    {30072, OnElementProperties, OnUpdateElementProperties},
    {30073, OnElementProperties, OnUpdateElementProperties},
    {30100, OnElementProperties, OnUpdateElementProperties},
    {30106, OnElementProperties, OnUpdateElementProperties},
    {30070, OnElementProperties, OnUpdateElementProperties},
    {30071, OnElementProperties, OnUpdateElementProperties},
    {10019, OnMarkFirstRunBold, nullptr},
    {30068, OnObjectProperties, OnUpdateObjectProperties},
    {30094, OnInsertTable, OnUpdateInsertTable},
    {30105, OnInsertMarquee, nullptr},
    // Insert > Anchor: not built yet.
    {30118, nullptr, nullptr},
    {30064, OnFlipHorizontal, nullptr},
    {30065, OnFlipVertical, nullptr},
    {30141, OnTextColor, nullptr},
    {30453, OnParagraphStyle, nullptr},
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
