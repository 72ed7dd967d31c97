// The Database Wizard run by the scripted dialog runner: the first line of
// a data file read into field names, the text pages (a missing file, Yes
// to "Select all Items?", Back and Next refilling the source list), the
// start page with a cancelled data-source choice, the data-source pages on
// a real SQLite data source, and Component Properties refilling the wizard
// from a component and replacing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PageBodyText.h"
#include "../commands/PropertyDialogFixture.h"
#include "OdbcTestSource.h"
#include "platform/ScriptedPrompts.h"
#include "util/CommandIds.h"
#include "view/InputView.h"
#include "wizards/DatabaseWizard.h"
#include "wizards/WizardCommands.h"

namespace {

using Text1 = CDatabaseTextPage1;
using Text2 = CDatabaseTextPage2;
using Dsn1 = CDatabaseDsnPage1;
using Dsn2 = CDatabaseDsnPage2;

class DatabaseWizard : public PropertyDialogTest {
protected:
    void SetUp() override
    {
        // The commands are installed before a test body runs, because RunId looks them up by their
        // id.
        InstallWizardCommands();
        // The process id in the name keeps two runs at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("vivadov-dbwizard-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        dataFile = (folder / "people.txt").string();
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // wizard reads it. Its first line ends in CR LF, and the tests expect the last field to be
        // "Town" without the CR.
        std::ofstream(dataFile) << "Name,Age,Town\r\nAnn,31,Leeds\r\n";
    }
    void TearDown() override
    {
        PropertyDialogTest::TearDown();
        EXPECT_EQ(prompts.Check(), "");
        // The folder goes last, after the base teardown and the prompt check.
        std::filesystem::remove_all(folder);
    }
    void RunId(int id)
    {
        const PageCommand* command = FindPageCommand(id);
        // A failed ASSERT leaves RunId alone; the test that called it goes on.
        ASSERT_NE(command, nullptr) << id;
        EXPECT_TRUE(RunPageCommand(View().CommandTarget(), *command)) << id;
        s->Settle();
    }
    // A wizard driven by hand: its values set and its buttons pressed.
    static void Press(CDatabaseWizard& wizard, int id, std::map<int, std::string> values = {},
                      std::map<int, std::vector<int>> rows = {})
    {
        // Values and chosen rows are set before the button's command is sent, so that the handler
        // finds them in the controls. Controls not named keep what they had from an earlier press.
        for (const auto& [control, value] : values)
            wizard.m_controls.text[control] = value;
        for (const auto& [control, chosen] : rows)
            wizard.m_controls.selections[control] = chosen;
        wizard.OnCommand(id);
    }
    static int ShownPage(const CDatabaseWizard& wizard)
    {
        // With no active page the answer is 0, so a comparison with a page's IDD fails without
        // reading a null pointer.
        return wizard.GetActivePage() ? wizard.GetActivePage()->GetTemplateId() : 0;
    }

    std::filesystem::path folder;
    std::string dataFile;
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
};

} // namespace

