// A field's text stored as an attribute value and read back.
#include <gtest/gtest.h>

#include "util/QuoteText.h"

TEST(QuoteUserTextTest, MarkupCharactersBecomeReferencesAndReadBack)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say &quot;hi&quot;\""},
        {"a<b>&c", "\"a&lt;b>&amp;c\""},
        {"café 日本語", "\"café 日本語\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuoteUserText(c.typed), c.stored) << c.typed;
        EXPECT_EQ(UserTextOfValue(c.stored), c.typed) << c.typed;
    }
}

TEST(QuoteUserTextTest, AnUnchangedFieldKeepsTheStoredValueByteForByte)
{
    // Values as pages hold them: unquoted, single quotes, references the
    // editor would not write itself.
    for (const char* stored : {"100", "'x y'", "\"&#65;&eacute;\"", "\"a&b\"", "  \"pad\" "}) {
        const std::string shown = UserTextOfValue(stored);
        EXPECT_EQ(KeepOrQuoteUserText(stored, shown), stored) << stored;
    }
    EXPECT_EQ(KeepOrQuoteUserText("\"old\"", "new \"one\""), "\"new &quot;one&quot;\"");
    EXPECT_EQ(KeepOrQuoteUserText("\"old\"", ""), "");
}
