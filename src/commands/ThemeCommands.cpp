#include "commands/ThemeCommands.h"

void ApplyTheme(CInputView&, const std::string&) {}
