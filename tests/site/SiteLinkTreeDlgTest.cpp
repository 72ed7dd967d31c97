// The Site Link Structure window's core against a real HTTP server on
// 127.0.0.1: Connect crawls a small site on its worker into a local folder
// and shows its tree; links that climb out of the site write nothing
// outside the folder, a missing page is no file; Cancel ends a stalled
// fetch within the wait; Open, Run Browser, Save Tree and Load Tree, and
// Upload to a real FTP server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "../servers/LocalFtpServer.h"
#include "../servers/RoutedHttpServer.h"
#include "ChosenFolder.h"
#include "LinkTreeFixture.h"
#include "platform/FolderPrompt.h"
#include "platform/ScriptedDialogs.h"
#include "site/PasswordDlg.h"
#include "site/PageUpload.h"
#include "site/RemoteConnection.h"
#include "site/SiteLinkTree.h"
#include "site/SiteLinkTreeDlg.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using Step = CScriptedDialogs::Step;

void Write(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    WriteTestFile(path, bytes);
}

// Every file below folder, relative to it, sorted.
std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         ++it)
        if (it->is_regular_file())
            files.push_back(fs::relative(it->path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

// The "Remote accessing" window of a test: keeps the texts, and answers
// Cancel once a text holds cancelOn.
class CTestStatus : public IRemoteStatus {
public:
    CTestStatus(std::vector<std::string>& texts, std::string cancelOn)
        : m_texts(texts), m_cancelOn(std::move(cancelOn))
    {
    }
    void SetStatusText(const std::string& text) override { m_texts.push_back(text); }
    bool PollCancelled() override
    {
        return !m_cancelOn.empty() && !m_texts.empty() &&
               m_texts.back().find(m_cancelOn) != std::string::npos;
    }

private:
    std::vector<std::string>& m_texts;
    std::string m_cancelOn;
};

class CTestHost : public ISiteLinkTreeHost {
public:
    RecentStringList& LinkedAddresses() override { return linked; }
    int& LinkedIndex() override { return index; }
    RecentList& LocalDirs() override { return localDirs; }
    RecentList& UploadDirs() override { return uploadDirs; }
    FileUploader Uploader() override { return uploader; }
    void SetFtpCredentials(const std::string& u, const std::string& p) override
    {
        user = u;
        password = p;
    }
    std::unique_ptr<IRemoteStatus> MakeStatusWindow() override
    {
        return std::make_unique<CTestStatus>(statusTexts, cancelOn);
    }
    bool FetchRemoteFile(const std::string& address, std::string& localCopy) override
    {
        fetched.push_back(address);
        return false;
    }
    void OpenPage(const std::string& path) override { opened.push_back(path); }
    void OpenInBrowser(const std::string& address) override { browsed.push_back(address); }
    bool ChooseFile(bool save, const std::string& filter, const std::string& extension,
                    std::string& path) override
    {
        chosen.push_back((save ? "save " : "open ") + extension + " " + filter);
        path = fileAnswer;
        return !fileAnswer.empty();
    }

    RecentStringList linked{};
    int index = 0;
    RecentList localDirs;
    RecentList uploadDirs;
    FileUploader uploader;
    std::string user, password;
    std::string cancelOn;
    std::vector<std::string> statusTexts;
    std::vector<std::string> fetched, opened, browsed, chosen;
    std::string fileAnswer;
};

class SiteLinkTreeDlgTest : public ::testing::Test {
protected:
    SiteLinkTreeDlgTest()
    {
        // The site lies in "site/" of the served folder; "outside.htm" lies
        // above it, where a link climbing out of the site points.
        const std::string site = served + "/site";
        Write(site + "/index.htm", "<a href=\"a.htm\"> <img src=\"Pics/A.GIF\"> <a href=\"index.htm\">\n"
                                   "<a href=\"http://other.invalid/x.htm\"> <a href=\"../outside.htm\">\n"
                                   "<a href=page.html#top> <a href=\"missing.htm\">");
        Write(site + "/a.htm", "<a href='b.htm'><a href='index.htm'>");
        // Words of a text that end like addresses are no links.
        Write(site + "/b.htm", "<p>no links here, only the words c.htm and "
                               "/manual/en/<code>getting-started.html</code></p>");
        Write(site + "/page.html", "<p>page</p>");
        Write(site + "/Pics/A.GIF", "GIF89a");
        Write(served + "/outside.htm", "not of the site");
        dialog.Attach(&links);
    }
    ~SiteLinkTreeDlgTest() override { EXPECT_EQ(dialogs.Check(), ""); }

    // Connect into folder with the site address as typed; then the worker
    // is polled as the window's timer would, until it ends.
    bool ConnectAndWait(const std::string& address, const std::string& folder)
    {
        dialog.OnInitDialog();
        dialogs.Expect(CSelectLocalDirDlg::IDD,
                       {Step({{CSelectLocalDirDlg::IDC_LOCAL_DIRECTORY, folder}}, IDOK)});
        dialog.m_controls.text[CSiteLinkTreeDlg::IDC_SITE_NAME] = address;
        dialog.UpdateData(true);
        if (!dialog.Connect())
            return false;
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (dialog.PollCrawl() && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !dialog.IsCrawling();
    }
    std::string SiteUrl(const std::string& path) { return server.Url("site/" + path); }
    // The tree with the site's address cut from the texts.
    std::string Shape()
    {
        std::string shape = tree.Shape();
        const std::string base = SiteUrl("");
        for (size_t at; (at = shape.find(base)) != std::string::npos;)
            shape.erase(at, base.size());
        return shape;
    }
    TreeItemHandle Find(const std::string& text, TreeItemHandle parent = nullptr)
    {
        for (TreeItemHandle item = tree.GetFirstChild(parent); item; item = tree.GetNextSibling(item)) {
            if (tree.GetItemText(item) == text)
                return item;
            if (TreeItemHandle below = Find(text, item))
                return below;
        }
        return nullptr;
    }

    CTestFolder folder;
    std::string served = folder / "served";
    std::string requestLog = folder / "requests.log";
    CRoutedHttpServer server{(fs::create_directories(served), served), requestLog};
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
    CPromptScript prompts;
    CTestHost host;
    CLinkTreeControl tree;
    CSiteLinkTree links{tree};
    CSiteLinkTreeDlg dialog{host};
};

TEST_F(SiteLinkTreeDlgTest, ConnectMirrorsTheSiteAndShowsItsTree)
{
    const std::string download = folder / "download";
    ASSERT_TRUE(ConnectAndWait(SiteUrl("index.htm"), download));
    EXPECT_EQ(dialog.m_strDownloadFolder, download + "/");
    // The site's pages and picture, each at its place below the site, and
    // nothing else: no error page for missing.htm, nothing of another
    // server, nothing from above the site.
    EXPECT_EQ(FilesBelow(download),
              (std::vector<std::string>{"Pics/A.GIF", "a.htm", "b.htm", "index.htm", "page.html"}));
    for (const std::string& file : FilesBelow(download))
        EXPECT_EQ(ReadTestFile(download + "/" + file), ReadTestFile(served + "/site/" + file)) << file;
    EXPECT_EQ(
        FilesBelow(folder.Path() + "/download/.."),
        (std::vector<std::string>{"download/Pics/A.GIF", "download/a.htm", "download/b.htm",
                                  "download/index.htm", "download/page.html", "requests.log",
                                  "served/outside.htm", "served/site/Pics/A.GIF", "served/site/a.htm",
                                  "served/site/b.htm", "served/site/index.htm", "served/site/page.html"}))
        << "a link climbing out of the site writes nothing outside the download folder";
    const std::string requests = ReadTestFile(requestLog);
    EXPECT_EQ(requests.find("/outside.htm"), std::string::npos) << "a link out of the site is not fetched";
    EXPECT_EQ(requests.find("getting-started"), std::string::npos)
        << "a page's text is no link: " << requests;
    EXPECT_EQ(requests.find("c.htm"), std::string::npos) << requests;
    // index.htm links a (which links b and back), the picture, itself,
    // another server, a page above the site, page.html without its place
    // mark and a missing page; siblings stand sorted by their whole text.
    EXPECT_EQ(Shape(), "index.htm#0(../outside.htm#1 a.htm#0(b.htm#1 index.htm#2) index.htm#2 missing.htm#1 "
                       "page.html#1 Pics/A.GIF#1 http://other.invalid/x.htm#1)");
    // The address joined the recent addresses as the current one.
    EXPECT_EQ(host.linked[0], SiteUrl("index.htm"));
    EXPECT_EQ(host.index, 0);
    // The "Remote accessing" window said what was fetched, and how many.
    ASSERT_FALSE(host.statusTexts.empty());
    EXPECT_NE(std::find_if(host.statusTexts.begin(), host.statusTexts.end(),
                           [](const std::string& text) {
                               return text.find(" files fetched so far. Retrieving") != std::string::npos;
                           }),
              host.statusTexts.end());
    EXPECT_EQ(CSiteLinkTreeDlg::CrawlProgressText(3, "http://u:pw@site.test/a.htm"),
              "3 files fetched so far. Retrieving remote file- http://site.test/a.htm.");
}

TEST_F(SiteLinkTreeDlgTest, AnFtpSiteIsCrawledWithThePasswordGiven)
{
    CLocalFtpServer ftp(served);
    if (!ftp.Available())
        GTEST_SKIP() << ftp.Reason();
    // "&Password" keeps the log-in for the crawls of this window.
    dialogs.Expect(CPasswordDlg::IDD,
                   {Step({{IDC_PASSWORD_TEXT, ftp.Password()}, {IDC_PASSWORD_USER, ftp.User()}}, IDOK)});
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_PASSWORD);
    const std::string download = folder / "download";
    ASSERT_TRUE(ConnectAndWait(ftp.Url("site/index.htm"), download));
    EXPECT_EQ(host.user, ftp.User()) << "the log-in becomes the application's for the run";
    EXPECT_EQ(host.password, ftp.Password());
    EXPECT_EQ(FilesBelow(download),
              (std::vector<std::string>{"Pics/A.GIF", "a.htm", "b.htm", "index.htm", "page.html"}));
    for (const std::string& file : FilesBelow(download))
        EXPECT_EQ(ReadTestFile(download + "/" + file), ReadTestFile(served + "/site/" + file)) << file;
    EXPECT_NE(tree.Shape().find(ftp.Url("site/a.htm") + "#0("), std::string::npos) << tree.Shape();
}

TEST_F(SiteLinkTreeDlgTest, ALogInTypedIntoTheAddressReachesTheServerButNoTreeTextOrFile)
{
    // The served "private/" pages answer only a request that logs in.
    const std::string typed =
        "http://vivadov:secret@127.0.0.1:" + std::to_string(server.GetPort()) + "/private/site/index.htm";
    const std::string download = folder / "download";
    ASSERT_TRUE(ConnectAndWait(typed, download));
    EXPECT_EQ(FilesBelow(download),
              (std::vector<std::string>{"Pics/A.GIF", "a.htm", "b.htm", "index.htm", "page.html"}))
        << "every page was fetched with the log-in";
    const std::string address = server.Url("private/site/a.htm");
    EXPECT_NE(tree.Shape().find(address + "#0("), std::string::npos) << tree.Shape();
    EXPECT_EQ(tree.Shape().find("secret"), std::string::npos) << tree.Shape();
    for (const std::string& text : host.statusTexts)
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    EXPECT_EQ(links.Store().find("secret"), std::string::npos) << "a saved tree holds no password";
    // "&Open" on a page of the tree opens its downloaded copy.
    tree.SelectItem(Find(address));
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_OPEN);
    EXPECT_EQ(host.opened, std::vector<std::string>{download + "/a.htm"});
}

TEST_F(SiteLinkTreeDlgTest, AStartPageThatCannotBeFetchedBuildsNoTree)
{
    prompts.Expect("Cannot fetch the start page", IDOK);
    ASSERT_TRUE(ConnectAndWait(SiteUrl("nothing.htm"), folder / "download"));
    EXPECT_EQ(tree.Shape(), "");
    EXPECT_EQ(FilesBelow(folder / "download"), std::vector<std::string>{});
    EXPECT_EQ(prompts.Check(), "");
}

TEST_F(SiteLinkTreeDlgTest, NoFolderChosenOrNoAddressStartsNothing)
{
    dialog.OnInitDialog();
    dialogs.Expect(CSelectLocalDirDlg::IDD, {Step({}, IDCANCEL)});
    EXPECT_FALSE(dialog.Connect());
    dialogs.Expect(CSelectLocalDirDlg::IDD,
                   {Step({{CSelectLocalDirDlg::IDC_LOCAL_DIRECTORY, folder / "d"}}, IDOK)});
    dialog.m_strSiteName.clear();
    dialog.m_controls.text[CSiteLinkTreeDlg::IDC_SITE_NAME] = "";
    EXPECT_FALSE(dialog.Connect());
    EXPECT_FALSE(dialog.IsCrawling());
}

TEST_F(SiteLinkTreeDlgTest, CancelEndsAStalledFetchWithinTheWaitAndKeepsTheItems)
{
    // The site is the server's top folder, so that "slow/" is part of it:
    // its page sends one byte and then nothing.
    Write(served + "/index.htm", "<a href=\"first.htm\"> <a href=\"slow/stall.htm\"> <a href=\"z.htm\">");
    Write(served + "/first.htm", "first");
    Write(served + "/stall.htm", "stalls");
    host.cancelOn = "slow/stall.htm";
    dialog.OnInitDialog();
    dialogs.Expect(CSelectLocalDirDlg::IDD,
                   {Step({{CSelectLocalDirDlg::IDC_LOCAL_DIRECTORY, folder / "dl"}}, IDOK)});
    dialog.m_controls.text[CSiteLinkTreeDlg::IDC_SITE_NAME] = server.Url("index.htm");
    dialog.UpdateData(true);
    ASSERT_TRUE(dialog.Connect());
    const auto start = Clock::now();
    while (dialog.PollCrawl() && Clock::now() - start < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_FALSE(dialog.IsCrawling());
    // The stalled page would hold out 30 s, and a silent transfer only
    // fails after 4 s: Cancel aborts the transfer itself.
    EXPECT_LT(took, 3000);
    const std::string shape = tree.Shape();
    EXPECT_NE(shape.find(server.Url("index.htm") + "#0("), std::string::npos) << shape;
    EXPECT_NE(shape.find("first.htm#1"), std::string::npos) << "the items made before Cancel stay: " << shape;
    EXPECT_EQ(shape.find("z.htm"), std::string::npos) << "nothing after Cancel: " << shape;
    EXPECT_FALSE(fs::exists(folder / "dl/slow/stall.htm"));
}

// A page whose body never ends: Stop, pressed while megabytes stream in,
// ends the transfer within a second and leaves no part of the page.
TEST_F(SiteLinkTreeDlgTest, StopEndsAStreamingPageWithinASecondAndRemovesItsPart)
{
    Write(served + "/index.htm", "<a href=\"first.htm\"> <a href=\"endless/big.htm\">");
    Write(served + "/first.htm", "first");
    host.cancelOn = "endless/big.htm";
    dialog.OnInitDialog();
    dialogs.Expect(CSelectLocalDirDlg::IDD,
                   {Step({{CSelectLocalDirDlg::IDC_LOCAL_DIRECTORY, folder / "dl"}}, IDOK)});
    dialog.m_controls.text[CSiteLinkTreeDlg::IDC_SITE_NAME] = server.Url("index.htm");
    dialog.UpdateData(true);
    ASSERT_TRUE(dialog.Connect());
    // The worker fetches on its own; the window looks only when it polls.
    const auto streaming = [&] {
        std::error_code ec;
        for (auto it = fs::directory_iterator(folder / "dl/endless", ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec) && it->file_size(ec) > 2'000'000)
                return true;
        return false;
    };
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (!streaming() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(streaming()) << "the endless page does not stream";
    const auto start = Clock::now();
    while (dialog.PollCrawl() && Clock::now() - start < std::chrono::seconds(30))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_FALSE(dialog.IsCrawling());
    EXPECT_LT(took, 1000);
    EXPECT_EQ(FilesBelow(folder / "dl/endless"), std::vector<std::string>{}) << "no part is left";
    EXPECT_NE(tree.Shape().find("first.htm#1"), std::string::npos) << tree.Shape();
}

TEST_F(SiteLinkTreeDlgTest, OpenTakesTheDownloadedPageAndHandsOnlySafePicturesToTheBrowser)
{
    const std::string download = folder / "download";
    ASSERT_TRUE(ConnectAndWait(SiteUrl("index.htm"), download));
    EXPECT_FALSE(dialog.IsControlEnabled(CSiteLinkTreeDlg::IDC_OPEN));

    // A page opens from its downloaded copy; a picture goes to the browser.
    tree.SelectItem(Find(SiteUrl("a.htm")));
    dialog.OnSelectionChanged();
    EXPECT_TRUE(dialog.IsControlEnabled(CSiteLinkTreeDlg::IDC_OPEN));
    EXPECT_TRUE(dialog.IsControlEnabled(CSiteLinkTreeDlg::IDC_RUN_BROWSER));
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_OPEN);
    EXPECT_EQ(host.opened, std::vector<std::string>{download + "/a.htm"});
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_RUN_BROWSER);
    EXPECT_EQ(host.browsed, std::vector<std::string>{SiteUrl("a.htm")});

    const struct {
        std::string itemText;
        std::string browsed; // "": the browser is not started
        const char* why;
    } cases[] = {
        {"Pics/A.GIF", SiteUrl("Pics/A.GIF"), "a picture of the site, by its address"},
        {"[Name: logo] Pics/A.GIF", SiteUrl("Pics/A.GIF"), "the name part is no part of the address"},
        {"javascript:alert(1).gif", "", "another scheme never reaches the browser"},
        {"mailto:x@y.jpg", "", "nor a mail address"},
        {"https://pics.test/a.jpg", "https://pics.test/a.jpg", "https goes as it is"},
        {"file:///srv/a.gif", "file:///srv/a.gif", "a file address goes as it is"},
    };
    for (const auto& c : cases) {
        host.browsed.clear();
        links.DeleteAll();
        tree.SelectItem(links.InsertSorted(nullptr, c.itemText, CSiteLinkTree::kNoLinks));
        dialog.OnCommand(CSiteLinkTreeDlg::IDC_OPEN);
        EXPECT_EQ(host.browsed,
                  c.browsed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.browsed})
            << c.why;
    }
    // A page of the site that was never downloaded is fetched by the
    // application; nothing opens when that fails.
    host.opened.clear();
    links.DeleteAll();
    tree.SelectItem(links.InsertSorted(nullptr, "never.htm", CSiteLinkTree::kNoLinks));
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_OPEN);
    EXPECT_EQ(host.fetched, std::vector<std::string>{SiteUrl("never.htm")});
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(SiteLinkTreeDlgTest, ALocalStartPageIsCrawledWhereItIs)
{
    const std::string site = served + "/site";
    const std::string download = folder / "download";
    ASSERT_TRUE(ConnectAndWait(site + "/index.htm", download));
    const std::string shape = tree.Shape();
    EXPECT_NE(shape.find("file://" + site + "/a.htm#0(file://" + site + "/b.htm#1"), std::string::npos)
        << shape;
    EXPECT_EQ(FilesBelow(download), std::vector<std::string>{}) << "the pages stay where they are";
    tree.SelectItem(Find("file://" + site + "/b.htm"));
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_OPEN);
    EXPECT_EQ(host.opened, std::vector<std::string>{site + "/b.htm"});
}

