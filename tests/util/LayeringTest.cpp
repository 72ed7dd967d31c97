// The core folders must never include wxWidgets: the core library is built
// without its include path, and this test names any file that tries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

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

} // namespace

TEST(Layering, CoreFoldersIncludeNoWxHeader)
{
    const auto hits = WxIncludesInCore(fs::path(VIVADOV_SOURCE_DIR) / "src");
    std::string list;
    for (const auto& h : hits)
        list += h + "\n";
    EXPECT_TRUE(hits.empty()) << "core files including wx headers:\n" << list;
}

TEST(Layering, DetectsAWxIncludeInACoreFolder)
{
    // A small fake tree shows the scan really finds an offending include
    // and leaves GUI folders alone.
    const fs::path root = fs::temp_directory_path() / ("layering-" + std::to_string(::getpid()));
    fs::create_directories(root / "model");
    fs::create_directories(root / "view" / "gui");
    std::ofstream(root / "model" / "Bad.cpp") << "// x\n#include <wx/string.h>\n";
    std::ofstream(root / "view" / "gui" / "Ok.cpp") << "#include <wx/dc.h>\n";
    const auto hits = WxIncludesInCore(root);
    fs::remove_all(root);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], "model/Bad.cpp:2");
}
