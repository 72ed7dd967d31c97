// The data-bound component built at the caret: its markup for a text file
// and for a data source, the PARAMs each answer gives, where it goes (a
// paragraph split at the caret, a table cell), the shared object counter,
// one undo step, what it never writes (the data source's password), and a
// page with it saved and read again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageBodyText.h"
#include "../commands/PropertyDialogFixture.h"
#include "platform/ScriptedPrompts.h"
#include "util/AppHoldings.h"
#include "view/InputView.h"
#include "wizards/DataBoundComponent.h"

namespace {

// Qualifier, delimiter name and sort order stay at their defaults here. The first test shows what
// those give: a comma delimiter, no TextQualifier and an ascending sort.
DataBoundAnswers TextAnswers()
{
    DataBoundAnswers a;
    a.textSource = true;
    a.sourceFile = "/tmp/data/people.txt";
    a.fields = {"Name", "Age"};
    a.sortKey = "Name";
    return a;
}

// The connect string holds a password on purpose, so that a test can search the written page for
// "secret". Its leading "ODBC;" is also expected to be gone from the Connect value.
DataBoundAnswers DsnAnswers()
{
    DataBoundAnswers a;
    a.textSource = false;
    a.table = "people";
    a.server = "http://db.example";
    a.fields = {"id", "name"};
    a.sortKey = "name";
    a.connectString = "ODBC;DSN=Sales;UID=bob;PWD=secret";
    return a;
}

class DataBoundComponent : public PropertyDialogTest {
protected:
    void TearDown() override
    {
        // The base class is torn down first, so the prompt script is checked when that work is
        // over as well.
        PropertyDialogTest::TearDown();
        EXPECT_EQ(prompts.Check(), "");
    }
    // Builds the component as one undo step; the BODY after it.
    std::string Insert(const DataBoundAnswers& answers)
    {
        // The lambda turns success into 1, the same number that is passed as the second argument.
        // A refused build would give 0.
        return Body(
            RunAndUndo([&] { return InsertDataBoundComponent(View().CommandTarget(), answers) ? 1 : 0; }, 1));
    }
    // Builds it and keeps it (the undo step stays).
    std::string InsertKept(const DataBoundAnswers& answers)
    {
        // The caret goes back to the end of the page's first run, so that
        // each component stands on its own after it.
        for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root()))
            if (n->GetElement() && n->GetElement()->IsTextRun() && !n->GetElement()->GetText().empty()) {
                // The walk stops at the first text run that is not empty. On a page without one
                // the caret stays where it was.
                View().SetCurrentElement(n->GetElement(), true);
                CPageTree::SetCaretAtEdge(n->GetElement(), 2);
                break;
            }
        // The function returns a string, so an ASSERT macro, which returns nothing, would not
        // compile here.
        EXPECT_TRUE(InsertDataBoundComponent(View().CommandTarget(), answers));
        s->Settle();
        return Body(s->Written());
    }

    CScriptedPrompts prompts;
    // Members are built in the order they are declared and destroyed in reverse. The scope must
    // stay below the prompts it is given, so that it ends before they do.
    CPromptServiceScope promptScope{prompts};
};

} // namespace

// The caret stands between "ab" and "cd", so the paragraph becomes two with the component in
// between. The start and the end of the BODY are compared exactly; the middle is checked by
// samples.
TEST_F(DataBoundComponent, ATextFileComponentSplitsTheParagraphAtTheCaret)
{
    Open("<p>ab‸cd</p>");
    const std::string body = Insert(TextAnswers());
    const std::string expected =
        "<p>ab</p>"
        "<!--razadi position=START border=\"Show\" type=\"DELIMITED DATABASE\" -->"
        "<object id=\"TDC0\" classid=\"clsid:333C7BC4-460F-11D0-BC04-0080C7055A83\" width=\"0\" height=\"0\">"
        "<param name=\"DataURL\" value=\"/tmp/data/people.txt\">"
        "<param name=\"FieldDelim\" value=\",\">"
        "<param name=\"UseHeader\" value=\"True\">"
        "<param name=\"Sort\" value=\"Name\">"
        "</object>";
    // substr cuts off at the end of a short body, so a missing piece shows as a difference and not
    // as an exception.
    EXPECT_EQ(body.substr(0, expected.size()), expected) << body;
    // The table of bound boxes, then the four buttons inside the FORM's
    // paragraph, then the text after the caret.
    EXPECT_NE(body.find("<td><p>Name</p></td><td><input type=\"text\" id=\"Name\" datasrc=\"#TDC0\" "
                        "datafld=\"Name\"></td>"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("<input type=\"button\" name=\"cmdNavFirst\" value=\" << \" "
                        "onclick=\"TDC0.recordset.MoveFirst()\">"),
              std::string::npos)
        << body;
    // The script moves first and tests afterwards: going back from the first record sets BOF, and
    // MoveFirst then returns to a real record. The Next button does the same with EOF and
    // MoveLast.
    EXPECT_NE(
        body.find(
            "onclick=\"TDC0.recordset.MovePrevious(); if (TDC0.recordset.BOF)TDC0.recordset.MoveFirst();\""),
        std::string::npos);
    EXPECT_NE(
        body.find("onclick=\"TDC0.recordset.MoveNext(); if (TDC0.recordset.EOF)TDC0.recordset.MoveLast();\""),
        std::string::npos);
    const std::string tail = "value=\" >> \" onclick=\"TDC0.recordset.MoveLast()\"></p></form>"
                             "<!--razadi position=END --><p>cd</p>";
    // Without this stop, a body shorter than the tail would make the unsigned subtraction below
    // wrap round, and substr would throw.
    ASSERT_GE(body.size(), tail.size());
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail) << body;
}

