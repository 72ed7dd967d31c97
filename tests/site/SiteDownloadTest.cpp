// Remote site downloads against real servers on 127.0.0.1: the web crawl
// over the python HTTP server, the FTP download over pyftpdlib, and the
// progress dialog's Cancel.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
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
#include "site/OverwriteDlg.h"
#include "site/SiteDownload.h"
#include "site/SiteDownloadDlgs.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Creates the missing parent folders first, so tests can name a file several levels down without
// preparing them.
void Write(const std::string& path, const std::string& content)
{
    fs::create_directories(fs::path(path).parent_path());
    TempFolder::Write(path, content);
}

// Every file below folder, as paths relative to it, sorted.
std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    // With the error code, a folder that does not exist gives the end iterator and so an empty
    // list instead of an exception. Tests use that for downloads that wrote nothing.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator();
         ++it)
        if (it->is_regular_file())
            files.push_back(fs::relative(it->path(), folder).string());
    // A directory is read in no fixed order; sorting makes the lists comparable with ==.
    std::sort(files.begin(), files.end());
    return files;
}

// The inode of a file: a file replaced through a new one changes it.
ino_t Inode(const std::string& path)
{
    // The word struct is needed because a function named stat exists too. A file that cannot be
    // examined gives 0.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Runs a worker on the record and waits for it to end.
void RunToEnd(void (*worker)(std::shared_ptr<SiteDownloadRecord>),
              const std::shared_ptr<SiteDownloadRecord>& record)
{
    // The worker gets a thread of its own, and the join comes before the record is looked at, so
    // the checks after it cannot race with the download. A worker must have set done by the time
    // it returns, whether it succeeded or not.
    std::thread thread(worker, record);
    thread.join();
    EXPECT_TRUE(record->done);
}

std::shared_ptr<SiteDownloadRecord> WebRecord(const std::string& address, const std::string& folder)
{
    // The fields not set here keep the record's defaults; a test changes them before it starts the
    // worker.
    auto record = std::make_shared<SiteDownloadRecord>();
    record->remoteAddress = address;
    record->localFolder = folder;
    return record;
}

// How many times each path was asked for.
std::map<std::string, int> RequestCounts(const std::string& log)
{
    // The log has one requested path per line. A path not yet in the map starts at 0, so its first
    // line makes it 1. Callers use count() for paths that should be absent, as operator[] would
    // insert them.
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
    // One session serves all the fetches of this test.
    CInternetSession session("Vivadov App");
    // The result and the file are checked apart because they differ for the empty answer: it
    // counts as success, 1, yet no file appears.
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
        // Each case has its own target below out/, and the fetch has to create the folders on the
        // way itself.
        const std::string target = local.File("out/" + c.path);
        EXPECT_EQ(FetchUrlToFile(session, server.Url(c.path), target, true, record), c.result) << c.why;
        EXPECT_EQ(fs::exists(target), c.fileWritten) << c.why;
    }
    EXPECT_EQ(TempFolder::Read(local.File("out/page.htm")), "<p>hello</p>");

    // A failed fetch keeps what the folder held; no temporary file is left.
    SiteDownloadRecord record;
    // The file exists before the fetch that fails with 404. It must keep its content, so an
    // existing target may be touched only after the answer has proved good.
    Write(local.File("keep.htm"), "mine");
    EXPECT_EQ(FetchUrlToFile(session, server.Url("missing.htm"), local.File("keep.htm"), true, record), 0);
    EXPECT_EQ(TempFolder::Read(local.File("keep.htm")), "mine");
    // The whole local folder is listed, which also shows that the failed cases above left nothing
    // below out/.
    EXPECT_EQ(FilesBelow(local.Path()), (std::vector<std::string>{"keep.htm", "out/page.htm"}));

    // An address without a scheme is fetched over http.
    const std::string bare = server.Url("page.htm").substr(std::string("http://").size());
    EXPECT_EQ(FetchUrlToFile(session, bare, local.File("bare.htm"), false, record), 1);
    EXPECT_TRUE(fs::exists(local.File("bare.htm")));
}

