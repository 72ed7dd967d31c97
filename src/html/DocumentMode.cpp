/*
 * Decides a page's rendering mode from the markup before its root. DocumentModeOf finds the
 * document-type line outside comments, ParseDocType splits it into name and identifiers, and the
 * result is compared with known identifiers, the quirks cases first. The parsing helpers share a
 * position passed by reference, which each moves past what it has read. Identifiers are lowered
 * while reading, so whatever they are compared with must be in lower case.
 */
#include "html/DocumentMode.h"

#include <string>

#include "util/AsciiText.h"

namespace {

// Public identifiers that put a page in quirks mode when they start it.
constexpr std::string_view kQuirksPublicPrefixes[] = {
    "+//silmaril//dtd html pro v0r11 19970101//",
    "-//as//dtd html 3.0 aswedit + extensions//",
    "-//advasoft ltd//dtd html 3.0 aswedit + extensions//",
    "-//ietf//dtd html 2.0 level 1//",
    "-//ietf//dtd html 2.0 level 2//",
    "-//ietf//dtd html 2.0 strict level 1//",
    "-//ietf//dtd html 2.0 strict level 2//",
    "-//ietf//dtd html 2.0 strict//",
    "-//ietf//dtd html 2.0//",
    "-//ietf//dtd html 2.1e//",
    "-//ietf//dtd html 3.0//",
    "-//ietf//dtd html 3.2 final//",
    "-//ietf//dtd html 3.2//",
    "-//ietf//dtd html 3//",
    "-//ietf//dtd html level 0//",
    "-//ietf//dtd html level 1//",
    "-//ietf//dtd html level 2//",
    "-//ietf//dtd html level 3//",
    "-//ietf//dtd html strict level 0//",
    "-//ietf//dtd html strict level 1//",
    "-//ietf//dtd html strict level 2//",
    "-//ietf//dtd html strict level 3//",
    "-//ietf//dtd html strict//",
    "-//ietf//dtd html//",
    "-//metrius//dtd metrius presentational//",
    "-//microsoft//dtd internet explorer 2.0 html strict//",
    "-//microsoft//dtd internet explorer 2.0 html//",
    "-//microsoft//dtd internet explorer 2.0 tables//",
    "-//microsoft//dtd internet explorer 3.0 html strict//",
    "-//microsoft//dtd internet explorer 3.0 html//",
    "-//microsoft//dtd internet explorer 3.0 tables//",
    "-//netscape comm. corp.//dtd html//",
    "-//netscape comm. corp.//dtd strict html//",
    "-//o'reilly and associates//dtd html 2.0//",
    "-//o'reilly and associates//dtd html extended 1.0//",
    "-//o'reilly and associates//dtd html extended relaxed 1.0//",
    "-//sq//dtd html 2.0 hotmetal + extensions//",
    "-//softquad software//dtd hotmetal pro 6.0::19990601::extensions to html 4.0//",
    "-//softquad//dtd hotmetal pro 4.0::19971010::extensions to html 4.0//",
    "-//spyglass//dtd html 2.0 extended//",
    "-//sun microsystems corp.//dtd hotjava html//",
    "-//sun microsystems corp.//dtd hotjava strict html//",
    "-//w3c//dtd html 3 1995-03-24//",
    "-//w3c//dtd html 3.2 draft//",
    "-//w3c//dtd html 3.2 final//",
    "-//w3c//dtd html 3.2//",
    "-//w3c//dtd html 3.2s draft//",
    "-//w3c//dtd html 4.0 frameset//",
    "-//w3c//dtd html 4.0 transitional//",
    "-//w3c//dtd html experimental 19960712//",
    "-//w3c//dtd html experimental 970421//",
    "-//w3c//dtd w3 html//",
    "-//w3o//dtd w3 html 3.0//",
    "-//webtechs//dtd mozilla html 2.0//",
    "-//webtechs//dtd mozilla html//",
};

bool IsDocTypeBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The parts of a document-type line, as the browsers' tokenizer reads
// them; identifiers lower-cased.
struct DocType {
    std::string name;
    std::string publicId;
    std::string systemId;
    // These flags tell an identifier written as an empty pair of quotes, which sets the flag, from
    // one that is absent; the strings alone would look the same.
    bool hasPublic = false;
    bool hasSystem = false;
    bool broken = false; // forces quirks mode
};

void SkipBlanks(std::string_view text, size_t& p)
{
    while (p < text.size() && IsDocTypeBlank(text[p]))
        ++p;
}

// A quoted identifier at p; false (broken) when it is missing or unclosed.
bool ReadQuoted(std::string_view text, size_t& p, std::string& out)
{
    // Blanks before the quote are optional. On failure out is left untouched, but the position may
    // already have moved past the blanks and the opening quote.
    SkipBlanks(text, p);
    if (p >= text.size() || (text[p] != '"' && text[p] != '\''))
        return false;
    const char quote = text[p++];
    // The search stops at the matching quote or at ">", whichever comes first, so the other kind
    // of quote may stand inside the identifier.
    const size_t end = text.find_first_of(std::string(1, quote) + ">", p);
    if (end == std::string_view::npos || text[end] == '>')
        return false;
    out = AsciiLower(std::string(text.substr(p, end - p)));
    p = end + 1;
    return true;
}

DocType ParseDocType(std::string_view line)
{
    // line starts after "<!DOCTYPE" and runs to its ">".
    DocType d;
    size_t p = 0;
    SkipBlanks(line, p);
    const size_t nameStart = p;
    while (p < line.size() && !IsDocTypeBlank(line[p]))
        ++p;
    d.name = AsciiLower(std::string(line.substr(nameStart, p - nameStart)));
    if (d.name.empty()) {
        d.broken = true;
        return d;
    }
    SkipBlanks(line, p);
    // A name alone is complete: "<!DOCTYPE html>" returns here unbroken and without identifiers,
    // and ends up as NoQuirks.
    if (p >= line.size())
        return d;
    // Both keywords have six letters, so one cut serves for both; substr shortens it when less
    // text is left.
    const std::string keyword = AsciiLower(std::string(line.substr(p, 6)));
    if (keyword == "public") {
        p += 6;
        d.hasPublic = ReadQuoted(line, p, d.publicId);
        if (!d.hasPublic) {
            d.broken = true;
            return d;
        }
        // After a public identifier the system one is optional: when it is missing, hasSystem
        // stays false and broken is not set. DocumentModeOf needs that difference for HTML 4.01.
        size_t q = p;
        d.hasSystem = ReadQuoted(line, q, d.systemId);
    } else if (keyword == "system") {
        p += 6;
        d.hasSystem = ReadQuoted(line, p, d.systemId);
        // After SYSTEM the identifier is required, unlike after PUBLIC.
        d.broken = !d.hasSystem;
    } else {
        d.broken = true;
    }
    return d;
}

} // namespace

