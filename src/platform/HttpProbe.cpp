#include "platform/HttpProbe.h"

#include "platform/Internet.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"
#include "util/Utf8.h"

namespace {

// Answers shorter than this are read to look for an error page.
constexpr size_t kShortAnswerBytes = 200;

std::string RemoveFragment(const std::string& url)
{
    const size_t hash = url.rfind('#');
    if (hash != std::string::npos && hash >= 1)
        return url.substr(0, hash);
    return url;
}

bool FirstLineHoldsError(const std::string& body)
{
    const std::string line = body.substr(0, body.find_first_of("\r\n"));
    return AsciiUpper(line).find("ERROR") != std::string::npos;
}

} // namespace

namespace {

UrlProbe ProbeHttpTarget(const std::string& url)
{
    // "\" in a link is read as "/".
    std::string address = ReplaceChar(RemoveFragment(ascii::Trim(url)), '\\', '/');
    if (address.empty())
        return UrlProbe::Missing;
    // An address with another scheme ("mailto:x@host") is not asked for
    // at all; one without a scheme is taken for an http address.
    const std::string scheme = GetUrlScheme(address);
    if (!scheme.empty() && scheme != "HTTP:" && scheme != "HTTPS:")
        return UrlProbe::Missing;
    if (scheme.empty())
        address = "http://" + address;
    // The start of the answer's body: enough to tell an error page, and a
    // longer answer is a real page, so the rest is not fetched.
    std::string start;
    bool longAnswer = false;
    const HttpGetResult answer =
        HttpGet(CInternetSession("Vivadov"), address, "", "", {}, [&](long) -> HttpBodySink {
            return [&](const char* data, size_t size) {
                start.append(data, size);
                longAnswer = start.size() >= kShortAnswerBytes;
                return !longAnswer;
            };
        });
    // Our own stop after the start of a long answer is not a failure.
    if (answer.error && !(answer.error.kind == InternetError::LocalFile && longAnswer))
        return answer.status <= 0    ? UrlProbe::NoAnswer
               : answer.status < 400 ? UrlProbe::Exists
                                     : UrlProbe::Missing;
    long status = answer.status;
    if (status == 200 && !longAnswer && FirstLineHoldsError(start))
        status = 0;
    return status >= 1 && status <= 399 ? UrlProbe::Exists : UrlProbe::Missing;
}

} // namespace

int HttpTargetExists(const std::string& url)
{
    return ProbeHttpTarget(url) == UrlProbe::Exists ? 1 : 0;
}

UrlProbe ProbeUrlTarget(const std::string& url)
{
    const std::string address = RemoveFragment(url);
    if (address.empty())
        return UrlProbe::Missing;
    const char last = address.back();
    if (last == '/' || last == '\\' || HasFileNameExtension(address))
        return ProbeHttpTarget(address);
    // No file name: a folder, asked for with its closing "/".
    return ProbeHttpTarget(address + "/");
}

int UrlTargetExists(const std::string& url)
{
    return ProbeUrlTarget(url) == UrlProbe::Exists ? 1 : 0;
}
