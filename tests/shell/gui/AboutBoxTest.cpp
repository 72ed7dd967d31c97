// The About box draws the program's name and version, and its band the
// date line; drawn into an SVG file, whose text shows what was drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/dcsvg.h>

#include "shell/StartupCommandLine.h"
#include "shell/gui/SplashDlg.h"

namespace {

std::string DrawnText(const CSplashDlg& box, const std::filesystem::path& file)
{
    {
        wxSVGFileDC svg(file.string(), CSplashDlg::kPictureWidth, CSplashDlg::kPictureHeight + 40);
        box.Paint(svg);
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(AboutBox, ShowsTheProgramsVersionAndDate)
{
    ASSERT_FALSE(ProgramVersion().empty());
    EXPECT_EQ(AboutVersionLine().ToStdString(), "Version " + ProgramVersion());

    const auto folder = std::filesystem::temp_directory_path() / ("about-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    CSplashDlg about(nullptr, false);
    EXPECT_EQ(about.GetTitle(), "About Vivadov");
    const std::string drawn = DrawnText(about, folder / "about.svg");
    EXPECT_NE(drawn.find(">Vivadov<"), std::string::npos) << drawn.substr(0, 400);
    EXPECT_NE(drawn.find("Version " + ProgramVersion()), std::string::npos);
    EXPECT_NE(drawn.find("Vivadov was last modified at"), std::string::npos);

    // The start-up window shows the version but not the About box's band.
    CSplashDlg splash(nullptr, true);
    const std::string splashDrawn = DrawnText(splash, folder / "splash.svg");
    EXPECT_NE(splashDrawn.find("Version " + ProgramVersion()), std::string::npos);
    EXPECT_EQ(splashDrawn.find("last modified"), std::string::npos);
    splash.Destroy();
    about.Destroy();
    std::filesystem::remove_all(folder);
}
