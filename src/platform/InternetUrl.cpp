// Addresses and proxy texts of the internet layer: splitting an address,
// hiding its credentials, choosing the proxy for a scheme.
#include <cctype>
#include <cstring>
#include <cstdint>
#include <limits>

#include "platform/Internet.h"
#include "util/AsciiText.h"
#include "util/UrlHelpers.h"
#include "util/Utf8.h"

namespace {

// The schemes ParseInternetUrl accepts, with the port used when the address names none. They are
// written in lower case because the scheme is lowered before it is compared.
struct KnownService {
    const char* scheme;
    InternetService service;
    int port;
};
constexpr KnownService kServices[] = {
    {"ftp", InternetService::Ftp, 21},
    {"http", InternetService::Http, 80},
    {"https", InternetService::Https, 443},
    {"file", InternetService::File, 0},
};

// Where the authority of "scheme://authority/..." begins and ends; false
// when the text has no "scheme://".
bool FindAuthority(const std::string& address, size_t& begin, size_t& end)
{
    const size_t mark = address.find("://");
    if (mark == std::string::npos || mark == 0)
        return false;
    // Keeps a "://" further inside ordinary text from passing as an address, since a blank or
    // slash before it fails the test.
    for (size_t i = 0; i < mark; ++i) {
        const char c = address[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    begin = mark + 3;
    end = address.find_first_of("/?#", begin);
    if (end == std::string::npos)
        end = address.size();
    return true;
}

// Refuses an empty name, control characters, blanks and a few delimiters. The cast to unsigned
// matters: the bytes of a non-ASCII name are above 127 and pass, where a signed char would count
// them as below the blank.
bool ValidServerName(const std::string& server)
{
    if (server.empty())
        return false;
    for (const char c : server)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\\' || c == '@' || c == '"' || c == '<' || c == '>')
            return false;
    return true;
}

} // namespace

bool ParseInternetUrl(const std::string& address, ParsedUrl& url)
{
    url = ParsedUrl{};
    const std::string text = ascii::Trim(address);
    size_t begin = 0;
    size_t end = 0;
    if (!FindAuthority(text, begin, end))
        return false;
    // begin lies just past "://", so taking off 3 leaves the scheme alone.
    const std::string scheme = AsciiLower(text.substr(0, begin - 3));
    const KnownService* known = nullptr;
    for (const KnownService& s : kServices)
        if (scheme == s.scheme)
            known = &s;
    if (!known)
        return false;

    std::string authority = text.substr(begin, end - begin);
    // The credentials end at the last '@': a password may hold one.
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        const std::string info = authority.substr(0, at);
        // The first ':' splits the name from the password, so "me:a:b" has the password "a:b".
        // Escapes are decoded only after the split, so an escaped ':' or '@' does not act as a
        // separator.
        const size_t colon = info.find(':');
        url.user = DecodePercentEscapes(info.substr(0, colon));
        if (colon != std::string::npos)
            url.password = DecodePercentEscapes(info.substr(colon + 1));
        authority = authority.substr(at + 1);
    }

    // "[v6 address]:port" keeps its brackets out of the server name.
    std::string portText;
    // Tested first because a v6 address is itself full of colons: "[::1]:80" gives server "::1"
    // and port text "80", and anything but a ':' after the bracket is refused.
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos)
            return false;
        url.server = authority.substr(1, close - 1);
        const std::string rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':')
                return false;
            portText = rest.substr(1);
        }
    } else {
        // Without a colon the position is npos, and substr then takes the whole authority.
        const size_t colon = authority.rfind(':');
        url.server = authority.substr(0, colon);
        if (colon != std::string::npos)
            portText = authority.substr(colon + 1);
    }
    if (!ValidServerName(url.server)) {
        url = ParsedUrl{};
        return false;
    }
    // The default stands when no port text was found, which includes "h:" with nothing after the
    // colon.
    url.port = known->port;
    if (!portText.empty()) {
        // Length and digits are checked before std::stoi, so it sees at most 99999 and can neither
        // throw nor overflow. The range test then refuses 0 and values above 65535.
        if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(portText) < 1 || std::stoi(portText) > std::numeric_limits<uint16_t>::max()) {
            url = ParsedUrl{};
            return false;
        }
        url.port = std::stoi(portText);
    }
    url.service = known->service;
    url.object = text.substr(end);
    if (url.object.empty() || url.object.front() != '/')
        url.object = "/" + url.object;
    return true;
}

