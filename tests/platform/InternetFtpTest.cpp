// The FTP connection of the internet layer against real servers on free
// ports of 127.0.0.1: pyftpdlib, and vsftpd where it can run (as root).
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "../servers/LocalFtpServer.h"
#include "../servers/LocalVsftpd.h"
#include "../util/TempFolder.h"
#include "platform/Internet.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// One server serving a folder: which kind, where, and how to log in.
class FtpTarget {
public:
    // Targets are owned through unique_ptr<FtpTarget>, so the destructor must be virtual for the
    // server member of the derived class to be destroyed.
    virtual ~FtpTarget() = default;
    // When this is false, Reason says why and the other answers are of no use.
    virtual bool Available() const = 0;
    virtual std::string Reason() const = 0;
    virtual int Port() const = 0;
    virtual std::string User() const = 0;
    virtual std::string Password() const = 0;
};

// Forwards to a pyftpdlib server and logs in with the user and password that server was set up
// with.
class PyftpdlibTarget : public FtpTarget {
public:
    PyftpdlibTarget(const std::string& folder, const CLocalFtpServer::Options& options = {})
        : m_server(folder, options)
    {
    }
    bool Available() const override { return m_server.Available(); }
    std::string Reason() const override { return m_server.Reason(); }
    int Port() const override { return m_server.GetPort(); }
    std::string User() const override { return m_server.User(); }
    std::string Password() const override { return m_server.Password(); }

private:
    CLocalFtpServer m_server;
};

// Forwards to vsftpd, whose empty user and password make the log-in anonymous; such a user has
// fewer rights on the disk than the owner of the files.
class VsftpdTarget : public FtpTarget {
public:
    explicit VsftpdTarget(const std::string& folder) : m_server(folder) {}
    bool Available() const override { return m_server.Available(); }
    std::string Reason() const override { return m_server.Reason(); }
    int Port() const override { return m_server.GetPort(); }
    std::string User() const override { return {}; } // anonymous
    std::string Password() const override { return {}; }

private:
    CLocalVsftpd m_server;
};

// Any kind other than "vsftpd" gets pyftpdlib, so a misspelt name would run the wrong server
// without a complaint.
std::unique_ptr<FtpTarget> StartServer(const std::string& kind, const std::string& folder)
{
    if (kind == "vsftpd")
        return std::make_unique<VsftpdTarget>(folder);
    return std::make_unique<PyftpdlibTarget>(folder);
}

// The session ends with this function while the connection lives on, so Connect has to take over
// what it needs from it. When it returns null, error holds the reason.
std::unique_ptr<CFtpConnection> ConnectTo(const FtpTarget& server, InternetError& error)
{
    const CInternetSession session("Ftp Connection");
    return CFtpConnection::Connect(session, "127.0.0.1", server.Port(), server.User(), server.Password(),
                                   error);
}

// Files beside path that a download left behind.
std::vector<std::string> FolderNames(const std::string& folder)
{
    // The names are sorted because a directory iterator promises no order. Names starting with a
    // dot are included, so a leftover ".page.htm.part" shows up in the comparisons.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The pointer leads into entries, so it is good only until the vector is changed, for example by
// the next List into it.
const FtpEntry* FindName(const std::vector<FtpEntry>& entries, const std::string& name)
{
    for (const FtpEntry& e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

// The same behaviour against each server.
class FtpConnectionTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // The tests work in "/w": vsftpd's anonymous user may not write
        // into the root it serves.
        fs::create_directories(m_root + "/w");
        // The server may run its file access under another account than the test, so everyone gets
        // the right to write here.
        fs::permissions(m_root + "/w", fs::perms::all);
        m_server = StartServer(GetParam(), m_root);
        if (!m_server->Available()) {
            // vsftpd may be missing and then skips the test, but pyftpdlib has to be there, or the
            // whole suite could pass without testing anything. Either way the test body does not
            // run.
            if (GetParam() == "vsftpd")
                GTEST_SKIP() << m_server->Reason();
            FAIL() << m_server->Reason();
        }
    }
    // The path on disk of what the client calls "/w/" plus name, so that results can be checked
    // without going through the connection.
    std::string Served(const std::string& name) const { return m_root + "/w/" + name; }
    // A connection whose current folder is "/w".
    std::unique_ptr<CFtpConnection> Connect()
    {
        // The ASSERT macros work only in functions that return void, so failures are recorded here
        // without stopping and null tells the caller, which asserts on it.
        InternetError error;
        auto ftp = ConnectTo(*m_server, error);
        EXPECT_TRUE(ftp) << error.message;
        if (ftp && !ftp->SetCurrentDirectory("w")) {
            ADD_FAILURE() << ftp->LastError().message;
            return nullptr;
        }
        return ftp;
    }

    // The order of these members matters. m_root is built from m_folder, and members are destroyed
    // from the last to the first, so the server stops before the folders it uses are removed.
    TempFolder m_folder;
    std::string m_root = m_folder.File("served");
    TempFolder m_local;
    std::unique_ptr<FtpTarget> m_server;
};

} // namespace

