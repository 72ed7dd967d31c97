// One remote access against real servers on 127.0.0.1: HTTP downloads
// (one redirect followed, a second refused, 404 and empty bodies leaving
// nothing, Last-Modified, the picture cache, site mapping, a failure or a
// cancel keeping the old file), FTP downloads through the connecting and
// transfer dialogs, and FtpPutFile with its folders, its log-in recovery
// and its Cancel.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../servers/LocalFtpServer.h"
#include "../servers/LocalVsftpd.h"
#include "../servers/RoutedHttpServer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "site/FtpDialogs.h"
#include "site/PasswordDlg.h"
#include "site/RemoteConnection.h"
#include "util/UrlHelpers.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Records what a remote access shows; cancels when asked to, at once or
// once a text containing cancelOn was shown.
class RecordingStatus : public IRemoteStatus {
public:
    void SetStatusText(const std::string& text) override
    {
        texts.push_back(text);
        if (!cancelOn.empty() && text.find(cancelOn) != std::string::npos)
            armed = true;
    }
    bool PollCancelled() override
    {
        if (armed && pollsBeforeCancel-- <= 0)
            cancel = true;
        return cancel;
    }
    void ShowWindow(bool show) override { shown = show; }
    std::vector<std::string> texts;
    std::string cancelOn;
    int pollsBeforeCancel = 0; // about 10 ms each
    bool armed = false;
    bool cancel = false;
    bool shown = false;
};

class RemoteConnectionTest : public ::testing::Test {
protected:
    RemoteConnectionTest()
    {
        root = fs::temp_directory_path() / ("vivadov-remote-" + std::to_string(getpid()));
        fs::remove_all(root);
        for (const char* folder : {"web/docs", "run", "site", "cache", "ftp"})
            fs::create_directories(root / folder);
        std::ofstream(root / "web/docs/page.htm") << "<html><body>fetched page</body></html>";
        std::ofstream(root / "web/index.html") << "the root page";
        std::ofstream(root / "web/empty.htm");
        std::ofstream(root / "web/docs/a.gif") << "GIF89a";
    }
    ~RemoteConnectionTest() override { fs::remove_all(root); }

    // The files of a folder, for checking that nothing was left behind.
    static std::vector<std::string> Files(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                names.push_back(fs::relative(entry.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
    RecordingStatus status;
};

} // namespace

TEST_F(RemoteConnectionTest, HttpAnswersGiveTheirResults)
{
    CRoutedHttpServer server((root / "web").string());
    ASSERT_GT(server.GetPort(), 0) << "tests/servers/http_server.py did not start";
    struct Case {
        std::string path;
        int result;
        const char* body; // null: no file
        const char* why;
    } cases[] = {
        {"docs/page.htm", RemoteConnection::kDownloaded, "<html><body>fetched page</body></html>", "a page"},
        {"redirect/docs/page.htm", RemoteConnection::kDownloaded, "<html><body>fetched page</body></html>",
         "one redirect is followed"},
        {"redirect2/docs/page.htm", RemoteConnection::kFailed, nullptr, "a second redirect is not"},
        {"nolocation", RemoteConnection::kFailed, nullptr, "a redirect without a new address"},
        {"docs/missing.htm", RemoteConnection::kFailed, nullptr, "404 makes no file"},
        {"empty.htm", RemoteConnection::kFailed, nullptr, "an empty body leaves no file"},
        {"docs/setup.exe", RemoteConnection::kRefused, nullptr, "a program file is never fetched"},
    };
    for (const Case& c : cases) {
        RemoteConnection connection((root / "run").string(), "RUD");
        long long bytes = 0;
        std::string local;
        testing::internal::CaptureStderr();
        const int result = connection.DownloadToLocal(server.Url(c.path), bytes, local, &status);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result) << c.why;
        if (c.body) {
            EXPECT_EQ(ReadAll(local), c.body) << c.why;
            EXPECT_EQ(bytes, static_cast<long long>(std::string(c.body).size())) << c.why;
            EXPECT_EQ(fs::path(local).parent_path(), root / "run") << c.why;
            fs::remove(local);
        } else {
            EXPECT_EQ(local, "") << c.why;
        }
        EXPECT_EQ(Files(root / "run"), std::vector<std::string>{})
            << c.why << ": nothing else is left behind";
    }
    // No status window: nothing is fetched.
    RemoteConnection connection((root / "run").string(), "RUD");
    long long bytes = 0;
    std::string local;
    EXPECT_EQ(connection.DownloadToLocal(server.Url("docs/page.htm"), bytes, local, nullptr),
              RemoteConnection::kRefused);
}

TEST_F(RemoteConnectionTest, LastModifiedBecomesTheFileTime)
{
    const fs::path page = root / "web/docs/page.htm";
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}}; // 2001-09-09
    ASSERT_EQ(utimensat(AT_FDCWD, page.c_str(), old, 0), 0);
    CRoutedHttpServer server((root / "web").string());
    ASSERT_GT(server.GetPort(), 0);
    for (const char* path : {"docs/page.htm", "redirect/docs/page.htm"}) {
        RemoteConnection connection((root / "run").string(), "RUD");
        long long bytes = 0;
        std::string local;
        ASSERT_EQ(connection.DownloadToLocal(server.Url(path), bytes, local, &status),
                  RemoteConnection::kDownloaded)
            << path;
        struct stat info {};
        ASSERT_EQ(stat(local.c_str(), &info), 0);
        EXPECT_EQ(info.st_mtime, 1000000000) << path;
    }
}

