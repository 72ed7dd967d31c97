// Asks a web server whether a link target exists. Both calls block the
// calling thread for the network exchange (at most about four seconds of
// silence before giving up), so link checks run them on a worker thread.
#pragma once

#include <string>

// What asking for a link target found: the server has it, the server
// answered that it has not, or no server answered (no network, an unknown
// host, a refused connection, a time-out), so nothing is known.
enum class UrlProbe { Exists, Missing, NoAnswer };

// 1 when the server answers the GET for the address with a status from 1 to
// 399, else 0. A "#" fragment is dropped first; an address without a scheme
// is tried as "http://" + address; only http and https addresses are asked
// (any other scheme gives 0 without a request). A status
// 200 answer shorter than 200 bytes whose first line holds "ERROR" (any
// case) counts as missing: some servers answer a missing page that way.
// Network failures and time-outs give 0.
int HttpTargetExists(const std::string& url);

// As HttpTargetExists, but an address that does not end in "/" or "\" and
// whose last part has no file extension is taken for a folder and asked
// with a closing "/".
int UrlTargetExists(const std::string& url);
// As UrlTargetExists, telling a target the server said is missing (a
// status of 400 or more, a short error page, an address that is no http
// address) from one no server answered for.
UrlProbe ProbeUrlTarget(const std::string& url);
