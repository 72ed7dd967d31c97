// The paragraph format, indent, rule and style-sheet commands of the page
// view (ParagraphFormats.cpp, ParagraphIndent.cpp,
// ParagraphFormatUpdates.cpp). The block formats and Horizontal Line have
// no update rule: in source mode they type their tags.
#include "commands/ViewCommandTable.h"

namespace {

using V = CInputView;

const ViewCommand kParagraphFormatCommands[] = {
    {30176, &V::OnFormatNormal, &V::OnUpdateParagraphFormat},
    {30177, &V::OnFormatPreformatted, nullptr},
    {30178, &V::OnFormatAddress, nullptr},
    {30179, &V::OnFormatHeading1, nullptr},
    {30180, &V::OnFormatHeading2, nullptr},
    {30181, &V::OnFormatHeading3, nullptr},
    {30182, &V::OnFormatHeading4, nullptr},
    {30183, &V::OnFormatHeading5, nullptr},
    {30184, &V::OnFormatHeading6, nullptr},
    {30185, &V::OnInsertHorizontalLine, nullptr},
    {30170, &V::OnFormatIncreaseIndent, &V::OnUpdateParagraphFormat},
    {30171, &V::OnFormatDecreaseIndent, &V::OnUpdateParagraphFormat},
    {30122, &V::OnClearStyleSheet, &V::OnUpdateClearStyleSheet},
    {32770, &V::OnFocusSitePanel, nullptr},
};

} // namespace

std::span<const ViewCommand> ParagraphFormatCommands()
{
    return kParagraphFormatCommands;
}
