#include "html/TagLexer.h"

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

// Whether c has no class of its own in a tag (C_OTHER whatever the state).
bool IsPlainTagChar(char c)
{
    switch (c) {
    case '>': case '<': case '=': case '"': case '\'': case ' ': case '\t': case '\r': case '\n':
        return false;
    default:
        return true;
    }
}

// Character classes of the named-tag lexer.
enum TagClass { C_OTHER, C_GT, C_LT, C_EQ, C_DQUOTE, C_BLANK, C_SQUOTE, C_COUNT };

// States: 1 tag name, 2 blanks after it, 3 attribute name, 4 blanks after
// it, 5 just after "=", 6 unquoted value, 7 double-quoted value, 8 just after
// a closing quote, 9 blanks after a value, 10 blanks after "=", 11
// single-quoted value; 0 failure, 50 done. A negative entry runs the action
// of that number, then moves to the state of the same absolute value.
constexpr int kTagStates[12][C_COUNT] = {
    {0, 0, 0, 0, 0, 0, 0},
    {1, -50, 0, 0, 0, -2, 0},        // 1
    {-3, -50, 0, 0, 0, 2, 0},        // 2
    {3, -50, 0, -5, 0, -4, 0},       // 3
    {-3, -50, 0, 5, 0, 4, 0},        // 4
    {-6, 0, 0, 0, -7, 10, -11},      // 5
    {6, -50, 0, 6, 8, -9, 0},        // 6
    {7, 7, 7, 7, 8, 7, 7},           // 7
    {-3, -50, 0, 0, 7, -9, 11},      // 8
    {-3, -50, 0, 0, -8, 9, -11},     // 9
    {-6, 0, 0, 0, -7, 10, -11},      // 10
    {11, 11, 11, 11, 11, 11, 8},     // 11
};

// The class of the character at i in the given state. Inside a value a
// quote only delimits it where the quote scanner agrees, so quotes of the
// other kind (and stray ones) stay part of the value.
TagClass ClassifyTagChar(std::string_view text, size_t i, int state)
{
    const char c = text[i];
    switch (c) {
    case '>':
        return C_GT;
    case '<':
        return C_LT;
    case '=':
        return C_EQ;
    case ' ':
    case '\t':
    case '\r':
    case '\n':
        return C_BLANK;
    case '"':
    case '\'':
        break;
    default:
        return C_OTHER;
    }
    const TagClass quote = c == '"' ? C_DQUOTE : C_SQUOTE;
    if (state == 6) {
        const bool afterBreak = i == 0 || IsBlank(text[i - 1]) || text[i - 1] == '=';
        return afterBreak && IsClosingAttributeQuote(text, i) ? quote : C_OTHER;
    }
    if (state == 7) {
        // A quote right before "/>" (the empty-element form of XHTML
        // pages) closes the value too; without this the value would run
        // on through the rest of the page.
        if (i + 2 < text.size() && text[i + 1] == '/' && text[i + 2] == '>')
            return quote;
        const bool beforeBreak = i + 1 == text.size() || IsBlank(text[i + 1]) || text[i + 1] == '>';
        return beforeBreak && IsClosingAttributeQuote(text, i) ? quote : C_OTHER;
    }
    return quote;
}

// Character classes and states of the comment lexer (see ReadComment).
enum CommentClass { K_DASH, K_GT, K_SPACE, K_OTHER };
constexpr int kCommentStates[9][4] = {
    {0, 0, 0, 0},
    {2, 0, 0, 0},      // 1 "-"
    {3, 0, 0, 0},      // 2 "--"
    {-5, -5, 4, -5},   // 3 after "<!--"
    {-5, -5, 4, -5},   // 4 spaces before the text
    {6, 6, 5, 5},      // 5 text
    {7, 5, 5, 5},      // 6 one end mark
    {7, -8, 5, 5},     // 7 two end marks
    {0, 0, 0, 0},
};

CommentClass ClassifyCommentChar(char c)
{
    if (c == '-')
        return K_DASH;
    if (c == '>')
        return K_GT;
    if (c == ' ')
        return K_SPACE;
    return K_OTHER;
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
}

