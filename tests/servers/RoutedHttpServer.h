// A real HTTP server on 127.0.0.1 with the routes python's http.server
// lacks (redirects, a stalled body): tests/servers/http_server.py serving
// a folder on a free port, stopped with the object.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "VivadovSourceDir.h"

class CRoutedHttpServer {
public:
    explicit CRoutedHttpServer(const std::string& folder)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        const std::string script = std::string(VIVADOV_SOURCE_DIR) + "/tests/servers/http_server.py";
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execl("/usr/bin/python3", "python3", "-u", script.c_str(), folder.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string text;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (m_port == 0 && std::chrono::steady_clock::now() < until) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<size_t>(n));
            const size_t at = text.find("port ");
            if (at != std::string::npos && text.find('\n', at) != std::string::npos)
                m_port = std::stoi(text.substr(at + 5));
        }
        m_fd = out[0];
    }
    ~CRoutedHttpServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0)
            close(m_fd);
    }
    CRoutedHttpServer(const CRoutedHttpServer&) = delete;
    CRoutedHttpServer& operator=(const CRoutedHttpServer&) = delete;

    int GetPort() const { return m_port; }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    int m_port = 0;
};
