// Publishing a page with its files: which files a page's text sends (a
// table over one small site), and the whole upload against a real FTP
// server on 127.0.0.1 with the missing files in the Error Report.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../servers/LocalFtpServer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "site/ErrorReportDlg.h"
#include "site/PageUpload.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A site with a page in a subfolder, its pictures, a file outside the
// site and an applet folder with the components' class files.
class PageUploadTest : public ::testing::Test {
protected:
    PageUploadTest()
    {
        root = fs::temp_directory_path() / ("vivadov-pageupload-" + std::to_string(getpid()));
        fs::remove_all(root);
        for (const char* folder : {"site/sub", "site/img", "outside", "applets", "server", "run"})
            fs::create_directories(root / folder);
        for (const char* file : {"site/sub/a.gif", "site/sub/bg.gif", "site/img/b.gif", "site/sub/my pic.gif",
                                 "outside/c.gif", "applets/VivadovWordWheel.class",
                                 "applets/VivadovWheelItem.class", "applets/VivadovUtils.class"})
            std::ofstream(root / file) << file;
        site = (root / "site").string();
        page = (root / "site/sub/page.htm").string();
        applets = (root / "applets").string();
    }
    ~PageUploadTest() override { fs::remove_all(root); }

    std::string In(const char* file) const { return (root / file).string(); }

    fs::path root;
    std::string site;
    std::string page;
    std::string applets;
};

} // namespace

TEST_F(PageUploadTest, ThePageTextChoosesTheFilesSentAndReported)
{
    const std::string remote = "ftp://h:2121/www/sub/page.htm";
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, std::string>> sent; // local, remote
        std::vector<std::string> listed;
        const char* why;
    } cases[] = {
        {"<IMG SRC=a.gif><p><img src=\"a.gif\">",
         {{In("site/sub/a.gif"), "ftp://h:2121/www/sub/a.gif"},
          {In("site/sub/a.gif"), "ftp://h:2121/www/sub/a.gif"}},
         {},
         "a picture used twice is sent twice"},
        {"<img src=\"http://example.com/x.gif\">",
         {},
         {"http://example.com/x.gif"},
         "an absolute web address has no local file: listed, not sent"},
        {"<table><tr><TD BACKGROUND=bg.gif>",
         {{In("site/sub/bg.gif"), "ftp://h:2121/www/sub/bg.gif"}},
         {},
         "a cell's background goes next to the page"},
        {"<body background=\"../img/b.gif\">",
         {{In("site/img/b.gif"), "ftp://h:2121/www/img/b.gif"}},
         {},
         "a file of the site above the page's folder goes to the same place above the remote page"},
        {"<!--RAZADI TYPE=\"Word Wheel\"-->",
         {{applets + "/VivadovWordWheel.class", "ftp://h:2121/www/sub/VivadovWordWheel.class"},
          {applets + "/VivadovWheelItem.class", "ftp://h:2121/www/sub/VivadovWheelItem.class"},
          {applets + "/VivadovUtils.class", "ftp://h:2121/www/sub/VivadovUtils.class"}},
         {},
         "the Word Wheel's three class files, in order, from the applet folder"},
        {"<!--RAZADI TYPE=\"Clock\"-->",
         {{applets + "/VivadovUtils.class", "ftp://h:2121/www/sub/VivadovUtils.class"}},
         {},
         "a class file that is not there is skipped and never listed"},
        {"<!--RAZADI TYPE=\"Unknown\"-->", {}, {}, "a marker outside the table names nothing"},
        {"<img\tsrc=a.gif>", {}, {}, "an attribute after a tab is not found"},
        {"<img\nsrc=a.gif><img\rsrc=bg.gif>",
         {{In("site/sub/a.gif"), "ftp://h:2121/www/sub/a.gif"},
          {In("site/sub/bg.gif"), "ftp://h:2121/www/sub/bg.gif"}},
         {},
         "after a line feed or a carriage return it is"},
        {"<img src='a.gif'>", {}, {In("site/sub/'a.gif'")}, "single quotes stay part of the value"},
        {"<img src=\"../../outside/c.gif\">",
         {},
         {In("outside/c.gif")},
         "a file out of the site is listed and not sent"},
        {"<img src=\"/img/b.gif\"><img src=\"C:\\pics\\x.gif\">",
         {},
         {"/img/b.gif", "C:\\pics\\x.gif"},
         "a root-relative link and a drive path name no file of the site"},
        {"<img src=\"my%20pic.gif\">",
         {{In("site/sub/my pic.gif"), "ftp://h:2121/www/sub/my%20pic.gif"}},
         {},
         "an escaped blank finds the file"},
        {"<img src=missing.gif>", {}, {In("site/sub/missing.gif")}, "a missing file is listed"},
        {"<THEAD BACKGROUND=bg.gif><IMG ALT=x>",
         {{In("site/sub/bg.gif"), "ftp://h:2121/www/sub/bg.gif"}},
         {},
         "TH matches the start of THEAD; an IMG without SRC sends nothing"},
    };
    for (const Case& c : cases) {
        const PageUploadPlan plan = PlanPageUpload(c.text, page, remote, site, applets);
        std::vector<std::pair<std::string, std::string>> sent;
        for (const PageUploadFile& f : plan.files)
            sent.emplace_back(f.local, f.remote);
        EXPECT_EQ(sent, c.sent) << c.why;
        EXPECT_EQ(plan.missing, c.listed) << c.why;
    }
}

