#include "text/HtmlClipboard.h"

#include <cstdio>

#include "util/AsciiText.h"
#include "util/PageDecoding.h"
#include "util/Utf8.h"

namespace {

constexpr std::string_view kDocumentHead = "<!DOCTYPE><HTML><HEAD><TITLE> The HTML Clipboard</TITLE>";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

std::string Padded(size_t value)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%010zu", value);
    return digits;
}

// Whether offset falls between two UTF-8 characters of text (the end counts).
bool OnCharacterBoundary(std::string_view text, size_t offset)
{
    return offset <= text.size() &&
           (offset == text.size() || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80);
}

// The decimal number after name in the header part of text (searched
// without regard to case); false when the name is not there.
bool HeaderNumber(std::string_view header, std::string_view name, size_t& value)
{
    const size_t at = AsciiUpper(header).find(name);
    if (at == std::string::npos)
        return false;
    value = 0;
    size_t i = at + name.size();
    int digits = 0;
    for (; i < header.size() && header[i] >= '0' && header[i] <= '9'; ++i) {
        // A number too long for any text is no offset.
        if (++digits > 15)
            return false;
        value = value * 10 + static_cast<size_t>(header[i] - '0');
    }
    return digits > 0;
}

// The clipboard's HTML is UTF-8 unless a byte-order mark says otherwise;
// a META charset in it names the page it came from, not these bytes.
std::string DecodePastedBytes(std::string_view bytes)
{
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (!utf16) {
        if (bytes.starts_with("\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        if (Utf8ValidPrefixEnd(bytes) == bytes.size())
            return std::string(bytes);
    }
    const DecodedPage page = DecodePageBytes(bytes);
    return page.binary ? std::string() : std::string(page.Text());
}

} // namespace

std::string ProtectFragmentEdges(std::string_view fragment)
{
    std::string out(fragment);
    if (!out.empty() && out.back() == ' ')
        out.replace(out.size() - 1, 1, kNoBreakSpace);
    if (!out.empty() && out.front() == ' ')
        out.replace(0, 1, kNoBreakSpace);
    return out;
}

std::string BuildHtmlClipboardDocument(std::string_view fragment, std::string_view headText)
{
    std::string document;
    document.reserve(kDocumentHead.size() + headText.size() + fragment.size() + 80);
    document += kDocumentHead;
    document += headText;
    document += "</HEAD><BODY>";
    document += kClipboardStartFragment;
    document += fragment;
    document += kClipboardEndFragment;
    document += "</BODY></HTML>";
    return document;
}

std::string AddHtmlClipboardHeader(std::string_view document)
{
    size_t fragmentStart = document.find(kClipboardStartFragment);
    fragmentStart = fragmentStart == std::string_view::npos ? 0 : fragmentStart + kClipboardStartFragment.size();
    size_t fragmentEnd = document.rfind(kClipboardEndFragment);
    if (fragmentEnd == std::string_view::npos || fragmentEnd < fragmentStart)
        fragmentEnd = document.size();
    // Ten digits each make the header 100 bytes; a longer number makes it
    // longer, and the offsets are counted again with its real length.
    std::string header;
    size_t headerLength = 100;
    for (int pass = 0; pass < 3; ++pass) {
        header = "Version:1.0\nStartHTML:" + Padded(headerLength) + "\nEndHTML:" +
                 Padded(headerLength + document.size()) + "\nStartFragment:" + Padded(headerLength + fragmentStart) +
                 "\nEndFragment:" + Padded(headerLength + fragmentEnd) + "\n";
        if (header.size() == headerLength)
            break;
        headerLength = header.size();
    }
    header += document;
    return header;
}

namespace {

// Where the tag that starts with open (a "<" and a name, in any case, then a
// blank, "/" or ">") first stands in text; npos when nowhere.
size_t FindTag(std::string_view text, std::string_view open)
{
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (!ascii::StartsWithNoCase(text.substr(at), open) || at + open.size() >= text.size())
            continue;
        const char after = text[at + open.size()];
        if (after == '>' || after == '/' || ascii::IsSpace(after))
            return at;
    }
    return std::string_view::npos;
}

// A document without a BODY tag (browsers offer "<meta charset=...>" and
// the fragment): what only a HEAD holds at its start (the HTML and HEAD
// tags, META, LINK, BASE, a TITLE with its text) is no part of the fragment.
void DropLeadingHeadContent(std::string& text)
{
    static constexpr std::string_view kHeadOnly[] = {"<HTML", "<HEAD", "</HEAD", "<META", "<LINK", "<BASE"};
    size_t at = 0, cut = 0;
    for (;;) {
        while (at < text.size() && ascii::IsSpace(text[at]))
            ++at;
        const std::string_view rest = std::string_view(text).substr(at);
        size_t end = std::string_view::npos;
        if (FindTag(rest, "<TITLE") == 0) {
            const size_t close = FindTag(rest, "</TITLE");
            end = close == std::string_view::npos ? close : rest.find('>', close);
        } else {
            for (const std::string_view tag : kHeadOnly)
                if (FindTag(rest, tag) == 0)
                    end = rest.find('>');
        }
        if (end == std::string_view::npos)
            break;
        cut = at += end + 1;
    }
    text.erase(0, cut);
}

// A declaration a browser writes into a copied fragment's STYLE attribute
// from what it computed, which changes nothing where the fragment goes:
// the caret's colour, widows and orphans, the browser's own prefixed
// properties, parts of a text decoration left at their initial values, an
// inline element's inline display, a white or clear background.
bool IsRestatedDeclaration(std::string_view tag, std::string property, std::string value)
{
    property = ascii::Trim(property);
    value = ascii::Trim(value);
    for (char& c : property)
        c = ascii::ToLower(c);
    for (char& c : value)
        c = ascii::ToLower(c);
    if (const size_t bang = value.find('!'); bang != std::string::npos)
        value = ascii::Trim(std::string_view(value).substr(0, bang));
    if (property.rfind("-webkit-", 0) == 0 || property == "caret-color" || property == "orphans" ||
        property == "widows")
        return true;
    if ((property == "text-decoration-thickness" || property == "text-decoration-style" ||
         property == "text-decoration-color") &&
        value == "initial")
        return true;
    if (property == "display" && value == "inline" && ascii::EqualsNoCase(tag, "span"))
        return true;
    if (property == "background-color" || property == "background") {
        static constexpr std::string_view kClear[] = {"white",           "#fff",       "#ffffff",
                                                      "rgb(255, 255, 255)", "transparent", "rgba(0, 0, 0, 0)",
                                                      "initial"};
        for (const std::string_view clear : kClear)
            if (value == clear)
                return true;
    }
    return false;
}

// The STYLE value of a tag named tag without its restated declarations.
std::string KeptDeclarations(std::string_view tag, std::string_view style)
{
    std::string kept;
    size_t start = 0;
    while (start <= style.size()) {
        size_t end = style.find(';', start);
        if (end == std::string_view::npos)
            end = style.size();
        const std::string_view declaration = style.substr(start, end - start);
        start = end + 1;
        const size_t colon = declaration.find(':');
        if (ascii::Trim(declaration).empty())
            continue;
        if (colon != std::string_view::npos &&
            IsRestatedDeclaration(tag, std::string(declaration.substr(0, colon)),
                                  std::string(declaration.substr(colon + 1))))
            continue;
        if (!kept.empty())
            kept += "; ";
        kept += ascii::Trim(declaration);
    }
    return kept;
}

// What a browser adds to a copied fragment and the pasted page has no use
// for: the declarations it computed that restate what holds anyway, and
// the SPANs it puts around a blank that its own editor converted.
void DropBrowserComputedStyles(std::string& text)
{
    // Only a copy that carries the browser's computed marks is one: a
    // page's own white background, copied in this program, stays.
    if (text.find("-webkit-") == std::string::npos && text.find("caret-color") == std::string::npos &&
        text.find("Apple-converted-space") == std::string::npos)
        return;
    static constexpr std::string_view kConvertedSpace = "<span class=\"Apple-converted-space\">";
    for (size_t at = text.find(kConvertedSpace); at != std::string::npos; at = text.find(kConvertedSpace, at)) {
        const size_t close = text.find("</span>", at);
        const size_t nested = text.find('<', at + kConvertedSpace.size());
        if (close == std::string::npos || nested != close) {
            at += kConvertedSpace.size();
            continue;
        }
        text.erase(close, std::string_view("</span>").size());
        text.erase(at, kConvertedSpace.size());
    }
    for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', lt + 1)) {
        size_t nameEnd = lt + 1;
        while (nameEnd < text.size() && ascii::IsAlpha(text[nameEnd]))
            ++nameEnd;
        if (nameEnd == lt + 1)
            continue;
        const std::string tag = text.substr(lt + 1, nameEnd - lt - 1);
        // The tag's end, past quoted values.
        size_t gt = nameEnd;
        char quote = 0;
        for (; gt < text.size() && (quote || text[gt] != '>'); ++gt)
            if (quote ? text[gt] == quote : (text[gt] == '"' || text[gt] == '\''))
                quote = quote ? 0 : text[gt];
        if (gt >= text.size())
            return;
        const std::string upper = AsciiUpper(std::string_view(text).substr(lt, gt - lt));
        const size_t style = upper.find(" STYLE=\"");
        if (style == std::string::npos)
            continue;
        const size_t valueStart = lt + style + 8;
        const size_t valueEnd = text.find('"', valueStart);
        if (valueEnd == std::string::npos || valueEnd > gt)
            continue;
        const std::string kept = KeptDeclarations(tag, std::string_view(text).substr(valueStart, valueEnd - valueStart));
        if (kept.empty())
            text.erase(lt + style, valueEnd + 1 - (lt + style));
        else
            text.replace(valueStart, valueEnd - valueStart, kept);
    }
}

} // namespace

