#include "model/AttributeValues.h"

std::string QuotedAttributeValue(std::string_view value)
{
    // Only a matched pair of quotes around the whole value is taken off: an
    // unquoted value that merely ends in a quote (it's) keeps it.
    std::string_view bare = value;
    if (bare.size() >= 2 && (bare.front() == '"' || bare.front() == '\'') && bare.back() == bare.front())
        bare = bare.substr(1, bare.size() - 2);
    const bool hasDouble = bare.find('"') != std::string_view::npos;
    const char quote = hasDouble && bare.find('\'') == std::string_view::npos ? '\'' : '"';
    std::string quoted;
    quoted.reserve(bare.size() + 2);
    quoted += quote;
    if (hasDouble && quote == '"') {
        // Both kinds inside: the double quotes are spelled as entities.
        for (const char c : bare) {
            if (c == '"')
                quoted += "&quot;";
            else
                quoted += c;
        }
    } else {
        quoted += bare;
    }
    quoted += quote;
    return quoted;
}

std::string WritableAttributeValue(std::string_view value)
{
    const bool paired = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    if (paired && value.substr(1, value.size() - 2).find(value.front()) != std::string_view::npos)
        return QuotedAttributeValue(value);
    return std::string(value);
}

std::vector<ParsedAttribute>* KeptAttributesToEdit(CElement& element)
{
    // An element that keeps attributes holds its own list (one that keeps
    // none shares an empty one, never changed).
    const std::vector<ParsedAttribute>& kept = element.GetKeptAttributes();
    return kept.empty() ? nullptr : const_cast<std::vector<ParsedAttribute>*>(&kept);
}
