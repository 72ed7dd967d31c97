// Backspace and Delete at the edges of inline elements: the character
// beside the caret goes, whichever side of a B, FONT, A, SPAN ... edge the
// caret stands on. Every inline wrapper is tried with every case of the
// table below, in a P, a TD and an LI, with a plain letter, an é, a 日 and a
// four-byte emoji next to the caret: the page after the key, the caret
// after it, and one Undo giving back the page byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "WrittenBody.h"
#include "EditingSession.h"
#include "commands/PageCommands.h"

namespace {

using editing::EditingSession;

const std::string kCaret = editing::kCaretMark;

// An inline wrapper as the page holds it (and the writer writes it).
struct Wrapper {
    const char* open;
    const char* close;
};

const Wrapper kWrappers[] = {
    {"<font color=#ff0000>", "</font>"},
    {"<tt>", "</tt>"},
    {"<i>", "</i>"},
    {"<b>", "</b>"},
    {"<u>", "</u>"},
    {"<strike>", "</strike>"},
    {"<big>", "</big>"},
    {"<small>", "</small>"},
    {"<sub>", "</sub>"},
    {"<sup>", "</sup>"},
    {"<em>", "</em>"},
    {"<strong>", "</strong>"},
    {"<dfn>", "</dfn>"},
    {"<code>", "</code>"},
    {"<samp>", "</samp>"},
    {"<kbd>", "</kbd>"},
    {"<var>", "</var>"},
    {"<cite>", "</cite>"},
    {"<a href=\"x.html\">", "</a>"},
    {"<span class=\"k\">", "</span>"},
};

// The character next to the caret, as the run holds it and as the writer
// writes it.
struct Char {
    const char* name;
    const char* text;
    const char* written;
};

const Char kChars[] = {
    {"letter", "b", "b"},
    {"e-acute", "\xC3\xA9", "\xC3\xA9"},
    {"ideograph", "\xE6\x97\xA5", "\xE6\x97\xA5"},
    {"emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
};

// A block the line stands in: the page's text around it, and the writer's
// (the implied P of an LI's or a cell's loose text stays implied).
struct Block {
    const char* name;
    const char* open;
    const char* close;
    const char* writtenOpen;
    const char* writtenClose;
};

const Block kBlocks[] = {
    {"P", "<p>", "</p>", "<p>", "</p>"},
    {"TD", "<table><tr><td>", "</td></tr></table>", "<table><tr><td>", "</td></tr></table>"},
    {"LI", "<ul><li>", "</li></ul>", "<ul><li>", "</li></ul>"},
};

// One case: the line's content with the caret, the key, the content
// written afterwards and the caret (its run's text and offset). In each
// text, W and w stand for the wrapper's start and end tags, V and v for a
// second wrapper inside it; X is the character beside the caret.
struct EdgeCase {
    const char* name;
    const char* line;
    char key; // 'B' Backspace, 'D' Delete
    const char* expected;
    const char* caretRun;
    const char* caretBefore; // the caret run's text before the caret
};

const EdgeCase kEdgeCases[] = {
    // The caret at the start of the wrapper's first run: Backspace takes
    // the character before the wrapper, Delete the wrapper's first one.
    {"BackspaceAtWrapperStart", "aXW^XcXwXf", 'B', "aWXcXwXf", "a", "a"},
    {"DeleteAtWrapperStart", "aXW^XcXwXf", 'D', "aXWcXwXf", "cX", ""},
    // The caret before the wrapper.
    {"BackspaceBeforeWrapper", "aX^WXcXwXf", 'B', "aWXcXwXf", "a", "a"},
    {"DeleteBeforeWrapper", "aX^WXcXwXf", 'D', "aXWcXwXf", "cX", ""},
    // The caret at the end of the wrapper's last run, and after it.
    {"BackspaceAtWrapperEnd", "aXWXcX^wXf", 'B', "aXWXcwXf", "Xc", "Xc"},
    {"DeleteAtWrapperEnd", "aXWXcX^wXf", 'D', "aXWXcXwf", "f", ""},
    {"BackspaceAfterWrapper", "aXWXcXw^Xf", 'B', "aXWXcwXf", "Xc", "Xc"},
    {"DeleteAfterWrapper", "aXWXcXw^Xf", 'D', "aXWXcXwf", "f", ""},
    // Two wrappers deep.
    {"BackspaceAtNestedStart", "aXWV^XcXvwXf", 'B', "aWVXcXvwXf", "a", "a"},
    {"DeleteBeforeNested", "aX^WVXcXvwXf", 'D', "aXWVcXvwXf", "cX", ""},
    {"BackspaceAfterNested", "aXWVXcXvw^Xf", 'B', "aXWVXcvwXf", "Xc", "Xc"},
    {"DeleteAtNestedEnd", "aXWVXcX^vwXf", 'D', "aXWVXcXvwf", "f", ""},
    // A wrapper of one character: the key that takes the character takes
    // the wrapper too, and the caret stays where the character was.
    {"BackspaceOneCharacter", "aWX^wf", 'B', "af", "f", ""},
    {"BackspaceAfterOneCharacter", "aWXw^f", 'B', "af", "f", ""},
    {"DeleteOneCharacter", "aW^Xwf", 'D', "af", "af", "a"},
    {"DeleteBeforeOneCharacter", "a^WXwf", 'D', "af", "af", "a"},
    {"BackspaceOneCharacterAtLineEnd", "aWX^w", 'B', "a", "a", "a"},
    {"DeleteOneCharacterAtLineEnd", "a^WXw", 'D', "a", "a", "a"},
    {"BackspaceOneCharacterAtLineStart", "WX^wf", 'B', "f", "f", ""},
    {"BackspaceNestedOneCharacter", "aWVX^vwf", 'B', "af", "f", ""},
    // An empty wrapper left in the line: the keys pass over it.
    {"BackspaceOverEmptyWrapper", "aXWw^Xf", 'B', "aWwXf", "a", "a"},
    {"DeleteOverEmptyWrapper", "aX^WwXf", 'D', "aXWwf", "f", ""},
};

// Replaces the case's letters: the wrapper tags and the character.
std::string Expand(const std::string& line, const Wrapper& w, const Wrapper& v, const std::string& x,
                   bool withCaret)
{
    std::string out;
    for (char c : line) {
        switch (c) {
        case 'W':
            out += w.open;
            break;
        case 'w':
            out += w.close;
            break;
        case 'V':
            out += v.open;
            break;
        case 'v':
            out += v.close;
            break;
        case 'X':
            out += x;
            break;
        case '^':
            out += withCaret ? kCaret : "";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

using editing::BodyOf;

class InlineEdgeDelete : public ::testing::TestWithParam<Wrapper> {};

TEST_P(InlineEdgeDelete, TakesTheCharacterBesideTheCaret)
{
    const Wrapper& w = GetParam();
    // The second wrapper, inside the first.
    const Wrapper v = std::string(w.open) == "<u>" ? kWrappers[2] : kWrappers[4];
    for (const Block& block : kBlocks)
        for (const Char& x : kChars)
            for (const EdgeCase& c : kEdgeCases) {
                // A SPAN that starts a TD's or an LI's loose text is read
                // with the paragraph implied inside it, so its text stands in
                // a line of its own.
                if (std::string(w.open).starts_with("<span") && std::string(block.name) != "P" &&
                    c.line[0] == 'W')
                    continue;
                SCOPED_TRACE(std::string(c.name) + " in " + block.name + " with " + x.name);
                EditingSession s;
                const std::string body = block.open + Expand(c.line, w, v, x.text, true) + block.close;
                ASSERT_TRUE(s.Open("<html><body>" + body + "</body></html>", 800)) << s.error;
                const std::string before = s.Written();
                ASSERT_TRUE(s.Press(c.key == 'B' ? "Backspace" : "Delete"));
                const std::string expected =
                    block.writtenOpen + Expand(c.expected, w, v, x.written, false) + block.writtenClose;
                EXPECT_EQ(BodyOf(s.Written()), expected) << "from " << body;
                const std::string run = Expand(c.caretRun, w, v, x.text, false);
                const std::string runBefore = Expand(c.caretBefore, w, v, x.text, false);
                EXPECT_EQ(s.CaretDescription(),
                          "#text \"" + run + "\" offset " + std::to_string(runBefore.size()))
                    << "from " << body;
                OnEditUndo(s.view.CommandTarget());
                s.Settle();
                EXPECT_EQ(s.Written(), before) << "one Undo gives the page back";
            }
}

INSTANTIATE_TEST_SUITE_P(Wrappers, InlineEdgeDelete, ::testing::ValuesIn(kWrappers),
                         [](const ::testing::TestParamInfo<Wrapper>& info) {
                             std::string name;
                             for (const char* p = info.param.open + 1; *p && *p != '>' && *p != ' '; ++p)
                                 name += *p;
                             return name;
                         });

} // namespace