TEST_P(FtpConnectionTest, ConnectsOnTheAddressPortInTheLoginFolder)
{
    InternetError error;
    auto ftp = ConnectTo(*m_server, error);
    ASSERT_TRUE(ftp) << error.message;
    EXPECT_FALSE(error);
    // The server listens on a free port and not on the standard one, so this also shows that the
    // port given to Connect is kept.
    EXPECT_EQ(ftp->Port(), m_server->Port());
    EXPECT_EQ(ftp->Server(), "127.0.0.1");
    // A client sees the served folder as "/", and a relative change is resolved against it: "w"
    // becomes "/w".
    EXPECT_EQ(ftp->GetCurrentDirectory(), "/");
    EXPECT_TRUE(ftp->SetCurrentDirectory("w"));
    EXPECT_EQ(ftp->GetCurrentDirectory(), "/w");
}

TEST_P(FtpConnectionTest, RefusedLoginIsLoginDeniedAndNeverShowsThePassword)
{
    // The password is unlike any word of a normal message, so finding it in a text can only mean
    // that it leaked.
    const std::string password = "Wr0ng-Pa55word";
    InternetError error;
    // Standard error is captured as well, since a transfer log written there could show the
    // password even when error.message does not.
    testing::internal::CaptureStderr();
    auto ftp = CFtpConnection::Connect(CInternetSession(), "127.0.0.1", m_server->Port(), "nobody-here",
                                       password, error);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ftp);
    EXPECT_EQ(error.kind, InternetError::LoginDenied) << error.message;
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(error.message.find(password), std::string::npos) << error.message;
    EXPECT_EQ(err.find(password), std::string::npos) << err;
}

TEST_P(FtpConnectionTest, FolderCommandsChangeTheServerAndTheCurrentFolder)
{
    auto ftp = Connect();
    ASSERT_TRUE(ftp);

    EXPECT_TRUE(ftp->CreateDirectory("site"));
    // An absolute path works whatever the current folder is, and the blank in the name must not
    // cut the command short.
    EXPECT_TRUE(ftp->CreateDirectory("/w/site/sub folder"));
    EXPECT_TRUE(fs::is_directory(Served("site/sub folder")));
    EXPECT_FALSE(ftp->CreateDirectory("site")) << "exists already";
    // The server said no to the command itself, which is a different kind from a lost connection
    // or a missing local file.
    EXPECT_EQ(ftp->LastError().kind, InternetError::Refused);

    EXPECT_TRUE(ftp->SetCurrentDirectory("site"));
    EXPECT_EQ(ftp->GetCurrentDirectory(), "/w/site");
    // The slash at the end is dropped from the folder that is kept, so later relative names do not
    // get a double slash.
    EXPECT_TRUE(ftp->SetCurrentDirectory("sub folder/"));
    EXPECT_EQ(ftp->GetCurrentDirectory(), "/w/site/sub folder");
    EXPECT_TRUE(ftp->SetCurrentDirectory(".."));
    EXPECT_EQ(ftp->GetCurrentDirectory(), "/w/site");
    EXPECT_FALSE(ftp->SetCurrentDirectory("missing"));
    EXPECT_EQ(ftp->GetCurrentDirectory(), "/w/site") << "a failed change keeps the folder";

    // Relative names land in the current folder.
    TempFolder::Write(m_local.File("page.htm"), "<p>page</p>");
    ASSERT_TRUE(ftp->PutFile(m_local.File("page.htm"), "page.htm")) << ftp->LastError().message;
    EXPECT_EQ(TempFolder::Read(Served("site/page.htm")), "<p>page</p>");

    // The folder still holds page.htm and "sub folder". Both have to go before the removal further
    // down can succeed.
    EXPECT_FALSE(ftp->RemoveDirectory("/w/site")) << "not empty";
    EXPECT_TRUE(ftp->Remove("page.htm"));
    EXPECT_FALSE(fs::exists(Served("site/page.htm")));
    EXPECT_FALSE(ftp->Remove("page.htm")) << "already gone";
    EXPECT_TRUE(ftp->RemoveDirectory("sub folder/"));
    // "site" is a relative name, so the current folder must be "/w" again for it to mean the
    // folder just left.
    EXPECT_TRUE(ftp->SetCurrentDirectory("/w"));
    EXPECT_TRUE(ftp->RemoveDirectory("site"));
    EXPECT_FALSE(fs::exists(Served("site")));
}

