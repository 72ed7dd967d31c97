/*
 * Finds the links of a page, works out what each one points at and tests whether the target
 * exists. CollectLinkRows walks the tree, takes each address from LinkValueOf, lets ClassifyRow
 * resolve it and marks repeats. CLinkCheck::Start then gives its worker a list of rows of its own,
 * which TestLinkRow judges one by one, with results reported by row index. Collecting needs the
 * live tree; testing reads only the strings and flags stored in the rows, not their node pointers.
 */
#include "wizards/PageAnalysis.h"

#include <unordered_map>
#include <unordered_set>

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/StyleSelectors.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/HttpProbe.h"
#include "util/FileHelpers.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

std::string LinkValueOf(const CElement* element)
{
    if (!element || (element->GetTagCode() != TAG_A && element->GetTagCode() != TAG_AREA))
        return {};
    const std::string value = StripQuotes(element->GetHref());
    // The element holds a link to a file of the page's folder absolute;
    // the page writes it relative to its folder.
    const std::string folder = StripQuotes(element->GetPageFolder());
    if (value.empty() || folder.empty())
        return value;
    // The folder is handed over with a closing slash, so "/site" goes in as "/site/".
    return MakeRelativeLink(folder.back() == '/' ? folder : folder + "/", value);
}

namespace {

// The row's type from its resolved target. A resolved absolute path is a
// local file (its file URL says so); a link that stayed relative is remote.
// The page keeps its links to local files as absolute paths, which stay as
// they are.
void ClassifyRow(LinkRow& row, const std::string& baseFolder)
{
    std::string target = baseFolder.empty() ? row.text : ResolveLinkPath(row.text, baseFolder);
    // This has to happen before ClassifyLink, and the file URL stays in row.target until
    // LocalLinkPath takes the prefix off again.
    if (!target.empty() && target.front() == '/' && !IsNetworkPath(target))
        target = MakeFileUrl(target);
    row.target = target;
    switch (ClassifyLink(target)) {
    case LINK_LOCAL_FILE:
        row.type = "Local";
        break;
    case LINK_SCRIPT:
        row.type = "Script";
        break;
    case LINK_MAIL:
        row.type = "Mail";
        break;
    // Whatever kind is not named above counts as Remote, and is probed when remote checking is on.
    default:
        row.type = "Remote";
        break;
    }
}

// The places below root a "#name" link may name: anchors' NAME and every
// element's ID, without quotes.
std::unordered_set<std::string> PlacesBelow(CTreeNode* root)
{
    std::unordered_set<std::string> places;
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root)) {
        const CElement* element = n->GetElement();
        if (!element)
            continue;
        if (std::string id = AttributeOf(*element, "ID"); !id.empty())
            places.insert(std::move(id));
        if (element->GetTagCode() == TAG_A)
            if (std::string name = StripQuotes(element->GetName()); !name.empty())
                places.insert(std::move(name));
    }
    return places;
}

} // namespace

std::vector<LinkRow> CollectLinkRows(CTreeNode* root, const std::string& baseFolder)
{
    std::vector<LinkRow> rows;
    std::unordered_set<std::string> places;
    // The places need a second walk of the tree, so they are read once, at the first "#" link, and
    // not at all for a page without one.
    bool placesRead = false;
    // The first row of each resolved address, for repeats.
    std::unordered_map<std::string, int> firstRowOf;
    const std::string base = StripQuotes(baseFolder);
    for (CTreeNode* n = root; n;) {
        const std::string value = LinkValueOf(n->GetElement());
        if (value.empty()) {
            n = CPageTree::NextInOrder(n, root);
            continue;
        }
        LinkRow row;
        row.node = n;
        row.text = value;
        // A repeat names the address of an earlier row, however the page
        // holds it (an A keeps a local link absolute, an AREA as written).
        ClassifyRow(row, base);
        // This overrides what ClassifyRow found, since a place is not a file. For "#a%20b" the
        // place is "a%20b", found when the page has that name or the decoded "a b". A bare "#" has
        // an empty place and counts as found.
        if (!row.text.empty() && row.text.front() == '#') {
            if (!placesRead)
                places = PlacesBelow(root);
            placesRead = true;
            const std::string place = row.text.substr(1);
            row.samePage = true;
            row.type = "Local";
            row.target = row.text;
            row.placeFound =
                place.empty() || places.count(place) || places.count(DecodePercentEscapes(place));
        }
        // rows.size() is the index this row is about to get. An address already in the map keeps
        // its first index, so when rows 0, 3 and 5 share a target, 3 and 5 both refer to 0 and a
        // repeat never refers to another repeat.
        const auto [earlier, first] = firstRowOf.try_emplace(row.target, static_cast<int>(rows.size()));
        if (!first) {
            row.sameAs = earlier->second;
            row.type = rows[earlier->second].type;
        }
        const bool repeat = row.sameAs >= 0;
        rows.push_back(std::move(row));
        n = repeat ? CPageTree::NextAfterSubtree(n, root) : CPageTree::NextInOrder(n, root);
    }
    return rows;
}

