// The FTP walks against a real server on 127.0.0.1 (pyftpdlib).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "../servers/LocalFtpServer.h"
#include "../servers/LocalVsftpd.h"
#include "../util/TempFolder.h"
#include "platform/ScriptedPrompts.h"
#include "site/FtpTransfer.h"
#include "site/UploadLog.h"

namespace fs = std::filesystem;

namespace {

bool IsFile(const std::string& path)
{
    return fs::is_regular_file(path);
}

// A server serving its own folder, a local folder, and a connection.
struct FtpTransfer : ::testing::Test {
    TempFolder tmp;
    std::string root;  // what the server serves
    std::string local; // the computer's side
    std::unique_ptr<CLocalFtpServer> server;
    std::unique_ptr<CInternetSession> session;
    std::unique_ptr<CFtpConnection> connection;
    CScriptedPrompts prompts;
    std::unique_ptr<CPromptServiceScope> promptScope;

    void SetUp() override
    {
        root = tmp.File("root");
        local = tmp.File("local");
        fs::create_directories(root);
        fs::create_directories(local);
        server = std::make_unique<CLocalFtpServer>(root);
        ASSERT_TRUE(server->Available()) << server->Reason();
        ASSERT_EQ(ConnectFtpSite(server->Url(), server->User(), server->Password(), session, connection), 1);
        ASSERT_TRUE(connection);
        promptScope = std::make_unique<CPromptServiceScope>(prompts);
    }
    void TearDown() override { EXPECT_EQ(prompts.Check(), ""); }

