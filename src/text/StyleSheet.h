// Style-sheet text as rules: the parser for the text of STYLE elements,
// STYLE attributes (wrapped as one rule) and the theme and custom style
// files, and the writer that turns rules back into text.
//
// The parser is a small state machine for the style text this program
// writes and for common hand-written sheets, not a full CSS grammar. It is
// built to keep what it does not understand: unknown properties, text it
// cannot place and an unclosed last rule all come back when the rules are
// written out, and text written by FormatStyleSheet reads back as the same
// rules. It knows the at-rules that hold rules ("@media", "@supports" and
// the like: their rules are rules of their own) and statements that end
// with ";" ("@import"), and a ";" inside parentheses (an unquoted
// "url(data:...;base64,...)") does not end a value. Each rule remembers
// where it stood, so that an edit rewrites only the rules it changed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct StyleDeclaration {
    std::string property;
    std::string value;
};

struct StyleRule {
    static constexpr size_t kNoPlace = static_cast<size_t>(-1);

    std::string selector;
    // In text order.
    std::vector<StyleDeclaration> declarations;
    // False for text that has no declaration block of its own (an
    // "@import" statement, the head of an "@media" block, the "}" that
    // closes such a block, text after the last rule): the selector holds
    // that text and it is written back as it stands, without "{}".
    bool hasBlock = true;
    // The head of a block of rules ("@media print", "@supports ..."): its
    // text is written with the "{" that opens the block.
    bool opensBlock = false;
    // False for a rule inside an "@media" block that a screen does not
    // match (and for the rules that have no block): it is kept and
    // written back, but layout does not apply it.
    bool forScreen = true;
    // Where the rule stands in the text it was read from: from its
    // selector's first character to just after its "}" (kNoPlace for a
    // rule made in the editor).
    size_t textBegin = kNoPlace;
    size_t textEnd = kNoPlace;
    // The rule's selector or declarations were changed after it was read:
    // WriteChangedRules writes it anew.
    bool changed = false;
};

using StyleRuleList = std::vector<StyleRule>;

// Replaces the list's rules with the rules of the text. An empty text
// leaves the list as it is.
void ParseStyleSheet(const std::string& text, StyleRuleList& list);

// Per rule: its selector, its declaration block and CR LF.
std::string FormatStyleSheet(const StyleRuleList& list);
// One rule as FormatStyleSheet writes it, without the line end.
std::string FormatStyleRule(const StyleRule& rule);

// The text the rules were read from, with each rule marked changed
// written anew in its place; every other character (untouched rules,
// comments, spacing) stays as it was. Rules made in the editor (no place)
// follow at the end, each on a line of its own.
std::string WriteChangedRules(const std::string& text, const StyleRuleList& rules);
// The text without the rule (read from it) and the line break after it.
std::string RemoveRuleText(const std::string& text, const StyleRule& rule);

// "{", the declarations as "property: value" separated by "; ", then "}".
// A declaration with both parts empty is skipped; an empty property is
// left out with its ": "; an empty value leaves "property:" so that the
// text reads back as the same declaration.
std::string FormatDeclarationBlock(const std::vector<StyleDeclaration>& declarations);

// The writers behind the two above: all style text is produced here,
// appended to out.
void WriteStyleSheet(std::string& out, const StyleRuleList& list);
void WriteDeclarationBlock(std::string& out, const std::vector<StyleDeclaration>& declarations);

// The style text as it may stand inside a STYLE element: every "</style"
// (in any case) becomes "<\/style", so that no text typed, imported or
// read from a theme ends the element early.
std::string EscapeStyleEnd(const std::string& text);

// The META that the preview pages the style dialogs write begin their
// HEAD with: the preview shows styles and runs no script.
inline constexpr const char* kPreviewNoScriptMeta =
    "<META HTTP-EQUIV=\"Content-Security-Policy\" CONTENT=\"script-src 'none'\">";
