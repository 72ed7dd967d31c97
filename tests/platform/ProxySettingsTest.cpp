// The proxy settings walk over ordered values, and the two sources of the
// values on this system.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/ProxySettings.h"

namespace {

// Takes the whole 32-bit number, not a bool, so that a row can set bits above the lowest byte, as
// Enable(256 + 1) does.
ProxyValue Enable(uint32_t on)
{
    return ProxyValue::Number("ProxyEnable", on);
}
ProxyValue Server(const std::string& text)
{
    return ProxyValue::Text("ProxyServer", text);
}
ProxyValue Override(const std::string& text)
{
    return ProxyValue::Text("ProxyOverride", text);
}

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, since the text getenv
    // points to may not survive setenv. A null value removes the variable, which is different from
    // setting it to an empty text.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Scopes on the same name may nest: they end in reverse order, so each puts back what it
    // found. An inner scope that unsets ftp_proxy gives the outer scope's value back at its
    // closing brace.
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    // Empty when the variable did not exist before, which tells the destructor to unset it instead
    // of restoring a text.
    std::optional<std::string> m_old;
};

} // namespace

TEST(ReadInternetProxy, WalksTheValuesInTheirOrder)
{
    struct Case {
        bool found;
        // The order is part of the input, because a value that is too long ends the walk. An
        // Override placed before the overlong Server keeps its bypass text, while one placed after
        // it is lost.
        std::vector<ProxyValue> values;
        bool result;
        std::string proxy;
        std::string bypass;
        const char* why;
    };
    const Case cases[] = {
        {true,
         {Enable(1), Server("http=web:80;ftp=FTP.Example.COM:2121"), Override("*.lan;<local>")},
         true,
         "ftp=ftp://ftp.example.com:2121",
         "*.lan;<local>",
         "another scheme first, an upper-case ftp host second: lower-cased"},
        {true,
         {Enable(1), Server("http=web:80;ftp=f.lan:21")},
         true,
         "ftp=ftp://f.lan:21",
         "",
         "the ftp entry at the very end, no ';' after it"},
        {true, {Enable(1), Server("ftp=;http=web:80")}, true, "", "", "an empty ftp entry gives no proxy"},
        {true, {Server("ftp=f:21"), Override("*.x")}, true, "ftp=ftp://f:21", "*.x", "no ProxyEnable at all"},
        {true, {Enable(0), Server("ftp=f:21"), Override("*.x")}, false, "", "", "ProxyEnable 0"},
        {true,
         {Server("ftp=f:21"), Override("*.x"), Enable(0)},
         false,
         "",
         "",
         "a ProxyEnable 0 after ProxyServer still clears it"},
        {true,
         {Enable(256 + 1), Server("ftp=f:21")},
         true,
         "ftp=ftp://f:21",
         "",
         "only the first byte counts"},
        {true,
         {Enable(1), Server("web.proxy:8080")},
         true,
         "",
         "",
         "one server for all schemes names no ftp entry"},
        {true,
         {Enable(1), Server("sftp=s:22")},
         true,
         "ftp=ftp://s:22",
         "",
         "the search is a plain one: 'sftp=' holds 'ftp='"},
        {true,
         {ProxyValue::Text("proxyserver", "ftp=f:1")},
         true,
         "ftp=ftp://f:1",
         "",
         "names without regard to case"},
        {true,
         {Enable(1), Override("*.lan"), Server("ftp=" + std::string(226, 'h'))},
         true,
         "",
         "*.lan",
         "230 characters and the end mark pass the 230 bytes: the walk ends, what came before stays"},
        {true,
         {Enable(1), Server("ftp=" + std::string(225, 'h'))},
         true,
         "ftp=ftp://" + std::string(225, 'h'),
         "",
         "229 characters and the end mark fit exactly"},
        {true,
         {Enable(1), Server(std::string(231, 'x')), Override("*.lan")},
         true,
         "",
         "",
         "the values after a long one are not read"},
        {true,
         {ProxyValue::Text(std::string(260, 'n'), "x"), Server("ftp=f:21")},
         true,
         "",
         "",
         "a value name of 260 characters ends the walk too"},
        {true,
         {ProxyValue::Text("Other", "ftp=x"), Server("ftp=f:21")},
         true,
         "ftp=ftp://f:21",
         "",
         "other values are ignored"},
        {true, {}, true, "", "", "no values: true, both texts empty"},
        {false, {Enable(1), Server("ftp=f:21")}, false, "", "", "no settings at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both texts start filled, so a row that expects an empty result shows that the call
        // cleared them, also when it returns false.
        std::string proxy = "old";
        std::string bypass = "old";
        EXPECT_EQ(ReadInternetProxy(ProxySettings{c.found, c.values}, proxy, bypass, "ftp"), c.result);
        EXPECT_EQ(proxy, c.proxy);
        EXPECT_EQ(bypass, c.bypass);
    }
}

TEST(ReadInternetProxy, StartUpReadsTheFlagAndTheServerList)
{
    bool enabled = true;
    std::string server = "old";
    EXPECT_FALSE(ReadProxyEnableAndServer(ProxySettings{}, enabled, server));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(server, "");
    EXPECT_TRUE(
        ReadProxyEnableAndServer(ProxySettings{true, {Enable(1), Server("ftp=F:1")}}, enabled, server));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(server, "ftp=F:1") << "as stored";
    EXPECT_TRUE(
        ReadProxyEnableAndServer(ProxySettings{true, {Enable(0), Server("ftp=f:1")}}, enabled, server));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(server, "ftp=f:1");
}

TEST(ProxySettingsSources, EnvironmentTable)
{
    struct Case {
        const char* ftpProxy;
        const char* noProxy;
        bool result;
        const char* proxy;
        const char* bypass;
        const char* why;
    };
    const Case cases[] = {
        {"http://proxy.lan:3128/", "", true, "ftp=ftp://proxy.lan:3128", "", "the usual form"},
        {"http://bob:pw@proxy.lan:3128", "", true, "ftp=ftp://proxy.lan:3128", "", "credentials never kept"},
        {"proxy.lan:3128", "localhost,127.0.0.1, .corp", true, "ftp=ftp://proxy.lan:3128",
         "localhost;127.0.0.1;.corp", "no scheme; no_proxy's commas become ';'"},
        {"", "localhost", false, "", "", "no ftp proxy: no settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string proxy;
        std::string bypass;
        EXPECT_EQ(
            ReadInternetProxy(ProxySettingsFromEnvironment(c.ftpProxy, c.noProxy), proxy, bypass, "ftp"),
            c.result);
        EXPECT_EQ(proxy, c.proxy);
        EXPECT_EQ(bypass, c.bypass);
    }
}

TEST(ProxySettingsSources, GSettingsListing)
{
    // One line per key: schema, key, value, with texts in single quotes and numbers bare. The ftp
    // host and port come from separate lines and are joined to "ftp.corp.lan:2121"; the http pair
    // is there to show that it is not picked up.
    const std::string manual = "org.gnome.system.proxy autoconfig-url ''\n"
                               "org.gnome.system.proxy ignore-hosts ['localhost', '127.0.0.0/8', '::1']\n"
                               "org.gnome.system.proxy mode 'manual'\n"
                               "org.gnome.system.proxy.ftp host 'FTP.corp.lan'\n"
                               "org.gnome.system.proxy.ftp port 2121\n"
                               "org.gnome.system.proxy.http host 'web.corp.lan'\n"
                               "org.gnome.system.proxy.http port 8080\n";
    std::string proxy;
    std::string bypass;
    EXPECT_TRUE(ReadInternetProxy(ProxySettingsFromGSettings(manual), proxy, bypass, "ftp"));
    EXPECT_EQ(proxy, "ftp=ftp://ftp.corp.lan:2121");
    EXPECT_EQ(bypass, "localhost;127.0.0.0/8;::1");

    // Switched off: the mode is not 'manual' (an automatic configuration
    // script is not read).
    for (const char* mode : {"'none'", "'auto'"}) {
        // Each mode starts from a fresh copy, because the search needs 'manual' to be present. The
        // 8 is the length of that word with its two quotes; if it were not found, replace would
        // throw.
        std::string off = manual;
        off.replace(off.find("'manual'"), 8, mode);
        EXPECT_FALSE(ReadInternetProxy(ProxySettingsFromGSettings(off), proxy, bypass, "ftp")) << mode;
        // The text still held the proxy of the manual listing before the loop, so this shows that
        // a switched-off mode clears it.
        EXPECT_EQ(proxy, "");
    }
    // Manual, but only a web proxy: no ftp entry.
    std::string webOnly = manual;
    // The 14 covers the host name and its quotes. The port line stays in the listing, so a port
    // without a host must not produce an ftp entry.
    webOnly.replace(webOnly.find("'FTP.corp.lan'"), 14, "''");
    EXPECT_TRUE(ReadInternetProxy(ProxySettingsFromGSettings(webOnly), proxy, bypass, "ftp"));
    EXPECT_EQ(proxy, "");
    // An empty list and a quote inside a host name as gsettings prints them.
    EXPECT_TRUE(ReadInternetProxy(ProxySettingsFromGSettings("org.gnome.system.proxy mode 'manual'\n"
                                                             "org.gnome.system.proxy ignore-hosts @as []\n"
                                                             "org.gnome.system.proxy.ftp host \"it's\"\n"),
                                  proxy, bypass, "ftp"));
    // The listing has no port line, so the address ends after the host with no colon.
    EXPECT_EQ(proxy, "ftp=ftp://it's");
    EXPECT_EQ(bypass, "");
    // No schema (gsettings failed or printed nothing): no settings.
    EXPECT_FALSE(ProxySettingsFromGSettings("").found);
}

// The environment wins over GNOME's settings, read afresh each time.
TEST(ProxySettingsSources, TheSystemReadsTheEnvironmentFirst)
{
    ScopedEnv lower("ftp_proxy", "http://envproxy:3128");
    // Removed so that a value from the machine running the test cannot take part.
    ScopedEnv upper("FTP_PROXY", nullptr);
    ScopedEnv bypassLower("no_proxy", "localhost,.lan");
    std::string proxy;
    std::string bypass;
    EXPECT_TRUE(ReadInternetProxy(ReadSystemProxyValues(), proxy, bypass, "ftp"));
    EXPECT_EQ(proxy, "ftp=ftp://envproxy:3128");
    EXPECT_EQ(bypass, "localhost;.lan");
    {
        // The lower-case name has to go before the upper-case one can be seen to work. Both return
        // to their outer state at the end of this block.
        ScopedEnv none("ftp_proxy", nullptr);
        ScopedEnv other("FTP_PROXY", "other:21");
        EXPECT_TRUE(ReadInternetProxy(ReadSystemProxyValues(), proxy, bypass, "ftp"));
        EXPECT_EQ(proxy, "ftp=ftp://other:21") << "the upper-case name too";
    }
    // Without the environment, a missing gsettings gives no settings.
    ScopedEnv none("ftp_proxy", nullptr);
    // With this PATH no gsettings program can be found. The read gets that far only because both
    // spellings of the ftp variable are unset at this point, the upper-case one by the scope at
    // the top of the test.
    ScopedEnv path("PATH", "/nonexistent");
    EXPECT_FALSE(ReadSystemProxyValues().found);
}

// Start-up reads run gsettings once per process: every application object
// a process makes after the first (each editing test makes one) reuses the
// answer, and a transfer's read runs it afresh.
TEST(ProxySettingsSources, StartUpRunsGsettingsOncePerProcess)
{
    // The process id keeps test processes that run at the same time out of each other's folder and
    // run count.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("proxy-gsettings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path runs = folder / "runs";
    {
        // The inner block closes the stream, so the script is completely written before it is run;
        // Linux also refuses to execute a file that is still open for writing.
        std::ofstream script(folder / "gsettings");
        // Each run appends one line to the runs file, which is what the test counts. The shell is
        // named by its full path and echo is built into it, so the script works although PATH
        // holds only this folder.
        script << "#!/bin/sh\necho run >> '" << runs.string() << "'\n"
               << "echo \"org.gnome.system.proxy mode 'manual'\"\n"
               << "echo \"org.gnome.system.proxy.ftp host 'ftp.corp.lan'\"\n"
               << "echo \"org.gnome.system.proxy.ftp port 2121\"\n";
    }
    std::filesystem::permissions(folder / "gsettings", std::filesystem::perms::owner_all);
    // Counts the lines written so far. Before the first run the file does not exist, the stream
    // fails to open and the result is 0.
    const auto count = [&runs] {
        std::ifstream in(runs);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            ++n;
        return n;
    };
    ScopedEnv lower("ftp_proxy", nullptr);
    ScopedEnv upper("FTP_PROXY", nullptr);
    ScopedEnv path("PATH", folder.c_str());
    // This may be an answer kept from an earlier read in the process, so the loop compares with it
    // and not with the values the script prints.
    const ProxySettings first = ReadStartupProxyValues();
    for (int i = 0; i < 5; ++i) {
        const ProxySettings again = ReadStartupProxyValues();
        // Stops the test on a different size, since the loop below indexes both lists by the first
        // one's length.
        ASSERT_EQ(again.values.size(), first.values.size());
        for (std::size_t v = 0; v < first.values.size(); ++v)
            EXPECT_EQ(again.values[v].data, first.values[v].data);
    }
    // An earlier test in this process may have made the first read.
    EXPECT_LE(count(), 1) << "gsettings ran for each start-up read";
    // May be 0 or 1, depending on whether an earlier test made the start-up read, so the fresh
    // read is checked as an increase of one.
    const int before = count();
    std::string proxy;
    std::string bypass;
    EXPECT_TRUE(ReadInternetProxy(ReadSystemProxyValues(), proxy, bypass, "ftp"));
    EXPECT_EQ(proxy, "ftp=ftp://ftp.corp.lan:2121") << "a transfer reads the settings as they are now";
    EXPECT_EQ(count(), before + 1);
    std::filesystem::remove_all(folder);
}
