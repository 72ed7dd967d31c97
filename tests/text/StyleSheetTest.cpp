/*
 * Checks how CSS text is parsed into a list of rules and written back. One table of sheets feeds
 * two tests: the first compares the parsed rules and the written text, the second parses the
 * written text again. The later tests edit a parsed sheet so that only changed rules are rewritten
 * within the original text, and cover an empty sheet, the writing of one declaration block and the
 * escaping of a STYLE end tag.
 */
#include <gtest/gtest.h>

#include "text/StyleSheet.h"

namespace {

// One line per rule: selector, then each declaration as [property|value];
// text outside any block shows as "bare:" and its text.
std::string Dump(const StyleRuleList& rules)
{
    std::string out;
    for (const StyleRule& rule : rules) {
        // The line break goes before each rule but the first, so the dump has none at its end and
        // the expected strings need none.
        if (!out.empty())
            out += "\n";
        // A rule without a block has its whole text in the selector. The mark "bare:" keeps it
        // apart from a rule with an empty block, which shows as "H1 =".
        if (!rule.hasBlock) {
            out += "bare:" + rule.selector;
            continue;
        }
        out += rule.selector + " =";
        // Both sides are always shown, so text without a colon appears as [|color] and an empty
        // value as [color|].
        for (const StyleDeclaration& d : rule.declarations)
            out += " [" + d.property + "|" + d.value + "]";
    }
    return out;
}

StyleRuleList Parse(const std::string& text)
{
    StyleRuleList rules;
    ParseStyleSheet(text, rules);
    return rules;
}

struct SheetCase {
    const char* text;
    // The dump shows what was understood, the next field what is written. They are separate
    // because wrongly split rules could still give the right text when joined again.
    const char* rules;   // Dump of the parsed rules
    // This text is also the input of the round-trip test, so it must parse to the same rules as
    // the row's first field.
    const char* written; // FormatStyleSheet of them
    const char* why;
};

// A block that holds rules becomes several entries in the flat list. "@media print { P {color:
// red} }" gives three: the opening line, the rule P and a closing '}' of its own. The writer puts
// the '{' back after the opening line and ends each entry with CR LF, whatever line ends the
// source had. An entry moved or removed alone would leave the braces unbalanced.
const SheetCase kSheets[] = {
    {"P {color: red; font-size: 12pt}", "P = [color|red] [font-size|12pt]",
     "P{color: red; font-size: 12pt}\r\n", "the plain case"},
    {"P{color:red}\r\nH1 {font-weight: bold;}\r\n", "P = [color|red]\nH1 = [font-weight|bold]",
     "P{color: red}\r\nH1{font-weight: bold}\r\n", "two rules; a trailing ';' adds nothing"},
    {"P {color: red", "P = [color|red]", "P{color: red}\r\n",
     "a last rule that lost its '}' is kept, closed by the end of the text"},
    {"P {color: red\nH1 {color: blue}", "P = [color|red H1 {color: blue]",
     "P{color: red H1 {color: blue}\r\n",
     "a '}' lost in the middle swallows the next rule into the value, but nothing is lost"},
    {"H1 {}", "H1 =", "H1{}\r\n", "a rule with no declarations is kept"},
    {"<!--\r\nP{color:red}\r\n-->", "P = [color|red]", "P{color: red}\r\n", "the comment wrapper is dropped"},
    {"\r\n<!--\r\nP{color:red}\r\n-->\r\n", "P = [color|red]", "P{color: red}\r\n",
     "the wrapper after a line break is dropped too, not read into the selector"},
    {"P {color: red}\n<!--\nH1 {color: blue}\n-->", "P = [color|red]\nH1 = [color|blue]",
     "P{color: red}\r\nH1{color: blue}\r\n", "a wrapper between rules (joined STYLE texts)"},
    {"P {content: '<!--'}", "P = [content|'<!--']", "P{content: '<!--'}\r\n",
     "'<!--' after other text is ordinary"},
    {"A:link {color: blue}", "A:link = [color|blue]", "A:link{color: blue}\r\n",
     "':' outside a rule is selector text"},
    {"P {font-family: 'Times New Roman'; color: red}", "P = [font-family|'Times New Roman'] [color|red]",
     "P{font-family: 'Times New Roman'; color: red}\r\n", "quotes kept in the value"},
    {"P {content: 'a;b}c'; color: red}", "P = [content|'a;b}c'] [color|red]",
     "P{content: 'a;b}c'; color: red}\r\n", "';' and '}' inside quotes are text"},
    {"P {content: \"it's\"; color: red}", "P = [content|\"it's\"] [color|red]",
     "P{content: \"it's\"; color: red}\r\n", "an apostrophe does not close double quotes"},
    {"P {font-family: 'Times", "P = [font-family|'Times']", "P{font-family: 'Times'}\r\n",
     "a quote left open at the end is closed there"},
    {"/* head */ P /* x */ {color: /* y */ red}", "P = [color|red]", "P{color: red}\r\n",
     "comments are skipped"},
    {"P {color: red} /* unterminated", "P = [color|red]", "P{color: red}\r\n",
     "a comment without its end runs to the end of the text"},
    {"/*/ P {color: blue} */ H1 {color: red}", "H1 = [color|red]", "H1{color: red}\r\n",
     "the '*' of '/*' does not end the comment"},
    {"H1, H2,\r\nH3 {color: red}", "H1, H2,\r\nH3 = [color|red]", "H1, H2,\r\nH3{color: red}\r\n",
     "a selector list stays one selector, line breaks included"},
    {"P {background: url(http://x/a.gif)}", "P = [background|url(http://x/a.gif)]",
     "P{background: url(http://x/a.gif)}\r\n", "a ':' in a value is text"},
    {"P {color}", "P = [|color]", "P{color}\r\n", "text with no ':' is a declaration with no property"},
    {"P {color:}", "P = [color|]", "P{color:}\r\n", "an empty value keeps its ':' when written"},
    {"P {color:red;;font-size:12pt}", "P = [color|red] [font-size|12pt]",
     "P{color: red; font-size: 12pt}\r\n", "a doubled ';' is dropped, not read into the next property"},
    {"P {color:;font-size:12pt}", "P = [color|] [font-size|12pt]", "P{color:; font-size: 12pt}\r\n",
     "';' ends an empty value"},
    {"P\t{margin:0\t0}", "P = [margin|0 0]", "P{margin: 0 0}\r\n", "a tab between words becomes a space"},
    {"P {margin: 0\r\n0;\r\n  color: red}", "P = [margin|0 0] [color|red]", "P{margin: 0 0; color: red}\r\n",
     "a line break in a block separates words"},
    {"B\tI {x: y}", "B I = [x|y]", "B I{x: y}\r\n",
     "a tab after one letter still separates the selector words"},
    {"P {FONT-Family: Arial}", "P = [FONT-Family|Arial]", "P{FONT-Family: Arial}\r\n",
     "case kept as written"},
    {"@import url(a.css);\r\nP {color: red}", "bare:@import url(a.css);\nP = [color|red]",
     "@import url(a.css);\r\nP{color: red}\r\n", "an at-rule statement stands on its own"},
    {"x\r\nP {color: red}", "x\r\nP = [color|red]", "x\r\nP{color: red}\r\n",
     "other text before a rule stays in its selector"},
    {"P {color: red}\r\n@import url(a.css);", "P = [color|red]\nbare:@import url(a.css);",
     "P{color: red}\r\n@import url(a.css);\r\n", "text after the last rule is kept"},
    {"@media print { P {color: red} }", "bare:@media print\nP = [color|red]\nbare:}",
     "@media print{\r\nP{color: red}\r\n}\r\n", "an @media block's rules are rules of their own"},
    {"@media screen {\n.a {x:y}\n@supports (display: grid) { .g {x:y} }\n}\n.b {color: red}",
     "bare:@media screen\n.a = [x|y]\nbare:@supports (display: grid)\n.g = [x|y]\nbare:}\nbare:}\n.b = [color|red]",
     "@media screen{\r\n.a{x: y}\r\n@supports (display: grid){\r\n.g{x: y}\r\n}\r\n}\r\n.b{color: red}\r\n",
     "blocks in blocks close in turn; the rule after them has its own selector"},
    {"P {background: url(data:image/png;base64,AA==); color: red}",
     "P = [background|url(data:image/png;base64,AA==)] [color|red]",
     "P{background: url(data:image/png;base64,AA==); color: red}\r\n", "a ';' inside parentheses is text"},
    {"{color: red}", "bare:{color: red}", "{color: red}\r\n", "a block without a selector is kept as text"},
    {"P {font-family: 日本語; background-image: url('café.gif')}",
     "P = [font-family|日本語] [background-image|url('café.gif')]",
     "P{font-family: 日本語; background-image: url('café.gif')}\r\n", "non-ASCII text passes through"},
};

} // namespace

