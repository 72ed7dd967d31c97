/*
 * Scans HTML and script text directly, without building a tree of elements. Most searches run on
 * an upper-cased or lower-cased copy while results are cut from the original text, so both must
 * keep the same byte positions. The file readers load bytes and hand them to the in-memory
 * scanners: attribute collection cuts out one tag at a time, and style reading passes on a single
 * block. The tag-code tests at the end only look codes up in fixed lists. Nothing is kept between
 * calls.
 */
#include "util/HtmlScan.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "util/AsciiText.h"
#include "util/FileHelpers.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"

namespace {

// Codes of the tag table for the tags named below.
namespace tag {
// These values must agree with the tag table; a code that differs would simply not be found by the
// list tests below, with no error.
constexpr int ADDRESS = 5001, BLOCKQUOTE = 5008, CENTER = 5013, DD = 5022, DL = 5023, DT = 5024, DIV = 5025,
              FORM = 5030, H1 = 5033, H2 = 5034, H3 = 5035, H4 = 5036, H5 = 5037, H6 = 5040, IMG = 5045,
              LI = 5052, MARQUEE = 5053, MENU = 5055, OL = 5061, P = 5063, PRE = 5070, TEXTAREA = 5093,
              TABLE = 5094, TD = 5096, TH = 5097, TR = 5098, UL = 5106, LISTING = 5114, THEAD = 5141,
              TBODY = 5142, TFOOT = 5143;
} // namespace tag

// Holds every tag of kFlowBlockTags and of kBoxStyledTags, plus the table parts. Lists, quotes and
// table cells are here but not in kBoxStyledTags.
constexpr std::array kBlockTags = {
    tag::ADDRESS, tag::BLOCKQUOTE, tag::CENTER, tag::DD,    tag::DL,    tag::DT,      tag::DIV,
    tag::FORM,    tag::H1,         tag::H2,     tag::H3,    tag::H4,    tag::H5,      tag::H6,
    tag::IMG,     tag::LI,         tag::MARQUEE, tag::MENU, tag::OL,    tag::P,       tag::PRE,
    tag::TEXTAREA, tag::TABLE,     tag::TD,     tag::TH,    tag::TR,    tag::UL,      tag::LISTING,
    tag::THEAD,   tag::TBODY,      tag::TFOOT,
};

constexpr std::array kBoxStyledTags = {
    tag::ADDRESS, tag::DIV, tag::FORM, tag::H1,      tag::H2, tag::H3,       tag::H4,
    tag::H5,      tag::H6,  tag::IMG,  tag::MARQUEE, tag::P,  tag::TEXTAREA, tag::TABLE,
};

// How far GetBufferTextKind looks for bytes that only binary files hold.
constexpr size_t kBinaryProbeBytes = 8000;

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

bool ContainsAt(std::string_view text, size_t pos, std::string_view part)
{
    // The bound on pos is needed because substr throws when it starts past the end; pos equal to
    // the size is allowed and matches only an empty part.
    return pos <= text.size() && text.substr(pos, part.size()) == part;
}

size_t SkipSpaces(std::string_view text, size_t pos)
{
    while (pos < text.size() && ascii::IsSpace(text[pos]))
        ++pos;
    // The result can equal text.size(), so callers must test it before indexing.
    return pos;
}

// Page files, by their extension.
bool IsPageFileName(const std::string& path)
{
    const std::string name = StripQuotes(ascii::TrimRight(path));
    const size_t dot = name.rfind('.');
    // A text that is only an extension, such as ".htm", does not count as a page.
    if (dot == std::string::npos || dot == 0)
        return false;
    const std::string extension = AsciiUpper(std::string_view(name).substr(dot));
    return extension == ".HTML" || extension == ".HTM" || extension == ".ASP";
}

// After "<" + tag (upper case) at pos of the upper-cased text: the position
// past the name when it is followed by white space or ">", else npos.
size_t MatchTagName(std::string_view upper, size_t pos, std::string_view tag)
{
    if (!ContainsAt(upper, pos, tag))
        return std::string_view::npos;
    const size_t after = pos + tag.size();
    // The character after the name keeps "TD" from matching "<TDX>". A name at the very end of the
    // text, or one followed by "/", does not match either.
    if (after < upper.size() && (ascii::IsSpace(upper[after]) || upper[after] == '>'))
        return after;
    return std::string_view::npos;
}

// Whether text holds a tag as browsers read one: "<" with a letter (or "/"
// and a letter) and a ">" before the next "<", a comment or declaration
// ("<!"), a processing instruction ("<?") or a server block ("<%").
bool HoldsTag(std::string_view text)
{
    // Each "<" is tried in turn, so one that opens nothing, as in "a < b", does not hide a tag
    // further on.
    for (size_t lt = text.find('<'); lt != std::string_view::npos; lt = text.find('<', lt + 1)) {
        size_t p = lt + 1;
        if (p < text.size() && (text[p] == '%' || text[p] == '?'))
            return true;
        if (p < text.size() && text[p] == '!' && text.find('>', p) != std::string_view::npos)
            return true;
        if (p < text.size() && text[p] == '/')
            ++p;
        if (p >= text.size() || !ascii::IsAlpha(text[p]))
            continue;
        // Stopping at "<" too makes "<b <i>" fail at its first "<" and succeed at its second.
        const size_t gt = text.find_first_of("<>", p);
        if (gt != std::string_view::npos && text[gt] == '>')
            return true;
    }
    return false;
}

} // namespace

