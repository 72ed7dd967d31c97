/*
 * Keeps fixed-size arrays of strings filled from the front, where an empty entry marks the end of
 * the used part. Two functions serve lists with the newest entry first: adding shifts the whole
 * array, removing closes the gap. The combo functions serve lists that grow at the end, with the
 * count updated in place. An empty value is ignored throughout, since storing one would cut the
 * list short for its readers.
 */
#include "util/RecentLists.h"

#include <algorithm>

#include "util/Utf8.h"

namespace {

// Keeps a caller's count from indexing outside the array.
int Clamp(int count)
{
    return std::clamp(count, 0, kRecentListSize);
}

} // namespace

int AddRecentEntry(const std::string& value, int count, RecentStringList& list)
{
    if (value.empty())
        return 0;
    for (int i = 0; i < Clamp(count); ++i)
        if (!list[i].empty() && list[i] == value)
            return i;
    std::move_backward(list.begin(), list.end() - 1, list.end());
    list[0] = value;
    return 0;
}

int RemoveRecentEntry(const std::string& value, int count, RecentStringList& list)
{
    if (value.empty())
        return 0;
    for (int i = Clamp(count) - 1; i >= 0; --i) {
        if (list[i].empty() || list[i] != value)
            continue;
        std::move(list.begin() + i + 1, list.end(), list.begin() + i);
        // The move leaves the last entry with unspecified text; when i is 29 nothing moves and
        // this alone removes it.
        list.back().clear();
        break;
    }
    return 0;
}

void AddRecentComboEntry(const std::string& value, int& count, RecentStringList& list)
{
    if (value.empty())
        return;
    const std::string lower = AsciiLower(value);
    for (const std::string& entry : list) {
        if (entry.empty())
            break;
        if (AsciiLower(entry) == lower)
            return;
    }
    // A full list keeps its count and changes its last entry, so the value
    // just added is always among the entries that are saved.
    count = Clamp(count);
    // With a count of 29 the value goes to index 29 and the count becomes 30; the next one
    // replaces index 29.
    if (count < kRecentListSize)
        list[count++] = value;
    else
        list.back() = value;
}

std::vector<std::string> RecentComboEntries(const RecentStringList& list, bool skipDuplicates)
{
    std::vector<std::string> entries;
    for (const std::string& entry : list) {
        if (entry.empty())
            break;
        // Exact comparison, so entries differing in case both stay.
        if (skipDuplicates && std::find(entries.begin(), entries.end(), entry) != entries.end())
            continue;
        entries.push_back(entry);
    }
    return entries;
}