TEST_F(DataBoundComponent, ADataSourceComponentCarriesTheDsnAndUserButNeverThePassword)
{
    Open("<p>ab‸</p>");
    const std::string body = Insert(DsnAnswers());
    // The connect string "ODBC;DSN=Sales;UID=bob;PWD=secret" comes out as "DSN=Sales;UID=bob". The
    // default ascending order is written as SortDirection TRUE.
    EXPECT_NE(
        body.find("<!--razadi position=START type=\"DSN DATABASE\" -->"
                  "<object id=\"RDS0\" classid=\"clsid:BD96C556-65A3-11D0-983A-00C04FC29E33\" width=\"0\" "
                  "height=\"0\">"
                  "<param name=\"SERVER\" value=\"http://db.example\">"
                  "<param name=\"Connect\" value=\"DSN=Sales;UID=bob\">"
                  "<param name=\"SortDirection\" value=\"TRUE\">"
                  "<param name=\"SortColumn\" value=\"name\">"
                  "<param name=\"SQL\" value=\"SELECT * FROM people\">"
                  "</object>"),
        std::string::npos)
        << body;
    // The whole written page is searched, not just the BODY, so a password outside the component
    // would be found too.
    EXPECT_EQ(s->Written().find("secret"), std::string::npos);
    EXPECT_NE(body.find("datasrc=\"#RDS0\""), std::string::npos);
}

TEST_F(DataBoundComponent, ConnectValuesAndTableNames)
{
    // The DSN or FileDSN entry is kept, then the UID; Database, Driver, PWD and a last semicolon
    // are dropped. FileDSN is expected with spaces around its equals sign. A string that names no
    // data source gives an empty value, the case that makes the build refuse further down.
    const struct {
        const char* connect;
        const char* value;
    } connects[] = {
        {"ODBC;DSN=Sales;Database=/x.db;", "DSN=Sales"},
        {"ODBC;DSN=Sales;UID=bob;PWD=;", "DSN=Sales;UID=bob"},
        {"ODBC;DSN=Sales;PWD=secret", "DSN=Sales"},
        {"ODBC;FileDSN=/home/a/s.dsn;UID=ann;", "FileDSN = /home/a/s.dsn;UID=ann"},
        {"ODBC;Driver=x;Database=/x.db;", ""},
    };
    for (const auto& c : connects)
        EXPECT_EQ(DataSourceConnectValue(c.connect), c.value) << c.connect;

    // A name of letters, digits and underscores that starts with a letter goes in bare. A space, a
    // leading digit or a quote puts it in double quotes, and quotes inside are doubled: say "hi"
    // becomes "say ""hi""".
    EXPECT_EQ(SelectAllStatement("people"), "SELECT * FROM people");
    EXPECT_EQ(SelectAllStatement("order_2"), "SELECT * FROM order_2");
    EXPECT_EQ(SelectAllStatement("order items"), "SELECT * FROM \"order items\"");
    EXPECT_EQ(SelectAllStatement("2nd"), "SELECT * FROM \"2nd\"");
    EXPECT_EQ(SelectAllStatement("say \"hi\""), "SELECT * FROM \"say \"\"hi\"\"\"");

    // In the page, the quoted name stays inside the value.
    Open("<p>ab‸</p>");
    DataBoundAnswers answers = DsnAnswers();
    answers.table = "order items";
    const std::string body = InsertKept(answers);
    // The SQL quotes must be written as entities, since a plain double quote would end the VALUE
    // attribute after "FROM ".
    EXPECT_NE(body.find("<param name=\"SQL\" value=\"SELECT * FROM &quot;order items&quot;\">"),
              std::string::npos)
        << body;
}

