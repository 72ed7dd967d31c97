// The FTP dialogs run by the scripted dialog runner: their workers are
// real and talk to a real FTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "../servers/LocalFtpServer.h"
#include "../util/TempFolder.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "site/FtpDialogs.h"
#include "site/OverwriteDlg.h"
#include "util/StringIds.h"

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time during a test cannot distort the
// limits set on cancelling.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The scripts stand before the scopes that are built from them, so on destruction the scopes end
// first. Tests with several runs put each Scripts in its own block, which ends one pair of scopes
// before the next begins. Nothing is checked on destruction: a test has to call ExpectClean
// itself, after its last dialog.
struct Scripts {
    CScriptedDialogs dialogs;
    CScriptedPrompts prompts;
    CDialogRunnerScope dialogScope{dialogs};
    CPromptServiceScope promptScope{prompts};
    void ExpectClean()
    {
        EXPECT_EQ(dialogs.Check(), "");
        EXPECT_EQ(prompts.Check(), "");
    }
};

// A server folder with the test's files and a running server over it.
struct FtpSite {
    // The folder is declared first because the server is started over its path; it is also
    // destroyed last, after the server has gone.
    TempFolder root;
    std::unique_ptr<CLocalFtpServer> server;
    FtpSite() { server = std::make_unique<CLocalFtpServer>(root.Path()); }
};

// GTEST_FAIL returns from the enclosing function, so this works in a test body or another function
// returning void, not in a constructor. A server that cannot run fails these tests, whereas the
// FTP browser's tests skip.
#define REQUIRE_SERVER(site)                                                                                 \
    if (!(site).server->Available())                                                                         \
    GTEST_FAIL() << (site).server->Reason()

// A listener that takes connections and never says a word.
class CSilentListener {
public:
    CSilentListener()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The zeroed address holds port 0, which lets the system pick a free port, and getsockname
        // reads back which one it was. If one of the three calls fails, m_port stays 0, which the
        // test checks before using it. There is no accept: the system completes up to a backlog of
        // connections by itself, so a client gets connected and then waits for a greeting that
        // does not come.
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(m_fd, 4) == 0 &&
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~CSilentListener() { close(m_fd); }
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// The password is passed separately from the server so that a test can log in with a wrong one
// while the address and user stay right.
void SetConnecting(CFtpConnectingDlg& dialog, const CLocalFtpServer& server, const std::string& password)
{
    dialog.m_strAddress = server.Url();
    dialog.m_strUser = server.User();
    dialog.m_strPassword = password;
}

} // namespace

// --- Connect to FTP Site's address list ---------------------------------------------

TEST(FtpConnectDlg, AnAddressIsListedUnlessAnEntryBeginsWithIt)
{
    RecentList list;
    list.entries[0] = "ftp://Host.example/pub/site";
    list.count = 1;
    struct Row {
        const char* address;
        bool added;
        const char* why;
    } rows[] = {
        {"ftp://host.example/pub", false, "the start of an entry, any case"},
        {"FTP://HOST.EXAMPLE/PUB/SITE", false, "a whole entry, any case"},
        {"ftp://host.example/pub/site/more", true, "longer than every entry"},
        {"ftp://other.example", true, "a new server"},
    };
    for (const Row& row : rows) {
        const int before = list.count;
        CFtpConnectDlg::RememberAddress(row.address, list);
        EXPECT_EQ(list.count - before, row.added ? 1 : 0) << row.why;
    }
    EXPECT_EQ(list.entries[1], "ftp://host.example/pub/site/more");
    EXPECT_EQ(list.entries[2], "ftp://other.example");
}

