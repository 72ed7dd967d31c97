/*
 * Checks how raw text is cut out of a page for SCRIPT, TEXTAREA and STYLE, and how the list of
 * open elements closes and finds its entries. The two text readers take a position by reference
 * and advance it, so each case compares both the text stored and what is left to read. They differ
 * at the end: one moves past the end tag, the other stops in front of it. The list works on plain
 * pointers, so the tests own the elements and declare them before the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "html/OpenElementList.h"
#include "html/ReadHelpers.h"
#include "model/Element.h"

namespace {

// Each element gets the same group and flags and no document, so only name and code can make the
// list treat two of them differently. Both must fit together, since closing goes by name and
// finding by code.
std::unique_ptr<CElement> MakeElement(const char* name, int code)
{
    return std::make_unique<CElement>(nullptr, TagTableEntry{name, code, GROUP_BODY_CONTENT, 1, 0});
}

TEST(RawContentTest, ScriptAndTextAreaContentIsKeptAsWritten)
{
    struct Case {
        const char* text;
        int code;
        const char* out;
        const char* rest;
        const char* reason;
    } cases[] = {
        {"  var a = 1;  </script>x", TAG_SCRIPT, "  var a = 1;  ", "x", "blanks at both ends kept"},
        {"a</Script>x", TAG_SCRIPT, "a", "x", "end tag in mixed case"},
        {"if (a<b) x;</SCRIPT>", TAG_SCRIPT, "if (a<b) x;", "", "< inside the script"},
        {"x<</script>z", TAG_SCRIPT, "x<", "z", "a < right before the end tag"},
        {"x</script >y</script>z", TAG_SCRIPT, "x</script >y", "z", "only </script> itself ends it"},
        {"\r\nLine 1\r\n  </TEXTAREA>x", TAG_TEXTAREA, "\r\nLine 1\r\n  ", "x", "text area in upper case"},
        {"café 日本語</textarea>", TAG_TEXTAREA, "café 日本語", "", "non-ASCII content"},
        {"no end", TAG_SCRIPT, "no end", "", "without an end tag: the rest of the text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        size_t pos = 0;
        // The old content shows that the reader replaces the string instead of appending to it.
        std::string out = "old";
        ReadScriptOrTextAreaText(out, pos, c.text, c.code);
        EXPECT_EQ(out, c.out);
        // For "a</Script>x" the position ends at 10, one character plus the nine of the tag,
        // leaving "x". At the end of the text substr gives an empty string; a position beyond it
        // would throw.
        EXPECT_EQ(std::string(c.text).substr(pos), c.rest);
    }
}

TEST(RawContentTest, RawElementTextStopsAtItsOwnEndTag)
{
    struct Case {
        const char* text;
        const char* stored;
        const char* rest;
        const char* reason;
    } cases[] = {
        {"\r\nP {color:red}\r\n</STYLE >x", "\r\nP {color:red}\r\n", "</STYLE >x",
         "a space may follow the name; line breaks kept"},
        {"a</STYLEX>b</style>c", "a</STYLEX>b", "</style>c", "a longer name is no end tag; any case"},
        {"a</  style>", "a", "</  style>", "spaces after </"},
        {"P {}", "(unset)", "P {}", "no end tag: nothing changes"},
        {"P {}</STYLE", "(unset)", "P {}</STYLE", "an end tag cut off: nothing changes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        auto style = MakeElement("STYLE", TAG_STYLE);
        // A marker no case contains tells "left alone" apart from "set to empty text".
        style->SetText("(unset)");
        size_t pos = 0;
        // The result is 1 even when no end tag is found, so it cannot be used to detect that case;
        // the unmoved position and unchanged text show it.
        EXPECT_EQ(ReadRawElementText(pos, c.text, *style), 1);
        EXPECT_EQ(style->GetText(), c.stored);
        EXPECT_EQ(std::string(c.text).substr(pos), c.rest);
    }
}

TEST(OpenElementListTest, ClosingTakesTheNewestOfItsName)
{
    auto b1 = MakeElement("B", TAG_B);
    auto font = MakeElement("FONT", TAG_FONT);
    auto b2 = MakeElement("B", TAG_B);
    COpenElementList list;
    list.Append(b1.get());
    list.Append(font.get());
    list.Append(b2.get());

    // Lower case on purpose: the name given matches the element's "B" in any case.
    list.CloseOpenElement("b");
    EXPECT_EQ(list.Elements(), (std::vector<CElement*>{b1.get(), font.get()})) << "the older B stays";
    list.CloseOpenElement("I");
    EXPECT_EQ(list.Elements().size(), 2u) << "a name that is not open changes nothing";
    list.Remove(font.get());
    list.Remove(b1.get());
    EXPECT_TRUE(list.IsEmpty());
}

TEST(OpenElementListTest, ACellHidesTheFormatsOpenedBeforeIt)
{
    auto font = MakeElement("FONT", TAG_FONT);
    auto td = MakeElement("TD", TAG_TD);
    auto b = MakeElement("B", TAG_B);
    COpenElementList list;
    list.Append(font.get());
    EXPECT_EQ(list.FindOpenElement(TAG_FONT), font.get());
    list.Append(td.get());
    list.Append(b.get());
    // FONT is still in the list, but the search from the newest entry ends at the TD. The TD
    // itself can still be found, as the last check shows.
    EXPECT_EQ(list.FindOpenElement(TAG_FONT), nullptr);
    EXPECT_EQ(list.FindOpenElement(TAG_B), b.get());
    EXPECT_EQ(list.FindOpenElement(TAG_TD), td.get());
}

} // namespace