TEST_F(DataBoundComponent, ParamsFollowTheQualifierSortAndDelimiter)
{
    // The rows show three rules. "{none}" and the double quote write no TextQualifier. Delimiter
    // names match in any case, and "|" stands for itself. A descending text sort puts a minus
    // before the key, giving "-Name", while a data source says it with SortDirection FALSE.
    const struct {
        bool text;
        const char* qualifier;
        const char* delimiter;
        int sort;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {true, "{none}", "Comma", kSortAscending, {"value=\",\""}, {"TextQualifier"}},
        {true,
         "\"",
         "semicolon",
         kSortDescending,
         {"\"Sort\" value=\"-Name\"", "value=\";\""},
         {"TextQualifier"}},
        {true, "'", "TAB", kNoSort, {"\"TextQualifier\" value=\"'\"", "value=\"\t\""}, {"\"Sort\" value"}},
        {true, "~", "|", kSortAscending, {"\"TextQualifier\" value=\"~\"", "\"FieldDelim\" value=\"|\""}, {}},
        {false, "", "", kSortDescending, {"\"SortDirection\" value=\"FALSE\"", "\"SortColumn\""}, {}},
        {false, "", "", kNoSort, {"\"SQL\""}, {"SortDirection", "SortColumn"}},
    };
    for (const auto& c : cases) {
        // A new page for each row keeps an earlier row's PARAMs from being found by mistake.
        Open("<p>ab‸</p>");
        DataBoundAnswers answers = c.text ? TextAnswers() : DsnAnswers();
        answers.qualifier = c.qualifier;
        answers.delimiterName = c.delimiter;
        answers.sortOrder = c.sort;
        const std::string body = InsertKept(answers);
        for (const std::string& part : c.present)
            EXPECT_NE(body.find(part), std::string::npos)
                << c.qualifier << c.delimiter << ": " << part << "\n"
                << body;
        for (const std::string& part : c.absent)
            EXPECT_EQ(body.find(part), std::string::npos)
                << c.qualifier << c.delimiter << ": " << part << "\n"
                << body;
        // The "Sort" PARAM is always there, with no value when there is no sort.
        if (c.text)
            EXPECT_EQ(Count(body, "name=\"Sort\""), 1u);
    }
}

// Text and data source components draw from one counter, so three inserts give TDC0, RDS1 and TDC2
// and leave the counter at 3, the next free number.
TEST_F(DataBoundComponent, TheObjectCounterIsSharedAndFieldNamesAreQuotedSafely)
{
    Open("<p>ab‸</p>");
    InsertKept(TextAnswers());
    InsertKept(DsnAnswers());
    DataBoundAnswers third = TextAnswers();
    // A name from a data file with a quote and a "<" stays inside its
    // values; surrounding quotes are taken off the ID and DATAFLD.
    third.fields = {"'Size <cm>'", "a\"b"};
    const std::string body = InsertKept(third);
    EXPECT_NE(body.find("id=\"TDC0\""), std::string::npos);
    EXPECT_NE(body.find("id=\"RDS1\""), std::string::npos);
    EXPECT_NE(body.find("id=\"TDC2\""), std::string::npos);
    EXPECT_EQ(View().m_commandMemory.m_nDataObjectCounter, 3);
    // The single quotes around the name are gone and "<" is written as an entity, but ">" stays as
    // it is. The ID and DATAFLD get the same text.
    EXPECT_NE(body.find("id=\"Size &lt;cm>\" datasrc=\"#TDC2\" datafld=\"Size &lt;cm>\""), std::string::npos)
        << body;
    // The quote here is in the middle of the name, not around it, so it is kept and written as an
    // entity.
    EXPECT_NE(body.find("id=\"a&quot;b\" datasrc=\"#TDC2\" datafld=\"a&quot;b\""), std::string::npos) << body;
}

TEST_F(DataBoundComponent, InACellTheComponentStaysInTheCell)
{
    Open("<table><tr><td>ab‸</td></tr></table>");
    const std::string body = Insert(TextAnswers());
    // rfind with position 0 looks at the very start of the string, so a result of 0 means that the
    // body begins with this text. The marker follows "ab" directly: the cell is not split as a
    // paragraph is.
    EXPECT_EQ(body.rfind("<table><tr><td>ab<!--razadi position=START", 0), 0u) << body;
    EXPECT_NE(body.find("<!--razadi position=END --></td></tr></table>"), std::string::npos) << body;
}

