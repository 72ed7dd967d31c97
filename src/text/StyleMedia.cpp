/*
 * Decides which style rules apply on a screen of a given width. MarkRulesForScreen walks the rules
 * in order and keeps a stack with one verdict for each open block. The verdict of a media block
 * comes from MediaQueryMatches, which splits the query at commas and accepts it as soon as one
 * part matches. Each part is evaluated word by word and condition by condition against fixed
 * answers, with the viewport width as the one variable input.
 */
#include "text/StyleMedia.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/Utf8.h"

namespace {

std::string_view TrimView(std::string_view text)
{
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// A width in pixels: px, em and rem at 16 pixels.
int WidthPixels(std::string_view value)
{
    const std::string text = AsciiLower(std::string(TrimView(value)));
    // atof reads the leading number and ignores the unit, giving 0 when there is none. "48em"
    // becomes 48 * 16 = 768; the search for "em" finds "rem" as well.
    const double number = std::atof(text.c_str());
    if (text.find("em") != std::string::npos)
        return static_cast<int>(number * 16);
    return static_cast<int>(number);
}

// One "(feature: value)" or "(feature)" condition.
bool FeatureMatches(std::string_view condition, int viewportWidth)
{
    // Without a colon, substr(0, npos) takes the whole condition as the name and the value stays
    // empty.
    const size_t colon = condition.find(':');
    const std::string name = AsciiLower(std::string(TrimView(condition.substr(0, colon))));
    const std::string value = colon == std::string_view::npos
                                  ? std::string()
                                  : AsciiLower(std::string(TrimView(condition.substr(colon + 1))));
    if (name == "min-width")
        return viewportWidth >= WidthPixels(value);
    if (name == "max-width")
        return viewportWidth <= WidthPixels(value);
    if (name == "prefers-color-scheme")
        return value == "light";
    if (name == "orientation")
        return value == "landscape";
    if (name == "color")
        return true;
    if (name == "hover")
        return value.empty() || value == "hover";
    if (name == "pointer" || name == "any-pointer")
        return value.empty() || value == "fine";
    // An unknown feature counts as not matching, so a leading "not" turns it into a match.
    return false;
}

bool OneQueryMatches(std::string_view query, int viewportWidth)
{
    query = TrimView(query);
    if (query.empty())
        return true;
    bool negate = false;
    bool matches = true;
    size_t at = 0;
    bool first = true;
    while (at < query.size()) {
        while (at < query.size() && query[at] == ' ')
            ++at;
        if (at >= query.size())
            break;
        if (query[at] == '(') {
            const size_t close = query.find(')', at);
            const size_t end = close == std::string_view::npos ? query.size() : close;
            matches = matches && FeatureMatches(query.substr(at + 1, end - at - 1), viewportWidth);
            // For an unclosed parenthesis this is one past the query's size, which still ends the
            // loop.
            at = end + 1;
        } else {
            size_t end = at;
            // Stopping at "(" as well lets "and(min-width: 600px)" split without a space.
            while (end < query.size() && query[end] != ' ' && query[end] != '(')
                ++end;
            const std::string word = AsciiLower(std::string(query.substr(at, end - at)));
            if (first && word == "not")
                negate = true;
            else if (word != "only" && word != "and")
                matches = matches && (word == "screen" || word == "all");
            at = end;
        }
        first = false;
    }
    // The negation covers the whole part: at width 800, "not screen and (min-width: 600px)"
    // matches inside and so yields false.
    return negate ? !matches : matches;
}

// The "@media" query at the start of text (after any "}" of a block
// before it), or false when the text opens no block.
bool OpensMediaBlock(std::string_view selector, std::string_view& query)
{
    selector = TrimView(selector);
    if (selector.size() < 6 || AsciiLower(std::string(selector.substr(0, 6))) != "@media")
        return false;
    query = selector.substr(6);
    return true;
}

} // namespace

bool MediaQueryMatches(std::string_view query, int viewportWidth)
{
    size_t start = 0;
    // The <= lets an empty query through once, and OneQueryMatches accepts it.
    while (start <= query.size()) {
        const size_t comma = query.find(',', start);
        const size_t end = comma == std::string_view::npos ? query.size() : comma;
        if (OneQueryMatches(query.substr(start, end - start), viewportWidth))
            return true;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return false;
}

void MarkRulesForScreen(StyleRuleList& rules, int viewportWidth)
{
    // Whether each block open at the rule applies on the screen.
    std::vector<bool> blocks;
    for (StyleRule& rule : rules) {
        const std::string_view selector = TrimView(rule.selector);
        if (rule.opensBlock) {
            std::string_view query;
            const bool keyframes = AsciiLower(std::string(selector)).find("keyframes") != std::string::npos;
            // Every opening block pushes an entry, whatever its kind, so that each "}" pops the
            // right one. Blocks other than media count as applying, except keyframes, whose steps
            // are not rules for elements.
            blocks.push_back(OpensMediaBlock(selector, query) ? MediaQueryMatches(query, viewportWidth)
                                                              : !keyframes);
            rule.forScreen = false;
            continue;
        }
        if (!rule.hasBlock) {
            // A surplus "}" finds the stack empty and is ignored.
            if (selector == "}" && !blocks.empty())
                blocks.pop_back();
            rule.forScreen = false;
            continue;
        }
        // One failing block at any depth is enough to exclude the rule: inside a print block
        // nested in a screen block the stack is true, false. After the inner "}" it is true again
        // and later rules apply.
        rule.forScreen = std::find(blocks.begin(), blocks.end(), false) == blocks.end();
    }
}