TEST_P(FtpConnectionTest, ListAndFindReadTheFolderAsTheServerHasIt)
{
    fs::create_directories(Served("pics/old"));
    TempFolder::Write(Served("index.htm"), std::string(1234, 'x'));
    TempFolder::Write(Served("pics/a.gif"), "GIF");
    TempFolder::Write(Served("pics/old/b.gif"), "GIF89");
    // A symbolic link puts a line into the listing that is neither a plain file nor a folder; the
    // other entries must still be read correctly around it.
    fs::create_symlink("index.htm", Served("home.htm"));
    auto ftp = Connect();
    ASSERT_TRUE(ftp);

    std::vector<FtpEntry> entries;
    ASSERT_TRUE(ftp->List("/w", entries)) << ftp->LastError().message;
    const FtpEntry* index = FindName(entries, "index.htm");
    ASSERT_TRUE(index);
    EXPECT_FALSE(index->folder);
    EXPECT_EQ(index->size, 1234);
    const FtpEntry* pics = FindName(entries, "pics");
    ASSERT_TRUE(pics);
    EXPECT_TRUE(pics->folder);
    EXPECT_FALSE(FindName(entries, ".")) << "never the folder itself";
    EXPECT_FALSE(FindName(entries, ".."));

    ASSERT_TRUE(ftp->List("pics", entries));
    // List replaces what the vector held. "/w" had three entries and "pics" has two, a.gif and
    // old, so adding to the old contents would give five.
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_TRUE(ftp->List("/w/pics/old/", entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "b.gif");
    EXPECT_EQ(entries[0].size, 5);

    FtpEntry found;
    EXPECT_TRUE(ftp->Find("/w/pics/old/b.gif", &found));
    EXPECT_EQ(found.name, "b.gif");
    EXPECT_TRUE(ftp->Find("pics/old", &found));
    EXPECT_TRUE(found.folder);
    // The root has no parent folder in whose listing it could be looked up, so it needs an answer
    // of its own.
    EXPECT_TRUE(ftp->Find("/", &found)) << "the root is always there";
    EXPECT_TRUE(found.folder);
    // The entry is optional: without a pointer Find only tells whether the name is there.
    EXPECT_FALSE(ftp->Find("pics/missing.gif"));
    EXPECT_FALSE(ftp->Find("nowhere/a.gif"));
    EXPECT_FALSE(ftp->Find("pics/a.gi")) << "a whole name, not a prefix";
}

TEST_P(FtpConnectionTest, PutAndGetReportProgressAndKeepEveryByte)
{
    std::string bytes(300000, '\0');
    // i * 7 alone repeats every 256 bytes, and i / 251 shifts the pattern so that lost or swapped
    // blocks show: byte 0 is 0, but byte 256 is 1792 + 1, which leaves 1. The line end bytes CR
    // and LF occur too, so a transfer in text mode would damage the file.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    TempFolder::Write(m_local.File("big.bin"), bytes);
    auto ftp = Connect();
    ASSERT_TRUE(ftp);

    long long lastDone = -1;
    long long lastTotal = -1;
    int calls = 0;
    const auto record = [&](long long done, long long total) {
        // Starting from -1 lets a first report of 0 pass, and the same figure may be reported
        // twice.
        EXPECT_GE(done, lastDone) << "progress only grows";
        lastDone = done;
        lastTotal = total;
        ++calls;
    };
    ASSERT_TRUE(ftp->PutFile(m_local.File("big.bin"), "/w/big.bin", record)) << ftp->LastError().message;
    EXPECT_EQ(TempFolder::Read(Served("big.bin")), bytes);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(lastDone, 300000);
    EXPECT_EQ(lastTotal, 300000);

    // Without this reset the first report of the download would be compared with the 300000 left
    // by the upload and fail.
    lastDone = -1;
    calls = 0;
    ASSERT_TRUE(ftp->GetFile("big.bin", m_local.File("back.bin"), record)) << ftp->LastError().message;
    EXPECT_EQ(TempFolder::Read(m_local.File("back.bin")), bytes);
    EXPECT_EQ(lastDone, 300000);
    EXPECT_EQ(lastTotal, 300000) << "the size is known before the bytes";

    // An empty file goes both ways too.
    TempFolder::Write(m_local.File("empty.txt"), "");
    // No data byte is sent for an empty file, yet the server must end up with a file of that name.
    ASSERT_TRUE(ftp->PutFile(m_local.File("empty.txt"), "empty.txt"));
    EXPECT_TRUE(fs::exists(Served("empty.txt")));
    TempFolder::Write(m_local.File("was-full.txt"), "old");
    // The target already holds "old". An empty download has to replace it, though not one byte
    // arrives to be written.
    ASSERT_TRUE(ftp->GetFile("empty.txt", m_local.File("was-full.txt")));
    EXPECT_EQ(TempFolder::Read(m_local.File("was-full.txt")), "");
}

TEST_P(FtpConnectionTest, OddNamesTravelWhole)
{
    auto ftp = Connect();
    ASSERT_TRUE(ftp);
    // The folder has a blank and a '#' too, so each name below is tested with an awkward path in
    // front of it.
    ASSERT_TRUE(ftp->CreateDirectory("odd folder #1"));
    const char* names[] = {
        "with blank.htm",  // a blank inside the command's argument
        "two  blanks.htm", // runs of blanks survive the listing
        "hash#tag.htm",    // '#' would end an address
        "100%.htm",        // '%' must not be read as an escape
        "%41.htm",         // nor this, which would decode to "A"
        "café ü.htm",      // non-ASCII bytes
        "semi;colon.htm",  // ';' ends a libcurl address parameter
        "q?mark.htm",      // '?' would start a query
        "-dash.htm",       // looks like an option to LIST
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string remote = std::string("odd folder #1/") + name;
        // Each file holds its own name, so if "%41.htm" were decoded and landed in another file,
        // reading it back would show the mix-up.
        TempFolder::Write(m_local.File("up.htm"), name);
        ASSERT_TRUE(ftp->PutFile(m_local.File("up.htm"), remote)) << ftp->LastError().message;
        EXPECT_EQ(TempFolder::Read(Served(remote)), name);
        FtpEntry entry;
        // Find depends on the server's listing, so this checks that the name also survives being
        // parsed out of a line, with both blanks of "two  blanks.htm" kept.
        EXPECT_TRUE(ftp->Find(remote, &entry)) << ftp->LastError().message;
        EXPECT_EQ(entry.name, name);
        ASSERT_TRUE(ftp->GetFile(remote, m_local.File("down.htm"))) << ftp->LastError().message;
        EXPECT_EQ(TempFolder::Read(m_local.File("down.htm")), name);
        // Each file is removed again, since the folder can be removed after the loop only when it
        // is empty.
        EXPECT_TRUE(ftp->Remove(remote));
        EXPECT_FALSE(fs::exists(Served(remote)));
    }
    EXPECT_TRUE(ftp->RemoveDirectory("odd folder #1"));
}

TEST_P(FtpConnectionTest, NamesWithLineBreaksAreRefusedBeforeTheServerSeesThem)
{
    TempFolder::Write(Served("keep.htm"), "keep");
    auto ftp = Connect();
    ASSERT_TRUE(ftp);
    // The part after the line break would be a command of its own.
    EXPECT_FALSE(ftp->CreateDirectory("x\r\nDELE keep.htm"));
    // The kind is the same as for a refusal by the server, although the name is turned down before
    // anything is sent.
    EXPECT_EQ(ftp->LastError().kind, InternetError::Refused);
    // A bare line feed is refused just like the pair of carriage return and line feed.
    EXPECT_FALSE(ftp->Remove("x\nDELE /keep.htm"));
    EXPECT_TRUE(fs::exists(Served("keep.htm")));
}

TEST_P(FtpConnectionTest, AFailedDownloadKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    TempFolder::Write(m_local.File("page.htm"), "old page");
    auto ftp = Connect();
    ASSERT_TRUE(ftp);
    EXPECT_FALSE(ftp->GetFile("missing.htm", m_local.File("page.htm")));
    EXPECT_EQ(ftp->LastError().kind, InternetError::NotFound) << ftp->LastError().message;
    // The old page survives because the target is not touched until the download has succeeded.
    EXPECT_EQ(TempFolder::Read(m_local.File("page.htm")), "old page");
    // The exact list of names proves that no partly written file is left under another name.
    EXPECT_EQ(FolderNames(m_local.Path()), std::vector<std::string>{"page.htm"});

    // A local folder that does not exist is the local side's failure.
    TempFolder::Write(Served("there.htm"), "there");
    EXPECT_FALSE(ftp->GetFile("there.htm", m_local.File("no/such/folder/there.htm")));
    // The file is there on the server, so a kind of NotFound would send the user looking on the
    // wrong side.
    EXPECT_EQ(ftp->LastError().kind, InternetError::LocalFile);
    // And a missing local file to send.
    EXPECT_FALSE(ftp->PutFile(m_local.File("absent.htm"), "absent.htm"));
    EXPECT_EQ(ftp->LastError().kind, InternetError::LocalFile);
    // A local file that cannot be read must not leave an empty file of its name on the server.
    EXPECT_FALSE(fs::exists(Served("absent.htm")));
}

// The value doubles as the ending of the test name, where googletest allows only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Servers, FtpConnectionTest, ::testing::Values("pyftpdlib", "vsftpd"),
                         [](const auto& info) { return info.param; });

