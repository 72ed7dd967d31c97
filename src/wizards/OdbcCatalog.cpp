/*
 * Reads table and column lists from an ODBC connection and walks them row by row. Open runs the
 * subclass's Query into m_rows, and each move then goes through Load, which copies the current row
 * into the public fields, or empties them at the end. When no connection was given,
 * ChooseAndConnect gets one from the user and the recordset keeps it, so ListTableColumns can run
 * a CColumns over the same connection.
 */
#include "wizards/OdbcCatalog.h"

#include <cstdlib>

#include "platform/Prompt.h"

std::string ConnectStringValue(const std::string& connect, const std::string& keyword)
{
    if (keyword.empty())
        return std::string();
    // With ";UID" in "DSN=Shop;UID=web;" the keyword is found at 8, the "=" at 12 and the closing
    // ";" at 16, so the three characters from 13 on, "web", are returned.
    const size_t at = connect.find(keyword);
    if (at == std::string::npos)
        return std::string();
    const size_t equals = connect.find('=', at + keyword.size());
    if (equals == std::string::npos)
        return std::string();
    // The string's end closes a value as a ";" does.
    size_t end = connect.find(';', equals + 1);
    if (end == std::string::npos)
        end = connect.size();
    return connect.substr(equals + 1, end - equals - 1);
}

// --- The data-source chooser ------------------------------------------------

void CSelectDataSourceDlg::OnInitDialog()
{
    m_sources = ListOdbcDataSources();
    // With no data source the index is -1, which OnCommand answers with IDCANCEL.
    m_nChosen = m_sources.empty() ? -1 : 0;
    CDialogCore::OnInitDialog();
}

void CSelectDataSourceDlg::DoDataExchange(CDataExchange& dx)
{
    // Rows are filled only on the way to the screen; the index below travels both ways, so
    // m_nChosen stays an index into m_sources.
    if (!dx.m_bSaveAndValidate) {
        std::vector<std::string> rows;
        for (const OdbcDataSource& source : m_sources)
            rows.push_back(source.description.empty() ? source.name
                                                      : source.name + " (" + source.description + ")");
        dx.Items(IDC_SOURCES, rows);
    }
    dx.ListIndex(IDC_SOURCES, m_nChosen);
}

int CSelectDataSourceDlg::OnCommand(int id)
{
    if (id == IDOK) {
        if (!UpdateData(true))
            return 0;
        if (m_nChosen < 0 || m_nChosen >= static_cast<int>(m_sources.size()))
            return IDCANCEL;
        m_strName = m_sources[static_cast<size_t>(m_nChosen)].name;
        return IDOK;
    }
    return CDialogCore::OnCommand(id);
}

bool ChooseAndConnect(COdbcDatabase& database)
{
    CSelectDataSourceDlg chooser;
    if (chooser.DoModal() != IDOK || chooser.m_strName.empty())
        return false;
    if (database.OpenEx("DSN=" + chooser.m_strName + ";"))
        return true;
    GetPromptService().MessageBox(database.LastError(), PromptButtons::OK, PromptIcon::Error);
    return false;
}

// --- Recordsets -------------------------------------------------------------

CatalogOpen CCatalogRecordset::Open()
{
    // Closing first means that every failure below leaves no rows, empty fields and IsOpen false.
    Close();
    m_strError.clear();
    if (!m_pDatabase) {
        m_pOwnDatabase = std::make_unique<COdbcDatabase>();
        if (!ChooseAndConnect(*m_pOwnDatabase)) {
            // m_pDatabase is still null here, so the next Open asks again; after a successful
            // connection it does not.
            m_pOwnDatabase.reset();
            return CatalogOpen::NoConnection;
        }
        m_pDatabase = m_pOwnDatabase.get();
    }
    if (!m_pDatabase->IsOpen())
        return CatalogOpen::NoConnection;
    if (!Query(*m_pDatabase, m_rows)) {
        m_strError = m_pDatabase->LastError();
        m_rows.clear();
        return CatalogOpen::Failed;
    }
    // Must be set before Load: IsEOF is true while the recordset is closed, and Load would then
    // empty the fields.
    m_bOpen = true;
    m_nRow = 0;
    Load();
    return CatalogOpen::Opened;
}

