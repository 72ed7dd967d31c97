// What the Inventory's rows show of a file.
#pragma once

#include <string>

// The last-write time of an open file as "%d,%d,%d %d:%d:%d" (year, month,
// day, hour, minute, second), in UTC as the file system keeps it; empty
// when it cannot be read.
void FormatFileWriteTime(int fd, std::string& out);