namespace {

// Two folders for tests that start pyftpdlib themselves with special options: folder is what the
// server serves, local is the client's side. These tests work in the server's root, not in "/w".
struct FtpServerOptions : ::testing::Test {
    TempFolder folder;
    TempFolder local;
};

} // namespace

// A server that cannot open the data connection back to us (PORT refused,
// as behind NAT): the transfer is tried again passive, once, with one line
// on standard error, and the connection stays passive.
TEST_F(FtpServerOptions, RefusedActiveTransfersGoPassiveOnce)
{
    CLocalFtpServer::Options options;
    options.noActive = true;
    CLocalFtpServer server(folder.Path(), options);
    ASSERT_TRUE(server.Available()) << server.Reason();
    TempFolder::Write(folder.File("a.htm"), "a");
    TempFolder::Write(local.File("b.htm"), "b");

    // One capture spans the listing, the upload and the download, so a notice given for each
    // transfer would turn up three times.
    testing::internal::CaptureStderr();
    InternetError error;
    auto ftp = CFtpConnection::Connect(CInternetSession(), "127.0.0.1", server.GetPort(), server.User(),
                                       server.Password(), error);
    ASSERT_TRUE(ftp) << error.message;
    std::vector<FtpEntry> entries;
    const bool listed = ftp->List("/", entries);
    const bool put = ftp->PutFile(local.File("b.htm"), "b.htm");
    const bool got = ftp->GetFile("a.htm", local.File("a.htm"));
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(listed) << ftp->LastError().message;
    EXPECT_TRUE(put) << ftp->LastError().message;
    EXPECT_TRUE(got) << ftp->LastError().message;
    EXPECT_TRUE(FindName(entries, "a.htm"));
    EXPECT_EQ(TempFolder::Read(folder.File("b.htm")), "b");
    EXPECT_EQ(TempFolder::Read(local.File("a.htm")), "a");
    const size_t first = err.find("passive");
    // The word must occur once, and the search that starts one place further on must find no
    // second one.
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("passive", first + 1), std::string::npos) << "one line, not one per transfer: " << err;
    EXPECT_NE(err.find("127.0.0.1"), std::string::npos) << err;
    EXPECT_EQ(err.find(server.Password()), std::string::npos);
}

