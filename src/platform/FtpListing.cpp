// Lines of an FTP LIST answer: the Unix form of most servers
// ("drwxr-xr-x 2 owner group 4096 Jan  1 12:00 name") and the MS-DOS form
// ("01-31-20  09:15PM       <DIR>          name").
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "platform/Internet.h"
#include "util/AsciiText.h"
#include "util/Utf8.h"

namespace {

// An empty text is no number, so a clock such as ":30" fails in IsClockOrYear. The cast matters
// because isdigit is undefined for negative char values.
bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The blank-separated words of a line with where each begins.
struct Word {
    std::string_view text;
    size_t at;
};
// Stops after `most` words, so a long name is not split to its end. Only blanks separate; a tab
// stays inside its word. The words are views into the line and must not outlive its text.
std::vector<Word> SplitWords(std::string_view line, size_t most)
{
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size() && words.size() < most) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        // Trailing blanks were skipped to the end, and no word follows them.
        if (i >= line.size())
            break;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        words.push_back({line.substr(start, i - start), start});
    }
    return words;
}

bool IsMonth(std::string_view word)
{
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    if (word.size() != 3)
        return false;
    const std::string lower = AsciiLower(word);
    for (const char* m : months)
        if (lower == m)
            return true;
    return false;
}

// "2020" passes as a year; "12:00" is cut at its first colon into "12" and "00", which must both
// be digits.
bool IsClockOrYear(std::string_view word)
{
    if (word.size() == 4)
        return AllDigits(word);
    const size_t colon = word.find(':');
    return colon != std::string_view::npos && AllDigits(word.substr(0, colon)) &&
           AllDigits(word.substr(colon + 1));
}

// "2020-01-31" as some servers write dates.
bool IsIsoDate(std::string_view word)
{
    return word.size() == 10 && word[4] == '-' && word[7] == '-' && AllDigits(word.substr(0, 4)) &&
           AllDigits(word.substr(5, 2)) && AllDigits(word.substr(8, 2));
}

// The name starts after the one blank that follows the date's last word;
// further blanks belong to the name.
std::string NameAfter(std::string_view line, const Word& last)
{
    // at counts from the start of the line, so blanks inside and before the name survive, which
    // joining the split words again would lose.
    const size_t start = last.at + last.text.size() + 1;
    return start < line.size() ? std::string(line.substr(start)) : std::string();
}

// Needs a non-empty line, which ParseFtpListLine ensures. A "total 12" line fails at once, as "t"
// is no type letter. The entry may be partly filled when this returns false.
bool ParseUnixLine(std::string_view line, FtpEntry& entry)
{
    const char type = line.front();
    if (std::string_view("-dlbcps").find(type) == std::string_view::npos)
        return false;
    // Permissions, links, owner, group, size and the date: the date is
    // found by its month (or ISO form), so a missing group column is read
    // too.
    const std::vector<Word> words = SplitWords(line, 12);
    // Starting at 2 leaves room for the size word at i - 1. In "drwxr-xr-x 2 owner group 4096 Jan
    // 1 12:00 name" the month is word 5 and the size word 4; without the group they are words 4
    // and 3.
    for (size_t i = 2; i + 1 < words.size(); ++i) {
        std::string name;
        if (IsMonth(words[i].text) && i + 2 < words.size() && AllDigits(words[i + 1].text) &&
            IsClockOrYear(words[i + 2].text))
            name = NameAfter(line, words[i + 2]);
        else if (IsIsoDate(words[i].text) && IsClockOrYear(words[i + 1].text))
            name = NameAfter(line, words[i + 1]);
        else
            continue;
        // The first date found decides: with no number before it or no name after it the line is
        // refused, and no later date is tried.
        if (!AllDigits(words[i - 1].text) || name.empty())
            return false;
        entry.size = std::strtoll(std::string(words[i - 1].text).c_str(), nullptr, 10);
        entry.folder = type == 'd';
        entry.link = type == 'l';
        if (entry.link) {
            // A link is listed as "name -> target"; cutting at the first arrow keeps the name
            // alone.
            const size_t arrow = name.find(" -> ");
            if (arrow != std::string::npos)
                name.resize(arrow);
        }
        entry.name = name;
        // A link whose text begins with the arrow has no name left after the cut.
        return !entry.name.empty();
    }
    return false;
}

bool ParseDosLine(std::string_view line, FtpEntry& entry)
{
    // Three words are enough here: the name is taken from the line itself, so its blanks do not
    // matter.
    const std::vector<Word> words = SplitWords(line, 3);
    if (words.size() < 3)
        return false;
    const std::string_view date = words[0].text;
    // The length test comes first because it makes the indexes 2 and 5 valid. Both "01-31-20" and
    // "01-31-2020" pass.
    if (date.size() < 8 || !std::isdigit(static_cast<unsigned char>(date[0])) || date[2] != '-' ||
        date[5] != '-')
        return false;
    const std::string_view time = words[1].text;
    if (time.find(':') == std::string_view::npos)
        return false;
    const std::string_view sizeOrDir = words[2].text;
    const bool folder = ascii::EqualsNoCase(sizeOrDir, "<DIR>");
    if (!folder && !AllDigits(sizeOrDir))
        return false;
    // Unlike NameAfter, this skips the whole run of blanks, since the column after <DIR> or the
    // size is padded.
    size_t start = words[2].at + sizeOrDir.size();
    while (start < line.size() && line[start] == ' ')
        ++start;
    if (start >= line.size())
        return false;
    entry.name = std::string(line.substr(start));
    entry.folder = folder;
    entry.link = false;
    // strtoll stops at the largest long long for a number too big to hold. The word is copied to a
    // string first because a view has no closing null.
    entry.size = folder ? 0 : std::strtoll(std::string(sizeOrDir).c_str(), nullptr, 10);
    return true;
}

} // namespace

bool ParseFtpListLine(const std::string& text, FtpEntry& entry)
{
    std::string_view line = text;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.empty() || line.front() == ' ')
        return false;
    // Parsed into a local entry, so the caller's entry stays untouched when the line is refused.
    FtpEntry read;
    // The first character picks the form: a digit can only begin a DOS date, as no Unix type
    // letter is a digit.
    if (std::isdigit(static_cast<unsigned char>(line.front())) ? ParseDosLine(line, read)
                                                               : ParseUnixLine(line, read)) {
        entry = read;
        return true;
    }
    return false;
}
