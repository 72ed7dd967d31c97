// What the FTP and HTTP halves of the internet layer share over libcurl:
// running one easy handle on a multi handle so that a cancel ends a call
// within a tenth of a second, the progress hook, time-outs, the proxy and
// the translation of libcurl's codes into InternetError.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <string>

#include "platform/Internet.h"

namespace internet_curl {

// Flags that ask a running call to stop, and the caller's progress.
struct CallState {
    const std::atomic<bool>* cancel = nullptr;
    const std::atomic<bool>* cancelToo = nullptr;
    const TransferProgress* progress = nullptr;
    bool upload = false;
    long long lastDone = -1;
    bool Cancelled() const { return (cancel && cancel->load()) || (cancelToo && cancelToo->load()); }
};

// libcurl's global set-up, once per process.
void InitCurl();

// Progress hook, time-outs and the proxy (none, or the session's for
// scheme unless the host is on its bypass list) of one call. Returns
// whether a proxy is used.
bool SetCommonOptions(CURL* easy, const CInternetSession& session, const std::string& scheme,
                      const std::string& host, CallState& state, char* errorBuffer);

// Performs easy on multi; gives up with CURLE_ABORTED_BY_CALLBACK soon
// after state says cancelled.
CURLcode Run(CURLM* multi, CURL* easy, const CallState& state);

// The error of a failed call: its kind and one line for the user, libcurl's
// text for the code followed by detail (what the call learnt of the
// cause) when there is one; credentials in either are cut out.
InternetError ErrorFor(CURLcode code, const std::string& detail);

} // namespace internet_curl
