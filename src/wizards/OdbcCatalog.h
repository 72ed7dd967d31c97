// The ODBC catalog as two small recordsets: the tables of a data source
// (CTables) and the columns of one table (CColumns). A CTables opened
// without a connection asks the user for a data source first (the
// "Select Data Source" chooser) and connects to it; its connection then
// serves the column lists and is read back for the page (GetConnectValue).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "platform/Odbc.h"

// The value of keyword (";DSN", ";UID" ...; matched exactly, first
// occurrence) in a connect string: the text between the first "=" after it
// and the next ";" or the string's end. Empty when the keyword or the "="
// is missing.
std::string ConnectStringValue(const std::string& connect, const std::string& keyword);

// The chooser of a data source: the driver manager's user and system data
// sources in one list; OK with a row chosen gives its name.
class CSelectDataSourceDlg : public CDialogCore {
public:
    static constexpr int IDD = 5126;
    int GetTemplateId() const override { return IDD; }
    enum : int { IDC_SOURCES = 1001 };

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    std::vector<OdbcDataSource> m_sources;
    int m_nChosen = -1;
    // The name chosen on OK.
    std::string m_strName;
};

// Asks for a data source and connects database to it without another
// prompt. False when the user cancels or chooses nothing, and when the
// connection fails (its message has been shown).
bool ChooseAndConnect(COdbcDatabase& database);

// What opening a catalog recordset gave.
enum class CatalogOpen { Opened, NoConnection, Failed };

// The rows of one catalog query, walked as a recordset.
class CCatalogRecordset {
public:
    // database: the connection to use (not owned), or null to ask for a
    // data source when opened.
    explicit CCatalogRecordset(COdbcDatabase* database) : m_pDatabase(database) {}
    virtual ~CCatalogRecordset() = default;

    // Connects first when there is no connection (NoConnection when the
    // user cancels); then runs the catalog call: Failed keeps the driver's
    // message in LastError() and leaves the recordset closed.
    CatalogOpen Open();
    bool IsOpen() const { return m_bOpen; }
    void Close();
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    bool IsEOF() const { return !m_bOpen || m_nRow >= m_rows.size(); }
    size_t GetRecordCount() const { return m_rows.size(); }
    COdbcDatabase* GetDatabase() const { return m_pDatabase; }
    const std::string& LastError() const { return m_strError; }

protected:
    virtual bool Query(COdbcDatabase& database, std::vector<OdbcRow>& rows) = 0;
    // Copies the current row into the fields (every field empty at the end).
    virtual void LoadFields(const OdbcRow* row) = 0;
    static std::string Column(const OdbcRow* row, size_t index);
    static int Number(const OdbcRow* row, size_t index);

private:
    void Load();

    COdbcDatabase* m_pDatabase;
    std::unique_ptr<COdbcDatabase> m_pOwnDatabase;
    std::vector<OdbcRow> m_rows;
    size_t m_nRow = 0;
    bool m_bOpen = false;
    std::string m_strError;
};

class CTables : public CCatalogRecordset {
public:
    using CCatalogRecordset::CCatalogRecordset;

    // The keyword's value in the completed connect string of the
    // recordset's connection (ConnectStringValue).
    std::string GetConnectValue(const std::string& keyword) const;

    std::string m_strTableQualifier;
    std::string m_strTableOwner;
    std::string m_strTableName;
    std::string m_strTableType;
    std::string m_strRemarks;

    // The catalog call's patterns (empty: none).
    std::string m_strQualifierParam;
    std::string m_strOwnerParam;
    std::string m_strNameParam;
    std::string m_strTypeParam;

protected:
    bool Query(COdbcDatabase& database, std::vector<OdbcRow>& rows) override;
    void LoadFields(const OdbcRow* row) override;
};

class CColumns : public CCatalogRecordset {
public:
    using CCatalogRecordset::CCatalogRecordset;

    std::string m_strTableQualifier;
    std::string m_strTableOwner;
    std::string m_strTableName;
    std::string m_strColumnName;
    int m_nDataType = 0;
    std::string m_strTypeName;
    long m_nPrecision = 0;
    long m_nLength = 0;
    int m_nScale = 0;
    int m_nRadix = 0;
    int m_nNullable = 0;

    std::string m_strQualifierParam;
    std::string m_strOwnerParam;
    std::string m_strTableParam;

protected:
    bool Query(COdbcDatabase& database, std::vector<OdbcRow>& rows) override;
    void LoadFields(const OdbcRow* row) override;
};

// The column names of table in the order the catalog gives them, over the
// tables recordset's connection (catalog and owner from its current row).
// False with the driver's message in error when the catalog call fails.
bool ListTableColumns(const CTables& tables, const std::string& table, std::vector<std::string>& names,
                      std::string& error);
