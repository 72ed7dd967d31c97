/*
 * Probes web addresses against a small HTTP server on the loopback address and checks both the
 * verdict and the path that was really requested. UrlTargetExists tidies an address before it asks
 * and answers 1 or 0, HttpTargetExists asks for the address as given, and ProbeUrlTarget also
 * tells a missing target from a server that gave no answer. TestSite supplies the pages, and the
 * server records each request for comparison.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "../util/LoopbackHttpServer.h"
#include "platform/HttpProbe.h"
#include "util/UrlHelpers.h"
#include "util/Utf8.h"

namespace {

// The variable is set in both spellings because programs and libraries differ in which one they
// read.
struct HttpProbe : ::testing::Test {
    void SetUp() override
    {
        // The probes must reach the test's own server, never a proxy.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    }
};

// The pages of the test site by request path (escapes decoded, as servers
// do); anything else is 404.
LoopbackHttpServer::Response TestSite(const std::string& requested)
{
    // The non-ASCII page is requested as "/caf%C3%A9%20%E2%82%AC.htm" and matches its key in the
    // map only after decoding.
    const std::string path = DecodePercentEscapes(requested);
    // "/dir/" is here but "/dir" is not, so a folder asked for without its slash gets 404. The
    // long error page has 306 bytes and starts with ERROR like the short one, so only its length
    // sets it apart.
    static const std::map<std::string, LoopbackHttpServer::Response> pages = {
        {"/ok.htm", {200, "<html>fine</html>"}},
        {"/empty.htm", {200, ""}},
        {"/error.htm", {200, "Error 404: page not found\r\n<p>sorry</p>"}},
        {"/error-later.htm", {200, "<html>\nerror further down"}},
        {"/long-error.htm", {200, "ERROR " + std::string(300, 'x')}},
        {"/moved.htm", {301, ""}},
        {"/broken.htm", {500, "oops"}},
        {"/dir/", {200, "<html>index</html>"}},
        {"/café €.htm", {200, "<html>café €</html>"}},
    };
    const auto page = pages.find(path);
    return page != pages.end() ? page->second : LoopbackHttpServer::Response{404, "not found"};
}

} // namespace

TEST_F(HttpProbe, UrlTargetExistsAgainstALocalServer)
{
    LoopbackHttpServer server(TestSite);
    ASSERT_NE(server.Port(), 0);
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    struct Case {
        std::string address;
        int exists;
        const char* asked;
        const char* why;
    };
    const Case cases[] = {
        {server.Url("/ok.htm"), 1, "/ok.htm", "200"},
        {server.Url("/empty.htm"), 1, "/empty.htm", "200 with no body"},
        {server.Url("/missing.htm"), 0, "/missing.htm", "404"},
        {server.Url("/broken.htm"), 0, "/broken.htm", "500"},
        {server.Url("/moved.htm"), 1, "/moved.htm", "a redirect counts as there"},
        {server.Url("/error.htm"), 0, "/error.htm", "short page with ERROR on its first line"},
        {server.Url("/error-later.htm"), 1, "/error-later.htm", "ERROR only past the first line"},
        {server.Url("/long-error.htm"), 1, "/long-error.htm", "a long page is not looked into"},
        {server.Url("/dir"), 1, "/dir/", "no extension: asked as a folder with /"},
        {server.Url("/dir\\"), 1, "/dir/", "\\ read as /"},
        {server.Url("/dir/"), 1, "/dir/", "a folder address"},
        {server.Url("/ok.htm#top"), 1, "/ok.htm", "the fragment is not sent"},
        {server.Url("/café €.htm"), 1, "/caf%C3%A9%20%E2%82%AC.htm", "non-ASCII and blanks percent-encoded"},
        {host + "/ok.htm", 1, "/ok.htm", "no scheme: http is assumed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlTargetExists(c.address), c.exists) << c.address << ": " << c.why;
        // The last request is the one that counts, because the list keeps growing over the cases
        // and one probe may send more than one request.
        const auto asked = server.RequestedPaths();
        ASSERT_FALSE(asked.empty()) << c.address << ": nothing reached the server";
        // Escapes may come with hex digits of either case.
        EXPECT_EQ(AsciiUpper(asked.back()), AsciiUpper(c.asked)) << c.address << ": " << c.why;
    }
    // "/dir" goes out without a slash and gets 404, whereas UrlTargetExists found the same address
    // by adding one.
    EXPECT_EQ(HttpTargetExists(server.Url("/dir")), 0) << "HttpTargetExists asks for the name as it is";
    EXPECT_EQ(UrlTargetExists(""), 0);
    EXPECT_EQ(UrlTargetExists("#top"), 0) << "nothing but a fragment";
    EXPECT_EQ(UrlTargetExists("mailto:x@127.0.0.1"), 0) << "not an http address";
}

TEST_F(HttpProbe, ServerThatNeverAnswersIsGivenUp)
{
    // With no handler the server takes the connection but sends no reply, so only the time-out can
    // end the probe.
    LoopbackHttpServer silent(nullptr);
    ASSERT_NE(silent.Port(), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(UrlTargetExists(silent.Url("/a.htm")), 0);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The bounds lie loosely around 4 s: the lower one catches a probe that fails at once, the
    // upper one leaves room for a busy machine.
    EXPECT_GE(seconds, 3.0) << "gave up before the time-out";
    EXPECT_LE(seconds, 10.0) << "waited far past the 4 s time-out";
}

TEST_F(HttpProbe, ATargetNoServerAnswersForIsToldFromAMissingOne)
{
    int port = 0;
    {
        LoopbackHttpServer gone(TestSite);
        // The port is noted before the server goes away at the end of the block, which leaves an
        // address where nothing listens.
        port = gone.Port();
    }
    ASSERT_NE(port, 0);
    const std::string closed = "http://127.0.0.1:" + std::to_string(port) + "/ok.htm";
    EXPECT_EQ(UrlTargetExists(closed), 0);
    EXPECT_EQ(ProbeUrlTarget(closed), UrlProbe::NoAnswer)
        << "nothing is known of a target no server answered for";

    LoopbackHttpServer server(TestSite);
    ASSERT_NE(server.Port(), 0);
    EXPECT_EQ(ProbeUrlTarget(server.Url("/ok.htm")), UrlProbe::Exists);
    EXPECT_EQ(ProbeUrlTarget(server.Url("/missing.htm")), UrlProbe::Missing);
    // Any answer from a server settles the matter, even an error of its own; NoAnswer is kept for
    // silence.
    EXPECT_EQ(ProbeUrlTarget(server.Url("/broken.htm")), UrlProbe::Missing) << "the server answered 500";
    EXPECT_EQ(ProbeUrlTarget(server.Url("/error.htm")), UrlProbe::Missing);
    // No server is asked for a mailto address, yet the verdict is Missing and not NoAnswer.
    EXPECT_EQ(ProbeUrlTarget("mailto:x@127.0.0.1"), UrlProbe::Missing);
}
