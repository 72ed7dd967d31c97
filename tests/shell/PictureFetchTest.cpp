// Fetching web pictures from a server on 127.0.0.1: the call returns at
// once, the picture arrives later on the interface thread (a queue that
// the test drains), failures arrive as null, and a cancelled fetch stops
// its worker and never reports.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>

#include "../util/LoopbackHttpServer.h"
#include "LocalHttpServer.h"
#include "../model/FakePicture.h"
#include "../util/TempFolder.h"
#include "shell/PictureFetch.h"
#include "shell/RazoruApp.h"
#include "util/Picture.h"

using namespace std::chrono_literals;

namespace {

// The interface thread's queue: workers post, the test thread runs.
class UiQueue {
public:
    void Post(std::function<void()> function)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(function));
        m_ready.notify_one();
    }
    // Runs posted functions until done() holds or the time is up.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_ready.wait_until(lock, deadline, [this] { return !m_queue.empty(); }))
                return false;
            auto function = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            function();
        }
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_queue;
};

// Reads files whose content starts with "PIC".
class TestOpener : public IPictureOpener {
public:
    std::unique_ptr<CPicture> OpenPicture(const std::string& path, int, const char*) override
    {
        if (TempFolder::Read(path).rfind("PIC", 0) != 0)
            return nullptr;
        return std::make_unique<FakePicture>(path);
    }
};

struct Arrival {
    bool arrived = false;
    CPicture* picture = nullptr;
    std::string localCopy;
};

struct PictureFetchTest : ::testing::Test {
    TempFolder folder;
    UiQueue ui;
    CRazoruApp app;
    void SetUp() override
    {
        app.SetPictureOpener(std::make_unique<TestOpener>());
        app.m_PostToInterfaceThread = [this](std::function<void()> f) { ui.Post(std::move(f)); };
    }
    CRazoruApp::PictureFetched Into(Arrival& arrival)
    {
        return [&arrival](CPicture* picture, const std::string& localCopy) {
            arrival = {true, picture, localCopy};
        };
    }
    size_t FilesInFolder() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                                 std::filesystem::directory_iterator()));
    }
};

} // namespace

TEST_F(PictureFetchTest, CallReturnsAtOnceAndThePictureArrivesLater)
{
    // The server holds its answer until the test has seen the call return.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    LoopbackHttpServer server([released](const std::string&) {
        released.wait_for(5s);
        return LoopbackHttpServer::Response{200, "PIC logo"};
    });
    Arrival arrival;
    const auto start = std::chrono::steady_clock::now();
    const int fetch = app.FetchRemotePicture(server.Url("/img/logo.gif?v=2"), folder.Path(), Into(arrival));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_NE(fetch, 0);
    EXPECT_FALSE(arrival.arrived);
    release.set_value();

    ASSERT_TRUE(ui.RunUntil([&] { return arrival.arrived; }));
    ASSERT_NE(arrival.picture, nullptr);
    EXPECT_EQ(arrival.localCopy.rfind(folder.Path() + "/", 0), 0u) << arrival.localCopy;
    EXPECT_TRUE(arrival.localCopy.ends_with("logo.gif")) << arrival.localCopy;
    EXPECT_EQ(TempFolder::Read(arrival.localCopy), "PIC logo");
    // The cache entry is there: the local copy opens as the same picture.
    EXPECT_EQ(app.OpenPicture(arrival.localCopy), arrival.picture);
    EXPECT_EQ(app.GetPictureCache()->FindEntry(arrival.picture)->GetRefCount(), 2);
    EXPECT_EQ(server.RequestedPaths(), std::vector<std::string>{"/img/logo.gif?v=2"});
}

