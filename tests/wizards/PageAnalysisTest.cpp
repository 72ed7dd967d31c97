/*
 * Tests the link analysis beneath the sheet: CollectLinkRows turns a parsed page into rows,
 * CLinkCheck finds their statuses and reports them through callbacks, and SummarizeLinks counts
 * the outcome. The fixture's Rows and Checked wrap the first two steps, so most tests go from HTML
 * text to finished statuses in two calls. The callbacks can arrive on another thread, so what they
 * share with a test is guarded by a mutex.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "../platform/TestFolder.h"
#include "../servers/RoutedHttpServer.h"
#include "../view/EditingSession.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "wizards/PageAnalysis.h"

namespace {

// A page in a folder of its own, with a local file that exists and a
// server that holds "there.htm".
class PageAnalysis : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteTestFile(folder / "good.htm", "<html></html>");
        WriteTestFile(folder / "a b.htm", "<html></html>");
        WriteTestFile(site / "there.htm", "<html><body>here</body></html>");
    }

    // The rows' node pointers lead into the page of the current session, which the next call
    // replaces. Rows from an earlier call must not have their nodes used after that.
    std::vector<LinkRow> Rows(const std::string& body)
    {
        // The old session (and its application object) goes first.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        EXPECT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, folder / "page.htm")) << s->error;
        CTreeNode* root = s->doc->GetHtmlNode();
        return CollectLinkRows(root, root->GetElement()->GetPageFolder());
    }

    // Runs a check to its end and gives the rows with their statuses.
    std::vector<LinkRow> Checked(std::vector<LinkRow> rows, bool checkRemote)
    {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false, completed = false;
        // Declared after the mutex, the condition variable and the flags that its callbacks use,
        // so it is destroyed before them.
        CLinkCheck check;
        check.Start(
            rows, checkRemote,
            [&](int index, const std::string& status) {
                std::lock_guard<std::mutex> hold(lock);
                rows[index].status = status;
            },
            [&](bool fully) {
                std::lock_guard<std::mutex> hold(lock);
                done = true;
                completed = fully;
                // Notifying with the mutex held keeps the waiting thread from returning and
                // destroying the condition variable while notify_all is still using it.
                ended.notify_all();
            });
        std::unique_lock<std::mutex> hold(lock);
        // The predicate covers a check that ends before the wait begins: done is then already true
        // and no notification is needed.
        EXPECT_TRUE(ended.wait_for(hold, std::chrono::seconds(60), [&] { return done; }));
        EXPECT_TRUE(completed);
        return rows;
    }

    CTestFolder folder, site;
    CRoutedHttpServer server{site.Path()};
    std::unique_ptr<editing::EditingSession> s;
};

} // namespace

// Takes one page with each type of link through collecting, checking and counting, both with and
// without remote links verified.
TEST_F(PageAnalysis, RowsTypesAndStatusesOfAFixturePage)
{
    const std::string there = server.Url("there.htm");
    const std::string gone = server.Url("gone.htm");
    std::vector<LinkRow> rows = Rows("<p><a href=\"good.htm\">g</a> <a href=\"missing.htm\">m</a> "
                                     "<a href=\"a%20b.htm#top\">s</a> <a href=\"" +
                                     there + "\">r</a> <a href=\"" + gone +
                                     "\">x</a> <a href=\"mailto:me@example.org\">@</a> "
                                     "<a href=\"javascript:go()\">j</a> <a name=\"top\">t</a> "
                                     "<a href=\"missing.htm\">again</a></p>");
    ASSERT_EQ(rows.size(), 8u) << "an A without HREF is no link";
    EXPECT_EQ(rows[0].node->GetElement()->GetTagCode(), TAG_A);

    // The entries stand in the order of the rows, since the loop below pairs them by index. For
    // "a%20b.htm#top" the fragment is dropped and %20 becomes a space, which leads to the file "a
    // b.htm" from SetUp.
    struct Want {
        const char* text;
        const char* type;
        const char* checked;   // with remote links verified
        const char* unchecked; // without
        const char* why;
    } want[] = {
        {"good.htm", "Local", "Good", "Good", "an existing file beside the page"},
        {"missing.htm", "Local", "Broken", "Broken", "no such file"},
        {"a%20b.htm#top", "Local", "Good", "Good", "percent-decoded and the fragment cut off"},
        {there.c_str(), "Remote", "Good", "N/A", "the server has it"},
        {gone.c_str(), "Remote", "Broken", "N/A", "the server answers 404"},
        {"mailto:me@example.org", "Mail", "N/A", "N/A", "mail is never tested"},
        {"javascript:go()", "Script", "N/A", "N/A", "scripts are never tested"},
        {"missing.htm", "Local", "Broken", "Broken", "a repeat takes the earlier row's result"},
    };
    const std::vector<LinkRow> verified = Checked(rows, true);
    const std::vector<LinkRow> plain = Checked(rows, false);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(want[i].why);
        // As the page writes them (the page holds local links absolute).
        EXPECT_EQ(rows[i].text, want[i].text);
        EXPECT_EQ(rows[i].type, want[i].type);
        EXPECT_EQ(verified[i].status, want[i].checked);
        EXPECT_EQ(plain[i].status, want[i].unchecked);
    }
    // Row 7 repeats the address of row 1, missing.htm.
    EXPECT_EQ(rows[7].sameAs, 1);

    const LinkSummary checkedSum = SummarizeLinks(verified);
    EXPECT_EQ(checkedSum.total, 8);
    EXPECT_EQ(checkedSum.remote, 2);
    // Everything that is not remote counts here: 8 rows less the 2 on the server leave 6.
    EXPECT_EQ(checkedSum.local, 6) << "mail and script links count as local";
    EXPECT_EQ(checkedSum.remoteBroken, 1);
    EXPECT_EQ(checkedSum.localBroken, 2) << "both rows of the repeated broken link";
    EXPECT_EQ(RemoteBrokenText(checkedSum, true), "1");
    // Without verification the number of broken remote links is unknown, so the text is "-" and
    // not "0".
    EXPECT_EQ(RemoteBrokenText(SummarizeLinks(plain), false), "-");
}

TEST_F(PageAnalysis, LinksToPlacesInThePageAreLocalAndGoodWhenThePageHasThePlace)
{
    const std::vector<LinkRow> rows =
        Rows("<h2 id=\"overview\">O</h2><p><a href=\"#overview\">o</a> <a href=\"#top\">t</a> "
             "<a name=\"top\">x</a> <a href=\"#gone\">g</a> <a href=\"#\">up</a></p>");
    // The A that has only a NAME gives no row, but it is the place that "#top" finds, even though
    // it comes later in the page.
    ASSERT_EQ(rows.size(), 4u);
    const char* const want[] = {"Good", "Good", "Broken", "Good"};
    // Places in the page are looked up in the page itself, so the statuses must be the same for
    // both settings. Only "#gone" has no matching id or name, and a bare "#" counts as good.
    for (const bool remote : {true, false}) {
        const std::vector<LinkRow> checked = Checked(rows, remote);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].type, "Local") << rows[i].text;
            EXPECT_EQ(checked[i].status, want[i]) << rows[i].text;
        }
        EXPECT_EQ(SummarizeLinks(checked).localBroken, 1);
        EXPECT_EQ(SummarizeLinks(checked).remote, 0);
    }
}

TEST_F(PageAnalysis, ARemoteLinkNoServerAnswersForIsNotBroken)
{
    // A server is started only to learn a port that can be used, and it shuts down at the end of
    // the block. After that nothing listens on the port, so a request there gets no answer at all,
    // unlike the 404 for gone.htm.
    int port = 0;
    {
        CTestFolder empty;
        CRoutedHttpServer gone(empty.Path());
        port = gone.GetPort();
    }
    ASSERT_NE(port, 0);
    const std::string unreachable = "http://127.0.0.1:" + std::to_string(port) + "/page.htm";
    const std::string gone = server.Url("gone.htm");
    const std::vector<LinkRow> rows =
        Rows("<p><a href=\"" + unreachable + "\">u</a> <a href=\"" + gone + "\">g</a></p>");
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<LinkRow> checked = Checked(rows, true);
    EXPECT_EQ(checked[0].status, kNoAnswer) << "no server answered: not known to be broken";
    EXPECT_EQ(checked[1].status, "Broken") << "the server said it has no such page";
    const LinkSummary sum = SummarizeLinks(checked);
    EXPECT_EQ(sum.remote, 2);
    // A link without an answer counts as remote but not as broken, so only gone.htm is counted.
    EXPECT_EQ(sum.remoteBroken, 1);
}

TEST_F(PageAnalysis, APageWithoutLinksHasNoRows)
{
    // The list is really empty at this level; the "No links" row is added by the sheet.
    EXPECT_TRUE(Rows("<p>no links <a name=\"x\">here</a></p>").empty());
}

TEST_F(PageAnalysis, AreaLinksAreListed)
{
    const std::vector<LinkRow> rows =
        Rows("<map name=\"m\"><area shape=\"rect\" coords=\"0,0,1,1\" href=\"good.htm\"></map>"
             "<p><a href=\"good.htm\">one</a></p>");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].node->GetElement()->GetTagCode(), TAG_AREA);
    EXPECT_EQ(rows[0].type, "Local");
    EXPECT_EQ(rows[1].type, "Local");
}

TEST_F(PageAnalysis, StopEndsWithinOneAddressTest)
{
    // Every remote row waits on a server that sends one byte and stalls.
    std::vector<LinkRow> rows;
    // The rows are made by hand and have no page behind them. The number after "?" makes each
    // address different, so none can take over another's result.
    for (int i = 0; i < 20; ++i) {
        LinkRow row;
        row.text = row.target = server.Url("slow/there.htm?" + std::to_string(i));
        row.type = "Remote";
        rows.push_back(row);
    }
    std::mutex lock;
    std::condition_variable started;
    int results = 0;
    // completed starts as true so that the false expected at the end can only have come from the
    // callback.
    bool completed = true, done = false;
    CLinkCheck check;
    check.Start(
        rows, true,
        [&](int, const std::string&) {
            std::lock_guard<std::mutex> hold(lock);
            ++results;
        },
        [&](bool fully) {
            std::lock_guard<std::mutex> hold(lock);
            completed = fully;
            done = true;
        });
    EXPECT_TRUE(check.IsRunning());
    const auto before = std::chrono::steady_clock::now();
    // The mutex must not be held during this call: the callbacks need it, and Stop returns only
    // after the check has ended. That is also why done can be tested below without waiting.
    check.Stop();
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_LT(waited, std::chrono::seconds(15)) << "one address test's time-out, not twenty";
    EXPECT_FALSE(check.IsRunning());
    std::lock_guard<std::mutex> hold(lock);
    EXPECT_TRUE(done);
    EXPECT_FALSE(completed);
    // The row under test when Stop was called may still have reported a result, so the check is
    // for fewer than 20 and not for none.
    EXPECT_LT(results, 20);
}