bool IsStrayControl(unsigned char c)
{
    // Bytes from 0x20 up are not stray, so those of UTF-8 and Windows-1252 letters pass.
    return c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' && c != 0x1A;
}

int GetBufferTextKind(const char* text, size_t length)
{
    const std::string_view s(text, length);
    // Only the byte checks are limited to the probe; the search for a tag covers the whole text.
    const size_t probe = std::min(length, kBinaryProbeBytes);
    bool strayControl = false;
    for (size_t i = 0; i < probe; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0)
            return TEXT_BINARY;
        // Only remembered here, because a tag found later outweighs a stray control byte, while a
        // NUL decides at once.
        strayControl = strayControl || IsStrayControl(c);
    }
    if (HoldsTag(s))
        return TEXT_HTML;
    return strayControl ? TEXT_BINARY : TEXT_PLAIN;
}

int GetTextKind(const std::string& text)
{
    return GetBufferTextKind(text.data(), text.size());
}

int IsClosingAttributeQuote(std::string_view text, size_t q)
{
    const size_t n = text.size();
    if (q >= n || !IsQuote(text[q]))
        return 0;
    // The "=" of the attribute, or of the one before when nothing but
    // value characters lie between them.
    size_t e = text.rfind('=', q);
    // With no "=" before it, the quote is taken as a delimiter.
    if (e == std::string_view::npos)
        return 1;
    // In href="a?b=c" the nearest "=" before the closing quote belongs to the value. Walking back
    // without meeting white space reaches the "=" after href, which is the one wanted.
    for (size_t i = e; i-- > 0;) {
        if (ascii::IsSpace(text[i]))
            break;
        if (text[i] == '=') {
            e = i;
            break;
        }
    }
    // The first quote after the "=" opens the value; when that is q itself, nothing was open
    // before it.
    size_t o = e;
    while (o < q && !IsQuote(text[o]))
        ++o;
    if (o == q)
        return 1; // the opening quote
    // A closing quote must be followed by a blank, tab, line break or ">", or end the text. The
    // apostrophe in alt="it's" is followed by "s" and so belongs to the value.
    if (q + 1 < n) {
        const char next = text[q + 1];
        if (next != '\r' && next != '\n' && next != ' ' && next != '\t' && next != '>')
            return 0;
    }
    // Pair the quotes from the opening one up to q, nested quotes of the
    // other kind included.
    char current = text[o];
    // current is the quote now open and the stack holds those around it, starting with one extra
    // copy of the opening quote. A plain "abc" therefore ends with an empty stack.
    std::vector<char> stack{current};
    for (size_t i = o + 1; i <= q; ++i) {
        if (!IsQuote(text[i]))
            continue;
        if (text[i] == current) {
            // The value was already closed before this quote; back() must not be called on an
            // empty stack.
            if (stack.empty())
                continue;
            current = stack.back();
            stack.pop_back();
        } else {
            stack.push_back(current);
            current = text[i];
        }
    }
    // The opening quote is closed, or nesting is back at its level.
    if (stack.size() <= 1)
        return 1;
    // In alt="dogs' home" the apostrophe raises the size from 1 to 2 and the last double quote,
    // differing from current, raises it to 3. That is the case of one unpaired quote, examined
    // below; other sizes mean q is nested.
    if (stack.size() != 3)
        return 0;
    // One quote left open: q closes the value when the tag or line ends
    // before a quote of the other kind.
    for (size_t i = q + 1; i < n; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n' || c == '>')
            return 1;
        if (IsQuote(c) && c != text[q])
            break;
    }
    if (text[q] != '"')
        return 0;
    // Link values may hold stray quotes: a double quote ends SRC and HREF.
    size_t end = e;
    // Walks back from the "=" over blanks to the end of the attribute name, then over the name to
    // its start. In href="dogs' home" title='x' the scan above stops at the quote of title, and
    // the name HREF decides that q closes the value.
    while (end > 0 && IsBlankOrTab(text[end - 1]))
        --end;
    size_t start = end;
    while (start > 0 && !IsBlankOrTab(text[start - 1]))
        --start;
    if (start < 2)
        return 0; // no blank before the name, or only at position 0
    const std::string name = AsciiUpper(text.substr(start, end - start));
    return name == "SRC" || name == "HREF" ? 1 : 0;
}

