/*
 * Checks reading and writing CSS colours and sorting file names into kinds, mostly through tables
 * of input and expected result. Each row carries a reason that is printed when it fails, so a new
 * case needs only a new row. One further test joins the two colour functions by reading back what
 * was written.
 */
#include <gtest/gtest.h>

#include "text/CssValues.h"

TEST(CssColor, ParseTable)
{
    struct Case {
        const char* text;
        bool ok;
        COLORREF color;
        const char* why;
    };
    // A value that no successful row expects. Rows that fail to parse expect it back, which shows
    // that a failed parse leaves the caller's colour alone.
    const COLORREF kUnchanged = 0x00ABCDEF;
    // Some results worked out: 300 is 256 + 44, so its low byte is 44; #f80 becomes ff, 88, 00,
    // which is 255, 136, 0; in #1z2345 the red pair 1z gives 1, while 23 and 45 stay green and
    // blue.
    const Case cases[] = {
        {"Red", true, RGB(255, 0, 0), "names compared without case"},
        {"'navy'", true, RGB(0, 0, 128), "quotes stripped"},
        {"  \"#00ff00\"  ", true, RGB(0, 255, 0), "blanks and quotes around a hex value"},
        {"rgb(10, 20, 30)", true, RGB(10, 20, 30), "rgb() with blanks after the commas"},
        {"rgb( 10 , 20 , 30 )", true, RGB(10, 20, 30), "blanks around every number"},
        {"RGB 1,2,3", true, RGB(1, 2, 3), "the parentheses are optional"},
        {"rgb(300,0,0)", true, RGB(44, 0, 0), "only the low byte of a number is kept"},
        {"rgb(1,2)", false, kUnchanged, "two numbers are not a colour"},
        {"rgb(,1,2)", false, kUnchanged, "a comma first is not a colour"},
        {"#ff8000", true, RGB(255, 128, 0), "six hex digits"},
        {"#FFF", true, RGB(255, 255, 255), "the three-digit form doubles each digit"},
        {"#f80", true, RGB(255, 136, 0), "three digits: #ff8800, not #f80000"},
        {"#12", true, RGB(0x12, 0, 0), "fewer than six digits fill red first"},
        {"#zz0000", false, kUnchanged, "no hex digit in the red places"},
        {"#1z2345", true, RGB(1, 0x23, 0x45), "a wrong digit is skipped but keeps its place"},
        {"transparent", false, kUnchanged, "not one of the 16 names"},
        {"", false, kUnchanged, "empty"},
        {"日本語", false, kUnchanged, "non-ASCII text is no colour"},
    };
    for (const Case& c : cases) {
        // Set again for every row, so a colour parsed earlier can't pass for this row's result.
        COLORREF color = kUnchanged;
        EXPECT_EQ(ParseCssColor(c.text, color), c.ok) << c.why;
        EXPECT_EQ(color, c.color) << c.why;
    }
}

TEST(CssColor, FormatTable)
{
    struct Case {
        COLORREF color;
        const char* text;
        const char* why;
    };
    // PALETTERGB sets a flag in the top byte, so the value differs from plain red although its
    // three channels are the same. CLR_INVALID has all bits set, and its channels alone would read
    // as white.
    const Case cases[] = {
        {RGB(255, 0, 0), "red", "a named colour"},
        {RGB(0, 0, 0), "black", "black is a name, not 'no colour'"},
        {RGB(192, 192, 192), "silver", "a named grey"},
        {RGB(1, 2, 3), "rgb(1,2,3)", "any other colour"},
        {PALETTERGB(255, 0, 0), "rgb(255,0,0)", "the whole value must match a name"},
        {CLR_INVALID, "", "no colour is not written as white"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCssColor(c.color), c.text) << c.why;
}

TEST(CssColor, FormattedColoursReadBack)
{
    // White, teal and black go through their names, the other two through the rgb() form.
    for (COLORREF color :
         {RGB(255, 255, 255), RGB(0, 128, 128), RGB(1, 2, 3), RGB(255, 136, 0), RGB(0, 0, 0)}) {
        // Starts as a value that none of the colours equals, so a parse that succeeds without
        // storing anything is caught.
        COLORREF back = CLR_INVALID;
        ASSERT_TRUE(ParseCssColor(FormatCssColor(color), back)) << FormatCssColor(color);
        EXPECT_EQ(back, color) << FormatCssColor(color);
    }
}

TEST(FileKind, Table)
{
    struct Case {
        const char* name;
        int kind;
        const char* why;
    };
    // The name alone decides: the test creates none of these files.
    const Case cases[] = {
        {"page.Htm", kFilePage, "extension compared without case"},
        {"/site/index.html", kFilePage, "a path"},
        {"default.asp", kFilePage, "server pages are pages"},
        {"\"photo.jpeg\"", kFilePicture, "quotes stripped"},
        {"clip.emf  ", kFilePicture, "trailing blanks ignored"},
        {"scan.tif", kFileOther, "not a picture kind here"},
        {".htm", kFileOther, "a leading dot is no extension"},
        {"readme", kFileOther, "no extension"},
        {"", kFileOther, "empty"},
        {"日本語.html", kFilePage, "non-ASCII name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileKind(c.name), c.kind) << c.why;
}
