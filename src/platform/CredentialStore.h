// Passwords of FTP servers that the user asked to remember ("Remember
// password"), by server, port and user. They go to the user's keyring
// (the desktop's secret service) when there is one; without one they are
// kept for this run only, and KeepsAcrossRuns() says so. A password is
// never written to the settings, a log or standard error.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <tuple>

class CCredentialStore {
public:
    // The run's store.
    static CCredentialStore& Get();

    void Remember(const std::string& host, int port, const std::string& user, const std::string& password);
    // False when no password is remembered for the three.
    bool Find(const std::string& host, int port, const std::string& user, std::string& password);
    // The user and password remembered last for a server and port, when
    // the user is not known yet (a new run); false when there is none.
    bool FindUser(const std::string& host, int port, std::string& user, std::string& password);
    void Forget(const std::string& host, int port, const std::string& user);
    // True when passwords reach the keyring and outlive the run; false
    // when they are kept for this run only (no keyring answered).
    bool KeepsAcrossRuns();

private:
    bool KeyringUsable();

    using Key = std::tuple<std::string, int, std::string>;
    std::mutex m_mutex;
    std::map<Key, std::string> m_runOnly;
    int m_nKeyring = -1; // -1 not tried yet, 0 none, 1 answering
};