TEST(StyleSheet, ParsesAndWritesTableOfSheets)
{
    for (const SheetCase& c : kSheets) {
        StyleRuleList rules = Parse(c.text);
        // EXPECT lets the loop run on, so one run reports every row that fails.
        EXPECT_EQ(Dump(rules), c.rules) << c.why;
        EXPECT_EQ(FormatStyleSheet(rules), c.written) << c.why;
    }
}

// A sheet written back and read again gives the same rules, and writing
// those gives the same text: nothing is lost or changed by a round trip.
TEST(StyleSheet, WrittenSheetReadsBackAsTheSameRules)
{
    for (const SheetCase& c : kSheets) {
        StyleRuleList first = Parse(c.text);
        // The first writing may change the layout: "P {color:red}" becomes "P{color: red}". From
        // then on the text must stay the same, which the last check of the loop tests.
        std::string written = FormatStyleSheet(first);
        StyleRuleList second = Parse(written);
        // Comparing dumps limits the check to selectors, blocks and declarations, the parts that
        // must outlive a change of layout.
        EXPECT_EQ(Dump(second), Dump(first)) << c.why;
        EXPECT_EQ(FormatStyleSheet(second), written) << c.why;
    }
}

// An edit writes only the rules it changed: every other character of the
// text (comments, blanks, untouched rules, at-rules) stays as it was.
TEST(StyleSheet, ChangedRulesAreWrittenInTheirPlacesAndTheRestStays)
{
    // The text mixes LF and CR LF, uneven blanks, a comment and a nested block, and has no line
    // break at its end. A writer that rebuilt the whole sheet would alter at least one of these.
    const std::string text = "/* site */\n.a { color:red }\n\n.b{background:url(data:image/png;base64,AA==)}\r\n"
                             "@media print {\n  .c { x:y }\n}\n.d{}\n@import 'x.css';";
    StyleRuleList rules = Parse(text);
    // An ASSERT, because the edits below use fixed indexes. Entries of @media count too: 2 is its
    // opening line, 3 is .c and 4 the closing '}'.
    ASSERT_EQ(Dump(rules), ".a = [color|red]\n.b = [background|url(data:image/png;base64,AA==)]\n"
                           "bare:@media print\n.c = [x|y]\nbare:}\n.d =\nbare:@import 'x.css';");
    EXPECT_EQ(WriteChangedRules(text, rules), text) << "nothing changed: the text as it was";
    rules[0].declarations[0].value = "blue";
    // Assigning to a field cannot set this flag, so whoever edits a rule sets it too. The rule is
    // then written anew from its fields, while .b beside it keeps "background:url" without a
    // blank.
    rules[0].changed = true;
    // Changing the selector rewrites the block as well: "{ x:y }" comes out as "{x: y}". The two
    // blanks of indentation before the rule lie outside it and stay.
    rules[3].selector = ".e";
    rules[3].changed = true;
    // This rule has no place in the text and its flag is not set, yet it is written, after
    // everything else. As the text does not end with a line break, one is put in before it.
    StyleRule added;
    added.selector = ".f";
    added.declarations = {{"color", "green"}};
    rules.push_back(added);
    EXPECT_EQ(WriteChangedRules(text, rules),
              "/* site */\n.a{color: blue}\n\n.b{background:url(data:image/png;base64,AA==)}\r\n"
              "@media print {\n  .e{x: y}\n}\n.d{}\n@import 'x.css';\r\n.f{color: green}\r\n");
    // Parsed afresh, since the list above has been edited and no longer matches the text. Rule 1
    // is .b; its CR LF goes with it, while the empty line before it stays.
    EXPECT_EQ(RemoveRuleText(text, Parse(text)[1]),
              "/* site */\n.a { color:red }\n\n@media print {\n  .c { x:y }\n}\n.d{}\n@import 'x.css';")
        << "the rule goes with its line break";
}

