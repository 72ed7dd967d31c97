// The layering of src/: every folder stands on one floor, and a file may
// include headers of its own floor and of the floors below it, never above
// (docs/ARCHITECTURE.md says why the floors come in this order). A class's
// members are defined on its header's floor, the folders' includes form no
// cycle, and every project include names a header that exists, in quotes.
// The core folders must never include wxWidgets either: the core library is
// built without its include path, and the scan names any file that tries.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include "VivadovSourceDir.h"

namespace fs = std::filesystem;

namespace {

// The floors, lowest first. A folder's row places every file below it
// unless a longer folder (a gui/ folder) says otherwise. model/ and
// elements/ are one floor: the element classes derive from the model's
// CElement, and the tree, the factory and the document's editing know the
// element classes (docs/ARCHITECTURE.md, Floors).
struct FloorRow {
    const char* folder;
    int floor;
    const char* why;
};
const FloorRow kFloors[] = {
    {"util", 1, "shared helpers and the run's holdings (AppHoldings.h)"},
    {"platform", 2, "stand-ins for platform services: settings, prompts, folders, pictures"},
    {"text", 3, "HTML text helpers without a tree: entities, CSS values, lengths, style records, output buffer"},
    {"model", 4, "element tree, root element classes, tag tables, the document's own state, the layout context"},
    {"elements", 4, "element classes: attributes, content, layout and drawing through the layout context, writing"},
    {"html", 5, "the reader and the saver"},
    {"view", 6, "the editing view core: it implements the layout context"},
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

// Classes whose members are defined in a folder above the floor of their
// header, with the reason. This list may only shrink: an entry that no
// definition needs any more fails the test, so it goes when its last
// member moves home.
struct SplitClass {
    const char* className;
    const char* folder;
    const char* why;
};
const SplitClass kSplitClasses[] = {
    {"CInputView", "commands", "opening a page straight into source mode and reading the source back "
                               "(SourceModeSwitch.cpp) need the source editor; the document calls them "
                               "through the view"},
    {"CPageTree", "view", "editing steps (undo recording and replay, lists, tables, scripts, inventory) that "
                          "work through the view"},
    {"CRazoruDoc", "document", "opening, saving, frames, caret and hot spots: they use the reader, the saver "
                               "and the view"},
    {"CSaveDoc", "document", "the saver's file half (SaveDocFiles.cpp)"},
};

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
    return best ? best->floor : 0;
}

// The folder row that places a path ("view/gui", "model"), or "".
std::string FolderOf(const std::string& rel)
{
    std::string best;
    for (const FloorRow& row : kFloors) {
        const std::string prefix = std::string(row.folder) + "/";
        if (rel.rfind(prefix, 0) == 0 && prefix.size() > best.size() + 1)
            best = row.folder;
    }
    return best;
}

bool IsGuiPath(const std::string& s)
{
    if (s.rfind("dialogs/", 0) == 0)
        return true;
    return s.rfind("gui/", 0) == 0 || s.find("/gui/") != std::string::npos;
}

// The headers the build generates into its generated/ folder, as the
// CMakeLists.txt files of the tree name them ("generated/X.h", or the
// header argument of an id list: "vivadov_id_list(list X.h ...)").
std::set<std::string> GeneratedHeaders(const fs::path& treeRoot)
{
    std::set<std::string> names;
    const std::regex generated(R"((?:generated/|vivadov_id_list\(\S+\s+)([A-Za-z0-9_]+\.h))");
    std::vector<fs::path> lists;
    if (fs::exists(treeRoot / "CMakeLists.txt"))
        lists.push_back(treeRoot / "CMakeLists.txt");
    for (const char* sub : {"src", "tests", "bench", "tools"})
        if (fs::exists(treeRoot / sub))
            for (const auto& entry : fs::recursive_directory_iterator(treeRoot / sub))
                if (entry.path().filename() == "CMakeLists.txt")
                    lists.push_back(entry.path());
    for (const fs::path& list : lists) {
        std::ifstream in(list);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), generated), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

// One source file of src/ with its includes.
struct Include {
    int line;
    bool angle;
    std::string header;
};
struct SourceFile {
    std::string rel; // relative to src/
    fs::path path;
    std::vector<Include> includes;
};

std::vector<SourceFile> ReadSources(const fs::path& srcRoot)
{
    std::vector<SourceFile> files;
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file())
            continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp")
            continue;
        SourceFile file{fs::relative(entry.path(), srcRoot).generic_string(), entry.path(), {}};
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        std::smatch m;
        while (std::getline(in, line)) {
            ++n;
            if (std::regex_search(line, m, include))
                file.includes.push_back({n, m[1] == "<", m[2]});
        }
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.rel < b.rel; });
    return files;
}

