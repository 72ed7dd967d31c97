// The layering of src/: every folder stands on one floor, and a file may
// include headers of its own floor and of the floors below it, never above
// (docs/ARCHITECTURE.md says why the floors come in this order). The core
// folders must never include wxWidgets either: the core library is built
// without its include path, and the scan names any file that tries.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>
#include "VivadovSourceDir.h"

namespace fs = std::filesystem;

namespace {

// The floors, lowest first. A folder's row places every file below it
// unless a longer folder (a gui/ folder) or a file-name rule says otherwise.
struct FloorRow {
    const char* folder;
    int floor;
    const char* why;
};
const FloorRow kFloors[] = {
    {"util", 1, "shared helpers and the run's holdings (AppHoldings.h)"},
    {"platform", 2, "stand-ins for platform services: settings, prompts, folders, pictures"},
    {"text", 3, "HTML text helpers without a tree: entities, CSS values, style records, output buffer"},
    {"model", 4, "element tree, root element classes, tag tables, the document's own state"},
    {"elements", 4, "element classes: attributes, content, writing"},
    {"html", 5, "the reader and the saver"},
    {"view", 6, "the editing view core (with element layout and drawing)"},
    {"document", 7, "the document's opening, saving, frames and views"},
    {"site", 8, "site panel, transfers, publishing"},
    {"commands", 9, "view commands: above the view and the document"},
    {"wizards", 10, "wizards, gallery and page tools: above site"},
    {"shell", 11, "the application object"},
    {"platform/gui", 12, "window-system halves of the platform services"},
    {"view/gui", 13, "the view's window"},
    {"commands/gui", 14, "windows of the commands"},
    {"dialogs", 15, "property, insert and style dialogs: above commands"},
    {"site/gui", 16, "site windows"},
    {"wizards/gui", 17, "wizard windows"},
    {"shell/gui", 18, "the program's frames, bars and application half"},
};

// Element layout and drawing share the view's floor: in model/ and
// elements/, these files may include view headers.
bool IsLayoutOrDrawFile(std::string_view folder, std::string_view name)
{
    if (folder != "model" && folder != "elements")
        return false;
    for (std::string_view end : {"Layout.cpp", "Draw.cpp", "LayoutHelpers.h"})
        if (name.size() >= end.size() && name.substr(name.size() - end.size()) == end)
            return true;
    return false;
}

constexpr int kViewFloor = 6;

// The floor of a file or header (a path relative to src/), or 0 when no
// row places it.
int FloorOf(const std::string& rel)
{
    const FloorRow* best = nullptr;
    size_t bestLength = 0;
    for (const FloorRow& row : kFloors) {
        const std::string prefix = std::string(row.folder) + "/";
        if (rel.rfind(prefix, 0) == 0 && prefix.size() > bestLength) {
            best = &row;
            bestLength = prefix.size();
        }
    }
    if (!best)
        return 0;
    const size_t slash = rel.rfind('/');
    if (IsLayoutOrDrawFile(best->folder, std::string_view(rel).substr(slash + 1)))
        return kViewFloor;
    return best->floor;
}

// Every include that climbs (or names an unplaced file), as
// "file:line includes header (floor a -> floor b)".
std::vector<std::string> ClimbingIncludes(const fs::path& srcRoot)
{
    std::vector<std::string> hits;
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file())
            continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp")
            continue;
        const std::string rel = fs::relative(entry.path(), srcRoot).generic_string();
        if (rel.find('/') == std::string::npos)
            continue; // the precompiled header of the GUI library
        const int from = FloorOf(rel);
        if (from == 0) {
            hits.push_back(rel + " stands in a folder no floor places");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        std::smatch m;
        while (std::getline(in, line)) {
            ++n;
            if (!std::regex_search(line, m, include))
                continue;
            const std::string header = m[1];
            if (!fs::exists(srcRoot / header))
                continue; // a generated header or one beside the file
            const int to = FloorOf(header);
            if (to <= from && to != 0)
                continue;
            hits.push_back(rel + ":" + std::to_string(n) + " includes " + header + " (floor " +
                           std::to_string(from) + " -> " + std::to_string(to) + ")");
        }
    }
    std::sort(hits.begin(), hits.end());
    return hits;
}

bool IsGuiPath(const fs::path& rel)
{
    const std::string s = rel.generic_string();
    if (s.rfind("dialogs/", 0) == 0)
        return true;
    return s.rfind("gui/", 0) == 0 || s.find("/gui/") != std::string::npos;
}

