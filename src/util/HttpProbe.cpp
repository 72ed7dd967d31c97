#include "util/HttpProbe.h"

#include <curl/curl.h>

#include <mutex>

#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"
#include "util/UrlHelpers.h"

namespace {

// Connection and send/receive silence limit of one probe.
constexpr long kTimeoutMs = 4000;
// Answers shorter than this are read to look for an error page.
constexpr size_t kShortAnswerBytes = 200;

std::string RemoveFragment(const std::string& url)
{
    const size_t hash = url.rfind('#');
    if (hash != std::string::npos && hash >= 1)
        return url.substr(0, hash);
    return url;
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlUrl {
    CURLU* h = curl_url();
    ~CurlUrl() { curl_url_cleanup(h); }
};

struct CurlEasy {
    CURL* h = curl_easy_init();
    ~CurlEasy() { curl_easy_cleanup(h); }
};

// Parses an http or https address into url; false when it is neither.
bool ParseHttpUrl(const std::string& text, CurlUrl& url)
{
    if (!url.h)
        return false;
    // Blanks and non-ASCII bytes in page links are sent percent-encoded.
    if (curl_url_set(url.h, CURLUPART_URL, text.c_str(), CURLU_URLENCODE) != CURLUE_OK)
        return false;
    char* scheme = nullptr;
    if (curl_url_get(url.h, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK)
        return false;
    const std::string s = AsciiLower(scheme);
    curl_free(scheme);
    return s == "http" || s == "https";
}

// The start of the answer's body, and whether more followed.
struct AnswerStart {
    std::string bytes;
    bool longAnswer = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* answer = static_cast<AnswerStart*>(user);
    const size_t length = size * count;
    answer->bytes.append(data, length);
    if (answer->bytes.size() >= kShortAnswerBytes) {
        // Long enough to be a real page: nothing more is needed.
        answer->longAnswer = true;
        return 0;
    }
    return length;
}

bool FirstLineHoldsError(const std::string& body)
{
    const std::string line = body.substr(0, body.find_first_of("\r\n"));
    return AsciiUpper(line).find("ERROR") != std::string::npos;
}

} // namespace

int HttpTargetExists(const std::string& url)
{
    // "\" in a link is read as "/".
    const std::string address = ReplaceChar(RemoveFragment(ascii::Trim(url)), '\\', '/');
    if (address.empty())
        return 0;
    InitCurlOnce();
    // An address with another scheme ("mailto:x@host") is not asked for
    // at all; one without a scheme is taken for an http address.
    const std::string scheme = GetUrlScheme(address);
    if (!scheme.empty() && scheme != "HTTP:" && scheme != "HTTPS:")
        return 0;
    CurlUrl parsed;
    if (!ParseHttpUrl(address, parsed)) {
        if (!scheme.empty())
            return 0;
        CurlUrl retry;
        if (!ParseHttpUrl("http://" + address, retry))
            return 0;
        std::swap(parsed.h, retry.h);
    }
    CurlEasy curl;
    if (!curl.h)
        return 0;
    AnswerStart answer;
    curl_easy_setopt(curl.h, CURLOPT_CURLU, parsed.h);
    curl_easy_setopt(curl.h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.h, CURLOPT_USERAGENT, "Vivadov");
    curl_easy_setopt(curl.h, CURLOPT_CONNECTTIMEOUT_MS, kTimeoutMs);
    // Gives up after kTimeoutMs without a byte sent or received.
    curl_easy_setopt(curl.h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.h, CURLOPT_LOW_SPEED_TIME, kTimeoutMs / 1000);
    curl_easy_setopt(curl.h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl.h, CURLOPT_WRITEDATA, &answer);
    const CURLcode result = curl_easy_perform(curl.h);
    // Our own stop after the start of a long answer is not a failure.
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && answer.longAnswer))
        return 0;
    long status = 0;
    curl_easy_getinfo(curl.h, CURLINFO_RESPONSE_CODE, &status);
    if (status == 200 && !answer.longAnswer && FirstLineHoldsError(answer.bytes))
        status = 0;
    return status >= 1 && status <= 399 ? 1 : 0;
}

int UrlTargetExists(const std::string& url)
{
    const std::string address = RemoveFragment(url);
    if (address.empty())
        return 0;
    const char last = address.back();
    if (last == '/' || last == '\\' || HasFileNameExtension(address))
        return HttpTargetExists(address);
    // No file name: a folder, asked for with its closing "/".
    return HttpTargetExists(address + "/");
}
