#include "html/TagLexer.h"

#include <unordered_set>

#include "model/AttributeValues.h"
#include "model/TagTable.h"
#include "util/AsciiText.h"
#include "util/HtmlScan.h"

namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

} // namespace

CTagLexer::CTagLexer(const CTagTables* tables) : m_pTables(tables) {}

std::string CTagLexer::ComponentTagName() const
{
    if (m_pTables)
        if (const TagTableEntry* row = m_pTables->FindTagByCode(TAG_RAZADI))
            return row->name;
    return "RAZADI";
}

void CTagLexer::LookUpAttributeCodes(std::vector<ParsedAttribute>& attributes) const
{
    for (ParsedAttribute& row : attributes) {
        UpperCaseName(row.name);
        row.code = m_pTables ? m_pTables->FindAttributeCodeAnyCase(row.name) : 0;
    }
    // A name written twice keeps its first value, as browsers do. Tags
    // have few attributes: each name is compared with the ones before it,
    // and only a tag with very many of them uses a set.
    const size_t count = attributes.size();
    if (count < 2)
        return;
    std::unordered_set<std::string> seen;
    if (count > 16)
        seen.reserve(count);
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        bool repeated = false;
        if (count > 16)
            repeated = !seen.insert(attributes[i].name).second;
        else
            for (size_t k = 0; k < kept && !repeated; ++k)
                repeated = attributes[k].name == attributes[i].name;
        if (repeated)
            continue;
        if (kept != i)
            attributes[kept] = std::move(attributes[i]);
        ++kept;
    }
    attributes.resize(kept);
}

int CTagLexer::ReadTag(size_t& pos, std::string_view text, std::string& tagName,
                       std::vector<ParsedAttribute>& attributes) const
{
    // A blank right after the "<" starts no tag, as in browsers.
    const size_t n = text.size();
    const size_t p = pos + 1;
    tagName.clear();
    attributes.clear();
    const char c1 = p < n ? text[p] : '\0';
    const char c2 = p + 1 < n ? text[p + 1] : '\0';
    const char c3 = p + 2 < n ? text[p + 2] : '\0';

    if (c1 == '%') {
        // The server script's text is left for the element built for it.
        tagName = "%";
        pos = p + 1;
        return 1;
    }

    size_t q = p;
    int result = 0;
    bool comment = false;
    if (c1 == '!' && c2 == '-' && c3 == '-') {
        // The program's component is written as a comment that holds a
        // tag: "<!--RAZADI ...-->" reads as a tag with attributes.
        const std::string component = ComponentTagName();
        if (AsciiUpper(text.substr(p + 3, component.size())) == component) {
            q = p + 3;
            result = ReadTagNameAndAttributes(q, text, tagName, attributes);
        } else {
            comment = true;
            result = ReadComment(q, text, tagName, attributes);
        }
    } else if (c1 == '?') {
        comment = true;
        result = ReadProcessingInstruction(q, text, tagName, attributes);
    } else if (c1 == '!' && (c2 == 'D' || c2 == 'd') && (c3 == 'O' || c3 == 'o')) {
        result = ReadDoctype(q, text, tagName, attributes);
        if (!result) { // "<!DO..." that is no declaration: an ordinary tag
            q = p;
            result = ReadTagNameAndAttributes(q, text, tagName, attributes);
        }
    } else if (c1 == '!' || (c1 >= 'A' && c1 <= 'Z') || (c1 >= 'a' && c1 <= 'z')) {
        result = ReadTagNameAndAttributes(q, text, tagName, attributes);
        if (!result && c1 != '!') {
            // A start tag the text ends in: browsers show nothing of it.
            tagName.clear();
            attributes.clear();
            pos = n;
            return 2;
        }
    }
    if (!result) {
        pos = p;
        return 0;
    }
    pos = q;
    if (!comment)
        LookUpAttributeCodes(attributes);
    return 1;
}

