// The source editor's lexer: the helpers that CSourceEditor::RecolorRange and
// CSourceEditor::ColorTypedChar (commands/SourceColoring.cpp) colour with.
//
// Every search here looks back from a position only as far as its answer
// needs (to the nearest delimiter that decides it), so that a keystroke in
// a large text costs about the same as one in a small text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class ISourceTextControl;

// Equal colour indices are the same colour.
inline bool SameColor(int a, int b) { return a == b; }

// The start of the last occurrence of pattern in text, or -1 (an empty
// pattern is never found).
long ReverseFindString(std::string_view text, std::string_view pattern);

// Whether pos lies inside a block that runs from "<" followed by keyword
// to "</" followed by keyword (letter case ignored; a tag whose name only
// begins with keyword counts too). start gets the "<" of the block's start
// tag, end the "<" of its end tag, which lies at or after pos.
bool FindEnclosingTagBlock(std::string_view text, size_t pos, std::string_view keyword, size_t& start, size_t& end);

// Predicates on the text before the caret (CSourceEditor::ColorTypedChar).
bool IsInComment(std::string_view before);
bool IsInTag(std::string_view before);
bool IsInAttributeValue(std::string_view before);
// The name being typed after the last "</" or "<" (no ">" and no blank
// after it); false when no name is being typed.
bool GetTagNameBeforeCaret(std::string_view before, std::string_view& name);
// The attribute name being typed: inside a tag, after its last blank, with
// no "=" after that blank.
bool GetAttributeNameBeforeCaret(std::string_view before, std::string_view& name);

// The colours of a stretch of the control's text as the lexer wants them.
// The stretch grows from its start on demand; Apply gives the control the
// bytes that differ from what it had, one SetColours call per changed
// stretch.
class CColourPaint {
public:
    CColourPaint(ISourceTextControl& control, size_t base, size_t textLength);
    // Paints [start, end) in colour; true when every byte had it already.
    bool Fill(size_t start, size_t end, int colour);
    // Gives the control the changed bytes.
    void Apply();

private:
    void Ensure(size_t end);

    ISourceTextControl& m_control;
    size_t m_base;
    size_t m_length;
    std::string m_before; // the control's colours from m_base on
    std::string m_after;  // the same as painted
};

// One run of the lexer over a text (CSourceEditor::RecolorRange).
class CSourceLexer {
public:
    enum State { TEXT = 0, TAG_NAME = 1, IN_TAG = 2, VALUE_EXPECTED = 3, UNQUOTED_VALUE = 4 };

    CSourceLexer(std::string_view text, CColourPaint& paint) : m_text(text), m_paint(paint) {}

    // Colours the segment after segmentStart up to pos and the delimiter
    // ch at pos; returns where the scan goes on (the last position the
    // token took). changed tells whether a compared colour changed.
    // segmentStart -1 puts the segment's start at the text's start.
    size_t ColorToken(long segmentStart, size_t pos, char ch, int state, bool& changed);
    // Scans from scanPos to the end (or until the stop rule holds) with
    // the segment starting after segmentStart; the number of tokens
    // coloured.
    size_t Run(size_t scanPos, long segmentStart, int limitBefore, int limitAfter);

private:
    // The colour of the name in the segment by state (tag name, attribute
    // name, else valueColour).
    int SegmentColour(std::string_view segment, int state, int valueColour) const;
    // Paints the content of a SCRIPT or NOSCRIPT block grey when the ">"
    // at pos ends its start tag.
    void GreyScriptContent(size_t pos);
    size_t ColorComment(size_t pos);
    size_t ColorServerBlock(size_t pos);

    std::string_view m_text;
    CColourPaint& m_paint;
};
