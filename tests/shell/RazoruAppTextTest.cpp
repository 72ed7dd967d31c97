/*
 * Checks two static string helpers, one that takes quotes off the ends of a value and one that
 * swaps a character.
 */
#include <gtest/gtest.h>

#include "shell/RazoruApp.h"

TEST(RazoruAppText, StripQuotes)
{
    struct Case { const char* in; const char* out; const char* why; };
    const Case cases[] = {
        {"\"red\"", "red", "one pair of double quotes"},
        {"'red'", "red", "single quotes"},
        {"\"red'", "red", "quotes of either kind at each end"},
        {"  \" a b \"  ", "a b", "trimmed after the quotes go"},
        {"  plain  ", "  plain  ", "no quote: unchanged, not trimmed"},
        {"\"\"", "", "two quotes only"},
        {"\"", "", "a lone quote"},
        {"\"café\"", "café", "non-ASCII text kept"},
        {"\"\"x\"\"", "\"x\"", "only one quote removed at each end"},
        {"", "", "empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRazoruApp::StripQuotes(c.in), c.out) << c.why;
}

TEST(RazoruAppText, ReplaceChar)
{
    EXPECT_EQ(CRazoruApp::ReplaceChar("a\\b\\c", '\\', '/'), "a/b/c");
    EXPECT_EQ(CRazoruApp::ReplaceChar("", 'a', 'b'), "");
    // A backslash byte is never part of a multi-byte UTF-8 character, so replacing it can't damage
    // the text around it.
    EXPECT_EQ(CRazoruApp::ReplaceChar("日本\\語", '\\', '/'), "日本/語");
}
