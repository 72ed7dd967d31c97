#include "commands/ViewCommandTable.h"

std::span<const ViewCommand> PropertyCommands()
{
    return {};
}
