/*
 * Answers the current time from one atomic override, or from the system clock while that holds 0,
 * so the epoch itself cannot be fixed.
 */
#include "util/Clock.h"

#include <atomic>

namespace {

std::atomic<std::time_t> g_fixedTime{0};

} // namespace

std::time_t CurrentTime()
{
    const std::time_t fixed = g_fixedTime.load();
    return fixed != 0 ? fixed : std::time(nullptr);
}

std::tm CurrentLocalTime()
{
    const std::time_t now = CurrentTime();
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void SetFixedCurrentTime(std::time_t time)
{
    g_fixedTime.store(time);
}