TEST(SiteDownloadPaths, APathIsInsideOnlyWhenItsNormalFormIs)
{
    // Paths are judged after "." and ".." are resolved: "/site/sub/../../x.htm" becomes "/x.htm"
    // and is outside, while "/site/sub/../a.htm" becomes "/site/a.htm" and is inside.
    // "/sitex/a.htm" begins with the same letters but is another folder, so comparing text
    // prefixes is not enough.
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
    // The scheme decides first, in any case of letters. Without one, the extension of a page makes
    // it a web address, and "host/dir" with neither goes to FTP.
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
    // Covers the kinds of reference the crawl takes from a page: body, table and cell backgrounds,
    // links, pictures and link elements. The "#top" has to be cut off before sub/b.htm is
    // requested.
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
    // Two ways to point upwards: "../img/logo.gif" resolves against sub/, "/img/root.png" against
    // the root of the server.
    Write(served.File("sub/b.htm"),
          "<img src=\"../img/logo.gif\"><a href=\"deeper/c.html\">c</a><a href=\"/img/root.png\">r</a>");
    // Adds frames and image buttons. "../../a.htm" leads from sub/deeper/ back to a page that is
    // already known and must not be fetched again.
    Write(served.File("sub/deeper/c.html"), "<frame src=\"../../a.htm\"><input type=image src=\"btn.gif\">");
    Write(served.File("sub/deeper/btn.gif"), "GIF89a-btn");
    Write(served.File("img/root.png"), "PNG-root");
    // The log lies next to the mirror and not in it, or it would turn up as a file the site does
    // not have.
    const std::string log = local.File("requests.log");
    CRoutedHttpServer server(served.Path(), log);

    const std::string mirror = local.File("mirror");
    fs::create_directories(mirror);
    // An empty path asks for the server's root, so the start page has no file name of its own and
    // is saved as index.htm.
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

// The pictures a style sheet names in url() come with it, resolved
// against the sheet, and so do the sheets it imports and theirs.
TEST(SiteDownloadWeb, ThePicturesAStyleSheetNamesComeWithIt)
{
    TempFolder served;
    TempFolder local;
    Write(served.File("index.htm"), "<html><head><link rel=\"stylesheet\" href=\"css/site.css\"></head>"
                                    "<body><p>home</p></body></html>");
    // Addresses in a sheet count from the sheet's own folder, css/: "more.css" is css/more.css,
    // "../img/paper.png" is img/paper.png, and 'dots.gif#a' loses its fragment. The data: address
    // and the picture on another host add no file and no message.
    Write(served.File("css/site.css"),
          "@import \"more.css\";\nbody { background: url(../img/paper.png) }\n"
          ".x { background-image: url('dots.gif#a') }\n.d { background: url(data:image/png;base64,AAAA) }\n"
          ".e { background: url(http://elsewhere.example/e.png) }\n");
    Write(served.File("css/dots.gif"), "GIF89a-dots");
    // Reached only through the @import, so it shows that imported sheets are searched for pictures
    // in turn.
    Write(served.File("css/more.css"), "h1 { background: url(\"/img/head.gif\") }");
    Write(served.File("img/paper.png"), "PNG-paper");
    Write(served.File("img/head.gif"), "GIF89a-head");
    CRoutedHttpServer server(served.Path());
    const std::string mirror = local.File("mirror");
    fs::create_directories(mirror);
    auto record = WebRecord(server.Url("index.htm"), mirror);
    RunToEnd(WebSiteDownloadThread, record);
    // Everything served is referred to from somewhere, so equal lists mean that nothing was
    // missed.
    EXPECT_EQ(FilesBelow(mirror), FilesBelow(served.Path()));
    EXPECT_EQ(TempFolder::Read(mirror + "/img/paper.png"), "PNG-paper");
    EXPECT_EQ(TempFolder::Read(mirror + "/img/head.gif"), "GIF89a-head");
    EXPECT_EQ(record->Message(), "");
}

TEST(SiteDownloadWeb, LinksThatAreNotFollowedWriteNothing)
{
    TempFolder served;
    TempFolder local;
    // Each link stands for one rule. The first has the same host as the test server but another
    // port, which makes it another site. The words in the last paragraph look like file names but
    // stand in no attribute.
    Write(served.File("start.htm"), "<a href=\"http://127.0.0.1:1/elsewhere.htm\">other site</a>"
                                    "<a href=\"mailto:a@b.c\">mail</a>"
                                    "<a href=\"folder\">a bare folder name</a>"
                                    "<a href=\"missing.htm\">404</a>"
                                    "<a href=\"redirect/target.htm\">moved</a>"
                                    "<a href=\"../../../x.htm\">climbs above the root</a>"
                                    "<img src=\"../../pic.gif\">"
                                    "<a href=\"kept.htm\">kept</a>"
                                    "<p>The words notes.htm and /manual/en/<code>guide.html</code>.</p>");
    Write(served.File("folder/index.htm"), "folder page");
    Write(served.File("target.htm"), "redirect target");
    Write(served.File("x.htm"), "at the root");
    Write(served.File("pic.gif"), "GIF89a");
    Write(served.File("kept.htm"), "kept");
    // The log tells a link that was never requested from one that was requested and gave no file;
    // the mirror alone looks the same in both cases.
    const std::string log = local.File("requests.log");
    CRoutedHttpServer server(served.Path(), log);

    // The mirror sits a few levels down so that a climbing link would land
    // inside the test's folder, where it can be seen.
    const std::string mirror = local.File("l1/l2/mirror");
    fs::create_directories(mirror);
    auto record = WebRecord(server.Url("start.htm"), mirror);
    RunToEnd(WebSiteDownloadThread, record);

    // A link above the server's root names the root, as browsers read it;
    // a redirect within the site is followed to the file's own place.
    EXPECT_EQ(FilesBelow(local.File("l1")),
              (std::vector<std::string>{"l2/mirror/kept.htm", "l2/mirror/pic.gif", "l2/mirror/start.htm",
                                        "l2/mirror/target.htm", "l2/mirror/x.htm"}));
    const std::map<std::string, int> counts = RequestCounts(log);
    EXPECT_EQ(counts.count("/folder"), 0u) << "a link without a '.' is not followed";
    // Requested once and answered with 404, in contrast to the folder link, which is not requested
    // at all.
    EXPECT_EQ(counts.count("/missing.htm"), 1u);
    EXPECT_EQ(counts.count("/notes.htm"), 0u) << "a word of the page's text is no link";
    for (const auto& [path, count] : counts)
        EXPECT_EQ(path.find("guide"), std::string::npos) << "a word of the text asked for: " << path;
    EXPECT_EQ(record->Message(), "") << "a linked file that is missing is not told";
}

TEST(SiteDownloadWeb, TheServerFoldersAreKeptBelowTheLocalFolderWithTheFilesAboveTheStartPage)
{
    // A manual two folders down whose pages take their style sheet and
    // pictures from folders above them.
    TempFolder served;
    TempFolder local;
    // Relative to manual/en/, "../../style/manual.css" is style/manual.css, above the folder of
    // the start page. The mirror has to keep the server's folders from the root down for these
    // links to work locally.
    Write(served.File("manual/en/index.html"),
          "<html><head><link rel=\"stylesheet\" href=\"../../style/manual.css\"></head>"
          "<body background=\"../../images/bg.gif\"><img src=\"../../images/logo.gif\">"
          "<a href=\"getting-started.html\">start</a> <a href=\"../fr/index.html\">fr</a>"
          "<a href=\"/manual/en/install.html#top\">install</a></body></html>");
    Write(served.File("manual/en/getting-started.html"), "<img src=\"../../images/logo.gif\">");
    Write(served.File("manual/en/install.html"), "<p>install</p>");
    Write(served.File("manual/fr/index.html"), "<link href=\"../../style/manual.css\" rel=stylesheet>");
    Write(served.File("style/manual.css"), "body { color: navy }");
    Write(served.File("images/logo.gif"), "GIF89a-logo");
    Write(served.File("images/bg.gif"), "GIF89a-bg");
    // Absent from the expected list: the crawl follows links and cannot know of a file that none
    // of the pages names.
    Write(served.File("unlinked.htm"), "no page links here");
    CRoutedHttpServer server(served.Path());

    const std::string mirror = local.File("mirror");
    // A file of the user's that the site does not have, which the download must leave alone.
    Write(mirror + "/my notes.txt", "the user's own file");
    auto record = WebRecord(server.Url("manual/en/index.html"), mirror);
    RunToEnd(WebSiteDownloadThread, record);
    EXPECT_EQ(record->Message(), "");
    EXPECT_EQ(FilesBelow(mirror),
              (std::vector<std::string>{"images/bg.gif", "images/logo.gif", "manual/en/getting-started.html",
                                        "manual/en/index.html", "manual/en/install.html",
                                        "manual/fr/index.html", "my notes.txt", "style/manual.css"}));
    // Compares bytes with the served files, leaving out the one that did not come from the server.
    for (const std::string& file : FilesBelow(mirror))
        if (file != "my notes.txt")
            EXPECT_EQ(TempFolder::Read(mirror + "/" + file), TempFolder::Read(served.File(file))) << file;
    EXPECT_EQ(TempFolder::Read(mirror + "/my notes.txt"), "the user's own file");
}

TEST(SiteDownloadWeb, TheStartAddressMayMoveWithinItsSiteAndAFailureSaysWhatFailed)
{
    TempFolder served;
    Write(served.File("docs/index.htm"), "<a href=\"page.htm\">p</a>");
    Write(served.File("docs/page.htm"), "page");
    Write(served.File("empty.htm"), "");
    TempFolder other;
    Write(other.File("x.htm"), "another site's page");
    TempFolder logs;
    // The log of the second server is used at the end to show that the crawl did not even ask
    // there.
    const std::string otherLog = logs.File("other-requests.log");
    CRoutedHttpServer server(served.Path());
    CRoutedHttpServer elsewhere(other.Path(), otherLog);
    int closedPort = 0;
    {
        CRoutedHttpServer gone(other.Path());
        // The server lives only until the end of this block. Its port is one that was just free
        // and now has no listener, which gives the "no server" case.
        closedPort = gone.GetPort();
    }
    // A start page that fails is told to the user, unlike a linked page that is missing. Both docs
    // files arriving after a move shows that links resolve against the final address: "page.htm"
    // on a page moved from redirect/docs/index.htm is docs/page.htm.
    struct Case {
        std::string address;
        std::vector<std::string> files;
        const char* message; // a part of it; empty: none
        const char* why;
    } cases[] = {
        {server.Url("redirect/docs/index.htm"),
         {"docs/index.htm", "docs/page.htm"},
         "",
         "moved within the site: followed, its links resolve against where it went"},
        {server.Url("redirect2/docs/"), {"docs/index.htm", "docs/page.htm"}, "", "two moves, to a folder"},
        {server.Url("docs"),
         {"docs/index.htm", "docs/page.htm"},
         "",
         "a folder without its '/' is moved there"},
        {server.Url("elsewhere/" + std::to_string(elsewhere.GetPort()) + "/x.htm"),
         {},
         "which is on another site: nothing was downloaded",
         "a move to another site"},
        {server.Url("nolocation"), {}, "without saying where", "a move to nowhere"},
        {server.Url("missing.htm"), {}, "the server answered 404", "no such page"},
        {server.Url("empty.htm"), {}, "empty page", "an empty answer"},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/index.htm",
         {},
         "Cannot download http://127.0.0.1:",
         "no server"},
    };
    for (const Case& c : cases) {
        // A fresh folder per case, so that files of one case do not appear in the next.
        TempFolder local;
        auto record = WebRecord(c.address, local.Path());
        RunToEnd(WebSiteDownloadThread, record);
        EXPECT_EQ(FilesBelow(local.Path()), c.files) << c.why;
        // An empty message text means that none is expected. Otherwise only a part is compared, as
        // the full text contains ports that change from run to run.
        if (*c.message)
            EXPECT_NE(record->Message().find(c.message), std::string::npos)
                << c.why << ": " << record->Message();
        else
            EXPECT_EQ(record->Message(), "") << c.why;
    }
    // A server that gets no request leaves no log file, so its absence proves that the move to the
    // other site was not followed.
    EXPECT_FALSE(fs::exists(otherLog)) << "nothing was asked of the other site";
}

