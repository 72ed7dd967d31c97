#include "commands/FrameCommands.h"

#include <vector>

CommandUi OnUpdateFrameCommand(CCommandTarget&)
{
    return {CommandState::Disable, -1};
}

CommandUi OnUpdateSetParentSource(CCommandTarget&)
{
    return {CommandState::Disable, -1};
}

void OnSplitFrameVertically(CCommandTarget&) {}
void OnSplitFrameHorizontally(CCommandTarget&) {}
void OnSetFrameSource(CCommandTarget&) {}
void OnRemoveFrame(CCommandTarget&) {}
void OnEmptyFrame(CCommandTarget&) {}
void OnSetParentSource(CCommandTarget&) {}
void OnCreateEmptyFrameFile(CCommandTarget&) {}

std::string RemoveFrameSizeEntry(std::string_view list, int)
{
    return std::string(list);
}