int CTagLexer::ReadTag(size_t& pos, std::string_view text, std::string& tagName,
                       std::vector<ParsedAttribute>& attributes) const
{
    const size_t n = text.size();
    size_t p = pos + 1;
    while (p < n && (text[p] == ' ' || text[p] == '\r' || text[p] == '\n'))
        ++p;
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
    } else if (c1 == '!' && (c2 == 'D' || c2 == 'd') && (c3 == 'O' || c3 == 'o')) {
        result = ReadDoctype(q, text, tagName, attributes);
        if (!result) { // "<!DO..." that is no declaration: an ordinary tag
            q = p;
            result = ReadTagNameAndAttributes(q, text, tagName, attributes);
        }
    } else if (c1 == '!' || (c1 >= 'A' && c1 <= 'Z') || (c1 >= 'a' && c1 <= 'z')) {
        result = ReadTagNameAndAttributes(q, text, tagName, attributes);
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
    const size_t n = text.size();
    const size_t start = pos;
    tagName.clear();
    attributes.clear();
    if (pos >= n)
        return 0;
    size_t nameStart = kNone;
    size_t valueStart = kNone;

    auto finishName = [&](size_t cur) {
        if (nameStart == kNone)
            return;
        attributes.push_back({0, std::string(text.substr(nameStart, cur - nameStart)), {}});
        nameStart = kNone;
    };
    // A quoted value is kept with its quotes; an unquoted one is put in
    // double quotes, so that stripping one pair gives it back as written.
    auto finishValue = [&](size_t cur) {
        if (valueStart == kNone || attributes.empty())
            return;
        const std::string_view written = text.substr(valueStart, cur - valueStart);
        std::string& value = attributes.back().value;
        if (!written.empty() && IsQuote(written.front())) {
            value = written;
            if (written.size() == 1 || !IsQuote(written.back()))
                value += '"';
        } else {
            value = "\"";
            value += written;
            value += '"';
        }
        valueStart = kNone;
    };

    int state = 1;
    for (size_t i = pos; i < n; ++i) {
        // Inside a quoted value only its own quote can end it: the bytes
        // up to the next one are all value.
        if (state == 7 || state == 11) {
            i = text.find(state == 7 ? '"' : '\'', i);
            if (i == kNone)
                return 0;
        }
        // In a name or an unquoted value, characters of no class of their
        // own keep the state: they are passed over in one loop.
        if (state == 1 || state == 3 || state == 6) {
            while (i < n && IsPlainTagChar(text[i]))
                ++i;
            if (i == n)
                return 0;
        }
        const int entry = kTagStates[state][ClassifyTagChar(text, i, state)];
        switch (entry) {
        case -2:
            tagName.append(text.substr(start, i - start));
            break;
        case -3:
            if (state == 8)
                finishValue(i);
            nameStart = i;
            break;
        case -4:
        case -5:
            finishName(i);
            break;
        case -6:
        case -7:
        case -11:
            valueStart = i;
            break;
        case -9:
            finishValue(i);
            break;
        case -50:
            if (state == 1)
                tagName.append(text.substr(start, i - start));
            else if (state == 3)
                finishName(i);
            else if (state == 6 || state == 8)
                finishValue(i);
            pos = i + 1;
            return 1;
        default:
            break;
        }
        state = entry < 0 ? -entry : entry;
        if (state == 0)
            return 0;
    }
    return 0;
}

int CTagLexer::ReadComment(size_t& pos, std::string_view text, std::string& tagName,
                           std::vector<ParsedAttribute>& attributes) const
{
    const size_t n = text.size();
    tagName.clear();
    attributes.clear();
    size_t i = pos + 1; // the first "-" after the "!"
    if (i >= n)
        return 0;
    size_t contentStart = i;
    int state = 1;
    while (i < n) {
        const int entry = kCommentStates[state][ClassifyCommentChar(text[i])];
        if (entry == -5) {
            // The text starts here. The character is looked at again as
            // text, so that an empty comment ends at its own "-->".
            tagName = "!--";
            contentStart = i;
            state = 5;
            continue;
        }
        if (entry == -8) {
            const std::string content(text.substr(contentStart, i - 2 - contentStart));
            if (!content.empty())
                attributes.push_back({ATTR_CONTENT, {}, content});
            pos = i + 1;
            return 1;
        }
        state = entry;
        if (state == 0)
            return 0;
        ++i;
    }
    return 0;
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