// The answer of a server decides no local name: ".", ".." and names with
// a "/" or "\" never come out of List.
TEST_F(FtpServerOptions, ListDropsEntriesThatNameAPlaceElsewhere)
{
    const std::string listing = "drwxr-xr-x 2 u g 4096 Jan  1 12:00 .\r\n"
                                "drwxr-xr-x 2 u g 4096 Jan  1 12:00 ..\r\n"
                                "-rw-r--r-- 1 u g 10 Jan  1 12:00 ../../etc/passwd\r\n"
                                "-rw-r--r-- 1 u g 10 Jan  1 12:00 /etc/passwd\r\n"
                                "-rw-r--r-- 1 u g 10 Jan  1 12:00 sub\\..\\..\\x.htm\r\n"
                                "-rw-r--r-- 1 u g 10 Jan  1 12:00 fine.htm\r\n";
    TempFolder::Write(local.File("listing.txt"), listing);
    CLocalFtpServer::Options options;
    // The server sends this text as its answer to a listing, whatever the served folder really
    // holds.
    options.listing = local.File("listing.txt");
    CLocalFtpServer server(folder.Path(), options);
    ASSERT_TRUE(server.Available()) << server.Reason();
    InternetError error;
    auto ftp = CFtpConnection::Connect(CInternetSession(), "127.0.0.1", server.GetPort(), server.User(),
                                       server.Password(), error);
    ASSERT_TRUE(ftp) << error.message;
    std::vector<FtpEntry> entries;
    ASSERT_TRUE(ftp->List("/", entries)) << ftp->LastError().message;
    // Five of the six lines go: the two dot entries, the two names with a slash and the one with
    // backslashes.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "fine.htm");
}

// A 50 MB transfer, slowed down by the server, ends soon after Cancel from
// another thread, either way; later calls give up until ResetCancel.
TEST_F(FtpServerOptions, CancelEndsALargeTransferWithinASecond)
{
    // 50 shifted by 20 bits is 52428800 bytes.
    constexpr long long kSize = 50ll << 20;
    // The comma first creates the empty file and then yields its path, because resize_file needs a
    // file that exists. Growing it this way fills it with zeros without writing them one by one.
    fs::resize_file((TempFolder::Write(folder.File("big.bin"), ""), folder.File("big.bin")), kSize);
    fs::resize_file((TempFolder::Write(local.File("up.bin"), ""), local.File("up.bin")), kSize);
    CLocalFtpServer::Options options;
    // The rate is in bytes per second, here 2097152, so the whole file would need about 25 s and
    // is still under way when Cancel comes.
    options.throttle = 2 << 20;
    CLocalFtpServer server(folder.Path(), options);
    ASSERT_TRUE(server.Available()) << server.Reason();
    InternetError error;
    auto ftp = CFtpConnection::Connect(CInternetSession(), "127.0.0.1", server.GetPort(), server.User(),
                                       server.Password(), error);
    ASSERT_TRUE(ftp) << error.message;

    for (const bool upload : {false, true}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        // The cancelled state stays with the connection, so without this the upload round would
        // give up before it started.
        ftp->ResetCancel();
        // The transfer runs on the worker while this thread watches, so the shared values are
        // atomic. ok is a plain bool because it is read only after join.
        std::atomic<long long> moved{0};
        std::atomic<bool> finished{false};
        bool ok = true;
        std::thread worker([&] {
            const auto progress = [&](long long done, long long) { moved = done; };
            ok = upload ? ftp->PutFile(local.File("up.bin"), "up.bin", progress)
                        : ftp->GetFile("big.bin", local.File("down.bin"), progress);
            finished = true;
        });
        const auto waitUntil = std::chrono::steady_clock::now() + 20s;
        // Waits for the first 1048576 bytes, about half a second at this rate, so that Cancel hits
        // a transfer in full flow. It stops early if the worker ends or 20 s pass.
        while (moved.load() < (1 << 20) && !finished && std::chrono::steady_clock::now() < waitUntil)
            std::this_thread::sleep_for(10ms);
        ASSERT_FALSE(finished.load()) << "the transfer should still run";
        const auto cancelled = std::chrono::steady_clock::now();
        ftp->Cancel();
        // Joining first makes the measured time run from Cancel to the return of the transfer
        // call, and makes ok and LastError ready to read.
        worker.join();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - cancelled);
        std::printf("[ measure ] %s ended %lld ms after Cancel, %lld bytes moved\n",
                    upload ? "upload" : "download", static_cast<long long>(took.count()), moved.load());
        EXPECT_FALSE(ok);
        EXPECT_EQ(ftp->LastError().kind, InternetError::Cancelled);
        EXPECT_LT(took, 1000ms);
        EXPECT_FALSE(fs::exists(local.File("down.bin"))) << "a cancelled download leaves nothing";
        std::vector<FtpEntry> entries;
        // Cancel is no one-off event: the next call fails too, so a job of many steps stops as a
        // whole.
        EXPECT_FALSE(ftp->List("/", entries)) << "cancelled until ResetCancel";
    }
    ftp->ResetCancel();
    std::vector<FtpEntry> entries;
    // The same connection object lists the folder after two cancelled transfers, so no new log-in
    // by the caller is needed.
    EXPECT_TRUE(ftp->List("/", entries)) << ftp->LastError().message;
    EXPECT_TRUE(FindName(entries, "big.bin"));
}

