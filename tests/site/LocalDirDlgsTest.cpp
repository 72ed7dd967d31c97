// Select Local Directory and Upload Web Site: a site with sub-folders goes
// up to a real FTP server on 127.0.0.1 with each sub-folder in its files'
// remote names; what the dialogs keep for the run and add to the recent
// lists; an empty address keeps the dialog open and an empty user name
// logs in anonymously.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "../servers/LocalFtpServer.h"
#include "platform/FolderPrompt.h"
#include "platform/ScriptedDialogs.h"
#include "site/LocalDirDlgs.h"
#include "site/PageUpload.h"

namespace fs = std::filesystem;

namespace {

using Step = CScriptedDialogs::Step;
using Upload = CUploadWebSiteDlg;

// A folder chooser that answers with its folder and records where it
// started.
class CTestFolderChooser : public IFolderPrompt {
public:
    bool BrowseForFolder(const std::string& title, const std::string& start, std::string& folder) override
    {
        titles.push_back(title);
        starts.push_back(start);
        folder = answer;
        return !answer.empty();
    }
    std::string answer;
    std::vector<std::string> titles;
    std::vector<std::string> starts;
};

struct Sent {
    std::string local, remote, user, password;
};

class LocalDirDlgs : public ::testing::Test {
protected:
    void SetUp() override { LocalDirValues() = {}; }
    void TearDown() override
    {
        EXPECT_EQ(m_dialogs.Check(), "");
        LocalDirValues() = {};
    }
    // An uploader that only records what it was asked to send.
    FileUploader Recorder()
    {
        return [this](const std::string& local, const std::string& remote, std::string& user,
                      std::string& password) {
            m_sent.push_back({local, remote, user, password});
            return true;
        };
    }

    CTestFolder m_tree;
    RecentList m_uploadDirs;
    RecentList m_localDirs;
    std::vector<Sent> m_sent;
    CScriptedDialogs m_dialogs;
    CDialogRunnerScope m_scope{m_dialogs};
};

void MakeSite(const std::string& site)
{
    fs::create_directories(site + "/sub/deeper");
    WriteTestFile(site + "/index.htm", "index");
    WriteTestFile(site + "/sub/a.htm", "a");
    WriteTestFile(site + "/sub/deeper/b.gif", "b");
    // The editor's own files beside the pages: never sent.
    WriteTestFile(site + "/index.htm.BAK", "old index");
    WriteTestFile(site + "/sub/ornupload.log", "[ftp://host/]");
}

} // namespace

TEST_F(LocalDirDlgs, ASiteGoesUpWithItsSubFoldersInTheRemoteNames)
{
    const std::string served = m_tree / "server";
    fs::create_directories(served + "/www");
    CLocalFtpServer server(served);
    if (!server.Available())
        GTEST_SKIP() << server.Reason();
    const std::string site = m_tree / "site";
    MakeSite(site);
    PageUploadSettings settings;
    settings.tempFolder = m_tree.Path();
    settings.tempPrefix = "RUD";
    const FileUploader upload = [&settings](const std::string& local, const std::string& remote,
                                            std::string& user, std::string& password) {
        return UploadPageWithFiles(local, remote, user, password, settings, false, false);
    };
    const std::string port = std::to_string(server.GetPort());
    const struct {
        std::string address;
        std::string landsIn;
        const char* why;
    } cases[] = {
        {server.Url("www"), "/www", "'/' goes between the address and the path below the site"},
        {server.Url("www/"), "/www", "an address ending in '/' gets no second one"},
        {"127.0.0.1:" + port + "/www", "/www", "an address without the scheme is FTP"},
        {server.Url(), "", "the login folder"},
    };
    for (const auto& c : cases) {
        CPromptScript prompts; // no failure is shown
        m_dialogs.Expect(Upload::IDD, {Step({{Upload::IDC_FTP_ADDRESS, c.address},
                                             {Upload::IDC_USER_NAME, server.User()},
                                             {Upload::IDC_PASSWORD, server.Password()}},
                                            IDOK)});
        Upload dialog(m_uploadDirs, m_localDirs, upload);
        dialog.m_strLocalRoot = site;
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.why;
        const std::string at = served + c.landsIn;
        EXPECT_EQ(ReadTestFile(at + "/index.htm"), "index") << c.why;
        EXPECT_EQ(ReadTestFile(at + "/sub/a.htm"), "a") << c.why;
        EXPECT_EQ(ReadTestFile(at + "/sub/deeper/b.gif"), "b") << c.why;
        fs::remove_all(at + "/sub");
        fs::remove(at + "/index.htm");
    }
}

