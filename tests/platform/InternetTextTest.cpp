// The internet layer's texts: addresses, listing lines, proxy texts.
#include <gtest/gtest.h>

#include "platform/Internet.h"

TEST(ParseInternetUrl, Table)
{
    struct Case {
        const char* address;
        bool ok;
        InternetService service;
        const char* server;
        int port;
        const char* object;
        const char* user;
        const char* password;
        const char* why;
    };
    using S = InternetService;
    const Case cases[] = {
        {"ftp://ftp.example.com/pub/a.htm", true, S::Ftp, "ftp.example.com", 21, "/pub/a.htm", "", "",
         "plain FTP"},
        {"ftp://127.0.0.1:2121/x", true, S::Ftp, "127.0.0.1", 2121, "/x", "", "", "the port written is kept"},
        {"FTP://Host/", true, S::Ftp, "Host", 21, "/", "", "", "scheme without regard to case"},
        {"ftp://host", true, S::Ftp, "host", 21, "/", "", "", "no path: the root"},
        {"http://www.example.com", true, S::Http, "www.example.com", 80, "/", "", "", "http's port"},
        {"https://example.com/a?b=c#d", true, S::Https, "example.com", 443, "/a?b=c#d", "", "",
         "query and fragment stay in the object"},
        {"http://example.com?q=1", true, S::Http, "example.com", 80, "/?q=1", "", "",
         "a query right after the host"},
        {"ftp://bob:s3cret@host:21/site/", true, S::Ftp, "host", 21, "/site/", "bob", "s3cret",
         "credentials"},
        {"ftp://bob@host/x", true, S::Ftp, "host", 21, "/x", "bob", "", "a user without a password"},
        {"ftp://bob:p@ss@host/x", true, S::Ftp, "host", 21, "/x", "bob", "p@ss",
         "the last '@' ends the credentials"},
        {"ftp://b%40x:p%3Aw@host/", true, S::Ftp, "host", 21, "/", "b@x", "p:w",
         "escaped credentials are decoded"},
        {"ftp://host/a%20b/c d.htm", true, S::Ftp, "host", 21, "/a%20b/c d.htm", "", "",
         "the object keeps its escapes and blanks"},
        {"http://[::1]:8080/x", true, S::Http, "::1", 8080, "/x", "", "", "an IPv6 address in brackets"},
        {"  ftp://host/x  ", true, S::Ftp, "host", 21, "/x", "", "", "blanks around are dropped"},
        {"ftp://host:/x", true, S::Ftp, "host", 21, "/x", "", "", "an empty port is the standard one"},
        {"www.example.com/a.htm", false, S::Unknown, "", 0, "", "", "",
         "no scheme: the caller puts one in front"},
        {"ftp:/host/x", false, S::Unknown, "", 0, "", "", "", "one slash is no address"},
        {"gopher://host/", false, S::Unknown, "", 0, "", "", "", "an unknown scheme"},
        {"mailto:bob@example.com", false, S::Unknown, "", 0, "", "", "", "mail is no internet file"},
        {"ftp:///x", false, S::Unknown, "", 0, "", "", "", "no server"},
        {"ftp://user:pw@/x", false, S::Unknown, "", 0, "", "", "", "credentials but no server"},
        {"ftp://host:99999/", false, S::Unknown, "", 0, "", "", "", "a port out of range"},
        {"ftp://host:21a/", false, S::Unknown, "", 0, "", "", "", "a port with letters"},
        {"ftp://bad host/x", false, S::Unknown, "", 0, "", "", "", "a blank in the server name"},
        {"", false, S::Unknown, "", 0, "", "", "", "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " (" + c.why + ")");
        ParsedUrl url;
        url.server = "left over";
        ASSERT_EQ(ParseInternetUrl(c.address, url), c.ok);
        EXPECT_EQ(url.service, c.service);
        EXPECT_EQ(url.server, c.server);
        EXPECT_EQ(url.port, c.port);
        EXPECT_EQ(url.object, c.object);
        EXPECT_EQ(url.user, c.user);
        EXPECT_EQ(url.password, c.password);
    }
}

TEST(StripUrlCredentials, Table)
{
    struct Case {
        const char* address;
        const char* shown;
        const char* why;
    };
    const Case cases[] = {
        {"ftp://bob:s3cret@host/site/", "ftp://host/site/", "user and password go"},
        {"ftp://bob@host:2121/", "ftp://host:2121/", "a user alone goes, the port stays"},
        {"ftp://bob:p@ss@host/", "ftp://host/", "a password holding '@'"},
        {"ftp://host/a@b.htm", "ftp://host/a@b.htm", "an '@' in the path is no credential"},
        {"http://host/?mail=a@b", "http://host/?mail=a@b", "nor in the query"},
        {"ftp://host/", "ftp://host/", "nothing to hide"},
        {"mailto:bob@example.com", "mailto:bob@example.com", "not an address with a server"},
        {"host/x", "host/x", "no scheme"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripUrlCredentials(c.address), c.shown) << c.why;
}

// Messages lose the log-in of every address they quote, and nothing else:
// a password's letters inside other words stay.
TEST(StripTextCredentials, Table)
{
    struct Case {
        const char* text;
        const char* shown;
        const char* why;
    };
    const Case cases[] = {
        {"Cannot open ftp://bob:pion@host/pioneer.htm: Login denied.",
         "Cannot open ftp://host/pioneer.htm: Login denied.", "the log-in goes, the page name stays whole"},
        {"from http://a:b@one/ to ftp://c@two:21/x", "from http://one/ to ftp://two:21/x", "every address"},
        {"<ftp://bob:s3cret@host>", "<ftp://host>", "an address ending at its bracket"},
        {"\"ftp://bob:s3@cret@host/\" refused", "\"ftp://host/\" refused", "a password holding '@'"},
        {"mail bob@example.com about ftp://host/a@b.htm", "mail bob@example.com about ftp://host/a@b.htm",
         "an '@' outside an address's log-in stays"},
        {"://x@y and ftp:// alone", "://x@y and ftp:// alone", "no scheme, no server"},
        {"", "", "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripTextCredentials(c.text), c.shown) << c.why;
}

TEST(ParseFtpListLine, Table)
{
    struct Case {
        const char* line;
        bool ok;
        const char* name;
        bool folder;
        bool link;
        long long size;
        const char* why;
    };
    const Case cases[] = {
        // pyftpdlib's own lines (owner and group names, "Dec 17 16:32").
        {"-rw-r--r--   1 root     root            3 Dec 17 16:32 a b.txt", true, "a b.txt", false, false, 3,
         "pyftpdlib: a name with a blank"},
        {"lrwxrwxrwx   1 root     root            7 Dec 17 16:32 link -> a b.txt", true, "link", false, true,
         7, "pyftpdlib: a symbolic link loses its target"},
        {"drwxr-xr-x   2 root     root         4096 Dec 17 16:32 sub", true, "sub", true, false, 4096,
         "pyftpdlib: a folder"},
        {"-rw-r--r--   1 root     root            2 Dec 17 16:32 caf\xc3\xa9.htm", true, "caf\xc3\xa9.htm",
         false, false, 2, "pyftpdlib: UTF-8 bytes"},
        // vsftpd's lines (numeric ids).
        {"drwxr-xr-x    2 1        1            4096 Dec 17 16:07 d d", true, "d d", true, false, 4096,
         "vsftpd: a folder with a blank"},
        {"-rw-r--r--    1 0        0               3 Dec 17 16:06 x.txt", true, "x.txt", false, false, 3,
         "vsftpd: a file"},
        {"-rw-r--r--    1 0        0         5000000000 Jan  1  2019 huge.iso", true, "huge.iso", false,
         false, 5000000000LL, "a year instead of a time, and a size past 32 bits"},
        {"-rw-r--r-- 1 owner 12 Mar 3 2001 nogroup.htm", true, "nogroup.htm", false, false, 12,
         "no group column"},
        {"-rw-r--r-- 1 u g 12 Mar 3 12:00   lead.htm", true, "  lead.htm", false, false, 12,
         "blanks at the name's start belong to it"},
        {"-rw-r--r-- 1 u g 12 Mar 3 12:00 trail.htm  ", true, "trail.htm  ", false, false, 12,
         "and at its end"},
        {"-rw-r--r-- 1 u g 12 Mar 3 12:00 Jan 1 12:00 x", true, "Jan 1 12:00 x", false, false, 12,
         "a name that looks like a date"},
        {"-rw-r--r-- 1 u g 12 2020-01-31 09:15 iso.htm", true, "iso.htm", false, false, 12, "an ISO date"},
        {"-rw-r--r-- 1 u g 12 Dec 17 16:32 dos.htm\r", true, "dos.htm", false, false, 12,
         "a line end of CR LF"},
        // MS-DOS form (IIS and others).
        {"01-31-20  09:15PM       <DIR>          My Folder", true, "My Folder", true, false, 0,
         "MS-DOS: a folder with a blank"},
        {"12-01-2019  11:02AM              1234 report 2019.htm", true, "report 2019.htm", false, false, 1234,
         "MS-DOS: a four-digit year and a file"},
        // Lines that name nothing.
        {"total 12", false, "", false, false, 0, "the block count"},
        {"", false, "", false, false, 0, "a blank line"},
        {"   ", false, "", false, false, 0, "blanks only"},
        {"-rw-r--r-- 1 u g 12 Dec 17 16:32", false, "", false, false, 0, "no name"},
        {"garbage line here", false, "", false, false, 0, "not a listing line"},
        {"01-31-20  09:15PM  <WHAT> x", false, "", false, false, 0, "MS-DOS with neither size nor <DIR>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " (" + c.why + ")");
        FtpEntry entry;
        ASSERT_EQ(ParseFtpListLine(c.line, entry), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(entry.name, c.name);
        EXPECT_EQ(entry.folder, c.folder);
        EXPECT_EQ(entry.link, c.link);
        EXPECT_EQ(entry.size, c.size);
    }
}

TEST(ProxyForScheme, Table)
{
    struct Case {
        const char* proxy;
        const char* scheme;
        const char* used;
        const char* why;
    };
    const Case cases[] = {
        {"ftp=ftp://proxy.lan:8080", "ftp", "proxy.lan:8080", "the per-scheme form of the proxy settings"},
        {"ftp=ftp://proxy.lan:8080", "http", "", "no entry for http"},
        {"http=http://web:3128;ftp=ftp://f:21", "ftp", "f:21", "the second entry"},
        {"http=http://web:3128 ftp=ftp://f:21", "http", "web:3128", "blank-separated entries"},
        {"proxy.lan:3128", "ftp", "proxy.lan:3128", "one proxy for every scheme"},
        {"http://proxy.lan:3128/", "http", "proxy.lan:3128", "a closing '/' dropped"},
        {"socks5://s:1080", "ftp", "socks5://s:1080", "a socks proxy keeps its scheme"},
        {"FTP=ftp://Big:1", "ftp", "Big:1", "the scheme without regard to case"},
        {"", "ftp", "", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProxyForScheme(c.proxy, c.scheme), c.used) << c.why;
}

TEST(ProxyBypassed, Table)
{
    struct Case {
        const char* host;
        const char* bypass;
        bool bypassed;
        const char* why;
    };
    const Case cases[] = {
        {"ftp.corp.lan", "*.lan", true, "a wildcard domain"},
        {"ftp.corp.lan", ".lan", true, "a leading dot"},
        {"lan", ".lan", true, "the domain itself"},
        {"ftp.corp.lan", "corp.lan", true, "a plain domain covers its hosts"},
        {"ftp.evilcorp.lan", "corp.lan", false, "but not a longer name ending the same"},
        {"FTP.Corp.LAN", "*.lan", true, "without regard to case"},
        {"127.0.0.1", "localhost;127.0.0.1", true, "the second of a ';' list"},
        {"127.0.0.1", "localhost, 127.0.0.1", true, "a ',' list as in no_proxy"},
        {"intranet", "<local>", true, "a name without a dot is local"},
        {"www.example.com", "<local>", false, "a dotted name is not"},
        {"anything", "*", true, "everything"},
        {"ftp.example.com", "", false, "an empty list"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProxyBypassed(c.host, c.bypass), c.bypassed)
            << c.host << " / " << c.bypass << ": " << c.why;
}