TEST(FtpConnectDlg, TheThirtyFirstAddressReplacesTheFirst)
{
    RecentList list;
    for (int i = 1; i <= 31; ++i)
        CFtpConnectDlg::RememberAddress("ftp://host" + std::to_string(i) + ".example", list);
    // The count goes on past the thirty slots. Address 30 lands in entry 29, address 31 wraps
    // round to entry 0, and the count still becomes 31, so it must not be used as the number of
    // entries to read.
    EXPECT_EQ(list.count, 31);
    EXPECT_EQ(list.entries[0], "ftp://host31.example");
    EXPECT_EQ(list.entries[1], "ftp://host2.example");
    EXPECT_EQ(list.entries[29], "ftp://host30.example");
}

TEST(FtpConnectDlg, AnEmptyAddressIsRefusedAndTheListIsOffered)
{
    // Typed fields are kept for the whole run, so tests of this dialog clear them first; what an
    // earlier test typed would otherwise be in the fields.
    CFtpConnectDlg::ForgetTypedFields();
    RecentList list;
    list.entries[0] = "ftp://a.example";
    // Entry 1 is left empty and the count is not touched. The dialog still offers both addresses
    // without a gap, so the offer depends on which entries hold text and not on the count.
    list.entries[2] = "ftp://c.example";
    Scripts scripts;
    scripts.prompts.Expect("Please input the FTP site name.", IDOK);
    // Two blanks count as no address. The refused OK leaves the dialog open, which is why the
    // script needs a second step to close it.
    scripts.dialogs.Expect(CFtpConnectDlg::IDD,
                           {{{{CFtpConnectDlg::IDC_ADDRESS, "  "}}, IDOK}, {{}, IDCANCEL}});
    CFtpConnectDlg dialog(&list);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    scripts.ExpectClean();
    EXPECT_EQ(scripts.dialogs.ShownDialogs().at(0).initial.items.at(CFtpConnectDlg::IDC_ADDRESS),
              (std::vector<std::string>{"ftp://a.example", "ftp://c.example"}));
}

// --- Connecting To FTP Site ---------------------------------------------------------

TEST(FtpConnectingDlg, ConnectsAndAWrongPasswordFailsWithoutShowingIt)
{
    FtpSite site;
    REQUIRE_SERVER(site);
    {
        Scripts scripts;
        // UntilEnd presses no button: the dialog has to close by itself once its worker has
        // finished.
        scripts.dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
        CFtpConnectingDlg dialog;
        SetConnecting(dialog, *site.server, site.server->Password());
        EXPECT_EQ(dialog.DoModal(), IDOK);
        scripts.ExpectClean();
        EXPECT_TRUE(dialog.m_pSession);
        ASSERT_TRUE(dialog.m_pConnection);
        EXPECT_EQ(scripts.dialogs.ShownDialogs().at(0).initial.text.at(CFtpConnectingDlg::IDC_STATUS),
                  "Connecting to " + site.server->Url());
    }
    {
        Scripts scripts;
        scripts.dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
        CFtpConnectingDlg dialog;
        SetConnecting(dialog, *site.server, "wrong-secret-77");
        // IDOK means that the attempt has ended, not that it succeeded. A caller tells the two
        // apart by m_pConnection, and finds the reason for a failure in m_error.
        EXPECT_EQ(dialog.DoModal(), IDOK);
        scripts.ExpectClean();
        EXPECT_FALSE(dialog.m_pConnection);
        EXPECT_EQ(dialog.m_error.kind, InternetError::LoginDenied);
        EXPECT_EQ(dialog.m_error.message.find("wrong-secret-77"), std::string::npos);
        // Goes through the texts of all controls, not just the status line, so that a password put
        // into another field would be noticed as well.
        for (const auto& [id, text] : scripts.dialogs.ShownDialogs().at(0).initial.text)
            EXPECT_EQ(text.find("wrong-secret-77"), std::string::npos) << id;
    }
}

