// One HTTP GET over libcurl: no redirect followed, the body handed to the
// sink the caller chooses once the status is known.
#include "platform/Internet.h"
#include "platform/InternetCurl.h"
#include "util/AsciiText.h"

using namespace internet_curl;

namespace {

// State that the two libcurl callbacks share with HttpGet. It lives on HttpGet's stack and holds
// plain pointers to the caller's open function and to the result, so it is good only while the
// transfer runs.
struct Exchange {
    CURL* easy = nullptr;
    const std::function<HttpBodySink(long)>* open = nullptr;
    HttpBodySink sink;
    // Set at the first final status even when the caller gave no open function, so the sink is
    // chosen at most once.
    bool opened = false;
    bool refused = false; // the sink stopped the transfer
    std::string location;
    HttpGetResult* result = nullptr;
};

// Called once per header line; the blank line ends a block of headers.
// Only the last block counts (a "100 Continue" comes before it).
size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto& x = *static_cast<Exchange*>(user);
    const std::string line(data, size * count);
    // A status line starts a new block, so a Location kept from an earlier block is dropped here.
    if (ascii::StartsWithNoCase(line, "HTTP/")) {
        x.location.clear();
    } else if (ascii::StartsWithNoCase(line, "Location:")) {
        // 9 is the length of "Location:", so "Location: /b\r\n" leaves "/b" after trimming.
        x.location = ascii::Trim(line.substr(9));
    } else if (ascii::Trim(line).empty() && !x.opened) {
        long status = 0;
        curl_easy_getinfo(x.easy, CURLINFO_RESPONSE_CODE, &status);
        // An interim status leaves opened false: for a 100 followed by a 200, open is called once,
        // with 200. A blank line after that, such as the end of trailers, is ignored.
        if (status >= 200) {
            x.opened = true;
            if (*x.open)
                x.sink = (*x.open)(status);
        }
    }
    // libcurl aborts the transfer unless the whole length is reported as handled.
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto& x = *static_cast<Exchange*>(user);
    const size_t n = size * count;
    // Without a sink the body is still counted, then dropped. A sink that returns false makes this
    // return 0, which libcurl reports as CURLE_WRITE_ERROR.
    if (x.sink && !x.sink(data, n)) {
        x.refused = true;
        return 0;
    }
    x.result->bytes += static_cast<long long>(n);
    return n;
}

} // namespace

// Parses the address, sets up one easy handle, lets Run drive it through OnHeader and OnBody, then
// fills the result from the handle. All ways out pass through the cleanup at the end.
HttpGetResult HttpGet(const CInternetSession& session, const std::string& url, const std::string& user,
                      const std::string& password, const std::vector<std::string>& headers,
                      const std::function<HttpBodySink(long status)>& open, const std::atomic<bool>* cancel)
{
    HttpGetResult result;
    InitCurl();
    CURLU* address = curl_url();
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    char* host = nullptr;
    char* scheme = nullptr;
    // Blanks and non-ASCII bytes of a link are sent percent-encoded.
    if (!address || !easy || !multi ||
        curl_url_set(address, CURLUPART_URL, url.c_str(), CURLU_URLENCODE) != CURLUE_OK ||
        curl_url_get(address, CURLUPART_HOST, &host, 0) != CURLUE_OK ||
        curl_url_get(address, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
        // A handle that could not be created ends here too, not only an address libcurl cannot
        // split. The address goes through StripUrlCredentials so that a "user:password@" part
        // stays out of the message.
        result.error = {InternetError::Other, "Not a web address: " + StripUrlCredentials(url)};
    } else {
        Exchange x;
        x.easy = easy;
        x.open = &open;
        x.result = &result;
        CallState state;
        state.cancel = cancel;
        SetCommonOptions(easy, session, scheme, host, state, errorBuffer);
        // libcurl uses this handle in place and does not copy it, so address must stay alive until
        // the transfer is over.
        curl_easy_setopt(easy, CURLOPT_CURLU, address);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // A 3xx answer is thus the final result, and its target is handed back in result.location.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Without this option CURLINFO_FILETIME_T below stays at -1.
        curl_easy_setopt(easy, CURLOPT_FILETIME, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, session.m_strAgent.c_str());
        if (!user.empty()) {
            curl_easy_setopt(easy, CURLOPT_USERNAME, user.c_str());
            curl_easy_setopt(easy, CURLOPT_PASSWORD, password.c_str());
        }
        // libcurl keeps only the pointer to this list, so it is freed after Run. With no headers
        // it stays null, which adds nothing.
        curl_slist* extra = nullptr;
        for (const std::string& h : headers)
            extra = curl_slist_append(extra, h.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, extra);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &x);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &x);
        const CURLcode code = Run(multi, easy, state);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        // -1 means the server gave no time; 0 is treated the same, and lastModified keeps its
        // default.
        curl_off_t filetime = -1;
        if (curl_easy_getinfo(easy, CURLINFO_FILETIME_T, &filetime) == CURLE_OK && filetime > 0)
            result.lastModified = static_cast<std::time_t>(filetime);
        char* redirect = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
            result.location = redirect;
        else
            result.location = x.location;
        // Both tests are needed: the code alone does not tell that the caller's sink was what
        // refused the data.
        if (code == CURLE_WRITE_ERROR && x.refused)
            result.error = {InternetError::LocalFile, "The received data could not be stored."};
        else
            result.error = ErrorFor(code, errorBuffer);
        curl_slist_free_all(extra);
    }
    curl_free(host);
    curl_free(scheme);
    if (multi)
        curl_multi_cleanup(multi);
    if (easy)
        curl_easy_cleanup(easy);
    if (address)
        curl_url_cleanup(address);
    return result;
}