std::vector<std::string> WxIncludesInCore(const fs::path& srcRoot)
{
    std::vector<std::string> hits;
    const std::regex wxInclude(R"(^\s*#\s*include\s*[<"]wx/)");
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file())
            continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp")
            continue;
        const fs::path rel = fs::relative(entry.path(), srcRoot);
        if (IsGuiPath(rel) || rel == "gui_pch.h")
            continue;
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            if (std::regex_search(line, wxInclude))
                hits.push_back(rel.generic_string() + ":" + std::to_string(n));
        }
    }
    return hits;
}

std::string Lines(const std::vector<std::string>& hits)
{
    std::string list;
    for (const auto& h : hits)
        list += h + "\n";
    return list;
}

// A small fake source tree, removed when the test ends.
class FakeTree {
public:
    FakeTree() : m_root(fs::temp_directory_path() / ("layering-" + std::to_string(::getpid())))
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

} // namespace

TEST(Layering, NoIncludeClimbsAFloor)
{
    const auto hits = ClimbingIncludes(fs::path(VIVADOV_SOURCE_DIR) / "src");
    EXPECT_TRUE(hits.empty()) << "includes that climb a floor:\n" << Lines(hits);
}

TEST(Layering, EveryFolderOfTheSourceTreeHasAFloor)
{
    const fs::path src = fs::path(VIVADOV_SOURCE_DIR) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_directory())
            continue;
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        EXPECT_NE(FloorOf(rel + "/x.h"), 0) << rel;
    }
}

TEST(Layering, FileNameRulesPlaceLayoutAndDrawingOnTheViewsFloor)
{
    struct Case {
        const char* file;
        int floor;
        const char* why;
    } cases[] = {
        {"elements/BlockLayout.cpp", kViewFloor, "element layout"},
        {"elements/FormDraw.cpp", kViewFloor, "element drawing"},
        {"elements/BlockLayoutHelpers.h", kViewFloor, "layout helpers"},
        {"model/PageTreeLayout.cpp", kViewFloor, "tree layout"},
        {"elements/BlockWrite.cpp", 4, "writing stays with the elements"},
        {"model/LayoutRecord.h", 4, "only the listed endings count"},
        {"view/InputViewDraw.cpp", kViewFloor, "the view itself"},
        {"html/SaveDoc.cpp", 5, "the rule holds only in model/ and elements/"},
        {"shell/gui/MainFrame.cpp", 18, "a gui/ folder above its core folder"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloorOf(c.file), c.floor) << c.file << ": " << c.why;
}

TEST(Layering, DetectsAClimbingIncludeInAFakeTree)
{
    FakeTree tree;
    tree.Write("util/Low.h", "#pragma once\n");
    tree.Write("model/Tree.h", "#pragma once\n#include \"util/Low.h\"\n");
    tree.Write("view/InputView.h", "#pragma once\n");
    tree.Write("shell/RazoruApp.h", "#pragma once\n");
    tree.Write("model/Bad.cpp", "#include \"model/Tree.h\"\n#include \"shell/RazoruApp.h\"\n");
    tree.Write("model/TreeLayout.cpp", "#include \"view/InputView.h\"\n");
    tree.Write("model/Other.cpp", "#include \"view/InputView.h\"\n");
    tree.Write("view/gui/Window.cpp", "#include \"shell/RazoruApp.h\"\n");
    tree.Write("misc/Stray.cpp", "#include \"util/Low.h\"\n");
    const auto hits = ClimbingIncludes(tree.Root());
    const std::vector<std::string> expected = {
        "misc/Stray.cpp stands in a folder no floor places",
        "model/Bad.cpp:2 includes shell/RazoruApp.h (floor 4 -> 11)",
        "model/Other.cpp:1 includes view/InputView.h (floor 4 -> 6)",
    };
    EXPECT_EQ(hits, expected) << Lines(hits);
}

TEST(Layering, CoreFoldersIncludeNoWxHeader)
{
    const auto hits = WxIncludesInCore(fs::path(VIVADOV_SOURCE_DIR) / "src");
    EXPECT_TRUE(hits.empty()) << "core files including wx headers:\n" << Lines(hits);
}

TEST(Layering, DetectsAWxIncludeInACoreFolder)
{
    // A small fake tree shows the scan really finds an offending include
    // and leaves GUI folders alone.
    FakeTree tree;
    tree.Write("model/Bad.cpp", "// x\n#include <wx/string.h>\n");
    tree.Write("view/gui/Ok.cpp", "#include <wx/dc.h>\n");
    const auto hits = WxIncludesInCore(tree.Root());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], "model/Bad.cpp:2");
}
