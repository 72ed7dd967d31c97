// Fetching remote files through a real HTTP server on 127.0.0.1: the
// local copy, the download cache (also after "Remove files"), failures
// that open nothing, cancelling, and copying a fetched file elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sstream>

#include "LocalHttpServer.h"
#include "shell/RazoruApp.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class CountingStatus : public IRemoteStatus {
public:
    void SetStatusText(const std::string& text) override { texts.push_back(text); }
    bool PollCancelled() override { return cancel; }
    std::vector<std::string> texts;
    bool cancel = false;
};

class RazoruAppFetchTest : public ::testing::Test {
protected:
    RazoruAppFetchTest()
    {
        root = fs::temp_directory_path() / ("vivadov-fetch-" + std::to_string(getpid()));
        fs::create_directories(root / "site" / "docs");
        fs::create_directories(root / "run");
        std::ofstream(root / "site" / "docs" / "page.htm") << "<html><body>fetched page</body></html>";
        std::ofstream(root / "site" / "empty.htm");
        app.m_strTempFolder = (root / "run").string();
        app.m_strTempPrefix = "RUD";
        app.m_remoteFileCache.assign(50, CRazoruApp::CacheEntry{});
    }
    ~RazoruAppFetchTest() override { fs::remove_all(root); }

    bool Fetch(CRazoruApp::CacheEntry& entry) { return app.FetchRemoteFile(entry, true, false, &status, true); }

    fs::path root;
    CRazoruApp app;
    CountingStatus status;
};

} // namespace

TEST_F(RazoruAppFetchTest, FetchesIntoTheRunFolderAndAnswersFromTheCacheAfterwards)
{
    CRazoruApp::CacheEntry first;
    {
        CLocalHttpServer server((root / "site").string());
        ASSERT_GT(server.GetPort(), 0) << "python3 http.server did not start";
        first.remoteAddress = server.Url("docs/page.htm");
        ASSERT_TRUE(Fetch(first)) << app.m_strLastFetchError;
    }
    EXPECT_EQ(fs::path(first.localCopy).parent_path(), root / "run");
    EXPECT_EQ(ReadAll(first.localCopy), "<html><body>fetched page</body></html>");
    EXPECT_NE(fs::path(first.localCopy).filename().string().find("page.htm"), std::string::npos)
        << "the copy keeps the page's name: " << first.localCopy;
    ASSERT_FALSE(status.texts.empty());
    EXPECT_EQ(status.texts.front().rfind("Connecting to the remote site - ", 0), 0u);

    // The server is gone: the cache answers with the same copy.
    CRazoruApp::CacheEntry again;
    again.remoteAddress = first.remoteAddress;
    ASSERT_TRUE(Fetch(again));
    EXPECT_EQ(again.localCopy, first.localCopy);
    std::string text = first.localCopy;
    EXPECT_TRUE(app.MapCachePath(text, true));
    EXPECT_EQ(text, first.remoteAddress);
}

TEST_F(RazoruAppFetchTest, TheCacheKeepsWorkingAfterRemoveFiles)
{
    CLocalHttpServer server((root / "site").string());
    ASSERT_GT(server.GetPort(), 0);
    CRazoruApp::CacheEntry entry;
    entry.remoteAddress = server.Url("docs/page.htm");
    ASSERT_TRUE(Fetch(entry));
    app.ClearCacheEntries();
    EXPECT_EQ(app.GetCacheCount(), 0);

    CRazoruApp::CacheEntry fresh;
    fresh.remoteAddress = entry.remoteAddress;
    ASSERT_TRUE(Fetch(fresh)) << app.m_strLastFetchError;
    EXPECT_NE(fresh.localCopy, entry.localCopy) << "after Remove files the page is fetched afresh";
    CRazoruApp::CacheEntry cached;
    cached.remoteAddress = entry.remoteAddress;
    ASSERT_TRUE(Fetch(cached));
    EXPECT_EQ(cached.localCopy, fresh.localCopy) << "and the new copy is cached again";
}

TEST_F(RazoruAppFetchTest, FailuresFetchNothingAndSayWhy)
{
    CLocalHttpServer server((root / "site").string());
    ASSERT_GT(server.GetPort(), 0);
    fs::create_symlink("/dev/zero", root / "zero.htm");
    ASSERT_EQ(mkfifo((root / "pipe.htm").c_str(), 0600), 0);
    struct Case {
        std::string address;
        const char* why;
        const char* says = nullptr; // part of the reason, where it matters
    } cases[] = {
        {server.Url("docs/missing.htm"), "the server answers 404"},
        {server.Url("empty.htm"), "an empty body is no page"},
        {"http://127.0.0.1:1/page.htm", "nothing listens on the port: unreachable"},
        {(root / "nowhere" / "page.htm").string(), "a local page that does not exist is never fetched",
         "the file does not exist"},
        {(root / "site").string(), "a folder given as a page", "it is a folder"},
        {(root / "zero.htm").string(), "a link to a device", "it is not a regular file"},
        {(root / "pipe.htm").string(), "a pipe", "it is not a regular file"},
        {"file:///nowhere/page.htm", "a file URL is local"},
        {server.Url("setup.exe"), "program files are never fetched"},
        {"mailto:someone@example.com", "not an http or ftp address"},
    };
    for (const Case& c : cases) {
        CRazoruApp::CacheEntry entry;
        entry.remoteAddress = c.address;
        EXPECT_FALSE(Fetch(entry)) << c.why;
        EXPECT_TRUE(entry.localCopy.empty()) << c.why;
        EXPECT_FALSE(app.m_strLastFetchError.empty()) << c.why;
        if (c.says) {
            EXPECT_NE(app.m_strLastFetchError.find(c.says), std::string::npos) << c.why << ": " << app.m_strLastFetchError;
        }
    }
    EXPECT_TRUE(fs::is_empty(root / "run")) << "no file is left behind";
    EXPECT_EQ(app.GetCacheCount(), 0);
}

TEST_F(RazoruAppFetchTest, SavingAFetchedFileReportsAFailedCopy)
{
    const std::string copy = (root / "run" / "RUD1-page.htm").string();
    std::ofstream(copy) << "x";
    CRazoruApp::CacheEntry entry{"http://127.0.0.1/docs/page.htm?x=1", copy, 0};

    EXPECT_FALSE(app.SaveFetchedFileTo(entry, (root / "no-such-folder").string(), false));
    EXPECT_EQ(entry.localCopy, copy) << "a failed copy is never recorded as done";
    EXPECT_FALSE(app.m_strLastFetchError.empty());

    fs::create_directories(root / "downloads");
    app.m_strDownloadFolder = (root / "downloads").string() + "/";
    ASSERT_TRUE(app.SaveFetchedFileTo(entry, "", true)) << app.m_strLastFetchError;
    EXPECT_EQ(entry.localCopy, (root / "downloads" / "page.htm").string());
    EXPECT_EQ(ReadAll(entry.localCopy), "x");
}