namespace {

// size bytes that differ from one place to the next.
std::string Pattern(size_t size, int seed)
{
    // The seed shifts each byte by the same amount, so patterns with seeds 1 and 2 differ at every
    // place: their first bytes are 1 and 2.
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251 + static_cast<size_t>(seed));
    return bytes;
}

} // namespace

// A line of 20 kB/s. Cancel in the middle of a 300 kB file acts within a
// second and leaves the server's old file as it was, with no temporary
// name behind; sent again, the file takes 15 s and arrives whole: the
// time a transfer takes never ends it, only a silence would.
TEST_F(FtpServerOptions, ASlowUploadArrivesWholeAndACancelledOneChangesNothing)
{
    CLocalFtpServer::Options options;
    // 300000 bytes at 20000 bytes per second make 15 s.
    options.throttle = 20000;
    CLocalFtpServer server(folder.Path(), options);
    ASSERT_TRUE(server.Available()) << server.Reason();
    // The old and new contents differ in length as well as in every shared byte, so a mixture of
    // the two could not pass for either.
    const std::string old = Pattern(5000, 1);
    const std::string bytes = Pattern(300000, 2);
    TempFolder::Write(folder.File("page.htm"), old);
    TempFolder::Write(local.File("page.htm"), bytes);
    InternetError error;
    auto ftp = CFtpConnection::Connect(CInternetSession(), "127.0.0.1", server.GetPort(), server.User(),
                                       server.Password(), error);
    ASSERT_TRUE(ftp) << error.message;

    std::atomic<long long> moved{0};
    bool ok = true;
    std::thread worker([&] {
        ok = ftp->PutFile(local.File("page.htm"), "page.htm",
                          [&](long long done, long long) { moved = done; });
    });
    const auto waitUntil = std::chrono::steady_clock::now() + 30s;
    // 40000 bytes are about two seconds' worth, enough for the temporary file to exist while most
    // of the upload is still to come.
    while (moved.load() < 40000 && std::chrono::steady_clock::now() < waitUntil)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(TempFolder::Read(folder.File("page.htm")), old)
        << "the old file serves while the new one travels";
    // The upload travels under this name beside the target and takes the real name only when it is
    // complete, which is what keeps the old page readable meanwhile.
    EXPECT_TRUE(fs::exists(folder.File(".page.htm.part")));
    const auto cancelled = std::chrono::steady_clock::now();
    // Cancel is called from this thread while PutFile is still running on the worker.
    ftp->Cancel();
    worker.join();
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - cancelled);
    std::printf("[ measure ] a cancelled slow upload ended %lld ms after Cancel\n",
                static_cast<long long>(took.count()));
    EXPECT_FALSE(ok);
    EXPECT_EQ(ftp->LastError().kind, InternetError::Cancelled);
    EXPECT_LT(took, 1000ms);
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of raw bytes, as
    // EXPECT_EQ would.
    EXPECT_TRUE(TempFolder::Read(folder.File("page.htm")) == old) << "the server's old file is unchanged";
    // The cancelled upload has to remove its temporary file from the server, even though the
    // connection is already marked as cancelled.
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"page.htm"}) << "no temporary name behind";

    ftp->ResetCancel();
    const auto start = std::chrono::steady_clock::now();
    std::time_t sentTime = 0;
    // The empty braces pass no progress function; sentTime receives the modification time of the
    // local file.
    ASSERT_TRUE(ftp->PutFile(local.File("page.htm"), "page.htm", {}, &sentTime)) << ftp->LastError().message;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ measure ] 300 kB at 20 kB/s took %lld s\n", static_cast<long long>(seconds));
    // The bound is well below the 15 s worked out from the rate, because part of the file can be
    // taken up by buffers without waiting.
    EXPECT_GE(seconds, 8) << "the server's line was slow";
    EXPECT_TRUE(TempFolder::Read(folder.File("page.htm")) == bytes) << "the new file arrived whole";
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"page.htm"});
    // The word struct is needed because the function stat has the same name and would hide the
    // type.
    struct stat info {};
    ASSERT_EQ(stat(local.File("page.htm").c_str(), &info), 0);
    EXPECT_EQ(sentTime, info.st_mtime) << "the time of the bytes sent";
}

