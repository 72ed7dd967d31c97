/*
 * Checks, row by row, which page index FindPageByMnemonic returns for a typed key when captions
 * mark their mnemonic with '&'.
 */
#include <gtest/gtest.h>

#include "platform/Mnemonics.h"

TEST(Mnemonics, FindPageByMnemonic)
{
    struct Case {
        const char* why;
        std::vector<std::string> captions;
        char32_t key;
        // Zero-based index into captions, or -1 when no page matches. {"General", "&Font"} with
        // 'f' gives 1, because a caption without a mark still takes up its place in the count.
        int page;
    } cases[] = {
        {"upper-case key", {"General", "&Font"}, 'F', 1},
        {"lower-case key", {"General", "&Font"}, 'f', 1},
        {"lower-case mnemonic", {"&font"}, 'F', 0},
        {"mnemonic inside the caption", {"Co&lours"}, 'L', 0},
        {"digit", {"Page &1", "Page &2"}, '2', 1},
        {"a caption without '&' is never reached", {"Font"}, 'F', -1},
        {"a caption ending in '&' matches nothing", {"Font&"}, 'F', -1},
        {"the first '&' counts", {"&A&B"}, 'B', -1},
        {"the first matching page wins", {"&Font", "&Frame"}, 'F', 0},
        {"non-ASCII caption around the mnemonic", {"日本語", "&Été"}, 'E', -1},
        {"mnemonic after non-ASCII text", {"Café &Noir"}, 'n', 0},
        {"neither letter nor digit", {"&-x"}, '-', -1},
        {"non-ASCII key", {"&é"}, U'é', -1},
        {"no pages", {}, 'F', -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindPageByMnemonic(c.captions, c.key), c.page) << c.why;
}
