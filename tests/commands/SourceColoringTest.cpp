// The source editor's lexer: token colours, typed characters, the bounded
// repaint after a keystroke, and the searches it is built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/SourceEditor.h"
#include "commands/SourceLexer.h"
#include "../html/ReaderHoldings.h"
#include "text/MemorySourceControl.h"
#include "text/Source.h"

namespace {

// Colours in the expected patterns, one letter per byte.
constexpr char kFiller = static_cast<char>(200); // "not coloured" ('.')

// Letters without a case of their own, "." among them, give the filler. The cast through unsigned
// char keeps it at 200, where a signed char would turn it into -56.
int ColourOf(char letter)
{
    switch (letter) {
    case 'T': return CSource::TagColor();
    case 'N': return CSource::NormalColor();
    case 'A': return CSource::AttributeColor();
    case 'C': return CSource::CommentColor();
    case '=': return SOURCE_COLOR_EQUALS;
    case 'V': return SOURCE_COLOR_VALUE;
    case 'U': return SOURCE_COLOR_UNKNOWN;
    case 'G': return SOURCE_COLOR_GREY;
    case 'R': return SOURCE_COLOR_GREEN;
    default: return static_cast<unsigned char>(kFiller);
    }
}

std::string Pattern(const std::string& letters)
{
    std::string colours;
    for (char c : letters)
        colours += static_cast<char>(ColourOf(c));
    return colours;
}

class SourceColoringTest : public ::testing::Test {
protected:
    // Sets text with every byte uncoloured and lexes the whole of it.
    void LexAll(const std::string& text)
    {
        // Filling with a value that stands for no token colour makes untouched bytes visible: they
        // read back as "." in the patterns.
        control.SetText(text, std::string(text.size(), kFiller));
        // The last two arguments are limits. They are set far above what the test texts need so
        // the whole text is lexed, where the keystroke test passes 20 and 5.
        source.RecolorRange(0, text.size(), 100000, 100000);
    }
    std::string Colours() const { return control.Colours(0, control.Text().size()); }

