/*
 * Checks keyword queries in two table-driven tests: the first pins how an expression splits into
 * AND words and OR words, the second feeds the parser's two lists to the matcher and pins its
 * verdict on a text. Each row carries its reason, which is printed when the row fails.
 */
#include <gtest/gtest.h>

#include "util/KeywordQuery.h"

namespace {

using Words = std::vector<std::string>;

} // namespace

TEST(KeywordQuery, ParseExpressions)
{
    // Both lists are compared in order and with duplicates. In "A|B&C" the bar after A and before
    // B sends both to OR, and the & before C sends it to AND.
    const struct {
        const char* expression;
        Words andWords;
        Words orWords;
        const char* why;
    } cases[] = {
        {"A B", {"A", "B"}, {}, "blank means AND"},
        {"a|b", {}, {"A", "B"}, "bar means OR; words upper-cased"},
        {"A&B|C", {"A", "B"}, {"C"}, "mixed: each word by the separator before it"},
        {"A|B&C", {"C"}, {"A", "B"}, "first word goes to OR when a bar follows"},
        {"cats, dogs", {"CATS", "DOGS"}, {}, "comma means AND"},
        {"cats; dogs", {}, {"CATS", "DOGS"}, "semicolon means OR"},
        {"A  AND  B", {"A", "B"}, {}, "double blanks collapse first"},
        {"A OR B C", {"C"}, {"A", "B"}, "OR keyword, then a blank"},
        {"A||B", {}, {"A", "B"}, "the empty word between the bars is skipped"},
        {"tree", {"TREE"}, {}, "a lone word is an AND word"},
        {"a a", {"A", "A"}, {}, "duplicates are kept"},
        {"", {}, {}, "empty expression"},
        {"   ", {}, {}, "only blanks"},
        {"café OR 日本語", {}, {"CAFé", "日本語"}, "non-ASCII words kept whole"},
    };
    for (const auto& c : cases) {
        // The stale entries show that parsing replaces old contents: a parser that only appended
        // would fail every row, even the empty expression.
        Words andWords{"stale"}, orWords{"stale"};
        ParseKeywordQuery(c.expression, andWords, orWords);
        EXPECT_EQ(andWords, c.andWords) << c.why;
        EXPECT_EQ(orWords, c.orWords) << c.why;
    }
}

TEST(KeywordQuery, MatchTexts)
{
    const struct {
        const char* expression;
        const char* text;
        int match;
        const char* why;
    } cases[] = {
        {"tree AND house", "A house under a tree", 1, "all AND words, any case"},
        {"tree AND house", "a tree", 0, "one AND word missing"},
        {"cat | dog", "hotdog.gif", 1, "one OR word is enough"},
        {"cat | dog", "bird.gif", 0, "no OR word"},
        {"cat", "catalog.gif", 1, "substring match"},
        {"A OR B C", "only c here", 1, "AND words decide; OR words are not asked"},
        {"A OR B C", "a and b", 0, "an OR word does not make up for a missing AND word"},
        {"", "anything", 0, "empty query matches nothing"},
        {"café", "Le CAFé.gif", 1, "non-ASCII words match by their bytes"},
        {"日本", "日本語.png", 1, "CJK substring"},
    };
    for (const auto& c : cases) {
        Words andWords, orWords;
        ParseKeywordQuery(c.expression, andWords, orWords);
        // The result must equal 1 or 0 exactly. "A OR B C" parses to AND {C}, OR {A, B}, so "only
        // c here" gives 1 without A or B.
        EXPECT_EQ(MatchKeywordQuery(c.text, andWords, orWords), c.match) << c.why;
    }
}