TEST_F(LocalDirDlgs, AnEmptyAddressKeepsTheDialogOpenAndAnEmptyUserLogsInAnonymously)
{
    const std::string site = m_tree / "site";
    MakeSite(site);
    CPromptScript prompts;
    prompts.Expect("Please input the correct server name", IDOK);
    prompts.Expect("is not a folder", IDOK);
    m_dialogs.Expect(Upload::IDD, {Step({{Upload::IDC_FTP_ADDRESS, ""}}, IDOK),
                                   Step({{Upload::IDC_FTP_ADDRESS, "ftp.example.com"},
                                         {Upload::IDC_LOCAL_ADDRESS, m_tree / "no such folder"}},
                                        IDOK),
                                   Step({{Upload::IDC_LOCAL_ADDRESS, site}}, IDOK)});
    Upload dialog(m_uploadDirs, m_localDirs, Recorder());
    dialog.m_strLocalRoot = site;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(m_sent.size(), 3u) << "nothing went before the address and folder were right; then all "
                                    "but the editor's own files";
    EXPECT_EQ(m_sent[0].remote, "ftp.example.com/index.htm");
    EXPECT_EQ(m_sent[2].remote, "ftp.example.com/sub/deeper/b.gif");
    for (const Sent& sent : m_sent)
        EXPECT_EQ(sent.user + sent.password, "") << "anonymous: no user name, no password";
}

TEST_F(LocalDirDlgs, UserAndPasswordComeBackOnlyWhenRemembered)
{
    // The passwords of this test stay in the run: no keyring is reached.
    CScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    CScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
    const std::string site = m_tree / "site";
    MakeSite(site);
    const auto run = [&](const std::string& remember, std::map<int, std::string> typed) {
        typed[Upload::IDC_FTP_ADDRESS] = "ftp.example.com/www";
        typed[Upload::IDC_REMEMBER_PASSWORD] = remember;
        m_dialogs.Expect(Upload::IDD, {Step(std::move(typed), IDOK)});
        Upload dialog(m_uploadDirs, m_localDirs, Recorder());
        dialog.m_strLocalRoot = site;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        return m_dialogs.ShownDialogs().back().initial;
    };
    run("0", {{Upload::IDC_USER_NAME, "ann"}, {Upload::IDC_PASSWORD, "pw"}});
    EXPECT_EQ(m_sent.back().user, "ann");
    EXPECT_EQ(m_sent.back().password, "pw");
    DialogControls opened = run("1", {{Upload::IDC_USER_NAME, "bob"}, {Upload::IDC_PASSWORD, "pw2"}});
    EXPECT_EQ(opened.text[Upload::IDC_USER_NAME], "") << "not remembered: empty at the next opening";
    EXPECT_EQ(opened.text[Upload::IDC_PASSWORD], "");
    opened = run("0", {});
    EXPECT_EQ(opened.text[Upload::IDC_USER_NAME], "bob") << "remembered: shown again";
    EXPECT_EQ(opened.text[Upload::IDC_PASSWORD], "pw2");
    EXPECT_EQ(opened.text[Upload::IDC_REMEMBER_PASSWORD], "1");
    opened = run("0", {});
    EXPECT_EQ(opened.text[Upload::IDC_USER_NAME], "") << "the box was cleared last time";
}

