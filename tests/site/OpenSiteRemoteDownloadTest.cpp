// Open Site's "&Remote download" under the scripted dialog runner, against
// a real FTP server on 127.0.0.1: the downloaded folder becomes the site
// and its upload log holds exactly the files that came from the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "../servers/LocalFtpServer.h"
#include "../servers/RoutedHttpServer.h"
#include "../util/TempFolder.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "site/FtpDialogs.h"
#include "site/OpenSiteDlg.h"
#include "site/OverwriteDlg.h"
#include "site/SiteDownloadDlgs.h"
#include "site/UploadLog.h"

namespace fs = std::filesystem;

namespace {

using Site = COpenSiteDlg;
using Download = CDownloadSiteDlg;

void Write(const std::string& path, const std::string& content)
{
    // Makes the parent folders first, so tests can name files such as sub/page.htm in folders that
    // do not exist yet.
    fs::create_directories(fs::path(path).parent_path());
    TempFolder::Write(path, content);
}

struct RemoteDownload : ::testing::Test {
    TempFolder served;
    TempFolder tmp;
    // Declared after the served folder, so the server is destroyed before the files it serves. It
    // is a pointer because SetUp creates it only once those files are written.
    std::unique_ptr<CLocalFtpServer> server;
    CScriptedDialogs dialogs;
    CScriptedPrompts prompts;
    CDialogRunnerScope dialogScope{dialogs};
    CPromptServiceScope promptScope{prompts};
    RecentList sites;
    RecentList addresses;
    CMemorySettingsStore settings;
    // A marker no download produces, so a test can tell that the site callback did not run.
    std::string openedSite = "(unchanged)";

    void SetUp() override
    {
        Write(served.File("index.htm"), "<p>home</p>");
        Write(served.File("pic.gif"), "GIF89a");
        Write(served.File("notes.txt"), "notes");
        Write(served.File("sub/page.htm"), "<p>page</p>");
        server = std::make_unique<CLocalFtpServer>(served.Path());
    }

    int RunOpenSite()
    {
        OpenSiteEffects effects;
        // Only this callback is given; the tests here look at nothing else the dialog reports.
        effects.setSiteFolder = [this](const std::string& folder) { openedSite = folder; };
        Site dialog("", sites, std::move(effects));
        // Both pointers refer to fixture members and must be set before DoModal. The tests read
        // the address list and the settings afterwards to see what a download left in them.
        dialog.m_pFtpAddresses = &addresses;
        dialog.m_pSettings = &settings;
        return dialog.DoModal();
    }

    CScriptedDialogs::Step FillDownload(const std::string& local, const std::string& password)
    {
        // The server's own address and user go in with the given password, so a wrong password is
        // all a test needs to make the login fail. "1" ticks the subfolders box.
        return {{{Download::IDC_REMOTE, server->Url()},
                 {Download::IDC_LOCAL, local},
                 {Download::IDC_USER, server->User()},
                 {Download::IDC_PASSWORD, password},
                 {Download::IDC_SUBFOLDERS, "1"}},
                IDOK};
    }
};

// The keys of the upload log's file lines (not of its last address), sorted.
std::vector<std::string> LoggedKeys(const std::string& site)
{
    std::vector<std::string> keys;
    std::istringstream lines(TempFolder::Read(UploadLogPath(site)));
    // Lines count as files until a section header says otherwise. For "a=1", "[Last address]",
    // "x=2" the result is just "a"; another header would switch collecting on again.
    bool files = true;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("["))
            files = line != "[Last address]";
        else if (const size_t eq = line.find('='); eq != std::string::npos && files)
            keys.push_back(line.substr(0, eq));
    }
    // Sorted so that the comparison does not depend on the order in which files were logged.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

