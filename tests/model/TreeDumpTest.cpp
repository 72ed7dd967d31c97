/*
 * Builds a page from an outline and compares its dump as exact text: two spaces of indent per
 * level, then name, numeric code and attributes, with line breaks, tabs, quotes and backslashes in
 * text escaped; a null node gives an empty string.
 */
#include "../html/WriterTestSupport.h"
#include "model/TreeDump.h"

namespace {

TEST_F(WriterTest, TreeDumpShowsIndentNameCodeAttributesAndText)
{
    Build(R"(HTML
  BODY
    P class="c" align=left
      "a\r\n\t\"b\"\\"
    !-- note
    ZORK x=1 bare
)");
    const std::string expected = "HTML 5043\n"
                                 "  BODY 5009\n"
                                 "    P 5063 CLASS=\"c\" align=left\n"
                                 "      #text 5110 \"a\\r\\n\\t\\\"b\\\"\\\\\"\n"
                                 "    !-- 5018 \"note\"\n"
                                 "    ZORK 5130 x=1 bare\n";
    EXPECT_EQ(DumpElementTree(doc->GetPageTree()->GetRoot()->GetFirstChild()), expected);
    EXPECT_EQ(DumpElementTree(nullptr), "");
}

} // namespace
