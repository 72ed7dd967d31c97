#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

#include "../platform/TestFolder.h"
#include "shell/RazoruApp.h"
#include "util/AtomicFile.h"
#include "util/SectionFile.h"

namespace fs = std::filesystem;

namespace {

void MakeFile(const std::string& path, const std::string& text, mode_t mode = 0644)
{
    ASSERT_FALSE(WriteFileAtomically(path, text));
    chmod(path.c_str(), mode);
}

} // namespace

TEST(RazoruAppPrograms, ProgramPaths)
{
    CRazoruApp app;
    app.m_strProgramFolder = "/usr/share/vivadov/";
    const struct {
        int kind;
        bool quoted;
        std::string expected;
        const char* why;
    } files[] = {
        {1, false, "/usr/share/vivadov/Applet", "applets"},
        {1, true, "\"/usr/share/vivadov/Applet\"", "quoted"},
        {6, true, "\"/usr/share/vivadov/Applet/Wizard\"", "the wizard applets, quoted"},
        {5, true, "/usr/share/vivadov/FrameDemo/Index.htm", "the demo page is never quoted"},
        {9, false, "/usr/share/vivadov/TagIndex.TBL", "the tag index"},
        {10, false, "/usr/share/vivadov/fileIndex.tbl", "the clip-art index"},
        {11, false, "", "no updater here"},
        {0, true, "/usr/share/vivadov/", "any other kind: the folder"},
    };
    for (const auto& c : files)
        EXPECT_EQ(app.GetProgramFilePath(c.kind, c.quoted), c.expected) << c.why;

    EXPECT_EQ(app.GetProgramFolder(3), "/usr/share/vivadov/Theme");
    EXPECT_EQ(app.GetProgramFolder(8), "/usr/share/vivadov/ClipArt Etc");
    EXPECT_EQ(app.GetProgramFolder(7), "/usr/share/vivadov/ClipArt");
    app.m_szClipArtDir = "/home/u/art/";
    EXPECT_EQ(app.GetProgramFolder(7), "/home/u/art") << "the setting, without its final slash";
    EXPECT_EQ(app.GetProgramFolder(2), "/usr/share/vivadov/");
}

TEST(RazoruAppPrograms, OverwritePromptOncePerFile)
{
    CRazoruApp app;
    EXPECT_TRUE(app.IsFirstOverwritePrompt("/site/a.htm"));
    EXPECT_FALSE(app.IsFirstOverwritePrompt("\"/site/a.htm\"")) << "quotes are stripped";
    EXPECT_TRUE(app.IsFirstOverwritePrompt("/site/A.htm")) << "another file on this system";
    EXPECT_FALSE(app.IsFirstOverwritePrompt("/site/A.htm"));
}

TEST(RazoruAppPrograms, SameFile)
{
    CTestFolder dir;
    MakeFile(dir / "a", "12345");
    MakeFile(dir / "b", "12345");
    MakeFile(dir / "c", "1234");
    const timespec times[2] = {{1000, 0}, {1000, 0}};
    for (const char* name : {"a", "b", "c"})
        utimensat(AT_FDCWD, (dir / name).c_str(), times, 0);
    EXPECT_TRUE(CRazoruApp::IsSameFile(dir / "a", dir / "b")) << "same size and time";
    EXPECT_FALSE(CRazoruApp::IsSameFile(dir / "a", dir / "c")) << "other size";
    EXPECT_FALSE(CRazoruApp::IsSameFile(dir / "a", dir / "missing"));
    const timespec later[2] = {{2000, 0}, {2000, 0}};
    utimensat(AT_FDCWD, (dir / "b").c_str(), later, 0);
    EXPECT_FALSE(CRazoruApp::IsSameFile(dir / "a", dir / "b")) << "other time";
}

TEST(RazoruAppPrograms, ProgramsAreFoundOnlyInAbsoluteFolders)
{
    CTestFolder dir;
    fs::create_directory(dir / "bin");
    fs::create_directory(dir / "bin2");
    MakeFile(dir / "bin/tool", "#!/bin/sh\n", 0755);
    MakeFile(dir / "bin/plain", "data", 0644);
    MakeFile(dir / "bin2/plain", "#!/bin/sh\n", 0755);
    const std::string bin = dir / "bin";
    const std::string bin2 = dir / "bin2";
    EXPECT_EQ(CRazoruApp::FindProgramOnPath("tool", "relative:" + bin), bin + "/tool");
    EXPECT_EQ(CRazoruApp::FindProgramOnPath("plain", bin + ":" + bin2), bin2 + "/plain")
        << "a file that cannot be run is passed over";
    EXPECT_EQ(CRazoruApp::FindProgramOnPath("tool", "::bin"), "") << "empty and relative entries are skipped";
    EXPECT_EQ(CRazoruApp::FindProgramOnPath("../bin/tool", bin2), "") << "a bare name only";
}

TEST(RazoruAppPrograms, PreviewProgramsFromPath)
{
    CTestFolder dir;
    fs::create_directory(dir / "bin");
    MakeFile(dir / "bin/firefox", "#!/bin/sh\n", 0755);
    MakeFile(dir / "bin/mousepad", "#!/bin/sh\n", 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir / "bin").c_str(), 1);

    CRazoruApp app;
    app.m_strProgramListPath = dir / "programs.ini";
    const bool detected = app.RegisterPreviewPrograms(true);
    EXPECT_EQ(ReadSectionFileValue(app.m_strProgramListPath, "Preview Bar", "Firefox"), "")
        << "detecting writes no browser";
    EXPECT_EQ(ReadSectionFileValue(app.m_strProgramListPath, "Preview Bar", "Text Editor"),
              dir / "bin/mousepad")
        << "the text editor is written even when detecting";
    const bool registered = app.RegisterPreviewPrograms(false);
    EXPECT_EQ(ReadSectionFileValue(app.m_strProgramListPath, "Preview Bar", "Firefox"), dir / "bin/firefox");

    setenv("PATH", "/nonexistent-folder", 1);
    const bool none = app.RegisterPreviewPrograms(false);
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(detected);
    EXPECT_TRUE(registered);
    EXPECT_FALSE(none);
}
