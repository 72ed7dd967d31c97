#include "commands/StyleEditorSheet.h"

bool RunStyleEditor(StyleRecord&, std::string&, bool, CInputView*)
{
    return false;
}
