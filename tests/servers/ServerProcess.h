// A test server run as a child process: started from an argument list,
// its port read from the first line of its output that holds marker
// followed by the number, stopped (SIGTERM) with the object. Port() is 0
// when the server did not say its port within 40 seconds.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <string>
#include <vector>

class CServerProcess {
public:
    CServerProcess(std::vector<std::string> args, const std::string& marker, bool withErrors = false)
    {
        int out[2];
        if (args.empty() || pipe(out) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], 1);
            if (withErrors)
                dup2(out[1], 2);
            close(out[0]);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        m_fd = out[0];
        std::string text;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (m_port == 0 && std::chrono::steady_clock::now() < until) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 200) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<size_t>(n));
            const size_t at = text.find(marker);
            if (at == std::string::npos)
                continue;
            size_t end = at + marker.size();
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            // The number is whole once something follows it.
            if (end < text.size() && end > at + marker.size())
                m_port = std::stoi(text.substr(at + marker.size()));
        }
    }
    ~CServerProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0)
            close(m_fd);
    }
    CServerProcess(const CServerProcess&) = delete;
    CServerProcess& operator=(const CServerProcess&) = delete;

    int Port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    int m_port = 0;
};
