#include "shell/PictureFetch.h"

#include <curl/curl.h>

#include <filesystem>
#include <mutex>

#include "util/Utf8.h"
#include "util/AtomicFile.h"

namespace {

// Connection limit and the longest silence accepted during a transfer.
constexpr long kConnectTimeoutMs = 10000;
constexpr long kStallSeconds = 20;

struct CurlEasy {
    CURL* h = curl_easy_init();
    ~CurlEasy() { curl_easy_cleanup(h); }
};

struct Transfer : DownloadBody {
    const std::atomic<bool>* cancel = nullptr;
};

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto& t = *static_cast<Transfer*>(user);
    return t.cancel->load() ? 1 : 0; // non-zero aborts the transfer
}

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

std::size_t AppendDownloadBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& received = *static_cast<DownloadBody*>(user);
    const std::size_t n = size * count;
    if (received.body.size() + n > kMaxDownloadBytes) {
        received.tooLarge = true;
        return 0;
    }
    received.body.append(data, n);
    return n;
}

DownloadResult DownloadHttpFile(const std::string& url, const std::string& path,
                                const std::atomic<bool>& cancel, std::string* error)
{
    if (!IsHttpAddress(url)) {
        SetError(error, "not an http or https address: " + url);
        return DownloadResult::Failed;
    }
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CurlEasy curl;
    if (!curl.h) {
        SetError(error, "no transfer handle");
        return DownloadResult::Failed;
    }
    Transfer transfer;
    transfer.cancel = &cancel;
    curl_easy_setopt(curl.h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.h, CURLOPT_USERAGENT, "Vivadov");
    curl_easy_setopt(curl.h, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(curl.h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl.h, CURLOPT_WRITEFUNCTION, AppendDownloadBody);
    curl_easy_setopt(curl.h, CURLOPT_WRITEDATA, static_cast<DownloadBody*>(&transfer));
    curl_easy_setopt(curl.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl.h, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(curl.h);
    if (cancel.load())
        return DownloadResult::Cancelled;
    if (transfer.tooLarge) {
        SetError(error, "the file is too large: " + url);
        return DownloadResult::Failed;
    }
    if (code != CURLE_OK) {
        SetError(error, std::string(curl_easy_strerror(code)) + ": " + url);
        return DownloadResult::Failed;
    }
    long status = 0;
    curl_easy_getinfo(curl.h, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        SetError(error, "the server answered " + std::to_string(status) + ": " + url);
        return DownloadResult::Failed;
    }
    if (const std::error_code written = WriteFileAtomically(path, transfer.body)) {
        SetError(error, written.message() + ": " + path);
        return DownloadResult::Failed;
    }
    return DownloadResult::Done;
}

std::string LocalNameForUrl(const std::string& url)
{
    std::string rest = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = rest.find("://");
    if (scheme != std::string::npos)
        rest = rest.substr(scheme + 3);
    const size_t slash = rest.find('/');
    std::string name = slash == std::string::npos ? std::string() : rest.substr(rest.rfind('/') + 1);
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_';
        if (!plain)
            c = '_';
    }
    if (name.find_first_not_of('.') == std::string::npos)
        return "picture";
    return name;
}

CPictureFetch::CPictureFetch(std::string url, std::string localPath, Post post, Done done)
    : m_localPath(std::move(localPath)), m_state(std::make_shared<State>())
{
    m_state->done = std::move(done);
    m_worker = std::thread([state = m_state, url = std::move(url), path = m_localPath,
                            post = std::move(post)] {
        const bool ok = DownloadHttpFile(url, path, state->cancel) == DownloadResult::Done;
        if (state->cancel.load())
            return;
        post([state, ok, path] {
            if (!state->cancel.load() && state->done)
                state->done(ok, path);
        });
    });
}

CPictureFetch::~CPictureFetch()
{
    m_state->cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

void CPictureFetch::Cancel()
{
    m_state->cancel = true;
}