TEST_F(SiteLinkTreeDlgTest, DirectoryChoosesAFolderEvenAnEmptyOneToDownloadInto)
{
    // "&Directory" is the folder chooser, not a file dialog, so an empty
    // folder can be chosen; Connect then offers it.
    const std::string empty = folder / "empty";
    fs::create_directories(empty);
    CChosenFolder chooser(empty);
    CFolderPromptScope scope(chooser);
    dialog.OnInitDialog();
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_DIRECTORY);
    EXPECT_EQ(chooser.asked.size(), 1u);
    EXPECT_TRUE(host.chosen.empty()) << "no file dialog";
    dialogs.Expect(CSelectLocalDirDlg::IDD, {Step({}, IDOK)});
    dialog.m_controls.text[CSiteLinkTreeDlg::IDC_SITE_NAME] = SiteUrl("index.htm");
    dialog.UpdateData(true);
    ASSERT_TRUE(dialog.Connect());
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (dialog.PollCrawl() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(dialog.m_strDownloadFolder, empty + "/");
    EXPECT_EQ(ReadTestFile(empty + "/index.htm"), ReadTestFile(served + "/site/index.htm"));
    // The next choice starts at it.
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_DIRECTORY);
    EXPECT_EQ(chooser.asked.back(), "Vivadov|" + empty + "/");
}