TEST(DatabaseFieldNames, TheFirstLineIsSplitByQualifierOrDelimiter)
{
    // Once a qualifier is set, names are taken from between its quotes and the delimiter plays no
    // part. That is why "Name";"Age";x with a Comma ends in the entry ";x", semicolon included.
    // With "{none}" the line is cut at the delimiter, and "a,,b," gives just a and b.
    const struct {
        const char* line;
        const char* delimiter;
        const char* qualifier;
        std::vector<std::string> names;
    } cases[] = {
        {"Name,Age,Town", "Comma", "{none}", {"Name", "Age", "Town"}},
        // With a qualifier the unquoted line is one single entry.
        {"Name,Age,Town", "Comma", "\"", {"Name,Age,Town"}},
        // Quoted names: the delimiter does not matter; text after the last
        // closing quote is one more entry.
        {"\"Name\";\"Age\";\"Town\"", "Semicolon", "\"", {"Name", "Age", "Town"}},
        {"\"Name\";\"Age\";\"Town\"", "Comma", "\"", {"Name", "Age", "Town"}},
        {"\"Name\";\"Age\";x", "Comma", "\"", {"Name", "Age", ";x"}},
        {"\"Name\";\"\";\"Age\"", "Comma", "\"", {"Name", "Age"}},
        {"'a b','c'", "Comma", "'", {"a b", "c"}},
        // "{none}" in any case; empty pieces are left out.
        {"a,,b,", "Comma", "{NONE}", {"a", "b"}},
        // A typed delimiter is itself the delimiter; Tab in any case.
        {"a|b||c", "|", "{none}", {"a", "b", "c"}},
        {"a::b::c", "::", "{none}", {"a", "b", "c"}},
        {"a\tb c", "tAB", "{none}", {"a", "b c"}},
        {"a\tb c", "Space", "{none}", {"a\tb", "c"}},
        {"", "Comma", "{none}", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFieldNames(c.line, c.delimiter, c.qualifier), c.names)
            << c.line << " / " << c.delimiter << " / " << c.qualifier;
}

TEST_F(DatabaseWizard, TextDatabaseWithYesToSelectAllUsesEveryFieldInFileOrder)
{
    Open("<p>ab‸</p>");
    // The script must be in place before RunId, which runs the wizard to its end. The qualifier is
    // set to "{none}" because the names in the file are not quoted; with a qualifier the whole
    // line would be one field. Finish is pressed with nothing selected, which brings up the
    // question.
    dialogs.Expect(CDatabaseWizard::IDD,
                   {Step{{{Text1::IDC_SOURCE_FILE, dataFile}, {Text1::IDC_QUALIFIER, "{none}"}}, ID_WIZNEXT},
                    Step{{}, ID_WIZFINISH}});
    prompts.Expect("Select all Items?", IDYES);
    RunId(ID_COMPONENT_TEXT_DATABASE);
    const std::string body = Body(s->Written());
    EXPECT_EQ(Count(body, "type=\"DELIMITED DATABASE\""), 1u) << body;
    const size_t name = body.find("datafld=\"Name\"");
    const size_t age = body.find("datafld=\"Age\"");
    const size_t town = body.find("datafld=\"Town\"");
    // Checking "Town" is enough here. A missing name is found at npos, the largest value, so if
    // "Name" or "Age" were absent one of the two comparisons below would fail.
    ASSERT_NE(town, std::string::npos) << body;
    EXPECT_LT(name, age);
    EXPECT_LT(age, town);
    EXPECT_NE(body.find("<param name=\"Sort\" value=\"Name\">"), std::string::npos)
        << "the first field sorts";
    // Files read, pages turned and the component built count as a single undo step.
    EXPECT_EQ(UndoSteps(), 1u);

    // No to the question closes the wizard without fields: nothing goes in.
    const std::string before = s->Written();
    dialogs.Expect(CDatabaseWizard::IDD,
                   {Step{{{Text1::IDC_SOURCE_FILE, dataFile}}, ID_WIZNEXT}, Step{{}, ID_WIZFINISH}});
    prompts.Expect("Select all Items?", IDNO);
    RunId(ID_COMPONENT_TEXT_DATABASE);
    EXPECT_EQ(s->Written(), before);
}

TEST_F(DatabaseWizard, AMissingFileKeepsTheFirstTextPage)
{
    Open("<p>ab‸</p>");
    CDatabaseWizard wizard(View().CommandTarget());
    // The source kind is set before OnInitDialog, which shows the first page to suit it: kTextOnly
    // opens on the text page, kStartWithText on the start page.
    wizard.SetSourceKind(kTextOnly);
    wizard.OnInitDialog();
    ASSERT_EQ(ShownPage(wizard), Text1::IDD);
    EXPECT_FALSE(wizard.IsControlEnabled(ID_WIZBACK)) << "the text pages alone start without Back";
    // An empty name and a name with no file behind it get the same message and leave the wizard on
    // the same page.
    for (const std::string& path : {std::string(), (folder / "missing.txt").string()}) {
        prompts.Expect("Need a source database name.", IDOK);
        Press(wizard, ID_WIZNEXT, {{Text1::IDC_SOURCE_FILE, path}});
        EXPECT_EQ(ShownPage(wizard), Text1::IDD);
    }
}

TEST_F(DatabaseWizard, BackAndNextRefillTheSourceListAndKeepTheSelectedRows)
{
    Open("<p>ab‸</p>");
    CDatabaseWizard wizard(View().CommandTarget());
    wizard.SetSourceKind(kStartWithText);
    wizard.OnInitDialog();
    ASSERT_EQ(ShownPage(wizard), CDatabaseStartPage::IDD);
    Press(wizard, ID_WIZNEXT);
    ASSERT_EQ(ShownPage(wizard), Text1::IDD);
    Press(wizard, ID_WIZNEXT, {{Text1::IDC_SOURCE_FILE, dataFile}, {Text1::IDC_QUALIFIER, "{none}"}});
    ASSERT_EQ(ShownPage(wizard), Text2::IDD);
    // The lambda reads the list anew at each call, so it shows what the last press left there.
    const auto items = [&](int id) { return wizard.m_controls.items[id]; };
    EXPECT_EQ(items(Text2::IDC_ITEM_SOURCE), (std::vector<std::string>{"Name", "Age", "Town"}));
    EXPECT_FALSE(wizard.IsControlEnabled(Text2::IDC_RIGHT)) << "nothing chosen to move";
    EXPECT_FALSE(wizard.IsControlEnabled(Text2::IDC_ALL_LEFT));

    // "Age" moves over; the moving buttons follow the lists.
    Press(wizard, Text2::IDC_ITEM_SOURCE, {}, {{Text2::IDC_ITEM_SOURCE, {1}}});
    EXPECT_TRUE(wizard.IsControlEnabled(Text2::IDC_RIGHT));
    Press(wizard, Text2::IDC_RIGHT);
    EXPECT_EQ(items(Text2::IDC_ITEM_SOURCE), (std::vector<std::string>{"Name", "Town"}));
    EXPECT_EQ(items(Text2::IDC_SELECTED), (std::vector<std::string>{"Age"}));
    EXPECT_TRUE(wizard.IsControlEnabled(Text2::IDC_ALL_LEFT));
    // All Left needs just a filled list, but Left needs a chosen row, and the moved field does not
    // arrive chosen.
    EXPECT_FALSE(wizard.IsControlEnabled(Text2::IDC_LEFT));

    // Back stores the selection; Next again lists every field of the file.
    Press(wizard, ID_WIZBACK);
    ASSERT_EQ(ShownPage(wizard), Text1::IDD);
    EXPECT_EQ(wizard.m_fields, (std::vector<std::string>{"Age"}));
    Press(wizard, ID_WIZNEXT);
    ASSERT_EQ(ShownPage(wizard), Text2::IDD);
    // The source list is filled from the file without taking out the fields already selected, so
    // "Age" now stands in both lists.
    EXPECT_EQ(items(Text2::IDC_ITEM_SOURCE), (std::vector<std::string>{"Name", "Age", "Town"}));
    EXPECT_EQ(items(Text2::IDC_SELECTED), (std::vector<std::string>{"Age"}));

    // Finish takes the selected rows, the sort key and order chosen.
    Press(wizard, ID_WIZFINISH, {{Text2::IDC_SORT_KEY, "Town"}, {Text2::IDC_ASCEND, "1"}});
    EXPECT_EQ(wizard.m_fields, (std::vector<std::string>{"Age"}));
    EXPECT_EQ(wizard.m_strSortKey, "Town");
    EXPECT_EQ(wizard.m_nSortOrder, kSortDescending);
}

TEST_F(DatabaseWizard, CancellingTheDataSourceChoiceLeavesTheStartPageAndNextAsksAgain)
{
    if (odbc_test::Folder().empty())
        GTEST_SKIP() << "the SQLite ODBC driver or sqlite3 is not installed";
    const std::vector<OdbcDataSource> sources = ListOdbcDataSources();
    std::string testRow;
    // The machine may have other data sources, so the row is looked up by name instead of being
    // fixed.
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i].name == "TestDb")
            testRow = std::to_string(i);
    ASSERT_FALSE(testRow.empty());

    Open("<p>ab‸</p>");
    CDatabaseWizard wizard(View().CommandTarget());
    wizard.SetSourceKind(kStartWithText);
    wizard.OnInitDialog();
    // The choice is a dialog of its own, opened by Next on the start page when the type is "1".
    // Cancelling it must leave no table list and no added page, so that the next press can ask
    // again.
    dialogs.Expect(CSelectDataSourceDlg::IDD, {Step{{}, IDCANCEL}});
    Press(wizard, ID_WIZNEXT, {{CDatabaseStartPage::IDC_TYPE, "1"}});
    EXPECT_EQ(ShownPage(wizard), CDatabaseStartPage::IDD);
    EXPECT_EQ(wizard.GetPageCount(), 1u);
    EXPECT_EQ(wizard.GetTables(), nullptr);

    // Next again asks again; this time a data source is chosen.
    dialogs.Expect(CSelectDataSourceDlg::IDD, {Step{{{CSelectDataSourceDlg::IDC_SOURCES, testRow}}, IDOK}});
    Press(wizard, ID_WIZNEXT, {{CDatabaseStartPage::IDC_TYPE, "1"}});
    ASSERT_EQ(ShownPage(wizard), Dsn1::IDD);
    // The tables come in this order, which makes "people" row 1 in the press below.
    EXPECT_EQ(wizard.m_controls.items[Dsn1::IDC_TABLES], (std::vector<std::string>{"order items", "people"}));
    EXPECT_TRUE(wizard.IsControlEnabled(ID_WIZBACK));

    // A double click on "people" moves on to its columns.
    Press(wizard, Dsn1::IDC_TABLES_ACTIVATED, {{Dsn1::IDC_TABLES, "1"}, {Dsn1::IDC_SERVER, "http://db"}});
    ASSERT_EQ(ShownPage(wizard), Dsn2::IDD);
    EXPECT_EQ(wizard.m_controls.items[Dsn2::IDC_ITEM_SOURCE],
              (std::vector<std::string>{"id", "name", "first name"}));
    // Two rows move at once and keep their order, so "name" comes before "first name".
    Press(wizard, Dsn2::IDC_ITEM_SOURCE, {}, {{Dsn2::IDC_ITEM_SOURCE, {1, 2}}});
    Press(wizard, Dsn2::IDC_RIGHT);
    Press(wizard, ID_WIZFINISH, {{Dsn2::IDC_ASCEND, "2"}});
    EXPECT_EQ(wizard.m_fields, (std::vector<std::string>{"name", "first name"}));
    EXPECT_EQ(wizard.m_nSortOrder, kNoSort);
    // The wizard is driven by hand here, with no command to build the component after Finish, so
    // the test asks for it.
    ASSERT_TRUE(wizard.InsertIntoPage());
    const std::string body = Body(s->Written());
    EXPECT_NE(body.find("<param name=\"Connect\" value=\"DSN=TestDb\">"), std::string::npos) << body;
    EXPECT_NE(body.find("<param name=\"SQL\" value=\"SELECT * FROM people\">"), std::string::npos) << body;
    EXPECT_NE(body.find("datafld=\"first name\""), std::string::npos) << body;
    EXPECT_EQ(body.find("SortDirection"), std::string::npos) << "no sort, no direction";
}

