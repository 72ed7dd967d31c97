// How each element class reads its content: children through the reader's
// tokenizer (with the tags it allows, whether it takes text, and the start
// tags that end it), raw text kept as the element's text, or nothing. One
// table by tag code serves every class.
#pragma once

#include <string>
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
