/*
 * Supplies the table that ties each character format and alignment command ID to the view method
 * that runs it and the one that reports its state.
 */
#include "commands/ViewCommandTable.h"

#include "util/CommandIds.h"

std::span<const ViewCommand> CharacterFormatCommands()
{
    using V = CInputView;
    // Static storage is required: the returned span only points at this array, which must outlive
    // the call. A new command needs its ID and both methods in one row.
    static constexpr ViewCommand kCommands[] = {
        {ID_FONT_BIGGER, &V::OnFontBigger, &V::OnUpdateFontBigger},
        {ID_FONT_SMALLER, &V::OnFontSmaller, &V::OnUpdateFontSmaller},
        {ID_TOGGLE_BOLD, &V::OnToggleBold, &V::OnUpdateToggleBold},
        {ID_TOGGLE_ITALIC, &V::OnToggleItalic, &V::OnUpdateToggleItalic},
        {ID_TOGGLE_UNDERLINE, &V::OnToggleUnderline, &V::OnUpdateToggleUnderline},
        {ID_TOGGLE_STRIKEOUT, &V::OnToggleStrikeout, &V::OnUpdateToggleStrikeout},
        {ID_TOGGLE_SUPERSCRIPT, &V::OnToggleSuperscript, &V::OnUpdateToggleSuperscript},
        {ID_TOGGLE_SUBSCRIPT, &V::OnToggleSubscript, &V::OnUpdateToggleSubscript},
        {ID_ALIGN_LEFT, &V::OnAlignLeft, &V::OnUpdateAlignLeft},
        {ID_ALIGN_CENTER, &V::OnAlignCenter, &V::OnUpdateAlignCenter},
        {ID_ALIGN_RIGHT, &V::OnAlignRight, &V::OnUpdateAlignRight},
    };
    return kCommands;
}
