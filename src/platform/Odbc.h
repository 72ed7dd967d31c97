// ODBC through the unixODBC driver manager: the data sources it knows, a
// connection made from a connect string without any prompt of its own, and
// the two catalog queries (tables and columns). The only user of the ODBC
// API; everything above works on texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

// One data source of the driver manager's lists.
struct OdbcDataSource {
    std::string name;
    std::string description; // the driver's name for most drivers
    bool system = false;     // from the system list (else the user's)
};

// The user's data sources, then the system's (a name in both lists is
// listed once, as the user's).
std::vector<OdbcDataSource> ListOdbcDataSources();

// One row of a catalog result: every column as text, a null as an empty
// text.
using OdbcRow = std::vector<std::string>;

// A connection to one data source.
class COdbcDatabase {
public:
    COdbcDatabase();
    ~COdbcDatabase();
    COdbcDatabase(const COdbcDatabase&) = delete;
    COdbcDatabase& operator=(const COdbcDatabase&) = delete;

    // Connects with connect ("DSN=name;UID=..."; a leading "ODBC;" is
    // dropped, the driver manager never sees it) without prompting. False
    // with the driver's message in LastError() when it fails.
    bool OpenEx(const std::string& connect);
    bool IsOpen() const;
    void Close();
    // The connect string as the driver completed it, with "ODBC;" before
    // it; empty while closed.
    const std::string& GetConnect() const { return m_strConnect; }
    // The driver manager's or the driver's message of the last failure.
    const std::string& LastError() const { return m_strError; }

    // SQLTables with catalog, schema, table-name pattern and type list (an
    // empty text passes null): its first five columns by position.
    bool Tables(const std::string& catalog, const std::string& schema, const std::string& table,
                const std::string& types, std::vector<OdbcRow>& rows);
    // SQLColumns of one table (an empty catalog or schema passes null; the
    // column pattern is always null): its first eleven columns.
    bool Columns(const std::string& catalog, const std::string& schema, const std::string& table,
                 std::vector<OdbcRow>& rows);

private:
    struct Handles;
    bool CatalogCall(int which, const std::string (&args)[4], size_t columns, std::vector<OdbcRow>& rows);

    std::unique_ptr<Handles> m_handles;
    std::string m_strConnect;
    std::string m_strError;
};
