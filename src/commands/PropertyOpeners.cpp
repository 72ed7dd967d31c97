/*
 * Keeps a map from dispatch codes to openers, created on first use so that registration can come
 * from static initializers too; an empty opener removes its code.
 */
#include "commands/PropertyOpeners.h"

#include <map>

namespace {

std::map<int, PropertiesOpener>& Openers()
{
    static std::map<int, PropertiesOpener> openers;
    return openers;
}

} // namespace

void RegisterPropertiesOpener(int code, PropertiesOpener opener)
{
    if (opener)
        Openers()[code] = std::move(opener);
    else
        Openers().erase(code);
}

const PropertiesOpener* FindPropertiesOpener(int code)
{
    auto found = Openers().find(code);
    // The pointer leads into the map and dies with its entry.
    return found == Openers().end() ? nullptr : &found->second;
}