std::string GetTagAttributeValue(const std::string& tagText, const std::string& name)
{
    const std::string wanted = AsciiUpper(name);
    if (wanted.empty())
        return {};
    const std::string upper = AsciiUpper(tagText);
    size_t eq = std::string::npos;
    // The search starts at 1 so that pos - 1 exists. A hit counts only with white space before it
    // and "=" after it, so a name that merely occurs inside a value is usually passed over and the
    // search goes on.
    for (size_t pos = upper.find(wanted, 1); pos != std::string::npos; pos = upper.find(wanted, pos + 1)) {
        if (!ascii::IsSpace(upper[pos - 1]))
            continue;
        const size_t after = SkipSpaces(upper, pos + wanted.size());
        if (after < upper.size() && upper[after] == '=') {
            eq = after;
            break;
        }
    }
    if (eq == std::string::npos)
        return {};
    const std::string rest = ascii::TrimLeft(std::string_view(tagText).substr(eq + 1));
    if (rest.empty())
        return {};

    size_t end = std::string::npos;
    // The first white space is the provisional end, which is final for an unquoted value followed
    // by another attribute.
    for (size_t i = 0; i < rest.size(); ++i)
        if (ascii::IsSpace(rest[i])) {
            end = i;
            break;
        }
    if (IsQuote(rest[0])) {
        for (size_t i = 1; i < rest.size(); ++i) {
            if (rest[i] != rest[0])
                continue;
            const bool last = i + 1 == rest.size();
            // A quote of the same kind inside the value is passed over unless white space, ">" or
            // the end follows. For "a b" in quotes the provisional end is 2, and the closing quote
            // at 4 moves it to 5, just past the quote.
            if (last || ascii::IsSpace(rest[i + 1]) || rest[i + 1] == '>') {
                if (end == std::string::npos || end < i + 1)
                    end = i + 1;
                break;
            }
        }
    }
    // Without white space or a closing quote the value runs up to ">": "b>" gives "b". With no ">"
    // either, or with nothing before it, the result is empty.
    if (end == std::string::npos || end == 0) {
        end = rest.find('>');
        if (end == std::string::npos || end == 0)
            return {};
    }
    return rest.substr(0, end);
}

