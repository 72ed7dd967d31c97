// A real HTTP server on 127.0.0.1 for the fetch tests: python3's
// http.server serving a folder on a free port, stopped with the object.
#pragma once

#include <string>

#include "../servers/ServerProcess.h"

class CLocalHttpServer {
public:
    // The server ends by itself after two minutes, whatever happens.
    explicit CLocalHttpServer(const std::string& folder)
        : m_process({"timeout", "120", "python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                     "--directory", folder},
                    " port ", true)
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
