/*
 * Moves links between the form a page writes and the form elements hold, and supplies small
 * helpers for tag rows and keywords. Setting a file reference goes through StoreFileReference,
 * which makes it absolute against the page folder. Saving goes the other way: WriteLinkValue and
 * WriteLinkAttribute share WrittenLink, which makes the link relative to the folder of the file
 * being written. Links may arrive in quotes, so these functions strip them first and add their own
 * at the end.
 */
#include "elements/ElementClass.h"

#include <algorithm>
#include <string_view>

#include "text/Source.h"
#include "model/RazoruDoc.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

const std::string kFlagSet = "1";

TagTableEntry WithTagCode(const TagTableEntry& row, int code)
{
    TagTableEntry forced = row;
    forced.code = code;
    return forced;
}

bool IsOneBoxTag(int code)
{
    static constexpr int kOneBox[] = {TAG_P,   TAG_HR,    TAG_BR,     TAG_NOBR,     TAG_APPLET,  TAG_EMBED,
                                      TAG_OBJECT, TAG_IMG, TAG_INPUT, TAG_SELECT, TAG_TEXTAREA, TAG_MARQUEE, 0};
    return IsTagInList(code, kOneBox);
}

// The first match wins, so the order of keywords decides between those with a common beginning.
// With TOP and MIDDLE, the quoted value "mid" becomes MID, three characters are compared and the
// result is 1; MIDDLEX also gives 1, since only six are compared.
int MatchKeywordPrefix(const std::string& value, std::span<const char* const> keywords)
{
    std::string text = value;
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    if (text.size() > 20)
        text.resize(20);
    // An empty text would compare zero characters below and match the first keyword.
    if (text.empty())
        return -1;
    UpperCaseName(text);
    for (size_t i = 0; i < keywords.size(); ++i) {
        std::string keyword = keywords[i];
        UpperCaseName(keyword);
        const size_t n = std::min(keyword.size(), text.size());
        if (std::string_view(keyword).substr(0, n) == std::string_view(text).substr(0, n))
            return static_cast<int>(i);
    }
    return -1;
}

std::string PageFolderOf(CElement& element)
{
    return element.GetPageFolder();
}

std::string StoreFileReference(CElement& element, const std::string& value, FileReferenceRule rule)
{
    const std::string v = StripQuotes(value);
    std::string stored = rule.stripWhenKept ? v : value;
    // A root-relative link names a place on the site's server, not in the
    // page's folder: it is kept as written.
    const bool rootRelative = !v.empty() && (v[0] == '/' || v[0] == '\\');
    if (!v.empty() && !rootRelative && v.find(':') == std::string::npos && element.GetTreeNode()) {
        const std::string folder = StripQuotes(PageFolderOf(element));
        if (!folder.empty())
            stored = "\"" + MakeAbsoluteLink(folder, v) + "\"";
        else if (!rule.needFolder)
            stored = "\"" + v + "\"";
    }
    if (rule.dropFileScheme && ClassifyLink(stored) == LINK_LOCAL_FILE) {
        const std::string bare = StripQuotes(stored);
        std::string prefix = bare.substr(0, 7);
        UpperCaseName(prefix);
        if (prefix == "FILE://")
            stored = "\"" + bare.substr(7) + "\"";
    }
    return stored;
}

namespace {

// WriteLinkValue for a link already taken out of its quotes (not empty).
std::string WrittenLink(CElement& element, const CSource& out, std::string link)
{
    const std::string asRead = link;
    std::replace(link.begin(), link.end(), '\\', '/');
    // Taken after the backslashes are turned, so that a change of slashes alone does not count as
    // a move below.
    const std::string slashed = link;
    const bool selectionOnly = element.GetDocument() && element.GetDocument()->m_bWriteSelectionOnly;
    if (out.m_bDerivedCopy || selectionOnly) {
        // Only a path with a single leading slash becomes a file address; relative links and those
        // that start with "//" stay as they are.
        if (!link.empty() && link.front() == '/' && link.rfind("//", 0) != 0 && !PageFolderOf(element).empty())
            link = MakeFileUrl(link);
    } else {
        std::string folder;
        // The cut keeps the last slash: /home/a/b.html gives /home/a/. A target path without a
        // forward slash falls back to the page folder.
        const size_t slash = out.m_strTargetPath.rfind('/');
        if (slash != std::string::npos)
            folder = out.m_strTargetPath.substr(0, slash + 1);
        else
            folder = StripQuotes(PageFolderOf(element));
        if (!folder.empty())
            link = MakeRelativeLink(folder, link);
    }
    // A link the save does not move is written as the page had it: a blank
    // or a backslash in it means the same address to a browser.
    if (link == slashed)
        link = asRead;
    else if (out.IsPlainMode() && link.find(' ') != std::string::npos) {
        // Reached only by a link that was changed above: a resulting my pic.gif is written
        // my%20pic.gif.
        std::string escaped;
        escaped.reserve(link.size() + 8);
        for (char c : link) {
            if (c == ' ')
                escaped += "%20";
            else
                escaped += c;
        }
        link = std::move(escaped);
    }
    // A double quote inside the link would end a double-quoted value early.
    const char quote = link.find('"') == std::string::npos ? '"' : '\'';
    link.insert(link.begin(), quote);
    link += quote;
    return link;
}

} // namespace

std::string WriteLinkValue(CElement& element, const CSource& out, const std::string& value)
{
    std::string link = StripQuotes(value);
    // The value itself goes back, so an empty pair of quotes stays a pair.
    if (link.empty())
        return value;
    return WrittenLink(element, out, std::move(link));
}

void WriteLinkAttribute(CElement& element, CSource& out, std::string_view name, const std::string& value)
{
    std::string link = StripQuotes(value);
    // An empty link read as such (its quotes held) is still a link.
    if (link.empty() && value.empty())
        return;
    out.AppendText(" ", CSource::NormalColor(), PIECE_TEXT);
    out.AppendText(name, CSource::AttributeColor(), PIECE_MARKUP);
    out.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
    out.AppendText(link.empty() ? std::string("\"\"") : WrittenLink(element, out, std::move(link)),
                   SOURCE_COLOR_VALUE, PIECE_TEXT);
}
