/*
 * Stores, looks up and clears passwords through libsecret, with the map m_runOnly as the fallback
 * when no keyring answers. Each operation takes m_mutex before it touches the map or m_nKeyring,
 * the cached verdict on the keyring. Lookups try the map first and the keyring second. The verdict
 * starts from one probe, and a store that the keyring refuses turns it to 0; nothing sets it back,
 * so from then on the run works from the map alone.
 */
#include "platform/CredentialStore.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>

namespace {

const SecretSchema* Schema()
{
    // The calls below pass attributes as untyped name and value pairs, so their names and C types
    // must agree with this table: host and user as C strings, port as an int. The null name ends
    // the list. The object is static because callers receive a pointer to it.
    static const SecretSchema schema = {"org.vivadov.FtpPassword",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"host", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"port", SECRET_SCHEMA_ATTRIBUTE_INTEGER},
                                            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// A session bus that can be reached without starting one: the address in
// the environment, or the user's bus socket. (Without either, the bus
// library would try to launch a bus of its own.)
bool HasSessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    // A path that exists but is no socket does not count as a bus.
    struct stat info {};
    return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// True when the call answered without an error; the error is dropped
// (its text may name the keyring, never the password).
bool Answered(GError* error)
{
    if (!error)
        return true;
    g_error_free(error);
    return false;
}

} // namespace

CCredentialStore& CCredentialStore::Get()
{
    static CCredentialStore store;
    return store;
}

// Probes at most once per run and needs m_mutex held by the caller, as it reads and writes
// m_nKeyring without locking.
bool CCredentialStore::KeyringUsable()
{
    if (m_nKeyring < 0) {
        // Set before the probe, so that a missing bus also settles the answer and later calls do
        // not try again.
        m_nKeyring = 0;
        if (HasSessionBus()) {
            // A lookup that answers (found or not) shows a working keyring.
            GError* error = nullptr;
            gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "host", "", "port", 0,
                                                       "user", "", nullptr);
            if (found)
                secret_password_free(found);
            // Only the error decides: a lookup that finds nothing still gives 1.
            m_nKeyring = Answered(error) ? 1 : 0;
        }
    }
    return m_nKeyring == 1;
}

void CCredentialStore::Remember(const std::string& host, int port, const std::string& user,
                                const std::string& password)
{
    // Held across the keyring call too, so other operations wait until the keyring has answered.
    std::lock_guard lock(m_mutex);
    if (KeyringUsable()) {
        const std::string label = "Vivadov FTP password for " + user + "@" + host;
        GError* error = nullptr;
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(),
                                   nullptr, &error, "host", host.c_str(), "port", port, "user", user.c_str(),
                                   nullptr);
        if (Answered(error)) {
            // Find asks the map first, so a copy left there would hide the password just stored in
            // the keyring.
            m_runOnly.erase({host, port, user});
            return;
        }
        // A keyring that refuses (locked, no default collection) keeps
        // nothing: this run's memory does, and the store says so.
        m_nKeyring = 0;
    }
    m_runOnly[{host, port, user}] = password;
}

bool CCredentialStore::Find(const std::string& host, int port, const std::string& user, std::string& password)
{
    std::lock_guard lock(m_mutex);
    if (const auto it = m_runOnly.find({host, port, user}); it != m_runOnly.end()) {
        password = it->second;
        return true;
    }
    // On a miss, password keeps what the caller had in it.
    if (!KeyringUsable())
        return false;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "host", host.c_str(), "port", port,
                                               "user", user.c_str(), nullptr);
    if (!Answered(error) || !found)
        return false;
    password = found;
    // The text belongs to libsecret's allocator and is freed with its own function, after the copy
    // into password.
    secret_password_free(found);
    return true;
}

// Searches without the user attribute, picks a user from the matches, then has Find fetch that
// user's password. Both outputs stay untouched unless a match in the map or the final Find
// succeeds.
bool CCredentialStore::FindUser(const std::string& host, int port, std::string& user, std::string& password)
{
    std::string found;
    {
        // This scope ends before Find is called: Find locks the same mutex, and a std::mutex
        // locked twice by one thread would deadlock.
        std::lock_guard lock(m_mutex);
        for (const auto& [key, secret] : m_runOnly)
            if (std::get<0>(key) == host && std::get<1>(key) == port) {
                user = std::get<2>(key);
                password = secret;
                return true;
            }
        if (!KeyringUsable())
            return false;
        GError* error = nullptr;
        GList* items = secret_password_search_sync(Schema(), SECRET_SEARCH_ALL, nullptr, &error, "host",
                                                   host.c_str(), "port", port, nullptr);
        if (!Answered(error))
            return false;
        // The item stored last wins.
        guint64 newest = 0;
        for (GList* item = items; item; item = item->next) {
            auto* retrievable = static_cast<SecretRetrievable*>(item->data);
            GHashTable* attributes = secret_retrievable_get_attributes(retrievable);
            const auto* name = static_cast<const char*>(g_hash_table_lookup(attributes, "user"));
            const guint64 modified = secret_retrievable_get_modified(retrievable);
            // With >= a tie goes to the later item in the list: modification times 100, 250, 250
            // select the third.
            if (name && (found.empty() || modified >= newest)) {
                // name points into the attribute table, so it is copied before the table is
                // released below.
                found = name;
                newest = modified;
            }
            g_hash_table_unref(attributes);
        }
        g_list_free_full(items, g_object_unref);
    }
    if (found.empty() || !Find(host, port, found, password))
        return false;
    user = found;
    return true;
}

void CCredentialStore::Forget(const std::string& host, int port, const std::string& user)
{
    std::lock_guard lock(m_mutex);
    m_runOnly.erase({host, port, user});
    if (!KeyringUsable())
        return;
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "host", host.c_str(), "port", port, "user",
                               user.c_str(), nullptr);
    // Called to free the error; the result is not needed, since Forget reports nothing.
    Answered(error);
}

bool CCredentialStore::KeepsAcrossRuns()
{
    std::lock_guard lock(m_mutex);
    return KeyringUsable();
}
