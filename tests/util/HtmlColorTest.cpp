/*
 * Fixes how colour text, hexadecimal numbers and CSS font shorthand are read, and how a colour is
 * written back as a quoted HTML value. Three results must stay apart: a parsed colour carries a
 * palette flag, 0 stands for no colour given, and CLR_INVALID marks text that is no colour. The
 * flag is what lets a parsed black differ from 0. Names are looked up in a table that the caller
 * passes in.
 */
#include <gtest/gtest.h>

#include "util/HtmlColor.h"

namespace {

// The entries differ on purpose in line ending, in the '#' and in name length, so that the lookup
// is tried on each form. A blank separates name from value.
const std::string kColorNames = "&RED #FF0000\r\n"
                                "&DARKRED 8B0000\n"              // value without '#'
                                "&BAD #12345\n"                  // five digits
                                "&LIGHTGOLDENRODYELLOW #FAFAD2"; // long name, no line end

} // namespace

TEST(HtmlColor, ParseColorText)
{
    // Red sits in the low byte and the palette flag 2 in the high byte, so "#ff0000" becomes
    // 0x020000FF. Broken input gives CLR_INVALID and not black.
    const struct {
        const char* in;
        COLORREF out;
        const char* why;
    } cases[] = {
        {"#ff0000", 0x020000FFu, "lower-case hex with '#'"},
        {"FF0000", 0x020000FFu, "six hex digits without '#'"},
        {"\"#00FF80\"", PALETTERGB(0, 255, 0x80), "one pair of double quotes"},
        {"#000000", PALETTERGB(0, 0, 0), "black is a colour"},
        {"#FF00", CLR_INVALID, "too short"},
        {"#GG0000", CLR_INVALID, "not hexadecimal"},
        {"#FF00000", CLR_INVALID, "too long"},
        {"", CLR_INVALID, "empty"},
        {"red", PALETTERGB(255, 0, 0), "name, any case"},
        {"DarkRed", PALETTERGB(0x8B, 0, 0), "name whose value has no '#'"},
        {"dark", CLR_INVALID, "a name must match whole: '&DARK ' is not in the table"},
        {"bad", CLR_INVALID, "a listed name with a broken value"},
        {"lightgoldenrodyellow", PALETTERGB(0xFA, 0xFA, 0xD2), "long names are not cut"},
        {"blue", CLR_INVALID, "name not listed"},
        {"日本語", CLR_INVALID, "non-ASCII text is no colour"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseColorText(c.in, &kColorNames), c.out) << c.why;
    EXPECT_EQ(ParseColorText("red", nullptr), CLR_INVALID) << "without a table no names are known";
    // Hex values need no table. The flag is stripped in the next check, because with it black is
    // 0x02000000 and not 0.
    EXPECT_NE(ParseColorText("#000000", nullptr), CLR_INVALID);
    EXPECT_EQ(ColorRgbPart(ParseColorText("#000000", nullptr)), RGB(0, 0, 0));
}

TEST(HtmlColor, ParseHtmlColor)
{
    EXPECT_EQ(ParseHtmlColor("\"#0000ff\""), PALETTERGB(0, 0, 255)) << "quoted attribute value";
    EXPECT_EQ(ParseHtmlColor("'  #0000ff'"), PALETTERGB(0, 0, 255)) << "blanks inside the quotes";
    // Here empty text gives 0, whereas ParseColorText gives CLR_INVALID for it. Callers of the two
    // must test for different values.
    EXPECT_EQ(ParseHtmlColor(""), 0u) << "an empty value means no colour given";
    EXPECT_EQ(ParseHtmlColor("USE_DEFAULT", PALETTERGB(1, 2, 3)), PALETTERGB(1, 2, 3))
        << "the page's text colour";
    EXPECT_EQ(ParseHtmlColor("USE_DEFAULT"), CLR_INVALID) << "without a page it is read as a name";
}

TEST(HtmlColor, FormatHtmlColor)
{
    // An input of 0 is replaced by the page colour when there is one and is written as black when
    // there is none. The optional keeps "no page" apart from a page colour that is itself 0.
    const struct {
        COLORREF in;
        std::optional<COLORREF> page;
        const char* out;
        const char* why;
    } cases[] = {
        {0x020000FFu, std::nullopt, "\"#FF0000\"", "palette flag is not written"},
        {RGB(0x12, 0xAB, 0xCD), std::nullopt, "\"#12ABCD\"", "upper-case digits, red first"},
        {PALETTERGB(0, 0, 0), std::nullopt, "\"#000000\"", "parsed black"},
        {RGB(0, 0, 0), std::nullopt, "\"#000000\"", "plain black without a page"},
        {0, PALETTERGB(0, 128, 0), "\"#008000\"", "0 with a page: the page's text colour"},
        {0, RGB(0, 0, 0), "\"#000000\"", "a page text colour of 0 is black, not looked up again"},
        {PALETTERGB(0, 0, 0), PALETTERGB(0, 128, 0), "\"#000000\"", "parsed black is not 0"},
        {CLR_INVALID, std::nullopt, "", "no colour: nothing to write"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatHtmlColor(c.in, c.page), c.out) << c.why;
    EXPECT_EQ(FormatHtmlColor(ParseColorText("#a0b1c2", nullptr)), "\"#A0B1C2\"") << "round trip";
}

TEST(HtmlColor, ParseHex)
{
    // "1f" is 1 * 16 + 15 = 31. Bad input also gives 0, so a caller cannot tell it from a real
    // zero.
    const struct {
        const char* in;
        int out;
        const char* why;
    } cases[] = {
        {"1f", 31, "lower case"},
        {"FF", 255, "upper case"},
        {"1g", 0, "one bad character spoils the whole number"},
        {"", 0, "empty"},
        {" 1", 0, "blanks are not digits"},
        {"7FFFFFFF", 0x7FFFFFFF, "largest int"},
        {"é1", 0, "non-ASCII"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHex(c.in), c.out) << c.why;
}

TEST(HtmlColor, GetFontShorthandPart)
{
    // Parts are numbered 1 weight, 2 style, 3 size and 4 family; the unlisted 5 gives empty text.
    // The size is found by the first character of a word, which is why "-1px" and ".8em/1.2"
    // qualify. The family is the word left over once style words and sizes are passed by, wherever
    // they stand before it.
    const struct {
        const char* in;
        int part;
        const char* out;
        const char* why;
    } cases[] = {
        {"italic bold 12pt arial", 1, "bold", "weight"},
        {"italic bold 12pt arial", 2, "italic", "style"},
        {"italic bold 12pt arial", 3, "12pt", "size: first word starting with a digit"},
        {"italic bold 12pt arial", 4, "arial", "family"},
        {"  BOLD 12pt Times New Roman ", 4, "times", "only the family's first word, lower-cased"},
        {"bolder 1em serif", 1, "bold", "'bold' anywhere in the text"},
        {".8em/1.2 sans-serif", 3, ".8em/1.2", "size may start with '.'"},
        {"-1px x", 3, "-1px", "or with '-'"},
        {"normal light oblique 50% verdana", 4, "verdana", "style words and percentages are skipped"},
        {"12pt", 4, "", "no family"},
        {"arial", 3, "", "no size"},
        {"", 1, "", "empty text"},
        {"bold 12pt arial", 5, "", "unknown part"},
        {"12pt ＭＳゴシック", 4, "ＭＳゴシック", "non-ASCII family kept as it is"},
        {"12pt Café", 4, "café", "ASCII letters lower-cased, é untouched"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFontShorthandPart(c.in, c.part), c.out) << c.why;
}