// A file the picture cache does not keep (a page's style sheet) arrives in
// the given folder, made when it is not there yet.
TEST_F(PictureFetchTest, AStyleSheetArrivesInAFolderNotMadeYet)
{
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response{200, "p { color: red }"}; });
    const std::string copies = folder.File("copies/of/pages");
    Arrival arrival;
    ASSERT_NE(app.FetchRemotePicture(server.Url("/css/site.css"), copies, Into(arrival)), 0);
    ASSERT_TRUE(ui.RunUntil([&] { return arrival.arrived; }));
    EXPECT_EQ(arrival.picture, nullptr) << "no picture";
    EXPECT_EQ(arrival.localCopy.rfind(copies + "/", 0), 0u) << arrival.localCopy;
    EXPECT_EQ(TempFolder::Read(arrival.localCopy), "p { color: red }");
}

TEST_F(PictureFetchTest, FailuresArriveAsNoPictureAndLeaveNoFile)
{
    LoopbackHttpServer server([](const std::string& path) {
        if (path == "/notapicture.gif")
            return LoopbackHttpServer::Response{200, "<html>not found</html>"};
        return LoopbackHttpServer::Response{404, "PIC but missing"};
    });
    struct Row {
        std::string url;
        bool file;
        const char* why;
    };
    const Row rows[] = {
        {server.Url("/missing.gif"), false, "a 404 answer is no picture, whatever its body"},
        {server.Url("/notapicture.gif"), true, "the copy arrives but the opener cannot read it"},
        {"http://127.0.0.1:1/x.gif", false, "nobody listens on that port"},
    };
    for (const Row& row : rows) {
        TempFolder target;
        Arrival arrival;
        ASSERT_NE(app.FetchRemotePicture(row.url, target.Path(), Into(arrival)), 0) << row.why;
        ASSERT_TRUE(ui.RunUntil([&] { return arrival.arrived; })) << row.why;
        EXPECT_EQ(arrival.picture, nullptr) << row.why;
        EXPECT_EQ(!std::filesystem::is_empty(target.Path()), row.file) << row.why;
    }
}

TEST_F(PictureFetchTest, CancelStopsTheWorkerAndNothingArrives)
{
    LoopbackHttpServer silent(nullptr); // accepts and never answers
    Arrival arrival;
    const int fetch = app.FetchRemotePicture(silent.Url("/slow.gif"), folder.Path(), Into(arrival));
    ASSERT_NE(fetch, 0);
    const auto start = std::chrono::steady_clock::now();
    app.CancelPictureFetch(fetch);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "the worker stops soon after the flag";
    EXPECT_FALSE(ui.RunUntil([&] { return arrival.arrived; }, 300ms));
    EXPECT_EQ(FilesInFolder(), 0u);
    app.CancelPictureFetch(fetch); // a second cancel does nothing
}

TEST_F(PictureFetchTest, NothingStartsWithoutAWayBackOrATarget)
{
    Arrival arrival;
    EXPECT_EQ(app.FetchRemotePicture("http://127.0.0.1:1/a.gif", "", Into(arrival)), 0);
    EXPECT_EQ(app.FetchRemotePicture("", folder.Path(), Into(arrival)), 0);
    CRazoruApp bare;
    EXPECT_EQ(bare.FetchRemotePicture("http://127.0.0.1:1/a.gif", folder.Path(), Into(arrival)), 0)
        << "without a way to the interface thread no worker may start";
}

TEST(PictureDownload, OnlyWebAddressesAreFetched)
{
    TempFolder folder;
    std::atomic<bool> cancel{false};
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/a.gif", "/etc/passwd"}) {
        std::string error;
        EXPECT_EQ(DownloadHttpFile(url, folder.File("x"), cancel, &error), DownloadResult::Failed) << url;
        EXPECT_FALSE(error.empty()) << url;
        EXPECT_FALSE(std::filesystem::exists(folder.File("x"))) << url;
    }
}

