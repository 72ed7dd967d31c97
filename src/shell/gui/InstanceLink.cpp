/*
 * Lets a later copy of the program pass its page to the first one over a local wxWidgets IPC
 * socket. The lock decides the roles: the copy that gets it may listen, and one that does not
 * sends its page and waits for an answer. A request travels as the item name of an IPC request,
 * and the answer comes back as a digit in text. Listen relies on the lock being held already.
 */
#include "shell/gui/InstanceLink.h"

#include <chrono>
#include <thread>

#include <sys/stat.h>

#include <wx/filefn.h>
#include <wx/log.h>

#include "shell/InstanceMessage.h"

namespace {

class CInstanceConnection : public wxConnection {
public:
    explicit CInstanceConnection(const CInstanceLink::RequestHandler& handler) : m_handler(handler) {}

    const void* OnRequest(const wxString&, const wxString& item, size_t* size, wxIPCFormat) override
    {
        const auto request = DecodeInstanceRequest(item.utf8_string());
        // A request that cannot be decoded is answered "0" without calling the handler. The text
        // is kept in a member because the returned pointer must stay valid after this method ends.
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
        // Returning null refuses a connection on any other topic.
        return topic == kInstanceTopic ? new CInstanceConnection(m_handler) : nullptr;
    }

private:
    CInstanceLink::RequestHandler m_handler;
};

} // namespace

// m_folder is declared before m_lock, so it is already set when the lock's path is built from it.
CInstanceLink::CInstanceLink(std::string folder)
    : m_folder(std::move(folder)), m_lock(m_folder + "/" + kInstanceLockName)
{
    ::mkdir(m_folder.c_str(), 0700);
}

// The server removes its socket file when it ends.
CInstanceLink::~CInstanceLink() = default;

bool CInstanceLink::IsAnotherRunning()
{
    // This is more than a question: when it returns false, this copy now holds the lock.
    return !m_lock.TryAcquire();
}

bool CInstanceLink::HandOver(const std::string& page, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Sending comes before the time check, so even a timeout of 0 makes one attempt. With 120
        // ms and quick failures, attempts fall at about 0, 50, 100 and 150 ms.
        if (SendToRunningCopy(page) == 2)
            return true;
        if (m_lock.TryAcquire() || std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

int CInstanceLink::SendToRunningCopy(const std::string& page)
{
    // A copy that is not listening yet is no error to tell anyone about.
    wxLogNull quiet;
    wxClient client;
    const wxString socket = wxString::FromUTF8(m_folder + "/" + kInstanceSocketName);
    std::unique_ptr<wxConnectionBase> connection(client.MakeConnection("localhost", socket, kInstanceTopic));
    if (!connection)
        return 1;
    const wxString item = wxString::FromUTF8(EncodeInstanceRequest({page}));
    size_t size = 0;
    const void* data = connection->Request(item, &size, wxIPC_TEXT);
    // Only a leading '2' counts, so "0" and "1" both end as 1. The data belongs to the connection
    // and is read before Disconnect.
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
    // The server is kept only once it listens; after a failed Create the local pointer destroys
    // it.
    m_server = std::move(server);
    return true;
}
