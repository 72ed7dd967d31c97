// The paragraph format, indent, rule and style-sheet commands of the page
// view (ParagraphFormats.cpp, ParagraphIndent.cpp,
// ParagraphFormatUpdates.cpp). The block formats and Horizontal Line have
// no update rule: in source mode they type their tags.
#include "commands/ViewCommandTable.h"

#include "util/CommandIds.h"

namespace {

using V = CInputView;

const ViewCommand kParagraphFormatCommands[] = {
    {ID_FORMAT_NORMAL, &V::OnFormatNormal, &V::OnUpdateParagraphFormat},
    {ID_FORMAT_PREFORMATTED, &V::OnFormatPreformatted, nullptr},
    {ID_FORMAT_ADDRESS, &V::OnFormatAddress, nullptr},
    {ID_FORMAT_HEADING1, &V::OnFormatHeading1, nullptr},
    {ID_FORMAT_HEADING2, &V::OnFormatHeading2, nullptr},
    {ID_FORMAT_HEADING3, &V::OnFormatHeading3, nullptr},
    {ID_FORMAT_HEADING4, &V::OnFormatHeading4, nullptr},
    {ID_FORMAT_HEADING5, &V::OnFormatHeading5, nullptr},
    {ID_FORMAT_HEADING6, &V::OnFormatHeading6, nullptr},
    {ID_INSERT_HORIZONTAL_LINE, &V::OnInsertHorizontalLine, nullptr},
    {ID_INDENT_INCREASE, &V::OnFormatIncreaseIndent, &V::OnUpdateParagraphFormat},
    {ID_INDENT_DECREASE, &V::OnFormatDecreaseIndent, &V::OnUpdateParagraphFormat},
    {ID_CLEAR_STYLE_SHEET, &V::OnClearStyleSheet, &V::OnUpdateClearStyleSheet},
    {ID_FOCUS_SITE_PANEL, &V::OnFocusSitePanel, nullptr},
};

} // namespace

std::span<const ViewCommand> ParagraphFormatCommands()
{
    return kParagraphFormatCommands;
}