TEST_F(RemoteDownload, TheDownloadedSiteOpensAndItsLogListsExactlyTheFetchedFiles)
{
    // GTEST_FAIL returns from the test, so nothing below runs without a server.
    if (!server->Available())
        GTEST_FAIL() << server->Reason();
    const std::string local = tmp.File("mirror");
    // A file of the user's that differs from the site's is asked about;
    // kept (Enter: No), it is not logged: it was not fetched.
    Write(local + "/notes.txt", "my own notes");

    // The Open Site dialog gets one step only: a download that succeeds closes it with IDOK by
    // itself.
    dialogs.Expect(Site::IDD, {{{}, Site::IDC_REMOTE_DOWNLOAD}});
    dialogs.Expect(Download::IDD, {FillDownload(local, server->Password())});
    dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
    dialogs.Expect(CDownloadProgressDlg::IDD, {CScriptedDialogs::UntilEnd()});
    // Just one overwrite question is scripted, for notes.txt, the only served file that already
    // exists locally.
    dialogs.Expect(COverwriteDlg::IDD, {{{}, COverwriteDlg::kDefaultButton}});
    EXPECT_EQ(RunOpenSite(), IDOK);
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(prompts.Check(), "");

    EXPECT_EQ(openedSite, local);
    EXPECT_EQ(TempFolder::Read(local + "/sub/page.htm"), "<p>page</p>");
    EXPECT_EQ(TempFolder::Read(local + "/notes.txt"), "my own notes");
    // Three of the four served files; notes.txt is left out because the local copy was kept.
    std::vector<std::string> fetched = {UploadLogKey(local + "/index.htm"), UploadLogKey(local + "/pic.gif"),
                                        UploadLogKey(local + "/sub/page.htm")};
    std::sort(fetched.begin(), fetched.end());
    EXPECT_EQ(LoggedKeys(local), fetched);
    EXPECT_EQ(LastLoggedAddress(local), server->Url()) << "Upload Site offers it for this site";
    // 0 means the fetched file is already up to date at that address; the kept notes.txt gives 1,
    // so the user's own text would still be uploaded.
    EXPECT_EQ(NeedsUpload(local, server->Url(), local + "/index.htm"), 0);
    EXPECT_EQ(NeedsUpload(local, server->Url(), local + "/notes.txt"), 1);
    // The address joins the list the dialog offers next time.
    EXPECT_EQ(addresses.count, 1);
    EXPECT_EQ(addresses.entries[0], server->Url());
    // The fallback is 0, so reading 1 shows that the ticked subfolders box was really stored.
    EXPECT_EQ(settings.GetInt("DownloadOptions", "DownloadSubDir", 0), 1);
}

TEST_F(RemoteDownload, AFailedConnectionKeepsTheDownloadDialogAndOpensNothing)
{
    if (!server->Available())
        GTEST_FAIL() << server->Reason();
    const std::string local = tmp.File("new/mirror");
    // Unlike after a successful download, Open Site stays open here and needs its own Cancel.
    dialogs.Expect(Site::IDD, {{{}, Site::IDC_REMOTE_DOWNLOAD}, {{}, IDCANCEL}});
    // The failed login brings the user back to the same download dialog, so a second step is
    // needed to leave it.
    dialogs.Expect(Download::IDD, {FillDownload(local, "wrong"), {{}, IDCANCEL}});
    dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
    // The folder question comes before the connection is tried, which is why the folder exists at
    // the end although nothing was downloaded.
    prompts.Expect("Directory does not exist", IDYES);
    prompts.Expect("Can not connect to the FTP site", IDOK);
    EXPECT_EQ(RunOpenSite(), IDCANCEL);
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_EQ(openedSite, "(unchanged)");
    EXPECT_TRUE(fs::is_directory(local)) << "the folder was made on request";
    // No log is started for a site from which nothing was fetched.
    EXPECT_FALSE(fs::exists(UploadLogPath(local)));
}