void CollectTagAttributeValues(const std::string& path, const std::string& tagName,
                               const std::string& attributeName, std::vector<std::string>& values)
{
    if (attributeName.empty() || !IsPageFileName(path) || !FileExists(path, 1))
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Tags are searched in the upper-cased copy, but values are cut from text and so keep their
    // letter case.
    const std::string upper = AsciiUpper(text);
    const std::string start = "<" + AsciiUpper(tagName);
    const std::string attribute = AsciiUpper(attributeName);
    for (size_t pos = upper.find(start); pos != std::string::npos; pos = upper.find(start, pos)) {
        const size_t close = upper.find('>', pos);
        if (close == std::string::npos)
            break;
        // The value comes back with its quotes, so they are removed before the test for emptiness;
        // a value of "" adds nothing.
        const std::string value =
            StripQuotes(GetTagAttributeValue(text.substr(pos, close + 1 - pos), attribute));
        if (!value.empty())
            values.push_back(value);
        // Going on after the ">" guarantees progress and keeps the next search out of this tag.
        pos = close + 1;
    }
}

std::string ExtractTagContent(const char* buffer, size_t length, const std::string& tagName, bool includeTags)
{
    const std::string_view text(buffer, length);
    const std::string upper = AsciiUpper(text);
    const std::string name = AsciiUpper(tagName);
    std::string result;
    bool first = true;
    size_t pos = 0;
    for (size_t lt = upper.find('<'); lt != std::string::npos; lt = upper.find('<', pos)) {
        pos = lt + 1;
        // Blanks between "<" and the name are accepted. An end tag does not match here, since "/"
        // is neither white space nor part of the name.
        const size_t afterName = MatchTagName(upper, SkipSpaces(upper, lt + 1), name);
        if (afterName == std::string::npos)
            continue;
        const size_t gt = upper.find('>', afterName);
        // No ">" from here on means that no later start tag could be complete either.
        if (gt == std::string::npos)
            break;
        // The end tag: "</", blanks, the name, blanks, ">".
        size_t endStart = std::string::npos;
        size_t endAfter = 0;
        // The first matching end tag closes the piece, without counting nested elements: for DIV,
        // "<DIV>a<DIV>b</DIV>c</DIV>" gives "a<DIV>b".
        for (size_t k = upper.find("</", gt + 1); k != std::string::npos; k = upper.find("</", k + 2)) {
            size_t m = MatchTagName(upper, SkipSpaces(upper, k + 2), name);
            if (m == std::string::npos)
                continue;
            m = SkipSpaces(upper, m);
            if (m < upper.size() && upper[m] == '>') {
                endStart = k;
                endAfter = m + 1;
                break;
            }
        }
        if (endStart == std::string::npos)
            continue; // no end tag: no piece
        const size_t pieceStart = includeTags ? lt : gt + 1;
        const size_t pieceEnd = includeTags ? endAfter : endStart;
        // A flag rather than a test for an empty result, so that an empty first piece still gets
        // its separator: pieces "" and "b" give "\nb".
        if (!first)
            result += '\n';
        result.append(text.substr(pieceStart, pieceEnd - pieceStart));
        first = false;
        // Resuming after the end tag keeps start tags inside this piece from giving pieces of
        // their own.
        pos = endAfter;
    }
    return result;
}

std::string ReadStyleTagFromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string bytes(10000, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A shorter file fills only part of the buffer, so the count actually read is passed on, not
    // the buffer's size. A STYLE element whose end tag lies beyond the buffer gives nothing.
    const auto count = static_cast<size_t>(in.gcount());
    if (count <= 10)
        return {};
    return ExtractTagContent(bytes.data(), count, "STYLE", false);
}

