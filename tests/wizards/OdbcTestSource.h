// Real ODBC data sources for the tests: SQLite files in a folder of the
// test run, made with the sqlite3 tool, with the SQLite ODBC driver named
// in that folder's odbcinst.ini and the data sources in its odbc.ini
// (ODBCSYSINI and ODBCINI point there for the whole test program, made
// once: the driver manager reads its files per process).
//
//   "TestDb"  people(id, name, "first name"), "order items"(a), a view v
//   "EmptyDb" no tables
//   "BadDb"   a file that is no database: catalog calls fail
//   "UserDb"  the same file as TestDb, from the user's list
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace odbc_test {

// The SQLite ODBC driver's library, or empty when it is not installed.
inline std::string SqliteDriver()
{
    const std::vector<std::string> folders = {"/usr/lib/x86_64-linux-gnu/odbc",
                                              "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib/odbc",
                                              "/usr/lib64", "/usr/lib"};
    for (const std::string& folder : folders) {
        const std::string path = folder + "/libsqlite3odbc.so";
        if (std::filesystem::exists(path))
            return path;
    }
    return std::string();
}

// Makes the folder and points the driver manager at it; the folder's path,
// or empty when the driver or sqlite3 is missing.
inline const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string driver = SqliteDriver();
        if (driver.empty())
            return std::string();
        const std::string path =
            (std::filesystem::temp_directory_path() / ("vivadov-odbc-" + std::to_string(::getpid())))
                .string();
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        const std::string create =
            "sqlite3 '" + path +
            "/test.db' \"create table people(id integer, name text, 'first name' text);"
            " create table \\\"order items\\\"(a int); create view v as select * from people;\"";
        if (std::system(create.c_str()) != 0)
            return std::string();
        if (std::system(("sqlite3 '" + path + "/empty.db' 'pragma user_version = 1;'").c_str()) != 0)
            return std::string();
        {
            std::ofstream bad(path + "/bad.db");
            for (int i = 0; i < 200; ++i)
                bad << "this is not a database, only text to fill its pages\n";
        }
        std::ofstream(path + "/odbcinst.ini") << "[SQLite3]\nDriver=" << driver << "\n";
        std::ofstream(path + "/odbc.ini") << "[TestDb]\nDriver=SQLite3\nDatabase=" << path << "/test.db\n\n"
                                          << "[EmptyDb]\nDriver=SQLite3\nDatabase=" << path << "/empty.db\n\n"
                                          << "[BadDb]\nDriver=SQLite3\nDatabase=" << path << "/bad.db\n";
        std::ofstream(path + "/user.ini") << "[UserDb]\nDriver=SQLite3\nDatabase=" << path << "/test.db\n";
        ::setenv("ODBCSYSINI", path.c_str(), 1);
        ::setenv("ODBCINI", (path + "/user.ini").c_str(), 1);
        return path;
    }();
    return folder;
}

} // namespace odbc_test