std::string StripUrlCredentials(const std::string& address)
{
    size_t begin = 0;
    size_t end = 0;
    if (!FindAuthority(address, begin, end))
        return address;
    const size_t at = address.rfind('@', end - 1);
    if (at == std::string::npos || at < begin || end == begin)
        return address;
    return address.substr(0, begin) + address.substr(at + 1);
}

std::string StripTextCredentials(const std::string& text)
{
    std::string out;
    size_t done = 0;
    for (size_t mark = text.find("://"); mark != std::string::npos; mark = text.find("://", mark + 3)) {
        // The scheme: the letters, digits, '+', '-' and '.' just before.
        size_t scheme = mark;
        while (scheme > 0) {
            const char c = text[scheme - 1];
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
                break;
            --scheme;
        }
        if (scheme == mark)
            continue;
        // The authority ends at a path, query or fragment, or where the
        // address ends in the text.
        const size_t begin = mark + 3;
        size_t end = begin;
        // strchr also finds the terminator of its list, so a null byte in the text ends the
        // authority as well.
        while (end < text.size() && !std::strchr("/?#\"'<> \t\r\n", text[end]))
            ++end;
        const size_t at = text.rfind('@', end == begin ? begin : end - 1);
        if (at == std::string::npos || at < begin || at >= end)
            continue;
        out.append(text, done, begin - done);
        done = at + 1;
        mark = at;
    }
    out.append(text, done, std::string::npos);
    return out;
}

CInternetSession::CInternetSession(std::string agent, std::string proxy, std::string bypass)
    : m_strAgent(std::move(agent)), m_strProxy(std::move(proxy)), m_strBypass(std::move(bypass))
{
}

std::string ProxyForScheme(const std::string& proxyText, const std::string& scheme)
{
    const std::string text = ascii::Trim(proxyText);
    std::string chosen;
    if (text.find('=') == std::string::npos) {
        chosen = text;
    } else {
        // The '=' is part of what is compared, so "http" does not pick up an entry for "https".
        const std::string wanted = AsciiLower(scheme) + "=";
        size_t start = 0;
        // The first entry with a value wins; an empty one such as "http=" lets the search go on.
        while (start < text.size() && chosen.empty()) {
            size_t stop = text.find_first_of("; \t", start);
            if (stop == std::string::npos)
                stop = text.size();
            const std::string entry = text.substr(start, stop - start);
            if (ascii::StartsWithNoCase(entry, wanted))
                chosen = entry.substr(wanted.size());
            start = stop + 1;
        }
    }
    // An "ftp://" or "http://" proxy is a web proxy named by its host.
    for (const char* plain : {"ftp://", "http://"})
        if (ascii::StartsWithNoCase(chosen, plain))
            chosen = chosen.substr(std::string(plain).size());
    while (!chosen.empty() && chosen.back() == '/')
        chosen.pop_back();
    return chosen;
}

// Tests the host against each entry of the list, ignoring case, and stops at the first match. An
// empty list bypasses nothing.
bool ProxyBypassed(const std::string& host, const std::string& bypass)
{
    const std::string name = AsciiLower(host);
    size_t start = 0;
    while (start < bypass.size()) {
        size_t stop = bypass.find_first_of(";, \t\r\n", start);
        if (stop == std::string::npos)
            stop = bypass.size();
        std::string entry = AsciiLower(bypass.substr(start, stop - start));
        // Moved on before the tests because several of them use continue; otherwise the loop would
        // stay on the same entry.
        start = stop + 1;
        if (entry.empty())
            continue;
        if (entry == "*")
            return true;
        // "<local>" stands for host names without a dot.
        if (entry == "<local>") {
            if (name.find('.') == std::string::npos)
                return true;
            continue;
        }
        // "*.a.com" becomes ".a.com" and shares the next test, which takes "x.a.com" and also
        // "a.com" itself.
        if (entry.starts_with("*."))
            entry = entry.substr(1);
        if (entry.front() == '.') {
            if (name.ends_with(entry) || name == entry.substr(1))
                return true;
            continue;
        }
        // A bare "a.com" covers its subdomains too. The dot put in front keeps "xa.com" from
        // matching.
        if (name == entry || name.ends_with("." + entry))
            return true;
    }
    return false;
}
