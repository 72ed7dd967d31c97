// The FTP dialogs run by the scripted dialog runner: their workers are
// real and talk to a real FTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "../servers/LocalFtpServer.h"
#include "../util/TempFolder.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "site/FtpDialogs.h"
#include "util/StringIds.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Scripts {
    CScriptedDialogs dialogs;
    CScriptedPrompts prompts;
    CDialogRunnerScope dialogScope{&dialogs};
    CPromptServiceScope promptScope{&prompts};
    void ExpectClean()
    {
        EXPECT_EQ(dialogs.Check(), "");
        EXPECT_EQ(prompts.Check(), "");
    }
};

// A server folder with the test's files and a running server over it.
struct FtpSite {
    TempFolder root;
    std::unique_ptr<CLocalFtpServer> server;
    FtpSite() { server = std::make_unique<CLocalFtpServer>(root.Path()); }
};

#define REQUIRE_SERVER(site)                                                                                 \
    if (!(site).server->Available())                                                                             \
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

CFtpConnectingDlg Connecting(const CLocalFtpServer& server, const std::string& password)
{
    CFtpConnectingDlg dialog;
    dialog.m_strAddress = server.Url();
    dialog.m_strUser = server.User();
    dialog.m_strPassword = password;
    return dialog;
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
    EXPECT_EQ(list.count, 31);
    EXPECT_EQ(list.entries[0], "ftp://host31.example");
    EXPECT_EQ(list.entries[1], "ftp://host2.example");
    EXPECT_EQ(list.entries[29], "ftp://host30.example");
}

TEST(FtpConnectDlg, AnEmptyAddressIsRefusedAndTheListIsOffered)
{
    CFtpConnectDlg::ForgetTypedFields();
    RecentList list;
    list.entries[0] = "ftp://a.example";
    list.entries[2] = "ftp://c.example";
    Scripts scripts;
    scripts.prompts.Expect("Please input the FTP site name.", IDOK);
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
        scripts.dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
        CFtpConnectingDlg dialog = Connecting(*site.server, site.server->Password());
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
        CFtpConnectingDlg dialog = Connecting(*site.server, "wrong-secret-77");
        EXPECT_EQ(dialog.DoModal(), IDOK);
        scripts.ExpectClean();
        EXPECT_FALSE(dialog.m_pConnection);
        EXPECT_EQ(dialog.m_error.kind, InternetError::LoginDenied);
        EXPECT_EQ(dialog.m_error.message.find("wrong-secret-77"), std::string::npos);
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
    CFtpConnectingDlg dialog = Connecting(*site.server, site.server->Password());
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
    EXPECT_EQ(list.count, 0);
    RecordProperty("cancel_seconds", std::to_string(seconds));
}

TEST(FtpConnectDlg, ConnectsListsTheAddressAndKeepsTheFieldsForTheRun)
{
    FtpSite site;
    REQUIRE_SERVER(site);
    CFtpConnectDlg::ForgetTypedFields();
    const std::string withCredentials = "ftp://vivadov:" + site.server->Password() + "@127.0.0.1:" +
                                        std::to_string(site.server->GetPort()) + "/";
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
    CFtpConnectDlg again(&list);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    scripts.ExpectClean();
    const DialogControls& shown = scripts.dialogs.ShownDialogs().back().initial;
    EXPECT_EQ(shown.text.at(CFtpConnectDlg::IDC_ADDRESS), withCredentials);
    EXPECT_EQ(shown.text.at(CFtpConnectDlg::IDC_USER), site.server->User());
    CFtpConnectDlg::ForgetTypedFields();
}
