/*
 * Collects the addresses of a style sheet's imports by scanning a lower-cased copy, stepping over
 * comments, and handing the offset after each keyword to a helper that cuts the address out of the
 * original text, so its letter case survives.
 */
#include "text/StyleImports.h"

#include "util/AsciiText.h"
#include "util/Utf8.h"

namespace {

// The address of one import whose text starts at pos; empty when it names
// none.
std::string ImportAddress(const std::string& text, size_t pos)
{
    while (pos < text.size() && ascii::IsSpace(text[pos]))
        ++pos;
    size_t end = std::string::npos;
    if (AsciiLower(text.substr(pos, 4)) == "url(") {
        pos += 4;
        end = text.find(')', pos);
    } else if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        // The search starts after the opening quote, which would otherwise match itself.
        end = text.find(text[pos], pos + 1);
        ++pos;
    }
    if (end == std::string::npos)
        return {};
    std::string address = ascii::Trim(text.substr(pos, end - pos));
    // The url( branch leaves quotes in place: url( "a.css" ) is trimmed to "a.css" and loses them
    // here.
    if (address.size() >= 2 && (address.front() == '"' || address.front() == '\'') &&
        address.back() == address.front())
        address = address.substr(1, address.size() - 2);
    return ascii::Trim(address);
}

} // namespace

std::vector<std::string> StyleSheetImports(const std::string& text)
{
    std::vector<std::string> addresses;
    const std::string lower = AsciiLower(text);
    size_t pos = 0;
    while (pos < lower.size()) {
        const size_t comment = lower.find("/*", pos);
        const size_t import = lower.find("@import", pos);
        if (import == std::string::npos)
            break;
        if (comment != std::string::npos && comment < import) {
            const size_t close = lower.find("*/", comment + 2);
            // An unclosed comment swallows the rest of the sheet; addresses found before it are
            // still returned.
            if (close == std::string::npos)
                break;
            pos = close + 2;
            continue;
        }
        if (std::string address = ImportAddress(text, import + 7); !address.empty())
            addresses.push_back(std::move(address));
        pos = import + 7;
    }
    return addresses;
}
