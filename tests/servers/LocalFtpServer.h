// A real FTP server on 127.0.0.1 for the transfer tests: pyftpdlib under
// the system's own python3 (tests/servers/ftp_server.py) serving a folder
// to one user on a free port, stopped with the object. Available() is
// false (and Reason() says why) when the server could not start.
#pragma once

#include <string>
#include <vector>

#include "ServerProcess.h"
#include "VivadovSourceDir.h"

class CLocalFtpServer {
public:
    struct Options {
        std::string user = "vivadov";
        std::string password = "secret";
        bool noActive = false; // PORT refused, as for a client behind NAT
        long throttle = 0;     // bytes a second per data connection, as a slow line; 0: no limit
        std::string listing;   // a file whose bytes answer every LIST
        long dropAfter = 0;    // an upload's data connection is closed after this many bytes
        long stallAfter = 0;   // an upload's data connection stops being read after this many bytes
        bool noRename = false; // RNFR and RNTO refused
        std::string perm;      // the user's pyftpdlib rights ("elradmw": no renaming); empty: all
    };
    explicit CLocalFtpServer(const std::string& folder) : CLocalFtpServer(folder, Options{}) {}
    CLocalFtpServer(const std::string& folder, const Options& options)
        : m_options(options), m_process(Arguments(folder, options), "port ")
    {
        if (m_process.Port() == 0)
            m_reason = "the FTP test server did not start (is python3-pyftpdlib installed?)";
    }

    bool Available() const { return m_process.Port() != 0; }
    const std::string& Reason() const { return m_reason; }
    int GetPort() const { return m_process.Port(); }
    const std::string& User() const { return m_options.user; }
    const std::string& Password() const { return m_options.password; }
    // "ftp://127.0.0.1:PORT/" + path.
    std::string Url(const std::string& path = {}) const
    {
        return "ftp://127.0.0.1:" + std::to_string(GetPort()) + "/" + path;
    }

private:
    static std::vector<std::string> Arguments(const std::string& folder, const Options& options)
    {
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
        for (const auto& [flag, bytes] :
             {std::pair{"--drop-after", options.dropAfter}, std::pair{"--stall-after", options.stallAfter}})
            if (bytes > 0) {
                args.push_back(flag);
                args.push_back(std::to_string(bytes));
            }
        if (options.noRename)
            args.push_back("--no-rename");
        if (!options.perm.empty()) {
            args.push_back("--perm");
            args.push_back(options.perm);
        }
        return args;
    }

    Options m_options;
    CServerProcess m_process;
    std::string m_reason;
};