void CCatalogRecordset::Close()
{
    m_bOpen = false;
    m_rows.clear();
    m_nRow = 0;
    LoadFields(nullptr);
}

void CCatalogRecordset::MoveFirst()
{
    m_nRow = 0;
    Load();
}

void CCatalogRecordset::MoveLast()
{
    // The size is unsigned, so size() - 1 on an empty list would wrap to a huge index.
    m_nRow = m_rows.empty() ? 0 : m_rows.size() - 1;
    Load();
}

void CCatalogRecordset::MoveNext()
{
    // The index stops at size(), one past the last row: with 3 rows it ends at 3, where IsEOF
    // holds and the fields are emptied.
    if (m_nRow < m_rows.size())
        ++m_nRow;
    Load();
}

void CCatalogRecordset::Load()
{
    LoadFields(IsEOF() ? nullptr : &m_rows[m_nRow]);
}

std::string CCatalogRecordset::Column(const OdbcRow* row, size_t index)
{
    // A null row or one with too few columns reads as empty text, which Number turns into 0.
    return row && index < row->size() ? (*row)[index] : std::string();
}

int CCatalogRecordset::Number(const OdbcRow* row, size_t index)
{
    return std::atoi(Column(row, index).c_str());
}

std::string CTables::GetConnectValue(const std::string& keyword) const
{
    return GetDatabase() ? ConnectStringValue(GetDatabase()->GetConnect(), keyword) : std::string();
}

bool CTables::Query(COdbcDatabase& database, std::vector<OdbcRow>& rows)
{
    if (!database.Tables(m_strQualifierParam, m_strOwnerParam, m_strNameParam, m_strTypeParam, rows))
        return false;
    if (!rows.empty())
        return true;
    // A driver may answer an empty list for a file that is no database at
    // all (SQLite's does): the columns of every table must be read from the
    // file, so that call fails with the driver's reason. With no table it
    // answers no rows.
    std::vector<OdbcRow> columns;
    // Only success or failure counts here; the column rows are dropped, and an empty table list
    // then opens at its end.
    return database.Columns(m_strQualifierParam, m_strOwnerParam, "%", columns);
}

void CTables::LoadFields(const OdbcRow* row)
{
    m_strTableQualifier = Column(row, 0);
    m_strTableOwner = Column(row, 1);
    m_strTableName = Column(row, 2);
    m_strTableType = Column(row, 3);
    m_strRemarks = Column(row, 4);
}

bool CColumns::Query(COdbcDatabase& database, std::vector<OdbcRow>& rows)
{
    return database.Columns(m_strQualifierParam, m_strOwnerParam, m_strTableParam, rows);
}

void CColumns::LoadFields(const OdbcRow* row)
{
    // The indexes count the columns of the ODBC column catalog result from 0, so their order is
    // fixed.
    m_strTableQualifier = Column(row, 0);
    m_strTableOwner = Column(row, 1);
    m_strTableName = Column(row, 2);
    m_strColumnName = Column(row, 3);
    m_nDataType = Number(row, 4);
    m_strTypeName = Column(row, 5);
    m_nPrecision = Number(row, 6);
    m_nLength = Number(row, 7);
    m_nScale = Number(row, 8);
    m_nRadix = Number(row, 9);
    m_nNullable = Number(row, 10);
}

bool ListTableColumns(const CTables& tables, const std::string& table, std::vector<std::string>& names,
                      std::string& error)
{
    names.clear();
    if (!tables.GetDatabase())
        return false;
    // The connection is not null here, so Open cannot bring up the chooser.
    CColumns columns(tables.GetDatabase());
    columns.m_strQualifierParam = tables.m_strTableQualifier;
    columns.m_strOwnerParam = tables.m_strTableOwner;
    columns.m_strTableParam = table;
    if (columns.Open() != CatalogOpen::Opened) {
        error = columns.LastError();
        return false;
    }
    columns.MoveLast();
    columns.MoveFirst();
    for (; !columns.IsEOF(); columns.MoveNext())
        names.push_back(columns.m_strColumnName);
    columns.Close();
    return true;
}
