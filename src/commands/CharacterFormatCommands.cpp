#include "commands/ViewCommandTable.h"

std::span<const ViewCommand> CharacterFormatCommands()
{
    return {};
}
