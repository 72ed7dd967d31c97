// The 30-entry recent lists the dialogs offer (addresses, folders, picture
// names, keywords). A list is filled from its first entry; the first empty
// entry ends the used part.
#pragma once

#include <array>
#include <string>
#include <vector>

constexpr int kRecentListSize = 30;
using RecentStringList = std::array<std::string, kRecentListSize>;

// A recent list with the number of its entries in use, for the lists that
// keep one (a list that grows at its end, or one stored with its count).
struct RecentList {
    RecentStringList entries;
    int count = 0;
};

// Puts value first, moving the others one place towards the end (the last
// entry drops off), and returns 0. When one of the first `count` entries
// already equals value (exact), the list is left as it is and that entry's
// index is returned. An empty value changes nothing.
int AddRecentEntry(const std::string& value, int count, RecentStringList& list);

// Removes the last of the first `count` entries equal to value (exact) and
// closes the gap. Returns 0.
int RemoveRecentEntry(const std::string& value, int count, RecentStringList& list);

// Appends value at the end of a list that grows at its end, with its count:
// nothing happens when an entry already equals it without regard to ASCII
// case; a full list has its last entry replaced.
void AddRecentComboEntry(const std::string& value, int& count, RecentStringList& list);

// The entries to show in a combo box, stopping at the first empty entry;
// with skipDuplicates an entry equal to an earlier one is left out.
std::vector<std::string> RecentComboEntries(const RecentStringList& list, bool skipDuplicates);
