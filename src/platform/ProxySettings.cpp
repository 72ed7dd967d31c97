/*
 * Turns the proxy settings of two sources into one form, an ordered list of named values, and
 * reads that list back. The environment is tried first; the output of gsettings is parsed only
 * when no ftp proxy comes from there. Both builders emit the enabling number before the server and
 * bypass texts, and the two readers walk the values in order, so a value's place in the list can
 * matter. A result with found false means that a source has nothing to say, which is what lets the
 * next source be tried.
 */
#include "platform/ProxySettings.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cerrno>
#include <map>

#include "util/AsciiText.h"
#include "util/Utf8.h"

extern char** environ;

namespace {

const char kEnable[] = "ProxyEnable";
const char kServer[] = "ProxyServer";
const char kOverride[] = "ProxyOverride";

// The walk stops at a value the system could not hand over whole.
bool FitsTheWalk(const ProxyValue& value)
{
    // A text needs one more byte for its end mark, a number does not: a text of 229 bytes fits the
    // limit of 230, one of 230 does not.
    const size_t bytes = value.data.size() + (value.number ? 0 : 1);
    return value.name.size() + 1 <= kProxyNameChars && bytes <= kProxyDataBytes;
}

bool Enabled(const ProxyValue& value)
{
    // Only the first byte counts. The number 1 is stored as 1, 0, 0, 0 and enables; 256 is stored
    // as 0, 1, 0, 0 and does not, nor does the text "1", whose byte is 49.
    return !value.data.empty() && value.data[0] == 1;
}

// "host:port" of a proxy address such as "http://user:pw@host:3128/".
std::string HostAndPort(std::string address)
{
    address = ascii::Trim(address);
    // The scheme goes first, since the cut at "/" would otherwise stop inside "://". The example
    // becomes "user:pw@host:3128/", then "user:pw@host:3128", then "host:3128".
    const size_t scheme = address.find("://");
    if (scheme != std::string::npos)
        address = address.substr(scheme + 3);
    address = address.substr(0, address.find('/'));
    // The last "@" is the one that ends the credentials, so an "@" within the password is dropped
    // along with them.
    const size_t at = address.rfind('@');
    if (at != std::string::npos)
        address = address.substr(at + 1);
    return address;
}

// A text value as gsettings prints it: 'text' (or "text" when it holds a
// quote), backslash escapes read.
std::string UnquoteVariant(const std::string& value, size_t& at)
{
    std::string text;
    // Without an opening quote the result is empty and at does not move; VariantList relies on
    // that to notice an item that is not a text.
    if (at >= value.size() || (value[at] != '\'' && value[at] != '"'))
        return text;
    const char quote = value[at++];
    while (at < value.size() && value[at] != quote) {
        // Skipping the backslash takes the next character as it is, so an escaped quote does not
        // end the text.
        if (value[at] == '\\' && at + 1 < value.size())
            ++at;
        text += value[at++];
    }
    ++at;
    return text;
}

std::string VariantText(const std::string& value)
{
    size_t at = 0;
    return UnquoteVariant(value, at);
}

// ['a', 'b'] as "a;b".
std::string VariantList(const std::string& value)
{
    std::string list;
    // Starting at the bracket passes over a type prefix: an empty list printed as "@as []" gives
    // an empty text.
    size_t at = value.find('[');
    if (at == std::string::npos)
        return list;
    ++at;
    while (at < value.size()) {
        while (at < value.size() && (value[at] == ' ' || value[at] == ','))
            ++at;
        if (at >= value.size() || value[at] == ']')
            break;
        const std::string item = UnquoteVariant(value, at);
        if (!item.empty())
            list += (list.empty() ? "" : ";") + item;
        // An unquoted item leaves at where it was, so without this break the loop would never end.
        if (at < value.size() && value[at] != ',' && value[at] != ']' && value[at] != ' ')
            break; // not a list of texts
    }
    return list;
}

// Runs a program found on the PATH, without a shell, and gives its
// standard output; nothing when it is missing, fails or takes too long.
std::optional<std::string> RunProgram(const std::vector<std::string>& args)
{
    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started program, which gets the
    // write end only as its standard output.
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or read would never report the end of the output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::string text;
    bool whole = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until) {
        // Waiting in slices of 100 ms lets the loop look at the three-second deadline even when
        // the program prints nothing.
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            // Only a read of 0 bytes, the end of the output, makes the text whole; a read error or
            // the deadline leaves it false.
            whole = n == 0;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    // A program that may still be running is killed first, because the wait below has no time
    // limit of its own.
    if (!whole)
        kill(pid, SIGKILL);
    int status = 0;
    // The child is waited for on failure too, so that no zombie stays behind; a wait interrupted
    // by a signal is repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

std::string Environment(const char* lower, const char* upper)
{
    const char* value = std::getenv(lower);
    // A lower-case variable that is set but empty counts as missing, and the upper-case one is
    // tried.
    if (!value || !*value)
        value = std::getenv(upper);
    return value ? value : "";
}

} // namespace

ProxyValue ProxyValue::Number(std::string name, uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return {std::move(name), bytes, true};
}

bool ReadInternetProxy(const ProxySettings& settings, std::string& proxy, std::string& bypass,
                       const std::string& scheme)
{
    proxy.clear();
    bypass.clear();
    if (!settings.found)
        return false;
    for (const ProxyValue& value : settings.values) {
        // What was read before the overlong value is kept, and the result is still true.
        if (!FitsTheWalk(value))
            break;
        if (ascii::EqualsNoCase(value.name, kEnable)) {
            if (!Enabled(value)) {
                // The server or bypass text may have come before this value in the list, so both
                // are cleared again.
                proxy.clear();
                bypass.clear();
                return false;
            }
        } else if (ascii::EqualsNoCase(value.name, kServer)) {
            const std::string servers = AsciiLower(value.data);
            const size_t at = servers.find(scheme + "=");
            if (at != std::string::npos) {
                const size_t start = at + scheme.size() + 1;
                // Without a further ";" the count is far larger than the text, and substr takes
                // all that is left.
                const std::string entry = servers.substr(start, servers.find(';', start) - start);
                if (!entry.empty())
                    proxy = scheme + "=" + scheme + "://" + entry;
            }
        } else if (ascii::EqualsNoCase(value.name, kOverride)) {
            bypass = value.data;
        }
    }
    return true;
}

// Unlike ReadInternetProxy, a "ProxyEnable" that is off does not end this walk: the server text is
// still handed out, with enabled telling whether it is in force.
bool ReadProxyEnableAndServer(const ProxySettings& settings, bool& enabled, std::string& proxyServer)
{
    enabled = false;
    proxyServer.clear();
    if (!settings.found)
        return false;
    for (const ProxyValue& value : settings.values) {
        if (!FitsTheWalk(value))
            break;
        if (ascii::EqualsNoCase(value.name, kEnable) && Enabled(value))
            enabled = true;
        else if (ascii::EqualsNoCase(value.name, kServer))
            proxyServer = value.data;
    }
    return true;
}

ProxySettings ProxySettingsFromEnvironment(const std::string& ftpProxy, const std::string& noProxy)
{
    ProxySettings settings;
    const std::string server = HostAndPort(ftpProxy);
    if (server.empty())
        return settings;
    settings.found = true;
    settings.values.push_back(ProxyValue::Number(kEnable, 1));
    settings.values.push_back(ProxyValue::Text(kServer, "ftp=" + server));
    if (!ascii::Trim(noProxy).empty()) {
        std::string list;
        size_t start = 0;
        while (start <= noProxy.size()) {
            size_t stop = noProxy.find_first_of(", \t", start);
            if (stop == std::string::npos)
                stop = noProxy.size();
            const std::string host = noProxy.substr(start, stop - start);
            // Separators in a row give empty pieces, which are skipped: "a, b" is cut into "a", ""
            // and "b" and becomes "a;b".
            if (!host.empty())
                list += (list.empty() ? "" : ";") + host;
            start = stop + 1;
        }
        settings.values.push_back(ProxyValue::Text(kOverride, list));
    }
    return settings;
}

ProxySettings ProxySettingsFromGSettings(const std::string& listing)
{
    std::map<std::string, std::string> keys;
    size_t start = 0;
    while (start < listing.size()) {
        size_t stop = listing.find('\n', start);
        if (stop == std::string::npos)
            stop = listing.size();
        const std::string line = listing.substr(start, stop - start);
        start = stop + 1;
        // The key is everything up to the second space, schema and key name together:
        // "org.gnome.system.proxy.ftp port 3128" stores "3128" under "org.gnome.system.proxy.ftp
        // port".
        const size_t first = line.find(' ');
        const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second != std::string::npos)
            keys[line.substr(0, second)] = line.substr(second + 1);
    }
    ProxySettings settings;
    const auto mode = keys.find("org.gnome.system.proxy mode");
    if (mode == keys.end())
        return settings;
    settings.found = true;
    // Any other mode, such as 'none' or 'auto', still counts as settings found, but with the proxy
    // off.
    settings.values.push_back(ProxyValue::Number(kEnable, VariantText(mode->second) == "manual" ? 1 : 0));
    // Looking up a missing key with [] adds an empty text, which reads as no host, port 0 and no
    // ignored hosts.
    const std::string host = VariantText(keys["org.gnome.system.proxy.ftp host"]);
    const int port = std::atoi(keys["org.gnome.system.proxy.ftp port"].c_str());
    // Host 'proxy.lan' and port 3128 give "ftp=proxy.lan:3128"; port 0 leaves the port out, and an
    // empty host gives an empty server text.
    settings.values.push_back(ProxyValue::Text(
        kServer, host.empty() ? "" : "ftp=" + host + (port > 0 ? ":" + std::to_string(port) : "")));
    settings.values.push_back(
        ProxyValue::Text(kOverride, VariantList(keys["org.gnome.system.proxy ignore-hosts"])));
    return settings;
}

namespace {

ProxySettings FromEnvironment()
{
    return ProxySettingsFromEnvironment(Environment("ftp_proxy", "FTP_PROXY"), Environment("no_proxy", "NO_PROXY"));
}

ProxySettings FromDesktop()
{
    const std::optional<std::string> listing =
        RunProgram({"gsettings", "list-recursively", "org.gnome.system.proxy"});
    return listing ? ProxySettingsFromGSettings(*listing) : ProxySettings{};
}

} // namespace

// Without an ftp proxy in the environment each call starts gsettings anew, and the caller waits
// for it.
ProxySettings ReadSystemProxyValues()
{
    ProxySettings settings = FromEnvironment();
    return settings.found ? settings : FromDesktop();
}

ProxySettings ReadStartupProxyValues()
{
    ProxySettings settings = FromEnvironment();
    if (settings.found)
        return settings;
    // Running gsettings costs a process: one start-up read per process runs
    // it, every later one (another application object) reuses its answer.
    static const ProxySettings desktop = FromDesktop();
    // A failed first read is kept as well: the process then goes on without desktop settings.
    return desktop;
}
