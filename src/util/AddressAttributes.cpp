/*
 * Decides which tag attributes hold an address and rewrites the addresses inside style text
 * through a function the caller supplies. The attribute test is a lookup in a fixed table of
 * pairs. Both rewriters copy the text piece by piece, changing only the address and keeping the
 * quotes and blanks around it. A style sheet takes two passes: the url() values first, then the
 * quoted "@import" names in the result, so that no address is handed over twice.
 */
#include "util/AddressAttributes.h"

#include "util/AsciiText.h"

namespace {

struct AddressAttribute {
    std::string_view tag;
    std::string_view attribute;
};

// A tag has one row for each of its address attributes, and the pair must match as a whole:
// "LONGDESC" counts for "IMG" but not for "A".
constexpr AddressAttribute kAddressAttributes[] = {
    {"A", "HREF"},           {"AREA", "HREF"},        {"LINK", "HREF"},         {"SCRIPT", "SRC"},
    {"IMG", "SRC"},          {"IMG", "LOWSRC"},       {"IMG", "DYNSRC"},        {"IMG", "LONGDESC"},
    {"INPUT", "SRC"},        {"INPUT", "FORMACTION"}, {"BUTTON", "FORMACTION"}, {"FORM", "ACTION"},
    {"FRAME", "SRC"},        {"FRAME", "LONGDESC"},   {"IFRAME", "SRC"},        {"IFRAME", "LONGDESC"},
    {"EMBED", "SRC"},        {"BGSOUND", "SRC"},      {"OBJECT", "DATA"},       {"OBJECT", "CODEBASE"},
    {"APPLET", "CODEBASE"},  {"BODY", "BACKGROUND"},  {"TABLE", "BACKGROUND"},  {"TR", "BACKGROUND"},
    {"TD", "BACKGROUND"},    {"TH", "BACKGROUND"},    {"BLOCKQUOTE", "CITE"},   {"Q", "CITE"},
    {"DEL", "CITE"},         {"INS", "CITE"},         {"AUDIO", "SRC"},         {"VIDEO", "SRC"},
    {"VIDEO", "POSTER"},     {"SOURCE", "SRC"},       {"TRACK", "SRC"},         {"HEAD", "PROFILE"},
};

} // namespace

bool HoldsAddress(std::string_view tag, std::string_view attribute)
{
    for (const AddressAttribute& a : kAddressAttributes)
        if (ascii::EqualsNoCase(a.tag, tag) && ascii::EqualsNoCase(a.attribute, attribute))
            return true;
    return false;
}

std::string RebaseStyleUrls(std::string_view style, const std::function<std::string(const std::string&)>& rebase)
{
    std::string out;
    size_t from = 0;
    for (;;) {
        size_t at = from;
        // A "(" counts only right after "url" in any case. The test at >= 3 comes first, since at
        // - 3 would wrap around near the start of the text.
        while ((at = style.find('(', at)) != std::string_view::npos &&
               !(at >= 3 && ascii::EqualsNoCase(style.substr(at - 3, 3), "url")))
            ++at;
        if (at == std::string_view::npos)
            break;
        const size_t close = style.find(')', at);
        if (close == std::string_view::npos)
            break;
        // The address without the blanks and quotes around it.
        size_t b = at + 1, e = close;
        while (b < e && ascii::IsSpace(style[b]))
            ++b;
        while (e > b && ascii::IsSpace(style[e - 1]))
            --e;
        // Quotes are left out only as a matching pair; the length test keeps a lone quote from
        // being taken as both ends. From url( "a.png" ) rebase gets a.png, and from url() it gets
        // an empty string.
        if (e - b >= 2 && (style[b] == '"' || style[b] == '\'') && style[e - 1] == style[b]) {
            ++b;
            --e;
        }
        out.append(style.substr(from, b - from));
        out += rebase(std::string(style.substr(b, e - b)));
        // The closing quote and ")" are copied with the next piece. The search goes on in the
        // source text, so what rebase returned is not searched again.
        from = e;
    }
    out.append(style.substr(from));
    return out;
}

std::string RebaseSheetUrls(std::string_view sheet, const std::function<std::string(const std::string&)>& rebase)
{
    const std::string urls = RebaseStyleUrls(sheet, rebase);
    // The view points into urls, which has to stay alive and unchanged until the end.
    const std::string_view text = urls;
    constexpr std::string_view kImport = "@import";
    std::string out;
    size_t from = 0;
    for (size_t at = 0; (at = text.find('@', at)) != std::string_view::npos; ++at) {
        if (text.size() - at < kImport.size() || !ascii::EqualsNoCase(text.substr(at, kImport.size()), kImport))
            continue;
        // Only a statement of its own, not text in a quoted value.
        size_t before = at;
        while (before > 0 && ascii::IsSpace(text[before - 1]))
            --before;
        // A "/" can be the end of a comment and a "-" the end of "<!--", so an "@import" after
        // either is accepted, as is one at the very start.
        if (before > 0 && text[before - 1] != ';' && text[before - 1] != '}' && text[before - 1] != '{' &&
            text[before - 1] != '/' && text[before - 1] != '-')
            continue;
        size_t b = at + kImport.size();
        while (b < text.size() && ascii::IsSpace(text[b]))
            ++b;
        if (b >= text.size() || (text[b] != '"' && text[b] != '\''))
            continue; // an url() form, done above
        const size_t close = text.find(text[b], b + 1);
        if (close == std::string_view::npos)
            break;
        // The opening quote is copied along, and the closing one starts the next piece. Moving at
        // to the closing quote keeps an "@" inside the name from being examined.
        out.append(text.substr(from, b + 1 - from));
        out += rebase(std::string(text.substr(b + 1, close - b - 1)));
        from = close;
        at = close;
    }
    out.append(text.substr(from));
    return out;
}
