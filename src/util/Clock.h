// The time the program takes as now: the system's clock, unless a test
// has fixed it. Every command that writes today's date reads it here.
#pragma once

#include <ctime>

// The current time: the fixed time when one is set, else the system's.
std::time_t CurrentTime();
// CurrentTime() as local time.
std::tm CurrentLocalTime();
// Fixes the time CurrentTime() answers; 0 goes back to the system's clock.
void SetFixedCurrentTime(std::time_t time);
