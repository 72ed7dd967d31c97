#include <gtest/gtest.h>

#include "text/EntityEncoding.h"

TEST(EntityEncoding, TablesDecideTheSpelling)
{
    CCharEntityTable us;
    us.AddRow(U'<', "&lt");
    us.AddRow(U'é', "&eacute");
    us.AddRow(U'&', "&amp"); // after rows whose names hold "&"
    CCharEntityTable latin;
    latin.AddRow(U'é', "&Eacute_latin");
    latin.AddRow(0xA0, "&nbsp");
    const CharEntityTables both{&us, &latin};

    const struct {
        const char* in;
        CharEntityTables tables;
        const char* out;
        const char* why;
    } cases[] = {
        {"a<b & c", {}, "a<b & c", "no tables: unchanged"},
        {"a<b", {&us, nullptr}, "a&lt;b", "US table only"},
        {"é", both, "&eacute;", "a character in both tables takes the US name"},
        {"é", {nullptr, &latin}, "&Eacute_latin;", "the Latin row when there is no US table"},
        {"<&", both, "&lt;&amp;", "the '&' row does not rewrite names written before it"},
        {"\xC2\xA0|\xC3\xA0", both, "&nbsp;|\xC3\xA0",
         "no-break space encoded; 'à' (bytes C3 A0) left alone"},
        {"日本語 €", both, "日本語 €", "characters without rows pass unharmed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeCharacterEntities(c.in, c.tables), c.out) << c.why;

    const std::string text = "x<y";
    EncodeCharacterEntities(text, both);
    EXPECT_EQ(text, "x<y") << "the text itself is not changed";
}