// An upload the server breaks off, or stops reading: each fails saying
// what happened (libcurl's word and the server's
// last reply, never a stale note), the server's old file stays and no
// temporary name is left behind.
TEST_F(FtpServerOptions, AFailedUploadKeepsTheOldFileAndSaysWhy)
{
    struct Case {
        const char* why;
        CLocalFtpServer::Options options;
        // None here means that the case does not say which kind to expect; the failure must still
        // have one.
        InternetError::Kind kind;
        const char* said; // in the message
    };
    CLocalFtpServer::Options dropping;
    // Both limits are 100000 of the 3000000 bytes sent, so the upload breaks long before its end.
    dropping.dropAfter = 100000;
    CLocalFtpServer::Options stalling;
    stalling.stallAfter = 100000;
    const Case cases[] = {
        {"the data connection dropped", dropping, InternetError::None, ""},
        {"the server stopped reading", stalling, InternetError::TimedOut, "Timeout"},
    };
    const std::string old = Pattern(5000, 3);
    TempFolder::Write(local.File("page.htm"), Pattern(3000000, 4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets its own served folder, so nothing left by the first can decide the
        // second.
        TempFolder served;
        TempFolder::Write(served.File("page.htm"), old);
        CLocalFtpServer server(served.Path(), c.options);
        ASSERT_TRUE(server.Available()) << server.Reason();
        // A stall is told after two seconds of silence, before or after the
        // last byte left.
        CInternetSession session;
        // The limits are set before Connect, which takes the session. Both are shortened because a
        // stall may be noticed while data is still being sent or while waiting for the final
        // reply.
        session.m_nDataTimeoutMs = 2000;
        session.m_nUploadReplyTimeoutMs = 2000;
        InternetError error;
        auto ftp = CFtpConnection::Connect(session, "127.0.0.1", server.GetPort(), server.User(),
                                           server.Password(), error);
        ASSERT_TRUE(ftp) << error.message;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(ftp->PutFile(local.File("page.htm"), "page.htm"));
        // Two seconds of silence are enough to give up, so 20 s is only a generous guard against
        // hanging.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
        const InternetError& failure = ftp->LastError();
        if (c.kind != InternetError::None) {
            EXPECT_EQ(failure.kind, c.kind) << failure.message;
        }
        EXPECT_NE(failure.kind, InternetError::None);
        // The dropped connection has an empty text to look for, which is found in any message, so
        // only the stalled case is checked for its wording.
        EXPECT_NE(failure.message.find(c.said), std::string::npos) << failure.message;
        EXPECT_EQ(failure.message.find("errno"), std::string::npos) << failure.message;
        // A reply that is no error reply ("125 Data connection already
        // open", "226 ...") says nothing of why the upload failed.
        for (const char* reply : {"server: 1", "server: 2", "server: 3"})
            EXPECT_EQ(failure.message.find(reply), std::string::npos) << failure.message;
        EXPECT_EQ(failure.message.find("inet_ntop"), std::string::npos) << failure.message;
        EXPECT_TRUE(TempFolder::Read(served.File("page.htm")) == old);
        // The connection is closed before the folder is looked at, so a temporary file left until
        // then would be counted.
        ftp.reset();
        EXPECT_EQ(FolderNames(served.Path()), std::vector<std::string>{"page.htm"});
    }
}

// A server that refuses to rename (a user without the right to, or a
// server that answers no RNFR or RNTO): the temporary name goes and the
// file is written straight under its own name, as is every later upload
// of the connection.
TEST_F(FtpServerOptions, AServerThatRefusesRenamingIsWrittenInPlace)
{
    CLocalFtpServer::Options noRight;
    // These are pyftpdlib's permission letters without the "f" that allows renaming; uploading and
    // deleting stay allowed.
    noRight.perm = "elradmw";
    CLocalFtpServer::Options noCommand;
    // Here the user has the right, but the server does not carry out the rename command.
    noCommand.noRename = true;
    TempFolder::Write(local.File("page.htm"), Pattern(200000, 4));
    TempFolder::Write(local.File("new.htm"), "<p>new</p>");
    for (const CLocalFtpServer::Options& options : {noRight, noCommand}) {
        SCOPED_TRACE(options.perm.empty() ? "RNFR answered 550" : "no right to rename");
        TempFolder served;
        TempFolder::Write(served.File("page.htm"), "old");
        CLocalFtpServer server(served.Path(), options);
        ASSERT_TRUE(server.Available()) << server.Reason();
        InternetError error;
        auto ftp = CFtpConnection::Connect(CInternetSession(), "127.0.0.1", server.GetPort(), server.User(),
                                           server.Password(), error);
        ASSERT_TRUE(ftp) << error.message;
        // A fresh connection assumes that renaming works; only a refusal teaches it otherwise.
        EXPECT_FALSE(ftp->WritesInPlace());
        std::time_t sentTime = 0;
        // The upload succeeds for the caller although the rename was refused: the temporary file
        // is deleted and the data is sent again under the real name.
        ASSERT_TRUE(ftp->PutFile(local.File("page.htm"), "page.htm", {}, &sentTime)) << ftp->LastError().message;
        EXPECT_TRUE(ftp->WritesInPlace());
        // The time of the bytes sent is reported on this path too.
        EXPECT_NE(sentTime, 0);
        EXPECT_TRUE(TempFolder::Read(served.File("page.htm")) == Pattern(200000, 4)) << "the new file, whole";
        // The connection now knows about the refusal, so this file goes straight to its own name.
        ASSERT_TRUE(ftp->PutFile(local.File("new.htm"), "new.htm")) << ftp->LastError().message;
        EXPECT_EQ(TempFolder::Read(served.File("new.htm")), "<p>new</p>");
        ftp.reset();
        // FolderNames sorts its result, so the expected names are given in alphabetical order.
        EXPECT_EQ(FolderNames(served.Path()), (std::vector<std::string>{"new.htm", "page.htm"}))
            << "no temporary name behind";
    }
}

// A name holding a TAB cannot travel over FTP: the upload says why, in
// words, and leaves nothing on the server.
TEST_F(FtpServerOptions, ANameWithATabIsRefusedInWords)
{
    TempFolder served;
    CLocalFtpServer server(served.Path());
    ASSERT_TRUE(server.Available()) << server.Reason();
    // The TAB is no trouble on the local disk; only the name on the server's side is refused.
    TempFolder::Write(local.File("a\tb.htm"), "tab");
    InternetError error;
    auto ftp = CFtpConnection::Connect(CInternetSession(), "127.0.0.1", server.GetPort(), server.User(),
                                       server.Password(), error);
    ASSERT_TRUE(ftp) << error.message;
    EXPECT_FALSE(ftp->PutFile(local.File("a\tb.htm"), "a\tb.htm"));
    EXPECT_EQ(ftp->LastError().kind, InternetError::Refused);
    EXPECT_NE(ftp->LastError().message.find("TAB"), std::string::npos) << ftp->LastError().message;
    EXPECT_TRUE(FolderNames(served.Path()).empty());
    // The same local file goes through under a plain remote name, so the refusal harmed neither
    // the file nor the connection.
    ASSERT_TRUE(ftp->PutFile(local.File("a\tb.htm"), "ab.htm")) << "the connection still serves";
}

// A refused log-in says libcurl's word and the server's reply; a password
// that is also a word of that text is not blotted out of it.
TEST_F(FtpServerOptions, ARefusedLogInSaysTheServersReplyWhole)
{
    CLocalFtpServer server(folder.Path());
    ASSERT_TRUE(server.Available()) << server.Reason();
    InternetError error;
    // The password is also a word of the error text. Blotting it out wherever it occurs would turn
    // "Login denied" into "Login ****" and at the same time give away what the password was.
    auto ftp = CFtpConnection::Connect(CInternetSession(), "127.0.0.1", server.GetPort(), server.User(),
                                       "denied", error);
    EXPECT_FALSE(ftp);
    EXPECT_EQ(error.kind, InternetError::LoginDenied);
    // The match is at the start of the message: first libcurl's words, then the reply of the
    // server with its code 530.
    EXPECT_EQ(error.message.rfind("Login denied: server: 530 ", 0), 0u) << error.message;
    EXPECT_EQ(error.message.find("****"), std::string::npos) << error.message;
}

// A server that accepts the connection and never greets: a cancel flag
// ends Connect soon.
TEST(FtpConnect, CancelEndsAConnectToAServerThatNeverGreets)
{
    // The port is left at 0, which makes the system choose a free one; getsockname then tells
    // which.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The system completes the connection from the waiting queue although accept is never called,
    // so the client is connected and waits for a greeting that does not come.
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);

    std::atomic<bool> cancel{false};
    // There is no connection object yet on which Cancel could be called, so Connect watches a flag
    // that another thread sets after 300 ms.
    std::thread stopper([&] {
        std::this_thread::sleep_for(300ms);
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    InternetError error;
    // Only the address of the flag is passed, so it has to live until Connect returns.
    auto ftp = CFtpConnection::Connect(CInternetSession(), "127.0.0.1", port, "u", "p", error, &cancel);
    const auto took = std::chrono::steady_clock::now() - start;
    // The thread must be joined before the test ends: destroying one that is still joinable
    // terminates the program.
    stopper.join();
    close(listener);
    EXPECT_FALSE(ftp);
    EXPECT_EQ(error.kind, InternetError::Cancelled);
    // The time is counted from before the connect, so after the flag is set at 300 ms about 700 ms
    // remain.
    EXPECT_LT(took, 1000ms);
}

// Nothing listens: the failure is told at once, as a connection failure.
TEST(FtpConnect, NothingListeningIsCannotConnect)
{
    // Binding to port 0 borrows a free port number from the system; the socket never listens, so a
    // connect to that port is refused.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe); // the port is free again and nobody listens on it
    InternetError error;
    auto ftp =
        CFtpConnection::Connect(CInternetSession(), "127.0.0.1", ntohs(address.sin_port), "u", "p", error);
    EXPECT_FALSE(ftp);
    // A refused connection gets its own kind, so the user can be told of it apart from a log-in
    // that was denied.
    EXPECT_EQ(error.kind, InternetError::CannotConnect) << error.message;
}