// Every include that climbs, names no header, or names a project header in
// angle brackets, as "file:line includes header (why)".
std::vector<std::string> IncludeFaults(const fs::path& srcRoot, const std::set<std::string>& generated)
{
    std::vector<std::string> hits;
    for (const SourceFile& file : ReadSources(srcRoot)) {
        if (file.rel.find('/') == std::string::npos)
            continue; // the precompiled header of the GUI library
        const int from = FloorOf(file.rel);
        if (from == 0) {
            hits.push_back(file.rel + " stands in a folder no floor places");
            continue;
        }
        const std::string where = file.rel + ":";
        for (const Include& inc : file.includes) {
            const std::string at = where + std::to_string(inc.line) + " includes " + inc.header;
            const bool inSrc = fs::exists(srcRoot / inc.header);
            if (inc.angle) {
                if (inSrc || generated.count(inc.header))
                    hits.push_back(at + " (a project header in angle brackets)");
                continue;
            }
            if (generated.count(inc.header))
                continue;
            if (!inSrc) {
                hits.push_back(at + " (no such header under src/)");
                continue;
            }
            const int to = FloorOf(inc.header);
            if (to == 0 || to > from)
                hits.push_back(at + " (floor " + std::to_string(from) + " -> " + std::to_string(to) + ")");
        }
    }
    return hits;
}

// The header that defines each class or struct at namespace level ("class
// CName {" or "class CName : ..." at the start of a line).
std::map<std::string, std::string> ClassHeaders(const std::vector<SourceFile>& files)
{
    std::map<std::string, std::string> headers;
    const std::regex head(R"(^(?:class|struct)\s+([A-Za-z_][A-Za-z0-9_]*)(?:\s+final)?\s*(?:[:{]|$))");
    for (const SourceFile& file : files) {
        if (file.path.extension() != ".h")
            continue;
        std::ifstream in(file.path);
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, head))
                headers.emplace(m[1], file.rel);
    }
    return headers;
}

// Members defined in a folder above their class's header floor, as
// {class, folder} -> the first such definition ("file:line Class::Member").
std::map<std::pair<std::string, std::string>, std::string> MembersAboveTheirFloor(const fs::path& srcRoot)
{
    const std::vector<SourceFile> files = ReadSources(srcRoot);
    const std::map<std::string, std::string> headers = ClassHeaders(files);
    std::map<std::pair<std::string, std::string>, std::string> found;
    // A definition starts at the line's start: "Type Class::Member(",
    // "Class::Class(" or "Class::~Class(".
    const std::regex definition(R"(^[A-Za-z_][^;()=]*?\b([A-Za-z_][A-Za-z0-9_]*)::~?[A-Za-z_][A-Za-z0-9_]*\s*\()");
    for (const SourceFile& file : files) {
        if (file.path.extension() != ".cpp")
            continue;
        const int floor = FloorOf(file.rel);
        std::ifstream in(file.path);
        std::string line;
        int n = 0;
        std::smatch m;
        while (std::getline(in, line)) {
            ++n;
            if (!std::regex_search(line, m, definition))
                continue;
            const auto header = headers.find(m[1]);
            if (header == headers.end() || FloorOf(header->second) >= floor)
                continue;
            const auto key = std::make_pair(std::string(m[1]), FolderOf(file.rel));
            found.emplace(key, file.rel + ":" + std::to_string(n) + " defines a member of " + m[1].str() +
                                   " (" + header->second + ")");
        }
    }
    return found;
}

// The core folders (no gui/ folder, no dialogs) each include headers of
// which other core folders.
std::map<std::string, std::set<std::string>> FolderIncludes(const fs::path& srcRoot)
{
    std::map<std::string, std::set<std::string>> edges;
    for (const SourceFile& file : ReadSources(srcRoot)) {
        const std::string from = FolderOf(file.rel);
        if (from.empty() || IsGuiPath(file.rel))
            continue;
        edges[from];
        for (const Include& inc : file.includes) {
            const std::string to = FolderOf(inc.header);
            if (!to.empty() && to != from && !IsGuiPath(inc.header))
                edges[from].insert(to);
        }
    }
    return edges;
}

// The strongly connected groups of more than one folder, each sorted.
std::vector<std::vector<std::string>> FolderCycles(const std::map<std::string, std::set<std::string>>& edges)
{
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> cycles;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        const auto out = edges.find(v);
        if (out != edges.end())
            for (const std::string& w : out->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        if (low[v] != index[v])
            return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.push_back(w);
        } while (w != v);
        if (group.size() > 1) {
            std::sort(group.begin(), group.end());
            cycles.push_back(group);
        }
    };
    for (const auto& [folder, out] : edges)
        if (!index.count(folder))
            visit(folder);
    std::sort(cycles.begin(), cycles.end());
    return cycles;
}