std::string ExtractPastedHtml(std::string_view bytes)
{
    std::string text = DecodePastedBytes(bytes);

    // A header stands before the first tag; the page's own text may hold the
    // same words and must not be taken for one.
    const std::string_view header = std::string_view(text).substr(0, text.find('<'));
    size_t start = 0, end = 0;
    if (HeaderNumber(header, "STARTFRAGMENT:", start) && HeaderNumber(header, "ENDFRAGMENT:", end)) {
        if (start < end && end <= text.size() && OnCharacterBoundary(text, end))
            text.resize(end);
        if (start < text.size() && OnCharacterBoundary(text, start))
            text.erase(0, start);
    }
    if (const size_t body = FindTag(text, "<BODY"); body != std::string::npos)
        if (const size_t gt = text.find('>', body); gt != std::string::npos)
            text.erase(0, gt + 1);
    if (const size_t body = FindTag(text, "</BODY"); body != std::string::npos)
        text.resize(body);
    // Without a header (the document as offered here, and by programs that
    // mark the fragment alike) the fragment comments bound the fragment.
    const size_t open = text.find("<!--StartFragment");
    const size_t openEnd = open == std::string::npos ? open : text.find("-->", open);
    const size_t close = openEnd == std::string::npos ? openEnd : text.find("<!--EndFragment", openEnd);
    if (close != std::string::npos) {
        text.resize(close);
        text.erase(0, openEnd + 3);
    }
    DropLeadingHeadContent(text);
    DropBrowserComputedStyles(text);
    return text;
}
