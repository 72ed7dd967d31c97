#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "../platform/TestFolder.h"
#include "shell/PreviewBar.h"
#include "shell/RazoruApp.h"
#include "util/SectionFile.h"

namespace {

void WriteText(const std::string& path, const std::string& text, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

class RecordingLauncher : public IProgramLauncher {
public:
    bool RunProgram(const std::vector<std::string>& argv) override
    {
        runs.push_back(argv);
        return true;
    }
    bool OpenInBrowser(const std::string&) override { return false; }
    std::vector<std::vector<std::string>> runs;
};

// PATH set for one test, put back after it.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& value)
    {
        const char* old = std::getenv("PATH");
        m_saved = old ? old : "";
        setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", m_saved.c_str(), 1); }

private:
    std::string m_saved;
};

} // namespace

TEST(PreviewBar, ToolTips)
{
    const struct {
        const char* caption;
        const char* program;
        const char* expected;
        const char* why;
    } cases[] = {
        {"Firefox", "/usr/bin/firefox", "Firefox", "the caption when there is one"},
        {"", "/opt/web/my.browser.bin", "my.browser", "up to the last dot of the file name"},
        {"", "/usr/bin/lynx", "lynx", "a name without a dot stays whole"},
        {"", "/opt/v1.2/tool", "tool", "dots in the folder do not count"},
        {"", "/opt/日本語.app", "日本語", "non-ASCII names keep their characters"},
        {"Café", "/usr/bin/x", "Café", "a non-ASCII caption"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewButtonToolTip(c.caption, c.program), c.expected) << c.why;
}

TEST(PreviewBar, TwentyButtonsAtMost)
{
    CTestFolder dir;
    std::string list = "[Other]\nx=y\n[Preview Bar]\n";
    for (int i = 1; i <= 25; ++i)
        list += "Program " + std::to_string(i) + "=/opt/p" + std::to_string(i) + "\n";
    WriteText(dir / "KQConFig.log", list);
    CRazoruApp app;
    app.m_strProgramListPath = dir / "KQConFig.log";

    const std::vector<PreviewBarButton> buttons = LoadPreviewBar(app);
    ASSERT_EQ(buttons.size(), 20u);
    EXPECT_EQ(app.m_nPreviewPrograms, 20);
    ASSERT_EQ(app.m_previewPrograms.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(buttons[i].command, 10050 + i);
        EXPECT_EQ(buttons[i].toolTip, "Program " + std::to_string(i + 1));
        EXPECT_EQ(app.m_previewPrograms[i], "/opt/p" + std::to_string(i + 1));
    }
    EXPECT_EQ(buttons.back().command, 10069);

    // A second load starts the list afresh.
    WriteText(dir / "KQConFig.log", "[Preview Bar]\n=/opt/web/my.browser.bin\n");
    const std::vector<PreviewBarButton> again = LoadPreviewBar(app);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(app.m_nPreviewPrograms, 1);
    EXPECT_EQ(again[0].program, "/opt/web/my.browser.bin");
    EXPECT_EQ(again[0].toolTip, "my.browser") << "an entry without caption shows its file name";
}

TEST(PreviewBar, MissingListOrSectionGetsTheDefaultList)
{
    CTestFolder dir;
    std::filesystem::create_directory(dir / "bin");
    WriteText(dir / "bin/firefox", "#!/bin/sh\n", 0755);
    const ScopedPath path(dir / "bin");

    for (const bool fileExists : {false, true}) {
        CRazoruApp app;
        app.m_strProgramListPath = dir / (fileExists ? "other.log" : "missing.log");
        if (fileExists)
            WriteText(app.m_strProgramListPath, "[Network Path]\nSERVER=/mnt/x\n");
        const std::vector<PreviewBarButton> buttons = LoadPreviewBar(app);
        ASSERT_EQ(buttons.size(), 1u) << (fileExists ? "section missing" : "file missing");
        EXPECT_EQ(buttons[0].toolTip, "Firefox");
        EXPECT_EQ(buttons[0].program, dir / "bin/firefox");
        EXPECT_EQ(ReadSectionFileValue(app.m_strProgramListPath, "Preview Bar", "Firefox"), dir / "bin/firefox")
            << "the default list is written to the file";
        if (fileExists) {
            EXPECT_EQ(ReadSectionFileValue(app.m_strProgramListPath, "Network Path", "SERVER"), "/mnt/x")
                << "the file's other sections stay";
        }
    }

    // No program found anywhere: an empty bar.
    const ScopedPath none("/nonexistent-folder");
    CRazoruApp app;
    app.m_strProgramListPath = dir / "empty.log";
    EXPECT_TRUE(LoadPreviewBar(app).empty());
    EXPECT_EQ(app.m_nPreviewPrograms, 0);
}

TEST(PreviewBar, ProgramStartsWithThePage)
{
    CTestFolder dir;
    WriteText(dir / "viewer", "#!/bin/sh\n", 0755);
    WriteText(dir / "KQConFig.log",
              "[Preview Bar]\nViewer=" + (dir / "viewer") + "\nGone=" + (dir / "gone") + "\n");
    CRazoruApp app;
    app.m_strProgramListPath = dir / "KQConFig.log";
    auto launcher = std::make_unique<RecordingLauncher>();
    RecordingLauncher* runs = launcher.get();
    app.SetProgramLauncher(std::move(launcher));
    LoadPreviewBar(app);

    const std::string page = dir / "café 日本語.htm";
    EXPECT_TRUE(RunPreviewProgram(app, 10050, page));
    ASSERT_EQ(runs->runs.size(), 1u);
    EXPECT_EQ(runs->runs[0], (std::vector<std::string>{dir / "viewer", page}))
        << "the page is one argument, blanks and all";

    EXPECT_FALSE(RunPreviewProgram(app, 10051, page)) << "a missing program file does nothing";
    EXPECT_FALSE(RunPreviewProgram(app, 10052, page)) << "no program behind the button";
    EXPECT_FALSE(RunPreviewProgram(app, 10049, page));
    EXPECT_FALSE(RunPreviewProgram(app, 10050, "")) << "no page to show";
    EXPECT_EQ(runs->runs.size(), 1u);
}
