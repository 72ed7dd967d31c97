#include "model/StyleSelectors.h"

#include <string_view>
#include <vector>

#include "model/ContainerElement.h"
#include "model/Element.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"

namespace {

// One simple selector of a chain and how it joins the one to its right.
struct Step {
    std::string compound;
    bool child = false; // ">": the next step's element is its parent
};

// The compounds of one selector, left to right; empty when the selector
// uses what the lookup does not follow (sibling combinators).
std::vector<Step> SplitChain(std::string_view selector)
{
    std::vector<Step> steps;
    std::string current;
    bool pendingChild = false;
    auto flush = [&] {
        if (current.empty())
            return;
        if (!steps.empty())
            steps.back().child = pendingChild;
        steps.push_back({current, false});
        current.clear();
        pendingChild = false;
    };
    for (char c : selector) {
        if (ascii::IsSpace(c)) {
            flush();
        } else if (c == '>') {
            flush();
            pendingChild = true;
        } else if (c == '+' || c == '~') {
            return {};
        } else {
            current += c;
        }
    }
    flush();
    return steps;
}

} // namespace

std::string AttributeOf(const CElement& element, std::string_view name)
{
    if (ascii::EqualsNoCase(name, "CLASS"))
        if (const auto* container = dynamic_cast<const CContainerElement*>(&element))
            return StripQuotes(container->GetClassText());
    // Most elements hold their ID in a field of their own, not among the
    // kept attributes.
    if (ascii::EqualsNoCase(name, "ID") && !element.GetId().empty())
        return StripQuotes(element.GetId());
    for (const ParsedAttribute& row : element.GetKeptAttributes())
        if (ascii::EqualsNoCase(row.name, name))
            return StripQuotes(row.value);
    return {};
}

namespace {

bool HasClassWord(const std::string& classes, std::string_view word)
{
    size_t pos = 0;
    while (pos < classes.size()) {
        while (pos < classes.size() && ascii::IsSpace(classes[pos]))
            ++pos;
        size_t end = pos;
        while (end < classes.size() && !ascii::IsSpace(classes[end]))
            ++end;
        if (end > pos && ascii::EqualsNoCase(std::string_view(classes).substr(pos, end - pos), word))
            return true;
        pos = end;
    }
    return false;
}

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// An ancestor against one compound: an optional tag (or "*"), then
// ".class" and "#id" parts. Pseudo-classes and attribute tests never match.
bool CompoundMatches(std::string_view compound, const CElement& element)
{
    size_t pos = 0;
    while (pos < compound.size() && (IsNameChar(compound[pos]) || compound[pos] == '*'))
        ++pos;
    const std::string_view tag = compound.substr(0, pos);
    if (!tag.empty() && tag != "*" && !ascii::EqualsNoCase(tag, StripQuotes(element.GetTagName())))
        return false;
    std::string classes;
    bool classesRead = false;
    while (pos < compound.size()) {
        const char kind = compound[pos++];
        const size_t start = pos;
        while (pos < compound.size() && IsNameChar(compound[pos]))
            ++pos;
        const std::string_view name = compound.substr(start, pos - start);
        if (name.empty())
            return false;
        if (kind == '.') {
            if (!classesRead) {
                classes = AttributeOf(element, "CLASS");
                classesRead = true;
            }
            if (!HasClassWord(classes, name))
                return false;
        } else if (kind == '#') {
            if (!ascii::EqualsNoCase(AttributeOf(element, "ID"), name))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Whether steps[0 .. last] match element's ancestors, the step at last
// standing for an ancestor of element (its parent when child is set).
bool ContextMatches(const std::vector<Step>& steps, size_t last, const CElement& element, bool child)
{
    for (const CElement* up = element.GetParentElement(); up; up = up->GetParentElement()) {
        if (CompoundMatches(steps[last].compound, *up)) {
            if (last == 0)
                return true;
            if (ContextMatches(steps, last - 1, *up, steps[last - 1].child))
                return true;
        }
        if (child)
            return false;
    }
    return false;
}

bool SelectorApplies(std::string_view selector, const std::string& key, const CElement& element)
{
    const std::vector<Step> steps = SplitChain(selector);
    if (steps.empty() || !ascii::EqualsNoCase(steps.back().compound, key))
        return false;
    if (steps.size() == 1)
        return true;
    return ContextMatches(steps, steps.size() - 2, element, steps[steps.size() - 2].child);
}

} // namespace

bool SelectorListApplies(const std::string& selectors, const std::string& key, const CElement& element)
{
    if (key.empty() || key == ".")
        return false;
    // A quick miss: the key is not in the text at all.
    if (AsciiUpper(selectors).find(key) == std::string::npos)
        return false;
    std::string_view list(selectors);
    const size_t statementEnd = list.find_last_of(";}");
    if (statementEnd != std::string_view::npos)
        list.remove_prefix(statementEnd + 1);
    while (!list.empty()) {
        const size_t comma = list.find(',');
        if (SelectorApplies(list.substr(0, comma), key, element))
            return true;
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return false;
}