TEST(StyleSheet, EmptyTextLeavesTheListAsItIs)
{
    StyleRuleList rules = Parse("P {color: red}");
    // Empty text does not clear the list. A caller that wants no rules for an empty sheet must
    // start from an empty list, as Parse does.
    ParseStyleSheet("", rules);
    EXPECT_EQ(Dump(rules), "P = [color|red]");
    // A second sheet is not added to the first, so rules of several sheets have to be gathered by
    // the caller.
    ParseStyleSheet("H1 {}", rules);
    EXPECT_EQ(Dump(rules), "H1 =") << "a non-empty text replaces the rules";
}

TEST(StyleSheet, DeclarationBlock)
{
    struct Case {
        std::vector<StyleDeclaration> declarations;
        const char* block;
        const char* why;
    };
    // A blanked declaration takes its separator with it: three entries with the outer two blank
    // give "{color: red}" without a stray ';'. An entry with no property is written as its value
    // alone, without a colon.
    const Case cases[] = {
        {{}, "{}", "no declarations"},
        {{{"color", "red"}, {"font-size", "12pt"}}, "{color: red; font-size: 12pt}", "separated by '; '"},
        {{{"", ""}, {"color", "red"}, {"", ""}}, "{color: red}", "blanked declarations are skipped"},
        {{{"", "junk"}, {"color", "red"}}, "{junk; color: red}", "a value alone"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDeclarationBlock(c.declarations), c.block) << c.why;
}

TEST(StyleSheet, EscapeStyleEnd)
{
    // An HTML parser ends a STYLE element at the first "</style", even inside a CSS string or
    // comment. The backslash breaks up that sequence, and CSS reads "\/" in a string as a plain
    // '/'. The letters keep their case, and the text grows by one character for each end tag:
    // "</STYLE></Style>" goes from 16 to 18.
    const struct {
        const char* text;
        const char* escaped;
        const char* why;
    } cases[] = {
        {".a{color: red}", ".a{color: red}", "nothing to escape"},
        {"p{}</style><script>x()</script>", "p{}<\\/style><script>x()</script>", "an end tag"},
        {"</STYLE></Style>", "<\\/STYLE><\\/Style>", "any case, each one"},
        {"a</styl", "a</styl", "a cut end tag is no end tag"},
        {"</div></", "</div></", "other end tags stay"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeStyleEnd(c.text), c.escaped) << c.why;
}
