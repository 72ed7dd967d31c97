// HttpGet against python's http.server on a free port of 127.0.0.1.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utime.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "../shell/LocalHttpServer.h"
#include "../util/TempFolder.h"
#include "platform/Internet.h"

using namespace std::chrono_literals;

namespace {

// What one GET handed to its sink.
struct Received {
    std::vector<long> opened; // the statuses open was called with
    std::string body;
    int pieces = 0;
};

HttpGetResult Get(const std::string& url, Received& received, const std::atomic<bool>* cancel = nullptr)
{
    return HttpGet(
        CInternetSession("Vivadov App"), url, "", "", {},
        [&](long status) -> HttpBodySink {
            received.opened.push_back(status);
            if (status != 200)
                return {};
            return [&](const char* data, size_t size) {
                received.body.append(data, size);
                ++received.pieces;
                return true;
            };
        },
        cancel);
}

struct HttpGetTest : ::testing::Test {
    TempFolder site;
    void SetUp() override
    {
        std::filesystem::create_directories(site.File("folder"));
        TempFolder::Write(site.File("folder/index.html"), "<p>index</p>");
    }
};

} // namespace

TEST_F(HttpGetTest, A200BodyStreamsToTheSinkWithItsLastModifiedTime)
{
    std::string bytes(600000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 253);
    TempFolder::Write(site.File("big file.bin"), bytes);
    const std::time_t stamp = 1600000000; // 2020-09-13 12:26:40 UTC
    utimbuf times{stamp, stamp};
    ASSERT_EQ(utime(site.File("big file.bin").c_str(), &times), 0);
    CLocalHttpServer server(site.Path());
    ASSERT_NE(server.GetPort(), 0);

    Received received;
    // The blank is sent escaped.
    const HttpGetResult result = Get(server.Url("big file.bin"), received);
    EXPECT_FALSE(result.error) << result.error.message;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(received.opened, std::vector<long>{200}) << "open runs once, after the headers";
    EXPECT_EQ(received.body, bytes);
    EXPECT_GT(received.pieces, 1) << "the body comes in pieces, never whole in memory";
    EXPECT_EQ(result.bytes, 600000);
    EXPECT_EQ(result.lastModified, stamp);
    EXPECT_TRUE(result.location.empty());
}

TEST_F(HttpGetTest, A404IsAnAnswerNotAnError)
{
    CLocalHttpServer server(site.Path());
    ASSERT_NE(server.GetPort(), 0);
    Received received;
    const HttpGetResult result = Get(server.Url("missing.htm"), received);
    EXPECT_FALSE(result.error) << result.error.message;
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(received.opened, std::vector<long>{404});
    EXPECT_TRUE(received.body.empty()) << "an empty sink discards the body";
    EXPECT_EQ(result.lastModified, 0);
}

TEST_F(HttpGetTest, ARedirectIsReportedWithItsAddressAndNotFollowed)
{
    CLocalHttpServer server(site.Path());
    ASSERT_NE(server.GetPort(), 0);
    Received received;
    // http.server sends a folder named without its "/" there with 301.
    const HttpGetResult result = Get(server.Url("folder"), received);
    EXPECT_FALSE(result.error) << result.error.message;
    EXPECT_EQ(result.status, 301);
    EXPECT_EQ(result.location, server.Url("folder/"));
    EXPECT_EQ(received.body.find("index"), std::string::npos);
}

TEST_F(HttpGetTest, ASinkThatRefusesStopsTheTransfer)
{
    TempFolder::Write(site.File("a.bin"), std::string(200000, 'a'));
    CLocalHttpServer server(site.Path());
    ASSERT_NE(server.GetPort(), 0);
    long long taken = 0;
    const HttpGetResult result =
        HttpGet(CInternetSession(), server.Url("a.bin"), "", "", {}, [&](long) -> HttpBodySink {
            return [&](const char*, size_t size) {
                taken += static_cast<long long>(size);
                return taken < 1000;
            };
        });
    EXPECT_EQ(result.error.kind, InternetError::LocalFile);
    EXPECT_LT(taken, 200000);
}

TEST(HttpGet, BadAddressesAndDeadServersAreErrors)
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    Received received;
    const HttpGetResult dead =
        Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", received);
    EXPECT_EQ(dead.error.kind, InternetError::CannotConnect) << dead.error.message;
    EXPECT_EQ(dead.status, 0);
    const HttpGetResult ftp = Get("ftp://127.0.0.1/x", received);
    EXPECT_TRUE(ftp.error) << "only http and https";
    EXPECT_TRUE(received.opened.empty());
}

// A server that accepts and never answers: the cancel flag ends the GET
// soon, well before any time-out.
TEST(HttpGet, CancelEndsAGetThatWaitsForAnAnswer)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::atomic<bool> cancel{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(300ms);
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    Received received;
    const HttpGetResult result =
        Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/slow.htm", received, &cancel);
    const auto took = std::chrono::steady_clock::now() - start;
    stopper.join();
    close(listener);
    EXPECT_EQ(result.error.kind, InternetError::Cancelled);
    EXPECT_LT(took, 1000ms);
}
