// A small HTTP server on 127.0.0.1 for tests: one thread that answers each
// GET from a handler (one request per connection), or, in silent mode,
// accepts connections and never answers. It stops when destroyed, and on
// its own after a minute, so a broken test cannot leave it running.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The constructor opens the socket and starts the thread, Run accepts connections, and Answer
// serves one of them. The handler is called on the server's thread, so whatever it shares with the
// test needs its own synchronisation.
class LoopbackHttpServer {
public:
    struct Response {
        int status;
        std::string body;
    };
    using Handler = std::function<Response(const std::string& path)>;

    // A null handler makes a silent server.
    explicit LoopbackHttpServer(Handler handler) : m_handler(std::move(handler))
    {
        // SOCK_CLOEXEC, here and on accepted sockets, keeps a program started by a test from
        // inheriting the descriptor and holding the port or connection open.
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers running side by side do not collide;
        // getsockname reads the choice back after bind.
        addr.sin_port = 0;
        socklen_t length = sizeof addr;
        // On failure the port stays 0 and no thread starts; the destructor still closes the socket
        // if there is one.
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 16) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
            return;
        m_port = ntohs(addr.sin_port);
        // Started last, when the socket and port are set and every member, even those declared
        // after m_thread, is constructed.
        m_thread = std::thread([this] { Run(); });
    }
    ~LoopbackHttpServer()
    {
        // The flag must be set before join, or the wait could last until the deadline. The held
        // sockets are closed after join because Run may still be adding to them.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (int fd : m_held)
            ::close(fd);
        if (m_listen >= 0)
            ::close(m_listen);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // The paths of the requests answered so far, oldest first.
    std::vector<std::string> RequestedPaths() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_paths;
    }

private:
    void Run()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!m_stop && std::chrono::steady_clock::now() < deadline) {
            // The 50 ms limit bounds how long an idle loop goes without looking at m_stop; accept
            // is reached only once a connection is reported.
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            if (!m_handler) {
                m_held.push_back(fd); // silent: keep it open, say nothing
                continue;
            }
            Answer(fd);
            ::close(fd);
        }
    }

    void Answer(int fd)
    {
        std::string request;
        char buffer[4096];
        // The request head may arrive in pieces, so reading goes on until the blank line that ends
        // it. A client that sends nothing for two seconds is dropped without an answer.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                return;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                return;
            request.append(buffer, static_cast<size_t>(n));
        }
        // "GET /path HTTP/1.1"
        const size_t start = request.find(' ') + 1;
        // For "GET /a HTTP/1.1" the first space is at 3, so start is 4; the next space is at 6,
        // and the two characters between are /a.
        const std::string path = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Recorded before the answer goes out, so a client that has its response will find its
            // path in RequestedPaths.
            m_paths.push_back(path);
        }
        const Response response = m_handler(path);
        const std::string answer = "HTTP/1.1 " + std::to_string(response.status) + " Status\r\n" +
                                   "Content-Length: " + std::to_string(response.body.size()) + "\r\n" +
                                   "Content-Type: text/html\r\nConnection: close\r\n\r\n" + response.body;
        size_t done = 0;
        while (done < answer.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
            // connection into an error return; otherwise SIGPIPE could end the whole test program.
            const ssize_t n = ::send(fd, answer.data() + done, answer.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            done += static_cast<size_t>(n);
        }
    }

    Handler m_handler;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    // Guards m_paths alone, and is mutable so that the const RequestedPaths can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_paths;
    std::vector<int> m_held;
};
