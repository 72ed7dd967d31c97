// The keyword of an alignment code, as the property dialogs and the
// component writers put it into ALIGN values.
#pragma once

#include <string>

// 2 "RIGHT", 3 "CENTER", 4 "MIDDLE", 5 "BOTTOM", 6 "TOP"; any other code
// "LEFT".
std::string AlignKeyword(int code);
