/*
 * Reads style sheet files within a size limit and gathers the rules of the local sheets that a
 * sheet imports. ReadImportedRules turns each import address into a normalized path, loads it
 * through ReadStyleSheetFile and calls itself on the loaded text before parsing it. The caller's
 * seen set and rule list are shared by the whole recursion, so a path adds its rules at most once,
 * at the first import that reaches it.
 */
#include "elements/StyleSheetFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/StatusNotice.h"
#include "platform/StringTable.h"
#include "text/CssValues.h"
#include "text/StyleImports.h"
#include "util/AsciiText.h"
#include "util/LinkRules.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"

namespace {

// Keeps the trailing slash: "css/a.css" gives "css/". A bare name gives an empty folder, and
// ReadImportedRules then skips relative imports.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool ReadStyleSheetFile(const std::string& path, std::string& text)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size < kSmallestSheetBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::uintmax_t wanted = std::min(size, kLargestSheetBytes);
    std::string bytes(static_cast<size_t>(wanted), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(wanted));
    // The file may have shrunk since its size was taken, so only the bytes really read are kept.
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() < kSmallestSheetBytes)
        return false;
    if (size > kLargestSheetBytes) {
        const std::string format =
            LoadStringOr(IDS_STYLE_SHEET_CUT, "The style sheet %s is longer than 1 MB: only its first 1 MB is used.");
        const size_t mark = format.find("%s");
        ShowStatusNotice(mark == std::string::npos ? format
                                                   : format.substr(0, mark) + NameOf(path) + format.substr(mark + 2));
    }
    text = std::move(bytes);
    return true;
}

void ReadImportedRules(const std::string& text, const std::string& folder, std::set<std::string>& seen,
                       StyleRuleList& out)
{
    for (std::string address : StyleSheetImports(text)) {
        std::replace(address.begin(), address.end(), '\\', '/');
        if (address.size() > 7 && ascii::StartsWithNoCase(address, "file://"))
            address.erase(0, 7);
        else if (IsWebAddress(address) || folder.empty())
            continue;
        else
            address = MakeAbsoluteLink(folder, address);
        // The normal form makes "css/../a.css" and "a.css" one entry in seen.
        const std::string path = std::filesystem::path(address).lexically_normal().string();
        // The path is entered before the file is read, which ends import cycles and also keeps a
        // failed file from being tried again.
        if (path.size() < 4 || !ascii::EqualsNoCase(path.substr(path.size() - 4), ".css") || !seen.insert(path).second)
            continue;
        std::string imported;
        if (!ReadStyleSheetFile(path, imported))
            continue;
        const std::string importedFolder = FolderOf(path);
        // The sheets imported in turn go first, so that this sheet's own rules stand later in the
        // list and can override them.
        ReadImportedRules(imported, importedFolder, seen, out);
        StyleRuleList rules;
        ParseStyleSheet(imported, rules);
        MakeSheetUrlsAbsolute(importedFolder, rules);
        // Layout wants the rules only (which of them apply is marked).
        std::copy_if(rules.begin(), rules.end(), std::back_inserter(out),
                     [](const StyleRule& rule) { return rule.hasBlock; });
    }
}
