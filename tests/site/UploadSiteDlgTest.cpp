// Upload Site run by the scripted dialog runner: its connecting, scanning
// and transfer dialogs are real and talk to a real FTP server on
// 127.0.0.1; the site is a real folder with a real upload log.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "../servers/LocalFtpServer.h"
#include "../util/TempFolder.h"
#include "platform/CredentialStore.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "site/FtpDialogs.h"
#include "site/OverwriteDlg.h"
#include "site/UploadLog.h"
#include "site/UploadSiteDlg.h"

namespace fs = std::filesystem;

namespace {

using Step = CScriptedDialogs::Step;

struct UploadSite : ::testing::Test {
    TempFolder local;
    TempFolder served;
    std::unique_ptr<CLocalFtpServer> server;
    CScriptedDialogs dialogs;
    CScriptedPrompts prompts;
    CDialogRunnerScope dialogScope{dialogs};
    CPromptServiceScope promptScope{prompts};
    RecentList addresses;
    std::string site;

    void SetUp() override
    {
        // Remembered passwords stay in this process: never the user's keyring.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", local.File("no-runtime").c_str(), 1);
        CUploadSiteDlg::ForgetTypedFields();
        site = local.File("site");
        fs::create_directories(site + "/pics");
        TempFolder::Write(site + "/a.htm", "page a");
        TempFolder::Write(site + "/index.htm", "home");
        TempFolder::Write(site + "/pics/logo.gif", "GIF89a");
        // The editor's own copy of a page: never published.
        TempFolder::Write(site + "/index.htm.BAK", "old home");
        fs::create_directories(served.File("www"));
        StartServer({});
    }
    void StartServer(const CLocalFtpServer::Options& options)
    {
        server.reset();
        server = std::make_unique<CLocalFtpServer>(served.Path(), options);
        ASSERT_TRUE(server->Available()) << server->Reason();
    }

    std::string Served(const std::string& path) const { return served.File(path); }

    // The dialog's fields, then OK.
    Step Ok(const std::string& address, int modifiedOnly, int checkRemote, int remember = 0,
            const std::string& password = "secret") const
    {
        return {{{CUploadSiteDlg::IDC_ADDRESS, address},
                 {CUploadSiteDlg::IDC_USER, server->User()},
                 {CUploadSiteDlg::IDC_PASSWORD, password},
                 {CUploadSiteDlg::IDC_REMEMBER, std::to_string(remember)},
                 {CUploadSiteDlg::IDC_MODIFIED_ONLY, std::to_string(modifiedOnly)},
                 {CUploadSiteDlg::IDC_CHECK_REMOTE, std::to_string(checkRemote)}},
                IDOK};
    }
    // Expects the connecting, scanning and transfer dialogs to run by
    // themselves, with the overwrite questions answered in between.
    void ExpectUpload(std::vector<int> overwriteAnswers = {})
    {
        dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
        dialogs.Expect(CUploadScanDlg::IDD, {CScriptedDialogs::UntilEnd()});
        dialogs.Expect(CFtpTransferDlg::IDD, {CScriptedDialogs::UntilEnd()});
        for (const int answer : overwriteAnswers)
            dialogs.Expect(COverwriteDlg::IDD, {{{}, answer}});
    }
    // Runs the dialog (its steps and the upload's dialogs announced
    // before); the dialog, for a look at its results.
    std::unique_ptr<CUploadSiteDlg> Run(int answer = IDOK)
    {
        auto dialog = std::make_unique<CUploadSiteDlg>(site, &addresses);
        EXPECT_EQ(dialog->DoModal(), answer);
        return dialog;
    }
    void ExpectClean()
    {
        EXPECT_EQ(dialogs.Check(), "");
        EXPECT_EQ(prompts.Check(), "");
    }
    // Whether the log holds the file, unchanged, under the address.
    bool Logged(const std::string& address, const std::string& file) const
    {
        return fs::exists(UploadLogPath(site)) && CUploadLog(site, address).NeedsUpload(file) == 0;
    }
};

} // namespace

