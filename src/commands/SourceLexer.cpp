// The source editor's lexer: searches, predicates, the colour buffer and
// the token rules.
#include "commands/SourceLexer.h"

#include <algorithm>
#include <cstring>

#include "commands/SourceEditor.h"
#include "text/Source.h"
#include "text/SourceTextControl.h"

namespace {

// Only ASCII letters change. Bytes of multi-byte UTF-8 characters pass through as they are, so
// positions and lengths stay valid.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether text at pos starts with upper (upper case), letter case ignored.
bool MatchesNoCase(std::string_view text, size_t pos, std::string_view upper)
{
    // The position is checked first because the subtraction is unsigned and would wrap for a pos
    // past the end. With 5 bytes of text and pos 4, one byte is left, so a pattern of two fails
    // here.
    if (pos > text.size() || text.size() - pos < upper.size())
        return false;
    for (size_t i = 0; i < upper.size(); ++i)
        if (Upper(text[pos + i]) != upper[i])
            return false;
    return true;
}

// The first start at or after from where text holds upper (letter case
// ignored), or npos.
size_t FindNoCase(std::string_view text, size_t from, std::string_view upper)
{
    if (upper.empty() || text.size() < upper.size())
        return std::string_view::npos;
    const char first = upper[0];
    const char firstLower = (first >= 'A' && first <= 'Z') ? static_cast<char>(first - 'A' + 'a') : first;
    // Testing the first byte in both cases skips most positions without a call to MatchesNoCase.
    // The loop's bound keeps the whole pattern inside the text.
    for (size_t i = from; i + upper.size() <= text.size(); ++i)
        if ((text[i] == first || text[i] == firstLower) && MatchesNoCase(text, i, upper))
            return i;
    return std::string_view::npos;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The last start at or before lastStart where text holds upper (letter
// case ignored), or npos. A pattern ending in two letters is looked for
// block by block: a block is searched only when its bytes hold those two
// letters side by side, a test the compiler does many bytes at a time.
size_t ReverseFindNoCase(std::string_view text, size_t lastStart, std::string_view upper)
{
    const size_t m = upper.size();
    if (m == 0 || text.size() < m)
        return std::string_view::npos;
    size_t i = std::min(lastStart, text.size() - m); // the last start left to try
    // Tries the starts from i down to lo, both included. i is captured by reference, so each call
    // uses its current value, and s-- > lo ends the loop before s could wrap below 0.
    const auto tryDownTo = [&](size_t lo) {
        for (size_t s = i + 1; s-- > lo;)
            if (Upper(text[s]) == upper[0] && MatchesNoCase(text, s, upper))
                return s;
        return std::string_view::npos;
    };
    // For letters, setting bit 0x20 is exact case folding: 'P' (0x50) and 'p' (0x70) both give
    // 0x70, and no other byte does. Other characters have no such pairing, so patterns ending in
    // them take the plain search below.
    if (m >= 2 && IsLetter(upper[m - 2]) && IsLetter(upper[m - 1])) {
        constexpr size_t kBlock = 64;
        // The offset makes d[k] and d[k + 1] the last two bytes of a candidate that starts at k.
        // As i is at most text.size() - m, d[i + 1] is still inside the text.
        const auto* d = reinterpret_cast<const unsigned char*>(text.data()) + (m - 2);
        const unsigned char a = static_cast<unsigned char>(upper[m - 2] | 0x20);
        const unsigned char b = static_cast<unsigned char>(upper[m - 1] | 0x20);
        // The loop runs only while more than 64 starts are left, so lo is at least 1 and lo - 1
        // cannot wrap. From i = 99 one block covers starts 36 to 99, and the last call then tries
        // 35 down to 0.
        while (i + 1 > kBlock) {
            const size_t lo = i + 1 - kBlock;
            unsigned any = 0;
            for (size_t k = lo; k < lo + kBlock; ++k)
                any |= static_cast<unsigned>((d[k] | 0x20) == a) & static_cast<unsigned>((d[k + 1] | 0x20) == b);
            if (any) {
                // The two letters may belong to some other word, so a hit in the block is only a
                // hint. When no start matches in full, the search moves on to the block before.
                const size_t found = tryDownTo(lo);
                if (found != std::string_view::npos)
                    return found;
            }
            i = lo - 1;
        }
    }
    return tryDownTo(0);
}

// The last position before end that holds one of the bytes a or b, or npos.
size_t LastOf(std::string_view text, size_t end, char a, char b)
{
    for (size_t i = std::min(end, text.size()); i-- > 0;)
        if (text[i] == a || text[i] == b)
            return i;
    return std::string_view::npos;
}

constexpr size_t npos = std::string_view::npos;

} // namespace

long ReverseFindString(std::string_view text, std::string_view pattern)
{
    if (pattern.empty() || pattern.size() > text.size())
        return -1;
    const char first = pattern[0];
    // limit counts the starts still to try. With 10 bytes of text and a pattern of 3 it begins at
    // 8, for starts 0 to 7. After a failed compare it becomes i, which leaves that start out of
    // the next memrchr.
    size_t limit = text.size() - pattern.size() + 1; // starts below limit
    while (limit > 0) {
        const void* hit = memrchr(text.data(), first, limit);
        if (!hit)
            return -1;
        const size_t i = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        if (text.compare(i, pattern.size(), pattern) == 0)
            return static_cast<long>(i);
        limit = i;
    }
    return -1;
}

// On success start is the "<" of the start tag and end the "<" of the end tag; on failure neither
// is written. For "x<b>y</b>" with pos 4 and keyword "b", the backward walk finds the key at 2 and
// sets open to 1, and the forward search finds "</B" at 5, so the result is 1 and 5.
bool FindEnclosingTagBlock(std::string_view text, size_t pos, std::string_view keyword, size_t& start, size_t& end)
{
    // Blocks pair each start tag with the next end tag after it, and the
    // next start tag after that end tag begins the next block. So pos is
    // enclosed when a start tag follows the last end tag before pos (and
    // lies before pos): the first such start tag begins the block, and the
    // next end tag, at or after pos, ends it.
    std::string key;
    for (char c : keyword)
        key += Upper(c);
    if (key.empty() || pos == 0)
        return false;
    size_t open = npos;
    bool openAtZero = false;
    bool closeBefore = false;
    // The walk looks for the key, not for the "<". In an end tag whose "<" is at pos - 1 the key
    // stands at pos + 1, so that is the last place worth looking.
    size_t j = std::min(pos + 1, text.size());
    while (j > 0) {
        j = ReverseFindNoCase(text, j, key);
        if (j == npos)
            break;
        if (j >= 2 && text[j - 1] == '/' && text[j - 2] == '<' && j - 2 < pos) {
            closeBefore = true;
            break;
        }
        // Each earlier start tag overwrites open, so when the walk stops at an end tag or at the
        // text's beginning, open holds the first start tag of the block.
        if (j >= 1 && text[j - 1] == '<' && j - 1 < pos) {
            if (j - 1 == 0)
                openAtZero = true;
            else
                open = j - 1;
        }
        if (j == 0)
            break;
        // Stepping back by one keeps the next search from finding the same key again; the test
        // above stops the unsigned j from wrapping.
        --j;
    }
    // The very first start tag must lie after the text's first character.
    if (open == npos || (!closeBefore && openAtZero))
        return false;
    const size_t close = FindNoCase(text, std::max(open + 1, pos), "</" + key);
    if (close == npos || close < pos)
        return false;
    start = open;
    end = close;
    return true;
}

bool IsInComment(std::string_view before)
{
    // The nearest of "<!--" and "-->" decides; both hold a "-".
    size_t limit = before.size();
    while (limit > 0) {
        const void* hit = memrchr(before.data(), '-', limit);
        if (!hit)
            return false;
        const size_t k = static_cast<size_t>(static_cast<const char*>(hit) - before.data());
        // The dash found may be the first or the second of its pair, so both alignments are tried
        // for each marker. In "<!-- a" the last dash is at 3, and the compare from 0 finds the
        // opening. A lone dash matches neither, and the search goes on before it.
        if (before.compare(k, 3, "-->") == 0 || (k >= 1 && before.compare(k - 1, 3, "-->") == 0))
            return false;
        if ((k >= 2 && before.compare(k - 2, 4, "<!--") == 0) || (k >= 3 && before.compare(k - 3, 4, "<!--") == 0))
            return true;
        limit = k;
    }
    return false;
}

bool IsInTag(std::string_view before)
{
    const size_t last = LastOf(before, before.size(), '<', '>');
    return last != npos && before[last] == '<';
}

bool IsInAttributeValue(std::string_view before)
{
    const size_t lt = LastOf(before, before.size(), '<', '>');
    if (lt == npos || before[lt] != '<')
        return false;
    // Only an "=" after the "<" counts.
    size_t eq = before.substr(lt).rfind('=');
    if (eq == npos)
        return false;
    // rfind counted from the "<", so lt is added to make eq a position in before.
    eq += lt;
    // No blank after the "=", or only blanks between it and the last blank.
    size_t lastBlank = npos;
    for (size_t i = before.size(); i-- > eq + 1;)
        if (IsBlank(before[i])) {
            lastBlank = i;
            break;
        }
    if (lastBlank == npos)
        return true;
    // For "<a href=x " the last blank is at 9 and the "x" at 8 lies before it, so the value is
    // over. For "<a href= " only blanks follow the "=", so the value is still to come.
    for (size_t i = eq + 1; i < lastBlank; ++i)
        if (!IsBlank(before[i]))
            return false;
    return true;
}

bool GetTagNameBeforeCaret(std::string_view before, std::string_view& name)
{
    // Only a "<" after the last ">" and the last blank can start the name.
    size_t from = 0;
    for (size_t i = before.size(); i-- > 0;)
        if (before[i] == '>' || IsBlank(before[i])) {
            from = i + 1;
            break;
        }
    const std::string_view window = before.substr(from);
    // The end tag is looked for first because "</" holds a "<" as well, and the second search
    // would give the name "/b" for "</b". The name is a view into before, and is empty when the
    // caret stands right after the "<" or "</".
    const long endTag = ReverseFindString(window, "</");
    if (endTag >= 0) {
        name = window.substr(static_cast<size_t>(endTag) + 2);
        return true;
    }
    const long lt = ReverseFindString(window, "<");
    if (lt < 0)
        return false;
    name = window.substr(static_cast<size_t>(lt) + 1);
    return true;
}

bool GetAttributeNameBeforeCaret(std::string_view before, std::string_view& name)
{
    const size_t lt = LastOf(before, before.size(), '<', '>');
    if (lt == npos || before[lt] != '<')
        return false;
    size_t blank = npos;
    for (size_t i = before.size(); i-- > lt + 1;)
        if (IsBlank(before[i])) {
            blank = i;
            break;
        }
    // The word after the last blank is a name only while no "=" follows it: "<a hr" gives "hr",
    // but "<a href=" gives false. Right after a blank the name is empty and the result still true.
    if (blank == npos || before.find('=', blank) != npos)
        return false;
    name = before.substr(blank + 1);
    return true;
}

// --- CColourPaint -----------------------------------------------------------

CColourPaint::CColourPaint(ISourceTextControl& control, size_t base, size_t textLength)
    : m_control(control), m_base(std::min(base, textLength)), m_length(textLength)
{
}

// Index 0 of both buffers is position m_base, and the two always have the same size. m_before
// holds the colours the control has, m_after the ones wanted.
void CColourPaint::Ensure(size_t end)
{
    end = std::min(end, m_length);
    const size_t have = m_base + m_before.size();
    if (end <= have)
        return;
    // Grow by as much as is held (4 to 64 KB at a time), so that a long
    // scan fetches the colours in few calls; past 64 KB room for the rest
    // of the text is made at once, which saves copying the buffers again.
    constexpr size_t kMinChunk = 4096;
    constexpr size_t kMaxChunk = 65536;
    const size_t chunk = std::clamp(m_before.size(), kMinChunk, kMaxChunk);
    // With m_base 0 and a long text, the first call loads 4096 bytes even when end is 10, and the
    // next ones bring the total to 8192 and then 16384. Each step is capped at 65536 unless end
    // itself asks for more.
    const size_t want = std::min(m_length, std::max(end, have + chunk));
    if (want - m_base > kMaxChunk && m_before.capacity() < m_length - m_base) {
        m_before.reserve(m_length - m_base);
        m_after.reserve(m_length - m_base);
    }
    const std::string more = m_control.Colours(have, want);
    // The same bytes go into both buffers, so newly loaded positions count as unchanged until Fill
    // alters them.
    m_before += more;
    m_after += more;
}

// Changes only m_after; the control sees nothing before Apply. The result is true when the whole
// range already had the colour, and also for an empty range. The comparison is with m_after, so
// colours filled earlier but not yet applied count as present.
bool CColourPaint::Fill(size_t start, size_t end, int colour)
{
    start = std::max(start, m_base);
    end = std::min(end, m_length);
    if (start >= end)
        return true;
    Ensure(end);
    const char c = static_cast<char>(colour);
    bool same = true;
    for (size_t i = start - m_base; i < end - m_base; ++i)
        if (!SameColor(static_cast<unsigned char>(m_after[i]), colour)) {
            same = false;
            m_after[i] = c;
        }
    return same;
}

void CColourPaint::Apply()
{
    // Stretches of changed bytes less than kJoin apart go in one call.
    constexpr size_t kJoin = 16;
    const size_t n = m_after.size();
    size_t i = 0;
    while (i < n) {
        if (m_after[i] == m_before[i]) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        size_t lastChanged = i;
        // Changes at 0 and 16 go out as one call for 0 to 16, with the bytes between sent again in
        // their own colours; changes at 0 and 17 take two calls. Unchanged bytes after lastChanged
        // are not sent.
        while (end < n && end - lastChanged <= kJoin) {
            if (m_after[end] != m_before[end])
                lastChanged = end;
            ++end;
        }
        m_control.SetColours(m_base + i, std::string_view(m_after).substr(i, lastChanged + 1 - i));
        i = lastChanged + 1;
    }
    // The control now holds what m_after holds, so a later Apply sends only what was filled since.
    m_before = m_after;
}

// --- CSourceLexer -----------------------------------------------------------

int CSourceLexer::SegmentColour(std::string_view segment, int state, int valueColour) const
{
    if (state == TAG_NAME) {
        if (!segment.empty() && segment[0] == '/')
            segment.remove_prefix(1);
        return CSourceEditor::TagNameColor(segment);
    }
    if (state == IN_TAG)
        return CSourceEditor::AttributeNameColor(segment);
    return valueColour;
}

// Colours the stretch between the previous token and this one by the state that held before this
// token, then the token itself where it has a colour. segmentStart is the previous token's
// position, and -1 makes the stretch begin at 0. The result is the last position dealt with, so
// that Run goes on right behind it.
size_t CSourceLexer::ColorToken(long segmentStart, size_t pos, char ch, int state, bool& changed)
{
    changed = false;
    const size_t segFrom = static_cast<size_t>(segmentStart + 1);
    const bool hasSegment = segFrom < pos;
    const std::string_view segment = hasSegment ? m_text.substr(segFrom, pos - segFrom) : std::string_view();
    switch (ch) {
    case '<':
    case '>': {
        bool same = true;
        if (hasSegment) {
            // What stands before a "<" is taken as plain text in any state, while before a ">" the
            // state decides between tag name, attribute name and value.
            const int colour = ch == '<' ? CSource::NormalColor() : SegmentColour(segment, state, SOURCE_COLOR_VALUE);
            same = m_paint.Fill(segFrom, pos, colour);
        }
        const bool delimiterSame = m_paint.Fill(pos, pos + 1, CSource::TagColor());
        // The delimiter's own colour decides only when nothing lies between it and the previous
        // token.
        changed = hasSegment ? !same : !delimiterSame;
        if (ch == '>')
            GreyScriptContent(pos);
        return pos;
    }
    case '=':
        if (state == IN_TAG && hasSegment) {
            changed = !m_paint.Fill(segFrom, pos, CSourceEditor::AttributeNameColor(segment));
            m_paint.Fill(pos, pos + 1, SOURCE_COLOR_EQUALS);
        }
        return pos;
    case ' ':
    case '\r':
    case '\n':
        if (hasSegment && (ch != ' ' || state != TEXT)) {
            const int colour = state == TEXT             ? CSource::NormalColor()
                               : state == VALUE_EXPECTED ? SOURCE_COLOR_UNKNOWN
                                                         : SegmentColour(segment, state, SOURCE_COLOR_VALUE);
            changed = !m_paint.Fill(segFrom, pos, colour);
        }
        return pos;
    case '"':
    case '\'': {
        // The value runs through the matching quote of the same kind, so the other kind, blanks
        // and ">" inside it are no tokens. With quotes at 5 and 9, end is 10 and 9 is returned.
        // Without a closing quote the value takes the rest of the text.
        const size_t close = m_text.find(ch, pos + 1);
        const size_t end = close == npos ? m_text.size() : close + 1;
        changed = !m_paint.Fill(pos, end, SOURCE_COLOR_VALUE);
        return end - 1;
    }
    case '/':
        if (state == TAG_NAME)
            changed = !m_paint.Fill(pos, pos + 1, CSource::TagColor());
        return pos;
    case '!':
        if (state == TAG_NAME && pos + 3 < m_text.size() && m_text[pos + 1] == '-' && m_text[pos + 2] == '-') {
            // Reporting a change whatever Fill found sets Run's count back to 0, so the scan does
            // not stop right after a comment. Server blocks below do the same.
            changed = true;
            return ColorComment(pos);
        }
        return pos;
    case '%':
        if (state == TAG_NAME) {
            changed = true;
            return ColorServerBlock(pos);
        }
        return pos;
    default:
        return pos;
    }
}

size_t CSourceLexer::ColorComment(size_t pos)
{
    // pos is at the "!", so the "<" before it is looked up to be greyed too. In "<!--a-->" pos is
    // 1, the range is 0 to 8 and 7 is returned, the place of the closing ">".
    const size_t lt = m_text.rfind('<', pos);
    const size_t from = lt == npos ? pos : lt;
    const size_t close = m_text.find("-->", pos);
    const size_t end = close == npos ? m_text.size() : close + 3;
    m_paint.Fill(from, end, SOURCE_COLOR_GREY);
    return end - 1;
}

size_t CSourceLexer::ColorServerBlock(size_t pos)
{
    const size_t lt = m_text.rfind('<', pos);
    const size_t from = lt == npos ? pos : lt;
    m_paint.Fill(from, pos + 1, SOURCE_COLOR_GREEN);
    // Searching from the "%" itself means "<%>" counts as closed: close equals pos, the middle
    // range is empty and Fill leaves it alone.
    const size_t close = m_text.find("%>", pos);
    if (close == npos) {
        // An unclosed block takes the rest of the text, and returning the last position ends Run's
        // loop.
        m_paint.Fill(pos + 1, m_text.size(), SOURCE_COLOR_UNKNOWN);
        return m_text.size() - 1;
    }
    m_paint.Fill(pos + 1, close, SOURCE_COLOR_UNKNOWN);
    m_paint.Fill(close, close + 2, SOURCE_COLOR_GREEN);
    return close + 1;
}

void CSourceLexer::GreyScriptContent(size_t pos)
{
    // pos is the ">" that closes a tag, and the nearest "<" before it is taken as that tag's
    // beginning. The test for 0 keeps pos - 1 from wrapping.
    const size_t lt = pos == 0 ? npos : m_text.rfind('<', pos - 1);
    if (lt == npos || lt == 0)
        return;
    const char* endTag = nullptr;
    // The name is compared right behind the "<", so an end tag, which has a "/" there, does not
    // match and no text after it is greyed.
    if (MatchesNoCase(m_text, lt + 1, "SCRIPT"))
        endTag = "</SCRIPT";
    else if (MatchesNoCase(m_text, lt + 1, "NOSCRIPT"))
        endTag = "</NOSCRIPT";
    if (!endTag)
        return;
    const size_t close = FindNoCase(m_text, pos + 1, endTag);
    // Nothing is greyed when the end tag is absent or follows the ">" directly.
    if (close != npos && close > pos + 1)
        m_paint.Fill(pos + 1, close, SOURCE_COLOR_GREY);
}

// Scans from scanPos in state TEXT, so scanPos should not lie inside a tag. Each token goes to
// ColorToken, and the scan ends early once enough tokens in a row were already coloured right. For
// "<b>x" the "<" at 0 leads to TAG_NAME, and the ">" at 2 colours the "b" as a tag name and
// returns to TEXT: two tokens in all.
size_t CSourceLexer::Run(size_t scanPos, long segmentStart, int limitBefore, int limitAfter)
{
    int state = TEXT;
    int count = 0;
    bool passed = false;
    size_t tokens = 0;
    long seg = segmentStart;
    for (size_t i = scanPos; i < m_text.size(); ++i) {
        const char c = m_text[i];
        bool token = false;
        bool quote = false;
        int next = state;
        switch (c) {
        case '\r':
        case '\n':
            token = true;
            // A blank ends a tag name or an unquoted value, and attributes follow. In
            // VALUE_EXPECTED the state stays, so a quote after "= " still opens a value.
            next = (state == TAG_NAME || state == UNQUOTED_VALUE) ? IN_TAG : state;
            break;
        case ' ':
            if (state != TEXT) {
                token = true;
                next = (state == TAG_NAME || state == UNQUOTED_VALUE) ? IN_TAG : state;
            }
            break;
        case '<':
            token = true;
            next = TAG_NAME;
            break;
        case '>':
            token = true;
            next = TEXT;
            break;
        case '!':
        case '%':
            if (state == TAG_NAME) {
                token = true;
                // ColorToken consumes a whole comment or server block in one step, so the scan
                // resumes behind it as plain text.
                next = TEXT;
            }
            break;
        case '/':
            // The state stays TAG_NAME, so the name after "</" is coloured like the one after "<".
            token = state == TAG_NAME;
            break;
        case '=':
            if (state == IN_TAG) {
                token = true;
                next = VALUE_EXPECTED;
            }
            break;
        case '"':
        case '\'':
            // Quotes count only where a value may begin; an apostrophe in running text is an
            // ordinary character.
            if (state == VALUE_EXPECTED) {
                token = quote = true;
                next = IN_TAG;
            }
            break;
        default:
            if (state == VALUE_EXPECTED)
                next = UNQUOTED_VALUE;
            break;
        }
        if (!token) {
            state = next;
            continue;
        }
        bool changed = false;
        // The old state is passed because the stretch before the token was read in it; next
        // applies only from the following character.
        const size_t at = ColorToken(seg, i, c, state, changed);
        ++tokens;
        state = next;
        // i and seg both move to the last position coloured. The loop's ++i then steps past it,
        // and the next stretch begins there as well.
        i = at;
        seg = static_cast<long>(at);
        // Quoted values leave count as it is and skip the test of the limits.
        if (quote)
            continue;
        if (changed)
            count = 0;
        else if (c != '\r' && c != '\n')
            ++count;
        // The first ">" starts a fresh count, and from then on limitAfter applies as well.
        if (c == '>' && !passed) {
            passed = true;
            count = 0;
        }
        // With limitBefore 3 the scan stops at the fourth unchanged token in a row. Once a ">" has
        // passed, whichever limit is exceeded first ends it, but a "/" never stops the scan
        // through limitAfter.
        if (count > limitBefore || (c != '/' && passed && count > limitAfter))
            break;
    }
    return tokens;
}
