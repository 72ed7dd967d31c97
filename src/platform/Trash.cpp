#include "platform/Trash.h"

bool DeleteToRecycleBin(const std::string&, bool, std::string* error)
{
    if (error)
        *error = "not built yet";
    return false;
}
