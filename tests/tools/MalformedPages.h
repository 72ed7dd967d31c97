// A deterministic maker of malformed pages: tags of every kind opened and
// closed in any order, stray "<", ">" and "</>", broken attributes,
// comments, references, blanks of every kind and bytes that are not UTF-8,
// strung together at random from a seed. The same seed gives the same page
// on every machine (the engine's raw numbers only, no library
// distributions), so a failing page can be named by its seed.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

// Each random choice draws from one engine, so a page depends on the seed, the piece count and the
// calls made before it. A second Make on the same object continues the sequence; to repeat a page,
// start a new maker. Adding or reordering table entries, or changing the order of draws, gives
// existing seeds different pages.
class CMalformedPageMaker {
public:
    explicit CMalformedPageMaker(std::uint32_t seed) : m_engine(seed) {}

    // A page of about pieces pieces (at least one).
    std::string Make(int pieces)
    {
        std::string page;
        // One page in three gets an opening; the others start straight with a piece.
        if (Chance(3))
            page += Pick(kOpenings);
        for (int i = 0; i < pieces; ++i)
            AppendPiece(page);
        // Drawn independently of the opening, so a page can close what it never opened or end with
        // everything still open.
        if (Chance(3))
            page += Pick(kClosings);
        return page;
    }

private:
    // Names are kept in lower case because Cased varies the case by raising letters. Some, such as
    // foo and x-y, are not HTML elements.
    static constexpr const char* kTags[] = {
        "html",   "head",     "body",     "title",  "p",        "b",      "i",       "font",   "table",
        "tr",     "td",       "th",       "ul",     "ol",       "li",     "dl",      "dt",     "dd",
        "pre",    "div",      "span",     "a",      "img",      "br",     "hr",      "form",   "input",
        "select", "option",   "textarea", "script", "style",    "h1",     "h2",      "h6",     "center",
        "blockquote", "address", "frameset", "frame", "noframes", "map",  "area",    "meta",   "link",
        "base",   "tt",       "code",     "em",     "strong",   "sub",    "sup",     "u",      "s",
        "strike", "big",      "small",    "marquee", "applet",  "param",  "object",  "embed",  "label",
        "caption", "thead",   "tbody",    "col",    "noscript", "listing", "xmp",    "basefont", "nobr",
        "foo",    "x-y",      "menu",     "dir",    "cite",     "kbd",    "var",     "samp",   "dfn",
    };
    static constexpr const char* kAttributes[] = {
        "href", "src", "align", "width", "height", "style", "class", "name", "value", "size",
        "color", "face", "border", "type", "id", "bgcolor", "colspan", "checked", "selected", "x",
    };
    // Several values carry quotes of their own, matched or not, and AppendAttributes may put
    // another pair around them.
    static constexpr const char* kValues[] = {
        "a.html", "50%", "center", "\"quoted\"", "'single'", "\"a'b\"", "'a\"b'", "\"\"", "x y",
        "color: red; font-size: 2em", "#ff0000", "caf\xC3\xA9", "&amp;", "&lt;b&gt;", "1", "-3", "\"<b>\"",
        "\"unclosed", "'unclosed", "a\"b", "java\nscript", "\xE9t\xE9",
    };
    // A hex escape takes in every hex digit that follows it, so a letter from a to f right after
    // one would change the byte. "\xE9t" works because t is not a hex digit.
    static constexpr const char* kWords[] = {
        "a", "word", "two words", "caf\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC", "x", "Hello, world.", "1 < 2",
        "a > b", "tom & jerry", "\xE9t\xE9", "\x93quoted\x94", "\xC2\xA0", "-->", "--", "=", "\"", "'", "/",
    };
    static constexpr const char* kBlanks[] = {" ", "  ", "\n", "\r\n", "\t", " \n ", "\n\n", "\r", "\f", "\v"};
    // Pieces without their '>' swallow what comes next: "<a href=" followed by the word "x" makes
    // an attribute value of it.
    static constexpr const char* kMarkup[] = {
        "<", ">", "</>", "</ >", "< b>", "<>", "<<", ">>", "</", "<!-->", "<!-- c -->", "<!---->", "<!-- a -- b -->",
        "<!doctype html>", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">", "<?php x ?>",
        "<% x %>", "<%= y %>", "&amp;", "&#233;", "&#x41;", "&bogus;", "&", "&nbsp;", "&nbsp", "&lt", "&#;",
        "&#99999999;", "<![CDATA[ x ]]>", "<!x>", "<br/>", "<p/>", "</br>", "</p>", "<b", "<a href=",
        "\xFF\xFE", "\xEF\xBB\xBF", "\x80", "\xC3", "<tag\nname>", "</html", "</ body>",
    };
    // The charset named here is not matched to the pieces that follow, so a page declared as
    // windows-1252 may well contain UTF-8 sequences.
    static constexpr const char* kOpenings[] = {
        "<html><head><title>t</title></head><body>", "<HTML><BODY>", "<!DOCTYPE html>\n<html>", "<head>",
        "<body>", "<html>\n<head>\n<style>p {color: red}</style>\n</head>\n<body>\n",
        "<html><head><meta charset=\"utf-8\"></head><body>",
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>",
    };
    // The empty entry means that a page chosen for a closing can still get none.
    static constexpr const char* kClosings[] = {"</body></html>", "</html>", "</BODY>\n</HTML>\n", "\n", ""};