TEST_F(DataBoundComponent, MissingAnswersOrAnUnnamedDataSourceBuildNothing)
{
    Open("<p>ab‸</p>");
    const std::string before = s->Written();
    DataBoundAnswers noFile = TextAnswers();
    noFile.sourceFile.clear();
    DataBoundAnswers noFields = TextAnswers();
    noFields.fields.clear();
    DataBoundAnswers noTable = DsnAnswers();
    noTable.table.clear();
    // No prompt is scripted for these three. The data source without a name, below, is the one
    // case here with a message.
    for (const DataBoundAnswers& answers : {noFile, noFields, noTable})
        EXPECT_FALSE(InsertDataBoundComponent(View().CommandTarget(), answers));

    DataBoundAnswers driverOnly = DsnAnswers();
    driverOnly.connectString = "ODBC;Driver=x;Database=/x.db;";
    // The answer has to be scripted before the call, because the message comes up while the call
    // runs.
    prompts.Expect("Try using System DSN instead.", IDOK);
    EXPECT_FALSE(InsertDataBoundComponent(View().CommandTarget(), driverOnly));
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
    // A refused build uses up no number, so the next component would still be number 0.
    EXPECT_EQ(View().m_commandMemory.m_nDataObjectCounter, 0);
}

TEST_F(DataBoundComponent, APageWithComponentsReadsBackToTheSameTree)
{
    Open("<p>ab‸cd</p>");
    DataBoundAnswers tab = TextAnswers();
    tab.delimiterName = "Tab";
    InsertKept(tab);
    DataBoundAnswers space = TextAnswers();
    space.delimiterName = "Space";
    space.qualifier = "'";
    InsertKept(space);
    InsertKept(DsnAnswers());
    const std::string written = s->Written();
    // Space and tab are the delimiters most easily lost as white space. These two stops make sure
    // they are in the page before the round trip is judged.
    ASSERT_NE(written.find("value=\" \""), std::string::npos) << "the space delimiter is written";
    ASSERT_NE(written.find("value=\"\t\""), std::string::npos) << "the tab delimiter is written";
    // Read again, the OBJECT is of its own class, which writes WIDTH and
    // HEIGHT first; everything else reads back as it was written.
    const auto withoutSize = [](std::string page) {
        // The size pair is cut out of both pages wherever it stands, so its changed place does not
        // count as a difference.
        const std::string size = " width=\"0\" height=\"0\"";
        for (size_t at = page.find(size); at != std::string::npos; at = page.find(size))
            page.erase(at, size.size());
        return page;
    };
    Open(Body(written));
    const std::string again = s->Written();
    EXPECT_EQ(withoutSize(again), withoutSize(written));
    // After one reading the order of the attributes has settled, so the second round must match
    // exactly, sizes included.
    Open(Body(again));
    EXPECT_EQ(s->Written(), again);
}

TEST_F(DataBoundComponent, TheDataFileJoinsTheRecentNamesOnce)
{
    Open("<p>ab‸</p>");
    // This is a reference to the application's own list, so the changes made by the inserts below
    // show through it. It is emptied first to start from a known count.
    RecentList& list = s->app.Recent(CAppHoldings::RecentListId::DatabaseName);
    list = RecentList{};
    list.entries[0] = "/tmp/DATA/People.txt";
    list.count = 1;
    DataBoundAnswers answers = TextAnswers();
    answers.sourceFile = "/tmp/data/people.txt";
    InsertKept(answers);
    EXPECT_EQ(list.count, 1) << "the same name in another case is not added";
    answers.sourceFile = "/tmp/data/other.txt";
    InsertKept(answers);
    EXPECT_EQ(list.count, 2);
    // The new name goes in at the end, behind the older one, and not at the front.
    EXPECT_EQ(list.entries[1], "/tmp/data/other.txt");
    // A list of 29 names keeps them and drops the new one.
    for (int i = 2; i < 29; ++i)
        list.entries[static_cast<size_t>(i)] = "/n" + std::to_string(i);
    // Slots 0 to 28 are now filled. Slot 29 exists but must stay empty, since a count of 29 is
    // already the limit.
    list.count = 29;
    RememberDatabaseName("/tmp/new.txt");
    EXPECT_EQ(list.count, 29);
    EXPECT_EQ(list.entries[29], "");
}