TEST(FtpConnectingDlg, CancelAfterTheConnectionWasMadeStillAnswersOkWithIt)
{
    FtpSite site;
    REQUIRE_SERVER(site);
    Scripts scripts;
    // Cancel at once: a loopback log-in ends within the dialog's wait.
    scripts.dialogs.Expect(CFtpConnectingDlg::IDD, {{{}, IDCANCEL}});
    CFtpConnectingDlg dialog;
    SetConnecting(dialog, *site.server, site.server->Password());
    // The result does not follow the button: a log-in that completes while Cancel is waiting for
    // the worker is handed over with IDOK, so the finished connection is not lost to the caller.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    scripts.ExpectClean();
    EXPECT_TRUE(dialog.m_pSession);
    EXPECT_TRUE(dialog.m_pConnection);
}

TEST(FtpConnectingDlg, AnEmptyAddressEndsAtOnce)
{
    Scripts scripts;
    scripts.dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
    CFtpConnectingDlg dialog;
    // No field is set and the script presses nothing, so this IDCANCEL comes from the dialog
    // itself.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    scripts.ExpectClean();
    EXPECT_FALSE(dialog.m_pConnection);
}

TEST(FtpConnectDlg, CancelledConnectingToASilentServerClosesSoonAndSaysSo)
{
    CFtpConnectDlg::ForgetTypedFields();
    CSilentListener listener;
    ASSERT_NE(listener.Port(), 0);
    const std::string address = "ftp://127.0.0.1:" + std::to_string(listener.Port()) + "/";
    RecentList list;
    Scripts scripts;
    // OK in the first step opens the connecting dialog on top of this one. Its Cancel, scripted
    // below, leads to the message, and this dialog then stays open with its fields until the
    // second step cancels it.
    scripts.dialogs.Expect(CFtpConnectDlg::IDD, {{{{CFtpConnectDlg::IDC_ADDRESS, address},
                                                   {CFtpConnectDlg::IDC_USER, "vivadov"},
                                                   {CFtpConnectDlg::IDC_PASSWORD, "secret"}},
                                                  IDOK},
                                                 {{}, IDCANCEL}});
    scripts.dialogs.Expect(CFtpConnectingDlg::IDD, {{{}, IDCANCEL}});
    scripts.prompts.Expect("Can not connect to the FTP site.", IDOK);
    CFtpConnectDlg dialog(&list);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const double seconds = SecondsSince(start);
    scripts.ExpectClean();
    // The dialog waits 1 s for its worker, then abandons it.
    EXPECT_LT(seconds, 1.5);
    EXPECT_FALSE(dialog.m_pConnection);
    // An address joins the list after a successful connection; a failed attempt leaves the list as
    // it was.
    EXPECT_EQ(list.count, 0);
    RecordProperty("cancel_seconds", std::to_string(seconds));
}

TEST(FtpConnectDlg, ConnectsListsTheAddressAndKeepsTheFieldsForTheRun)
{
    FtpSite site;
    REQUIRE_SERVER(site);
    CFtpConnectDlg::ForgetTypedFields();
    // The same log-in is given twice, inside the address and in the two fields, to show what
    // becomes of each copy: the list must drop it from the address, while the field shown at the
    // next opening keeps the address exactly as typed.
    const std::string withCredentials = "ftp://vivadov:" + site.server->Password() +
                                        "@127.0.0.1:" + std::to_string(site.server->GetPort()) + "/";
    RecentList list;
    Scripts scripts;
    scripts.dialogs.Expect(CFtpConnectDlg::IDD, {{{{CFtpConnectDlg::IDC_ADDRESS, withCredentials},
                                                   {CFtpConnectDlg::IDC_USER, site.server->User()},
                                                   {CFtpConnectDlg::IDC_PASSWORD, site.server->Password()}},
                                                  IDOK}});
    scripts.dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
    scripts.dialogs.Expect(CFtpConnectDlg::IDD, {{{}, IDCANCEL}});
    {
        CFtpConnectDlg dialog(&list);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(dialog.m_pSession);
        EXPECT_TRUE(dialog.m_pConnection);
    }
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.entries[0], site.server->Url()); // no "user:password@"
    // A second dialog object, made after the first is gone, so whatever it shows must come from
    // the state kept for the run and not from the object.
    CFtpConnectDlg again(&list);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    scripts.ExpectClean();
    const DialogControls& shown = scripts.dialogs.ShownDialogs().back().initial;
    EXPECT_EQ(shown.text.at(CFtpConnectDlg::IDC_ADDRESS), withCredentials);
    EXPECT_EQ(shown.text.at(CFtpConnectDlg::IDC_USER), site.server->User());
    // Leaves no address or log-in behind in the kept fields for the tests that run after this one.
    CFtpConnectDlg::ForgetTypedFields();
}