    // Members are built in this order and destroyed in reverse, so the holdings and the control
    // exist before the editor and outlast it.
    ReaderHoldings holdings;
    CMemorySourceControl control;
    CSourceEditor source{nullptr, nullptr};
    void SetUp() override { source.AttachControl(&control); }
};

TEST_F(SourceColoringTest, TokensTakeTheColoursOfTheirRoles)
{
    struct Case {
        std::string text;
        std::string colours;
    };
    // Patterns count bytes, not characters. "<TD FOO=x>" gives T for "<", NN for the known tag,
    // "." for the blank, UUU for the unknown attribute, then "=", V and T: ten letters for ten
    // bytes. "café" needs five letters and "日本語" nine.
    const std::vector<Case> cases = {
        {"<TABLE BORDER=1>", "TNNNNN.AAAAAA=VT"},
        {"<table border=1>", "TNNNNN.AAAAAA=VT"},
        {"<FOO BAR>", "TUUU.UUUT"},
        {"<TD FOO=x>", "TNN.UUU=VT"},
        {"<A HREF=\"x.htm\">", "TN.AAAA=VVVVVVVT"},
        {"<P ALIGN='left'>", "TN.AAAAA=VVVVVVT"},
        {"<A HREF=\"x", "TN.AAAA=VV"},
        {"</TABLE>", "TTNNNNNT"},
        {"<TABLE\r\nBORDER=1>", "TNNNNN..AAAAAA=VT"},
        {"<!-- note -->", std::string(13, 'G')},
        // Without "-->" the comment runs to the end; the first byte of the
        // text is coloured like any other.
        {"a<!-- note", "N" + std::string(9, 'G')},
        {"<% x %>", "RRUUURR"},
        {"<% x", "RRUU"},
        {"a > b", "VVT.."},
        {"café\r\n<b>", "NNNNN..TNT"},
        {"日本語<B>", std::string(9, 'N') + "TNT"},
        // Script content is greyed, then lexed again: only what no token
        // colours (here the line end) stays grey.
        {"\r\n<SCRIPT>x = 1;\n</SCRIPT>", ".." "TNNNNNNT" "NNNNNN" "G" "TT" "NNNNNN" "T"},
        {"\r\n<NOSCRIPT>x\n</NOSCRIPT>", ".." "TNNNNNNNNT" "N" "G" "TT" "NNNNNNNN" "T"},
    };
    for (const Case& c : cases) {
        LexAll(c.text);
        EXPECT_EQ(Colours(), Pattern(c.colours)) << c.text;
    }
}

TEST_F(SourceColoringTest, NamesAreColouredByTheTables)
{
    // The lookup ignores case and blanks around the name. A near miss such as TABX and the empty
    // name both come out as unknown.
    EXPECT_EQ(CSourceEditor::TagNameColor("table"), CSource::NormalColor());
    EXPECT_EQ(CSourceEditor::TagNameColor(" TD "), CSource::NormalColor());
    EXPECT_EQ(CSourceEditor::TagNameColor("TABX"), SOURCE_COLOR_UNKNOWN);
    EXPECT_EQ(CSourceEditor::TagNameColor(""), SOURCE_COLOR_UNKNOWN);
    EXPECT_EQ(CSourceEditor::AttributeNameColor("border"), CSource::AttributeColor());
    EXPECT_EQ(CSourceEditor::AttributeNameColor("BORDERX"), SOURCE_COLOR_UNKNOWN);
    EXPECT_EQ(CSourceEditor::AttributeNameColor("日本語"), SOURCE_COLOR_UNKNOWN);
}

TEST_F(SourceColoringTest, TypedCharacterTakesTheColourOfWhatItExtends)
{
    struct Case {
        std::string before;
        char32_t ch;
        char colour;          // the typed character's colour ('.': none)
        std::string word;     // the colours of the text before afterwards ("" unchecked)
    };
    // The character is not in the text yet, so its colour is only reported. The word it extends is
    // recoloured in the control: with E after "<TABL" the name becomes known and its four letters
    // turn N, while X after "<TAB" turns the three letters to U. The "<" before them is not
    // touched.
    const std::vector<Case> cases = {
        {"", U'<', 'T', ""},
        {"<", U'/', 'T', ""},
        {"a", U'/', 'N', ""},
        {"<!-- x ", U'<', 'C', ""},
        {"<!-- x ", U'a', 'C', ""},
        {"<!-- x ", U'=', 'C', ""},
        {"<!-- x ", U'>', 'C', ""},
        {"<!-- x --", U'>', 'T', ""},
        {"<b", U'>', 'T', ""},
        {"<TABLE BORDER", U'=', '=', ""},
        {"<A HREF=", U'x', 'V', ""},
        {"<A HREF=\"a", U'=', 'V', ""},
        {"a b", U'=', 'N', ""},
        {"<TABLE ", U' ', '.', ""},
        {"<TABL", U'E', 'N', ".NNNN"},
        {"<TAB", U'X', 'U', ".UUU"},
        {"</TABL", U'E', 'N', "..NNNN"},
        {"<TABLE BORDE", U'R', 'A', ".......AAAAA"},
        {"<TD FO", U'O', 'U', "....UU"},
        {"日本語<TABL", U'E', 'N', "..........NNNN"},
        {"<b>caf", U'é', 'N', ""},
        // A comment opening being typed turns its dashes grey-to-be.
        {"<!-", U'-', 'C', "..C"},
    };
    for (const Case& c : cases) {
        control.SetText(c.before, std::string(c.before.size(), kFiller));
        source.ColorTypedChar(c.before.size(), c.ch, false, true, -1);
        // A "." in the table means that no colour is reported, which the editor expresses as -1
        // and not as the filler.
        const int expected = c.colour == '.' ? -1 : ColourOf(c.colour);
        EXPECT_EQ(source.GetTypedCharColor(), expected) << c.before;
        if (!c.word.empty()) {
            EXPECT_EQ(Colours(), Pattern(c.word)) << c.before;
        }
    }
}

TEST_F(SourceColoringTest, TypedCharacterAfterTheCaretIsColouredToo)
{
    // Here the E is already in the control at offset 5, so it is coloured in place with the rest
    // of the name, and no colour is left to report for a character still to come.
    control.SetText("<TABLE", std::string(6, kFiller));
    source.ColorTypedChar(5, U'E', true, false, -1);
    EXPECT_EQ(Colours(), Pattern(".NNNNN"));
    EXPECT_EQ(source.GetTypedCharColor(), -1);
}

// A large page: a keystroke in the middle repaints a few tokens, and what
// it leaves is what lexing the whole edited text gives.
class SourceColoringLargeTest : public SourceColoringTest {
protected:
    static std::string Page()
    {
        std::string text = "<HTML><BODY>\r\n";
        // One row is 78 bytes, so 4000 rows make over 312,000 bytes. A script block follows rows
        // 500, 1500, 2500 and 3500, and its "<" stands once as an operator and once in quotes,
        // where a lexer could take it for a tag.
        for (int i = 0; i < 4000; ++i) {
            text += "<TABLE BORDER=1><TR><TD ALIGN=\"left\">café 日本語 a > b</TD></TR></TABLE>\r\n";
            if (i % 1000 == 500)
                text += "<SCRIPT>\r\nvar a = b < c;\r\nif (a) x = \"<\";\r\n</SCRIPT>\r\n";
        }
        return text + "</BODY></HTML>\r\n";
    }
};

TEST_F(SourceColoringLargeTest, KeystrokeRepaintsOnlyAFewTokens)
{
    const std::string page = Page();
    struct Edit {
        std::string anchor; // the edit goes after the anchor's first occurrence past the middle
        std::string typed;
    };
    const std::vector<Edit> edits = {
        {"café", "x"}, {"<TAB", "X"}, {"<TD", " FOO"}, {"ALIGN=", "x"}, {"var a", "é"}, {"日本", "<"},
    };
    for (const Edit& e : edits) {
        LexAll(page);
        // Searching from the middle leaves plenty of text on both sides, so a repaint that ran to
        // either end would break the limits below. For "var a" the first hit is the script block
        // after row 2500.
        size_t pos = page.find(e.anchor, page.size() / 2);
        ASSERT_NE(pos, std::string::npos) << e.anchor;
        pos += e.anchor.size();
        control.Replace(pos, pos, e.typed);
        // Resets the count after the insertion, so that the 400 byte limit measures the repaint
        // alone.
        control.ResetColoursSet();
        source.RecolorRange(pos, pos + e.typed.size(), 20, 5);
        EXPECT_LE(source.GetLastRecolorTokens(), 40u) << e.anchor;
        EXPECT_LE(control.ColoursSet(), 400u) << e.anchor;
        EXPECT_FALSE(control.IsRedrawHeld());

        // Both the colours and the edited text are copied out first, because LexAll replaces the
        // control's text and colours.
        const std::string bounded = Colours();
        const std::string edited(control.Text());
        LexAll(edited);
        // Bytes no token colours (blanks) keep what they had: not compared.
        const std::string whole = Colours();
        // The test is one-sided: a filler in the full lexing matches anything, since the bounded
        // repaint may leave an older colour on a blank. A filler in the bounded result where the
        // full one has a colour still counts as a difference.
        const auto diff = std::mismatch(bounded.begin(), bounded.end(), whole.begin(), whole.end(),
                                        [](char a, char b) { return a == b || b == kFiller; });
        EXPECT_EQ(diff.first, bounded.end())
            << e.anchor << ": differs at " << (diff.first - bounded.begin()) << " (edit at " << pos << ") in \""
            << edited.substr(static_cast<size_t>(diff.first - bounded.begin()) - 20, 40) << "\"";
    }
}

TEST(SourceLexerSearch, EnclosingTagBlock)
{
    struct Case {
        std::string text;
        size_t pos;
        std::string keyword;
        bool enclosed;
        size_t start;
        size_t end;
    };
    // The start is the offset of the "<" of the start tag and the end that of the "<" of the end
    // tag: in "x<SCRIPT>a</SCRIPT>" these are 1 and 10. With two start tags before the position
    // the outer one is reported. The keyword matches as a prefix, so SCRIPTX counts as SCRIPT, but
    // NOSCRIPT does not.
    const std::vector<Case> cases = {
        {"x<SCRIPT>a</SCRIPT>", 9, "SCRIPT", true, 1, 10},
        {"x<script>a</script>", 9, "SCRIPT", true, 1, 10},
        {"x<SCRIPT>a</SCRIPT>b", 19, "SCRIPT", false, 0, 0},
        {"x<SCRIPT>a</SCRIPT>", 1, "SCRIPT", false, 0, 0},
        {"<SCRIPT>a</SCRIPT>", 8, "SCRIPT", false, 0, 0},
        {"x<SCRIPT>a", 9, "SCRIPT", false, 0, 0},
        {"x<script>a</script><script>b</script>", 27, "SCRIPT", true, 19, 28},
        {"x<SCRIPT><SCRIPT>a</SCRIPT>", 17, "SCRIPT", true, 1, 18},
        {"x<SCRIPTX>a</SCRIPT>", 10, "SCRIPT", true, 1, 11},
        {"x<NOSCRIPT>a</NOSCRIPT>", 11, "SCRIPT", false, 0, 0},
        {"x<NOSCRIPT>a</NOSCRIPT>", 11, "NOSCRIPT", true, 1, 12},
        {"日本<SCRIPT>語</SCRIPT>", 14, "SCRIPT", true, 6, 17},
    };
    for (const Case& c : cases) {
        size_t start = 0;
        size_t end = 0;
        EXPECT_EQ(FindEnclosingTagBlock(c.text, c.pos, c.keyword, start, end), c.enclosed) << c.text << " " << c.pos;
        // The offsets are compared only on success; after a false result the test makes no claim
        // about them.
        if (c.enclosed) {
            EXPECT_EQ(start, c.start) << c.text;
            EXPECT_EQ(end, c.end) << c.text;
        }
    }
}

TEST(SourceLexerSearch, EnclosingTagBlockFarBack)
{
    // The start tag at every offset from the pos, over text that holds
    // near misses ("pt", "SCRIPTS" without "<") and a closed block before.
    std::string filler;
    // The piece is 15 bytes long, so 20 rounds give exactly 300, more than the longest cut of 196
    // below. Some cuts, such as the one at 28, split the two bytes of "é", so the search also
    // meets broken UTF-8.
    while (filler.size() < 300)
        filler += "opt SCRIPTS é ";
    // The steps of 7 and 13 give 29 times 16, or 464, pairs of distances. This moves the start tag
    // across many alignments relative to the position without trying every one.
    for (size_t before = 0; before < 200; before += 7) {
        for (size_t inside = 0; inside < 200; inside += 13) {
            const std::string head = "x<script>a</script>" + filler.substr(0, before);
            const std::string text = head + "<Script>" + filler.substr(0, inside) + "|" + "</SCRIPT>";
            const size_t pos = text.find('|');
            size_t start = 0;
            size_t end = 0;
            ASSERT_TRUE(FindEnclosingTagBlock(text, pos, "SCRIPT", start, end)) << before << " " << inside;
            // The start must be that of the second block. Stopping at the closed script block in
            // head would give 1.
            EXPECT_EQ(start, head.size());
            EXPECT_EQ(end, pos + 1);
            EXPECT_FALSE(FindEnclosingTagBlock(text, pos, "NOSCRIPT", start, end));
        }
    }
}

TEST(SourceLexerSearch, ReverseFindString)
{
    // Offsets count bytes from the start, and -1 means not found. Matches may overlap, so "aa" is
    // last found at 1 in "aaa". An empty search string gives -1, unlike std::string::rfind, and
    // the last "本" is at 12 after four characters of three bytes.
    EXPECT_EQ(ReverseFindString("abcabc", "bc"), 4);
    EXPECT_EQ(ReverseFindString("abcabc", "abc"), 3);
    EXPECT_EQ(ReverseFindString("aaa", "aa"), 1);
    EXPECT_EQ(ReverseFindString("abc", "x"), -1);
    EXPECT_EQ(ReverseFindString("", "a"), -1);
    EXPECT_EQ(ReverseFindString("a", ""), -1);
    EXPECT_EQ(ReverseFindString("日本語日本", "本"), 12);
}

TEST(SourceLexerSearch, PredicatesOnTheTextBeforeTheCaret)
{
    // The string ends where the caret is, so only what was opened and not yet closed counts. In
    // "<!-->" the same two dashes serve the opening and the end, which makes the comment closed.
    EXPECT_TRUE(IsInComment("<!-- a"));
    EXPECT_TRUE(IsInComment("<!-- x --> <!-- y"));
    EXPECT_FALSE(IsInComment("<!-- a -->"));
    EXPECT_FALSE(IsInComment("<!-->"));
    EXPECT_FALSE(IsInComment("a - b"));

    EXPECT_TRUE(IsInTag("<a href"));
    EXPECT_FALSE(IsInTag("<a>"));
    EXPECT_FALSE(IsInTag("café"));

    // A value begins right after the "=" and blanks before its first character do not end it, but
    // a blank after an unquoted value does. An "=" outside a tag starts none.
    EXPECT_TRUE(IsInAttributeValue("<A HREF="));
    EXPECT_TRUE(IsInAttributeValue("<A HREF=x"));
    EXPECT_TRUE(IsInAttributeValue("<A HREF= "));
    EXPECT_FALSE(IsInAttributeValue("<A HREF=x y"));
    EXPECT_FALSE(IsInAttributeValue("<A HREF"));
    EXPECT_FALSE(IsInAttributeValue("<A>="));

    std::string_view name;
    EXPECT_TRUE(GetTagNameBeforeCaret("<TAB", name));
    EXPECT_EQ(name, "TAB");
    // The slash of an end tag is not part of the name, and a blank after the name ends it, so
    // "<TABLE B" has no tag name at the caret.
    EXPECT_TRUE(GetTagNameBeforeCaret("x</TAB", name));
    EXPECT_EQ(name, "TAB");
    EXPECT_TRUE(GetTagNameBeforeCaret("日本<語", name));
    EXPECT_EQ(name, "語");
    EXPECT_FALSE(GetTagNameBeforeCaret("<TABLE B", name));
    EXPECT_FALSE(GetTagNameBeforeCaret("<B>x", name));

    EXPECT_TRUE(GetAttributeNameBeforeCaret("<TABLE BOR", name));
    EXPECT_EQ(name, "BOR");
    EXPECT_FALSE(GetAttributeNameBeforeCaret("<TABLE BORDER=1", name));
    EXPECT_FALSE(GetAttributeNameBeforeCaret("<TABLE", name));
    EXPECT_FALSE(GetAttributeNameBeforeCaret("<B> x", name));
}

} // namespace