TEST_F(RemoteConnectionTest, SiteMappingAndThePictureCachePlaceTheFile)
{
    CRoutedHttpServer server((root / "web").string());
    ASSERT_GT(server.GetPort(), 0);
    const std::string siteRoot = server.Url("");
    struct Case {
        std::string address;
        fs::path expected;
        const char* why;
    } cases[] = {
        {siteRoot, root / "site/index.htm", "the root itself is the index page"},
        {siteRoot + "docs/page.htm", root / "site/docs/page.htm", "a level below makes its folder"},
    };
    for (const Case& c : cases) {
        RemoteConnection connection((root / "site").string(), "RUD");
        connection.m_bSiteMapping = true;
        connection.m_strSiteRoot = siteRoot;
        long long bytes = 0;
        std::string local;
        EXPECT_EQ(connection.DownloadToLocal(c.address, bytes, local, &status), RemoteConnection::kDownloaded)
            << c.why;
        EXPECT_EQ(local, c.expected.string()) << c.why;
    }

    // A web picture goes to its place in the picture cache, where a later
    // run finds it; credentials in the address never become a folder name.
    RemoteConnection connection((root / "run").string(), "RUD");
    connection.m_strPictureCacheFolder = (root / "cache").string() + "/";
    const std::string picture =
        "http://someone:hidden@127.0.0.1:" + std::to_string(server.GetPort()) + "/docs/a.gif";
    long long bytes = 0;
    std::string local;
    ASSERT_EQ(connection.DownloadToLocal(picture, bytes, local, &status), RemoteConnection::kDownloaded);
    std::string path;
    std::string folder;
    CachePathForUrl(server.Url("docs/a.gif"), connection.m_strPictureCacheFolder, path, folder);
    EXPECT_EQ(local, path);
    EXPECT_EQ(ReadAll(local), "GIF89a");
    EXPECT_EQ(local.find("hidden"), std::string::npos);
    for (const std::string& text : status.texts)
        EXPECT_EQ(text.find("hidden"), std::string::npos) << text;
}