// --- The transfer progress ----------------------------------------------------------

namespace {

// A logged-in connection to the site's server.
struct Connected {
    // The connection is opened on this session, so the session is declared first and is destroyed
    // after it.
    CInternetSession session{"Vivadov tests"};
    std::unique_ptr<CFtpConnection> connection;
    explicit Connected(const CLocalFtpServer& server)
    {
        InternetError error;
        connection = CFtpConnection::Connect(session, "127.0.0.1", server.GetPort(), server.User(),
                                             server.Password(), error);
        // A constructor cannot use ASSERT, which returns from its function, so a failed log-in is
        // merely recorded here. Tests therefore assert link.connection themselves before they use
        // it.
        EXPECT_TRUE(connection) << error.message;
    }
};

// Local files a.txt, b.txt, ... holding "new a", "new b", ...
PathList NewLocalFiles(const TempFolder& folder, const std::vector<std::string>& names)
{
    // The paths come back in the order of the names, because a transfer pairs sources and
    // destinations by position.
    PathList paths;
    for (const std::string& name : names) {
        paths.push_back(folder.File(name));
        TempFolder::Write(paths.back(), "new " + name);
    }
    return paths;
}

// The dialog is given the addresses of the two lists, so both must outlive its run; a list built
// in the call itself would be gone before DoModal. m_bDownload has to be cleared for an upload,
// since downloading is the default, as the download tests that leave it alone show.
void SetUpload(CFtpTransferDlg& dialog, CFtpConnection* connection, const PathList& locals,
               const PathList& remotes)
{
    dialog.m_pConnection = connection;
    dialog.m_bDownload = false;
    dialog.m_pSources = &locals;
    dialog.m_pDestinations = &remotes;
}

int CountOutcomes(const CTransferProgress& progress, FileOutcome outcome)
{
    int count = 0;
    for (const auto& each : progress.Outcomes())
        count += each.outcome == outcome;
    return count;
}

} // namespace

TEST(FtpTransferDlg, UploadsAndDownloadsLists)
{
    FtpSite site;
    REQUIRE_SERVER(site);
    Connected link(*site.server);
    ASSERT_TRUE(link.connection);
    TempFolder local;
    const PathList locals = NewLocalFiles(local, {"a.txt", "b.txt"});
    // Neither /up nor /up/deeper exists on the server, so the upload has to make the folders on
    // the way, also two levels at once.
    const PathList remotes = {"/up/a.txt", "/up/deeper/b.txt"};
    {
        Scripts scripts;
        scripts.dialogs.Expect(CFtpTransferDlg::IDD, {CScriptedDialogs::UntilEnd()});
        CFtpTransferDlg dialog;
        SetUpload(dialog, link.connection.get(), locals, remotes);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        scripts.ExpectClean();
        EXPECT_EQ(dialog.Caption(), "FTP Uploading Progress");
        EXPECT_EQ(scripts.dialogs.ShownDialogs().at(0).initial.text.at(CFtpTransferDlg::IDC_LABEL),
                  "Uploading:");
        EXPECT_EQ(CountOutcomes(*dialog.m_pProgress, FileOutcome::Sent), 2);
    }
    EXPECT_EQ(TempFolder::Read(site.root.File("up/a.txt")), "new a.txt");
    EXPECT_EQ(TempFolder::Read(site.root.File("up/deeper/b.txt")), "new b.txt");

    TempFolder back;
    // The folder sub does not exist either: a download makes missing local folders just as the
    // upload does on the server.
    const PathList fetched = {back.File("a.txt"), back.File("sub/b.txt")};
    Scripts scripts;
    scripts.dialogs.Expect(CFtpTransferDlg::IDD, {CScriptedDialogs::UntilEnd()});
    CFtpTransferDlg dialog;
    dialog.m_pConnection = link.connection.get();
    dialog.m_pSources = &remotes;
    dialog.m_pDestinations = &fetched;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    scripts.ExpectClean();
    EXPECT_EQ(dialog.Caption(), "FTP Downloading Progress");
    EXPECT_EQ(TempFolder::Read(fetched[0]), "new a.txt");
    EXPECT_EQ(TempFolder::Read(fetched[1]), "new b.txt");
}