TEST_F(SiteLinkTreeDlgTest, SaveTreeThenLoadTreeGivesTheSameTree)
{
    ASSERT_TRUE(ConnectAndWait(SiteUrl("index.htm"), folder / "download"));
    const std::string before = tree.Shape();
    const std::string stored = links.Store();
    // A name without an extension gets ".tre".
    host.fileAnswer = folder / "saved";
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_SAVE_TREE);
    ASSERT_EQ(ReadTestFile(folder / "saved.tre"), stored);
    links.DeleteAll();
    host.fileAnswer = folder / "saved.tre";
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_LOAD_TREE);
    EXPECT_EQ(tree.Shape(), before);
    EXPECT_EQ(links.Store(), stored);
    EXPECT_EQ(host.chosen.front(), "save tre RavedaZore Files (*.tre)|*.tre|All Files (*.*)|*.*||");

    // A file that is cut short loads the items read and says so.
    WriteTestFile(folder / "cut.tre", stored.substr(0, stored.size() / 2));
    host.fileAnswer = folder / "cut.tre";
    prompts.Expect("", IDOK);
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_LOAD_TREE);
    EXPECT_NE(tree.Shape(), "");
    EXPECT_EQ(prompts.Check(), "");
}

TEST_F(SiteLinkTreeDlgTest, UploadSendsTheDownloadFolderToTheFtpServer)
{
    const std::string download = folder / "download";
    ASSERT_TRUE(ConnectAndWait(SiteUrl("index.htm"), download));
    const std::string ftpRoot = folder / "ftp";
    fs::create_directories(ftpRoot + "/www");
    CLocalFtpServer ftp(ftpRoot);
    if (!ftp.Available())
        GTEST_SKIP() << ftp.Reason();
    PageUploadSettings settings;
    settings.tempFolder = folder.Path();
    settings.tempPrefix = "RUD";
    host.uploader = [&settings](const std::string& local, const std::string& remote, std::string& user,
                                std::string& password) {
        return UploadPageWithFiles(local, remote, user, password, settings, false, false);
    };
    dialogs.Expect(CUploadWebSiteDlg::IDD, {Step({{CUploadWebSiteDlg::IDC_FTP_ADDRESS, ftp.Url("www")},
                                                  {CUploadWebSiteDlg::IDC_USER_NAME, ftp.User()},
                                                  {CUploadWebSiteDlg::IDC_PASSWORD, ftp.Password()}},
                                                 IDOK)});
    dialog.OnCommand(CSiteLinkTreeDlg::IDC_UPLOAD);
    ASSERT_FALSE(dialogs.ShownDialogs().empty());
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(CUploadWebSiteDlg::IDC_LOCAL_ADDRESS),
              download + "/");
    EXPECT_EQ(FilesBelow(ftpRoot + "/www"), FilesBelow(download));
    for (const std::string& file : FilesBelow(download))
        EXPECT_EQ(ReadTestFile(ftpRoot + "/www/" + file), ReadTestFile(download + "/" + file)) << file;
}

TEST_F(SiteLinkTreeDlgTest, TheAddressBoxOffersTheRecentAddresses)
{
    host.linked[0] = "http://a.test/index.htm";
    host.linked[1] = "http://b.test/index.htm";
    const struct {
        int index;
        int indexAfter;
        std::string shown;
        const char* why;
    } cases[] = {
        {1, 1, "http://b.test/index.htm", "the current entry"},
        {7, 2, "http://b.test/index.htm", "an index beyond the list comes down to the count"},
        {0, 0, "http://a.test/index.htm", "the first"},
    };
    for (const auto& c : cases) {
        host.index = c.index;
        CSiteLinkTreeDlg fresh(host);
        fresh.OnInitDialog();
        EXPECT_EQ(fresh.m_strSiteName, c.shown) << c.why;
        EXPECT_EQ(host.index, c.indexAfter) << c.why;
        EXPECT_EQ(fresh.m_controls.items[CSiteLinkTreeDlg::IDC_SITE_NAME].size(), 2u) << c.why;
        EXPECT_FALSE(fresh.IsControlEnabled(CSiteLinkTreeDlg::IDC_OPEN)) << c.why;
    }
}

} // namespace
