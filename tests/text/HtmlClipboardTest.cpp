// The HTML clipboard text: the document around a fragment, its header of
// byte offsets, and pasted HTML cut back to the fragment.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/HtmlClipboard.h"

namespace {

// U+00A0 as its two UTF-8 bytes, written as escapes because in the source it would look like a
// plain space.
const std::string kNbsp = "\xC2\xA0";

// The number after name in a header.
size_t Offset(const std::string& text, const std::string& name)
{
    // The colon belongs to the search: the document's own mark "<!--StartFragment -->" has none
    // after the name, so it cannot match. The header comes first in the text, so the first hit is
    // the header's.
    const size_t at = text.find(name + ":");
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A missing name is
    // reported and yields 0.
    EXPECT_NE(at, std::string::npos) << name;
    // The 1 steps over the colon. Base 10 must be given: with base 0 the leading zeros would make
    // 0000000100 an octal number, 64.
    return at == std::string::npos ? 0 : std::strtoul(text.c_str() + at + name.size() + 1, nullptr, 10);
}

// A header of the form other programs write (CR LF line ends, Version
// 0.9) over document, whose fragment starts after startMark and ends at
// endMark.
std::string ForeignHeaderText(const std::string& document, const std::string& startMark, const std::string& endMark)
{
    // Each placeholder is ten characters long, as wide as the numbers that replace it. The
    // replacing therefore shifts nothing, and offsets measured before it stay right.
    std::string text = "Version:0.9\r\nStartHTML:0000000000\r\nEndHTML:0000000000\r\n"
                       "StartFragment:SSSSSSSSSS\r\nEndFragment:EEEEEEEEEE\r\n" +
                       document;
    // Both marks are looked up in the whole text, since the offsets count from the header's first
    // byte. They must occur in the document and not in the header. With the one-byte mark "\xE6"
    // the start lands one byte into 日.
    const size_t start = text.find(startMark) + startMark.size();
    // The end is the offset of the mark's first byte, so the fragment stops just before it.
    const size_t end = text.find(endMark);
    // Ten digits and the closing null fit with room to spare.
    char number[16];
    std::snprintf(number, sizeof number, "%010zu", start);
    text.replace(text.find("SSSSSSSSSS"), 10, number);
    std::snprintf(number, sizeof number, "%010zu", end);
    text.replace(text.find("EEEEEEEEEE"), 10, number);
    return text;
}

TEST(ClipboardHtmlText, HeaderOffsetsCountBytesOfTheWholeText)
{
    struct Row {
        const char* fragment;
        const char* head;
        const char* why;
    };
    const Row rows[] = {
        {"two", "", "one word"},
        {"<b>caf\xC3\xA9</b> \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "", "characters of two and three bytes"},
        {"", "", "an empty fragment"},
        {"<p>x</p>\r\n", "<title>T</title>", "the page's head goes into the document's head"},
    };
    for (const Row& row : rows) {
        // The head argument goes in after the fixed TITLE, so a page's own TITLE becomes a second
        // one in the same HEAD.
        const std::string document = BuildHtmlClipboardDocument(row.fragment, row.head);
        EXPECT_EQ(document, std::string("<!DOCTYPE><HTML><HEAD><TITLE> The HTML Clipboard</TITLE>") + row.head +
                                "</HEAD><BODY><!--StartFragment -->" + row.fragment +
                                "<!--EndFragment --></BODY></HTML>")
            << row.why;
        const std::string text = AddHtmlClipboardHeader(document);
        // 33 bytes are the first two lines: 12 for the version line with its line feed and 21 for
        // StartHTML with its ten digits.
        EXPECT_EQ(text.substr(0, 33), "Version:1.0\nStartHTML:0000000100\n") << row.why;
        const size_t startHtml = Offset(text, "StartHTML");
        const size_t endHtml = Offset(text, "EndHTML");
        // For the fragment "two" this is 190: 100 bytes of header, 56 up to the end of the fixed
        // TITLE, 13 for "</HEAD><BODY>" and 21 for the start mark. EndFragment is then 193 and
        // EndHTML 226.
        const size_t startFragment = Offset(text, "StartFragment");
        const size_t endFragment = Offset(text, "EndFragment");
        EXPECT_EQ(startHtml, 100u) << row.why;
        EXPECT_EQ(text.substr(startHtml), document) << "the header is exactly 100 bytes: " << row.why;
        EXPECT_EQ(endHtml, text.size()) << row.why;
        // An ASSERT, because a smaller offset would make the subtraction below wrap around and
        // substr throw.
        ASSERT_GE(startFragment, 21u);
        EXPECT_EQ(text.substr(startFragment - 21, 21), "<!--StartFragment -->") << row.why;
        // The length is in bytes: the row with 日本語 has 15 characters but 22 bytes, so counting
        // characters would cut it short. For the empty fragment both offsets are equal and the
        // piece is empty.
        EXPECT_EQ(text.substr(startFragment, endFragment - startFragment), row.fragment) << row.why;
        EXPECT_EQ(text.substr(endFragment), "<!--EndFragment --></BODY></HTML>") << row.why;
        // The fixed width is what keeps the header at 100 bytes for any size of document. Were the
        // numbers written without padding, StartHTML would depend on their own lengths.
        for (const char* name : {"StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"}) {
            const size_t at = text.find(name) + std::string(name).size();
            EXPECT_EQ(text.find('\n', at) - at, 10u) << name << " has ten digits: " << row.why;
        }
    }
}

TEST(ClipboardHtmlText, SpacesAtTheFragmentsEdgesBecomeNoBreakSpaces)
{
    // Strings and not literals, since most expected values are joined with kNbsp at run time.
    struct Row {
        std::string fragment;
        std::string expected;
    };
    // A single blank is the first and the last character at once, and it becomes one no-break
    // space, not two.
    const Row rows[] = {
        {" two", kNbsp + "two"},
        {"two ", "two" + kNbsp},
        {" two ", kNbsp + "two" + kNbsp},
        {" ", kNbsp},
        {"a b", "a b"},                 // only the edges
        {"<b> x </b>", "<b> x </b>"},   // a tag at the edge: nothing to protect
        {"", ""},
    };
    // The brackets make blanks at the edges visible in a failure message.
    for (const Row& row : rows)
        EXPECT_EQ(ProtectFragmentEdges(row.fragment), row.expected) << "[" << row.fragment << "]";
}

TEST(ClipboardHtmlText, PastedHtmlIsCutToItsFragment)
{
    const std::string ours = AddHtmlClipboardHeader(BuildHtmlClipboardDocument("<b>x</b>", "<title>T</title>"));
    // "before" and "after" lie inside BODY but outside the offsets, so a cut made at BODY alone
    // would fail this row. The StartHTML and EndHTML of this header stay zero, and its fragment
    // offsets are still used.
    const std::string foreign = ForeignHeaderText(
        "<html><body>\r\nbefore<!--StartFragment--><i>y</i><!--EndFragment-->after\r\n</body></html>",
        "<!--StartFragment-->", "<!--EndFragment-->");
    // The fragment's start falls inside the three-byte character.
    const std::string inside =
        ForeignHeaderText("<HTML><BODY>\xE6\x97\xA5<u>z</u></BODY></HTML>", "\xE6", "</BODY>");
    // The byte-order mark FF FE announces little-endian units, so the loop writes the low byte
    // first: é goes out as E9 00. Each character here fits in one 16-bit unit.
    std::string utf16 = "\xFF\xFE";
    for (char16_t c : std::u16string(u"<HTML><BODY><b>\u00E9</b></BODY></HTML>")) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    struct Row {
        // A std::string because the UTF-16 row contains zero bytes, at which a plain C string
        // would end.
        std::string bytes;
        std::string expected;
        const char* why;
    };
    // The rows show an order of choice: usable header offsets first, then the inside of BODY, then
    // the text itself without the head-only elements that lead it. A header whose offsets cannot
    // be used falls through to the next way and does not fail the paste.
    const Row rows[] = {
        {ours, "<b>x</b>", "this program's own header"},
        {BuildHtmlClipboardDocument("<b>x</b>", ""), "<b>x</b>", "the document without a header (the toolkit's HTML)"},
        {foreign, "<i>y</i>", "another program's header: only what its offsets bound"},
        {"Version:1.0\nStartHTML:0000000100\nEndHTML:0000000999\nStartFragment:0000000500\nEndFragment:0000000900\n"
         "<HTML><BODY><p>z</p></BODY></HTML>",
         "<p>z</p>", "offsets past the text's end are ignored; BODY still cuts it"},
        {inside, "\xE6\x97\xA5<u>z</u>", "an offset inside a character is ignored"},
        {"<p>StartFragment:1 EndFragment:3</p>", "<p>StartFragment:1 EndFragment:3</p>",
         "words of a header in the page's own text are no header"},
        {"<HTML><BODY><p>a</p></BODY></HTML>", "<p>a</p>", "only what lies inside BODY"},
        {"<i>plain</i>", "<i>plain</i>", "a bare fragment stays as it is"},
        {utf16, "<b>\xC3\xA9</b>", "UTF-16 with a byte-order mark"},
        {"\xEF\xBB\xBF<b>\xC3\xA9</b>", "<b>\xC3\xA9</b>", "UTF-8 with a byte-order mark"},
        {"<meta charset=\"windows-1252\"><b>\xC3\xA9</b>", "<b>\xC3\xA9</b>",
         "UTF-8 whatever the page it came from was written in"},
        // What browsers offer on this desktop: the fragment after the head's
        // content, or a whole document.
        {"<meta charset='utf-8'><p class=\"x\">copied</p>", "<p class=\"x\">copied</p>",
         "a browser's META before the fragment is no part of it"},
        {"<html><head><meta http-equiv=\"content-type\" content=\"text/html\">\n<title>T</title>\n"
         "<link rel=\"stylesheet\" href=\"s.css\"><base href=\"http://h/\"></head>text",
         "text", "every head-only element before the content goes, the TITLE with its text"},
        {"<html><head><meta charset=\"utf-8\"></head><body class=\"page\">\n<b>b</b>\n</body></html>",
         "\n<b>b</b>\n", "a BODY tag with attributes, in lower case, bounds the content"},
        {"  <b>lead</b>", "  <b>lead</b>", "blanks that start the fragment stay"},
        {"<b>x</b><meta name=\"m\" content=\"c\">", "<b>x</b><meta name=\"m\" content=\"c\">",
         "a META after content is the fragment's own"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ExtractPastedHtml(row.bytes), row.expected) << row.why;
}

// A paragraph copied from a browser's view of a page comes with the
// declarations the browser computed for it; those that restate what holds
// anyway are left out, the rest stay as they were written.
TEST(ClipboardHtmlText, ABrowsersRestatedStylesAreLeftOut)
{
    struct Row {
        const char* html;
        const char* expected;
        const char* why;
    };
    // Whether a declaration goes depends on its neighbours. A white background and an inline SPAN
    // are dropped only where the same STYLE also holds something like caret-color or a -webkit-
    // property, which marks it as computed. In the second row four declarations come in and
    // "float: none" alone is left; the trailing ';' goes with the rewriting.
    const Row rows[] = {
        {"<p style=\"color: rgb(32, 32, 32); caret-color: rgb(32, 32, 32); orphans: 2; widows: 2; "
         "-webkit-tap-highlight-color: rgba(0, 0, 0, 0); -webkit-text-stroke-width: 0px;\">a</p>",
         "<p style=\"color: rgb(32, 32, 32)\">a</p>", "the caret's colour, widows, orphans and prefixed properties"},
        {"<span style=\"caret-color: red; display: inline !important; float: none; "
         "background-color: rgb(255, 255, 255);\">b</span>",
         "<span style=\"float: none\">b</span>", "a SPAN's inline display and a white background"},
        {"<div style=\"display: inline; caret-color: red\">c</div>", "<div style=\"display: inline\">c</div>",
         "a DIV made inline is no restatement"},
        {"<span style=\"-webkit-text-stroke-width: 0px; text-decoration-thickness: initial; "
         "text-decoration-style: initial; text-decoration-color: initial;\">d</span>",
         "<span>d</span>", "a STYLE left with nothing goes whole"},
        {"<p style=\"background-color: white; display: inline\">h</p>",
         "<p style=\"background-color: white; display: inline\">h</p>",
         "without a browser's computed marks (a copy made in this program) every declaration stays"},
        {"<b>e</b><span class=\"Apple-converted-space\">&nbsp;</span><i>f</i>", "<b>e</b>&nbsp;<i>f</i>",
         "a converted blank's SPAN goes, the blank stays"},
        {"<p style=\"background-color: yellow; caret-color: red\">g</p>", "<p style=\"background-color: yellow\">g</p>",
         "a background of its own stays"},
        {"<p>style=\"caret-color: red\"</p>", "<p>style=\"caret-color: red\"</p>",
         "text that looks like a STYLE stays"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ExtractPastedHtml(row.html), row.expected) << row.why;
}

} // namespace