TEST_F(UploadSite, TheSiteGoesUpThenOnlyWhatChangedOrWentMissing)
{
    const std::string address = server->Url("www");
    // Both boxes cleared: every file goes, the log never.
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 0, 0)});
    ExpectUpload();
    prompts.Expect("3 files were sent to " + address + ".", IDOK);
    auto first = Run();
    ExpectClean();
    EXPECT_EQ(first->m_result, CUploadSiteDlg::Result::Sent);
    EXPECT_EQ(prompts.Shown().back().icon, PromptIcon::Information);
    EXPECT_EQ(TempFolder::Read(Served("www/index.htm")), "home");
    EXPECT_EQ(TempFolder::Read(Served("www/pics/logo.gif")), "GIF89a");
    EXPECT_FALSE(fs::exists(Served("www/index.htm.BAK"))) << "a backup copy is no page of the site";
    EXPECT_TRUE(Logged(address, site + "/a.htm"));
    EXPECT_TRUE(Logged(address, site + "/pics/logo.gif"));

    // Again with both boxes cleared: the log exists now and still stays home.
    fs::remove_all(Served("www"));
    fs::create_directories(Served("www"));
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 0, 0)});
    ExpectUpload();
    prompts.Expect("3 files were sent to ", IDOK);
    Run();
    ExpectClean();
    EXPECT_TRUE(fs::exists(Served("www/a.htm")));
    EXPECT_FALSE(fs::exists(Served("www/ornupload.log"))) << "the log holds local paths and addresses";

    // Modified files only, right after: nothing to send, the transfer
    // dialog ends at once and the log stays as it was.
    const auto logTime = fs::last_write_time(UploadLogPath(site));
    const auto start = std::chrono::steady_clock::now();
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 1, 0)});
    ExpectUpload();
    prompts.Expect("is up to date: no file needed sending.", IDOK);
    auto quiet = Run();
    ExpectClean();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(quiet->m_sent.empty());
    EXPECT_EQ(fs::last_write_time(UploadLogPath(site)), logTime);

    // A file the server lost goes again when the server is checked.
    fs::remove(Served("www/pics/logo.gif"));
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 1, 1)});
    ExpectUpload();
    prompts.Expect("1 file was sent to ", IDOK);
    auto lost = Run();
    ExpectClean();
    EXPECT_EQ(lost->m_sent, std::vector<std::string>{site + "/pics/logo.gif"});
    EXPECT_TRUE(fs::exists(Served("www/pics/logo.gif")));

    // The address list has the address once, without the log-in.
    EXPECT_EQ(addresses.count, 1);
    EXPECT_EQ(addresses.entries[0], address);
}

TEST_F(UploadSite, AnAddressWithoutAFolderLandsInTheLoginFolder)
{
    const std::string address = "127.0.0.1:" + std::to_string(server->GetPort());
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 0, 0)});
    ExpectUpload();
    prompts.Expect("3 files were sent", IDOK);
    Run();
    ExpectClean();
    EXPECT_EQ(TempFolder::Read(Served("index.htm")), "home");
    EXPECT_TRUE(fs::exists(Served("pics/logo.gif")));
    // Written with "ftp://", the same server is a new log section: all again.
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok("ftp://" + address, 1, 0)});
    ExpectUpload({COverwriteDlg::IDC_YES_TO_ALL});
    prompts.Expect("3 files were sent", IDOK);
    auto again = Run();
    ExpectClean();
    EXPECT_EQ(again->m_sent.size(), 3u);
}

TEST_F(UploadSite, TheLogHoldsOnlyWhatWasSentAlsoAfterACancel)
{
    const std::string address = server->Url("www");
    TempFolder::Write(Served("www/index.htm"), "old home");
    // Cancel at the first existing file: the file that arrived before is
    // logged, the others are not.
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 0, 0)});
    ExpectUpload({IDCANCEL});
    prompts.Expect("The upload was cancelled: 1 file sent to " + address + ", 2 files not sent.", IDOK);
    auto cancelled = Run();
    ExpectClean();
    EXPECT_EQ(cancelled->m_result, CUploadSiteDlg::Result::TransferStopped);
    EXPECT_EQ(cancelled->m_sent, std::vector<std::string>{site + "/a.htm"});
    EXPECT_TRUE(Logged(address, site + "/a.htm")) << "it is on the server";
    EXPECT_FALSE(Logged(address, site + "/index.htm"));
    EXPECT_FALSE(Logged(address, site + "/pics/logo.gif"));
    EXPECT_EQ(TempFolder::Read(Served("www/index.htm")), "old home");

    // The next upload of modified files does not ask about, nor send, the
    // file the cancelled one sent.
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 1, 0)});
    ExpectUpload({COverwriteDlg::IDC_NO});
    prompts.Expect("1 file was sent", IDOK);
    auto next = Run();
    ExpectClean();
    EXPECT_EQ(next->m_sent, std::vector<std::string>{site + "/pics/logo.gif"});
    EXPECT_EQ(TempFolder::Read(Served("www/index.htm")), "old home");
    fs::remove(Served("www/pics/logo.gif"));

    // No for that file: the others go and only they are logged.
    fs::remove(Served("www/a.htm"));
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 0, 0)});
    ExpectUpload({COverwriteDlg::IDC_NO});
    prompts.Expect("2 files were sent", IDOK);
    auto skipped = Run();
    ExpectClean();
    EXPECT_EQ(skipped->m_sent, (std::vector<std::string>{site + "/a.htm", site + "/pics/logo.gif"}));
    EXPECT_TRUE(Logged(address, site + "/a.htm"));
    EXPECT_FALSE(Logged(address, site + "/index.htm")) << "not sent, so not logged";
    EXPECT_EQ(TempFolder::Read(Served("www/index.htm")), "old home");
}

