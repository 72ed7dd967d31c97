#include "shell/OptionsOpener.h"

#include "commands/PropertyOpeners.h"
#include "shell/OptionsPages.h"

void RegisterOptionsSheetOpener()
{
    RegisterPropertiesOpener(1, [](CInputView& view, CElement*) { return RunOptionsSheet(&view, OPTIONS_SOURCE); });
}
