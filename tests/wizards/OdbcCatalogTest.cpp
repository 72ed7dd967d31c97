// The ODBC catalog over the real driver manager and the SQLite ODBC
// driver: a data source chosen in the chooser, its tables (views left
// out), a table's columns in order, the completed connect string's values,
// and what a cancelled choice, a failed connection and a failed catalog
// call give.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OdbcTestSource.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "wizards/OdbcCatalog.h"

namespace {

using Step = CScriptedDialogs::Step;

class OdbcCatalog : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (odbc_test::Folder().empty())
            GTEST_SKIP() << "the SQLite ODBC driver or sqlite3 is not installed";
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs.Check(), "");
        EXPECT_EQ(prompts.Check(), "");
    }
    // The chooser's row of the data source called name.
    static std::string RowOf(const std::string& name)
    {
        const std::vector<OdbcDataSource> sources = ListOdbcDataSources();
        for (size_t i = 0; i < sources.size(); ++i)
            if (sources[i].name == name)
                return std::to_string(i);
        ADD_FAILURE() << name << " is not listed";
        return "-1";
    }
    // Opens a table catalog on the data source name, chosen in the chooser.
    CatalogOpen OpenTables(CTables& tables, const std::string& name)
    {
        dialogs.Expect(CSelectDataSourceDlg::IDD,
                       {Step{{{CSelectDataSourceDlg::IDC_SOURCES, RowOf(name)}}, IDOK}});
        tables.m_strTypeParam = "'TABLE'";
        return tables.Open();
    }
    static std::vector<std::string> TableNames(CTables& tables)
    {
        std::vector<std::string> names;
        tables.MoveLast();
        tables.MoveFirst();
        for (; !tables.IsEOF(); tables.MoveNext())
            names.push_back(tables.m_strTableName);
        return names;
    }

    CScriptedDialogs dialogs;
    CDialogRunnerScope dialogScope{dialogs};
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
};

} // namespace

TEST(ConnectString, ValuesAreReadBetweenTheKeywordsEqualsAndTheNextSemicolonOrTheEnd)
{
    const struct {
        const char* connect;
        const char* keyword;
        const char* value;
    } cases[] = {
        {"ODBC;DSN=Sales;UID=bob;PWD=;", ";DSN", "Sales"},
        {"ODBC;DSN=Sales;UID=bob;PWD=;", ";UID", "bob"},
        {"ODBC;DSN=Sales;UID=bob;PWD=;", ";PWD", ""},
        {"ODBC;DSN=Sales;UID=bob;PWD=;", ";FileDSN", ""},
        // The string's end closes a value as a ";" does.
        {"ODBC;UID=bob;DSN=Sales", ";DSN", "Sales"},
        {"ODBC;DSN=Sales;PWD=secret", ";PWD", "secret"},
        // ";DSN" is not found inside ";FileDSN", and the case counts.
        {"ODBC;FileDSN=/home/a/b.dsn;", ";DSN", ""},
        {"ODBC;FileDSN=/home/a/b.dsn;", ";FileDSN", "/home/a/b.dsn"},
        {"ODBC;dsn=Sales;", ";DSN", ""},
        // The first occurrence counts; a keyword without "=" gives nothing.
        {"ODBC;DSN=One;DSN=Two;", ";DSN", "One"},
        {"ODBC;DSN", ";DSN", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConnectStringValue(c.connect, c.keyword), c.value) << c.connect << " " << c.keyword;
}

TEST_F(OdbcCatalog, TablesAreListedWithoutViewsAndATablesColumnsInOrder)
{
    // The chooser lists the system's and the user's data sources.
    const std::vector<OdbcDataSource> sources = ListOdbcDataSources();
    const auto named = [&](const std::string& name) {
        return std::find_if(sources.begin(), sources.end(),
                            [&](const OdbcDataSource& s) { return s.name == name; });
    };
    ASSERT_NE(named("TestDb"), sources.end());
    EXPECT_TRUE(named("TestDb")->system);
    ASSERT_NE(named("UserDb"), sources.end());
    EXPECT_FALSE(named("UserDb")->system);

    CTables tables(nullptr);
    ASSERT_EQ(OpenTables(tables, "TestDb"), CatalogOpen::Opened);
    std::vector<std::string> names = TableNames(tables);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"order items", "people"}));
    EXPECT_EQ(tables.GetConnectValue(";DSN"), "TestDb");
    EXPECT_EQ(tables.GetDatabase()->GetConnect().rfind("ODBC;DSN=TestDb;", 0), 0u)
        << tables.GetDatabase()->GetConnect();

    std::vector<std::string> columns;
    std::string error;
    ASSERT_TRUE(ListTableColumns(tables, "people", columns, error)) << error;
    EXPECT_EQ(columns, (std::vector<std::string>{"id", "name", "first name"}));
    ASSERT_TRUE(ListTableColumns(tables, "order items", columns, error)) << error;
    EXPECT_EQ(columns, (std::vector<std::string>{"a"}));
}

TEST_F(OdbcCatalog, ADataSourceWithoutTablesGivesAnEmptyList)
{
    CTables tables(nullptr);
    ASSERT_EQ(OpenTables(tables, "EmptyDb"), CatalogOpen::Opened);
    EXPECT_TRUE(TableNames(tables).empty());
    EXPECT_TRUE(tables.IsEOF());
}

TEST_F(OdbcCatalog, ACancelledChoiceOrAFailedConnectionOpensNothing)
{
    CTables tables(nullptr);
    dialogs.Expect(CSelectDataSourceDlg::IDD, {Step{{}, IDCANCEL}});
    EXPECT_EQ(tables.Open(), CatalogOpen::NoConnection);
    EXPECT_EQ(tables.GetDatabase(), nullptr);

    // A data source whose driver cannot be loaded: the driver manager's
    // message, and no connection.
    COdbcDatabase database;
    EXPECT_FALSE(database.OpenEx("ODBC;Driver=/nonexistent/libnothing.so;Database=x"));
    EXPECT_FALSE(database.IsOpen());
    EXPECT_FALSE(database.LastError().empty());
    EXPECT_EQ(database.GetConnect(), "");
}

TEST_F(OdbcCatalog, AFileThatIsNoDatabaseFailsWithTheDriversMessage)
{
    // The driver lists no table for a file that is no database and says
    // nothing: the catalog still fails, with its reason, never an empty
    // table list.
    CTables tables(nullptr);
    EXPECT_EQ(OpenTables(tables, "BadDb"), CatalogOpen::Failed);
    EXPECT_NE(tables.LastError().find("not a database"), std::string::npos) << tables.LastError();
    EXPECT_FALSE(tables.IsOpen());
}
