// A real HTTP server on 127.0.0.1 with the routes python's http.server
// lacks (redirects, a stalled body): tests/servers/http_server.py serving
// a folder on a free port, stopped with the object.
#pragma once

#include <string>
#include <vector>

#include "ServerProcess.h"
#include "VivadovSourceDir.h"

class CRoutedHttpServer {
public:
    // requestLog: a file that gets the path of every GET, one a line.
    explicit CRoutedHttpServer(const std::string& folder, const std::string& requestLog = {})
        : m_process(Arguments(folder, requestLog), "port ")
    {
    }

    int GetPort() const { return m_process.Port(); }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(GetPort()) + "/" + path;
    }

private:
    static std::vector<std::string> Arguments(const std::string& folder, const std::string& requestLog)
    {
        std::vector<std::string> args = {"/usr/bin/python3", "-u",
                                         std::string(VIVADOV_SOURCE_DIR) + "/tests/servers/http_server.py",
                                         folder};
        if (!requestLog.empty()) {
            args.push_back("--log");
            args.push_back(requestLog);
        }
        return args;
    }

    CServerProcess m_process;
};