TEST_F(UploadSite, AFileThatFailsIsNamedAtTheEndAndTheOthersGoAndAreLogged)
{
    const std::string address = server->Url("www");
    // A file on the server where the site needs its "pics" folder.
    TempFolder::Write(Served("www/pics"), "not a folder");
    TempFolder::Write(site + "/zz.htm", "last");
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 0, 0)});
    ExpectUpload();
    prompts.Expect("3 files were sent to " + address + ".\n\n1 file could not be sent:\npics/logo.gif: ",
                   IDOK);
    auto failed = Run();
    ExpectClean();
    EXPECT_EQ(failed->m_result, CUploadSiteDlg::Result::Sent);
    EXPECT_EQ(prompts.Shown().back().icon, PromptIcon::Warning);
    EXPECT_TRUE(Logged(address, site + "/a.htm"));
    EXPECT_TRUE(Logged(address, site + "/index.htm"));
    EXPECT_FALSE(Logged(address, site + "/pics/logo.gif"));
    EXPECT_TRUE(Logged(address, site + "/zz.htm")) << "the file after the failure went too";
    EXPECT_EQ(TempFolder::Read(Served("www/zz.htm")), "last");
}

TEST_F(UploadSite, AMissingAddressOrARefusedLoginKeepsTheDialogOpen)
{
    struct Row {
        std::string address;
        std::string password;
        bool connects;
        const char* message;
        const char* why;
    } rows[] = {
        {"  ", "secret", false, "Please input the correct server name", "no address"},
        {server->Url("www"), "wrong", true, "Can not connect to the FTP site", "a refused log-in"},
    };
    for (const Row& row : rows) {
        dialogs.Expect(CUploadSiteDlg::IDD, {Ok(row.address, 1, 1, 0, row.password), {{}, IDCANCEL}});
        if (row.connects)
            dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
        prompts.Expect(row.message, IDOK);
        Run(IDCANCEL);
        ExpectClean();
        EXPECT_EQ(addresses.count, 0) << row.why;
    }
    EXPECT_TRUE(fs::directory_iterator(Served("www")) == fs::directory_iterator());
}

