// The user's internet proxy: the system's settings as an ordered list of
// named values, the walk that turns them into the proxy and bypass texts
// of a scheme, and where the values come from on this system (the
// environment's ftp_proxy and no_proxy, else GNOME's proxy settings).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One value of the proxy settings: a text, or a 32-bit number kept as its
// four bytes, lowest first.
struct ProxyValue {
    std::string name;
    std::string data;
    bool number = false;
    static ProxyValue Text(std::string name, std::string text)
    {
        return {std::move(name), std::move(text), false};
    }
    static ProxyValue Number(std::string name, uint32_t value);
};

// The settings in their stored order; found is false when the system keeps
// none at all.
struct ProxySettings {
    bool found = false;
    std::vector<ProxyValue> values;
};

// The longest value name (with its end mark) and the most data bytes (a
// text's with its end mark) that the walk reads; a longer one ends it.
constexpr size_t kProxyNameChars = 260;
constexpr size_t kProxyDataBytes = 230;

// The proxy for scheme: proxy becomes "scheme=scheme://entry" when the
// "ProxyServer" value (lower-cased) holds "scheme=" followed by a
// non-empty entry up to the next ";"; bypass is the "ProxyOverride" value
// as stored. False, both texts empty, when there are no settings or a
// "ProxyEnable" whose first byte is not 1 comes up; true otherwise, even
// with both texts empty. Values are read in order and a value too long for
// the walk ends it.
bool ReadInternetProxy(const ProxySettings& settings, std::string& proxy, std::string& bypass,
                       const std::string& scheme);

// What start-up reads of the same values: enabled when a "ProxyEnable"
// with first byte 1 comes up, and the "ProxyServer" text as stored. False
// when there are no settings.
bool ReadProxyEnableAndServer(const ProxySettings& settings, bool& enabled, std::string& proxyServer);

// The settings an ftp_proxy (or FTP_PROXY) address and a no_proxy list
// give: enabled, "ProxyServer" "ftp=host:port" (scheme, credentials and a
// closing "/" dropped) and "ProxyOverride" the list with ";" between
// hosts. None without an ftp proxy.
ProxySettings ProxySettingsFromEnvironment(const std::string& ftpProxy, const std::string& noProxy);

// The settings that GNOME's "org.gnome.system.proxy" gives, from the lines
// of `gsettings list-recursively org.gnome.system.proxy` ("schema key
// value"): enabled when the mode is 'manual', the ftp host and port as
// "ProxyServer", the ignore-hosts as "ProxyOverride". None without lines.
ProxySettings ProxySettingsFromGSettings(const std::string& listing);

// This system's settings: the environment's when it names an ftp proxy,
// else GNOME's, read by running gsettings (no settings when it is
// missing or fails).
ProxySettings ReadSystemProxyValues();

// The same as start-up reads them: the environment each time, GNOME's
// settings once per process (the first read's answer serves the later
// ones).
ProxySettings ReadStartupProxyValues();
