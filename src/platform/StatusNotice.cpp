/*
 * Passes notices to the board currently held in one shared slot, which is built on first use.
 */
#include "platform/StatusNotice.h"

namespace {

ServiceSlot<IStatusNotice, CMemoryStatusNotice>& Slot()
{
    static ServiceSlot<IStatusNotice, CMemoryStatusNotice> slot;
    return slot;
}

} // namespace

void ShowStatusNotice(const std::string& text)
{
    Slot().Get().ShowNotice(text);
}

IStatusNotice* SetStatusNotice(IStatusNotice* notice)
{
    return Slot().Set(notice);
}
