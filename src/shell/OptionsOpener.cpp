/*
 * Builds the Options sheet on theApp and runs it modally, either directly or through the
 * registered opener, which ignores the element it is given.
 */
#include "shell/OptionsOpener.h"

#include "commands/OptionsPages.h"
#include "commands/PropertyOpeners.h"
#include "shell/RazoruApp.h"

int RunOptionsSheet(CInputView* view, int firstPage)
{
    if (!theApp)
        return IDCANCEL;
    return MakeOptionsSheet(*theApp, view, GetOptionsHost(), firstPage)->DoModal();
}

void RegisterOptionsSheetOpener()
{
    RegisterPropertiesOpener(1, [](CInputView& view, CElement*) { return RunOptionsSheet(&view, OPTIONS_SOURCE); });
}
