// Fetching a web picture into a local file on a worker thread, so the
// interface never waits for the network.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "util/FetchedFileName.h"

enum class DownloadResult { Done, Cancelled, Failed };

// Downloads an http or https address into path through the internet
// layer, following up to five redirects (written safely: the body streams
// to a temporary file beside path, so a failed download leaves no file and
// any old file as it was). Blocks the calling thread; stops soon after
// cancel becomes true. Other schemes, answers with a status other than
// 2xx, bodies over kMaxDownloadBytes and network failures give Failed with
// a reason in error.
DownloadResult DownloadHttpFile(const std::string& url, const std::string& path,
                                const std::atomic<bool>& cancel, std::string* error = nullptr);
constexpr std::size_t kMaxDownloadBytes = 64u << 20;

// One download on its own thread. done runs once, through post (which
// hands it to the interface thread), unless the fetch is cancelled or
// destroyed first: after Cancel, done never runs.
class CPictureFetch {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Done = std::function<void(bool ok, const std::string& localPath)>;

    CPictureFetch(std::string url, std::string localPath, Post post, Done done);
    // Cancels and waits for the worker.
    ~CPictureFetch();
    CPictureFetch(const CPictureFetch&) = delete;
    CPictureFetch& operator=(const CPictureFetch&) = delete;

    // Call on the thread that runs done.
    void Cancel();
    const std::string& GetLocalPath() const { return m_localPath; }

private:
    // Shared by the owner, the worker and the posted completion, which may
    // outlive the owner in the interface thread's queue.
    struct State {
        std::atomic<bool> cancel{false};
        Done done;
    };
    std::string m_localPath;
    std::shared_ptr<State> m_state;
    std::thread m_worker;
};
