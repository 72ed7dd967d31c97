// Publishing a site to a real FTP server on 127.0.0.1 (pyftpdlib), the way
// Upload Site does it: connect, scan the site, send the list, write the
// upload log. The site has 500 files of 6 MB in three levels of folders.
// BM_FullSiteUpload sends all of it to a fresh folder (goal: 5 s at most);
// BM_ModifiedOnlyUpload touches 5 files and sends only those, with the
// server checked for lost files (goal: 1 s at most, scan and log
// included). Run with
// tools/bench.sh bench_site_upload.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utime.h>

#include "../tests/servers/LocalFtpServer.h"
#include "../tests/util/TempFolder.h"
#include "BenchSupport.h"
#include "site/FtpTransfer.h"
#include "site/UploadLog.h"

namespace {

constexpr int kFiles = 500;
constexpr size_t kSiteBytes = 6 * 1024 * 1024;

// 20 files at the top, 4 folders of 30 files, each with 4 folders of
// about 22 files; every tenth file a picture of 8 times the usual size.
std::vector<std::string> MakeSite(const std::string& site)
{
    std::vector<std::string> folders = {site};
    for (int a = 0; a < 4; ++a) {
        folders.push_back(site + "/part" + std::to_string(a));
        for (int b = 0; b < 4; ++b)
            folders.push_back(site + "/part" + std::to_string(a) + "/pics" + std::to_string(b));
    }
    std::vector<std::string> files;
    for (int i = 0; i < kFiles; ++i) {
        // 20 at the top, then 30 per first-level folder, the rest below.
        std::string folder;
        if (i < 20)
            folder = folders[0];
        else if (i < 140)
            folder = folders[1 + ((i - 20) / 30) * 5];
        else
            folder = folders[1 + ((i - 140) % 4) * 5 + 1 + ((i - 140) / 4) % 4];
        files.push_back(folder + (i % 10 == 0 ? "/picture" : "/page") + std::to_string(i) +
                        (i % 10 == 0 ? ".gif" : ".htm"));
    }
    // 50 pictures of 8 units and 450 pages of 1 unit make the site's size.
    const size_t unit = kSiteBytes / (50 * 8 + 450);
    for (const std::string& folder : folders)
        std::filesystem::create_directories(folder);
    for (int i = 0; i < kFiles; ++i)
        TempFolder::Write(files[i],
                          std::string(i % 10 == 0 ? 8 * unit : unit, static_cast<char>('a' + i % 26)));
    return files;
}

struct BenchSite {
    TempFolder tmp;
    std::string site;
    std::string root;
    std::vector<std::string> files;
    std::unique_ptr<CLocalFtpServer> server;
    BenchSite()
    {
        site = tmp.File("site");
        root = tmp.File("root");
        std::filesystem::create_directories(root);
        files = MakeSite(site);
        server = std::make_unique<CLocalFtpServer>(root);
    }
};

// The road of Upload Site; the number of files sent, -1 on a failure.
int UploadSite(BenchSite& bench, const std::string& address, bool modifiedOnly)
{
    std::unique_ptr<CInternetSession> session;
    std::unique_ptr<CFtpConnection> connection;
    if (!ConnectFtpSite(address, bench.server->User(), bench.server->Password(), session, connection) ||
        !connection)
        return -1;
    SiteScan scan;
    scan.siteFolder = bench.site;
    scan.logSection = address;
    scan.remoteBase = address;
    scan.connection = connection.get();
    scan.modifiedOnly = modifiedOnly;
    scan.checkRemote = modifiedOnly;
    PathList locals;
    PathList remotes;
    if (!CollectSiteUploadFiles(bench.site, locals, remotes, scan))
        return -1;
    CTransferProgress progress;
    // As the transfer window does: asks about existing targets.
    progress.askOverwrite = [](const std::string&) { return static_cast<int>(kAnswerYesToAll); };
    if (!UploadFileList(connection.get(), locals, remotes, progress))
        return -1;
    const std::vector<LoggedFile> done = progress.SentFiles();
    if (!WriteUploadLog(bench.site, address, done))
        return -1;
    return static_cast<int>(done.size());
}

void BM_FullSiteUpload(benchmark::State& state)
{
    SetTimeBound(state, 5000);
    BenchSite bench;
    if (!bench.server->Available()) {
        state.SkipWithError(bench.server->Reason().c_str());
        return;
    }
    int run = 0;
    for (auto _ : state) {
        // The upload log, there from the second run on, is never sent.
        const int sent = UploadSite(bench, bench.server->Url("www" + std::to_string(run++)), false);
        if (sent != kFiles) {
            state.SkipWithError(("sent " + std::to_string(sent) + " files").c_str());
            return;
        }
    }
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_FullSiteUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ModifiedOnlyUpload(benchmark::State& state)
{
    SetTimeBound(state, 1000);
    BenchSite bench;
    if (!bench.server->Available()) {
        state.SkipWithError(bench.server->Reason().c_str());
        return;
    }
    const std::string address = bench.server->Url("www");
    if (UploadSite(bench, address, false) != kFiles) {
        state.SkipWithError("the first upload failed");
        return;
    }
    std::time_t time = std::time(nullptr) + 10;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 5; ++i) {
            const std::string& file = bench.files[static_cast<size_t>(i * 97 % kFiles)];
            utimbuf times{time, time};
            utime(file.c_str(), &times);
        }
        ++time;
        state.ResumeTiming();
        const int sent = UploadSite(bench, address, true);
        if (sent != 5) {
            state.SkipWithError(("sent " + std::to_string(sent) + " files, not 5").c_str());
            return;
        }
    }
}
BENCHMARK(BM_ModifiedOnlyUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
