// A real FTP server on 127.0.0.1 for the transfer tests: pyftpdlib under
// the system's own python3 (tests/servers/ftp_server.py) serving a folder
// to one user on a free port, stopped with the object. Available() is
// false (and Reason() says why) when the server could not start.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "VivadovSourceDir.h"

class CLocalFtpServer {
public:
    struct Options {
        std::string user = "vivadov";
        std::string password = "secret";
        bool noActive = false; // PORT refused, as for a client behind NAT
        long throttle = 0;     // bytes a second per data connection; 0: no limit
        std::string listing;   // a file whose bytes answer every LIST
    };
    explicit CLocalFtpServer(const std::string& folder) : CLocalFtpServer(folder, Options{}) {}
    CLocalFtpServer(const std::string& folder, const Options& options) : m_options(options)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        const std::string script = std::string(VIVADOV_SOURCE_DIR) + "/tests/servers/ftp_server.py";
        std::vector<std::string> args = {"/usr/bin/python3", "-u",         script,       folder,
                                         "--user",           options.user, "--password", options.password};
        if (options.noActive)
            args.push_back("--no-active");
        if (options.throttle > 0) {
            args.push_back("--throttle");
            args.push_back(std::to_string(options.throttle));
        }
        if (!options.listing.empty()) {
            args.push_back("--listing");
            args.push_back(options.listing);
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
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
        if (m_port == 0)
            m_reason = "the FTP test server did not start (is python3-pyftpdlib installed?)";
    }
    ~CLocalFtpServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0)
            close(m_fd);
    }
    CLocalFtpServer(const CLocalFtpServer&) = delete;
    CLocalFtpServer& operator=(const CLocalFtpServer&) = delete;

    bool Available() const { return m_port != 0; }
    const std::string& Reason() const { return m_reason; }
    int GetPort() const { return m_port; }
    const std::string& User() const { return m_options.user; }
    const std::string& Password() const { return m_options.password; }
    // "ftp://127.0.0.1:PORT/" + path.
    std::string Url(const std::string& path = {}) const
    {
        return "ftp://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    }

private:
    Options m_options;
    pid_t m_pid = -1;
    int m_fd = -1;
    int m_port = 0;
    std::string m_reason;
};