int CTagLexer::ReadTagNameAndAttributes(size_t& pos, std::string_view text, std::string& tagName,
                                        std::vector<ParsedAttribute>& attributes) const
{
    // The states browsers read a start tag in: the name runs to a blank,
    // "/" or ">"; an attribute name to a blank, "/", ">" or "="; a quoted
    // value to its own quote; an unquoted value to a blank or ">". Any other
    // character, quotes and "<" included, belongs to the name or value it
    // stands in, and an attribute that follows a quoted value with no blank
    // between starts there.
    const size_t n = text.size();
    tagName.clear();
    attributes.clear();
    size_t i = pos;
    while (i < n && !IsBlank(text[i]) && text[i] != '/' && text[i] != '>')
        ++i;
    if (i == pos)
        return 0;
    tagName.assign(text.substr(pos, i - pos));
    for (;;) {
        // Before an attribute name.
        while (i < n && (IsBlank(text[i]) || text[i] == '/'))
            ++i;
        if (i >= n)
            return 0;
        if (text[i] == '>') {
            pos = i + 1;
            return 1;
        }
        // The name; a "=" that starts it belongs to it.
        const size_t nameStart = i++;
        while (i < n && !IsBlank(text[i]) && text[i] != '/' && text[i] != '>' && text[i] != '=')
            ++i;
        attributes.push_back({0, std::string(text.substr(nameStart, i - nameStart)), {}});
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i >= n)
            return 0;
        if (text[i] != '=')
            continue;
        ++i;
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i >= n)
            return 0;
        std::string& value = attributes.back().value;
        if (IsQuote(text[i])) {
            // Kept with its quotes as written.
            const size_t close = text.find(text[i], i + 1);
            if (close == kNone)
                return 0;
            value.assign(text.substr(i, close + 1 - i));
            i = close + 1;
        } else if (text[i] != '>') {
            // Put in quotes, so that stripping one pair gives it back.
            const size_t start = i;
            while (i < n && !IsBlank(text[i]) && text[i] != '>')
                ++i;
            value = QuotedAttributeValue(text.substr(start, i - start));
        }
    }
}

int CTagLexer::ReadComment(size_t& pos, std::string_view text, std::string& tagName,
                           std::vector<ParsedAttribute>& attributes) const
{
    // From the "!" of "<!--". The text is kept exactly as written. As in
    // browsers, "<!-->" and "<!--->" are empty comments, "--!>" ends one as
    // well as "-->", and a comment with no end runs to the end of the text.
    tagName = "!--";
    attributes.clear();
    const size_t start = pos + 3;
    size_t contentEnd = text.size();
    size_t after = text.size();
    if (text.substr(start, 1) == ">") {
        contentEnd = start;
        after = start + 1;
    } else if (text.substr(start, 2) == "->") {
        contentEnd = start;
        after = start + 2;
    } else {
        for (size_t at = text.find("--", start); at != kNone; at = text.find("--", at + 1)) {
            if (text.substr(at + 2, 1) == ">") {
                contentEnd = at;
                after = at + 3;
                break;
            }
            if (text.substr(at + 2, 2) == "!>") {
                contentEnd = at;
                after = at + 4;
                break;
            }
        }
    }
    if (contentEnd > start)
        attributes.push_back({ATTR_CONTENT, {}, std::string(text.substr(start, contentEnd - start))});
    pos = after;
    return 1;
}

int CTagLexer::ReadProcessingInstruction(size_t& pos, std::string_view text, std::string& tagName,
                                         std::vector<ParsedAttribute>& attributes) const
{
    // From the "?" of "<?": the text up to "?>" (or, with none, the first
    // ">"; with neither, the end), as written, ending "?" included.
    tagName = "?";
    attributes.clear();
    const size_t start = pos + 1;
    size_t end = text.find("?>", start);
    end = end != kNone ? end + 1 : text.find('>', start);
    if (end == kNone)
        end = text.size();
    if (end > start)
        attributes.push_back({ATTR_CONTENT, {}, std::string(text.substr(start, end - start))});
    pos = end < text.size() ? end + 1 : end;
    return 1;
}

int CTagLexer::ReadDoctype(size_t& pos, std::string_view text, std::string& tagName,
                           std::vector<ParsedAttribute>& attributes) const
{
    tagName.clear();
    attributes.clear();
    // Only a declaration that stands here and ends counts: anything else
    // is read as an ordinary tag, so that no text is skipped unread.
    if (!ascii::StartsWithNoCase(text.substr(pos), "!DOCTYPE"))
        return 0;
    if (text.find('>', pos) == kNone)
        return 0;
    std::string ignored;
    ReadUntil(pos, text, ignored, '>');
    tagName = "!DOCTYPE";
    return 1;
}

int CTagLexer::ReadUntil(size_t& pos, std::string_view text, std::string& out, char stop)
{
    const size_t n = text.size();
    size_t p = pos;
    while (p < n && (text[p] == ' ' || text[p] == '\r' || text[p] == '\n'))
        ++p;
    const size_t found = p < n ? text.find(stop, p) : kNone;
    if (found == kNone) {
        out.clear();
        pos = n;
        return 1;
    }
    out.assign(text.substr(p, found - p));
    pos = found + 1;
    return 1;
}
