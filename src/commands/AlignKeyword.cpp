/*
 * One switch picks the keyword; a code without its own case falls to "LEFT".
 */
#include "commands/AlignKeyword.h"

std::string AlignKeyword(int code)
{
    switch (code) {
    case 2:
        return "RIGHT";
    case 3:
        return "CENTER";
    case 4:
        return "MIDDLE";
    case 5:
        return "BOTTOM";
    case 6:
        return "TOP";
    default:
        return "LEFT";
    }
}