// A moved picture is followed to its new place, and the body is written
// whole or not at all: a 404 keeps the old file.
TEST(PictureDownload, RedirectsAreFollowedAndFailuresKeepTheOldFile)
{
    TempFolder site;
    TempFolder local;
    std::filesystem::create_directories(site.File("pics"));
    TempFolder::Write(site.File("pics/index.html"), "PIC moved");
    CLocalHttpServer server(site.Path());
    ASSERT_NE(server.GetPort(), 0);
    std::atomic<bool> cancel{false};
    std::string error;
    // http.server answers "pics" with a 301 to "pics/".
    EXPECT_EQ(DownloadHttpFile(server.Url("pics"), local.File("a.gif"), cancel, &error), DownloadResult::Done)
        << error;
    EXPECT_EQ(TempFolder::Read(local.File("a.gif")), "PIC moved");
    EXPECT_EQ(DownloadHttpFile(server.Url("missing.gif"), local.File("a.gif"), cancel, &error),
              DownloadResult::Failed);
    EXPECT_NE(error.find("404"), std::string::npos) << error;
    EXPECT_EQ(TempFolder::Read(local.File("a.gif")), "PIC moved");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local.Path()), {}), 1)
        << "no temporary file left";
}

TEST(PictureDownload, LocalNamesStayInsideTheFolder)
{
    struct Row {
        const char* url;
        const char* name;
        const char* why;
    };
    const Row rows[] = {
        {"http://h/img/logo.gif", "logo.gif", "the last part of the path"},
        {"http://h/a/b.png?size=2#top", "b.png", "query and fragment dropped"},
        {"http://h/a/%2e%2e%2fetc", "_2e_2e_2fetc", "escapes are not decoded into separators"},
        {"http://h/a/..", "picture", "dots alone name no file"},
        {"http://h", "picture", "no path at all"},
        {"http://h/dir/", "picture", "a folder address"},
        {"http://h/caf\xc3\xa9 1.jpg", "caf___1.jpg", "only plain characters are kept"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LocalNameForUrl(row.url), row.name) << row.why;
}

TEST_F(PictureFetchTest, WebPicturesAreKeptInThePictureCacheFolder)
{
    TempFolder cache;
    app.m_strCacheFolder = cache.Path() + "/";
    LoopbackHttpServer server([](const std::string& path) {
        return LoopbackHttpServer::Response{200, "PIC " + path};
    });
    const std::string gif = server.Url("/img/logo.gif");
    const std::string png = server.Url("/img/logo.png");
    std::string cached;
    std::string cacheFolder;
    ASSERT_TRUE(app.GetCachePathForUrl(gif, cached, cacheFolder));
    struct Row {
        std::string url;
        bool enableCache;
        bool inCache;
        const char* why;
    };
    const Row rows[] = {
        {gif, true, true, "a GIF goes to its place in the cache folder"},
        {gif, true, true, "the second time it comes from there"},
        {png, true, false, "a PNG is no picture the cache folder keeps"},
        {server.Url("/img/other.gif"), false, false, "caching switched off"},
    };
    for (const Row& row : rows) {
        app.m_bEnableCache = row.enableCache;
        Arrival arrival;
        ASSERT_NE(app.FetchRemotePicture(row.url, folder.Path(), Into(arrival)), 0) << row.why;
        ASSERT_TRUE(ui.RunUntil([&] { return arrival.arrived; })) << row.why;
        ASSERT_NE(arrival.picture, nullptr) << row.why;
        EXPECT_EQ(arrival.localCopy.rfind(cacheFolder, 0) == 0, row.inCache) << row.why << arrival.localCopy;
        if (row.inCache) {
            EXPECT_EQ(arrival.localCopy, cached) << row.why;
        }
        app.ReleasePicture(arrival.picture);
    }
    EXPECT_EQ(server.RequestedPaths(), (std::vector<std::string>{"/img/logo.gif", "/img/logo.png", "/img/other.gif"}))
        << "the cached GIF was fetched once";

    // A cancelled answer from the cache never reports.
    app.m_bEnableCache = true;
    Arrival late;
    const int fetch = app.FetchRemotePicture(gif, folder.Path(), Into(late));
    app.CancelPictureFetch(fetch);
    EXPECT_FALSE(ui.RunUntil([&] { return late.arrived; }, 200ms));
}
