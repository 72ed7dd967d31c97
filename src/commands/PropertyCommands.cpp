/*
 * Supplies the table that ties property, insert, flip and text format command ids to CInputView
 * member functions. Each row holds an id, the handler that runs it and an optional update handler,
 * null where the command has none. Several ids may share one handler, as the element property
 * commands do, so that handler must find its target by itself.
 */
#include "commands/ViewCommandTable.h"

#include "util/CommandIds.h"

std::span<const ViewCommand> PropertyCommands()
{
    using V = CInputView;
    // Static, because the returned span only points at the rows and does not own them; a local
    // array would be gone on return. A new command needs just a new row here.
    static const ViewCommand kCommands[] = {
        {ID_FRAME_PROPERTIES, &V::OnFrameProperties, nullptr},
        {ID_TABLE_PROPERTIES, &V::OnTableProperties, nullptr},
        {ID_CELL_PROPERTIES, &V::OnCellProperties, nullptr},
        {ID_PAGE_PROPERTIES, &V::OnPageProperties, nullptr},
        {ID_SOURCE_PROPERTIES, &V::OnSourceProperties, nullptr},
        {ID_TEXT_PROPERTIES, &V::OnTextProperties, nullptr},
        // Line, TextArea, Image, Edit, three without a menu entry, Box and
        // Button Properties: each opens the current element's dialog.
        {ID_LINE_PROPERTIES, &V::OnElementProperties, nullptr},
        {ID_TEXT_AREA_PROPERTIES, &V::OnElementProperties, nullptr},
        {ID_IMAGE_PROPERTIES, &V::OnElementProperties, nullptr},
        {ID_EDIT_BOX_PROPERTIES, &V::OnElementProperties, nullptr},
        {ID_SELECT_PROPERTIES, &V::OnElementProperties, nullptr},
        {ID_LIST_PROPERTIES, &V::OnElementProperties, nullptr},
        {ID_MARQUEE_PROPERTIES, &V::OnElementProperties, nullptr},
        {ID_BOX_PROPERTIES, &V::OnElementProperties, nullptr},
        {ID_BUTTON_PROPERTIES, &V::OnElementProperties, nullptr},
        {ID_MARK_FIRST_RUN_BOLD, &V::OnMarkFirstRunBold, nullptr},
        {ID_OBJECT_PROPERTIES, &V::OnObjectProperties, &V::OnUpdateObjectProperties},
        {ID_INSERT_TABLE, &V::OnInsertTable, nullptr},
        {ID_INSERT_MARQUEE, &V::OnInsertMarquee, nullptr},
        {ID_INSERT_ANCHOR, &V::OnInsertAnchor, nullptr},
        {ID_FLIP_HORIZONTAL, &V::OnFlipHorizontal, nullptr},
        {ID_FLIP_VERTICAL, &V::OnFlipVertical, nullptr},
        {ID_TEXT_COLOR, &V::OnTextColor, nullptr},
        {ID_PARAGRAPH_STYLE, &V::OnParagraphStyle, nullptr},
    };
    return kCommands;
}
