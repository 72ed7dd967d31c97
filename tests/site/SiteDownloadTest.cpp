// Remote site downloads against real servers on 127.0.0.1: the web crawl
// over the python HTTP server, the FTP download over pyftpdlib, and the
// progress dialog's Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "../servers/LocalFtpServer.h"
#include "../servers/RoutedHttpServer.h"
#include "../util/TempFolder.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "site/FtpTransfer.h"
#include "site/SiteDownload.h"
#include "site/SiteDownloadDlgs.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

void Write(const std::string& path, const std::string& content)
{
    fs::create_directories(fs::path(path).parent_path());
    TempFolder::Write(path, content);
}

// Every file below folder, as paths relative to it, sorted.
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

// Runs a worker on the record and waits for it to end.
void RunToEnd(void (*worker)(std::shared_ptr<SiteDownloadRecord>),
              const std::shared_ptr<SiteDownloadRecord>& record)
{
    std::thread thread(worker, record);
    thread.join();
    EXPECT_TRUE(record->done);
}

std::shared_ptr<SiteDownloadRecord> WebRecord(const std::string& address, const std::string& folder)
{
    auto record = std::make_shared<SiteDownloadRecord>();
    record->remoteAddress = address;
    record->localFolder = folder;
    return record;
}

// How many times each path was asked for.
std::map<std::string, int> RequestCounts(const std::string& log)
{
    std::map<std::string, int> counts;
    std::istringstream lines(TempFolder::Read(log));
    for (std::string line; std::getline(lines, line);)
        ++counts[line];
    return counts;
}

} // namespace

// --- FetchUrlToFile -------------------------------------------------------------------

TEST(SiteDownloadFetch, OnlyASuccessfulAnswerWritesAFile)
{
    TempFolder served;
    TempFolder local;
    Write(served.File("page.htm"), "<p>hello</p>");
    Write(served.File("empty.htm"), "");
    CRoutedHttpServer server(served.Path());
    CInternetSession session("Vivadov App");
    struct Case {
        std::string path;
        int result;
        bool fileWritten;
        const char* why;
    } cases[] = {
        {"page.htm", 1, true, "a 200 answer is saved"},
        {"missing.htm", 0, false, "a 404 page is not saved as if it were the file"},
        {"redirect/page.htm", 0, false, "a redirect is not followed and leaves nothing"},
        {"empty.htm", 1, false, "an empty answer leaves no file"},
    };
    for (const Case& c : cases) {
        SiteDownloadRecord record;
        const std::string target = local.File("out/" + c.path);
        EXPECT_EQ(FetchUrlToFile(session, server.Url(c.path), target, true, record), c.result) << c.why;
        EXPECT_EQ(fs::exists(target), c.fileWritten) << c.why;
    }
    EXPECT_EQ(TempFolder::Read(local.File("out/page.htm")), "<p>hello</p>");

    // A failed fetch keeps what the folder held; no temporary file is left.
    SiteDownloadRecord record;
    Write(local.File("keep.htm"), "mine");
    EXPECT_EQ(FetchUrlToFile(session, server.Url("missing.htm"), local.File("keep.htm"), true, record), 0);
    EXPECT_EQ(TempFolder::Read(local.File("keep.htm")), "mine");
    EXPECT_EQ(FilesBelow(local.Path()), (std::vector<std::string>{"keep.htm", "out/page.htm"}));

    // An address without a scheme is fetched over http.
    const std::string bare = server.Url("page.htm").substr(std::string("http://").size());
    EXPECT_EQ(FetchUrlToFile(session, bare, local.File("bare.htm"), false, record), 1);
    EXPECT_TRUE(fs::exists(local.File("bare.htm")));
}

