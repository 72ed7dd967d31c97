/*
 * Lists the ODBC data sources and runs catalog queries over one connection. OpenEx allocates the
 * connection and fills m_strConnect; Tables and Columns both go through CatalogCall, which needs
 * that connection and returns its rows as text. Failures are returned as false with the reason in
 * m_strError, mostly taken from the driver's diagnostic records. Those records belong to a handle,
 * so they are read before the handle is freed.
 */
#include "platform/Odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <set>

namespace {

constexpr SQLSMALLINT kTextSize = 256; // 255 characters and the terminator

// The diagnostic records of a handle, joined by "\n"; a general text when
// the handle has none.
std::string DiagnosticText(SQLSMALLINT type, SQLHANDLE handle)
{
    std::string text;
    // Records are numbered from 1, and the first call that does not succeed marks the end.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[6] = {};
        SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        const SQLRETURN r =
            SQLGetDiagRec(type, handle, record, state, &native, message, sizeof message, &length);
        if (!SQL_SUCCEEDED(r))
            break;
        if (!text.empty())
            text += "\n";
        text += reinterpret_cast<const char*>(message);
    }
    return text.empty() ? std::string("The ODBC driver reported an error.") : text;
}

// In a catalog call a null pointer means no restriction, while an empty string would ask for
// objects without a catalog or schema. The cast is there because the ODBC functions take non-const
// text.
SQLCHAR* TextOrNull(const std::string& text)
{
    return text.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

// Goes with TextOrNull: a null pointer is paired with 0, other text with SQL_NTS for
// null-terminated.
SQLSMALLINT LengthOrZero(const std::string& text)
{
    return text.empty() ? 0 : SQL_NTS;
}

// Owns an ODBC environment handle; env is SQL_NULL_HENV when it could not be allocated. The
// version has to be set before the handle is used for anything else.
struct Environment {
    SQLHENV env = SQL_NULL_HENV;
    Environment()
    {
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
            SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        else
            env = SQL_NULL_HENV;
    }
    ~Environment()
    {
        if (env != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
};

} // namespace

std::vector<OdbcDataSource> ListOdbcDataSources()
{
    std::vector<OdbcDataSource> sources;
    Environment environment;
    if (environment.env == SQL_NULL_HENV)
        return sources;
    // A name found in both lists is kept once, as the user's source, because that list is read
    // first.
    std::set<std::string> seen;
    const struct {
        SQLUSMALLINT first;
        bool system;
    } lists[] = {{SQL_FETCH_FIRST_USER, false}, {SQL_FETCH_FIRST_SYSTEM, true}};
    for (const auto& list : lists) {
        // The first fetch picks the user or the system list, and SQL_FETCH_NEXT then stays within
        // it.
        SQLUSMALLINT direction = list.first;
        for (;;) {
            SQLCHAR name[SQL_MAX_DSN_LENGTH + 1] = {};
            SQLCHAR description[kTextSize] = {};
            SQLSMALLINT nameLength = 0;
            SQLSMALLINT descriptionLength = 0;
            const SQLRETURN r = SQLDataSources(environment.env, direction, name, sizeof name, &nameLength,
                                               description, sizeof description, &descriptionLength);
            if (!SQL_SUCCEEDED(r))
                break;
            // Changed before the continue below; otherwise a skipped name would start the list
            // again without end.
            direction = SQL_FETCH_NEXT;
            std::string text(reinterpret_cast<const char*>(name));
            if (text.empty() || !seen.insert(text).second)
                continue;
            sources.push_back({text, reinterpret_cast<const char*>(description), list.system});
        }
    }
    return sources;
}

// The environment is freed with this struct, so the connection handle must be gone by then. The
// destructor of COdbcDatabase sees to that by calling Close first.
struct COdbcDatabase::Handles {
    Environment environment;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
};

COdbcDatabase::COdbcDatabase() : m_handles(std::make_unique<Handles>()) {}

COdbcDatabase::~COdbcDatabase()
{
    Close();
}

// Drops an existing connection before trying the new one, so a failed call leaves the object
// closed.
bool COdbcDatabase::OpenEx(const std::string& connect)
{
    Close();
    m_strError.clear();
    std::string given = connect;
    // The prefix is not for the driver: "ODBC;DSN=x" is passed on as "DSN=x". The comparison heeds
    // case.
    if (given.compare(0, 5, "ODBC;") == 0)
        given.erase(0, 5);
    Handles& h = *m_handles;
    if (h.environment.env == SQL_NULL_HENV) {
        m_strError = "The ODBC driver manager could not be started.";
        return false;
    }
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, h.environment.env, &h.dbc))) {
        h.dbc = SQL_NULL_HDBC;
        m_strError = DiagnosticText(SQL_HANDLE_ENV, h.environment.env);
        return false;
    }
    // Receives the connection text as the driver completed it. With no window and
    // SQL_DRIVER_NOPROMPT the driver cannot ask for what is lacking, so an incomplete text fails.
    std::vector<SQLCHAR> completed(4096);
    SQLSMALLINT length = 0;
    const SQLRETURN r =
        SQLDriverConnect(h.dbc, nullptr, reinterpret_cast<SQLCHAR*>(given.data()), SQL_NTS, completed.data(),
                         static_cast<SQLSMALLINT>(completed.size()), &length, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(r)) {
        // Read first, since freeing the handle discards its diagnostics.
        m_strError = DiagnosticText(SQL_HANDLE_DBC, h.dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, h.dbc);
        h.dbc = SQL_NULL_HDBC;
        return false;
    }
    h.connected = true;
    // With the prefix put back, the text can be given to OpenEx again.
    m_strConnect = "ODBC;" + std::string(reinterpret_cast<const char*>(completed.data()));
    return true;
}