    // The engine's result type may be wider than 32 bits, but its values are not, so the cast
    // loses nothing.
    std::uint32_t Next() { return static_cast<std::uint32_t>(m_engine()); }
    // Uses up one number whatever the answer; oneIn must not be 0.
    bool Chance(std::uint32_t oneIn) { return Next() % oneIn == 0; }
    // N comes from the array itself, so a longer table needs no other change. Entries are appended
    // as C strings, so a zero byte inside one would cut it short.
    template <typename T, std::size_t N> const char* Pick(const T (&table)[N]) { return table[Next() % N]; }

    std::string Cased(const char* name)
    {
        std::string text = name;
        // 1 raises every letter, 2 raises each with an even chance, and 0 and 3 leave the name
        // alone, so half the names stay in lower case.
        const std::uint32_t how = Next() % 4;
        // The extra draw happens just for letters when how is 2. Testing the ASCII range directly
        // keeps the result independent of the locale and leaves digits and '-' as they are.
        for (char& c : text)
            if (c >= 'a' && c <= 'z' && (how == 1 || (how == 2 && Chance(2))))
                c = static_cast<char>(c - 'a' + 'A');
        return text;
    }

    void AppendAttributes(std::string& page)
    {
        // Gives 0 to 3 attributes; the same name can come up twice in one tag.
        const std::uint32_t count = Next() % 4;
        for (std::uint32_t i = 0; i < count; ++i) {
            page += Chance(5) ? Pick(kBlanks) : " ";
            page += Cased(Pick(kAttributes));
            // One attribute in four stays a bare name, without '=' or value.
            if (Chance(4))
                continue;
            page += Chance(6) ? " = " : "=";
            const char* value = Pick(kValues);
            // A third of the values go in raw, so x y leaves y as a separate attribute. Added
            // quotes can clash with inner ones: "a'b" put in single quotes ends early at the inner
            // one.
            const std::uint32_t quote = Next() % 3;
            if (quote == 0)
                page += value;
            else
                page += (quote == 1 ? "\"" : "'") + std::string(value) + (quote == 1 ? "\"" : "'");
        }
    }

    void AppendPiece(std::string& page)
    {
        // Out of ten, three draws open a tag, two close one, two add words, one adds blanks, and
        // the remaining two (8 and 9) fall to the default and add stray markup.
        switch (Next() % 10) {
        case 0:
        case 1:
        case 2:
            page += '<';
            page += Cased(Pick(kTags));
            AppendAttributes(page);
            page += Chance(12) ? "/>" : ">";
            break;
        case 3:
        case 4:
            page += "</";
            // The name is drawn without regard to which tags are open, so correct nesting comes
            // about by chance.
            page += Cased(Pick(kTags));
            if (Chance(8))
                page += Pick(kBlanks);
            page += '>';
            break;
        case 5:
        case 6:
            page += Pick(kWords);
            break;
        case 7:
            page += Pick(kBlanks);
            break;
        default:
            page += Pick(kMarkup);
            break;
        }
    }

    std::mt19937 m_engine;
};