TEST_F(PageUploadTest, TheSiteIsTheOpenSiteWhenItHoldsThePageElseThePagesFolder)
{
    const std::string text = "<img src=\"../img/b.gif\">";
    const std::string remote = "ftp://h/www/sub/page.htm";
    EXPECT_EQ(PlanPageUpload(text, page, remote, site, applets).files.size(), 1u)
        << "the open site holds the page";
    EXPECT_EQ(PlanPageUpload(text, page, remote, "", applets).missing,
              std::vector<std::string>{In("site/img/b.gif")})
        << "no site open: only the page's folder";
    EXPECT_EQ(PlanPageUpload(text, page, remote, In("outside"), applets).files.size(), 0u)
        << "an open site that does not hold the page counts for nothing";
}

TEST_F(PageUploadTest, UploadsThePageWithItsFilesAndReportsTheMissingOnes)
{
    CLocalFtpServer server((root / "server").string());
    ASSERT_TRUE(server.Available()) << server.Reason();
    std::ofstream(page) << "<body background=\"../img/b.gif\"><img src=a.gif><img src=gone.gif>"
                           "<img src=\"../../outside/c.gif\">";
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope(prompts);
    CScriptedDialogs dialogs;
    CDialogRunnerScope dialogScope(dialogs);
    dialogs.Expect(CErrorReportDlg::IDD, {CScriptedDialogs::Step({}, IDOK)});

    PageUploadSettings settings;
    settings.tempFolder = In("run");
    settings.tempPrefix = "RUD";
    settings.agent = "Vivadov";
    settings.siteFolder = site;
    settings.appletFolder = applets;
    std::string user = server.User();
    std::string password = server.Password();
    EXPECT_TRUE(
        UploadPageWithFiles(page, server.Url("www/sub/page.htm"), user, password, settings, true, true));
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(ReadAll(root / "server/www/sub/page.htm"), ReadAll(page));
    EXPECT_EQ(ReadAll(root / "server/www/sub/a.gif"), "site/sub/a.gif");
    EXPECT_EQ(ReadAll(root / "server/www/img/b.gif"), "site/img/b.gif");
    EXPECT_FALSE(fs::exists(root / "server/outside")) << "nothing of outside the site is sent";
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
    const DialogControls& report = dialogs.ShownDialogs()[0].initial;
    EXPECT_EQ(report.text.at(CErrorReportDlg::IDC_HEADING), "Following files are missing:");
    EXPECT_EQ(report.items.at(CErrorReportDlg::IDC_LIST),
              (std::vector<std::string>{In("outside/c.gif"), In("site/sub/gone.gif")}));
}

TEST_F(PageUploadTest, WithoutReportingNothingIsListedAndAnUnreadablePageSendsNothing)
{
    CLocalFtpServer server((root / "server").string());
    ASSERT_TRUE(server.Available()) << server.Reason();
    std::ofstream(page) << "<img src=gone.gif>";
    CScriptedDialogs dialogs; // any dialog would be an error
    CDialogRunnerScope dialogScope(dialogs);
    PageUploadSettings settings;
    settings.tempFolder = In("run");
    std::string user = server.User();
    std::string password = server.Password();
    std::string missing;
    EXPECT_TRUE(
        UploadEmbeddedFiles(page, server.Url("www/page.htm"), user, password, settings, false, missing));
    EXPECT_EQ(missing, "");
    EXPECT_TRUE(UploadPageWithFiles(page, server.Url("www/page.htm"), user, password, settings, true, false));
    EXPECT_EQ(dialogs.Check(), "");

    EXPECT_FALSE(UploadPageWithFiles(In("site/nothing.htm"), server.Url("www/nothing.htm"), user, password,
                                     settings, true, true));
    EXPECT_FALSE(fs::exists(root / "server/www/nothing.htm"));
}
