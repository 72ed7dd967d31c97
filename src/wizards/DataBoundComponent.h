// The data-bound table a database wizard puts into the page: a component
// (RAZADI) holding a data-source OBJECT with its PARAMs and a FORM whose
// paragraph holds a table of bound text boxes and four buttons that move
// through the records. A delimited text file is bound through the tabular
// data control, an ODBC data source through the remote data control.
#pragma once

#include <string>
#include <vector>

class CCommandTarget;

// The wizard's sort orders.
enum DataSortOrder : int { kSortAscending = 0, kSortDescending = 1, kNoSort = 2 };

// What the component is built from.
struct DataBoundAnswers {
    bool textSource = true;
    // Text source.
    std::string sourceFile;
    std::string delimiterName = "Comma"; // "Comma", "Semicolon", "Space", "Tab" or the delimiter itself
    std::string qualifier = "\"";        // a quote character, "{none}" or any text
    // Both kinds.
    std::string sortKey;
    int sortOrder = kSortAscending;
    std::vector<std::string> fields;
    // Data source.
    std::string table;
    std::string server;
    std::string connectString; // as the driver completed it, "ODBC;" first
};

// The delimiter a delimiter name stands for: "Comma" ",", "Semicolon" ";",
// "Space" " ", "Tab" a tab (names in any letter case); any other name is
// the delimiter itself.
std::string DelimiterText(const std::string& name);

// The "Connect" value for a completed connect string: "DSN=" and the data
// source (else "FileDSN = " and the file DSN), then ";UID=" and the user id
// when there is one. The password never goes into the page. Empty when
// the string names no data source.
std::string DataSourceConnectValue(const std::string& connect);

// The "SQL" value that reads a whole table; a table name that is not a
// plain identifier goes in double quotes (inner ones doubled).
std::string SelectAllStatement(const std::string& table);

// Builds the component at the caret of the target's page as one undo
// step, the last button current. Nothing happens without a source file
// (text) or a table (data source), or without fields; a data source whose
// connect string names none is reported (IDS_FILE_DSN_WARNING) and
// nothing is built.
// True when the component was built.
bool InsertDataBoundComponent(CCommandTarget& target, const DataBoundAnswers& answers);

// The application's recent data-file names ("DatabaseName"): path is added
// at the end unless a name equal without regard to case is there, and only
// while the list holds fewer than 29 names.
void RememberDatabaseName(const std::string& path);
