/*
 * Drives a libcurl transfer to its end while watching for a cancel, and turns the outcome into an
 * InternetError. A caller runs InitCurl first, applies SetCommonOptions to its easy handle, adds
 * its own options, then calls Run and hands the code to ErrorFor. The CallState ties these
 * together: the progress hook and the loop in Run both read its cancel flags, so a stop is noticed
 * during a transfer and between polls.
 */
#include "platform/InternetCurl.h"

#include <algorithm>
#include <mutex>

namespace internet_curl {

namespace {

// A stalled multi_poll wakes at least this often to look at the flags.
constexpr int kPollMs = 100;

// Picks the upload or download pair by state.upload, since libcurl passes both on each call.
int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
{
    auto& state = *static_cast<CallState*>(user);
    if (state.Cancelled())
        return 1; // non-zero aborts the transfer
    if (state.progress && *state.progress) {
        const long long done = state.upload ? ulNow : dlNow;
        const long long total = state.upload ? ulTotal : dlTotal;
        // libcurl calls the hook even when nothing has moved, so repeats are dropped. lastDone
        // starts at -1, which lets a first count of 0 through.
        if (done != state.lastDone) {
            state.lastDone = done;
            (*state.progress)(done, total);
        }
    }
    return 0;
}

} // namespace

void InitCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool SetCommonOptions(CURL* easy, const CInternetSession& session, const std::string& scheme,
                      const std::string& host, CallState& state, char* errorBuffer)
{
    // libcurl keeps the pointers to this buffer and to state, so both must outlive the transfer.
    errorBuffer[0] = '\0';
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for time-outs, which is unsafe with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, session.m_nConnectTimeoutMs);
    // A transfer that moves no byte for the data time-out fails.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Rounds up to whole seconds: 1500 ms gives 2499 / 1000 = 2. The floor of 1 matters because 0
    // would switch the stall check off.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, (session.m_nDataTimeoutMs + 999) / 1000));
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state);
    // The environment's proxy variables never apply on their own: the
    // session says which proxy, if any.
    std::string proxy = ProxyForScheme(session.m_strProxy, scheme);
    if (ProxyBypassed(host, session.m_strBypass))
        proxy.clear();
    curl_easy_setopt(easy, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    return !proxy.empty();
}

CURLcode Run(CURLM* multi, CURL* easy, const CallState& state)
{
    if (state.Cancelled())
        return CURLE_ABORTED_BY_CALLBACK;
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        bool done = false;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
                done = true;
            }
        // Tested before the cancel flags, so a transfer that has already finished keeps its real
        // result.
        if (done)
            break;
        if (state.Cancelled()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Sleeps until a socket is ready, kPollMs passes or curl_multi_wakeup is called.
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // Each exit from the loop passes here, so the easy handle can be reset and added again for the
    // next call.
    curl_multi_remove_handle(multi, easy);
    return result;
}

InternetError ErrorFor(CURLcode code, const std::string& detail)
{
    InternetError error;
    switch (code) {
    case CURLE_OK:
        return error;
    case CURLE_LOGIN_DENIED:
        error.kind = InternetError::LoginDenied;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
        error.kind = InternetError::CannotConnect;
        break;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        error.kind = InternetError::TimedOut;
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        error.kind = InternetError::Cancelled;
        error.message = "Cancelled.";
        return error;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
        error.kind = InternetError::NotFound;
        break;
    case CURLE_QUOTE_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
        error.kind = InternetError::Refused;
        break;
    // A write callback that accepts fewer bytes than offered ends the transfer with this code.
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
        error.kind = InternetError::LocalFile;
        break;
    default:
        error.kind = InternetError::Other;
        break;
    }
    error.message = curl_easy_strerror(code);
    std::string more = detail;
    // Trailing line breaks would defeat the comparison below and split the message.
    while (!more.empty() && (more.back() == '\n' || more.back() == '\r'))
        more.pop_back();
    if (!more.empty() && more != error.message)
        error.message += ": " + more;
    error.message = StripTextCredentials(error.message);
    return error;
}

} // namespace internet_curl