TEST_F(UploadSite, TheLoginComesBackOnlyWhenItWasToBeRemembered)
{
    const std::string address = "ftp://vivadov:pw@127.0.0.1:" + std::to_string(server->GetPort()) + "/www";
    // Not remembered: empty at the next opening, in this run or a new one.
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 1, 1, 0)});
    ExpectUpload();
    prompts.Expect("3 files were sent to " + StripUrlCredentials(address) + ".", IDOK);
    Run();
    dialogs.Expect(CUploadSiteDlg::IDD, {{{}, IDCANCEL}});
    Run(IDCANCEL);
    ExpectClean();
    const DialogControls& plain = dialogs.ShownDialogs().back().initial;
    EXPECT_EQ(plain.text.at(CUploadSiteDlg::IDC_USER), "");
    EXPECT_EQ(plain.text.at(CUploadSiteDlg::IDC_PASSWORD), "");
    EXPECT_EQ(plain.text.at(CUploadSiteDlg::IDC_REMEMBER), "0");
    EXPECT_EQ(plain.text.at(CUploadSiteDlg::IDC_ADDRESS), StripUrlCredentials(address))
        << "the listed address, without the log-in typed into it";
    EXPECT_EQ(plain.text.at(CUploadSiteDlg::IDC_MODIFIED_ONLY), "1");
    EXPECT_EQ(plain.text.at(CUploadSiteDlg::IDC_CHECK_REMOTE), "1");

    // Remembered: back in this run, and in a new run from the password
    // store.
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 1, 1, 1)});
    ExpectUpload();
    prompts.Expect("is up to date", IDOK);
    Run();
    for (const bool newRun : {false, true}) {
        if (newRun)
            CUploadSiteDlg::ForgetTypedFields();
        dialogs.Expect(CUploadSiteDlg::IDD, {{{}, IDCANCEL}});
        Run(IDCANCEL);
        ExpectClean();
        const DialogControls& kept = dialogs.ShownDialogs().back().initial;
        EXPECT_EQ(kept.text.at(CUploadSiteDlg::IDC_USER), server->User()) << newRun;
        EXPECT_EQ(kept.text.at(CUploadSiteDlg::IDC_PASSWORD), server->Password()) << newRun;
        EXPECT_EQ(kept.text.at(CUploadSiteDlg::IDC_REMEMBER), "1") << newRun;
    }

    // Switched off again: the store forgets it too.
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 1, 1, 0)});
    ExpectUpload();
    prompts.Expect("is up to date", IDOK);
    Run();
    CUploadSiteDlg::ForgetTypedFields();
    dialogs.Expect(CUploadSiteDlg::IDD, {{{}, IDCANCEL}});
    Run(IDCANCEL);
    ExpectClean();
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(CUploadSiteDlg::IDC_USER), "");
    std::string user;
    std::string password;
    EXPECT_FALSE(CCredentialStore::Get().FindUser("127.0.0.1", server->GetPort(), user, password));
}

// Upload Site offers the address the open site was last published to,
// with the log-in only when it was to be remembered for that server;
// another site, never published, gets an empty field.
TEST_F(UploadSite, TheAddressOfferedIsTheOneTheOpenSiteLastWentTo)
{
    const std::string first = site;
    const std::string second = local.File("second");
    fs::create_directories(second);
    TempFolder::Write(second + "/b.htm", "page b");
    const std::string firstAddress = "ftp://vivadov:secret@127.0.0.1:" + std::to_string(server->GetPort()) + "/one";
    const std::string secondAddress = server->Url("two");
    const auto opening = [&](const std::string& folder) {
        site = folder;
        dialogs.Expect(CUploadSiteDlg::IDD, {{{}, IDCANCEL}});
        Run(IDCANCEL);
        ExpectClean();
        return dialogs.ShownDialogs().back().initial;
    };

    // The first site goes up, its log-in remembered.
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(firstAddress, 0, 0, 1)});
    ExpectUpload();
    prompts.Expect("3 files were sent", IDOK);
    Run();
    ExpectClean();
    // The second site was never published: nothing is offered.
    const DialogControls fresh = opening(second);
    EXPECT_EQ(fresh.text.at(CUploadSiteDlg::IDC_ADDRESS), "");
    EXPECT_EQ(fresh.text.at(CUploadSiteDlg::IDC_USER), "");
    EXPECT_EQ(fresh.text.at(CUploadSiteDlg::IDC_PASSWORD), "");

    // The second site goes to its own folder; then each site is offered
    // its own address, without the log-in typed into it.
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(secondAddress, 0, 0, 1)});
    ExpectUpload();
    prompts.Expect("1 file was sent", IDOK);
    Run();
    ExpectClean();
    const DialogControls one = opening(first);
    EXPECT_EQ(one.text.at(CUploadSiteDlg::IDC_ADDRESS), StripUrlCredentials(firstAddress));
    EXPECT_EQ(one.text.at(CUploadSiteDlg::IDC_USER), server->User()) << "remembered for that server";
    const DialogControls two = opening(second);
    EXPECT_EQ(two.text.at(CUploadSiteDlg::IDC_ADDRESS), secondAddress);
    // Both addresses are offered in the list.
    EXPECT_EQ(addresses.count, 2);
    EXPECT_FALSE(fs::exists(Served("two/a.htm"))) << "the first site never went into the second's folder";
    EXPECT_EQ(TempFolder::Read(Served("two/b.htm")), "page b");
    CCredentialStore::Get().Forget("127.0.0.1", server->GetPort(), server->User());
}

