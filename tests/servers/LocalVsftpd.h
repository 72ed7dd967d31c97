// A second real FTP server on 127.0.0.1 for the transfer tests: vsftpd
// with a configuration of its own in a private folder, serving a folder to
// anonymous users on a free port, active and passive transfers both
// allowed, stopped with the object. It needs root (it changes root into
// the folder and drops to the "daemon" user); Available() is false, and
// Reason() says why, when it cannot run. vsftpd refuses a root folder its
// user can write, so the served folder is made read-only for others and
// tests write below a world-writable subfolder.
#pragma once

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

class CLocalVsftpd {
public:
    explicit CLocalVsftpd(const std::string& folder)
    {
        const char* program = "/usr/sbin/vsftpd";
        if (access(program, X_OK) != 0) {
            m_reason = "vsftpd is not installed";
            return;
        }
        if (geteuid() != 0) {
            m_reason = "vsftpd runs only as root (it changes root into the served folder)";
            return;
        }
        std::string pattern = "/tmp/vivadov-vsftpd-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            m_reason = "no folder for vsftpd's configuration";
            return;
        }
        m_private = pattern;
        // The empty folder vsftpd changes root into before log-in.
        std::filesystem::create_directories(m_private + "/empty");
        chmod(folder.c_str(), 0755);
        for (int attempt = 0; attempt < 3 && m_port == 0; ++attempt)
            Start(program, folder, FreePort());
        if (m_port == 0)
            m_reason = "vsftpd did not start";
    }
    ~CLocalVsftpd()
    {
        Stop();
        std::error_code ignored;
        if (!m_private.empty())
            std::filesystem::remove_all(m_private, ignored);
    }
    CLocalVsftpd(const CLocalVsftpd&) = delete;
    CLocalVsftpd& operator=(const CLocalVsftpd&) = delete;

    bool Available() const { return m_port != 0; }
    const std::string& Reason() const { return m_reason; }
    int GetPort() const { return m_port; }
    // "ftp://127.0.0.1:PORT/" + path (anonymous).
    std::string Url(const std::string& path = {}) const
    {
        return "ftp://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    }

private:
    static int FreePort()
    {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int port = 0;
        socklen_t length = sizeof address;
        if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        close(s);
        return port;
    }

    // True when the server greets on port.
    static bool Greets(int port)
    {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        bool ok = false;
        if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            timeval wait{2, 0};
            setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char buffer[4] = {};
            ok = recv(s, buffer, 3, MSG_WAITALL) == 3 && std::string(buffer, 3) == "220";
        }
        close(s);
        return ok;
    }

    void Start(const char* program, const std::string& folder, int port)
    {
        const std::string config = m_private + "/vsftpd.conf";
        std::ofstream(config) << "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\n"
                              << "listen_port=" << port << "\nbackground=NO\n"
                              << "anonymous_enable=YES\nlocal_enable=NO\nno_anon_password=YES\n"
                              << "anon_root=" << folder << "\nftp_username=daemon\n"
                              << "write_enable=YES\nanon_upload_enable=YES\nanon_mkdir_write_enable=YES\n"
                              << "anon_other_write_enable=YES\nanon_world_readable_only=NO\nanon_umask=022\n"
                              << "pasv_enable=YES\nport_enable=YES\nconnect_from_port_20=NO\n"
                              << "secure_chroot_dir=" << m_private << "/empty\n"
                              << "seccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n"
                              << "xferlog_enable=NO\ndirmessage_enable=NO\nuse_localtime=NO\n";
        m_pid = fork();
        if (m_pid == 0) {
            // The server ends by itself after two minutes, whatever happens.
            alarm(120);
            execl(program, program, config.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1; // the port was taken meanwhile, or the configuration refused
                return;
            }
            if (Greets(port)) {
                m_port = port;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Stop();
    }

    void Stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    std::string m_private;
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_reason;
};