    std::string Local(const std::string& name, const std::string& content)
    {
        const std::string path = local + "/" + name;
        fs::create_directories(fs::path(path).parent_path());
        TempFolder::Write(path, content);
        return path;
    }
    std::string Served(const std::string& name, const std::string& content)
    {
        const std::string path = root + "/" + name;
        fs::create_directories(fs::path(path).parent_path());
        TempFolder::Write(path, content);
        return path;
    }
};

std::vector<FileOutcome> OutcomesOf(const CTransferProgress& progress)
{
    std::vector<FileOutcome> outcomes;
    for (const auto& o : progress.Outcomes())
        outcomes.push_back(o.outcome);
    return outcomes;
}

TEST(FtpTransferAddress, ConnectFromWhatTheUserTyped)
{
    TempFolder tmp;
    CLocalFtpServer server(tmp.Path());
    ASSERT_TRUE(server.Available()) << server.Reason();
    const std::string port = std::to_string(server.GetPort());
    struct Case {
        std::string address;
        std::string password;
        int result;
        bool connected;
        const char* why;
    };
    const Case cases[] = {
        {"ftp://127.0.0.1:" + port + "/www", "secret", 1, true, "the port written in the address is used"},
        {"127.0.0.1:" + port + "/www", "secret", 1, true, "no scheme connects as with ftp:// in front"},
        {"http://127.0.0.1:" + port + "/", "secret", 1, false, "another service: 1, and nothing made"},
        {"ftp://127.0.0.1:" + port + "/", "wrong", 0, false, "a refused log-in leaves nothing behind"},
        {"", "secret", 0, false, "no address"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CInternetSession> session;
        std::unique_ptr<CFtpConnection> connection;
        InternetError error;
        EXPECT_EQ(ConnectFtpSite(c.address, "vivadov", c.password, session, connection, &error), c.result)
            << c.why;
        EXPECT_EQ(connection != nullptr, c.connected) << c.why;
        EXPECT_EQ(session != nullptr, c.connected) << c.why;
        if (c.password == "wrong") {
            EXPECT_EQ(error.kind, InternetError::LoginDenied) << c.why;
            EXPECT_EQ(error.message.find("wrong"), std::string::npos) << "no password in the message";
        }
    }
}

// A log-in typed into the address is used when the user name and password
// fields are empty; fields that are filled win over it.
TEST(FtpTransferAddress, TheAddressLoginServesWhenTheFieldsAreEmpty)
{
    TempFolder tmp;
    CLocalFtpServer server(tmp.Path());
    ASSERT_TRUE(server.Available()) << server.Reason();
    const std::string port = std::to_string(server.GetPort());
    struct Case {
        std::string address;
        const char* user;
        const char* password;
        bool connected;
        const char* why;
    };
    const Case cases[] = {
        {"ftp://vivadov:secret@127.0.0.1:" + port + "/www", "", "", true, "the address's log-in"},
        {"vivadov:secret@127.0.0.1:" + port, "", "", true, "the address's log-in, without a scheme"},
        {"ftp://vivadov:s%65cret@127.0.0.1:" + port + "/", "", "", true, "an escape in the password"},
        {"ftp://vivadov:guess@127.0.0.1:" + port + "/", "", "", false, "a wrong password in the address"},
        {"ftp://nobody:guess@127.0.0.1:" + port + "/", "vivadov", "secret", true, "the fields win"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CInternetSession> session;
        std::unique_ptr<CFtpConnection> connection;
        InternetError error;
        ConnectFtpSite(c.address, c.user, c.password, session, connection, &error);
        EXPECT_EQ(connection != nullptr, c.connected) << c.why << ": " << error.message;
        if (!c.connected) {
            EXPECT_EQ(error.kind, InternetError::LoginDenied) << c.why;
            EXPECT_EQ(error.message.find("guess"), std::string::npos) << "no password in the message";
        }
    }
}

// The system's FTP proxy (here from the environment) is used unless a
// bypass token occurs in the address; a dead proxy shows which way the
// connection went.
TEST(FtpTransferAddress, ABypassTokenSkipsTheProxy)
{
    TempFolder tmp;
    CLocalFtpServer server(tmp.Path());
    ASSERT_TRUE(server.Available()) << server.Reason();
    const std::string address = "127.0.0.1:" + std::to_string(server.GetPort()) + "/www";
    struct Case {
        const char* noProxy;
        bool connected;
        const char* why;
    };
    const Case cases[] = {
        {"", false, "through the dead proxy"},
        {"other.example", false, "a token not in the address"},
        {"127.0.0", true, "a token in the address as typed, though no host name of the list"},
    };
    for (const Case& c : cases) {
        setenv("ftp_proxy", "http://127.0.0.1:9", 1);
        setenv("no_proxy", c.noProxy, 1);
        std::unique_ptr<CInternetSession> session;
        std::unique_ptr<CFtpConnection> connection;
        ConnectFtpSite(address, server.User(), server.Password(), session, connection);
        unsetenv("ftp_proxy");
        unsetenv("no_proxy");
        EXPECT_EQ(connection != nullptr, c.connected) << c.why;
    }
}

TEST(FtpTransferAddress, BypassTokens)
{
    struct Case {
        const char* address;
        const char* bypass;
        bool bypassed;
        const char* why;
    };
    const Case cases[] = {
        {"ftp://intranet.example/www", "*.example;localhost", true, "a token after '*' found in the address"},
        {"ftp://files.test/www", "*.example;localhost", false, "no token in the address"},
        {"127.0.0.1:2121", "localhost 127.0.0.1\nother", true, "blanks and line ends cut tokens too"},
        {"ftp://HOST/", "host", false, "case matters"},
        {"ftp://host/", "*;; *", false, "only separators: no token"},
        {"ftp://host/", "", false, "no list"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FtpProxyBypassed(c.address, c.bypass), c.bypassed) << c.why;
}

// Remote folders are made by whole names, from the login folder or the
// root, and only the missing ones.
TEST_F(FtpTransfer, FoldersAreMadeByWholeNames)
{
    fs::create_directories(root + "/pub");
    struct Case {
        const char* folder;
        const char* made;
        const char* why;
    };
    const Case cases[] = {
        {"/public/x", "public/x", "a folder whose name begins like an existing one is made itself"},
        {"a/b/c/", "a/b/c", "three levels below the login folder, level by level"},
        {"\\\\w1\\\\w2", "w1/w2", "backslashes read as slashes; a leading one is no folder"},
        {"/pub", "pub", "an existing folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnsureFtpFolder(connection.get(), c.folder), 1) << c.why;
        EXPECT_TRUE(fs::is_directory(root + "/" + c.made)) << c.why;
    }
    EXPECT_FALSE(fs::exists(root + "/pub/lic")) << "never the rest of a name below a shorter one";
    EXPECT_EQ(connection->GetCurrentDirectory(), "/") << "the current folder stays";
    Served("file", "x");
    EXPECT_EQ(EnsureFtpFolder(connection.get(), "/file/sub"), 0) << "a file in the way";
    EXPECT_EQ(EnsureFtpFolder(connection.get(), ""), 0);
    EXPECT_EQ(EnsureFtpFolder(nullptr, "/x"), 0);
    EXPECT_EQ(FtpFileExists(connection.get(), "/public/x"), 1);
    EXPECT_EQ(FtpFileExists(connection.get(), "/file"), 1);
    EXPECT_EQ(FtpFileExists(connection.get(), "/nothing"), 0);
}

// The edge cases of one list: a file without a remote path, an empty
// file, a file into new folders, an existing target with each answer.
TEST_F(FtpTransfer, UploadListAsksBeforeReplacingAndRecordsEachFile)
{
    const std::string a = Local("a.htm", "new a");
    const std::string empty = Local("empty.htm", "");
    const std::string deep = Local("deep.gif", "GIF89a");
    const std::string b = Local("b.htm", "new b");
    const std::string c = Local("c.htm", "new c");
    Served("www/b.htm", "old b");
    Served("www/c.htm", "old c");

    CTransferProgress progress;
    std::vector<std::string> asked;
    std::vector<int> answers = {kAnswerNo, kAnswerYes};
    progress.askOverwrite = [&](const std::string& target) {
        asked.push_back(target);
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    EXPECT_EQ(UploadFileList(connection.get(), {a, empty, deep, b, c},
                             {"", "/www/empty.htm", "/www/1/2/3/deep.gif", "/www/b.htm", "/www/c.htm"},
                             progress),
              1);
    EXPECT_EQ(TempFolder::Read(root + "/a.htm"), "new a")
        << "no remote path: its own name in the login folder";
    EXPECT_TRUE(IsFile(root + "/www/empty.htm"));
    EXPECT_EQ(progress.percent, 100) << "the last file was sent whole";
    EXPECT_EQ(TempFolder::Read(root + "/www/1/2/3/deep.gif"), "GIF89a");
    EXPECT_EQ(TempFolder::Read(root + "/www/b.htm"), "old b") << "No keeps it";
    EXPECT_EQ(TempFolder::Read(root + "/www/c.htm"), "new c") << "Yes replaces it";
    EXPECT_EQ(asked, (std::vector<std::string>{"/www/b.htm", "/www/c.htm"}));
    EXPECT_EQ(OutcomesOf(progress),
              (std::vector<FileOutcome>{FileOutcome::Sent, FileOutcome::Sent, FileOutcome::Sent,
                                        FileOutcome::Skipped, FileOutcome::Sent}));
    EXPECT_EQ(progress.DoneLocalPaths(), (PathList{a, empty, deep, c}));
    EXPECT_EQ(progress.CurrentSource(), c);
    EXPECT_EQ(progress.CurrentDestination(), "/www/c.htm");
}

TEST_F(FtpTransfer, YesToAllAsksNoMoreAndCancelStopsTheWalk)
{
    PathList locals;
    PathList remotes;
    for (int i = 0; i < 4; ++i) {
        locals.push_back(Local("f" + std::to_string(i), "new"));
        remotes.push_back("/f" + std::to_string(i));
        Served("f" + std::to_string(i), "old");
    }
    for (const int answer : {kAnswerYesToAll, kAnswerCancel}) {
        CTransferProgress progress;
        int asked = 0;
        progress.askOverwrite = [&](const std::string&) {
            ++asked;
            return answer;
        };
        EXPECT_EQ(UploadFileList(connection.get(), locals, remotes, progress), 1);
        EXPECT_EQ(asked, 1);
        const bool all = answer == kAnswerYesToAll;
        EXPECT_EQ(progress.overwriteMode, all ? kOverwriteAll : kOverwriteCancelled);
        EXPECT_EQ(OutcomesOf(progress),
                  std::vector<FileOutcome>(4, all ? FileOutcome::Sent : FileOutcome::Cancelled));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(TempFolder::Read(root + "/f" + std::to_string(i)), all ? "new" : "old");
        for (int i = 0; i < 4; ++i)
            Served("f" + std::to_string(i), "old");
    }
    // A walk found cancelled does nothing, and says so for each file.
    CTransferProgress cancelled;
    cancelled.overwriteMode = kOverwriteCancelled;
    EXPECT_EQ(UploadFileList(connection.get(), locals, remotes, cancelled), 1);
    EXPECT_EQ(DownloadFileList(connection.get(), remotes, locals, cancelled), 1);
    EXPECT_EQ(UploadFolderToFtp(connection.get(), local, "/x", cancelled), 1);
    EXPECT_FALSE(fs::exists(root + "/x"));
    EXPECT_EQ(cancelled.DoneLocalPaths(), PathList{});
    EXPECT_EQ(cancelled.Outcomes().size(), 8u);
}

// A file that cannot go is recorded with its reason and the walk goes on
// with the others; the end tells the failures, names relative to the
// folder given.
TEST_F(FtpTransfer, AFileThatFailsDoesNotStopTheOthers)
{
    const std::string a = Local("a.htm", "a");
    const std::string b = Local("b.htm", "b");
    Served("taken", "a file where a folder should go");
    CTransferProgress progress;
    EXPECT_EQ(UploadFileList(connection.get(), {local + "/missing.htm", a, b},
                             {"/m.htm", "/taken/a.htm", "/b.htm"}, progress),
              0);
    EXPECT_EQ(OutcomesOf(progress),
              (std::vector<FileOutcome>{FileOutcome::Failed, FileOutcome::Failed, FileOutcome::Sent}));
    EXPECT_EQ(TempFolder::Read(root + "/b.htm"), "b");
    EXPECT_EQ(progress.DoneLocalPaths(), PathList{b});
    const std::string told = DescribeFailures(progress, local);
    EXPECT_EQ(told.rfind("2 files could not be sent:\nmissing.htm: No such file or directory\na.htm: ", 0),
              0u)
        << told;
    EXPECT_GT(told.size(), told.rfind("a.htm: ") + 8) << "a reason follows: " << told;
    EXPECT_EQ(DescribeFailures(progress, local, 1),
              "2 files could not be sent:\nmissing.htm: No such file or directory\n... and 1 more.");
    EXPECT_EQ(DescribeFailures(CTransferProgress(), local), "") << "nothing failed";
    // No message box on the way (TearDown checks the prompts).
}

// A server that went away: after three files in a row could not reach it
// the walk stops trying, and the rest say why they were not sent.
TEST_F(FtpTransfer, AServerThatIsGoneIsNotTriedForEveryFile)
{
    PathList locals;
    PathList remotes;
    for (int i = 0; i < 8; ++i) {
        locals.push_back(Local("p" + std::to_string(i) + ".htm", "page"));
        remotes.push_back("/p" + std::to_string(i) + ".htm");
    }
    server.reset();
    CTransferProgress progress;
    EXPECT_EQ(UploadFileList(connection.get(), locals, remotes, progress), 0);
    const auto outcomes = progress.Outcomes();
    ASSERT_EQ(outcomes.size(), locals.size());
    int notTried = 0;
    for (const auto& o : outcomes) {
        EXPECT_EQ(o.outcome, FileOutcome::Failed);
        notTried += o.reason == "Not tried: the server did not answer.";
    }
    EXPECT_GE(notTried, 4) << DescribeFailures(progress, local);
}

// A tree goes up and comes back down the same; an empty folder makes
// nothing; the remote tree is removed files first.
TEST_F(FtpTransfer, AFolderTreeUpAndDownAndRemoved)
{
    Local("site/index.htm", "<p>home</p>");
    Local("site/pics/a b.gif", "GIF a");
    Local("site/pics/deep/x#1.png", "PNG");
    Local("site/café/日本語.htm", "text");
    fs::create_directories(local + "/site/empty/inner");
    CTransferProgress up;
    EXPECT_EQ(UploadFolderToFtp(connection.get(), local + "/site", "/www", up), 1);
    EXPECT_EQ(up.DoneLocalPaths().size(), 4u);
    EXPECT_EQ(TempFolder::Read(root + "/www/pics/deep/x#1.png"), "PNG");
    EXPECT_EQ(TempFolder::Read(root + "/www/café/日本語.htm"), "text");
    EXPECT_FALSE(fs::exists(root + "/www/empty")) << "a folder without files makes no remote folder";
    EXPECT_EQ(UploadFolderToFtp(connection.get(), local + "/nothing", "/www", up), 0) << "no such folder";

    Served("www/emptyremote/.keep", "");
    fs::remove(root + "/www/emptyremote/.keep");
    CTransferProgress down;
    const std::string back = tmp.File("back");
    EXPECT_EQ(DownloadFolderFromFtp(connection.get(), "/www", back, down), 1);
    EXPECT_EQ(down.DoneLocalPaths().size(), 4u);
    EXPECT_EQ(TempFolder::Read(back + "/index.htm"), "<p>home</p>");
    EXPECT_EQ(TempFolder::Read(back + "/pics/a b.gif"), "GIF a");
    EXPECT_EQ(TempFolder::Read(back + "/pics/deep/x#1.png"), "PNG");
    EXPECT_EQ(TempFolder::Read(back + "/café/日本語.htm"), "text");
    EXPECT_FALSE(fs::exists(back + "/emptyremote")) << "a remote folder without files makes no local folder";

    EXPECT_EQ(RemoveFtpFolder(connection.get(), "/www"), 1);
    EXPECT_FALSE(fs::exists(root + "/www"));
    EXPECT_EQ(RemoveFtpFolder(nullptr, "/www"), 1);
    EXPECT_EQ(RemoveFtpFile(connection.get(), "/nothing"), 0);
}

// A fetch that fails keeps the file that was there and the walk goes on;
// entries that could name a place outside the target are never fetched.
TEST_F(FtpTransfer, DownloadsKeepOldFilesAndStayInTheirFolder)
{
    const std::string kept = Local("kept.htm", "old");
    Served("new.htm", "fresh");
    prompts.Expect("Downloading the file '/missing.htm' failed.\n", IDOK);
    CTransferProgress progress;
    EXPECT_EQ(DownloadFileList(connection.get(), {"/missing.htm", "/new.htm"}, {kept, local + "/new.htm"},
                               progress),
              1);
    EXPECT_EQ(TempFolder::Read(kept), "old");
    EXPECT_EQ(TempFolder::Read(local + "/new.htm"), "fresh");
    EXPECT_EQ(OutcomesOf(progress), (std::vector<FileOutcome>{FileOutcome::Failed, FileOutcome::Sent}));
    EXPECT_EQ(progress.DoneLocalPaths(), PathList{local + "/new.htm"});
    EXPECT_EQ(prompts.Check(), "");

    // Names a server may hold that read as paths on this side.
    Served("dl/..\\escaped.txt", "no");
    Served("dl/a\\b.txt", "no");
    Served("dl/fine.txt", "yes");
    const std::string target = tmp.File("target/inner");
    CTransferProgress walk;
    EXPECT_EQ(DownloadFolderFromFtp(connection.get(), "/dl", target, walk), 1);
    EXPECT_EQ(TempFolder::Read(target + "/fine.txt"), "yes");
    EXPECT_FALSE(fs::exists(tmp.File("target/escaped.txt")));
    EXPECT_FALSE(fs::exists(target + "/a/b.txt"));
    EXPECT_EQ(walk.Outcomes().size(), 1u);
    EXPECT_EQ(RemoveFtpFolder(connection.get(), "/dl"), 0) << "the folder keeps the names it cannot remove";
    EXPECT_TRUE(IsFile(root + "/dl/..\\escaped.txt"));
    EXPECT_FALSE(IsFile(root + "/dl/fine.txt"));
}

// The site scan: every file with its remote name, then only what changed
// since the log, plus what the server lost; it never changes the process's
// current folder.
TEST_F(FtpTransfer, SiteScanTakesWhatChangedAndWhatTheServerLost)
{
    const std::string site = local + "/site";
    const std::string index = Local("site/index.htm", "home");
    const std::string equals = Local("site/a=b%.htm", "odd name");
    const std::string pic = Local("site/pics/logo.gif", "GIF");
    const std::string deeper = Local("site/pics/old/x.gif", "GIF");
    const std::string cwd = fs::current_path();

    SiteScan scan;
    scan.siteFolder = site + "/";
    scan.remoteBase = server->Url("www");
    scan.logSection = scan.remoteBase;
    scan.connection = connection.get();
    PathList locals;
    PathList remotes;
    EXPECT_EQ(CollectSiteUploadFiles(site, locals, remotes, scan), 1);
    EXPECT_EQ(locals, (PathList{equals, index, pic, deeper}));
    EXPECT_EQ(remotes,
              (PathList{"/www/a=b%.htm", "/www/index.htm", "/www/pics/logo.gif", "/www/pics/old/x.gif"}));

    CTransferProgress progress;
    ASSERT_EQ(UploadFileList(connection.get(), locals, remotes, progress), 1);
    ASSERT_TRUE(WriteUploadLog(site, scan.logSection, progress.DoneLocalPaths()));

    scan.modifiedOnly = true;
    locals.clear();
    remotes.clear();
    EXPECT_EQ(CollectSiteUploadFiles(site, locals, remotes, scan), 1);
    EXPECT_EQ(locals, PathList{}) << "nothing changed, and the log itself is never sent";

    TempFolder::Write(equals, "changed");
    std::filesystem::last_write_time(equals,
                                     std::filesystem::last_write_time(equals) + std::chrono::seconds(5));
    fs::remove(root + "/www/pics/logo.gif");
    locals.clear();
    remotes.clear();
    EXPECT_EQ(CollectSiteUploadFiles(site, locals, remotes, scan), 1);
    EXPECT_EQ(locals, PathList{equals}) << "the changed file";
    scan.checkRemote = true;
    locals.clear();
    remotes.clear();
    EXPECT_EQ(CollectSiteUploadFiles(site, locals, remotes, scan), 1);
    EXPECT_EQ(locals, (PathList{equals, pic})) << "and the file the server lost";
    EXPECT_EQ(remotes, (PathList{"/www/a=b%.htm", "/www/pics/logo.gif"}));

    // An address without a folder puts the site where the log-in lands.
    scan.remoteBase = "127.0.0.1:" + std::to_string(server->GetPort());
    scan.modifiedOnly = false;
    locals.clear();
    remotes.clear();
    EXPECT_EQ(CollectSiteUploadFiles(site, locals, remotes, scan), 1);
    ASSERT_EQ(remotes.size(), 4u) << "the log is never sent, even when every file is";
    EXPECT_EQ(remotes[1], "/index.htm");

    std::atomic<bool> cancel{true};
    scan.cancel = &cancel;
    locals.clear();
    EXPECT_EQ(CollectSiteUploadFiles(site, locals, remotes, scan), 0);
    EXPECT_TRUE(locals.empty());
    EXPECT_EQ(fs::current_path(), cwd);
}

// The scan leaves out what the editor keeps for itself beside the pages,
// and what a symbolic link would bring in from outside the site.
TEST_F(FtpTransfer, SiteScanLeavesOutTheEditorsFilesAndLinksOutOfTheSite)
{
    const std::string site = local + "/site";
    const std::string page = Local("site/page.htm", "page");
    const std::string htaccess = Local("site/.htaccess", "rules");
    const std::string notes = Local("site/notes.log", "the user's own log");
    const std::string backup = Local("site/backup.htm", "a page named so");
    for (const char* own : {"site/page.htm.BAK", "site/old.bak", "site/ornupload.log",
                            "site/sub/ornupload.log", "site/.page.htm.tmp-a1B2c3D4", "site/tmp0.bak"})
        Local(own, "the editor's");
    Local("private/secret.txt", "not for the server");
    Local("private/keys/id.txt", "nor this");
    fs::create_directory_symlink("../private", site + "/private");
    fs::create_symlink("../private/secret.txt", site + "/secret.txt");
    fs::create_symlink(local + "/private/keys/id.txt", site + "/sub/id.txt");
    fs::create_symlink("page.htm", site + "/home.htm");
    fs::create_symlink("nowhere.htm", site + "/dangling.htm");

    SiteScan scan;
    scan.siteFolder = site;
    scan.remoteBase = server->Url("www");
    PathList locals;
    PathList remotes;
    PathList outside;
    EXPECT_EQ(CollectSiteUploadFiles(site, locals, remotes, scan, &outside), 1);
    EXPECT_EQ(locals, (PathList{htaccess, backup, site + "/home.htm", notes, page}));
    EXPECT_EQ(outside, (PathList{site + "/private", site + "/secret.txt", site + "/sub/id.txt"}));

    for (const char* name : {"page.htm.BAK", "PAGE.HTM.bak", "ornupload.log", ".x.tmp-abcd1234", "tmp12.bak"})
        EXPECT_TRUE(IsEditorOwnFile(name)) << name;
    for (const char* name :
         {"page.htm", "bak.htm", "ornupload.log.htm", ".x.tmp-abc", "x.tmp-abcd1234", "upload.log"})
        EXPECT_FALSE(IsEditorOwnFile(name)) << name;
}

// The second server: its listings, its refusals and its folder rules.
TEST(FtpTransferVsftpd, AFolderTreeUpAndDownByWholeNames)
{
    TempFolder tmp;
    const std::string root = tmp.File("root");
    fs::create_directories(root + "/pub/pub");
    chmod((root + "/pub").c_str(), 0777);
    chmod((root + "/pub/pub").c_str(), 0777);
    CLocalVsftpd server(root);
    if (!server.Available())
        GTEST_SKIP() << server.Reason();
    std::unique_ptr<CInternetSession> session;
    std::unique_ptr<CFtpConnection> connection;
    ASSERT_EQ(ConnectFtpSite("127.0.0.1:" + std::to_string(server.GetPort()), "", "", session, connection),
              1);
    ASSERT_TRUE(connection);
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);

    EXPECT_EQ(EnsureFtpFolder(connection.get(), "/pub/public/x"), 1);
    EXPECT_TRUE(fs::is_directory(root + "/pub/public/x"));
    EXPECT_FALSE(fs::exists(root + "/pub/pub/lic"));

    const std::string site = tmp.File("site");
    fs::create_directories(site + "/pics/deep");
    TempFolder::Write(site + "/index.htm", "home");
    TempFolder::Write(site + "/pics/a b.gif", "GIF");
    TempFolder::Write(site + "/pics/deep/x.png", "PNG");
    CTransferProgress up;
    up.askOverwrite = [](const std::string&) { return static_cast<int>(kAnswerYes); };
    EXPECT_EQ(UploadFolderToFtp(connection.get(), site, "/pub/www", up), 1);
    EXPECT_EQ(up.DoneLocalPaths().size(), 3u);
    EXPECT_EQ(TempFolder::Read(root + "/pub/www/pics/a b.gif"), "GIF");
    CTransferProgress down;
    const std::string back = tmp.File("back");
    EXPECT_EQ(DownloadFolderFromFtp(connection.get(), "/pub/www", back, down), 1);
    EXPECT_EQ(TempFolder::Read(back + "/index.htm"), "home");
    EXPECT_EQ(TempFolder::Read(back + "/pics/deep/x.png"), "PNG");
    EXPECT_EQ(RemoveFtpFolder(connection.get(), "/pub/www"), 1);
    EXPECT_FALSE(fs::exists(root + "/pub/www"));
    EXPECT_EQ(prompts.Check(), "");
}

} // namespace