TEST(SiteDownloadWeb, AFolderAddressIsSavedAsIndexAndItsLinksResolveAgainstIt)
{
    TempFolder served;
    TempFolder local;
    Write(served.File("docs/index.htm"), "<a href=\"page.htm\">p</a><img src=\"pic.gif\">");
    Write(served.File("docs/page.htm"), "page");
    Write(served.File("docs/pic.gif"), "GIF89a");
    // A decoy: resolving "page.htm" against the root instead of docs/ would fetch this one, and
    // the content check below would notice.
    Write(served.File("page.htm"), "the wrong page");
    CRoutedHttpServer server(served.Path());

    auto record = WebRecord(server.Url("docs/"), local.Path());
    RunToEnd(WebSiteDownloadThread, record);
    EXPECT_EQ(FilesBelow(local.Path()),
              (std::vector<std::string>{"docs/index.htm", "docs/page.htm", "docs/pic.gif"}));
    EXPECT_EQ(TempFolder::Read(local.File("docs/page.htm")), "page");

    // Without "Download linked files" only the start page comes.
    TempFolder alone;
    auto single = WebRecord(server.Url("docs/index.htm"), alone.Path());
    // With this off the links are not followed and the page's picture stays away too.
    single->linkedFiles = false;
    RunToEnd(WebSiteDownloadThread, single);
    EXPECT_EQ(FilesBelow(alone.Path()), (std::vector<std::string>{"docs/index.htm"}));
}