TEST_F(DatabaseWizard, ADataSourceThatIsNoDatabaseSaysSoAndKeepsTheStartPage)
{
    if (odbc_test::Folder().empty())
        GTEST_SKIP() << "the SQLite ODBC driver or sqlite3 is not installed";
    const std::vector<OdbcDataSource> sources = ListOdbcDataSources();
    std::string badRow;
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i].name == "BadDb")
            badRow = std::to_string(i);
    ASSERT_FALSE(badRow.empty());

    Open("<p>ab‸</p>");
    CDatabaseWizard wizard(View().CommandTarget());
    wizard.SetSourceKind(kStartWithText);
    wizard.OnInitDialog();
    dialogs.Expect(CSelectDataSourceDlg::IDD, {Step{{{CSelectDataSourceDlg::IDC_SOURCES, badRow}}, IDOK}});
    // The bad file shows itself when its tables are asked for, after the data source was accepted
    // with OK. The message is therefore scripted along with the choice.
    prompts.Expect("file is not a database", IDOK);
    Press(wizard, ID_WIZNEXT, {{CDatabaseStartPage::IDC_TYPE, "1"}});
    EXPECT_EQ(ShownPage(wizard), CDatabaseStartPage::IDD) << "no empty table list";
    EXPECT_EQ(wizard.GetTables(), nullptr);
}

