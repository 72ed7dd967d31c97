// Ids have one home: command, string and control ids are named in the lists
// of resources/ (CMake makes the headers util/CommandIds.h, util/StringIds.h
// and util/ControlIds.h include), and src/ uses the names. The scan names
// every five-digit number in src/ that is not on the short list of numbers
// that are no ids, and every id name defined in src/ instead of a list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "VivadovSourceDir.h"


namespace fs = std::filesystem;

namespace {

// Five-digit numbers in src/ that are no ids, each with its reason.
const std::map<std::string, const char*> kNotIds = {
    {"10000", "a limit: pixels, bytes, milliseconds, or a coordinate far outside every page"},
    {"99999", "a coordinate or width far outside every page"},
    {"16384", "a buffer size"},
    {"65536", "a buffer size"},
    {"32767", "the largest 16-bit value: a picture side, a spin control's maximum"},
    {"32000", "the view's scroll limit"},
    {"32700", "the source view's scroll range"},
    {"14400", "the largest autosave interval in minutes (ten days)"},
    {"20000", "milliseconds"},
    {"60000", "milliseconds in a minute"},
    {"07777", "file permission bits (octal)"},
    {"28800", "a connection speed in bits per second"},
    {"33600", "a connection speed in bits per second"},
    {"56000", "a connection speed in bits per second"},
};

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\'';
}

// The five-digit numbers of a line that stand alone (not part of a longer
// number, a name, a hexadecimal or decimal-point number).
std::vector<std::string> FiveDigitNumbers(const std::string& line)
{
    std::vector<std::string> found;
    size_t i = 0;
    while (i < line.size()) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
            ++end;
        const bool alone = (i == 0 || !IsWordChar(line[i - 1])) && (end == line.size() || !IsWordChar(line[end]));
        if (alone && end - i == 5)
            found.push_back(line.substr(i, 5));
        i = end;
        while (i < line.size() && IsWordChar(line[i]))
            ++i;
    }
    return found;
}

// Every id literal and every id name defined in the tree, as
// "file:line: why".
std::vector<std::string> IdsOutsideTheLists(const fs::path& srcRoot)
{
    std::vector<std::string> hits;
    const std::regex definition(R"(\b(IDS?_[A-Z0-9_]+|kStr\w*)\s*=\s*[0-9])");
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file())
            continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp")
            continue;
        const std::string rel = fs::relative(entry.path(), srcRoot).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            const std::string where = rel + ":" + std::to_string(n) + ": ";
            for (const std::string& number : FiveDigitNumbers(line))
                if (!kNotIds.count(number))
                    hits.push_back(where + number);
            std::smatch m;
            if (std::regex_search(line, m, definition))
                hits.push_back(where + m[1].str() + " defined outside resources/");
        }
    }
    std::sort(hits.begin(), hits.end());
    return hits;
}

struct IdList {
    std::vector<std::string> errors;
    std::map<std::string, long> numberOf;
};

// Reads a "NAME<TAB>number" list; a name or a number used twice is an
// error, as is a line that is neither an entry, a comment nor empty.
IdList ReadIdList(const fs::path& path)
{
    IdList list;
    std::ifstream in(path);
    if (!in)
        list.errors.push_back("cannot read " + path.string());
    const std::regex entry(R"(^([A-Za-z_][A-Za-z0-9_]*)\t+([0-9]+)$)");
    std::map<long, std::string> nameOf;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#')
            continue;
        std::smatch m;
        const std::string where = path.filename().string() + ":" + std::to_string(n) + ": ";
        if (!std::regex_match(line, m, entry)) {
            list.errors.push_back(where + "not a name and a number");
            continue;
        }
        const std::string name = m[1];
        const long number = std::stol(m[2]);
        if (!list.numberOf.emplace(name, number).second)
            list.errors.push_back(where + name + " defined twice");
        if (!nameOf.emplace(number, name).second)
            list.errors.push_back(where + m[2].str() + " named twice (" + nameOf[number] + ", " + name + ")");
    }
    return list;
}