// Temporary names that an upload cut off by a dying server left behind
// go at the next upload into their folders; other files stay.
TEST_F(UploadSite, TemporaryNamesLeftOnTheServerGoAtTheNextUpload)
{
    const std::string address = server->Url("www");
    TempFolder::Write(Served("www/.index.htm.part"), "half a ho");
    fs::create_directories(Served("www/pics"));
    TempFolder::Write(Served("www/pics/.old.gif.part"), "GIF8");
    TempFolder::Write(Served("www/.keep"), "mine");
    TempFolder::Write(Served("www/notes.part"), "mine too");
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 1, 1)});
    ExpectUpload();
    prompts.Expect("3 files were sent to " + address + ".", IDOK);
    Run();
    ExpectClean();
    EXPECT_FALSE(fs::exists(Served("www/.index.htm.part")));
    EXPECT_FALSE(fs::exists(Served("www/pics/.old.gif.part")));
    EXPECT_EQ(TempFolder::Read(Served("www/.keep")), "mine");
    EXPECT_EQ(TempFolder::Read(Served("www/notes.part")), "mine too");
    EXPECT_EQ(TempFolder::Read(Served("www/index.htm")), "home");
}

// A host whose FTP account may not rename: the site goes up all the same,
// written in place, the end says so, and no temporary name stays behind.
TEST_F(UploadSite, AHostThatRefusesRenamingIsPublishedInPlace)
{
    CLocalFtpServer::Options noRename;
    noRename.perm = "elradmw";
    StartServer(noRename);
    const std::string address = server->Url("www");
    TempFolder::Write(Served("www/index.htm"), "old home");
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 0, 0)});
    ExpectUpload({COverwriteDlg::IDC_YES_TO_ALL});
    prompts.Expect("3 files were sent to " + address +
                       ".\n\nNote: this server does not allow renaming: files were written in place.",
                   IDOK);
    auto sent = Run();
    ExpectClean();
    EXPECT_EQ(sent->m_result, CUploadSiteDlg::Result::Sent);
    EXPECT_EQ(TempFolder::Read(Served("www/index.htm")), "home");
    EXPECT_EQ(TempFolder::Read(Served("www/a.htm")), "page a");
    EXPECT_EQ(TempFolder::Read(Served("www/pics/logo.gif")), "GIF89a");
    for (const auto& entry : fs::recursive_directory_iterator(served.Path()))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".part")) << entry.path();
    EXPECT_TRUE(Logged(address, site + "/index.htm"));
}

// A log-in typed into the address, with empty fields, logs in; it is
// never shown, listed nor kept.
TEST_F(UploadSite, ALoginTypedIntoTheAddressIsUsedWhenTheFieldsAreEmpty)
{
    const std::string address = "ftp://vivadov:secret@127.0.0.1:" + std::to_string(server->GetPort()) + "/www";
    const std::string shown = StripUrlCredentials(address);
    dialogs.Expect(CUploadSiteDlg::IDD, {{{{CUploadSiteDlg::IDC_ADDRESS, address},
                                           {CUploadSiteDlg::IDC_USER, ""},
                                           {CUploadSiteDlg::IDC_PASSWORD, ""},
                                           {CUploadSiteDlg::IDC_MODIFIED_ONLY, "0"},
                                           {CUploadSiteDlg::IDC_CHECK_REMOTE, "0"}},
                                          IDOK}});
    ExpectUpload();
    prompts.Expect("3 files were sent to " + shown + ".", IDOK);
    auto sent = Run();
    ExpectClean();
    EXPECT_EQ(sent->m_result, CUploadSiteDlg::Result::Sent);
    EXPECT_EQ(TempFolder::Read(Served("www/index.htm")), "home");
    for (const CScriptedPrompts::PromptRecord& shownPrompt : prompts.Shown())
        EXPECT_EQ(shownPrompt.text.find("secret"), std::string::npos) << shownPrompt.text;
    EXPECT_EQ(addresses.count, 1);
    EXPECT_EQ(addresses.entries[0], shown);
    EXPECT_EQ(sent->m_strUser, "");
    EXPECT_EQ(sent->m_strPassword, "");
}

namespace {

// The size of a served file; -1 when there is none.
long long ServedSize(const std::string& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

std::string Pattern(size_t size, char seed)
{
    std::string bytes(size, seed);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 13 + i / 509);
    return bytes;
}

} // namespace