DocumentMode DocumentModeOf(std::string_view prologue)
{
    size_t start = std::string_view::npos;
    for (size_t p = prologue.find("<!"); p != std::string_view::npos; p = prologue.find("<!", p + 2)) {
        if (prologue.substr(p).starts_with("<!--")) {
            const size_t end = prologue.find("-->", p + 4);
            if (end == std::string_view::npos)
                break;
            // The loop adds 2 before searching on, so this resumes just past the comment's end:
            // with "-->" at 10, p becomes 11 and the search starts at 13. A document-type line
            // written inside a comment is therefore not taken.
            p = end + 1;
            continue;
        }
        // The 9 is the length of "<!" plus "doctype". Other declarations are passed over and the
        // search goes on.
        if (prologue.size() - p >= 9 && ascii::StartsWithNoCase(prologue.substr(p + 2), "doctype")) {
            start = p + 9;
            break;
        }
    }
    if (start == std::string_view::npos)
        return DocumentMode::Quirks;
    const size_t end = prologue.find('>', start);
    // Without a closing ">" the count is npos, which takes the rest of the prologue.
    const DocType d = ParseDocType(prologue.substr(start, end == std::string_view::npos ? end : end - start));
    if (d.broken || d.name != "html")
        return DocumentMode::Quirks;
    const std::string& pub = d.publicId;
    // These identifiers must match in full, while those in the table below need only start the
    // public identifier.
    if (pub == "-//w3o//dtd w3 html strict 3.0//en//" || pub == "-/w3c/dtd html 4.0 transitional/en" ||
        pub == "html" || d.systemId == "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd")
        return DocumentMode::Quirks;
    for (std::string_view prefix : kQuirksPublicPrefixes)
        if (pub.starts_with(prefix))
            return DocumentMode::Quirks;
    // For these two the system identifier decides: with one the page gets LimitedQuirks, without
    // one Quirks. The XHTML 1.0 pair below gets LimitedQuirks either way.
    const bool html401Loose =
        pub.starts_with("-//w3c//dtd html 4.01 frameset//") || pub.starts_with("-//w3c//dtd html 4.01 transitional//");
    if (html401Loose && !d.hasSystem)
        return DocumentMode::Quirks;
    if (html401Loose || pub.starts_with("-//w3c//dtd xhtml 1.0 frameset//") ||
        pub.starts_with("-//w3c//dtd xhtml 1.0 transitional//"))
        return DocumentMode::LimitedQuirks;
    // Whatever matched nothing above lands here, including an html line with an unlisted public
    // identifier.
    return DocumentMode::NoQuirks;
}