std::string LocalLinkPath(const std::string& target)
{
    std::string path = StripFileUrlPrefix(target);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // Existence is tested on the path as written first, so a file whose name really contains "%20"
    // is not decoded away. Otherwise "/site/a%20b.html#top" becomes "/site/a b.html#top", and the
    // cut below leaves "/site/a b.html".
    if (!FileExists(path, 0))
        path = DecodePercentEscapes(path);
    const size_t hash = path.rfind('#');
    if (hash != std::string::npos && hash != 0)
        path.erase(hash);
    return path;
}

std::string TestLinkRow(const LinkRow& row, bool checkRemote)
{
    // Must come before the "Local" test: these rows have that type too, and "#top" would be looked
    // up as a file.
    if (row.samePage)
        return row.placeFound ? "Good" : "Broken";
    if (row.type == "Local")
        return FileExists(LocalLinkPath(row.target), 0) ? "Good" : "Broken";
    if (row.type == "Remote" && checkRemote) {
        switch (ProbeUrlTarget(row.target)) {
        case UrlProbe::Exists:
            return "Good";
        case UrlProbe::Missing:
            return "Broken";
        case UrlProbe::NoAnswer:
            return kNoAnswer;
        }
    }
    // Script and mail links end here, as do remote ones when checkRemote is off.
    return "N/A";
}

LinkSummary SummarizeLinks(const std::vector<LinkRow>& rows)
{
    LinkSummary s;
    for (const LinkRow& row : rows) {
        ++s.total;
        const bool broken = row.status == "Broken";
        if (row.type == "Remote") {
            ++s.remote;
            s.remoteBroken += broken;
        } else {
            // Script and mail rows are counted as local, so remote and local always add up to
            // total.
            ++s.local;
            s.localBroken += broken;
        }
    }
    return s;
}

std::string RemoteBrokenText(const LinkSummary& summary, bool checkRemote)
{
    return checkRemote ? std::to_string(summary.remoteBroken) : "-";
}

void CLinkCheck::Start(std::vector<LinkRow> rows, bool checkRemote, ResultFn onResult, DoneFn onDone,
                       TestingFn onTesting)
{
    // The lambda is mutable because it writes each status into its own rows; the caller's list is
    // not changed and learns the results only through onResult.
    m_worker.Start([rows = std::move(rows), checkRemote, onResult = std::move(onResult),
                    onDone = std::move(onDone),
                    onTesting = std::move(onTesting)](const std::function<bool()>& stopRequested) mutable {
        bool completed = true;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (stopRequested()) {
                completed = false;
                break;
            }
            LinkRow& row = rows[i];
            if (row.sameAs >= 0) {
                // sameAs is a smaller index, so that row already has its status and a repeated
                // address is tested just once per check.
                row.status = rows[row.sameAs].status;
            } else {
                if (onTesting && checkRemote && row.type == "Remote")
                    onTesting(static_cast<int>(i));
                row.status = TestLinkRow(row, checkRemote);
            }
            if (onResult)
                onResult(static_cast<int>(i), row.status);
        }
        if (onDone)
            onDone(completed);
    });
}
