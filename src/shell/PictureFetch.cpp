/*
 * Downloads a web file on a worker thread and reports the outcome through the caller's post
 * function. DownloadHttpFile does the blocking transfer and commits the file as its last step;
 * CPictureFetch runs it on its thread and posts the completion. Owner, worker and completion share
 * one State, whose cancel flag both stops the transfer and silences the completion.
 */
#include "shell/PictureFetch.h"

#include <filesystem>
#include <memory>

#include "platform/Internet.h"
#include "util/AtomicFile.h"
#include "util/Utf8.h"

namespace {

// Redirects followed before a fetch gives up.
constexpr int kMostRedirects = 5;

bool IsHttpAddress(const std::string& url)
{
    const std::string lower = AsciiLower(url.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

} // namespace

DownloadResult DownloadHttpFile(const std::string& url, const std::string& path,
                                const std::atomic<bool>& cancel, std::string* error)
{
    std::string address = url;
    for (int redirects = 0;; ++redirects) {
        // Checked again for each redirect target, so a redirect to another scheme ends in Failed.
        if (!IsHttpAddress(address)) {
            SetError(error, "not an http or https address: " + StripUrlCredentials(address));
            return DownloadResult::Failed;
        }
        // The body goes straight to a temporary file beside path, which
        // replaces path only when the whole body is in.
        std::unique_ptr<CAtomicFileWriter> file;
        std::size_t received = 0;
        bool tooLarge = false;
        const HttpGetResult answer = HttpGet(
            CInternetSession("Vivadov"), address, "", "", {},
            [&](long status) -> HttpBodySink {
                // The empty sink leaves file null for a redirect or an error answer, so path is
                // not touched; the null test further down relies on this.
                if (status < 200 || status > 299)
                    return {};
                file = std::make_unique<CAtomicFileWriter>(path);
                return [&](const char* data, std::size_t size) {
                    received += size;
                    // Exactly 67108864 bytes (64 MiB) still pass; one more makes the sink return
                    // false.
                    tooLarge = received > kMaxDownloadBytes;
                    return !tooLarge && file->Write(data, size);
                };
            },
            &cancel);
        // Tested before any error, so a cancelled download gives Cancelled whatever else happened,
        // and returns without committing the file.
        if (cancel.load())
            return DownloadResult::Cancelled;
        const std::string shown = StripUrlCredentials(url);
        // The size limit and write errors come before answer.error, because they are the real
        // reason when the sink has refused data.
        if (tooLarge) {
            SetError(error, "the file is too large: " + shown);
            return DownloadResult::Failed;
        }
        if (file && file->Error()) {
            SetError(error, file->Error().message() + ": " + path);
            return DownloadResult::Failed;
        }
        if (answer.error) {
            SetError(error, answer.error.message + ": " + shown);
            return DownloadResult::Failed;
        }
        // Five redirects are followed. A sixth falls through with file still null and is reported
        // as a failure with its status.
        const bool moved = answer.status >= 301 && answer.status <= 308 && !answer.location.empty();
        if (moved && redirects < kMostRedirects) {
            address = answer.location;
            continue;
        }
        if (!file) {
            SetError(error, "the server answered " + std::to_string(answer.status) + ": " + shown);
            return DownloadResult::Failed;
        }
        if (const std::error_code written = file->Commit()) {
            SetError(error, written.message() + ": " + path);
            return DownloadResult::Failed;
        }
        return DownloadResult::Done;
    }
}

CPictureFetch::CPictureFetch(std::string url, std::string localPath, Post post, Done done)
    : m_localPath(std::move(localPath)), m_state(std::make_shared<State>())
{
    m_state->done = std::move(done);
    // The thread captures the shared state and its own copies, not this object, so a completion
    // still queued after the fetch is destroyed touches nothing that is gone.
    m_worker = std::thread([state = m_state, url = std::move(url), path = m_localPath,
                            post = std::move(post)] {
        const bool ok = DownloadHttpFile(url, path, state->cancel) == DownloadResult::Done;
        if (state->cancel.load())
            return;
        // The flag is tested again when the completion runs, since Cancel may come between posting
        // and running.
        post([state, ok, path] {
            if (!state->cancel.load() && state->done)
                state->done(ok, path);
        });
    });
}

CPictureFetch::~CPictureFetch()
{
    // Set before the join, which would otherwise wait for the whole download.
    m_state->cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

void CPictureFetch::Cancel()
{
    // Does not wait for the worker; that is left to the destructor.
    m_state->cancel = true;
}
