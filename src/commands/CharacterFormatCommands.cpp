#include "commands/ViewCommandTable.h"

std::span<const ViewCommand> CharacterFormatCommands()
{
    using V = CInputView;
    static constexpr ViewCommand kCommands[] = {
        {30011, &V::OnFontBigger, &V::OnUpdateFontBigger},
        {30012, &V::OnFontSmaller, &V::OnUpdateFontSmaller},
        {30013, &V::OnToggleBold, &V::OnUpdateToggleBold},
        {30014, &V::OnToggleItalic, &V::OnUpdateToggleItalic},
        {30015, &V::OnToggleUnderline, &V::OnUpdateToggleUnderline},
        {30097, &V::OnToggleStrikeout, &V::OnUpdateToggleStrikeout},
        {30098, &V::OnToggleSuperscript, &V::OnUpdateToggleSuperscript},
        {30099, &V::OnToggleSubscript, &V::OnUpdateToggleSubscript},
        {30016, &V::OnAlignLeft, &V::OnUpdateAlignLeft},
        {30017, &V::OnAlignCenter, &V::OnUpdateAlignCenter},
        {30018, &V::OnAlignRight, &V::OnUpdateAlignRight},
    };
    return kCommands;
}
