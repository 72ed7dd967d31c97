// Finding a text in a text: case folding beyond ASCII, character
// boundaries and whole words.
#include <gtest/gtest.h>

#include "util/TextSearch.h"

namespace {

// Each row is searched forward from its own start offset and backward from the end of the text, so
// `from` has no bearing on the backward result. The row starting at 4 in a three-byte text shows
// it: nothing is found forward, yet the backward search gives 0.
TEST(TextSearchTest, FindsForwardAndBackward)
{
    struct Row {
        const char* text;
        const char* pattern;
        size_t from;
        bool matchCase;
        bool wholeWord;
        // Both results are byte offsets into the text, -1 meaning no match.
        long forward;  // FindInText from `from`
        long backward; // FindLastInText before the text's end
    };
    // In the CJK row each character takes three bytes, so the matches stand at 3 and, after the
    // blank, at 10. In "words word" the match at 0 is followed by an s and is no whole word, which
    // leaves 6 for both directions.
    const Row rows[] = {
        {"un caf\xC3\xA9", "CAF\xC3\x89", 0, false, false, 3, 3},
        {"un caf\xC3\xA9", "CAF\xC3\x89", 0, true, false, -1, -1},
        {"\xC3\x80 la \xC3\xA0", "\xC3\xA0", 1, false, false, 6, 6}, // from inside À moves on
        {"\xCE\x91\xCE\x98\xCE\x97\xCE\x9D\xCE\x91", "\xCE\xB1\xCE\xB8", 0, false, false, 0, 0}, // Greek
        {"\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90", "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", 0,
         false, false, 0, 0}, // Cyrillic
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x82\xC3\xB3" "D\xC5\xB9", 0, false, false, 0, 0}, // Latin Extended-A
        {"\xC3\x9F SS", "ss", 0, false, false, 3, 3}, // sharp s folds to no pair
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xE6\x9C\xAC", "\xE6\x9C\xAC", 0, true, false, 3, 10},
        {"words word", "word", 0, false, true, 6, 6},
        {"caf\xC3\xA9s caf\xC3\xA9", "caf\xC3\xA9", 0, false, true, 7, 7}, // é is a word character
        {"a_b ab", "ab", 0, true, true, 4, 4},
        {"abc", "", 0, false, false, -1, -1},
        {"abc", "abc", 4, false, false, -1, 0},
        {"ab ab", "ab", 1, false, false, 3, 3},
    };
    for (const Row& row : rows) {
        const std::string_view text(row.text);
        EXPECT_EQ(FindInText(text, row.pattern, row.from, row.matchCase, row.wholeWord), row.forward)
            << row.text << " / " << row.pattern;
        EXPECT_EQ(FindLastInText(text, row.pattern, text.size(), row.matchCase, row.wholeWord), row.backward)
            << row.text << " / " << row.pattern;
    }
}

// The limit bounds where a match starts, not where it ends: 6 rules out the match starting at 6
// and gives 3, while 7 admits it although it ends at 8.
TEST(TextSearchTest, BackwardStartsBeforeTheLimit)
{
    EXPECT_EQ(FindLastInText("ab ab ab", "ab", 6, false, false), 3);
    EXPECT_EQ(FindLastInText("ab ab ab", "ab", 7, false, false), 6) << "a match may run past the limit";
    EXPECT_EQ(FindLastInText("ab", "ab", 0, false, false), -1);
    // A limit inside a character starts from that character.
    EXPECT_EQ(FindLastInText("\xC3\xA9\xC3\xA9", "\xC3\xA9", 3, true, false), 2);
}

// The length counts bytes of the text, 0 meaning no match at that offset: CAF is three bytes and É
// two, hence 5.
TEST(TextSearchTest, MatchLengthIsMeasuredInTheText)
{
    EXPECT_EQ(MatchLengthAt("un CAF\xC3\x89!", 3, "caf\xC3\xA9", false), 5u);
    EXPECT_EQ(MatchLengthAt("un CAF\xC3\x89!", 3, "caf\xC3\xA9", true), 0u);
    EXPECT_EQ(MatchLengthAt("\xC3\x9F", 0, "ss", false), 0u);
}

TEST(TextSearchTest, FoldsCaseBeyondAscii)
{
    // Pairs with equal halves must come back unchanged. The multiplication sign sits among the
    // Latin-1 capitals, where adding 0x20 would turn it into the division sign.
    const std::pair<char32_t, char32_t> pairs[] = {
        {U'A', U'a'},   {U'É', U'é'},   {U'Þ', U'þ'},   {U'×', U'×'},   {U'Ā', U'ā'},  {U'Ł', U'ł'},
        {U'Ž', U'ž'},   {U'Ÿ', U'ÿ'},   {U'ı', U'ı'},   {U'Ω', U'ω'},   {U'Ά', U'ά'},  {U'Ώ', U'ώ'},
        {U'ς', U'σ'},   {U'Ё', U'ё'},   {U'Я', U'я'},   {U'Ѣ', U'ѣ'},   {U'Ӂ', U'ӂ'},  {U'Ӏ', U'ӏ'},
        {U'日', U'日'}, {U'ß', U'ß'},
    };
    for (const auto& [from, to] : pairs)
        EXPECT_EQ(FoldCase(from), to) << static_cast<unsigned>(from);
}

} // namespace
