#include "commands/ViewCommandTable.h"

std::span<const ViewCommand> ParagraphFormatCommands()
{
    return {};
}
