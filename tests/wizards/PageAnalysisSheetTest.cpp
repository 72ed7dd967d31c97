/*
 * Runs the page analysis sheet without a window: a test opens a page in an editing session, builds
 * the sheet on that session's command target, presses buttons through OnCommand and reads the
 * outcome from m_controls. Background workers produce the results, so after starting one a test
 * calls Settle, which waits and delivers them, or presses a button that ends the check. The
 * sheet's rows point into the session's page, so the session has to outlive the sheet. Link tests
 * use real files and local servers, and download tests use files of known size so that the
 * expected seconds can be worked out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../platform/TestFolder.h"
#include "../servers/RoutedHttpServer.h"
#include "../view/EditingSession.h"
#include "commands/HyperlinkDlg.h"
#include "commands/PageCommands.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "platform/ScriptedDialogs.h"
#include "wizards/DownloadTimePage.h"
#include "wizards/PageAnalysisLinkPage.h"
#include "wizards/PageAnalysisSheet.h"

namespace {

using Clock = std::chrono::steady_clock;

// A page in a folder of its own beside the files it links, and a server
// that holds "there.htm".
class PageAnalysisSheet : public ::testing::Test {
protected:
    // Only the files that are meant to be found are written. The names missing.htm and gone.htm
    // are used in links but exist in neither folder, which is what makes those links broken.
    void SetUp() override
    {
        WriteTestFile(folder / "good.htm", "<html></html>");
        WriteTestFile(site / "there.htm", "<html><body>here</body></html>");
    }

    // The returned target belongs to the session's view, so it is valid only until the next Open
    // or s.reset(). A sheet built on it must be gone by then. An empty location gives a page that
    // has no file.
    CCommandTarget& Open(const std::string& body, const std::string& location)
    {
        // One session at a time: a session holds the run's application
        // object, which a second one alive beside it would replace.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        s->app.m_strTempFolder = temp.Path();
        EXPECT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, location)) << s->error;
        return s->view.CommandTarget();
    }
    CCommandTarget& Open(const std::string& body) { return Open(body, folder / "page.htm"); }

    // Waits until the pages' workers have ended, then lets the sheet run
    // what they handed over, as the window's posted press does.
    static void Settle(CPageAnalysisSheet& sheet)
    {
        // The pages are polled because their workers run on their own threads. The deadline ends
        // the wait after 60 seconds even if a worker is still busy.
        const auto until = Clock::now() + std::chrono::seconds(60);
        while ((sheet.LinkPage().IsRunning() || sheet.DownloadPage().IsRunning()) && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Finished workers do not change the controls by themselves. These two commands make the
        // sheet take over the waiting results, so a test that reads a list or summary without them
        // would still see the old contents.
        sheet.OnCommand(LinkAnalyzerPro::IDC_LINK_NEWS);
        sheet.OnCommand(DownloadAnalyzerPro::IDC_DOWNLOAD_NEWS);
    }

    static std::vector<std::string> LinkRows(const CPageAnalysisSheet& sheet)
    {
        return sheet.m_controls.items.at(LinkAnalyzerPro::IDC_LINK_LIST);
    }
    static std::string Summary(const CPageAnalysisSheet& sheet)
    {
        return sheet.m_controls.text.at(LinkAnalyzerPro::IDC_SUMMARY);
    }

    // The order matters: the server is built from site's path, so site comes first. Destruction
    // runs backwards, so the session ends first, then the server, and the folders they use go
    // last.
    CTestFolder folder, site, temp;
    CRoutedHttpServer server{site.Path()};
    std::unique_ptr<editing::EditingSession> s;
};

} // namespace

// Checks one page twice, first as the sheet opens and then with remote links asked, so that the
// two lists and summaries differ only in what the server's answers add.
TEST_F(PageAnalysisSheet, LinkPageListsTheRowsAndSumsThemUpWithAndWithoutRemoteChecks)
{
    const std::string there = server.Url("there.htm");
    const std::string gone = server.Url("gone.htm");
    CPageAnalysisSheet sheet(&Open("<p><a href=\"good.htm\">g</a> <a href=\"missing.htm\">m</a> <a href=\"" +
                                   there + "\">r</a> <a href=\"" + gone +
                                   "\">x</a> <a href=\"mailto:me@example.org\">@</a> "
                                   "<a href=\"" +
                                   gone + "\">again</a></p>"));
    sheet.OnInitDialog();
    Settle(sheet);
    const std::string good = "good.htm", missing = "missing.htm";
    const std::vector<std::string> plain = {
        good + "\tLocal\tGood", missing + "\tLocal\tBroken",        there + "\tRemote\tN/A",
        gone + "\tRemote\tN/A", "mailto:me@example.org\tMail\tN/A",
        gone + "\tRemote\tN/A", // a repeat takes the earlier row's type and status
    };
    EXPECT_EQ(LinkRows(sheet), plain);
    // The fields are total, remote, local, all broken, remote broken and local broken. Here
    // there.htm and the two gone.htm rows are the 3 remote ones, while good.htm, missing.htm and
    // the mail link make 3 local ones. Only missing.htm is known to be broken, so the counts of
    // broken links are 1, "-" and 1.
    EXPECT_EQ(Summary(sheet), "6\t3\t3\t1\t-\t1") << "remote links not verified: \"-\" under Bad links";
    EXPECT_EQ(sheet.m_controls.text.at(LinkAnalyzerPro::IDC_LINK_LIST), "0") << "the first row chosen";
    EXPECT_TRUE(sheet.IsControlEnabled(LinkAnalyzerPro::IDC_MODIFY));
    EXPECT_FALSE(sheet.IsControlEnabled(LinkAnalyzerPro::IDC_STOP));

    // The checks up to the next Settle look at the state between the press and the delivery of
    // results: the old summary is already cleared and the progress text is showing.
    sheet.OnCommand(LinkAnalyzerPro::IDC_CHECK_REMOTE);
    EXPECT_EQ(Summary(sheet), "") << "the summary is hidden while remote links are asked";
    EXPECT_EQ(sheet.m_controls.text.at(LinkAnalyzerPro::IDC_PROGRESS).rfind("Summary:", 0), 0u);
    Settle(sheet);
    const std::vector<std::string> verified = {
        good + "\tLocal\tGood",    missing + "\tLocal\tBroken",        there + "\tRemote\tGood",
        gone + "\tRemote\tBroken", "mailto:me@example.org\tMail\tN/A", gone + "\tRemote\tBroken",
    };
    EXPECT_EQ(LinkRows(sheet), verified);
    // The broken total of 3 is the 1 local missing.htm plus the 2 remote gone.htm rows.
    EXPECT_EQ(Summary(sheet), "6\t3\t3\t3\t2\t1") << "both rows of the repeated broken address count";
    EXPECT_EQ(sheet.m_controls.text.at(LinkAnalyzerPro::IDC_PROGRESS), "");
}

TEST_F(PageAnalysisSheet, PagesWithoutLinksShowOneNoLinksRow)
{
    struct Case {
        const char* body; // null: no active page
        const char* summary;
        const char* why;
    } cases[] = {
        {"<p>no links <a name=\"x\">here</a></p>", "0\t0\t0\t0\t-\t0", "a named anchor is no link"},
        {nullptr, "0\t0\t0\t0\t-\t0", "no page: the summary keeps its first values"},
    };
    // The sheet is local to the loop body, so it is destroyed before the next case. The second
    // case passes a null target although the session of the first is still open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CPageAnalysisSheet sheet(c.body ? &Open(c.body) : nullptr);
        sheet.OnInitDialog();
        Settle(sheet);
        // The list shows a placeholder row here, yet there is no link behind it. That is why
        // RowNode(0) is null and Modify is disabled.
        EXPECT_EQ(LinkRows(sheet), std::vector<std::string>{"No links"});
        EXPECT_EQ(Summary(sheet), c.summary);
        EXPECT_FALSE(sheet.IsControlEnabled(LinkAnalyzerPro::IDC_MODIFY));
        EXPECT_EQ(sheet.LinkPage().RowNode(0), nullptr);
        // Modify on it does nothing (no dialog is expected).
        CScriptedDialogs dialogs;
        // The scope puts the scripted dialogs in place of real ones. With no Expect call before
        // the press, a dialog opened by Modify would show up in Check's text.
        CDialogRunnerScope scope(dialogs);
        sheet.OnCommand(LinkAnalyzerPro::IDC_MODIFY);
        EXPECT_EQ(dialogs.Check(), "");
    }
}

TEST_F(PageAnalysisSheet, AnAreaAndAnAWithOneAddressAreOneRepeat)
{
    CPageAnalysisSheet sheet(
        &Open("<map name=\"m\"><area shape=\"rect\" coords=\"0,0,1,1\" href=\"missing.htm\">"
              "</map><p><a href=\"missing.htm\">one</a></p>"));
    sheet.OnInitDialog();
    Settle(sheet);
    const std::vector<LinkRow>& rows = sheet.LinkPage().Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].node->GetElement()->GetTagCode(), TAG_AREA);
    // sameAs holds the index of the earlier row with the same address, here the AREA's row 0.
    // Repeats are matched by address and not by the kind of element.
    EXPECT_EQ(rows[1].sameAs, 0);
    // Both rows are local and both count as broken, although the file is looked up for one address
    // only: 2 in total, 0 remote, 2 local, 2 broken, "-" for remote and 2 for local.
    EXPECT_EQ(Summary(sheet), "2\t0\t2\t2\t-\t2");
}

TEST_F(PageAnalysisSheet, ARelativeLinkOfAnUnsavedPageIsRemote)
{
    // A page without a file has no folder to resolve against.
    CCommandTarget& target = Open("<p><a href=\"good.htm\">g</a> <a href=\"/etc/hostname\">abs</a></p>", "");
    // Makes sure of the precondition: the empty page folder is what the expected types below
    // depend on.
    ASSERT_EQ(s->doc->GetHtmlNode()->GetElement()->GetPageFolder(), "");
    CPageAnalysisSheet sheet(&target);
    sheet.OnInitDialog();
    Settle(sheet);
    // The relative address cannot be turned into a file path, so it is treated as remote and stays
    // N/A while remote links are not asked. The absolute path needs no folder and is looked up
    // directly, so the Good status relies on /etc/hostname existing on the machine.
    EXPECT_EQ(LinkRows(sheet),
              (std::vector<std::string>{"good.htm\tRemote\tN/A", "/etc/hostname\tLocal\tGood"}));
}

// Follows one in-place edit from the list to the page's HTML and back. The unchanged edit has to
// come first, because IsModified could not show its lack of effect once the real edit was made.
TEST_F(PageAnalysisSheet, AnInPlaceEditChangesTheHrefAndUndoTakesItBack)
{
    CCommandTarget& target = Open("<p>see <a href=\"good.htm\">this</a> now</p>");
    const std::string before = s->Written();
    CPageAnalysisSheet sheet(&target);
    sheet.OnInitDialog();
    Settle(sheet);

    // The same text again changes nothing.
    sheet.m_controls.text[LinkAnalyzerPro::IDC_LABEL_EDITED] = "0\tgood.htm";
    sheet.OnCommand(LinkAnalyzerPro::IDC_LABEL_EDITED);
    EXPECT_FALSE(s->doc->IsModified());

    // The edited label is handed over as the row's index, a tab and the new text, so "0\t..."
    // changes the first row.
    sheet.m_controls.text[LinkAnalyzerPro::IDC_LABEL_EDITED] = "0\thttp://example.org/new.htm";
    sheet.OnCommand(LinkAnalyzerPro::IDC_LABEL_EDITED);
    EXPECT_EQ(LinkRows(sheet).front().substr(0, 26), "http://example.org/new.htm");
    EXPECT_TRUE(s->doc->IsModified());
    s->Settle();
    EXPECT_NE(s->Written().find("<a href=\"http://example.org/new.htm\">this</a>"), std::string::npos)
        << s->Written();

    // One undo has to restore the written page exactly, so the edit must have been recorded as a
    // single step.
    OnEditUndo(target);
    s->Settle();
    EXPECT_EQ(s->Written(), before);
}

// The rows follow the page's order: 0 is the link to good.htm, 1 the link to missing.htm and 2 the
// AREA. Each Modify acts on the row whose index stands in the text of IDC_LINK_LIST.
TEST_F(PageAnalysisSheet, ModifyRunsTheHyperlinkDialogOnTheRowsElement)
{
    CCommandTarget& target =
        Open("<p><a href=\"good.htm\">one</a> and <a href=\"missing.htm\">two</a></p>"
             "<map name=\"m\"><area shape=\"rect\" coords=\"0,0,9,9\" href=\"good.htm#x\"></map>");
    CPageAnalysisSheet sheet(&target);
    sheet.OnInitDialog();
    Settle(sheet);

    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    sheet.m_controls.text[LinkAnalyzerPro::IDC_LINK_LIST] = "1";
    dialogs.Expect(CHyperlinkDlg::IDD, {{{{IDC_HL_URL, "http://example.org/two.htm"}}, IDOK}});
    sheet.OnCommand(LinkAnalyzerPro::IDC_MODIFY);
    // Modify replaces the address in the row but starts no new check. The row therefore keeps
    // "Local" and "Broken" from missing.htm even though its new address is a web one.
    EXPECT_EQ(LinkRows(sheet)[1], "http://example.org/two.htm\tLocal\tBroken") << "type and status stay";
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs.ShownDialogs()[0].initial.text.at(IDC_HL_URL), "missing.htm") << "the row's own link";

    // An AREA's row.
    sheet.m_controls.text[LinkAnalyzerPro::IDC_LINK_LIST] = "2";
    dialogs.Expect(CHyperlinkDlg::IDD, {{{{IDC_HL_URL, "http://example.org/area.htm"}}, IDOK}});
    sheet.OnCommand(LinkAnalyzerPro::IDC_MODIFY);
    EXPECT_EQ(LinkRows(sheet)[2], "http://example.org/area.htm\tLocal\tGood");
    sheet.m_controls.text[LinkAnalyzerPro::IDC_LINK_LIST] = "1";

    // An empty address takes the A away: the row no longer names an
    // element, and a second Modify on it opens nothing.
    dialogs.Expect(CHyperlinkDlg::IDD, {{{{IDC_HL_URL, ""}}, IDOK}});
    // Accepting the dialog with an empty URL removes the element that row 1 pointed to. The row
    // has to let go of its node, since later commands on it would otherwise use an element that
    // has left the page.
    sheet.OnCommand(LinkAnalyzerPro::IDC_MODIFY);
    s->Settle();
    EXPECT_EQ(s->Written().find("two.htm"), std::string::npos) << s->Written();
    EXPECT_EQ(sheet.LinkPage().RowNode(1), nullptr);
    sheet.OnCommand(LinkAnalyzerPro::IDC_MODIFY);
    sheet.m_controls.text[LinkAnalyzerPro::IDC_LABEL_EDITED] = "1\tother.htm";
    // An in-place edit of the row without an element must be ignored too. The two checks below
    // cover both attempts: no unexpected dialog was opened, and "other.htm" never reached the
    // page.
    sheet.OnCommand(LinkAnalyzerPro::IDC_LABEL_EDITED);
    EXPECT_EQ(dialogs.Check(), "");
    s->Settle();
    EXPECT_EQ(s->Written().find("other.htm"), std::string::npos);
}

namespace {

// A port on 127.0.0.1 that takes connections (the system's backlog) and
// never answers: every address test there lasts its whole time-out.
class CSilentPort {
public:
    // The port is left at 0, so bind lets the system choose a free one and getsockname reads back
    // which it was. Nothing calls accept: the system completes connections for a listening socket
    // by itself, so a client connects and then waits for an answer that does not come.
    CSilentPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // getsockname reads this as the size of the buffer before it writes the address, so it has
        // to be set beforehand.
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(m_socket, 64), 0);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~CSilentPort() { ::close(m_socket); }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace

// Starts a remote check of ten links that would each run into a time-out, and ends it once with
// Stop and once with Cancel. The second round also shows that a stopped check can be started
// again.
TEST_F(PageAnalysisSheet, StopAndCancelEndARemoteCheckWithinOneAddressTest)
{
    CSilentPort silent;
    std::string body = "<p>";
    // The addresses differ, page0.htm to page9.htm, because a repeated address would take the
    // earlier row's result and need no test of its own.
    for (int i = 0; i < 10; ++i)
        body += "<a href=\"" + silent.Url("page" + std::to_string(i) + ".htm") + "\">x</a> ";
    CPageAnalysisSheet sheet(&Open(body + "</p>"));
    sheet.OnInitDialog();
    Settle(sheet);
    EXPECT_EQ(Summary(sheet), "10\t10\t0\t0\t-\t0") << "not asked: nothing waits";

    for (const int press : {int(LinkAnalyzerPro::IDC_STOP), int(IDCANCEL)}) {
        SCOPED_TRACE(press);
        sheet.OnCommand(LinkAnalyzerPro::IDC_CHECK_REMOTE);
        ASSERT_TRUE(sheet.LinkPage().IsRunning());
        // Gives the worker time to get into its first address test, so that the press interrupts a
        // request under way and not a check that has barely begun.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto before = Clock::now();
        sheet.OnCommand(press);
        EXPECT_LT(Clock::now() - before, std::chrono::seconds(9)) << "one address test's time-out, not ten";
        EXPECT_FALSE(sheet.LinkPage().IsRunning());
        const std::vector<std::string> rows = LinkRows(sheet);
        ASSERT_EQ(rows.size(), 10u) << "the rows stay";
        // A row ends with a tab and its status, so a final tab means an empty status. The earlier
        // "N/A" is gone as well, so starting the remote check cleared it.
        EXPECT_EQ(rows.back().substr(rows.back().size() - 1), "\t") << "the last row was never tested";
        EXPECT_EQ(Summary(sheet), "") << "a stopped check writes no summary";
    }
}

namespace {

// A page file of exactly size bytes (padded with a comment) that shows
// body, read from that file so that its preview copy is the file itself.
std::string PageOfSize(const std::string& body, size_t size, const std::string& bodyAttributes = "")
{
    // The page is built without padding first, so that its length is known. For the body
    // "<p>words</p>" and no attributes it has 68 characters, which leaves 12800 - 68 - 7 = 12725
    // spaces between the comment marks. The size must be at least the page's length plus 7,
    // because the subtraction is unsigned and would wrap around.
    std::string page =
        "<html><head><title>T</title></head><body" + bodyAttributes + ">" + body + "</body></html>\n";
    const std::string open = "<!--", close = "-->";
    page.insert(0, open + std::string(size - page.size() - open.size() - close.size(), ' ') + close);
    return page;
}

} // namespace

// Lists a page whose pictures come from backgrounds, IMG elements and an image input, and checks
// sizes, order, seconds and the total at two speeds.
TEST_F(PageAnalysisSheet, DownloadPageListsThePageAndItsLocalPicturesAtEachSpeed)
{
    WriteTestFile(folder / "a.gif", std::string(2048, 'a'));
    WriteTestFile(folder / "b.gif", std::string(4096, 'b'));
    WriteTestFile(folder / "c.gif", std::string(1024, 'c'));
    const std::string body = "<table background=\"b.gif\"><tr><th background=\"c.gif\">h</th>"
                             "<td background=\"a.gif\"><img src=\"a.gif\"></td></tr></table>"
                             "<form><input type=\"image\" src=\"c.gif\"></form>"
                             "<img src=\"a.gif\"><img src=\"missing.gif\"><img src=\"" +
                             server.Url("there.gif") + "\">";
    const std::string page = PageOfSize(body, 12800, " background=\"c.gif\"");
    WriteTestFile(folder / "page.htm", page);
    s.reset();
    // The session is opened here and not through Open, which would wrap the text in more HTML and
    // change its size of exactly 12800 bytes.
    s = std::make_unique<editing::EditingSession>();
    ASSERT_TRUE(s->Open(page, 800, folder / "page.htm")) << s->error;
    CPageAnalysisSheet sheet(&s->view.CommandTarget());
    sheet.OnInitDialog();
    Settle(sheet);

    const std::string a = folder / "a.gif", b = folder / "b.gif", c = folder / "c.gif";
    const std::string title = s->doc->GetTitle().empty() ? "This Page" : s->doc->GetTitle();
    // The rows follow the page's order, with the page itself first. The seconds fit size * 9 /
    // speed: 12800 * 9 / 56000 = 2.06 and 4096 * 9 / 56000 = 0.66. The 12.5 KB of the page are
    // shown as 12 KB.
    EXPECT_EQ(sheet.m_controls.items.at(DownloadAnalyzerPro::IDC_FILE_LIST),
              (std::vector<std::string>{
                  title + "\tHtml\t12 KB\t2.06",
                  c + "\tImage\t1 KB\t0.16", // BODY
                  b + "\tImage\t4 KB\t0.66",
                  c + "\tImage\t1 KB\t0.16",
                  a + "\tImage\t2 KB\t0.33",
                  a + "\tImage\t2 KB\t0.33", // each time it is shown
                  c + "\tImage\t1 KB\t0.16",
                  a + "\tImage\t2 KB\t0.33",
              }))
        << "missing and web pictures are left out";
    // The picture c.gif is counted for BODY, TH and the image input, a.gif for TD and two IMG
    // elements, and b.gif once, which gives 26112 bytes.
    EXPECT_EQ(sheet.DownloadPage().Total(), 12800 + 4096 + 1024 * 3 + 2048 * 3);
    // The estimate comes from the total and not from the rounded rows: 26112 * 9 / 56000 is 4.20,
    // whereas the rows as shown add up to 4.19.
    EXPECT_EQ(sheet.m_controls.text.at(DownloadAnalyzerPro::IDC_ESTIMATE),
              " Estimated download time:   4.20 seconds");
    EXPECT_NE(sheet.m_controls.text.at(DownloadAnalyzerPro::IDC_SUMMARY_NOTE).find("slower"),
              std::string::npos);
    EXPECT_EQ(sheet.m_controls.items.at(DownloadAnalyzerPro::IDC_SPEED),
              (std::vector<std::string>{"28800", "33600", "56000"}));

    // Another speed recomputes every row.
    sheet.m_controls.text[DownloadAnalyzerPro::IDC_SPEED] = "28800";
    // At 28800 the same sizes give 12800 * 9 / 28800 = 4.00, 4096 * 9 / 28800 = 1.28 and 26112 * 9
    // / 28800 = 8.16 for the whole page.
    sheet.OnCommand(DownloadAnalyzerPro::IDC_SPEED);
    Settle(sheet);
    const std::vector<std::string>& rows = sheet.m_controls.items.at(DownloadAnalyzerPro::IDC_FILE_LIST);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], title + "\tHtml\t12 KB\t4.00");
    EXPECT_EQ(rows[2], b + "\tImage\t4 KB\t1.28");
    EXPECT_EQ(sheet.m_controls.text.at(DownloadAnalyzerPro::IDC_ESTIMATE),
              " Estimated download time:   8.16 seconds");
}

TEST_F(PageAnalysisSheet, APageWithoutPicturesEstimatesItsOwnSize)
{
    const std::string page = PageOfSize("<p>words</p>", 12800);
    WriteTestFile(folder / "page.htm", page);
    s.reset();
    s = std::make_unique<editing::EditingSession>();
    ASSERT_TRUE(s->Open(page, 800, folder / "page.htm")) << s->error;
    CPageAnalysisSheet sheet(&s->view.CommandTarget());
    // The speed is set before OnInitDialog, both in the control and in the page's member, so the
    // first listing already uses it and no speed command is needed.
    sheet.m_controls.text[DownloadAnalyzerPro::IDC_SPEED] = "28800";
    sheet.DownloadPage().m_strSpeed = "28800";
    sheet.OnInitDialog();
    Settle(sheet);
    const std::string title = s->doc->GetTitle().empty() ? "This Page" : s->doc->GetTitle();
    EXPECT_EQ(sheet.m_controls.items.at(DownloadAnalyzerPro::IDC_FILE_LIST),
              std::vector<std::string>{title + "\tHtml\t12 KB\t4.00"});
    EXPECT_EQ(sheet.m_controls.text.at(DownloadAnalyzerPro::IDC_ESTIMATE),
              " Estimated download time:   4.00 seconds");
}
