// A real HTTP server on 127.0.0.1 with the routes python's http.server
// lacks (redirects, a stalled body): tests/servers/http_server.py serving
// a folder on a free port, stopped with the object.
#pragma once

#include <string>

#include "ServerProcess.h"
#include "VivadovSourceDir.h"

class CRoutedHttpServer {
public:
    explicit CRoutedHttpServer(const std::string& folder)
        : m_process({"/usr/bin/python3", "-u",
                     std::string(VIVADOV_SOURCE_DIR) + "/tests/servers/http_server.py", folder},
                    "port ")
    {
    }

    int GetPort() const { return m_process.Port(); }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(GetPort()) + "/" + path;
    }

private:
    CServerProcess m_process;
};