TEST(FtpTransferDlg, YesToAllAsksOnceAndCancelInTheQuestionEndsTheWalk)
{
    FtpSite site;
    REQUIRE_SERVER(site);
    Connected link(*site.server);
    ASSERT_TRUE(link.connection);
    TempFolder local;
    const PathList locals = NewLocalFiles(local, {"a.txt", "b.txt", "c.txt"});
    const PathList remotes = {"/a.txt", "/b.txt", "/c.txt"};
    // The server holds a.txt and c.txt but not b.txt, so two of the three files could raise the
    // question. One overwrite dialog is scripted, so a second question would show up in
    // ExpectClean.
    TempFolder::Write(site.root.File("a.txt"), "old a");
    TempFolder::Write(site.root.File("c.txt"), "old c");
    {
        Scripts scripts;
        scripts.dialogs.Expect(CFtpTransferDlg::IDD, {CScriptedDialogs::UntilEnd()});
        scripts.dialogs.Expect(COverwriteDlg::IDD, {{{}, COverwriteDlg::IDC_YES_TO_ALL}});
        CFtpTransferDlg dialog;
        SetUpload(dialog, link.connection.get(), locals, remotes);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        scripts.ExpectClean(); // c.txt asked nothing
        EXPECT_EQ(dialog.m_nOverwriteAnswer, kAnswerYesToAll);
        // Dialog 0 is the progress dialog, and the question opened on top of it is dialog 1.
        const std::string question =
            scripts.dialogs.ShownDialogs().at(1).initial.text.at(COverwriteDlg::IDC_MESSAGE);
        EXPECT_NE(question.find("a.txt already exists."), std::string::npos) << question;
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            EXPECT_EQ(TempFolder::Read(site.root.File(name)), std::string("new ") + name);
    }
    // b.txt exists now; a.txt is sent again, the question about b.txt is
    // answered Cancel: b.txt keeps its text and c.txt is not sent.
    std::filesystem::remove(site.root.File("a.txt"));
    TempFolder::Write(site.root.File("b.txt"), "old b");
    std::filesystem::remove(site.root.File("c.txt"));
    Scripts scripts;
    scripts.dialogs.Expect(CFtpTransferDlg::IDD, {CScriptedDialogs::UntilEnd()});
    scripts.dialogs.Expect(COverwriteDlg::IDD, {{{}, IDCANCEL}});
    // A new dialog starts without the earlier Yes to All, so the question about b.txt is asked
    // again.
    CFtpTransferDlg dialog;
    SetUpload(dialog, link.connection.get(), locals, remotes);
    // Cancel in the question makes the whole transfer answer IDCANCEL, unlike a file that fails,
    // after which the walk goes on and ends with IDOK. The file sent before the question stays on
    // the server and counts as Sent.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    scripts.ExpectClean();
    EXPECT_EQ(TempFolder::Read(site.root.File("a.txt")), "new a.txt");
    EXPECT_EQ(TempFolder::Read(site.root.File("b.txt")), "old b");
    EXPECT_FALSE(std::filesystem::exists(site.root.File("c.txt")));
    EXPECT_EQ(CountOutcomes(*dialog.m_pProgress, FileOutcome::Sent), 1);
}

