// The web address of a fetched page while its local copy is opened, so that
// the page's relative links (its pictures first) resolve against its site
// and not against the folder of the copy.
#pragma once

#include <string>

class COpeningRemotePage {
public:
    // Marks the open that follows, for the lifetime of this object.
    explicit COpeningRemotePage(std::string address);
    ~COpeningRemotePage();
    COpeningRemotePage(const COpeningRemotePage&) = delete;
    COpeningRemotePage& operator=(const COpeningRemotePage&) = delete;

    // The address of the page being opened, empty outside such an open.
    static const std::string& Address();
};