// A line of 20 kB/s: Cancel in the middle of a large page stops it at
// once; the server keeps its old copy byte for byte and no temporary name,
// the user reads what was and was not sent, and only what arrived is logged.
TEST_F(UploadSite, CancelInTheMiddleOfASlowFileLeavesTheServersOldCopy)
{
    CLocalFtpServer::Options slow;
    slow.throttle = 20000;
    StartServer(slow);
    const std::string address = server->Url("www");
    const std::string old = Pattern(40000, 'o');
    TempFolder::Write(Served("www/big.htm"), old);
    TempFolder::Write(site + "/big.htm", Pattern(300000, 'n'));
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 0, 0)});
    dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
    dialogs.Expect(CUploadScanDlg::IDD, {CScriptedDialogs::UntilEnd()});
    std::chrono::steady_clock::time_point pressed;
    dialogs.Expect(CFtpTransferDlg::IDD, {CScriptedDialogs::TicksUntil(
                                             [&] {
                                                 if (ServedSize(Served("www/.big.htm.part")) < 30000)
                                                     return false;
                                                 pressed = std::chrono::steady_clock::now();
                                                 return true;
                                             },
                                             IDCANCEL)});
    dialogs.Expect(COverwriteDlg::IDD, {{{}, COverwriteDlg::IDC_YES_TO_ALL}});
    prompts.Expect("The upload was cancelled: 1 file sent to " + address + ", 3 files not sent.", IDOK);
    auto cancelled = Run();
    const auto took = std::chrono::steady_clock::now() - pressed;
    ExpectClean();
    EXPECT_LT(took, std::chrono::seconds(1)) << "Cancel acts at once";
    EXPECT_EQ(cancelled->m_result, CUploadSiteDlg::Result::TransferStopped);
    EXPECT_TRUE(TempFolder::Read(Served("www/big.htm")) == old) << "the server's old copy, byte for byte";
    EXPECT_FALSE(fs::exists(Served("www/.big.htm.part"))) << "no temporary name behind";
    EXPECT_EQ(TempFolder::Read(Served("www/a.htm")), "page a") << "the file before it arrived";
    EXPECT_TRUE(Logged(address, site + "/a.htm")) << "what arrived is logged";
    EXPECT_FALSE(Logged(address, site + "/big.htm")) << "the cancelled page goes next time";
}

// A page saved again while it is being sent: the whole page that was sent
// arrives (15 s at 20 kB/s), the log keeps the time of that copy, and the
// next upload of modified files sends the newer text.
TEST_F(UploadSite, APageSavedAgainWhileItIsSentGoesAgainNextTime)
{
    CLocalFtpServer::Options slow;
    slow.throttle = 20000;
    StartServer(slow);
    fs::remove(site + "/pics/logo.gif");
    const std::string address = server->Url("www");
    const std::string big = site + "/big.htm";
    const std::string sent = Pattern(300000, 's');
    TempFolder::Write(big, sent);
    const auto sentTime = fs::last_write_time(big);
    // The editor saves through a new file renamed over the page.
    std::thread saver([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ServedSize(Served("www/.big.htm.part")) < 20000 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        TempFolder::Write(big + ".new", "<p>saved again</p>");
        fs::last_write_time(big + ".new", sentTime + std::chrono::seconds(10));
        fs::rename(big + ".new", big);
    });
    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 1, 0)});
    ExpectUpload();
    prompts.Expect("3 files were sent to " + address + ".", IDOK);
    const auto start = std::chrono::steady_clock::now();
    Run();
    saver.join();
    ExpectClean();
    std::printf("[ measure ] Upload Site of 300 kB at 20 kB/s took %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    EXPECT_TRUE(TempFolder::Read(Served("www/big.htm")) == sent) << "the copy that was sent arrived whole";
    EXPECT_FALSE(Logged(address, big)) << "the page saved since counts as changed";
    EXPECT_TRUE(Logged(address, site + "/a.htm"));

    dialogs.Expect(CUploadSiteDlg::IDD, {Ok(address, 1, 0)});
    ExpectUpload({COverwriteDlg::IDC_YES});
    prompts.Expect("1 file was sent to ", IDOK);
    auto again = Run();
    ExpectClean();
    EXPECT_EQ(again->m_sent, std::vector<std::string>{big});
    EXPECT_EQ(TempFolder::Read(Served("www/big.htm")), "<p>saved again</p>");
    EXPECT_TRUE(Logged(address, big));
}