TEST_F(DatabaseWizard, ServerDatabaseWithoutADataSourceShowsNoWizard)
{
    Open("<p>ab‸</p>");
    const std::string before = s->Written();
    // Cancel is the one dialog step scripted. The wizard itself must not open, and the page and
    // the undo list stay as they were.
    dialogs.Expect(CSelectDataSourceDlg::IDD, {Step{{}, IDCANCEL}});
    RunId(ID_COMPONENT_SERVER_DATABASE);
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(DatabaseWizard, ComponentPropertiesRefillsTheWizardAndReplacesTheComponent)
{
    // Opening the stream again empties the file first. Its names are now split by semicolons, so
    // the fields come out right just when the delimiter is carried over from the component.
    std::ofstream(dataFile) << "Name;Age;Town\n";
    Open("<p>ab‸</p>");
    DataBoundAnswers answers;
    answers.sourceFile = dataFile;
    answers.delimiterName = "Semicolon";
    answers.qualifier = "'";
    answers.fields = {"Name", "Age"};
    answers.sortKey = "Age";
    answers.sortOrder = kSortDescending;
    ASSERT_TRUE(InsertDataBoundComponent(View().CommandTarget(), answers));
    s->Settle();
    // Read from the saved page, as a component made in another run.
    Open(Body(s->Written()));
    CElement* component = Find(TAG_RAZADI);
    ASSERT_NE(component, nullptr);

    CDatabaseWizard filled(View().CommandTarget());
    filled.SetSourceKind(kTextOnly);
    // The settings are worked back from the component's PARAMs: the delimiter ";" becomes the name
    // "Semicolon" again, and the Sort value "-Age" becomes the key "Age" with a descending order.
    filled.FillFromComponent(*component);
    EXPECT_EQ(filled.m_strSourceFile, dataFile);
    EXPECT_EQ(filled.m_strDelimiterName, "Semicolon");
    EXPECT_EQ(filled.m_strQualifier, "'");
    EXPECT_EQ(filled.m_strSortKey, "Age");
    EXPECT_EQ(filled.m_nSortOrder, kSortDescending);

    // The command: the wizard opens filled, Finish puts the new component
    // in the old one's place, in one undo step.
    View().SetCurrentElement(Find(TAG_INPUT), true);
    // The caret is in one of the component's boxes, not on its marker. One value is changed, the
    // qualifier, because the names in the file have no quotes. The old fields do not come back as
    // selected rows, so Finish still asks its question.
    dialogs.Expect(CDatabaseWizard::IDD,
                   {Step{{{Text1::IDC_QUALIFIER, "{none}"}}, ID_WIZNEXT}, Step{{}, ID_WIZFINISH}});
    prompts.Expect("Select all Items?", IDYES);
    // RunId gives no result, so the lambda returns 0 to go with the 0 passed after it.
    const std::string body = Body(RunAndUndo(
        [&] {
            RunId(ID_COMPONENT_PROPERTIES);
            return 0;
        },
        0));
    // These are the values the wizard held when it opened, before the script changed them. They
    // show that the command filled it from the component.
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(Text1::IDC_DELIMITER), "Semicolon");
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(Text1::IDC_SOURCE_FILE), dataFile);
    // One START marker means that the old component was taken out and not just joined by a second
    // one.
    EXPECT_EQ(Count(body, "position=START"), 1u) << body;
    // "Town" was not in the old component, so finding it shows that the fields were read from the
    // file again.
    EXPECT_NE(body.find("datafld=\"Town\""), std::string::npos) << body;
    EXPECT_NE(body.find("<param name=\"Sort\" value=\"-Age\">"), std::string::npos) << body;
    // The old qualifier, a single quote, was written as a PARAM. The answer "{none}" must leave it
    // out, while the sort above is carried over.
    EXPECT_EQ(body.find("TextQualifier"), std::string::npos) << body;
}