bool COdbcDatabase::IsOpen() const
{
    return m_handles->connected;
}

void COdbcDatabase::Close()
{
    Handles& h = *m_handles;
    // ODBC requires the disconnect before the handle is freed. Both fields are then reset, so a
    // second Close finds nothing to do; m_strError is left alone.
    if (h.connected)
        SQLDisconnect(h.dbc);
    if (h.dbc != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, h.dbc);
    h.dbc = SQL_NULL_HDBC;
    h.connected = false;
    m_strConnect.clear();
}

bool COdbcDatabase::Tables(const std::string& catalog, const std::string& schema, const std::string& table,
                           const std::string& types, std::vector<OdbcRow>& rows)
{
    const std::string args[4] = {catalog, schema, table, types};
    // 0 selects SQLTables, whose result has five columns.
    return CatalogCall(0, args, 5, rows);
}

bool COdbcDatabase::Columns(const std::string& catalog, const std::string& schema, const std::string& table,
                            std::vector<OdbcRow>& rows)
{
    const std::string args[4] = {catalog, schema, table, std::string()};
    // 1 selects SQLColumns, which has no type argument, so the fourth text is empty. Only the
    // first eleven columns of its result are bound.
    return CatalogCall(1, args, 11, rows);
}

// Runs one catalog function on a fresh statement and copies its result into rows. rows is emptied
// at the start and again on failure, so the caller never gets part of a result.
bool COdbcDatabase::CatalogCall(int which, const std::string (&args)[4], size_t columns,
                                std::vector<OdbcRow>& rows)
{
    rows.clear();
    m_strError.clear();
    Handles& h = *m_handles;
    if (!h.connected) {
        m_strError = "There is no connection to a data source.";
        return false;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, h.dbc, &statement))) {
        m_strError = DiagnosticText(SQL_HANDLE_DBC, h.dbc);
        return false;
    }
    SQLRETURN r;
    // A statement running asynchronously answers SQL_STILL_EXECUTING; the same call is repeated
    // until it is done.
    do {
        if (which == 0)
            r = SQLTables(statement, TextOrNull(args[0]), LengthOrZero(args[0]), TextOrNull(args[1]),
                          LengthOrZero(args[1]), TextOrNull(args[2]), LengthOrZero(args[2]),
                          TextOrNull(args[3]), LengthOrZero(args[3]));
        else
            r = SQLColumns(statement, TextOrNull(args[0]), LengthOrZero(args[0]), TextOrNull(args[1]),
                           LengthOrZero(args[1]), TextOrNull(args[2]), LengthOrZero(args[2]), nullptr, 0);
    } while (r == SQL_STILL_EXECUTING);
    bool ok = SQL_SUCCEEDED(r);
    if (ok) {
        // Every column bound by position as text of at most 255 characters.
        std::vector<std::vector<SQLCHAR>> buffers(columns, std::vector<SQLCHAR>(kTextSize));
        // SQLFetch writes through the addresses bound below, so neither this vector nor the
        // buffers may be resized while rows are read.
        std::vector<SQLLEN> indicators(columns);
        for (size_t c = 0; c < columns && ok; ++c)
            ok = SQL_SUCCEEDED(SQLBindCol(statement, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR,
                                          buffers[c].data(), kTextSize, &indicators[c]));
        while (ok) {
            r = SQLFetch(statement);
            if (r == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(r)) {
                ok = false;
                break;
            }
            // A NULL leaves its element as OdbcRow created it. Its buffer is not read, because it
            // may still hold the text of the row before.
            OdbcRow row(columns);
            for (size_t c = 0; c < columns; ++c)
                if (indicators[c] != SQL_NULL_DATA)
                    row[c] = reinterpret_cast<const char*>(buffers[c].data());
            rows.push_back(std::move(row));
        }
    }
    if (!ok) {
        // The statement carries the diagnostics, so it is freed only after they are read.
        m_strError = DiagnosticText(SQL_HANDLE_STMT, statement);
        rows.clear();
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return ok;
}