TEST(SiteDownloadWeb, AnAddressThatIsNoWebAddressIsReported)
{
    TempFolder local;
    // The port is not a number, so the address cannot be taken apart and nothing is requested. The
    // message is the one that speaks of an FTP URL, even though the web worker runs.
    auto record = WebRecord("127.0.0.1:notaport/x.htm", local.Path());
    RunToEnd(WebSiteDownloadThread, record);
    EXPECT_EQ(record->Message(), "Please enter a valid FTP URL");
    EXPECT_TRUE(FilesBelow(local.Path()).empty());
}

// --- The FTP download -------------------------------------------------------------------

namespace {

// Holds a served folder, a folder for the downloads and the FTP server between them. The file
// sizes of 5, 50 and 200 KB are chosen for the size filter, the extensions for the filter by kind.
// The server is declared last and so is destroyed before the folders it serves.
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
        // Started after the files are written, though tests may add or change files later.
        server = std::make_unique<CLocalFtpServer>(root.Path(), options);
    }
    // A record connected to the server, downloading into local/name.
    std::shared_ptr<SiteDownloadRecord> Record(const std::string& name)
    {
        auto record = std::make_shared<SiteDownloadRecord>();
        record->remoteAddress = server->Url();
        record->localFolder = local.File(name);
        // Nothing is returned from here if the connection fails; it shows as an empty
        // record->connection, which a test can assert on.
        ConnectFtpSite(server->Url(), server->User(), server->Password(), record->session,
                       record->connection);
        return record;
    }
};

std::vector<std::string> Relative(const std::vector<std::string>& paths, const std::string& folder)
{
    // Makes full paths comparable with FilesBelow: relative to the folder and sorted, so the order
    // of fetching plays no part.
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
    // Fails with the server's own reason instead of skipping, so a machine where the FTP server
    // cannot run does not pass by accident.
    if (!site.server->Available())
        GTEST_FAIL() << site.server->Reason();
    // Kinds are bits: 0 takes everything, 1 pages, 2 pictures, 3 both. far.asp counts as a page,
    // and notes.txt belongs to neither kind. With 10 to 100 KB only mid.htm at 50 KB passes; with
    // 100 to 100 the maximum is not above the minimum, so the size is ignored.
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
        // case0, case1 and so on: each case downloads into its own folder, so files from an
        // earlier one cannot count.
        auto record = site.Record("case" + std::to_string(n++));
        // Without a connection the remaining checks would only repeat the same failure.
        ASSERT_TRUE(record->connection) << c.name;
        record->subFolders = c.subFolders;
        record->fileKinds = c.kinds;
        record->minimumSizeKb = c.minimumKb;
        record->maximumSizeKb = c.maximumKb;
        RunToEnd(FtpSiteDownloadThread, record);
        // The record's own list and the files on disk must agree; either could be wrong alone.
        EXPECT_EQ(Relative(record->Fetched(), record->localFolder), c.fetched) << c.name;
        EXPECT_EQ(FilesBelow(record->localFolder), c.fetched) << c.name;
        EXPECT_EQ(record->Message(), "") << c.name;
    }
    // case0 is the first row, which takes all files, so the one deepest down must have its
    // content.
    EXPECT_EQ(TempFolder::Read(site.local.File("case0/sub/inner/far.asp")), "far");
}

