/*
 * Cuts text out of a page for the tokenizer, one piece per call, through a shared position that
 * each reader takes by reference and moves on. Ordinary text is decoded and cleaned into an
 * attribute row, while raw content is copied byte for byte. The raw readers differ in where they
 * stop: one stays on the end tag, the other goes past it. The tag predicates read no text.
 */
#include "html/ReadHelpers.h"

#include <algorithm>

#include "util/AsciiText.h"
#include "util/CharRefs.h"

bool ReadTextToken(size_t& pos, std::string_view text, ParsedAttribute& out, bool preformatted)
{
    if (pos >= text.size())
        return false;
    // Starting at pos + 1 makes every run at least one byte long: "<3 a<b>" read from 0 gives "<3
    // a" and leaves pos at 4.
    size_t end = text.find('<', pos + 1);
    if (end == std::string_view::npos)
        end = text.size();
    const std::string_view raw = text.substr(pos, end - pos);
    pos = end;
    // Most runs hold no reference: they are taken as they stand.
    std::string value;
    if (raw.find('&') == std::string_view::npos)
        value.assign(raw);
    else
        AppendDecodedHtmlReferences(raw, value);
    // A NUL in text is passed over, as browsers pass over it; past the
    // bytes the check for binary files looks at, a page may hold one.
    if (raw.find('\0') != std::string_view::npos)
        std::erase(value, '\0');
    // Runs after decoding and NUL removal, so blanks that either step brings together still
    // collapse.
    if (!preformatted)
        CollapseWhitespace(value, false);
    // pos has already moved here, which tells the caller that the run was consumed though it gave
    // nothing.
    if (value.empty())
        return false;
    out.code = ATTR_CONTENT;
    out.name.clear();
    out.value = std::move(value);
    return true;
}

bool IsFormatOrCellTag(int code)
{
    switch (code) {
    case TAG_TD: case TAG_TH: case TAG_A: case TAG_FONT: case TAG_B: case TAG_BIG: case TAG_I: case TAG_SMALL:
    case TAG_STRIKE: case TAG_STRONG: case TAG_TT: case TAG_U: case TAG_CODE: case TAG_EM:
        return true;
    default:
        return false;
    }
}

bool IsCellTag(int code)
{
    return code == TAG_TD || code == TAG_TH;
}

// --- Raw content readers ---------------------------------------------------

namespace {

// The first "</" + name (any case) at or after from, or npos.
size_t FindEndMarkerNoCase(std::string_view text, size_t from, std::string_view marker)
{
    if (marker.empty() || text.size() < marker.size())
        return std::string_view::npos;
    for (size_t at = text.find('<', from); at != std::string_view::npos && at + marker.size() <= text.size();
         at = text.find('<', at + 1))
        if (ascii::StartsWithNoCase(text.substr(at), marker))
            return at;
    return std::string_view::npos;
}

} // namespace

int ReadRawElementText(size_t& pos, std::string_view text, CElement& element)
{
    const std::string& name = element.GetTagName();
    if (name.size() >= 200)
        return 1;
    const size_t n = text.size();
    for (size_t at = text.find("</", pos); at != std::string_view::npos; at = text.find("</", at + 2)) {
        // Needs room for the name and one byte after it: for STYLE, 7 bytes left are too few.
        // Later matches have even less, so the search ends.
        if (n - at <= name.size() + 2)
            return 1;
        size_t p = at + 2;
        while (p < n && text[p] == ' ')
            ++p;
        if (n - p < name.size())
            return 1;
        const size_t after = p + name.size();
        // The byte after the name keeps "</styles>" from ending a STYLE.
        if (ascii::StartsWithNoCase(text.substr(p), name) && after < n &&
            (text[after] == ' ' || text[after] == '>')) {
            element.SetText(std::string(text.substr(pos, at - pos)));
            pos = at;
            return 1;
        }
    }
    return 1;
}

void ReadScriptOrTextAreaText(std::string& out, size_t& pos, std::string_view text, int tagCode)
{
    const std::string_view marker = tagCode == TAG_TEXTAREA ? "</textarea>" : "</script>";
    out.clear();
    // Also guards substr, which throws when pos is beyond the end.
    if (pos >= text.size()) {
        pos = text.size();
        return;
    }
    const size_t at = FindEndMarkerNoCase(text, pos, marker);
    if (at == std::string_view::npos) {
        out.assign(text.substr(pos));
        pos = text.size();
        return;
    }
    out.assign(text.substr(pos, at - pos));
    pos = at + marker.size();
}