TEST_F(RemoteDownload, TheKindChecksFollowAllFilesAndBecomeTheMask)
{
    // No server needed: a web address closes the dialog without connecting.
    dialogs.Expect(Download::IDD, {{{{Download::IDC_ALL_FILES, "0"}}, Download::IDC_ALL_FILES},
                                   {{{Download::IDC_REMOTE, "http://127.0.0.1:1/"},
                                     {Download::IDC_LOCAL, tmp.Path()},
                                     {Download::IDC_IMAGE_FILES, "1"}},
                                    IDOK}});
    Download dialog("", sites, &addresses, &settings);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialogs.Check(), "");
    // The state before the first step, when All files is still ticked.
    const DialogControls& shown = dialogs.ShownDialogs().at(0).initial;
    EXPECT_TRUE(shown.disabled.count(Download::IDC_HTML_FILES)) << "greyed while All files is on";
    // With the image box alone ticked the mask is 2.
    EXPECT_EQ(dialog.m_nFileKinds, 2);
    EXPECT_EQ(dialog.m_strLocal, tmp.Path());
}

TEST_F(RemoteDownload, TheLocalFolderStartsAsANewFolderNeverTheOpenSite)
{
    const std::string mySite = tmp.File("my site");
    Write(mySite + "/index.htm", "<p>my page</p>");
    struct Case {
        const char* why;
        std::string expected;
    } cases[] = {
        {"beside the open site", tmp.File("Downloaded site")},
        {"a name taken goes to the next", tmp.File("Downloaded site 2")},
    };
    // The order of the cases matters, because each round leaves behind the folder that the next
    // one must avoid.
    for (const Case& c : cases) {
        dialogs.Expect(Download::IDD, {{{}, IDCANCEL}});
        Download dialog(mySite, sites, &addresses, &settings);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // The runner keeps the dialogs of earlier rounds too, so the last one is the dialog just
        // shown.
        EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(Download::IDC_LOCAL), c.expected) << c.why;
        // Makes the offered folder, so the second round finds "Downloaded site" taken and must
        // offer "Downloaded site 2".
        fs::create_directories(c.expected);
    }
    EXPECT_EQ(dialogs.Check(), "");
}

TEST_F(RemoteDownload, AWebDownloadIntoTheUsersSiteKeepsAnEditedPageUnlessTheUserSaysYes)
{
    TempFolder web;
    // The start page refers to both other files, so a download that begins at index.htm reaches
    // them by following its links.
    Write(web.File("index.htm"), "<a href=\"page.htm\">page</a><img src=\"pic.gif\">");
    Write(web.File("page.htm"), "<p>the site's page</p>");
    Write(web.File("pic.gif"), "GIF89a");
    // Declared after the folder it serves, so it is destroyed first.
    CRoutedHttpServer http(web.Path());
    // The user downloads into the site they edit, where page.htm holds a
    // change of theirs.
    const std::string local = tmp.File("my site");
    Write(local + "/page.htm", "<p>my edit</p>");

    dialogs.Expect(Site::IDD, {{{}, Site::IDC_REMOTE_DOWNLOAD}});
    // No connecting dialog is scripted after this one, as that belongs to FTP addresses, and no
    // user or password is entered.
    dialogs.Expect(Download::IDD,
                   {{{{Download::IDC_REMOTE, http.Url("index.htm")}, {Download::IDC_LOCAL, local}}, IDOK}});
    dialogs.Expect(CDownloadProgressDlg::IDD, {CScriptedDialogs::UntilEnd()});
    // The question's default answer: No.
    dialogs.Expect(COverwriteDlg::IDD, {{{}, COverwriteDlg::kDefaultButton}});
    EXPECT_EQ(RunOpenSite(), IDOK);
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(prompts.Check(), "");
    // The edited page is kept while the picture still arrives: answering No skips that one file
    // and does not stop the download.
    EXPECT_EQ(TempFolder::Read(local + "/page.htm"), "<p>my edit</p>");
    EXPECT_EQ(TempFolder::Read(local + "/pic.gif"), "GIF89a");
    // Keeping a file does not count as a failed download, so the folder still opens as the site.
    EXPECT_EQ(openedSite, local);
}