TEST(SiteDownloadFtp, AFolderInTheAddressIsWhereTheCopyStarts)
{
    FtpSite site;
    if (!site.server->Available())
        GTEST_FAIL() << site.server->Reason();
    auto record = site.Record("mirror");
    // The copy starts at sub/, and its files land directly in the local folder: deep.html, not
    // sub/deep.html. The web crawl differs here, as it keeps the server's folders from the root.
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

namespace {

// The id of a process that has ended.
pid_t EndedProcess()
{
    // The child leaves through _exit, which skips the exit handlers and the buffered output it
    // inherited from the test. Waiting for it matters: until then the ended process would keep its
    // id as a zombie and still seem to exist.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace

// What a download killed half-way left (a fetch's temporary files, FTP's
// and the web crawl's) goes at the next download into that folder; a file
// of a live download and the user's files stay.
TEST(SiteDownloadStale, TheTemporaryFilesOfAKilledDownloadGoAtTheNext)
{
    FtpSite ftp;
    if (!ftp.server->Available())
        GTEST_FAIL() << ftp.server->Reason();
    TempFolder served;
    Write(served.File("index.htm"), "<a href=\"sub/b.htm\">b</a>");
    Write(served.File("sub/b.htm"), "b");
    CRoutedHttpServer http(served.Path());
    // Temporary names end in the id of the process that made them, so the clean-up can tell a dead
    // owner from a live one. The test's own id serves as the live one.
    const std::string dead = std::to_string(EndedProcess());
    const std::string live = std::to_string(::getpid());
    for (const bool web : {false, true}) {
        SCOPED_TRACE(web ? "web" : "ftp");
        TempFolder local;
        const std::string mirror = local.File("mirror");
        // Two forms of name are cleared: a leading dot with ".tmp-" and eight characters, and
        // ".download-" with the id of an ended process. Some lie in sub/, so the clean-up has to
        // go into subfolders as well.
        const std::vector<std::string> stale = {".root.htm.tmp-Ab12Cd34", "sub/.deep.html.tmp-Zz99Yy88",
                                                "mid.htm.download-" + dead, "sub/b.htm.download-" + dead};
        // Near misses that must stay: an id that is still running, "x1", which is no process id,
        // and a ".tmp-" ending of five characters instead of eight.
        const std::vector<std::string> kept = {"keep.htm.download-" + live, "notes.download-x1",
                                               "sub/.hidden.tmp-short"};
        for (const std::string& name : stale)
            Write(mirror + "/" + name, "half");
        for (const std::string& name : kept)
            Write(mirror + "/" + name, "mine");
        std::shared_ptr<SiteDownloadRecord> record;
        if (web) {
            record = WebRecord(http.Url("index.htm"), mirror);
        } else {
            record = ftp.Record("mirror");
            // Record has pointed the download at its own folder; this sends it to the one prepared
            // with the leftovers.
            record->localFolder = mirror;
            record->subFolders = true;
        }
        // Both workers have the same signature, so one call serves both passes.
        RunToEnd(web ? WebSiteDownloadThread : FtpSiteDownloadThread, record);
        EXPECT_EQ(record->Message(), "");
        for (const std::string& name : stale)
            EXPECT_FALSE(fs::exists(mirror + "/" + name)) << name;
        for (const std::string& name : kept)
            EXPECT_EQ(TempFolder::Read(mirror + "/" + name), "mine") << name;
    }
}

// --- The progress dialog ----------------------------------------------------------------

namespace {

// Members are created in this order and destroyed in reverse: the scripts exist before the scopes
// that refer to them and outlive them. Keep the scopes last.
struct Scripts {
    CScriptedDialogs dialogs;
    CScriptedPrompts prompts;
    CDialogRunnerScope dialogScope{dialogs};
    CPromptServiceScope promptScope{prompts};
};

// Waits until the worker names a file it fetches.
bool WaitForTransfer(const SiteDownloadRecord& record)
{
    // A steady clock is used because it is not moved when the system time is set. The limit of 20
    // seconds turns a worker that never starts fetching into a false result instead of a hanging
    // test.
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
    // This script presses nothing and lets the dialog run until it closes by itself, which it must
    // do once the worker has ended.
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
    // At 20 KB a second the 4 MB file written below needs about 205 seconds, so a Cancel that
    // waited for the transfer would miss the limit by far.
    slow.throttle = 20 * 1024;
    FtpSite ftp(slow);
    if (!ftp.server->Available())
        GTEST_FAIL() << ftp.server->Reason();
    // Added after the server has started; it must be there before the worker lists the folder.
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
        // Cancel has to meet a running transfer. Without this wait it could come before the first
        // file and prove nothing.
        ASSERT_TRUE(WaitForTransfer(*c.record)) << c.name;
        // Gives the transfer a moment to get under way after its name was set.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        scripts.dialogs.Expect(CDownloadProgressDlg::IDD, {{{}, IDCANCEL}});
        CDownloadProgressDlg progress(c.record);
        // The clock starts after the dialog is set up, so only the reaction to Cancel is measured.
        // The limit allows half a second more than the four in the test's name.
        const auto start = Clock::now();
        EXPECT_EQ(progress.DoModal(), IDCANCEL) << c.name;
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 4.5) << c.name;
        EXPECT_EQ(scripts.dialogs.Check(), "") << c.name;
    }
    // Neither leaves a part-written file behind, and nothing unfinished is
    // listed as fetched.
    EXPECT_TRUE(FilesBelow(webLocal.Path()).empty());
    // Smaller files may have been finished before the Cancel. Those listed as fetched must be as
    // long as on the server.
    for (const std::string& file : cases[1].record->Fetched())
        EXPECT_EQ(fs::file_size(file),
                  fs::file_size(ftp.root.File(fs::relative(file, ftp.local.File("mirror")))))
            << file;
    EXPECT_FALSE(fs::exists(ftp.local.File("mirror/huge.gif")));
}

TEST(SiteDownloadFtp, AListingThatCannotBeReadIsTold)
{
    TempFolder garbage;
    // The server sends this text in place of a listing. The message counts two bad lines, the HTML
    // line and "what?"; the "total 3" line and the blank one are not counted.
    Write(garbage.File("listing.txt"), "total 3\r\n\r\n<html>this is no listing</html>\r\nwhat?\r\n");
    CLocalFtpServer::Options options;
    options.listing = garbage.File("listing.txt");
    FtpSite site(options);
    if (!site.server->Available())
        GTEST_FAIL() << site.server->Reason();
    auto record = site.Record("mirror");
    RunToEnd(FtpSiteDownloadThread, record);
    // An unreadable listing is not the same as an empty folder: both fetch nothing, but this one
    // has to say why.
    EXPECT_TRUE(record->Fetched().empty());
    EXPECT_NE(record->Message().find("could not be read (2 lines that name no file or folder): nothing was "
                                     "downloaded from it."),
              std::string::npos)
        << record->Message();
}

// --- Files that are there already, and a disk that fills -----------------------------

namespace {

// The user's site: a local copy of the served pages, two of them edited.
struct EditedSite {
    // Members come in the order needed: the folders first, the server last, so that it stops
    // before its folder goes.
    TempFolder served;
    TempFolder local;
    std::unique_ptr<CRoutedHttpServer> server;
    EditedSite()
    {
        // The order of the links sets the order of the questions: a, b, c, d. The picture comes
        // first and has no local copy.
        Write(served.File("index.htm"), "<img src=\"pic.gif\"><a href=\"a.htm\">a</a><a href=\"b.htm\">b</a>"
                                        "<a href=\"c.htm\">c</a><a href=\"d.htm\">d</a>");
        for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm"})
            Write(served.File(name), std::string("served ") + name);
        Write(served.File("pic.gif"), "GIF89a");
        // index.htm as served: no question; the others edited.
        Write(local.File("index.htm"), TempFolder::Read(served.File("index.htm")));
        // These differ from the served files in content, so each of them calls for a question.
        for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm"})
            Write(local.File(name), std::string("my edit of ") + name);
        server = std::make_unique<CRoutedHttpServer>(served.Path());
    }
    std::string Local(const std::string& name) { return TempFolder::Read(local.File(name)); }
};

} // namespace

TEST(SiteDownloadOverwrite, AFileOfTheUsersIsReplacedOnlyAfterAYes)
{
    // Answers are used up in the order a, b, c, d. In the first case a is kept, b is replaced, and
    // Cancel at c ends the download, so d is not asked about and stays. In the second, a is kept
    // and Yes to all at b covers c and d as well.
    struct Case {
        const char* why;
        std::vector<int> answers; // one per question, in the order asked
        int result;
        std::vector<std::string> replaced;
    } cases[] = {
        {"No keeps a file, Yes replaces one, Cancel stops the download",
         {COverwriteDlg::IDC_NO, COverwriteDlg::IDC_YES, IDCANCEL},
         IDCANCEL,
         {"b.htm"}},
        {"Yes to all replaces the rest without asking",
         {COverwriteDlg::IDC_NO, COverwriteDlg::IDC_YES_TO_ALL},
         IDOK,
         {"b.htm", "c.htm", "d.htm"}},
    };
    for (const Case& c : cases) {
        EditedSite site;
        // The page as served, saved long ago: it stays untouched.
        const auto saved = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
        // An old date makes any later write visible. Together with the inode it shows that
        // index.htm was neither rewritten in place nor replaced by a new file with the same bytes.
        fs::last_write_time(site.local.File("index.htm"), saved);
        const ino_t index = Inode(site.local.File("index.htm"));
        Scripts scripts;
        auto record = WebRecord(site.server->Url("index.htm"), site.local.Path());
        // The progress dialog is expected first because the questions appear while it is open.
        scripts.dialogs.Expect(CDownloadProgressDlg::IDD, {CScriptedDialogs::UntilEnd()});
        for (int answer : c.answers)
            scripts.dialogs.Expect(COverwriteDlg::IDD, {{{}, answer}});
        StartSiteDownload(record);
        CDownloadProgressDlg progress(record);
        EXPECT_EQ(progress.DoModal(), c.result) << c.why;
        EXPECT_EQ(scripts.dialogs.Check(), "") << c.why;
        // Each question named its file; the page as served asked nothing.
        const auto& shown = scripts.dialogs.ShownDialogs();
        // One more than the answers, for the progress dialog at index 0. The size is asserted
        // before shown[1], the first question, is read.
        ASSERT_EQ(shown.size(), c.answers.size() + 1) << c.why;
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with this text.
        EXPECT_EQ(
            shown[1].initial.text.at(COverwriteDlg::IDC_MESSAGE).rfind("a.htm is in the local folder", 0), 0u)
            << c.why;
        for (const char* name : {"a.htm", "b.htm", "c.htm", "d.htm"}) {
            const bool replaced =
                std::find(c.replaced.begin(), c.replaced.end(), std::string(name)) != c.replaced.end();
            EXPECT_EQ(site.Local(name), (replaced ? "served " : "my edit of ") + std::string(name))
                << c.why << ": " << name;
        }
        // True for the cancelled download too, since the picture was fetched before the question
        // that was cancelled.
        EXPECT_EQ(site.Local("pic.gif"), "GIF89a") << "a file that was not there comes without a question";
        EXPECT_EQ(fs::last_write_time(site.local.File("index.htm")), saved) << c.why;
        EXPECT_EQ(Inode(site.local.File("index.htm")), index) << c.why;
        EXPECT_EQ(FilesBelow(site.local.Path()),
                  (std::vector<std::string>{"a.htm", "b.htm", "c.htm", "d.htm", "index.htm", "pic.gif"}))
            << c.why << ": no temporary file is left";
    }
}

// An FTP download into a folder that has the site already: a file that
// changed on the server (in size, or in time with the same size) is
// replaced only after a Yes; one that did not change, or whose bytes are
// the same, is left untouched, date and all.
TEST(SiteDownloadOverwrite, AnFtpDownloadAsksBeforeReplacingAChangedFile)
{
    FtpSite site;
    if (!site.server->Available())
        GTEST_FAIL() << site.server->Reason();
    // Two files change on the server, so No is needed twice, while Yes to all and Cancel end the
    // asking after one. With these answers both files are replaced or neither is, which is why one
    // flag is enough.
    struct Case {
        const char* why;
        std::vector<int> answers;
        int result;
        bool replaced;
    } cases[] = {
        {"No keeps both changed files", {COverwriteDlg::IDC_NO, COverwriteDlg::IDC_NO}, IDOK, false},
        {"Yes to all replaces both after one question", {COverwriteDlg::IDC_YES_TO_ALL}, IDOK, true},
        {"Cancel stops the download and keeps the file", {IDCANCEL}, IDCANCEL, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A first download makes the local copy.
        auto first = site.Record("mirror" + std::to_string(n));
        first->subFolders = true;
        RunToEnd(FtpSiteDownloadThread, first);
        // All eight files must be there, as the checks below compare the second download with this
        // state.
        ASSERT_EQ(first->Fetched().size(), 8u) << first->Message();
        const std::string mirror = first->localFolder;

        // On the server: a page changes size; a picture changes its bytes
        // but not its size, and gets a later time.
        // (each edition one byte longer than the one before, so that the
        // size tells them apart whatever the clock says)
        ++n;
        // n = 1 gives "edition 1!", n = 2 gives "edition 2!!": each page is a byte longer than the
        // last.
        const std::string page = "<p>root, edition " + std::to_string(n) + std::string(n, '!') + "</p>";
        Write(site.root.File("root.htm"), page);
        // Same 5 KB as before but another letter, 'b' when n is 1. The size says nothing here, so
        // only the time can give the change away.
        const std::string picture = std::string(5 * 1024, static_cast<char>('a' + n));
        Write(site.root.File("small.gif"), picture);
        // Set ahead of the present and further with each case, so the picture is newer than the
        // copy whatever the resolution of the clock.
        fs::last_write_time(site.root.File("small.gif"),
                            fs::file_time_type::clock::now() + std::chrono::seconds(1000 * n));
        // Here: a file with the same bytes as the server's but a new time.
        const auto touched = fs::last_write_time(mirror + "/mid.htm") + std::chrono::seconds(50);
        fs::last_write_time(mirror + "/mid.htm", touched);
        const std::string oldPage = TempFolder::Read(mirror + "/root.htm");
        const std::string oldPicture = TempFolder::Read(mirror + "/small.gif");
        std::map<std::string, ino_t> inodes;
        // Taken just before the second download, to show afterwards which files were left in
        // place.
        for (const std::string& file : FilesBelow(mirror))
            inodes[file] = Inode(mirror + "/" + file);

        Scripts scripts;
        // Connects again with a new record but into the same folder, mirror0 when n is 1.
        auto again = site.Record("mirror" + std::to_string(n - 1));
        again->subFolders = true;
        scripts.dialogs.Expect(CDownloadProgressDlg::IDD, {CScriptedDialogs::UntilEnd()});
        for (const int answer : c.answers)
            scripts.dialogs.Expect(COverwriteDlg::IDD, {{{}, answer}});
        StartSiteDownload(again);
        CDownloadProgressDlg progress(again);
        EXPECT_EQ(progress.DoModal(), c.result);
        EXPECT_EQ(scripts.dialogs.Check(), "");
        const auto& shown = scripts.dialogs.ShownDialogs();
        ASSERT_EQ(shown.size(), c.answers.size() + 1);
        const std::string question = shown[1].initial.text.at(COverwriteDlg::IDC_MESSAGE);
        // The file name is left out of the check, as the order of the two questions depends on the
        // listing.
        EXPECT_NE(question.find(" is in the local folder already and differs from the file on the site."),
                  std::string::npos)
            << question;
        // page and picture are the server's new contents, the old ones were read from the mirror
        // before the download.
        EXPECT_EQ(TempFolder::Read(mirror + "/root.htm"), c.replaced ? page : oldPage);
        EXPECT_EQ(TempFolder::Read(mirror + "/small.gif"), c.replaced ? picture : oldPicture);
        // What did not change is left as it was, the touched file too.
        for (const char* same : {"big.gif", "notes.txt", "sub/deep.html", "sub/pic.png", "sub/inner/far.asp"})
            EXPECT_EQ(Inode(mirror + "/" + same), inodes[same]) << same;
        EXPECT_EQ(Inode(mirror + "/mid.htm"), inodes["mid.htm"]);
        EXPECT_EQ(fs::last_write_time(mirror + "/mid.htm"), touched);
        EXPECT_EQ(FilesBelow(mirror), FilesBelow(site.root.Path())) << "no temporary file is left";
        if (c.replaced) {
            // Files that were left as they were also count as fetched: the list names all eight,
            // not just the two replaced.
            EXPECT_EQ(Relative(again->Fetched(), mirror), FilesBelow(site.root.Path()));
        }
    }
}

namespace {

// Runs a web download in a child process whose disk holds at most 64 KB
// more: a small file system of its own where the test may mount one
// (tmpfs), else a file size limit. Returns the record's message; how tells
// which was used.
std::string DownloadOntoAFullDisk(const std::string& address, const std::string& folder, std::string& how)
{
    // The child sends its result back through this pipe, as its memory is not shared with the
    // test.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "no pipe";
    // A child process is needed because the private mounts and the file size limit apply to a
    // whole process and would also hit the tests that follow.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string used = "tmpfs";
        // The steps run in order and the first failure leads to the other way. The private mark
        // keeps the new mount from spreading to the rest of the system, so it must come before the
        // tmpfs is mounted. The mount lies over the mirror folder for the child alone and goes
        // when the child ends.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
            used = "file size limit";
            // Going over the limit raises SIGXFSZ, which would end the process. When it is
            // ignored, the write fails with an error the download can report.
            std::signal(SIGXFSZ, SIG_IGN);
            // This limit counts per file and not for the folder as a whole; the 300 KB picture
            // goes over it by itself.
            rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        auto record = WebRecord(address, folder);
        // Called directly, without a thread: the process has nothing else to do and ends right
        // after it.
        WebSiteDownloadThread(record);
        // The first line says how the full disk was made, and the rest is the message, which may
        // have several lines.
        const std::string out = used + "\n" + record->Message();
        ssize_t ignored = ::write(pipeEnds[1], out.data(), out.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own writing end first. While it was open, the read below would
    // wait for more and not see the end.
    std::string out;
    char buffer[4096];
    // Reads until the child's end of the pipe closes, and does so before waitpid, so a message
    // larger than the pipe cannot block the child while the parent waits for it.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Splits at the first line break. If the child died before writing, both parts are empty and
    // the test fails on the missing message.
    how = out.substr(0, out.find('\n'));
    return out.find('\n') == std::string::npos ? std::string() : out.substr(out.find('\n') + 1);
}

} // namespace

TEST(SiteDownloadWeb, AFullDiskStopsTheDownloadAndSaysWhatFailed)
{
    TempFolder served;
    TempFolder local;
    // The picture stands before the page, so the failure comes while after.htm is still waiting to
    // be fetched.
    Write(served.File("index.htm"), "<img src=\"big.gif\"><a href=\"after.htm\">after</a>");
    Write(served.File("big.gif"), std::string(300 * 1024, 'b'));
    Write(served.File("after.htm"), "after");
    // Lies outside the mirror folder, so the full disk does not affect the server's log.
    const std::string log = local.File("requests.log");
    CRoutedHttpServer server(served.Path(), log);
    const std::string mirror = local.File("mirror");
    fs::create_directories(mirror);
    std::string how;
    const std::string message = DownloadOntoAFullDisk(server.Url("index.htm"), mirror, how);
    // Stores in the test report which of the two ways was used, as it depends on the rights of the
    // account.
    RecordProperty("full_disk_made_with", how);
    EXPECT_NE(message.find("Cannot write " + mirror + "/big.gif: "), std::string::npos)
        << how << ": " << message;
    EXPECT_NE(message.find("The download stopped."), std::string::npos) << message;
    // The system's wording depends on that way: no space left for the small file system, too large
    // for the size limit.
    EXPECT_TRUE(message.find("No space left") != std::string::npos ||
                message.find("too large") != std::string::npos)
        << how << ": " << message;
    // Other pages could still be fetched after a failed link, but a failed write ends the crawl.
    EXPECT_EQ(RequestCounts(log).count("/after.htm"), 0u) << "nothing more was fetched";
    EXPECT_FALSE(fs::exists(mirror + "/big.gif")) << "no part of the picture stands in its place";
}
