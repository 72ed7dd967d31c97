// The internet layer over libcurl.
#include "platform/Internet.h"

// Resets url before returning false, so a reused ParsedUrl keeps no server, user or password from
// an earlier address.
bool ParseInternetUrl(const std::string&, ParsedUrl& url)
{
    url = ParsedUrl{};
    return false;
}

std::string StripUrlCredentials(const std::string& address)
{
    return address;
}

CInternetSession::CInternetSession(std::string agent, std::string proxy, std::string bypass)
    : m_strAgent(std::move(agent)), m_strProxy(std::move(proxy)), m_strBypass(std::move(bypass))
{
}

bool ParseFtpListLine(const std::string&, FtpEntry&)
{
    return false;
}

// Kept behind a pointer so that the header needs only the name. These starting values are what
// LastError, Server and Port report.
struct CFtpConnection::Impl {
    InternetError error;
    std::string server;
    int port = 21;
};

CFtpConnection::CFtpConnection() : m(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
CFtpConnection::~CFtpConnection() = default;

// The constructor is private, so callers get a connection only through this function and must test
// the pointer before use.
std::unique_ptr<CFtpConnection> CFtpConnection::Connect(const CInternetSession&, const std::string&, int,
                                                        const std::string&, const std::string&,
                                                        InternetError& error, const std::atomic<bool>*)
{
    error = {InternetError::CannotConnect, "FTP is not available"};
    return nullptr;
}

std::string CFtpConnection::GetCurrentDirectory() const
{
    return "/";
}
bool CFtpConnection::SetCurrentDirectory(const std::string&)
{
    return false;
}
bool CFtpConnection::CreateDirectory(const std::string&)
{
    return false;
}
bool CFtpConnection::Remove(const std::string&)
{
    return false;
}
bool CFtpConnection::RemoveDirectory(const std::string&)
{
    return false;
}
bool CFtpConnection::List(const std::string&, std::vector<FtpEntry>&)
{
    return false;
}
bool CFtpConnection::Find(const std::string&, FtpEntry*)
{
    return false;
}
bool CFtpConnection::GetFile(const std::string&, const std::string&, const TransferProgress&)
{
    return false;
}
bool CFtpConnection::PutFile(const std::string&, const std::string&, const TransferProgress&)
{
    return false;
}
void CFtpConnection::Cancel() {}
void CFtpConnection::ResetCancel() {}
// The reference points into Impl and is valid only while the connection lives.
const InternetError& CFtpConnection::LastError() const
{
    return m->error;
}
const std::string& CFtpConnection::Server() const
{
    return m->server;
}
int CFtpConnection::Port() const
{
    return m->port;
}

// open is never called and status stays 0, so callers have to look at error first.
// ProbeHttpTarget, for one, sees an error with status 0 and answers NoAnswer rather than Missing.
HttpGetResult HttpGet(const CInternetSession&, const std::string&, const std::string&, const std::string&,
                      const std::vector<std::string>&, const std::function<HttpBodySink(long)>&,
                      const std::atomic<bool>*)
{
    HttpGetResult result;
    result.error = {InternetError::Other, "HTTP is not available"};
    return result;
}
