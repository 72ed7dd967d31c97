// Short notices for the status bar about something the program did on its
// own while it read a page (a style sheet it cut short), so that the user
// knows why the page may show differently than in a browser.
#pragma once

#include <string>
#include <vector>

#include "util/ServiceSlot.h"

class IStatusNotice {
public:
    virtual ~IStatusNotice() = default;
    virtual void ShowNotice(const std::string& text) = 0;
};

// Keeps the notices in memory: the tests' notice board, and the one in
// use until the program sets the window's.
class CMemoryStatusNotice : public IStatusNotice {
public:
    void ShowNotice(const std::string& text) override { m_notices.push_back(text); }
    std::vector<std::string> m_notices;
};

// Passes a notice to the one in use.
void ShowStatusNotice(const std::string& text);
// Makes `notice` current (null restores the default); returns the previous
// one. The caller keeps ownership.
IStatusNotice* SetStatusNotice(IStatusNotice* notice);

using CStatusNoticeScope = ServiceScope<IStatusNotice, SetStatusNotice>;
