// Command identifiers: the menus', bars', keys' and view commands' numbers,
// named once in resources/commands.txt (the enum CommandId).
#pragma once

#include "CommandIdList.h"

// The string id of a command's menu text: the command's own id holds its
// status-bar prompt, so menu texts stand 100000 above it.
constexpr unsigned MenuTextIdOf(int commandId)
{
    return 100000u + static_cast<unsigned>(commandId);
}

// The window-system identifier of a command: menu and event identifiers
// must stay below 0x7FFF, so commands from 0x8000 up are moved down by
// 0x8000 (into 0x5xxx-0x6xxx, where no command of ours lies).
constexpr int WindowIdOf(int commandId)
{
    return commandId >= 0x8000 ? commandId - 0x8000 : commandId;
}