TEST_F(RemoteConnectionTest, AFailedOrCancelledDownloadKeepsTheOldFile)
{
    CRoutedHttpServer server((root / "web").string());
    ASSERT_GT(server.GetPort(), 0);
    const fs::path old = root / "site/docs/page.htm";
    fs::create_directories(old.parent_path());
    std::ofstream(old) << "the old copy";
    fs::copy_file(old, root / "site/docs/slow", fs::copy_options::overwrite_existing);

    RemoteConnection connection((root / "site").string(), "RUD");
    connection.m_bSiteMapping = true;
    connection.m_strSiteRoot = server.Url("");
    long long bytes = 0;
    std::string local;
    std::ofstream(root / "web/docs/page.htm", std::ios::trunc); // now empty
    EXPECT_EQ(connection.DownloadToLocal(server.Url("docs/page.htm"), bytes, local, &status),
              RemoteConnection::kFailed);
    EXPECT_EQ(ReadAll(old), "the old copy") << "an empty answer keeps the old file";

    // Cancelled while the body comes: the old file stays, nothing else is left.
    connection.m_strSiteRoot = server.Url("slow/");
    status.cancelOn = "Retrieving";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(connection.DownloadToLocal(server.Url("slow/docs/slow"), bytes, local, &status),
              RemoteConnection::kCancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(ReadAll(root / "site/docs/slow"), "the old copy");
    EXPECT_EQ(Files(root / "site"), (std::vector<std::string>{"docs/page.htm", "docs/slow"}));

    // Cancelled at once: no file at all.
    RemoteConnection plain((root / "run").string(), "RUD");
    RecordingStatus cancelled;
    cancelled.cancel = true;
    EXPECT_EQ(plain.DownloadToLocal(server.Url("docs/a.gif"), bytes, local, &cancelled),
              RemoteConnection::kCancelled);
    EXPECT_TRUE(fs::is_empty(root / "run"));
}

TEST(RemoteConnection, SiteMappingStaysInsideTheFolder)
{
    struct Case {
        const char* address;
        const char* expected;
        const char* why;
    } cases[] = {
        {"http://h/site/a/b.htm", "/w/a/b.htm", "mirrors the place below the root"},
        {"http://h/site/", "/w/index.htm", "the root itself is the index page"},
        {"http://h/site/a/../../x.htm", "", "climbing out of the folder is refused"},
        {"http://h/other/a.htm", "", "not below the root"},
        {"http://h/site/a.htm?q=../x", "/w/a.htm", "the query is not part of the name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoteConnection::MapToSiteFolder(c.address, "http://h/site", "/w/"), c.expected) << c.why;
}

TEST_F(RemoteConnectionTest, AnFtpAddressIsFetchedThroughTheConnectingAndTransferDialogs)
{
    std::ofstream(root / "ftp/remote page.htm") << "from ftp";
    CLocalFtpServer server((root / "ftp").string());
    ASSERT_TRUE(server.Available()) << server.Reason();
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
    dialogs.Expect(CFtpTransferDlg::IDD, {CScriptedDialogs::UntilEnd()});
    RemoteConnection connection((root / "run").string(), "RUD");
    long long bytes = 0;
    std::string local;
    EXPECT_EQ(connection.DownloadToLocal(server.Url("remote%20page.htm"), bytes, local, &status,
                                         server.User(), server.Password()),
              RemoteConnection::kDownloaded);
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(ReadAll(local), "from ftp");

    // A refused log-in: message 59013 and nothing fetched.
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope(prompts);
    prompts.Expect("Can not connect to the FTP site", IDOK);
    dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
    EXPECT_EQ(connection.DownloadToLocal(server.Url("remote%20page.htm"), bytes, local, &status,
                                         server.User(), "wrong"),
              RemoteConnection::kBadAddress);
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(local, "");
}

TEST_F(RemoteConnectionTest, FtpPutFileMakesTheMissingFoldersByWholeNames)
{
    fs::create_directories(root / "ftp/pub");
    CLocalFtpServer server((root / "ftp").string());
    ASSERT_TRUE(server.Available()) << server.Reason();
    const fs::path local = root / "run/page.htm";
    std::ofstream(local) << "published";
    RemoteConnection connection((root / "run").string(), "RUD");
    connection.m_pStatusWindow = &status;
    std::string user = server.User();
    std::string password = server.Password();
    // The server listens on a port of its own: the address's port is used.
    EXPECT_EQ(connection.FtpPutFile(local.string(), server.Url("a/b/page.htm"), user, password, "Vivadov",
                                    false, "", ""),
              RemoteConnection::kPutDone);
    EXPECT_EQ(ReadAll(root / "ftp/a/b/page.htm"), "published");
    EXPECT_EQ(connection.FtpPutFile(local.string(), server.Url("public/x/page.htm"), user, password,
                                    "Vivadov", false, "", ""),
              RemoteConnection::kPutDone);
    EXPECT_EQ(ReadAll(root / "ftp/public/x/page.htm"), "published");
    EXPECT_FALSE(fs::exists(root / "ftp/pub/lic")) << "a folder is never made from part of a name";
    ASSERT_GE(status.texts.size(), 3u);
    EXPECT_EQ(status.texts[0], "Connecting to the remote site - 127.0.0.1.");
    EXPECT_EQ(status.texts[1], "Checking user ID and password...");
    EXPECT_EQ(status.texts[2], "Transfer " + local.string() + " page.htm.");
    EXPECT_TRUE(status.shown);
}

TEST_F(RemoteConnectionTest, FtpPutFileMakesTheFoldersOnVsftpdToo)
{
    // vsftpd serves a folder its users cannot write; they write below "w".
    fs::create_directories(root / "ftp/w");
    fs::permissions(root / "ftp/w", fs::perms::all);
    CLocalVsftpd server((root / "ftp").string());
    if (!server.Available())
        GTEST_SKIP() << server.Reason();
    const fs::path local = root / "run/page.htm";
    std::ofstream(local) << "published";
    RemoteConnection connection((root / "run").string(), "RUD");
    std::string user; // anonymous
    std::string password;
    EXPECT_EQ(connection.FtpPutFile(local.string(), server.Url("w/a/b/page.htm"), user, password, "Vivadov",
                                    false, "", ""),
              RemoteConnection::kPutDone);
    EXPECT_EQ(ReadAll(root / "ftp/w/a/b/page.htm"), "published");
}

TEST_F(RemoteConnectionTest, FtpPutFileRefusesAnotherServiceWithoutUsingTheOldConnection)
{
    CLocalFtpServer server((root / "ftp").string());
    ASSERT_TRUE(server.Available()) << server.Reason();
    const fs::path local = root / "run/page.htm";
    std::ofstream(local) << "published";
    RemoteConnection connection((root / "run").string(), "RUD");
    std::string user = server.User();
    std::string password = server.Password();
    ASSERT_EQ(
        connection.FtpPutFile(local.string(), server.Url("first.htm"), user, password, "", false, "", ""),
        RemoteConnection::kPutDone);
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope(prompts);
    const std::string port = std::to_string(server.GetPort());
    for (const std::string& address : {"http://127.0.0.1:" + port + "/second.htm",
                                       std::string("ftp:///second.htm"), "ftp://127.0.0.1:" + port + "/"}) {
        prompts.Expect("Please enter a valid FTP URL", IDOK);
        EXPECT_EQ(connection.FtpPutFile(local.string(), address, user, password, "", false, "", ""),
                  RemoteConnection::kPutBadAddress)
            << address;
    }
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_FALSE(fs::exists(root / "ftp/second.htm"));
}

TEST_F(RemoteConnectionTest, ARefusedLogInAsksForThePasswordAndRetriesWhenEitherChanged)
{
    CLocalFtpServer server((root / "ftp").string());
    ASSERT_TRUE(server.Available()) << server.Reason();
    const fs::path local = root / "run/page.htm";
    std::ofstream(local) << "published";
    struct Case {
        std::string typedUser;
        std::string typedPassword;
        int button;
        int result;
        const char* why;
    } cases[] = {
        {server.User(), server.Password(), IDOK, RemoteConnection::kPutDone,
         "a new password for the same user is tried"},
        {server.User(), "wrong-password", IDOK, RemoteConnection::kPutFailed,
         "nothing changed: no second attempt"},
        {server.User(), server.Password(), IDCANCEL, RemoteConnection::kPutFailed, "Cancel gives up"},
    };
    for (const Case& c : cases) {
        fs::remove(root / "ftp/page.htm");
        CScriptedDialogs dialogs;
        CDialogRunnerScope scope(dialogs);
        CScriptedPrompts prompts;
        CPromptServiceScope promptScope(prompts);
        dialogs.Expect(CPasswordDlg::IDD, {CScriptedDialogs::Step({{IDC_PASSWORD_USER, c.typedUser},
                                                                   {IDC_PASSWORD_TEXT, c.typedPassword}},
                                                                  c.button)});
        RemoteConnection connection((root / "run").string(), "RUD");
        connection.m_pStatusWindow = &status;
        std::string user = server.User();
        std::string password = "wrong-password";
        testing::internal::CaptureStderr();
        const int result =
            connection.FtpPutFile(local.string(), server.Url("page.htm"), user, password, "", false, "", "");
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result) << c.why;
        EXPECT_EQ(dialogs.Check(), "") << c.why;
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        const DialogControls& shown = dialogs.ShownDialogs()[0].initial;
        EXPECT_EQ(shown.text.at(IDC_PASSWORD_USER), server.User())
            << "the dialog starts from the current values";
        EXPECT_EQ(shown.text.at(IDC_PASSWORD_TEXT), "wrong-password");
        EXPECT_EQ(fs::exists(root / "ftp/page.htm"), c.result == RemoteConnection::kPutDone) << c.why;
        EXPECT_EQ(password, c.button == IDOK ? c.typedPassword : "wrong-password") << c.why;
        if (c.result != RemoteConnection::kPutDone)
            EXPECT_FALSE(status.shown) << "the status window is hidden for the question";
        // Neither password reaches a message, a status text or standard error.
        for (const std::string& secret : {server.Password(), std::string("wrong-password")}) {
            EXPECT_EQ(errors.find(secret), std::string::npos) << c.why;
            for (const auto& prompt : prompts.Shown())
                EXPECT_EQ(prompt.text.find(secret), std::string::npos) << prompt.text;
            for (const std::string& text : status.texts)
                EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
        EXPECT_EQ(prompts.Check(), "") << c.why;
    }
}

TEST_F(RemoteConnectionTest, CancelEndsAPutSoon)
{
    // The server takes 5 MB a second, so the put is still under way when
    // Cancel is pressed, however fast the loopback is.
    CLocalFtpServer::Options slow;
    slow.throttle = 5 << 20;
    CLocalFtpServer server((root / "ftp").string(), slow);
    ASSERT_TRUE(server.Available()) << server.Reason();
    const fs::path local = root / "run/big.bin";
    {
        std::ofstream out(local, std::ios::binary);
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 50; ++i)
            out << block;
    }
    RemoteConnection connection((root / "run").string(), "RUD");
    connection.m_pStatusWindow = &status;
    status.cancelOn = "Transfer ";
    status.pollsBeforeCancel = 5; // under way by then
    std::string user = server.User();
    std::string password = server.Password();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(connection.FtpPutFile(local.string(), server.Url("big.bin"), user, password, "", false, "", ""),
              RemoteConnection::kPutCancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}