std::string Lines(const std::vector<std::string>& hits)
{
    std::string list;
    for (const auto& h : hits)
        list += h + "\n";
    return list;
}

// A small fake tree, removed when the test ends.
class FakeTree {
public:
    FakeTree() : m_root(fs::temp_directory_path() / ("idliterals-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_root);
    }
    ~FakeTree() { fs::remove_all(m_root); }
    void Write(const std::string& rel, const std::string& text)
    {
        fs::create_directories((m_root / rel).parent_path());
        std::ofstream(m_root / rel) << text;
    }
    const fs::path& Root() const { return m_root; }

private:
    fs::path m_root;
};

const fs::path kResources = fs::path(VIVADOV_SOURCE_DIR) / "resources";

} // namespace

TEST(IdLiterals, SourceTreeUsesIdNamesOnly)
{
    const auto hits = IdsOutsideTheLists(fs::path(VIVADOV_SOURCE_DIR) / "src");
    EXPECT_TRUE(hits.empty()) << "ids written as numbers or defined outside resources/ (name them in "
                                 "resources/commands.txt, string_ids.txt or control_ids.txt):\n"
                              << Lines(hits);
}

TEST(IdLiterals, ScanFindsLiteralsAndLocalDefinitionsInAFakeTree)
{
    FakeTree tree;
    tree.Write("util/Ok.h", "constexpr int kLimit = 10000; // 0x30093, 1.30093, 300930, ID_X30093\n");
    tree.Write("commands/Bad.cpp", "int a = 30093;\n// command 57600 opens\nf(LoadString(57501));\n");
    tree.Write("shell/Local.cpp", "const unsigned IDS_UNTITLED_PAGE = 57501;\nconstexpr int kStrMark = 128;\n");
    tree.Write("view/Fine.cpp", "int b = ID_UPDATE_LINE_COLUMN; // IDS_X == 3\n");
    const std::vector<std::string> expected = {
        "commands/Bad.cpp:1: 30093",
        "commands/Bad.cpp:2: 57600",
        "commands/Bad.cpp:3: 57501",
        "shell/Local.cpp:1: 57501",
        "shell/Local.cpp:1: IDS_UNTITLED_PAGE defined outside resources/",
        "shell/Local.cpp:2: kStrMark defined outside resources/",
    };
    EXPECT_EQ(IdsOutsideTheLists(tree.Root()), expected);
}

TEST(IdLiterals, EachIdListNamesEachIdOnce)
{
    for (const char* file : {"commands.txt", "string_ids.txt", "control_ids.txt"}) {
        const IdList list = ReadIdList(kResources / file);
        EXPECT_TRUE(list.errors.empty()) << file << ":\n" << Lines(list.errors);
        EXPECT_FALSE(list.numberOf.empty()) << file;
    }
}

TEST(IdLiterals, ListReaderFindsNamesAndNumbersUsedTwice)
{
    FakeTree tree;
    tree.Write("ids.txt", "# comment\n\nID_A\t1\nID_B\t2\nID_A\t3\nID_C\t2\nID_D 4\n");
    const IdList list = ReadIdList(tree.Root() / "ids.txt");
    const std::vector<std::string> expected = {
        "ids.txt:5: ID_A defined twice",
        "ids.txt:6: 2 named twice (ID_B, ID_C)",
        "ids.txt:7: not a name and a number",
    };
    EXPECT_EQ(list.errors, expected);
}

// A command's number is never also a control's: both reach the same window
// as event ids.
TEST(IdLiterals, ControlIdsStayClearOfCommandIds)
{
    const IdList commands = ReadIdList(kResources / "commands.txt");
    std::set<long> commandNumbers;
    for (const auto& [name, number] : commands.numberOf)
        commandNumbers.insert(number);
    for (const auto& [name, number] : ReadIdList(kResources / "control_ids.txt").numberOf)
        EXPECT_FALSE(commandNumbers.count(number)) << name << " " << number;
}
