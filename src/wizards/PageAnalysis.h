// Page analysis: the link rows of a page (collected on the interface
// thread, where the page lives) and the check that tests their targets on
// a worker thread. The worker touches only files and addresses and hands
// each result to a callback, which the window forwards to its own thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "wizards/PageAnalysisWorker.h"

class CTreeNode;
class CElement;

// One hyperlink of the page.
struct LinkRow {
    CTreeNode* node = nullptr; // the A or AREA element's node
    std::string text;          // the link as written in the page
    std::string target;        // resolved against the page's folder
    std::string type;          // "Local", "Script", "Mail" or "Remote"
    // "Good", "Broken", "N/A", or kNoAnswer for a remote target no server
    // answered for; empty until tested.
    std::string status;
    int sameAs = -1; // an earlier row with the same address, or -1
    // A link to a place in the page itself ("#name"), and whether the page
    // has that place (found when the rows are collected).
    bool samePage = false;
    bool placeFound = false;
};

// The status of a remote link that could not be checked: no server
// answered, so whether it is broken is not known.
constexpr const char* kNoAnswer = "No answer";

struct LinkSummary {
    int total = 0;
    int remote = 0;
    int local = 0;
    int remoteBroken = 0;
    int localBroken = 0;
};

// The link value of an A or AREA element as the page writes it (quotes
// stripped, relative to the page's folder where it lies there); empty for
// any other element.
std::string LinkValueOf(const CElement* element);

// The rows of every A and AREA with a link below root, in document order.
// A row whose address repeats an earlier row's refers to it (sameAs) and its
// element's children are not walked. Relative links resolve against
// baseFolder; without one they stay relative and count as remote. A link
// to a place in the page ("#name") is local: good when an anchor below root
// has that NAME or an element that ID.
std::vector<LinkRow> CollectLinkRows(CTreeNode* root, const std::string& baseFolder);

// The local file a "Local" row names: the file URL prefix dropped, the
// percent-decoded form when the path as written does not exist, and a
// "#" fragment cut off (unless the "#" begins the text).
std::string LocalLinkPath(const std::string& target);

// The status a row gets once tested: local files by their existence,
// places in the page by the anchor found, remote targets by asking the
// server when checkRemote ("Good", "Broken" when the server says it has
// none, kNoAnswer when none answered), else "N/A".
std::string TestLinkRow(const LinkRow& row, bool checkRemote);

// The counts of rows whose status is known; a row without answer is not
// broken.
LinkSummary SummarizeLinks(const std::vector<LinkRow>& rows);

// The value shown under "Bad links:" for remote links: the count, or "-"
// when remote links were not verified.
std::string RemoteBrokenText(const LinkSummary& summary, bool checkRemote);

// Tests the rows on a worker thread. Each result goes to onResult(index,
// status) on the worker; onDone(completed) follows the last one (completed
// false after Stop). onTesting(index), when given, runs before a remote
// row's address is asked. Stop asks the worker to end and waits for it:
// the worker tests the flag before every row, so it ends within one
// address test's time-out.
class CLinkCheck {
public:
    using ResultFn = std::function<void(int index, const std::string& status)>;
    using DoneFn = std::function<void(bool completed)>;
    using TestingFn = std::function<void(int index)>;

    // Stops a running check first.
    void Start(std::vector<LinkRow> rows, bool checkRemote, ResultFn onResult, DoneFn onDone,
               TestingFn onTesting = {});
    void Stop() { m_worker.Stop(); }
    bool IsRunning() const { return m_worker.IsRunning(); }

private:
    CPageAnalysisWorker m_worker;
};