TEST(FtpTransferDlg, AFailedWalkStillEndsOkAndNoWalkEndsAtOnce)
{
    FtpSite site;
    REQUIRE_SERVER(site);
    Connected link(*site.server);
    ASSERT_TRUE(link.connection);
    TempFolder::Write(site.root.File("there.txt"), "here");
    TempFolder local;
    // The missing file's failure is shown on the dialog's thread and the
    // walk goes on with the next file.
    const PathList remotes = {"/missing.txt", "/there.txt"};
    const PathList locals = {local.File("missing.txt"), local.File("there.txt")};
    {
        Scripts scripts;
        scripts.dialogs.Expect(CFtpTransferDlg::IDD, {CScriptedDialogs::UntilEnd()});
        // The failure appears as a message and not in the result, so a caller that sees IDOK
        // cannot conclude that all files arrived.
        scripts.prompts.Expect("Downloading the file '/missing.txt' failed.", IDOK);
        CFtpTransferDlg dialog;
        dialog.m_pConnection = link.connection.get();
        dialog.m_pSources = &remotes;
        dialog.m_pDestinations = &locals;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        scripts.ExpectClean();
        EXPECT_EQ(TempFolder::Read(locals[1]), "here");
    }
    // No sources, or no connection: Cancel at once.
    const PathList none;
    // Each round lacks one thing: the first has a connection but empty lists, the second has files
    // but no connection. The cast gives both elements the same type, which the braced list needs.
    for (CFtpConnection* connection : {link.connection.get(), static_cast<CFtpConnection*>(nullptr)}) {
        Scripts scripts;
        scripts.dialogs.Expect(CFtpTransferDlg::IDD, {CScriptedDialogs::UntilEnd()});
        CFtpTransferDlg dialog;
        SetUpload(dialog, connection, connection ? none : locals, connection ? none : remotes);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        scripts.ExpectClean();
    }
}

TEST(FtpTransferDlg, CancelEndsALargeTransferSoonAndTheConnectionServesTheNext)
{
    TempFolder root;
    CLocalFtpServer::Options options;
    // The rate is held down so that the upload is certain to be still running when Cancel is
    // pressed; over loopback it could otherwise be finished first.
    options.throttle = 5 * 1024 * 1024; // 50 MB would take ten seconds
    CLocalFtpServer server(root.Path(), options);
    ASSERT_TRUE(server.Available()) << server.Reason();
    Connected link(server);
    ASSERT_TRUE(link.connection);
    TempFolder local;
    const std::string big = local.File("big.bin");
    {
        // The inner block closes the stream, so the fifty blocks of 1 MiB are completely on disk
        // before the upload reads them.
        std::ofstream out(big, std::ios::binary);
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 50; ++i)
            out << block;
    }
    const PathList locals{big};
    const PathList remotes{"/big.bin"};
    CFtpTransferDlg dialog;
    SetUpload(dialog, link.connection.get(), locals, remotes);
    // The core driven by hand: Cancel once the file is on its way.
    dialog.OnInitDialog();
    // The deadline keeps a stalled transfer from hanging the test: the loop gives up after 20 s
    // and the assertion below fails. Normally the wait is short, since 2 percent of 50 MB is 1 MB,
    // about a fifth of a second at the throttled rate.
    const Clock::time_point until = Clock::now() + std::chrono::seconds(20);
    while (dialog.m_pProgress->percent < 2 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GE(dialog.m_pProgress->percent, 2);
    const Clock::time_point start = Clock::now();
    // No runner is involved here: OnCommand itself waits for the worker, so the time around this
    // one call is the whole time a user would wait.
    EXPECT_EQ(dialog.OnCommand(IDCANCEL), IDCANCEL);
    const double seconds = SecondsSince(start);
    EXPECT_LT(seconds, 1.5); // the dialog's wait is 500 ms, then the call is cancelled
    RecordProperty("cancel_seconds", std::to_string(seconds));
    std::cout << "cancel of a 50 MB upload took " << seconds << " s\n";
    EXPECT_EQ(CountOutcomes(*dialog.m_pProgress, FileOutcome::Sent), 0);

    // The caller's connection is usable again.
    const PathList small = NewLocalFiles(local, {"small.txt"});
    const PathList smallRemote{"/small.txt"};
    Scripts scripts;
    scripts.dialogs.Expect(CFtpTransferDlg::IDD, {CScriptedDialogs::UntilEnd()});
    CFtpTransferDlg next;
    // Takes the same connection whose transfer was just cancelled. If the cancelled upload had
    // left it broken or in the middle of a reply, this small file would not arrive.
    SetUpload(next, link.connection.get(), small, smallRemote);
    EXPECT_EQ(next.DoModal(), IDOK);
    scripts.ExpectClean();
    EXPECT_EQ(TempFolder::Read(root.File("small.txt")), "new small.txt");
}

