#include "commands/ViewCommandTable.h"

std::span<const ViewCommand> PropertyCommands()
{
    using V = CInputView;
    static const ViewCommand kCommands[] = {
        {30047, &V::OnFrameProperties, nullptr},
        {30043, &V::OnTableProperties, nullptr},
        {30050, &V::OnCellProperties, nullptr},
        {30042, &V::OnPageProperties, nullptr},
        {30046, &V::OnSourceProperties, nullptr},
        {30045, &V::OnTextProperties, nullptr},
        // Line, TextArea, Image, Edit, three without a menu entry, Box and
        // Button Properties: each opens the current element's dialog.
        {30044, &V::OnElementProperties, nullptr},
        {30041, &V::OnElementProperties, nullptr},
        {30040, &V::OnElementProperties, nullptr},
        {30072, &V::OnElementProperties, nullptr},
        {30073, &V::OnElementProperties, nullptr},
        {30100, &V::OnElementProperties, nullptr},
        {30106, &V::OnElementProperties, nullptr},
        {30070, &V::OnElementProperties, nullptr},
        {30071, &V::OnElementProperties, nullptr},
        {10019, &V::OnMarkFirstRunBold, nullptr},
        {30068, &V::OnObjectProperties, &V::OnUpdateObjectProperties},
        {30094, &V::OnInsertTable, nullptr},
        {30105, &V::OnInsertMarquee, nullptr},
        {30118, &V::OnInsertAnchor, nullptr},
        {30064, &V::OnFlipHorizontal, nullptr},
        {30065, &V::OnFlipVertical, nullptr},
        {30141, &V::OnTextColor, nullptr},
        {30453, &V::OnParagraphStyle, nullptr},
    };
    return kCommands;
}
