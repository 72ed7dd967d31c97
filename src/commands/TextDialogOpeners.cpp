// Stand-ins until the Text Properties, Line and Marquee dialogs exist.
#include "commands/PropertyOpeners.h"
#include "platform/Prompt.h"

int RunTextPropertiesDlg(CInputView&, CElement*)
{
    return IDCANCEL;
}

int RunLinePropertiesDlg(CInputView&, CElement*)
{
    return IDCANCEL;
}

int RunTextMarqueeDlg(CInputView&, CElement*)
{
    return IDCANCEL;
}