TEST(SiteDownloadPaths, APathIsInsideOnlyWhenItsNormalFormIs)
{
    struct Case {
        const char* path;
        bool inside;
    } cases[] = {
        {"/site/a.htm", true},
        {"/site/sub/../a.htm", true},
        {"/site/./sub/b.htm", true},
        {"/site/../x.htm", false},
        {"/site/sub/../../x.htm", false},
        {"/sitex/a.htm", false},
        {"/other/a.htm", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathInsideFolder("/site", c.path), c.inside) << c.path;
}

TEST(SiteDownloadAddress, PagesAndWebSchemesAreCrawledEverythingElseIsFtp)
{
    EXPECT_TRUE(IsWebSiteAddress("http://host/"));
    EXPECT_TRUE(IsWebSiteAddress("HTTPS://host/dir/"));
    EXPECT_TRUE(IsWebSiteAddress("host/dir/page.HTM"));
    EXPECT_FALSE(IsWebSiteAddress("ftp://host/dir"));
    EXPECT_FALSE(IsWebSiteAddress("host/dir"));
}

// --- The web crawl ----------------------------------------------------------------------

// A site every file of which is reached from its start page: the mirror
// must equal it file for file.
TEST(SiteDownloadWeb, TheMirrorEqualsTheServedTree)
{
    TempFolder served;
    TempFolder local;
    Write(served.File("index.htm"),
          "<html><body background=\"img/bg.gif\"><a href=\"a.htm\">a</a><a href=\"sub/b.htm#top\">b</a>"
          "<img src=\"img/logo.gif\"><table background=\"img/tbl.gif\"><tr><td background=\"img/td.gif\">x"
          "</td></tr></table><link href=\"style.css\"></body></html>");
    Write(served.File("a.htm"), "<a href=\"index.htm\">home</a><a href=\"sub/b.htm\">b</a>");
    Write(served.File("style.css"), "p { color: red }");
    Write(served.File("img/bg.gif"), "GIF89a-bg");
    Write(served.File("img/logo.gif"), "GIF89a-logo");
    Write(served.File("img/tbl.gif"), "GIF89a-tbl");
    Write(served.File("img/td.gif"), "GIF89a-td");
    Write(served.File("sub/b.htm"),
          "<img src=\"../img/logo.gif\"><a href=\"deeper/c.html\">c</a><a href=\"/img/root.png\">r</a>");
    Write(served.File("sub/deeper/c.html"), "<frame src=\"../../a.htm\"><input type=image src=\"btn.gif\">");
    Write(served.File("sub/deeper/btn.gif"), "GIF89a-btn");
    Write(served.File("img/root.png"), "PNG-root");
    const std::string log = local.File("requests.log");
    CRoutedHttpServer server(served.Path(), log);

    const std::string mirror = local.File("mirror");
    fs::create_directories(mirror);
    auto record = WebRecord(server.Url(""), mirror);
    RunToEnd(WebSiteDownloadThread, record);

    // index.htm is what the server answered for "/".
    const std::string command = "diff -r '" + served.Path() + "' '" + mirror + "' >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << "the mirror differs from the served tree";
    EXPECT_EQ(FilesBelow(mirror), FilesBelow(served.Path()));
    // Pages linked from several pages, and a page linking back to itself
    // or its start, are fetched once each.
    const std::map<std::string, int> counts = RequestCounts(log);
    for (const auto& [path, count] : counts)
        EXPECT_EQ(count, 1) << path << " was fetched " << count << " times";
    EXPECT_EQ(record->Message(), "");
}

TEST(SiteDownloadWeb, LinksThatAreNotFollowedWriteNothing)
{
    TempFolder served;
    TempFolder local;
    Write(served.File("start.htm"), "<a href=\"http://127.0.0.1:1/elsewhere.htm\">other site</a>"
                                    "<a href=\"mailto:a@b.c\">mail</a>"
                                    "<a href=\"folder\">a bare folder name</a>"
                                    "<a href=\"missing.htm\">404</a>"
                                    "<a href=\"redirect/target.htm\">moved</a>"
                                    "<a href=\"../../../x.htm\">climbs out</a>"
                                    "<img src=\"../../pic.gif\">"
                                    "<a href=\"kept.htm\">kept</a>");
    Write(served.File("folder/index.htm"), "folder page");
    Write(served.File("target.htm"), "redirect target");
    Write(served.File("x.htm"), "outside");
    Write(served.File("pic.gif"), "GIF89a");
    Write(served.File("kept.htm"), "kept");
    const std::string log = local.File("requests.log");
    CRoutedHttpServer server(served.Path(), log);

    // The mirror sits a few levels down so that a climbing link would land
    // inside the test's folder, where it can be seen.
    const std::string mirror = local.File("l1/l2/mirror");
    fs::create_directories(mirror);
    auto record = WebRecord(server.Url("start.htm"), mirror);
    RunToEnd(WebSiteDownloadThread, record);

    EXPECT_EQ(FilesBelow(local.File("l1")),
              (std::vector<std::string>{"l2/mirror/kept.htm", "l2/mirror/start.htm"}));
    const std::map<std::string, int> counts = RequestCounts(log);
    EXPECT_EQ(counts.count("/folder"), 0u) << "a link without a '.' is not followed";
    EXPECT_EQ(counts.count("/x.htm"), 0u) << "a link whose copy would lie outside is not fetched";
    EXPECT_EQ(counts.count("/target.htm"), 0u) << "a redirect is not followed";
    EXPECT_EQ(counts.count("/missing.htm"), 1u);
}

TEST(SiteDownloadWeb, AFolderAddressIsSavedAsIndexAndItsLinksResolveAgainstIt)
{
    TempFolder served;
    TempFolder local;
    Write(served.File("docs/index.htm"), "<a href=\"page.htm\">p</a><img src=\"pic.gif\">");
    Write(served.File("docs/page.htm"), "page");
    Write(served.File("docs/pic.gif"), "GIF89a");
    Write(served.File("page.htm"), "the wrong page");
    CRoutedHttpServer server(served.Path());

    auto record = WebRecord(server.Url("docs/"), local.Path());
    RunToEnd(WebSiteDownloadThread, record);
    EXPECT_EQ(FilesBelow(local.Path()), (std::vector<std::string>{"index.htm", "page.htm", "pic.gif"}));
    EXPECT_EQ(TempFolder::Read(local.File("page.htm")), "page");

    // Without "Download linked files" only the start page comes.
    TempFolder alone;
    auto single = WebRecord(server.Url("docs/index.htm"), alone.Path());
    single->linkedFiles = false;
    RunToEnd(WebSiteDownloadThread, single);
    EXPECT_EQ(FilesBelow(alone.Path()), (std::vector<std::string>{"index.htm"}));
}

TEST(SiteDownloadWeb, AnAddressThatIsNoWebAddressIsReported)
{
    TempFolder local;
    auto record = WebRecord("127.0.0.1:notaport/x.htm", local.Path());
    RunToEnd(WebSiteDownloadThread, record);
    EXPECT_EQ(record->Message(), "Please enter a valid FTP URL");
    EXPECT_TRUE(FilesBelow(local.Path()).empty());
}

// --- The FTP download -------------------------------------------------------------------

namespace {

struct FtpSite {
    TempFolder root;
    TempFolder local;
    std::unique_ptr<CLocalFtpServer> server;
    explicit FtpSite(CLocalFtpServer::Options options = {})
    {
        Write(root.File("root.htm"), "<p>root</p>");
        Write(root.File("small.gif"), std::string(5 * 1024, 's'));
        Write(root.File("mid.htm"), std::string(50 * 1024, 'm'));
        Write(root.File("big.gif"), std::string(200 * 1024, 'b'));
        Write(root.File("notes.txt"), "notes");
        Write(root.File("sub/deep.html"), "deep");
        Write(root.File("sub/pic.png"), "png");
        Write(root.File("sub/inner/far.asp"), "far");
        server = std::make_unique<CLocalFtpServer>(root.Path(), options);
    }
    // A record connected to the server, downloading into local/name.
    std::shared_ptr<SiteDownloadRecord> Record(const std::string& name)
    {
        auto record = std::make_shared<SiteDownloadRecord>();
        record->remoteAddress = server->Url();
        record->localFolder = local.File(name);
        ConnectFtpSite(server->Url(), server->User(), server->Password(), record->session,
                       record->connection);
        return record;
    }
};

std::vector<std::string> Relative(const std::vector<std::string>& paths, const std::string& folder)
{
    std::vector<std::string> relative;
    for (const std::string& path : paths)
        relative.push_back(fs::relative(path, folder).string());
    std::sort(relative.begin(), relative.end());
    return relative;
}

} // namespace

TEST(SiteDownloadFtp, SizeKindAndFolderFiltersChooseTheFilesFetched)
{
    FtpSite site;
    if (!site.server->Available())
        GTEST_FAIL() << site.server->Reason();
    struct Case {
        const char* name;
        bool subFolders;
        int kinds;
        int minimumKb;
        int maximumKb;
        std::vector<std::string> fetched;
    } cases[] = {
        {"all",
         true,
         0,
         0,
         0,
         {"big.gif", "mid.htm", "notes.txt", "root.htm", "small.gif", "sub/deep.html", "sub/inner/far.asp",
          "sub/pic.png"}},
        {"top folder only: the root's own files come too",
         false,
         0,
         0,
         0,
         {"big.gif", "mid.htm", "notes.txt", "root.htm", "small.gif"}},
        {"10 to 100 KB: 5 KB and 200 KB files stay", false, 0, 10, 100, {"mid.htm"}},
        {"a maximum not above the minimum filters nothing",
         false,
         0,
         100,
         100,
         {"big.gif", "mid.htm", "notes.txt", "root.htm", "small.gif"}},
        {"pages only", true, 1, 0, 0, {"mid.htm", "root.htm", "sub/deep.html", "sub/inner/far.asp"}},
        {"pictures only", true, 2, 0, 0, {"big.gif", "small.gif", "sub/pic.png"}},
        {"pages and pictures", false, 3, 0, 0, {"big.gif", "mid.htm", "root.htm", "small.gif"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto record = site.Record("case" + std::to_string(n++));
        ASSERT_TRUE(record->connection) << c.name;
        record->subFolders = c.subFolders;
        record->fileKinds = c.kinds;
        record->minimumSizeKb = c.minimumKb;
        record->maximumSizeKb = c.maximumKb;
        RunToEnd(FtpSiteDownloadThread, record);
        EXPECT_EQ(Relative(record->Fetched(), record->localFolder), c.fetched) << c.name;
        EXPECT_EQ(FilesBelow(record->localFolder), c.fetched) << c.name;
        EXPECT_EQ(record->Message(), "") << c.name;
    }
    EXPECT_EQ(TempFolder::Read(site.local.File("case0/sub/inner/far.asp")), "far");
}

TEST(SiteDownloadFtp, AFolderInTheAddressIsWhereTheCopyStarts)
{
    FtpSite site;
    if (!site.server->Available())
        GTEST_FAIL() << site.server->Reason();
    auto record = site.Record("mirror");
    record->remoteAddress = site.server->Url("sub/");
    record->subFolders = true;
    RunToEnd(FtpSiteDownloadThread, record);
    EXPECT_EQ(FilesBelow(record->localFolder),
              (std::vector<std::string>{"deep.html", "inner/far.asp", "pic.png"}));

    // A folder the server lacks is reported and nothing is copied.
    auto missing = site.Record("missing");
    missing->remoteAddress = site.server->Url("nowhere");
    RunToEnd(FtpSiteDownloadThread, missing);
    EXPECT_NE(missing->Message(), "");
    EXPECT_TRUE(missing->Fetched().empty());
}

TEST(SiteDownloadFtp, AFileAlreadyThereIsKeptAndNotListed)
{
    FtpSite site;
    if (!site.server->Available())
        GTEST_FAIL() << site.server->Reason();
    auto record = site.Record("mirror");
    Write(record->localFolder + "/root.htm", "local edit");
    RunToEnd(FtpSiteDownloadThread, record);
    EXPECT_EQ(TempFolder::Read(record->localFolder + "/root.htm"), "local edit");
    const std::vector<std::string> fetched = Relative(record->Fetched(), record->localFolder);
    EXPECT_EQ(std::count(fetched.begin(), fetched.end(), "root.htm"), 0);
    EXPECT_EQ(fetched.size(), 4u);
}

// --- The progress dialog ----------------------------------------------------------------

namespace {

struct Scripts {
    CScriptedDialogs dialogs;
    CScriptedPrompts prompts;
    CDialogRunnerScope dialogScope{dialogs};
    CPromptServiceScope promptScope{prompts};
};

// Waits until the worker names a file it fetches.
bool WaitForTransfer(const SiteDownloadRecord& record)
{
    const auto until = Clock::now() + std::chrono::seconds(20);
    std::string source;
    std::string target;
    while (Clock::now() < until) {
        record.GetCurrent(source, target);
        if (!source.empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

TEST(SiteDownloadProgress, EndsWithOkWhenTheWorkerEndsAndShowsWhatItFetches)
{
    TempFolder served;
    TempFolder local;
    Write(served.File("index.htm"), "<a href=\"a.htm\">a</a>");
    Write(served.File("a.htm"), "a");
    CRoutedHttpServer server(served.Path());
    Scripts scripts;
    auto record = WebRecord(server.Url("index.htm"), local.Path());
    StartSiteDownload(record);
    scripts.dialogs.Expect(CDownloadProgressDlg::IDD, {CScriptedDialogs::UntilEnd()});
    CDownloadProgressDlg progress(record);
    EXPECT_EQ(progress.DoModal(), IDOK);
    EXPECT_EQ(scripts.dialogs.Check(), "");
    EXPECT_EQ(FilesBelow(local.Path()), (std::vector<std::string>{"a.htm", "index.htm"}));
}

TEST(SiteDownloadProgress, CancelStopsALargeTransferWithinFourSeconds)
{
    // A web page that never finishes, and an FTP file sent at 20 KB a second.
    TempFolder served;
    TempFolder webLocal;
    Write(served.File("x.htm"), "x");
    CRoutedHttpServer http(served.Path());
    CLocalFtpServer::Options slow;
    slow.throttle = 20 * 1024;
    FtpSite ftp(slow);
    if (!ftp.server->Available())
        GTEST_FAIL() << ftp.server->Reason();
    Write(ftp.root.File("huge.gif"), std::string(4 * 1024 * 1024, 'h'));

    struct Case {
        const char* name;
        std::shared_ptr<SiteDownloadRecord> record;
    } cases[] = {
        {"web", WebRecord(http.Url("slow/x.htm"), webLocal.Path())},
        {"ftp", ftp.Record("mirror")},
    };
    for (Case& c : cases) {
        Scripts scripts;
        StartSiteDownload(c.record);
        ASSERT_TRUE(WaitForTransfer(*c.record)) << c.name;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        scripts.dialogs.Expect(CDownloadProgressDlg::IDD, {{{}, IDCANCEL}});
        CDownloadProgressDlg progress(c.record);
        const auto start = Clock::now();
        EXPECT_EQ(progress.DoModal(), IDCANCEL) << c.name;
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 4.5) << c.name;
        EXPECT_EQ(scripts.dialogs.Check(), "") << c.name;
    }
    // Neither leaves a part-written file behind, and nothing unfinished is
    // listed as fetched.
    EXPECT_TRUE(FilesBelow(webLocal.Path()).empty());
    for (const std::string& file : cases[1].record->Fetched())
        EXPECT_EQ(fs::file_size(file),
                  fs::file_size(ftp.root.File(fs::relative(file, ftp.local.File("mirror")))))
            << file;
    EXPECT_FALSE(fs::exists(ftp.local.File("mirror/huge.gif")));
}