// --- Preparing Uploading Site Data --------------------------------------------------

TEST(UploadScanDlg, ScansTheSiteAndCancels)
{
    TempFolder site;
    std::filesystem::create_directories(site.File("images"));
    TempFolder::Write(site.File("index.htm"), "<p>home</p>");
    TempFolder::Write(site.File("images/logo.gif"), "GIF89a");
    // Each run gets a job of its own, because the results and the cancel mark are kept in the job:
    // one that was cancelled, or already holds paths, must not go into the next scan.
    const auto makeJob = [&] {
        auto job = std::make_shared<UploadScanJob>();
        job->folder = site.Path();
        job->scan.siteFolder = site.Path();
        // The remote paths expected below keep just the folder part of this address: /www followed
        // by images/logo.gif gives /www/images/logo.gif, without scheme or server.
        job->scan.remoteBase = "ftp://127.0.0.1/www";
        job->scan.logSection = "ftp://127.0.0.1/www";
        return job;
    };
    {
        Scripts scripts;
        scripts.dialogs.Expect(CUploadScanDlg::IDD, {CScriptedDialogs::UntilEnd()});
        CUploadScanDlg dialog;
        dialog.m_pJob = makeJob();
        EXPECT_EQ(dialog.DoModal(), IDOK);
        scripts.ExpectClean();
        PathList remotes = dialog.m_pJob->remotes;
        // Sorts a copy, so that the check does not depend on the order in which the scan meets the
        // files and the job's own list stays as it was filled.
        std::sort(remotes.begin(), remotes.end());
        EXPECT_EQ(remotes, (PathList{"/www/images/logo.gif", "/www/index.htm"}));
        EXPECT_EQ(dialog.m_pJob->locals.size(), 2u);
    }
    {
        Scripts scripts;
        scripts.dialogs.Expect(CUploadScanDlg::IDD, {{{}, IDCANCEL}});
        CUploadScanDlg dialog;
        dialog.m_pJob = makeJob();
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        scripts.ExpectClean();
        // The cancel mark is set in the job and not just in the dialog's answer, so whoever holds
        // the job can see that its lists may be incomplete.
        EXPECT_TRUE(dialog.m_pJob->cancel);
    }
    {
        Scripts scripts;
        scripts.dialogs.Expect(CUploadScanDlg::IDD, {CScriptedDialogs::UntilEnd()});
        CUploadScanDlg dialog; // no job
        // With no job there is nothing to scan, and the dialog ends with IDCANCEL by itself, as
        // the script presses nothing.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        scripts.ExpectClean();
    }
}