std::string ParseScriptFunctionName(const std::string& declaration, int& isJavaScript)
{
    const std::string lower = AsciiLower(declaration);
    // Looked for before "sub ", so a text holding both is treated as a function. The position is
    // found in the lower-cased copy, but the name is cut from declaration with its letter case.
    size_t found = lower.find("function ");
    if (found != std::string::npos) {
        isJavaScript = 1;
        // 9 is the length of "function ". "function Foo(a, b) {" gives "Foo(a, b)".
        const std::string rest = ascii::TrimLeft(std::string_view(declaration).substr(found + 9));
        size_t end = rest.find(')');
        if (end != std::string::npos)
            return ascii::TrimRight(rest.substr(0, end + 1));
        end = rest.find('{');
        if (end == std::string::npos)
            end = rest.find_first_of("\r\n");
        // end may still be npos here, in which case substr takes all of the rest.
        return ascii::TrimRight(rest.substr(0, end));
    }
    // Set before the search, so it is 0 as well when neither keyword is found.
    isJavaScript = 0;
    found = lower.find("sub ");
    if (found == std::string::npos)
        return {};
    const std::string rest = ascii::TrimLeft(std::string_view(declaration).substr(found + 4));
    const size_t end = rest.find(')');
    if (end != std::string::npos)
        return ascii::TrimRight(rest.substr(0, end + 1));
    return ascii::TrimRight(rest.substr(0, rest.find_first_of("\r\n")));
}

int IsBlockTag(int tagCode)
{
    return std::find(kBlockTags.begin(), kBlockTags.end(), tagCode) != kBlockTags.end() ? 1 : 0;
}

int IsBoxStyledTag(int tagCode)
{
    return std::find(kBoxStyledTags.begin(), kBoxStyledTags.end(), tagCode) != kBoxStyledTags.end() ? 1 : 0;
}

int WordListContains(const std::string& word, const std::string& list)
{
    if (word == ".")
        return 0;
    const std::string wanted = AsciiUpper(word);
    const std::string words = AsciiUpper(ascii::Trim(list));
    // The whole list is read twice, once per separator. In "Times New Roman,Arial" the comma pass
    // finds "Times New Roman" and the blank pass finds "New".
    for (char separator : {',', ' '}) {
        std::string rest = words;
        // An empty word, with the separator at position 0, ends the pass; what is left is then
        // compared as a whole.
        for (size_t p = rest.find(separator); p != std::string::npos && p >= 1; p = rest.find(separator)) {
            // Compares exactly the p characters before the separator, so the start of a longer
            // word is no match.
            if (rest.compare(0, p, wanted) == 0)
                return 1;
            rest = ascii::TrimLeft(std::string_view(rest).substr(p + 1));
        }
        // The last word has no separator after it and is compared here.
        if (rest == wanted)
            return 1;
    }
    return 0;
}

std::string ReverseString(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    size_t end = text.size();
    while (end > 0) {
        // Step back over continuation bytes to the start of the character.
        size_t start = end - 1;
        // A UTF-8 character has at most 4 bytes, so the step back stops there even in a long run
        // of continuation bytes.
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 4)
            --start;
        size_t length = 0;
        // The decoded character must end exactly at end. For "a" followed by a stray 0x80, the
        // step back reaches "a", whose length of 1 falls short, so 0x80 is copied alone.
        if (DecodeUtf8(text, start, &length) == kInvalidUtf8 || start + length != end)
            start = end - 1; // a stray byte stands for itself
        result.append(text, start, end - start);
        end = start;
    }
    return result;
}

bool IsFlowBlockTag(int tagCode)
{
    // This is kBlockTags without IMG, MARQUEE, TEXTAREA, TABLE and the table's rows, cells and
    // sections. A tag added to one list needs a decision about the other.
    static constexpr std::array kFlowBlockTags = {
        tag::ADDRESS, tag::BLOCKQUOTE, tag::CENTER, tag::DD, tag::DL, tag::DT, tag::DIV,
        tag::FORM,    tag::H1,         tag::H2,     tag::H3, tag::H4, tag::H5, tag::H6,
        tag::LI,      tag::MENU,       tag::OL,     tag::P,  tag::PRE, tag::UL, tag::LISTING,
    };
    return std::find(kFlowBlockTags.begin(), kFlowBlockTags.end(), tagCode) != kFlowBlockTags.end();
}
