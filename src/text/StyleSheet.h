// Style-sheet text as rules: the parser for the text of STYLE elements,
// STYLE attributes (wrapped as one rule) and the theme and custom style
// files, and the writer that turns rules back into text.
//
// The parser is a small state machine for the style text this program
// writes and for common hand-written sheets, not a full CSS grammar. It is
// built to keep what it does not understand: unknown properties, text it
// cannot place and an unclosed last rule all come back when the rules are
// written out, and text written by FormatStyleSheet reads back as the same
// rules.
#pragma once

#include <string>
#include <vector>

struct StyleDeclaration {
    std::string property;
    std::string value;
};

struct StyleRule {
    std::string selector;
    // In text order.
    std::vector<StyleDeclaration> declarations;
    // False for text after the last rule that has no block of its own (an
    // "@import" line, the closing brace of an "@media" block): the selector
    // holds that text and it is written back as it stands, without "{}".
    bool hasBlock = true;
    // False for a rule inside an "@media" block that a screen does not
    // match (and for the rule that opens such a block): it is kept and
    // written back, but layout does not apply it.
    bool forScreen = true;
};

using StyleRuleList = std::vector<StyleRule>;

// Replaces the list's rules with the rules of the text. An empty text
// leaves the list as it is.
void ParseStyleSheet(const std::string& text, StyleRuleList& list);

// Per rule: its selector, its declaration block and CR LF.
std::string FormatStyleSheet(const StyleRuleList& list);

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
