#include "shell/gui/InstanceLink.h"

#include <sys/stat.h>

#include <wx/filefn.h>

#include "shell/InstanceMessage.h"

namespace {

class CInstanceConnection : public wxConnection {
public:
    explicit CInstanceConnection(const CInstanceLink::RequestHandler& handler) : m_handler(handler) {}

    const void* OnRequest(const wxString&, const wxString& item, size_t* size, wxIPCFormat) override
    {
        const auto request = DecodeInstanceRequest(item.utf8_string());
        m_answer = request ? std::to_string(m_handler(request->page)) : "0";
        *size = m_answer.size();
        return m_answer.c_str();
    }

private:
    CInstanceLink::RequestHandler m_handler;
    std::string m_answer;
};

class CInstanceServer : public wxServer {
public:
    explicit CInstanceServer(CInstanceLink::RequestHandler handler) : m_handler(std::move(handler)) {}

    wxConnectionBase* OnAcceptConnection(const wxString& topic) override
    {
        return topic == kInstanceTopic ? new CInstanceConnection(m_handler) : nullptr;
    }

private:
    CInstanceLink::RequestHandler m_handler;
};

} // namespace

CInstanceLink::CInstanceLink(std::string folder) : m_folder(std::move(folder))
{
    ::mkdir(m_folder.c_str(), 0700);
}

// The server removes its socket file when it ends.
CInstanceLink::~CInstanceLink() = default;

bool CInstanceLink::IsAnotherRunning()
{
    m_checker = std::make_unique<wxSingleInstanceChecker>();
    if (!m_checker->Create(kInstanceLockName, wxString::FromUTF8(m_folder)))
        return false;
    return m_checker->IsAnotherRunning();
}

int CInstanceLink::SendToRunningCopy(const std::string& page)
{
    wxClient client;
    const wxString socket = wxString::FromUTF8(m_folder + "/" + kInstanceSocketName);
    std::unique_ptr<wxConnectionBase> connection(client.MakeConnection("localhost", socket, kInstanceTopic));
    if (!connection)
        return 1;
    const wxString item = wxString::FromUTF8(EncodeInstanceRequest({page}));
    size_t size = 0;
    const void* data = connection->Request(item, &size, wxIPC_TEXT);
    const bool shown = data && size >= 1 && static_cast<const char*>(data)[0] == '2';
    connection->Disconnect();
    return shown ? 2 : 1;
}

bool CInstanceLink::Listen(RequestHandler handler)
{
    const wxString socket = wxString::FromUTF8(m_folder + "/" + kInstanceSocketName);
    // We hold the lock, so a socket file left here belongs to a copy that
    // ended without removing it.
    if (wxFileExists(socket))
        wxRemoveFile(socket);
    auto server = std::make_unique<CInstanceServer>(std::move(handler));
    if (!server->Create(socket))
        return false;
    m_server = std::move(server);
    return true;
}