// A cycle among folders of one floor is that floor's written decision;
// any other fails.
std::vector<std::string> CyclesAcrossFloors(const fs::path& srcRoot)
{
    std::vector<std::string> hits;
    for (const auto& group : FolderCycles(FolderIncludes(srcRoot))) {
        std::set<int> floors;
        std::string names;
        for (const std::string& folder : group) {
            floors.insert(FloorOf(folder + "/x.h"));
            names += (names.empty() ? "" : ", ") + folder;
        }
        if (floors.size() > 1)
            hits.push_back("{" + names + "}");
    }
    return hits;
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
        if (IsGuiPath(rel.generic_string()) || rel == "gui_pch.h")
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

// Uses of the editing view's own records in files outside src/view, except
// inside the view's members that stand above it (the kSplitClasses entry
// for CInputView). The view's parts are private members, and the layout
// context's records are read as the context's.
std::vector<std::string> ViewRecordsOutsideTheView(const fs::path& srcRoot)
{
    std::vector<std::string> hits;
    const std::regex record(R"(\b(m_screen|m_commandMemory)\b)");
    const std::regex viewMember(R"(^[A-Za-z].*\bCInputView::~?\w+\()");
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file())
            continue;
        const auto ext = entry.path().extension();
        const std::string rel = fs::relative(entry.path(), srcRoot).generic_string();
        if ((ext != ".h" && ext != ".cpp") || rel.rfind("view/", 0) == 0)
            continue;
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        bool inViewMember = false;
        while (std::getline(in, line)) {
            ++n;
            if (!line.empty() && line[0] != ' ' && line[0] != '{' && line[0] != '}')
                inViewMember = std::regex_search(line, viewMember);
            if (!inViewMember && std::regex_search(line, record))
                hits.push_back(rel + ":" + std::to_string(n));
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
    fs::path Src() const { return m_root / "src"; }

private:
    fs::path m_root;
};

} // namespace

