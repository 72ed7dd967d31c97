// How each element class reads its content: children through the reader's
// tokenizer (with the tags it allows, whether it takes text, and the start
// tags that end it), raw text kept as the element's text, or nothing. One
// table by tag code serves every class.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/TagTable.h"

enum class ContentReaderKind {
    None,         // reads no content (empty elements)
    Children,     // children through the tokenizer
    Title,        // text up to the end tag, character references decoded
    ScriptText,   // raw text up to "</script>" / "</textarea>", any case
    RawText,      // raw text up to the element's own end tag
    ServerScript, // raw text up to "%>"
    Unknown,      // children when an end tag of its name follows, else none
    OwnText,      // the element reads its raw text itself (ReadOwnText)
};

struct ContentReaderSpec {
    ContentReaderKind kind = ContentReaderKind::None;
    // Rows of the tags read as children; empty: every tag. A row with the
    // unknown-tag code 5130 lets every name not matched before it through
    // as an unknown element.
    std::vector<TagTableEntry> allowed;
    bool acceptsText = true;
    // Start tags (upper-case names) that end the content, left for the
    // enclosing reader.
    std::vector<std::string> stop;
};

// The content reader of elements of tagCode; tags without a class of
// their own read as unknown elements.
const ContentReaderSpec& ContentReaderOf(int tagCode);

class CElement;

// Reads the raw content of an element of kind OwnText (LISTING) from pos;
// pos ends after its end tag.
void ReadOwnText(CElement& element, size_t& pos, std::string_view text);
// Completes a content read for the classes that keep more than what was
// read: TITLE gives its title to the HEAD, STYLE parses its rules, and an
// element of kind Unknown read without an end tag (endTagFound false)
// notes that it is written without one.
void FinishContentRead(CElement& element, bool endTagFound);
// An unknown element in SVG or MathML (itself SVG or MATH, or inside one)
// read from a tag that ends in "/>": it has no content and is written in
// that form. False (nothing done) elsewhere.
bool FinishSelfClosedRead(CElement& element);
