#include "commands/CustomizeThemeDlg.h"

bool RunCustomizeThemeDlg(std::string&)
{
    return false;
}