TEST(Layering, NoIncludeClimbsAFloorOrMissesItsHeader)
{
    const fs::path root(VIVADOV_SOURCE_DIR);
    const auto hits = IncludeFaults(root / "src", GeneratedHeaders(root));
    EXPECT_TRUE(hits.empty()) << "includes that climb a floor, name no header or use angle brackets:\n"
                              << Lines(hits);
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

TEST(Layering, FilesStandOnTheirFoldersFloor)
{
    struct Case {
        const char* file;
        int floor;
        const char* why;
    } cases[] = {
        {"elements/BlockLayout.cpp", 4, "element layout stands with the elements"},
        {"elements/FormDraw.cpp", 4, "element drawing stands with the elements"},
        {"model/PageTreeLayout.cpp", 4, "the tree's layout walk stands with the tree"},
        {"model/LayoutContext.h", 4, "the layout context is on the elements' floor"},
        {"view/InputViewPaint.cpp", 6, "the view itself"},
        {"html/SaveDoc.cpp", 5, "the saver"},
        {"shell/gui/MainFrame.cpp", 18, "a gui/ folder above its core folder"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloorOf(c.file), c.floor) << c.file << ": " << c.why;
}

TEST(Layering, DetectsFaultyIncludesInAFakeTree)
{
    FakeTree tree;
    tree.Write("CMakeLists.txt", "file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/Made.h)\n");
    tree.Write("src/util/Low.h", "#pragma once\n");
    tree.Write("src/model/Tree.h", "#pragma once\n#include \"util/Low.h\"\n#include \"Made.h\"\n");
    tree.Write("src/view/InputView.h", "#pragma once\n");
    tree.Write("src/shell/RazoruApp.h", "#pragma once\n");
    tree.Write("src/model/Bad.cpp", "#include \"model/Tree.h\"\n#include \"shell/RazoruApp.h\"\n");
    tree.Write("src/model/TreeLayout.cpp", "#include \"view/InputView.h\"\n");
    tree.Write("src/model/Lost.cpp", "#include \"model/Gone.h\"\n#include <vector>\n#include <util/Low.h>\n");
    tree.Write("src/view/gui/Window.cpp", "#include \"shell/RazoruApp.h\"\n");
    tree.Write("src/misc/Stray.cpp", "#include \"util/Low.h\"\n");
    const auto hits = IncludeFaults(tree.Src(), GeneratedHeaders(tree.Root()));
    const std::vector<std::string> expected = {
        "misc/Stray.cpp stands in a folder no floor places",
        "model/Bad.cpp:2 includes shell/RazoruApp.h (floor 4 -> 11)",
        "model/Lost.cpp:1 includes model/Gone.h (no such header under src/)",
        "model/Lost.cpp:3 includes util/Low.h (a project header in angle brackets)",
        "model/TreeLayout.cpp:1 includes view/InputView.h (floor 4 -> 6)",
    };
    EXPECT_EQ(hits, expected) << Lines(hits);
}

TEST(Layering, ClassMembersAreDefinedOnTheirHeadersFloor)
{
    const auto found = MembersAboveTheirFloor(fs::path(VIVADOV_SOURCE_DIR) / "src");
    std::vector<std::string> hits;
    for (const auto& [key, where] : found) {
        const bool allowed = std::any_of(std::begin(kSplitClasses), std::end(kSplitClasses), [&](const SplitClass& s) {
            return key.first == s.className && key.second == s.folder;
        });
        if (!allowed)
            hits.push_back(where);
    }
    EXPECT_TRUE(hits.empty()) << "members defined above their class's floor:\n" << Lines(hits);
    for (const SplitClass& s : kSplitClasses)
        EXPECT_TRUE(found.count({s.className, s.folder}))
            << s.className << " has no member left in src/" << s.folder << ": remove its entry";
}

TEST(Layering, DetectsAMemberDefinedAboveItsFloorInAFakeTree)
{
    FakeTree tree;
    tree.Write("src/model/Tree.h", "#pragma once\nclass CTree {\npublic:\n    void Walk();\n};\n");
    tree.Write("src/model/Tree.cpp", "#include \"model/Tree.h\"\nvoid CTree::Walk()\n{\n}\n");
    tree.Write("src/view/TreeView.cpp", "#include \"model/Tree.h\"\n\nint CTree::Count(int n) const\n{\n}\n");
    tree.Write("src/view/Use.cpp", "void F()\n{\n    tree.CTree::Walk();\n}\n");
    const auto found = MembersAboveTheirFloor(tree.Src());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.begin()->first, std::make_pair(std::string("CTree"), std::string("view")));
    EXPECT_EQ(found.begin()->second, "view/TreeView.cpp:3 defines a member of CTree (model/Tree.h)");
}

TEST(Layering, CoreFoldersIncludeEachOtherWithoutACycle)
{
    const auto hits = CyclesAcrossFloors(fs::path(VIVADOV_SOURCE_DIR) / "src");
    EXPECT_TRUE(hits.empty()) << "folders that include each other round a cycle:\n" << Lines(hits);
}

TEST(Layering, DetectsAFolderCycleInAFakeTree)
{
    FakeTree tree;
    tree.Write("src/util/Low.h", "#pragma once\n");
    tree.Write("src/model/Tree.h", "#pragma once\n#include \"elements/Kinds.h\"\n");
    tree.Write("src/elements/Kinds.h", "#pragma once\n#include \"model/Tree.h\"\n");
    tree.Write("src/html/Reader.h", "#pragma once\n#include \"view/View.h\"\n#include \"util/Low.h\"\n");
    tree.Write("src/view/View.h", "#pragma once\n#include \"html/Reader.h\"\n");
    tree.Write("src/view/gui/Window.h", "#pragma once\n#include \"shell/App.h\"\n");
    tree.Write("src/shell/App.h", "#pragma once\n#include \"view/gui/Window.h\"\n");
    EXPECT_EQ(FolderCycles(FolderIncludes(tree.Src())),
              (std::vector<std::vector<std::string>>{{"elements", "model"}, {"html", "view"}}));
    EXPECT_EQ(CyclesAcrossFloors(tree.Src()), std::vector<std::string>{"{html, view}"})
        << "model and elements share a floor; gui folders are not core folders";
}

TEST(Layering, TheViewsOwnRecordsStayInTheView)
{
    const auto hits = ViewRecordsOutsideTheView(fs::path(VIVADOV_SOURCE_DIR) / "src");
    EXPECT_TRUE(hits.empty()) << "the view's records used outside src/view (use its accessors or the command "
                                 "target):\n"
                              << Lines(hits);

    FakeTree tree;
    tree.Write("src/commands/Cmd.cpp", "void Run(CInputView& view)\n{\n    view.m_screen.m_viewMode = 1;\n}\n"
                                       "void CInputView::Show()\n{\n    m_screen.m_viewMode = 1;\n}\n");
    tree.Write("src/view/Own.cpp", "void CInputView::Paint()\n{\n    m_screen.m_paintedOnce = true;\n}\n");
    EXPECT_EQ(ViewRecordsOutsideTheView(tree.Src()), std::vector<std::string>{"commands/Cmd.cpp:3"});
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