TEST_F(LocalDirDlgs, RecentListsTakeOnlyNewEntries)
{
    const std::string site = m_tree / "site";
    MakeSite(site);
    AddRecentComboEntry("ftp.example.com/www/site", m_uploadDirs.count, m_uploadDirs.entries);
    AddRecentComboEntry("/home/ann/Sites", m_localDirs.count, m_localDirs.entries);

    // Upload Web Site: the first listed address and the site folder open;
    // an address that begins a listed one is not added, another is, never
    // with a log-in typed into it.
    for (const char* address :
         {"FTP.example.com/www", "ftp.other.org", "ftp://bob:s3cret@ftp.third.net/www"}) {
        m_dialogs.Expect(Upload::IDD, {Step({{Upload::IDC_FTP_ADDRESS, address}}, IDOK)});
        Upload dialog(m_uploadDirs, m_localDirs, Recorder());
        dialog.m_strLocalRoot = site;
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    const DialogControls& first = m_dialogs.ShownDialogs().front().initial;
    EXPECT_EQ(first.text.at(Upload::IDC_FTP_ADDRESS), "ftp.example.com/www/site");
    EXPECT_EQ(first.text.at(Upload::IDC_LOCAL_ADDRESS), site);
    EXPECT_EQ(first.items.at(Upload::IDC_LOCAL_ADDRESS), std::vector<std::string>{"/home/ann/Sites"});
    EXPECT_EQ(
        RecentComboEntries(m_uploadDirs.entries, false),
        (std::vector<std::string>{"ftp.example.com/www/site", "ftp.other.org", "ftp://ftp.third.net/www"}));

    // Select Local Directory: the first listed folder opens; one that
    // differs only in case is not added again, a new one is.
    using Select = CSelectLocalDirDlg;
    for (const char* folder : {"/HOME/ann/sites", "/srv/www"}) {
        m_dialogs.Expect(Select::IDD, {Step({{Select::IDC_LOCAL_DIRECTORY, folder}}, IDOK)});
        Select dialog(m_localDirs);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(LocalDirValues().localDirectory, folder) << "the caller reads the folder typed";
    }
    EXPECT_EQ(m_dialogs.ShownDialogs()[3].initial.text.at(Select::IDC_LOCAL_DIRECTORY), "/home/ann/Sites");
    EXPECT_EQ(RecentComboEntries(m_localDirs.entries, false),
              (std::vector<std::string>{"/home/ann/Sites", "/srv/www"}));
}

TEST_F(LocalDirDlgs, ChooseDirectoryBrowsesFromTheFolderChosenLast)
{
    CTestFolderChooser chooser;
    CFolderPromptScope scope(chooser);
    using Select = CSelectLocalDirDlg;
    chooser.answer = m_tree / "picked";
    m_dialogs.Expect(Select::IDD, {Step({}, Select::IDC_CHOOSE_DIRECTORY), Step({}, IDOK)});
    Select first(m_localDirs);
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(LocalDirValues().localDirectory, m_tree / "picked");

    chooser.answer.clear(); // cancelled: the field keeps its text
    m_dialogs.Expect(Select::IDD, {Step({}, Select::IDC_CHOOSE_DIRECTORY), Step({}, IDOK)});
    Select second(m_localDirs);
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(LocalDirValues().localDirectory, m_tree / "picked");
    EXPECT_EQ(chooser.starts, (std::vector<std::string>{"", m_tree / "picked"}));
    EXPECT_EQ(chooser.titles, (std::vector<std::string>{"Vivadov", "Vivadov"}));

    // Upload Web Site's own browser puts its folder into the local address.
    chooser.answer = m_tree.Path();
    m_dialogs.Expect(Upload::IDD, {Step({}, Upload::IDC_DIRECTORY), Step({}, IDCANCEL)});
    Upload upload(m_uploadDirs, m_localDirs, Recorder());
    EXPECT_EQ(upload.DoModal(), IDCANCEL);
    EXPECT_EQ(upload.m_controls.text[Upload::IDC_LOCAL_ADDRESS], m_tree.Path());
    EXPECT_TRUE(m_sent.empty());
}
